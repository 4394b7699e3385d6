#pragma once
// The tile map of a slot.
//
// Minimal form for the scene backgrounds, the info box, the character selection and character
// movement: the current map's id, kind, background type, name and tile-set picture, its grid of
// cell flags with the probes on it, its exits, and the travel flag.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MyVector.h"
#include "world/Waypoint.h"

namespace qel {

class Image;

struct TileMapState {
  int mapID = 0;        // the current map
  int typeMap = 0;      // its kind: 3 contested, 1 no non-player targets
  int bgID = 0;         // its background type
  std::string mapName;  // the entered map's display name, empty before the first map entry
  std::shared_ptr<Image> imgTileMap;  // the current map's tile set; empty: none

  int8_t size = 24;                             // edge of a cell in map pixels
  int tmw = 0, tmh = 0;                         // size in cells
  int pxw = 0, pxh = 0;                         // size in map pixels
  std::shared_ptr<std::vector<int32_t>> types;  // cell flags, row by row; none: no map
  MyVector<std::shared_ptr<Waypoint>> vGo;      // the current map's exits, in message order
  bool isGoMap = false;                         // a map travel is under way
};

class TileMap {
 public:
  // Cell flags.
  static constexpr int kGround = 0x2;
  static constexpr int kWallRight = 0x4;  // met facing right
  static constexpr int kWallLeft = 0x8;   // met facing left
  static constexpr int kWater = 0x40;
  static constexpr int kPressed = 0x200;  // trodden mark
  static constexpr int kTreadable = 0x400;
  static constexpr int kDeadly = 0x800;
  static constexpr int kCeiling = 0x2000;
  static constexpr int kSolidForPlacing = 0x4000;

  static TileMapState& st();

  // The cell index of pixel (x, y), -1 when its column or row lies outside the map (a pixel
  // left of or above the map included) or there is no flag array for it.
  static int cellIndex(int x, int y);
  // Whether the cell at (x, y) has every bit of mask; false outside the map.
  static bool gameAA(int x, int y, int mask);
  // Sets / clears the trodden mark on the cell at (x, y); nothing outside the map.
  static void gameAB(int x, int y);
  static void gameAC(int x, int y);
  // A y near y at which a character at column x stands clear of ground and placing cells.
  static int fieldAE(int x, int y);
};

}  // namespace qel
