#pragma once
// The tile map of a slot: the current map, its tile grid and cell flags, the table of map
// files, the exits and decorations, the level chains and the map-changed monitor.
//
// Minimal form for the map entry: the fields the dispatcher writes and reads, the map file
// table and its replacement, the grid load, the tile-set choice, a flag build that gives every
// cell its standing bit only, and the monitor. The tile-set tables and the pictures come later.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MyVector.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "platform/mHashtable.h"
#include "world/Waypoint.h"

namespace qel {

class Image;
class ByteReader;

struct TileMapState {
  TileMapState();

  int16_t mapID = 0;                    // the current map, 0 to 255 from the map entry
  int tileID = 0;                       // its tile set
  int bgID = 0;                         // its background type, 0 to 255
  int typeMap = 0;                      // its kind, 0 to 255
  int zoneID = 0;                       // its zone, 0 to 255
  std::string mapName;                  // the entered map's display name, empty before the first
  std::optional<std::string> mapName1;  // the name the map-entry reader read last; none before
  int8_t size = 24;                     // edge of a cell in map pixels
  int tmw = 0, tmh = 0, pxw = 0, pxh = 0;
  // Tile number and flags of every cell, row by row; replaced whole, never resized in place.
  std::shared_ptr<const std::vector<uint16_t>> maps;
  std::shared_ptr<std::vector<int32_t>> types;
  // The map file of every map id (an empty entry: none); 160 entries at first.
  std::vector<std::shared_ptr<const Bytes>> fieldCE;
  mHashtable1<std::string, std::string> locationStand;       // extra standing cells by index text
  MyVector<std::shared_ptr<Waypoint>> vGo;                   // the exits, in message order
  mHashtable1<std::string, std::shared_ptr<Image>> itemMap;  // decoration pictures by id text
  int sizeMiniMap = 2;
  std::shared_ptr<Image> imgMiniMap;
  std::shared_ptr<Image> imgTileMap;  // the current map's tile set; empty: none
  int defaultSolidTile = 0;

  int fieldBD = -1;         // the target map of the travel under way
  bool isGoMap = false;     // a travel is under way
  bool fieldBF = false;     // a thread waits for a map change
  SlotMonitor fieldCD;      // the map-changed monitor; its generation counts the signals
};

class TileMap {
 public:
  static constexpr int kMapFiles = 160;
  static constexpr int kTileSets = 5;
  static constexpr int kMapChangeWaitMs = 10'000;

  static TileMapState& st();

  // Makes the reader's unread bytes the map file of the map id, growing the table to
  // mapId + 10 entries when it is too short. A negative id changes nothing.
  static void fieldAA(int mapId, ByteReader& in);
  // Loads tmw, tmh, maps and a zeroed types from the map file of mapID. A missing file, or one
  // under 2 bytes, throws GameError; one short of its grid is padded with tile 0 (one line).
  static void gameAE();
  // Selects the tile set's tables: tileID outside 0 to 4 throws GameError.
  static void gameAF();
  // The flag build of the current map for a tile set: sizes in pixels, the flag of every cell,
  // then the mini-map picture made on the window thread while the caller waits (slot lock
  // released). The wait ends with GameError when the slot's session closes meanwhile; any other
  // failure of the picture step halts the slot and returns.
  static void gameAA(int tileSet);

  // The level chains: a map of a chain; the next level (159 gives 157); the previous level.
  static bool isHang(int mapId);
  static int fieldAH(int mapId);
  static int fieldAI(int mapId);

  // The map-changed signal: wakes every thread waiting for a map change and clears fieldBF.
  static void fieldAG();
  // Waits for the next map-changed signal after `since` (the monitor's generation when the
  // change was asked for) or kMapChangeWaitMs; slot lock released. True when a signal came.
  static bool fieldAF(uint64_t since);
  static bool fieldAF();
};

}  // namespace qel
