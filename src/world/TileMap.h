#pragma once
// The tile map of a slot.
//
// Minimal form for the scene backgrounds and the info box: the current map's id, background type
// and name.
#include <string>

namespace qel {

struct TileMapState {
  int mapID = 0;        // the current map
  int bgID = 0;         // its background type
  std::string mapName;  // the entered map's display name, empty before the first map entry
};

class TileMap {
 public:
  static TileMapState& st();
};

}  // namespace qel
