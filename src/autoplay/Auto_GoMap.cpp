/*
 * Runs one journey under a guard, so endJourney follows even when travelTo fails.
 */
#include "autoplay/Auto_GoMap.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

namespace qel {

void Auto_GoMap::run() {
  SlotScope scope;
  guard("Auto_GoMap", [&] { TileMap::travelTo(targetMap); });
  TileMap::endJourney();
}

}  // namespace qel
