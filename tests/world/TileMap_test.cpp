#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

using test::cellFlags;
using test::loadMap;
using test::mapFileOf;

// The flag tables as written for the game: per tile set, bits then tile numbers and ranges.
struct TableRow {
  int set;
  int32_t bits;
  const char* tiles;
};
const TableRow kTable[] = {
    {1, 0x2, "1, 54, 73, 74, 91-94, 97, 98, 116-118, 120"},
    {1, 0x10, "8-10, 12-14, 30"},
    {1, 0x20, "17"},
    {1, 0x40, "19"},
    {1, 0x100, "32-34"},
    {1, 0x402, "7"},
    {1, 0x800, "35"},
    {1, 0x1000, "20-23"},
    {1, 0x1002, "2-6"},
    {1, 0x1004, "38"},
    {1, 0x1006, "37"},
    {1, 0x1008, "39"},
    {1, 0x100a, "36"},
    {1, 0x100e, "61"},
    {2, 0x2, "2, 54, 73, 76-79, 82, 83, 98-100, 102, 103, 108, 110, 117, 125, 126"},
    {2, 0x4, "131"},
    {2, 0x8, "132"},
    {2, 0x10, "8-10, 12-14, 30, 135"},
    {2, 0x20, "17"},
    {2, 0x40, "19, 134"},
    {2, 0x100, "32-34"},
    {2, 0x402, "7"},
    {2, 0x800, "35"},
    {2, 0x1000, "20-23, 55, 111, 114, 115"},
    {2, 0x1002, "1, 3-6, 109, 112, 113, 116"},
    {2, 0x1004, "38"},
    {2, 0x1006, "37, 130"},
    {2, 0x1008, "39"},
    {2, 0x100a, "36, 129"},
    {2, 0x200e, "61"},
    {2, 0x300e, "127"},
    {3, 0x2,
     "1-5, 11, 14, 43, 63, 65, 67, 71, 72, 83-85, 87, 91, 94, 113, 117-119, 129-131, 133, 136, "
     "142"},
    {3, 0x4, "95, 140"},
    {3, 0x6, "6, 97, 106, 125, 138"},
    {3, 0x8, "96, 141"},
    {3, 0xa, "7, 98, 107, 126, 139"},
    {3, 0x20, "23"},
    {3, 0x40, "25"},
    {3, 0x100, "26, 33, 103-105"},
    {3, 0x402, "17"},
    {3, 0x800, "34"},
    {3, 0x1000, "9, 10, 12, 44, 45, 116"},
    {3, 0x1004, "15, 123"},
    {3, 0x1008, "16, 124"},
    {3, 0x2002, "68"},
    {3, 0x200e, "51, 111"},
    {3, 0x4000, "82, 110, 143"},
    {4, 0x2, "1-6, 43-45, 50, 79, 80"},
    {4, 0x4, "11"},
    {4, 0x6, "9"},
    {4, 0x8, "12"},
    {4, 0xa, "10"},
    {4, 0x40, "76, 77"},
    {4, 0x402, "13, 14"},
};

std::map<int, int32_t> expectedBits(int set) {
  std::map<int, int32_t> out;
  for (const TableRow& r : kTable) {
    if (r.set != set) continue;
    std::stringstream in(r.tiles);
    std::string part;
    while (std::getline(in, part, ',')) {
      int a = 0, b = 0;
      if (sscanf(part.c_str(), "%d-%d", &a, &b) != 2) b = a;
      for (int t = a; t <= b; ++t) out[t] = r.bits;
    }
  }
  return out;
}

class TileMapTest : public ::testing::Test {
 protected:
  test::WorldSlot w;
  test::SlotLock scope{w.slot};
  TileMapState& s = TileMap::st();
};

TEST_F(TileMapTest, EveryTileOfEveryTileSetGetsItsTableBits) {
  // Tiles laid in one row each (no cell has a cell above, so the water rule stays out).
  for (int set = 0; set <= 5; ++set) {
    SCOPED_TRACE("tile set " + std::to_string(set));
    std::map<int, int32_t> want = expectedBits(set);
    for (int half = 0; half < 2; ++half) {
      std::vector<int> tiles;
      for (int t = 0; t < 128; ++t) tiles.push_back(half * 128 + t);
      loadMap(5, set, mapFileOf(128, 1, tiles));
      for (int t = 0; t < 128; ++t) {
        int tile = half * 128 + t;
        int32_t bits = want.count(tile) ? want[tile] : 0;
        EXPECT_EQ(cellFlags(t), bits) << "tile " << tile;
      }
    }
  }
}

