/*
 * Clamps the requested exit to the current map's list and walks into it: with 3 exits, index 7
 * becomes 2.
 */
#include "autoplay/Auto_NextMap.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

namespace qel {

void Auto_NextMap::run() {
  SlotScope scope;
  guard("Auto_NextMap", [&] {
    int i = exitIndex < 0 ? 0 : exitIndex;
    int exits = TileMap::st().vGo.size();
    if (i >= exits) i = exits - 1;
    TileMap::walkIntoExit(i);
  });
  TileMap::endJourney();
}

}  // namespace qel
