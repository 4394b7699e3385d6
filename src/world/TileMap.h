#pragma once
// The tile map of a slot.
//
// Minimal form for the scene backgrounds, the info box, the character selection and the map
// data reader: the current map's id, background type, name and tile-set picture, and the names
// of every map.
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Image;

struct TileMapState {
  int mapID = 0;        // the current map
  int bgID = 0;         // its background type
  std::string mapName;  // the entered map's display name, empty before the first map entry
  std::shared_ptr<Image> imgTileMap;  // the current map's tile set; empty: none
  // Every map's name by map id; replaced whole by each map blob, empty before the first.
  std::vector<std::string> mapNames;
};

class TileMap {
 public:
  static TileMapState& st();
};

}  // namespace qel