TEST_F(TileMapTest, WaterUnderAWaterTopCellBecomesWaterTopInTileSetsOneToThree) {
  struct Case {
    int set;
    int top, water;  // a water-top tile and a water tile of the set
  };
  for (Case c : {Case{1, 20, 19}, Case{2, 55, 134}, Case{3, 9, 25}}) {
    SCOPED_TRACE(c.set);
    // Columns: 0 water-top over two waters; 1 nothing over water; 2 water in the top row.
    loadMap(5, c.set, mapFileOf(3, 3, {c.top, 0, c.water, c.water, c.water, 0, c.water, 0, 0}));
    EXPECT_EQ(cellFlags(0) & 0x1000, 0x1000);
    EXPECT_EQ(cellFlags(3), 0x1040);
    EXPECT_EQ(cellFlags(6), 0x1040);
    EXPECT_EQ(cellFlags(4), 0x40);
    EXPECT_EQ(cellFlags(2), 0x40);
  }
  // Tile set 4 has no water rule: standable water under a standable cell stays plain water.
  loadMap(5, 4, mapFileOf(2, 2, {76, 77, 76, 77}), {0, 1});
  EXPECT_EQ(cellFlags(2), 0x40);
  EXPECT_EQ(cellFlags(3), 0x40);
}

TEST_F(TileMapTest, StandableCellsAddGroundToTheirTileBits) {
  loadMap(5, 1, mapFileOf(3, 1, {0, 20, 0}), {0, 1});
  EXPECT_EQ(cellFlags(0), 0x2);
  EXPECT_EQ(cellFlags(1), 0x1002);
  EXPECT_EQ(cellFlags(2), 0);
  // Only a key of the index's own digits names a cell.
  for (const char* key : {"02", "+2", "2 ", "-0", "3", "x"}) s.locationStand.put(key, "location");
  TileMap::buildFlags(1);
  EXPECT_EQ(cellFlags(2), 0);
  // A tile set outside 1 to 4 gives only the standable bit.
  for (int set : {0, 5, -1, 200}) {
    loadMap(5, set, mapFileOf(2, 1, {2, 19}), {1});
    EXPECT_EQ(cellFlags(0), 0);
    EXPECT_EQ(cellFlags(1), 0x2);
  }
}

TEST_F(TileMapTest, DefaultSolidTileTakesTheLastListedTileAndIsKeptAcrossMaps) {
  struct Case {
    int set, tile, value;
  };
  for (Case c : {Case{1, 22, 21}, Case{2, 22, 21}, Case{2, 103, 102}, Case{2, 111, 110},
                 Case{3, 12, 11}, Case{3, 51, 50}, Case{3, 88, 87}, Case{3, 109, 109},
                 Case{3, 110, 110}, Case{3, 116, 115}, Case{3, 128, 127}}) {
    s.defaultSolidTile = -7;
    loadMap(5, c.set, mapFileOf(1, 1, {c.tile}));
    EXPECT_EQ(s.defaultSolidTile, c.value) << c.set << "/" << c.tile;
  }
  // Tile 22 is listed for tile sets 1 and 2 only.
  s.defaultSolidTile = -7;
  loadMap(5, 3, mapFileOf(1, 1, {22}));
  EXPECT_EQ(s.defaultSolidTile, -7);
  loadMap(5, 3, mapFileOf(2, 1, {12, 51}));
  EXPECT_EQ(s.defaultSolidTile, 50);
  std::vector<int> all;
  for (int t = 0; t < 255; ++t) all.push_back(t);
  loadMap(6, 4, mapFileOf(255, 1, all));
  EXPECT_EQ(s.defaultSolidTile, 50);
}

