#include "autoplay/Auto_DoiKhu.h"

#include <optional>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

namespace qel {

void Auto_DoiKhu::run() {
  SlotScope scope;
  // A zone below 0 (an unreadable zone word or list entry) is never asked for.
  if (targetZone < 0) return;
  std::optional<int> item = Auto::locateZoneNpc(false);
  if (!item) return;
  const uint64_t seq = TileMap::mapChangeSeq();
  Service::gI().requestChangeZone(targetZone, *item);
  TileMap::waitMapChange(seq);
  autoSleep(100);
}

}  // namespace qel
