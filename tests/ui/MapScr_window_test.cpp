// The world map screen painted with the built-in art at zoom 2 in a hidden window (run under
// xvfb-run): the world view with the current, quest and order maps and a selection, and the
// current-map view of a generated map with its dots, written as gallery/map_world.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "support/Gallery.h"
#include "ui/MapScr.h"
#include "ui/MapScrTestSupport.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/TaskOrder.h"
#include "world/TileSetTables.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kZoom = 2, kScreenW = 512, kScreenH = 300;
constexpr int kPixW = kScreenW * kZoom, kPixH = kScreenH * kZoom;
constexpr int kCols = 60, kRows = 30;

GlWindow& window() {
  static GlWindow* w = new GlWindow(
      {.width = kPixW, .height = kPixH, .title = "world map", .visible = false, .swapInterval = 0});
  return *w;
}

// The first tile (1-based) of tile set 1 whose flags hold `want` and none of `avoid`.
int firstWith(int32_t want, int32_t avoid) {
  for (int t = 1; t <= 120; ++t) {
    const int32_t f = tileset::bitsOf(1, t);
    if ((f & want) == want && !(f & avoid)) return t;
  }
  return 0;
}

class MapScrWindowTest : public test::WindowWorldTest {
 protected:
  MapScrWindowTest() : WindowWorldTest(window, kZoom, kScreenW, kScreenH) {}
  void SetUp() override {
    WindowWorldTest::SetUp();
    test::seedWorld(10);
    TileMap::loadAllTileSets();
    TileMap::loadWaterImages();
    GameCanvas::st().imgShuriken = GameCanvas::loadImage("/u/f.png");
  }

  // A generated map of tile set 1: ground with a pond, two ledges, earth below.
  static void enterGeneratedMap() {
    const int ground = firstWith(0x2, 0x1000 | 0x400 | 0x4 | 0x8 | 0x10);
    const int water = firstWith(0x40, 0), earth = firstWith(0, 0x2 | 0x40 | 0x10 | 0x100);
    Bytes file{static_cast<int8_t>(kCols), static_cast<int8_t>(kRows)};
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kCols; ++x) {
        const bool pond = x >= 26 && x <= 33;
        int t = 0;
        if (y == 20) t = pond ? water : ground;
        if (y > 20) t = pond && y < 24 ? water : earth;
        if ((y == 14 && x >= 6 && x < 16) || (y == 9 && x >= 38 && x < 52)) t = ground;
        file.push_back(static_cast<int8_t>(t));
      }
    ByteReader in(file);
    TileMap::storeMapFile(10, in);
    auto& s = TileMap::st();
    s.mapID = 10;
    s.tileID = 1;
    s.mapName = "Làng Chài";
    TileMap::loadMapGrid();
    TileMap::buildFlags(1);
    TileMap::selectTileSet();
    s.imgMiniMap = TileMap::draw();
  }
};

TEST_F(MapScrWindowTest, GalleryOfBothViews) {
  enterGeneratedMap();
  auto& orders = Char::gI().taskOrders;
  orders.addElement(std::make_shared<TaskOrder>(1, 0, 5, "order", "", 0, 40));
  orders.addElement(std::make_shared<TaskOrder>(2, 0, 5, "order", "", 0, 13));
  Char& me = Char::gI();
  me.clevel = 20;
  me.cx = 12 * 24;
  me.cy = 20 * 24;
  MapScr::open();
  auto& s = MapScr::st();
  MapScr& screen = *s.instance;
  s.taskmapId = 22;
  s.mfx = 203 + s.dx;  // the cursor on map 11
  s.mfy = 196 + s.dy;
  screen.selectMapAtCursor();
  tick(4);
  std::vector<std::vector<uint8_t>> panels;
  auto paint = [&] {
    panels.push_back(test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) { screen.paint(g); }));
  };
  paint();
  // The current-map view: monsters of three levels, a party member, a non-player character
  // and the exits at both ends.
  auto& scr = GameScr::st();
  int k = 0;
  for (int level : {15, 20, 26, 19, 21}) {
    auto mob = std::make_shared<Mob>();
    mob->level = static_cast<int16_t>(level);
    mob->x = (30 + 4 * k++) * 24;
    mob->y = 9 * 24;
    scr.vMob.addElement(mob);
  }
  auto mate = std::make_shared<Char>();
  mate->cx = 10 * 24;
  mate->cy = 14 * 24;
  auto member = std::make_shared<Party>(0, 0, "member", false);
  member->c = mate;
  scr.vParty.addElement(member);
  auto npc = std::make_shared<Npc>();
  npc->cx = 40 * 24;
  npc->cy = 20 * 24;
  scr.vNpc.addElement(npc);
  auto& map = TileMap::st();
  map.vGo.addElement(std::make_shared<Waypoint>(0, 400, 20, 480));
  map.vGo.addElement(std::make_shared<Waypoint>(1420, 400, 1440, 480));
  screen.perform(MapScr::kChange, {});
  tick(7);
  paint();
  const std::string out = test::writeGallerySheet(panels, kPixW, kPixH, 2, "map_world.png");
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());
  // The world view shows the picture around the middle; the current-map view its mini-map
  // around the middle of a black screen.
  auto opaque = [](const std::vector<uint8_t>& p, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kPixW + x) * 4;
    return p[i] + p[i + 1] + p[i + 2] > 0;
  };
  EXPECT_TRUE(opaque(panels[0], kPixW / 2, kPixH / 2));
  EXPECT_FALSE(opaque(panels[1], 4, kPixH / 2));
  EXPECT_TRUE(opaque(panels[1], kPixW / 2, (10 + screen.yM + 20 * 2) * kZoom + 1));
}

}  // namespace
}  // namespace qel
