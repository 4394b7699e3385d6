// A generated map of each tile set painted with the built-in art at zoom 2 in a hidden window
// (run under xvfb-run): sky, decorations, back and front layers and the mini-map, one panel per
// tile set, written as gallery/map_tilesets.png in the build tree.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/Gallery.h"
#include "world/ItemTree.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kZoom = 2, kCols = 14, kRows = 9, kPanelW = 24 * kCols, kPanelH = 24 * kRows;
constexpr int kPixW = kPanelW * kZoom, kPixH = kPanelH * kZoom;
constexpr int kCounts[] = {0, 120, 141, 143, 103};

GlWindow& window() {
  static GlWindow* w = new GlWindow(
      {.width = kPixW, .height = kPixH, .title = "map", .visible = false, .swapInterval = 0});
  return *w;
}

// The first tile (1-based) of a set whose flags hold every bit of `want` and none of `avoid`.
int firstWith(int set, int32_t want, int32_t avoid = 0) {
  for (int t = 1; t <= kCounts[set]; ++t) {
    const int32_t f = tileset::bitsOf(set, t);
    if ((f & want) == want && !(f & avoid) && (want != 0 || f == 0)) return t;
  }
  return 0;
}

class MapWindowTest : public test::WindowWorldTest {
 protected:
  MapWindowTest() : WindowWorldTest(window, kZoom, kPanelW, kPanelH) {}
  void SetUp() override {
    WindowWorldTest::SetUp();
    GameScr::st().gW2 = kPanelW / 2;
    GameCanvas::st().isTouch = GameCanvas::st().isTouchControl = true;
    TileMap::loadAllTileSets();
    TileMap::loadWaterImages();
  }

  // A small landscape of tile set `set`: backdrop hills, ground with a pond, a waterfall,
  // foliage in front and a plate to step on.
  static std::vector<int> landscape(int set) {
    std::vector<int> t(kCols * kRows, 0);
    auto at = [&](int x, int y) -> int& { return t[static_cast<size_t>(y * kCols + x)]; };
    const int ground = firstWith(set, 0x2, 0x1000 | 0x400 | 0x4 | 0x8);
    const int water = firstWith(set, 0x40), fall = firstWith(set, 0x20);
    const int hill = firstWith(set, 0x10), leaf = firstWith(set, 0x100);
    const int plate = firstWith(set, 0x400), earth = firstWith(set, 0);
    for (int x = 0; x < kCols; ++x) {
      at(x, 3) = hill;
      const bool pond = x >= 6 && x <= 8;
      at(x, 5) = pond ? water : ground;
      for (int y = 6; y < kRows; ++y) at(x, y) = pond ? water : earth;
    }
    for (int y = 1; y < 5; ++y) at(11, y) = fall;
    at(1, 4) = at(2, 4) = leaf;
    if (plate) at(3, 5) = plate;
    return t;
  }

  void enter(int set, const std::vector<int>& tiles) {
    Bytes file{static_cast<int8_t>(kCols), static_cast<int8_t>(kRows)};
    for (int v : tiles) file.push_back(static_cast<int8_t>(v));
    ByteReader in(file);
    TileMap::storeMapFile(100, in);
    auto& s = TileMap::st();
    s.mapID = 100;
    s.tileID = set;
    TileMap::loadMapGrid();
    TileMap::buildFlags(set);
    TileMap::selectTileSet();
    s.imgMiniMap = TileMap::draw();
    s.wMiniMap = 50;
    s.hMiniMap = 40;
    s.posMiniMapX = kPanelW - 54;
    s.posMiniMapY = 2;
    auto& gs = GameScr::st();
    gs.gssx = gs.gssy = 0;
    gs.gssxe = kCols;
    gs.gssye = kRows;
  }
};

// A stand-in tree picture: a trunk under a round crown.
Bytes treePicture() {
  const int w = 24 * kZoom, h = 40 * kZoom;
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - 14.0f * kZoom;
      const bool crown = dx * dx + dy * dy < 12.0f * kZoom * 12.0f * kZoom;
      const bool trunk = std::abs(dx) < 2.5f * kZoom && y > 20 * kZoom;
      px.push_back(crown ? 0x2E7A34FF : trunk ? 0x6A4424FF : 0u);
    }
  return test::pngBytes(w, h, px);
}

TEST_F(MapWindowTest, GalleryOfTheTileSets) {
  TileMap::st().itemMap.put("1", Image::fromBytes(std::make_shared<const Bytes>(treePicture())));
  auto& gs = GameScr::st();
  std::vector<std::vector<uint8_t>> panels;
  for (int set = 1; set <= 4; ++set) {
    enter(set, landscape(set));
    gs.vItemTreeBehind.removeAllElements();
    gs.vItemTreeFront.removeAllElements();
    auto back = std::make_shared<ItemTree>(4, 4), front = std::make_shared<ItemTree>(13, 4);
    back->idTree = front->idTree = 1;
    gs.vItemTreeBehind.addElement(back);
    gs.vItemTreeFront.addElement(front);
    Char::gI().cx = 5 * 24;
    Char::gI().cy = 5 * 24;
    tick(3);
    panels.push_back(test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) {
      g.setColor(0x9CC4DC);
      g.fillRect(0, 0, kPanelW, kPanelH);
      back->paint(g);
      TileMap::paintBackLayer(g);
      TileMap::paintFrontLayer(g);
      front->paint(g);
      TileMap::paintMiniMap(g);
    }));
  }
  const std::string out = test::writeGallerySheet(panels, kPixW, kPixH, 2, "map_tilesets.png");
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());
  // Every panel shows tiles over the sky: its bottom rows are not the sky colour.
  for (const auto& p : panels) {
    const size_t i = (static_cast<size_t>(kPixH - 4) * kPixW + 8) * 4;
    EXPECT_FALSE(p[i] == 0x9C && p[i + 1] == 0xC4 && p[i + 2] == 0xDC);
  }
}

}  // namespace
}  // namespace qel
