#include "autoplay/LockGame.h"

#include "autoplay/Auto.h"
#include "world/TileMap.h"

namespace qel {

void LockGame::fieldBK() {
  // The gates themselves arrive with the auto-play hub; the travel state is reset here already.
  TileMap::st().isGoMap = false;
  Auto::st().isReviving = false;
  TileMap::fieldAG();
}

}  // namespace qel