TEST_F(TileMapTest, MapFilesLoadTheirGridAndBadFilesCountAsMissing) {
  // The 752-byte file of a 50 x 15 map.
  Bytes file = mapFileOf(50, 15, {7});
  ASSERT_EQ(file.size(), 752u);
  loadMap(5, 1, file);
  EXPECT_EQ(s.tmw, 50);
  EXPECT_EQ(s.tmh, 15);
  EXPECT_EQ(s.pxw, 1200);
  EXPECT_EQ(s.pxh, 360);
  EXPECT_EQ(s.maps->size(), 750u);
  EXPECT_EQ(s.types->size(), 750u);
  EXPECT_EQ(s.maps->at(0), 7);

  // Bytes after the grid are not kept.
  Bytes longer = mapFileOf(3, 2, {1, 2, 3, 4, 5, 6});
  longer.insert(longer.end(), {9, 9, 9});
  loadMap(5, 1, longer);
  EXPECT_EQ(s.maps->size(), 6u);

  // A grid cut short is padded with empty cells and says so.
  {
    LogCapture cap;
    Bytes cut = mapFileOf(4, 3, {200, 201});
    cut.resize(2 + 5);
    loadMap(5, 1, cut);
    EXPECT_EQ(s.maps->size(), 12u);
    EXPECT_EQ(s.maps->at(0), 200);
    EXPECT_EQ(s.maps->at(4), 0);
    EXPECT_EQ(s.maps->at(11), 0);
    EXPECT_TRUE(cap.outHas("map 5: grid cut short at 5 of 12 cells"));
  }

  // Under 2 bytes, a zero width or height, no file, an id past the table: missing; the map
  // loaded before stays whole (grid and flags together).
  auto before = s.maps;
  auto beforeTypes = s.types;
  for (Bytes bad : {Bytes{}, Bytes{3}, mapFileOf(0, 4), mapFileOf(4, 0)}) {
    ByteReader in(bad);
    TileMap::storeMapFile(9, in);
    s.mapID = 9;
    EXPECT_FALSE(TileMap::hasUsableMapFile(9));
    EXPECT_THROW(TileMap::loadMapGrid(), GameError);
    EXPECT_EQ(s.maps, before);
    EXPECT_EQ(s.types, beforeTypes);
  }
  s.mapFiles[9].reset();
  EXPECT_THROW(TileMap::loadMapGrid(), GameError);
  s.mapID = 300;
  EXPECT_THROW(TileMap::loadMapGrid(), GameError);
}

TEST_F(TileMapTest, StoringAFileGrowsTheTableAndKeepsTheOtherEntries) {
  ASSERT_EQ(s.mapFiles.size(), 160u);
  auto kept = std::make_shared<const Bytes>(mapFileOf(1, 1, {5}));
  s.mapFiles[159] = kept;
  ByteReader in(mapFileOf(2, 2));
  TileMap::storeMapFile(200, in);
  EXPECT_EQ(s.mapFiles.size(), 210u);
  EXPECT_EQ(s.mapFiles[159], kept);
  EXPECT_EQ(*TileMap::mapFile(200), mapFileOf(2, 2));
  // A negative id changes nothing; only the unread payload is stored.
  ByteReader neg(mapFileOf(1, 1));
  TileMap::storeMapFile(-1, neg);
  EXPECT_EQ(s.mapFiles.size(), 210u);
  ByteReader part(Bytes{1, 2, 3, 4});
  part.readByte();
  TileMap::storeMapFile(3, part);
  EXPECT_EQ(*TileMap::mapFile(3), (Bytes{2, 3, 4}));
}

TEST_F(TileMapTest, MapFileRepliesGoToTheMapsAskedForInOrder) {
  TileMap::requestMapFile(40);
  TileMap::requestMapFile(41);
  EXPECT_EQ(test::queued(), (std::vector<std::string>{"-28: 93 28", "-28: 93 29"}));
  s.mapID = 41;  // a later map entry changed the current map meanwhile
  ByteReader first(mapFileOf(1, 1, {4}));
  EXPECT_EQ(TileMap::storeMapFileReply(first), 40);
  ByteReader second(mapFileOf(1, 1, {5}));
  EXPECT_EQ(TileMap::storeMapFileReply(second), 41);
  EXPECT_EQ(*TileMap::mapFile(40), mapFileOf(1, 1, {4}));
  EXPECT_EQ(*TileMap::mapFile(41), mapFileOf(1, 1, {5}));
  LogCapture cap;
  ByteReader extra(mapFileOf(1, 1, {6}));
  EXPECT_EQ(TileMap::storeMapFileReply(extra), std::nullopt);
  EXPECT_EQ(cap.out(), "map file reply with no request outstanding: dropped\n");
  EXPECT_EQ(*TileMap::mapFile(41), mapFileOf(1, 1, {5}));
}

TEST(TileMapSetUp, MapFilesComeFromTheWorkingDirectoryFirstAndMissingOnesPrintNothing) {
  test::TempHome home;
  test::writeFile(home.path() / "Qel" / "map" / "7", mapFileOf(2, 1, {1, 2}));
  LogCapture cap;
  Slot slot(0);
  test::SlotLock scope(slot);
  auto& s = TileMap::st();
  EXPECT_EQ(*s.mapFiles[7], mapFileOf(2, 1, {1, 2}));
  int present = 0;
  for (const auto& f : s.mapFiles) present += f != nullptr;
  EXPECT_EQ(present, 1);  // the client ships no map files
  EXPECT_EQ(cap.out(), "");
  EXPECT_EQ(cap.err(), "");
  EXPECT_EQ(s.routeTarget, -1);
  EXPECT_EQ(s.size, 24);
  EXPECT_EQ(s.sizeMiniMap, 2);
  EXPECT_FALSE(s.mapName1.has_value());
}

