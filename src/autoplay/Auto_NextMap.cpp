#include "autoplay/Auto_NextMap.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

namespace qel {

void Auto_NextMap::run() {
  SlotScope scope;
  guard("Auto_NextMap", [&] {
    int i = tarnu_AA < 0 ? 0 : tarnu_AA;
    int exits = TileMap::st().vGo.size();
    if (i >= exits) i = exits - 1;
    TileMap::fieldAJ(i);
  });
  TileMap::endJourney();
}

}  // namespace qel
