#include "world/TileMap.h"

#include "platform/Slot.h"

namespace qel {

TileMapState& TileMap::st() {
  return Slot::current().state<TileMapState>();
}

}  // namespace qel
