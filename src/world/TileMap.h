#pragma once
// The tile map of a slot.
//
// Minimal form for the scene backgrounds, the info box and the character selection: the current
// map's id, background type, name and tile-set picture.
#include <memory>
#include <string>

namespace qel {

class Image;

struct TileMapState {
  int mapID = 0;        // the current map
  int bgID = 0;         // its background type
  std::string mapName;  // the entered map's display name, empty before the first map entry
  std::shared_ptr<Image> imgTileMap;  // the current map's tile set; empty: none
};

class TileMap {
 public:
  static TileMapState& st();
};

}  // namespace qel
