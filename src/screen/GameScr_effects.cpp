// The in-game screen's match list choice.
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/DunItem.h"

namespace qel {

void GameScr::gameFZ() {
  auto& s = st();
  if (auto row = std::dynamic_pointer_cast<DunItem>(elementOrNull(s.vList, s.indexSelect)))
    Service::gI().requestMatchInfo(row->id);
}

}  // namespace qel