TEST_F(TileMapTest, CellQueriesBoundColumnAndRow) {
  // 3 x 3: ground in column 0, row 1; water at the end of row 0.
  loadMap(5, 1, mapFileOf(3, 3, {0, 0, 19, 1, 0, 0, 0, 0, 0}));
  struct Case {
    int x, y, mask;
    bool want;
  };
  for (Case c : {
           Case{-10, 30, 0x2, true},     // -10 / 24 is column 0
           Case{-23, 24, 0x2, true},     //
           Case{-24, 30, 0x2, false},    // column -1
           Case{0, 30, 0x2, true},       //
           Case{23, 47, 0x2, true},      //
           Case{24, 30, 0x2, false},     //
           Case{72 + 5, 0, 0x2, false},  // past pxw: outside, not the next row's first cell
           Case{71, 0, 0x40, true},      //
           Case{71, 0, 0x42, false},     // every bit of the mask
           Case{10, 72, 0x2, false},     // below the map
           Case{10, -30, 0x2, false},    // above it
           Case{10, 30, 0, true},        // an empty mask holds inside
       }) {
    EXPECT_EQ(TileMap::cellHasFlags(c.x, c.y, c.mask), c.want) << c.x << "," << c.y;
  }
  s.types.reset();
  EXPECT_FALSE(TileMap::cellHasFlags(10, 30, 0));
  EXPECT_EQ(TileMap::cellIndex(75, 0), -1);
}

TEST_F(TileMapTest, ThePressedMarkerChangesOnlyItsBitOnCellsInside) {
  loadMap(5, 1, mapFileOf(2, 2, {7, 7, 7, 7}));
  TileMap::setPressed(30, 10);
  EXPECT_EQ(cellFlags(1), 0x602);
  TileMap::setPressed(30, 10);
  EXPECT_EQ(cellFlags(1), 0x602);
  TileMap::clearPressed(30, 10);
  EXPECT_EQ(cellFlags(1), 0x402);
  TileMap::clearPressed(30, 10);
  EXPECT_EQ(cellFlags(1), 0x402);
  std::vector<int32_t> before = *s.types;
  for (auto [x, y] : {std::pair{48, 10}, {-30, 10}, {10, 48}, {10, -30}}) {
    TileMap::setPressed(x, y);
    TileMap::clearPressed(x, y);
  }
  EXPECT_EQ(*s.types, before);
}

TEST_F(TileMapTest, GroundSearchPrefersTheCellThenTheRowsAbove) {
  // One column of 10 rows; ground rows given per case.
  struct Case {
    std::vector<int> groundRows;
    int y, want;
  };
  for (const Case& c : std::vector<Case>{
           {{4}, 100, 96},     // y's own cell is ground: its top
           {{2, 6}, 100, 48},  // two rows above and two below: above wins
           {{6}, 100, 144},    //
           {{0}, 30, 24},      // only the top row, y in row 1: 0 is no candidate
           {{9}, 100, 96},     // five rows below: none qualifies, y's cell top
           {{8}, 100, 192},    // four rows below still qualifies
           {{}, 5, 0},         //
       }) {
    std::vector<int> tiles(10, 0);
    for (int r : c.groundRows) tiles[static_cast<size_t>(r)] = 1;
    loadMap(5, 1, mapFileOf(1, 10, tiles));
    EXPECT_EQ(TileMap::groundTopNear(5, c.y), c.want) << c.y;
  }
}

TEST_F(TileMapTest, FreeStandingPositionLiftsOutOfSolidColumns) {
  struct Case {
    int firstSolid, lastSolid;  // solid rows (inclusive), tile 1 (ground) or 82 (solid for placing)
    int tile;
    int y, want;
  };
  for (const Case& c : std::vector<Case>{
           {10, 19, 1, 130, 130},   // the point 16 above is free: y unchanged
           {10, 19, 1, 290, 240},   // solid from row 10 down, y in row 12: top of the column
           {0, 14, 1, 290, 360},    // solid from the top to row 14: the first free row below
           {0, 19, 1, 290, 288},    // everything solid: y's cell top
           {10, 19, 82, 290, 240},  // 0x4000 counts as solid too
       }) {
    std::vector<int> tiles(20, 0);
    for (int r = c.firstSolid; r <= c.lastSolid; ++r) tiles[static_cast<size_t>(r)] = c.tile;
    loadMap(5, c.tile == 82 ? 3 : 1, mapFileOf(1, 20, tiles));
    EXPECT_EQ(TileMap::clearStandY(5, c.y), c.want) << c.firstSolid << "-" << c.lastSolid;
  }
  s.types.reset();
  EXPECT_EQ(TileMap::clearStandY(5, 290), 290);
}

