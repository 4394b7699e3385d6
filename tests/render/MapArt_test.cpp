// The built-in map art: every tile the flag tables and the painters name, the mini strips and
// the water pictures, at the sizes the loaders expect.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "render/ImageDecode.h"
#include "render/Resources.h"
#include "ui/MapScr_markers.h"
#include "world/TileSetTables.h"

namespace qel {
namespace {

// Measures the built-in pictures by their headers and compares them with the sizes and tile
// numbers that the tables imply. A missing resource gives -1 x -1, which fails the size checks and
// also lets a test assert that a file is absent. Only the world map is decoded in full, because
// its test looks at the colour under each marker.
PictureSize sizeOf(const std::string& path) {
  auto bytes = builtInResource(path);
  if (!bytes) return {-1, -1};
  return pictureSize(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
}

// Tiles per set, indexed by the set number; sets start at 1, so entry 0 is a filler.
constexpr int kCounts[] = {0, 120, 141, 143, 103};

TEST(MapArtTest, StripsHoldEveryNamedTileAndSingleTilesExistAtZoomTwo) {
  for (int set = 1; set <= 4; ++set) {
    // Tiles (1-based) the flag table lists and those the painters draw by number.
    // (drawing tile index k shows file k + 1; the fill's 115 of map 64 on sets 1 to 3).
    const std::set<int> byPainter[] = {{}, {22, 116}, {22, 55, 111, 116, 133}, {116}, {8, 18, 57}};
    std::set<int> named = byPainter[set];
    for (const auto& r : tileset::kFlagRanges)
      if (r.set == set)
        for (int t = r.first; t <= r.last; ++t) named.insert(t);
    // These values count from 0 and the files from 1, hence the added one.
    for (const auto& s : tileset::kSolidTiles)
      if (s.set == set) named.insert(s.value + 1);
    for (int z : {1, 2}) {
      const std::string dir = "x" + std::to_string(z) + "/t/";
      SCOPED_TRACE(dir + std::to_string(set));
      PictureSize strip = sizeOf(dir + std::to_string(set) + ".png");
      EXPECT_EQ(strip.width, 24 * z);
      // Tiles are stacked in one column: set 1 at zoom 2 is 48 wide and 24 * 2 * 120 = 5760 high.
      EXPECT_EQ(strip.height, 24 * z * kCounts[set]);
      PictureSize mini = sizeOf(dir + "mini_" + std::to_string(set) + ".png");
      EXPECT_EQ(mini.width, 2 * z);
      EXPECT_EQ(mini.height, 2 * z * kCounts[set]);
      for (int t : named) {
        // Reported once here and skipped, so that a bad table entry does not also fail on its
        // missing file.
        if (t > kCounts[set]) {
          ADD_FAILURE() << "tile " << t << " beyond the strip";
          continue;
        }
        PictureSize one =
            sizeOf(dir + "tile" + std::to_string(set) + "/" + std::to_string(t) + ".png");
        if (z == 1) {
          EXPECT_EQ(one.width, -1) << "zoom 1 has no single tiles";
        } else {
          EXPECT_EQ(one.width, 48) << t;
          EXPECT_EQ(one.height, 48) << t;
        }
      }
    }
  }
}

TEST(MapArtTest, WaterPicturesAndTheMiniMapFrameHaveTheirSizes) {
  struct Case {
    const char* file;
    int w, h;
  } cases[] = {
      {"wtf", 24, 96}, {"twtf", 24, 96}, {"wts", 24, 49}, {"wts1", 24, 49}, {"uwt", 24, 24}};
  for (int z : {1, 2})
    for (const Case& c : cases) {
      PictureSize p = sizeOf("x" + std::to_string(z) + "/t/" + c.file + ".png");
      EXPECT_EQ(p.width, c.w * z) << c.file;
      EXPECT_EQ(p.height, c.h * z) << c.file;
    }
  for (int z : {1, 2}) {
    PictureSize frame = sizeOf("x" + std::to_string(z) + "/hd/mapborder.png");
    EXPECT_EQ(frame.width, 63 * z);
    EXPECT_EQ(frame.height, 43 * z);
  }
}

TEST(MapArtTest, TheWorldMapPicturesHaveTheirSizesAndEveryPlacedMapStandsOnLand) {
  struct Case {
    const char* file;
    int w, h;
  } cases[] = {{"wm.png", 327, 301}, {"u/x.png", 16, 16}, {"u/wpt1.png", 20, 18}};
  for (int z : {1, 2})
    for (const Case& c : cases) {
      PictureSize p = sizeOf("x" + std::to_string(z) + "/" + c.file);
      EXPECT_EQ(p.width, c.w * z) << c.file;
      EXPECT_EQ(p.height, c.h * z) << c.file;
    }
  auto bytes = builtInResource("x1/wm.png");
  ASSERT_TRUE(bytes);
  Pixmap px = decodeImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  // Pixels are 0xRRGGBBAA. Sea means blue above green and more than 40 above red: 0x204080FF
  // passes with 128 against 64 and 72. Each pixel asked about must also be opaque.
  auto isSea = [&](int x, int y) {
    const uint32_t c = px.getPixel(x, y);
    const int r = c >> 24, g = (c >> 16) & 0xFF, b = (c >> 8) & 0xFF;
    EXPECT_EQ(c & 0xFF, 0xFFu) << "the picture is opaque";
    return b > r + 40 && b > g;
  };
  // The screen draws the picture one pixel left of the table's origin.
  int land = 0;
  for (int id = 1; id < worldmap::kMarkers; ++id) {
    // Skips a marker only when both coordinates are 3 or less; one at (3, 200) is still checked.
    if (!worldmap::placed(id) || (worldmap::kX[id] <= 3 && worldmap::kY[id] <= 3)) continue;
    EXPECT_FALSE(isSea(worldmap::kX[id] + 1, worldmap::kY[id])) << "map " << id;
    ++land;
  }
  // Without this count, a table that lost its markers would pass with nothing checked.
  EXPECT_EQ(land, 71);
  EXPECT_TRUE(isSea(2, 300)) << "sea in a corner";
}

}  // namespace
}  // namespace qel
