// The mini-map picture composed on the window thread during the map build, and the map's
// weather started with it.
#include <gtest/gtest.h>

#include <vector>

#include "host/GameCanvas.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "render/Image.h"
#include "render/RenderTestSupport.h"
#include "world/AnimateEffect.h"
#include "world/Effect2.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

using test::mapFileOf;

// --- The mini-map picture ---

class MiniMapPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Image::clearCachesForTests();
    Res::init();
    test::setCanvasSize(400, 300);
    auto& c = GameCanvas::st();
    c.bRun = true;
    auto& s = TileMap::st();
    // Mini strip of tile set 1: tile k (1-based) is coloured k.
    std::vector<uint32_t> px;
    // The strip is 4 pixels wide, so 16 pixels in a row fill one 4 x 4 tile before the next
    // begins. Tile 2 becomes 0x000002FF: its number sits just above an alpha byte of 0xFF, which
    // lets a test tell the tile from any single pixel.
    for (int k = 1; k <= kMini; ++k)
      for (int r = 0; r < 4 * 4; ++r) px.push_back((static_cast<uint32_t>(k) << 8) | 0xFF);
    s.miniStrips[1] =
        Image::fromBytes(std::make_shared<const Bytes>(test::pngBytes(4, 4 * kMini, px)));
    s.tileSetLoaded[1] = true;  // its pictures are these alone
  }
  void TearDown() override { Image::clearCachesForTests(); }

  // Builds map m on tile set 1 through the hand-over; the picture's pixels.
  Pixmap build(int m, int w, int h, const std::vector<int>& tiles) {
    // The order matters: the file is stored under m before mapID names it, and the tile set and
    // grid are in place before buildMap runs. Emptying the effect list just before the build means
    // that what it holds afterwards came from this build. With no picture or texture the result is
    // an empty Pixmap, which the callers notice by its width.
    auto& s = TileMap::st();
    ByteReader in(mapFileOf(w, h, tiles));
    TileMap::storeMapFile(m, in);
    s.mapID = static_cast<int16_t>(m);
    s.tileID = 1;
    TileMap::selectTileSet();
    TileMap::loadMapGrid();
    Effect2::st().vAnimateEffect.removeAllElements();
    TileMap::buildMap(1);
    if (!s.imgMiniMap || !s.imgMiniMap->texture) return {};
    return TileMap::pixelsOf(*s.imgMiniMap);
  }

  static constexpr int kMini = 6;
  test::WorldSlot w;
  test::ZoomScope zoom{2};
};

TEST_F(MiniMapPictureTest, CellsCopyTheirMiniTileAndEmptyCellsStayClear) {
  test::WindowPump pump(w.slot);
  test::SlotLock scope(w.slot);
  struct Case {
    int w, h;
    std::vector<int> tiles;
  };
  // All three maps use id 5 but need pictures of 12 x 8, 4 x 4 and 12 x 4, so a picture left from
  // the build before would show by its size.
  for (const Case& c :
       {Case{3, 2, {0, 0, 0, 0, 0, 0}}, Case{1, 1, {2}}, Case{3, 1, {1, kMini + 1, 6}}}) {
    Pixmap p = build(5, c.w, c.h, c.tiles);
    ASSERT_EQ(p.width, 4 * c.w);
    ASSERT_EQ(p.height, 4 * c.h);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        // In the 3 x 1 map, x = 9 falls in cell 2, tile 6, and must be 0x6FF; x = 5 falls in cell
        // 1, whose tile 7 is past the strip's six and must be clear.
        int t = c.tiles[static_cast<size_t>(y / 4 * c.w + x / 4)];
        uint32_t want = t == 0 || t > kMini ? 0u : (static_cast<uint32_t>(t) << 8) | 0xFF;
        ASSERT_EQ(p.getPixel(x, y), want) << x << "," << y;
      }
  }
}

TEST_F(MiniMapPictureTest, TheWeatherFollowsTheMapAndIsOffInLowGraphics) {
  test::WindowPump pump(w.slot);
  test::SlotLock scope(w.slot);
  struct Case {
    int map;
    bool low;
    int type;  // -1: none
  };
  // Maps 0 and 64 appear with and without low graphics, so the missing effect in the last two rows
  // comes from the setting, while 45 has none even in full graphics.
  for (Case c : {Case{0, false, 1}, Case{81, false, 1}, Case{64, false, 3}, Case{39, false, 3},
                 Case{45, false, -1}, Case{0, true, -1}, Case{64, true, -1}}) {
    SCOPED_TRACE(c.map);
    // The record is written before loadGraphicsLevel and both come before the build; otherwise a
    // row would be built with the level of the row before it.
    RMS::saveRMS(GameCanvas::kLowGraphicsRecord, Bytes{static_cast<int8_t>(c.low ? 1 : 0)});
    GameCanvas::loadGraphicsLevel();
    build(c.map, 2, 2, {1, 1, 1, 1});
    auto& list = Effect2::st().vAnimateEffect;
    if (c.type < 0) {
      EXPECT_EQ(list.size(), 0);
      continue;
    }
    ASSERT_EQ(list.size(), 1);
    auto e = std::dynamic_pointer_cast<AnimateEffect>(list.elementAt(0));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, c.type);
  }
}

TEST_F(MiniMapPictureTest, AMissingMiniStripLeavesTheBlankPicture) {
  test::WindowPump pump(w.slot);
  test::SlotLock scope(w.slot);
  TileMap::st().miniStrips[1].reset();
  // The picture keeps the map's size, 2 cells of 4 pixels, and bRun staying true shows that the
  // build did not stop the game over the absent strip.
  Pixmap p = build(5, 2, 1, {1, 2});
  EXPECT_EQ(p.width, 8);
  EXPECT_EQ(p.getPixel(0, 0), 0u);
  EXPECT_TRUE(GameCanvas::st().bRun);
}

}  // namespace
}  // namespace qel