TEST(TileMapChains, LevelChainsLinkTheirDoors) {
  std::vector<int> hang = {91,  92,  93,  94,  95,  96,  97,  105, 106, 107, 108,
                           109, 114, 115, 116, 125, 126, 127, 128, 157, 158, 159};
  for (int m = -5; m < 300; ++m) {
    bool in = std::find(hang.begin(), hang.end(), m) != hang.end();
    EXPECT_EQ(TileMap::isHang(m), in) << m;
    if (!in) {
      EXPECT_EQ(TileMap::nextLevelMap(m), -1) << m;
      EXPECT_EQ(TileMap::previousLevelMap(m), -1) << m;
    }
  }
  struct Link {
    int m, next, previous;
  };
  for (Link l : {Link{91, 92, -1}, Link{92, 93, 91}, Link{93, -1, 92}, Link{94, 95, -1},
                 Link{97, -1, 96}, Link{105, 106, -1}, Link{108, 109, 107}, Link{109, -1, 108},
                 Link{114, 115, -1}, Link{116, -1, 115}, Link{125, 126, -1}, Link{128, -1, 127},
                 Link{157, 158, -1}, Link{158, 159, 157}, Link{159, 157, 158}}) {
    EXPECT_EQ(TileMap::nextLevelMap(l.m), l.next) << l.m;
    EXPECT_EQ(TileMap::previousLevelMap(l.m), l.previous) << l.m;
  }
  EXPECT_EQ(TileMap::nextLevelMap(TileMap::nextLevelMap(TileMap::nextLevelMap(157))), 157);
}

TEST_F(TileMapTest, AMapLoadsItsOwnTileSetAndTheOthersWait) {
  s.tileID = 2;
  TileMap::selectTileSet();
  ASSERT_TRUE(s.currentTileStrip);
  EXPECT_EQ(s.currentTileStrip, s.tileStrips[2]);
  EXPECT_TRUE(s.currentMiniStrip);
  for (size_t i : {1u, 3u, 4u}) EXPECT_FALSE(s.tileStrips[i]) << i;
  const auto own = s.tileStrips[2];
  TileMap::loadAllTileSets();
  for (size_t i = 1; i <= 4; ++i) EXPECT_TRUE(s.tileStrips[i]) << i;
  EXPECT_EQ(s.tileStrips[2], own);  // not read twice
}

TEST(TileMapBuild, TheMiniMapPictureIsMadeOnTheWindowThreadWhileTheReaderWaits) {
  test::WorldSlot w;
  test::WindowPump pump(w.slot);
  test::SlotLock scope(w.slot);
  GameCanvas::st().bRun = true;
  auto& s = TileMap::st();
  ByteReader in(mapFileOf(5, 3, {1, 1, 1, 1, 1}));
  TileMap::storeMapFile(12, in);
  s.mapID = 12;
  TileMap::loadMapGrid();
  std::atomic<bool> onWindow{false};
  // A posted probe runs before the picture task, on the same thread.
  w.slot.post([&] { onWindow = Slot::onWindowThread(); });
  TileMap::buildMap(1);
  EXPECT_TRUE(onWindow);
  ASSERT_TRUE(s.imgMiniMap);
  EXPECT_EQ(cellFlags(0), 0x2);
  EXPECT_TRUE(GameCanvas::st().bRun);
}

TEST(TileMapBuild, AFailedBuildHaltsTheSlotAndReturns) {
  test::WorldSlot w;
  test::SlotLock scope(w.slot);
  GameCanvas::st().bRun = true;
  TileMap::st().maps.reset();
  LogCapture cap;
  EXPECT_NO_THROW(TileMap::buildMap(1));
  EXPECT_FALSE(GameCanvas::st().bRun);
  EXPECT_TRUE(cap.errHas("TileMap.buildMap"));
  // A slot closed while the reader waits fails the wait instead of hanging it.
  GameCanvas::st().bRun = true;
  ByteReader in(mapFileOf(2, 2));
  TileMap::storeMapFile(3, in);
  TileMap::st().mapID = 3;
  TileMap::loadMapGrid();
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    w.slot.closePosts();
  });
  TileMap::buildMap(1);
  closer.join();
  EXPECT_FALSE(GameCanvas::st().bRun);
}

}  // namespace
}  // namespace qel
