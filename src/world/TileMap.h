#pragma once
// The tile map of a slot.
//
// Minimal form for the scene backgrounds: the current map's id and background type.
namespace qel {

struct TileMapState {
  int mapID = 0;  // the current map
  int bgID = 0;   // its background type
};

class TileMap {
 public:
  static TileMapState& st();
};

}  // namespace qel
