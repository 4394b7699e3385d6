// The map's tile painters on the recording batch, and the mini-map picture composed on the
// window thread.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "platform/RMS.h"
#include "render/Image.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "world/EffectTestSupport.h"
#include "world/ItemTree.h"
#include "world/Mob.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {
namespace {

// A map file: width, height, then the tiles.
Bytes mapFile(int w, int h, const std::vector<int>& tiles) {
  Bytes out{static_cast<int8_t>(w), static_cast<int8_t>(h)};
  for (int t : tiles) out.push_back(static_cast<int8_t>(t));
  return out;
}

// A picture of its own texture, w x h game pixels at the zoom.
std::shared_ptr<Image> picture(int w, int h, int zoom) {
  return Image::createImage(Texture::create(Pixmap(w * zoom, h * zoom)));
}

class MapPaintTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& c = GameCanvas::st();
    c.isTouch = c.isTouchControl = true;
    pictures(1);
  }

  // Distinct pictures for every tile of every set and the water pictures, named for the
  // descriptions below.
  void pictures(int zoom) {
    names.clear();
    auto& s = TileMap::st();
    for (int set = 1; set <= 4; ++set) {
      s.tileStrips[set] = picture(24, 24 * kTiles, zoom);
      names[s.tileStrips[set]->texture.get()] = "strip";
      auto list = std::make_shared<ImageList>();
      for (int k = 0; k < kTiles; ++k) {
        list->push_back(picture(24, 24, zoom));
        names[list->back()->texture.get()] = "tile " + std::to_string(k);
      }
      s.arrayImgBg[set] = list;
    }
    auto water = [&](std::shared_ptr<Image>& slot, int h, const char* name) {
      slot = picture(24, h, zoom);
      names[slot->texture.get()] = name;
    };
    water(s.imgWaterfall, 96, "wtf");
    water(s.imgTopWaterfall, 96, "twtf");
    water(s.imgWaterflow, 49, "wts");
    water(s.imgflowRiver, 49, "wts1");
    water(s.imgLeaf, 24, "uwt");
  }

  // Enters map m of tile set T with the given tiles, over a view of all its cells.
  void enter(int m, int T, int w, int h, const std::vector<int>& tiles) {
    auto& s = TileMap::st();
    ByteReader in(mapFile(w, h, tiles));
    TileMap::storeMapFile(m, in);
    s.mapID = static_cast<int16_t>(m);
    s.tileID = T;
    TileMap::loadMapGrid();
    TileMap::buildFlags(T);
    TileMap::selectTileSet();
    window(0, 0, w, h);
  }
  static void window(int x, int y, int xe, int ye) {
    auto& g = GameScr::st();
    g.gssx = x;
    g.gssy = y;
    g.gssxe = xe;
    g.gssye = ye;
  }
  static void flags(int i, int32_t f) { (*TileMap::st().types)[static_cast<size_t>(i)] = f; }

  // Each quad drawn since the last call: "<picture> [frame f] @X,Y" in game pixels, with the
  // region's height when it is not a whole tile; strip regions are named by their tile.
  std::vector<std::string> painted() {
    std::vector<std::string> out;
    const int zoom = Display::zoomLevel();
    for (const Recorded& q : drawn()) {
      RectF b = q.bounds();
      auto it = names.find(q.texture.get());
      std::string name = it == names.end() ? "?" : it->second;
      float vTop = std::min({q.v[0].v, q.v[1].v, q.v[2].v, q.v[3].v});
      int top = static_cast<int>(vTop * q.texture->height() / zoom + 0.5f);
      if (name == "strip")
        name = "tile " + std::to_string(top / 24);
      else if (name == "wtf" || name == "twtf" || name == "wts" || name == "wts1")
        name += " " + std::to_string(top / 24);
      std::string at = " @" + std::to_string(static_cast<int>(b.x) / zoom) + "," +
                       std::to_string(static_cast<int>(b.y) / zoom);
      int h = static_cast<int>(b.h) / zoom;
      out.push_back(name + at + (h != 24 ? " h" + std::to_string(h) : ""));
    }
    return out;
  }
  std::vector<std::string> back() {
    TileMap::paintBackLayer(g);
    return painted();
  }
  std::vector<std::string> front() {
    TileMap::paintFrontLayer(g);
    return painted();
  }

  static constexpr int kTiles = 150;
  std::map<const Texture*, std::string> names;
};

using Strings = std::vector<std::string>;

TEST_F(MapPaintTest, TheBackLayerFollowsTheTileSetRules) {
  // A 1 x 3 column: the cell under test in row 2, two cells above it.
  struct Case {
    const char* what;
    int set;
    int above2, above, tile;  // tile values
    int32_t fAbove, fCell;    // flags (above2 keeps its own)
    int tick;
    std::string drawn;  // the cell in row 2 (48 px down)
  };
  const Case cases[] = {
      {"plain", 1, 0, 0, 5, 0, 0, 0, "tile 4 @0,48"},
      {"front tile skipped", 1, 0, 0, 5, 0, 0x100, 0, ""},
      {"set 1 waterfall fast", 1, 0, 0, 5, 0, 0x20, 7, "wtf 3 @0,48"},
      {"set 1 water under falls", 1, 0, 0, 5, 0x20, 0x40, 2, "wtf 2 @0,48"},
      {"set 1 water under top", 1, 0, 0, 5, 0x1000, 0x800, 0, "tile 21 @0,48"},
      {"set 2 waterfall slow", 2, 0, 0, 5, 0, 0x20, 7, "wtf 3 @0,48"},
      {"set 2 slow step", 2, 0, 0, 5, 0, 0x20, 9, "wtf 0 @0,48"},
      {"set 2 top tick 0", 2, 0, 0, 18, 0, 0, 0, "twtf 0 @0,48"},
      {"set 2 top tick 1", 2, 0, 0, 18, 0, 0, 1, "twtf 0 @0,48"},
      {"set 2 top tick 2", 2, 0, 0, 18, 0, 0, 2, "twtf 1 @0,48"},
      {"set 2 top tick 6", 2, 0, 0, 18, 0, 0, 6, "twtf 3 @0,48"},
      {"set 2 top tick 8", 2, 0, 0, 18, 0, 0, 8, "twtf 0 @0,48"},
      {"set 2 tile 133", 2, 0, 0, 134, 0, 0, 0, "tile 132 @0,48"},
      {"set 2 substitute 55", 2, 0, 55, 5, 0x1000, 0x40, 0, "tile 54 @0,48"},
      {"set 2 substitute 19/55", 2, 55, 19, 5, 0x1000, 0x40, 0, "tile 54 @0,48"},
      {"set 2 substitute 35/low", 2, 12, 35, 5, 0x1000, 0x40, 0, "tile 21 @0,48"},
      {"set 2 substitute 19/high", 2, 77, 19, 5, 0x1000, 0x40, 0, "tile 77 @0,48"},
      {"set 2 substitute low", 2, 0, 30, 5, 0x1000, 0x40, 0, "tile 21 @0,48"},
      {"set 2 substitute high", 2, 0, 60, 5, 0x1000, 0x40, 0, "tile 110 @0,48"},
      {"set 3 top", 3, 0, 0, 24, 0, 0, 4, "twtf 2 @0,48"},
      {"set 3 under top", 3, 0, 30, 5, 0x1000, 0x40, 0, "tile 29 @0,48"},
      {"set 3 under 25", 3, 40, 25, 5, 0x1000, 0x40, 0, "tile 39 @0,48"},
      {"set 3 under 45", 3, 0, 45, 5, 0x1000, 0x40, 0, "tile 43 @0,48"},
      {"set 4 water under 45", 4, 0, 45, 5, 0, 0x40, 0, "tile 56 @0,48"},
      {"set 4 water under 19", 4, 0, 19, 5, 0, 0x40, 0, "tile 17 @0,48"},
      {"set 4 water under 6", 4, 0, 6, 5, 0, 0x40, 0, "tile 7 @0,48"},
      {"set 4 water under 0", 4, 0, 0, 5, 0, 0x40, 0, ""},
      {"set 4 water under 21", 4, 0, 21, 5, 0, 0x40, 0, ""},
      {"set 4 water other", 4, 0, 30, 5, 0, 0x40, 0, "tile 29 @0,48"},
      {"set 4 waterfall is general", 4, 0, 0, 5, 0, 0x20, 0, "tile 4 @0,48"},
      {"pressed sinks 1 px", 3, 0, 0, 5, 0, 0x200, 0, "tile 4 @0,48 h1|tile 4 @0,49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(10, c.set, 1, 3, {c.above2, c.above, c.tile});
    flags(0, 0);
    flags(1, c.fAbove);
    flags(2, c.fCell);
    tick(c.tick);
    Strings got;
    for (const std::string& d : back())
      if (d.find("@0,48") != std::string::npos || d.find("@0,49") != std::string::npos)
        got.push_back(d);
    Strings want;
    for (size_t p = 0, e; p < c.drawn.size(); p = e + 1) {
      e = c.drawn.find('|', p);
      if (e == std::string::npos) e = c.drawn.size();
      want.push_back(c.drawn.substr(p, e - p));
    }
    EXPECT_EQ(got, want);
  }
}

TEST_F(MapPaintTest, ParallaxTilesScrollAtTwentyTwoPixelsPerTwentyFour) {
  auto& gs = GameScr::st();
  gs.gW2 = 100;
  gs.cmx = 20;  // cmx + gW2 = 120 = column 5
  enter(10, 3, 8, 1, {0, 0, 0, 0, 0, 9, 9, 9});
  for (int i = 5; i < 8; ++i) flags(i, 0x10);
  EXPECT_EQ(back(), (Strings{"tile 8 @120,0", "tile 8 @142,0", "tile 8 @164,0"}));
  gs.cmx = 44;  // the centre one column on: column 5 now 22 px left of its cell... truncated
  EXPECT_EQ(back(), (Strings{"tile 8 @122,0", "tile 8 @144,0", "tile 8 @166,0"}));
}

TEST_F(MapPaintTest, TheFrontLayerDrawsLeavesWaterAndFrontTiles) {
  GameCanvas::st().isTouchControl = false;  // no fill below
  enter(10, 1, 3, 1, {3, 4, 5});
  flags(0, 0x800);
  flags(1, 0x40);
  flags(2, 0x100);
  tick(5);
  EXPECT_EQ(front(), (Strings{"uwt @0,0", "wts 1 @24,0", "tile 4 @48,0"}));
  // Tile set 4's surface is the river.
  enter(10, 4, 1, 1, {4});
  flags(0, 0x40);
  tick(3);
  EXPECT_EQ(front(), (Strings{"wts1 0 @0,0"}));
}

TEST_F(MapPaintTest, TheFillBelowTheMapRepeatsTheSecondToLastRow) {
  struct Case {
    const char* what;
    int map, set;
    int tile;  // second-to-last row's value
    int32_t f;
    int solid;          // defaultSolidTile before
    std::string drawn;  // the four fill rows at column 0, from row 3
    int solidAfter;
  };
  const Case cases[] = {
      {"own tile", 10, 1, 6, 0, 40, "tile 5", 40},
      {"ground takes the solid tile", 10, 1, 6, 0x2, 40, "tile 40", 40},
      {"no solid tile", 10, 1, 6, 0x2, -1, "", -1},
      {"empty cell", 10, 1, 0, 0, 40, "", 40},
      {"map 64 ground", 64, 1, 6, 0x2, 40, "tile 115", 115},
      {"map 64 own", 64, 1, 6, 0, 40, "tile 5", 115},
      {"waterfall column", 10, 1, 6, 0x20, 40, "wtf 0", 40},
      {"not on tile set 4", 10, 4, 6, 0, 40, "", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(c.map, c.set, 1, 3, {0, c.tile, 0});
    flags(0, 0);
    flags(1, c.f);
    flags(2, 0);
    TileMap::st().defaultSolidTile = c.solid;
    tick(0);
    Strings want;
    if (!c.drawn.empty())
      for (int r = 2; r <= 5; ++r) want.push_back(c.drawn + " @0," + std::to_string(24 * r));
    Strings got = front();
    EXPECT_EQ(got, want);
    EXPECT_EQ(TileMap::st().defaultSolidTile, c.solidAfter);
  }
}

TEST_F(MapPaintTest, TheFillNeedsTheTouchLayoutAndTheLastRowsInView) {
  enter(10, 1, 1, 4, {0, 0, 6, 0});
  flags(2, 0);
  window(0, 0, 1, 1);  // tmh - 2 = 2 > gssye
  EXPECT_TRUE(front().empty());
  window(0, 0, 1, 4);
  EXPECT_EQ(front().size(), 4u);
  GameCanvas::st().isTouchControl = false;
  EXPECT_TRUE(front().empty());
}

TEST_F(MapPaintTest, LowGraphicsKeepsOnlyTheBackLayer) {
  enter(10, 1, 2, 3, {1, 2, 3, 4, 5, 6});
  flags(0, 0x800);
  flags(1, 0x40);
  flags(2, 0x100);
  RMS::saveRMS(GameCanvas::kLowGraphicsRecord, Bytes{1});
  GameCanvas::loadGraphicsLevel();
  EXPECT_TRUE(front().empty());
  EXPECT_EQ(back().size(), 5u);  // all but the front tile
}

TEST_F(MapPaintTest, ZoomOneDrawsStripRegionsAndZoomTwoSingleTiles) {
  enter(10, 3, 2, 1, {1, 7});
  EXPECT_EQ(back(), (Strings{"tile 0 @0,0", "tile 6 @24,0"}));
  for (const Recorded& q : batch.quads()) EXPECT_EQ(names[q.texture.get()], "strip");
  test::ZoomScope zoom2(2);
  pictures(2);
  TileMap::selectTileSet();
  TileMap::paintBackLayer(g);
  auto quads = batch.quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(names[quads[0].texture.get()], "tile 0");
  EXPECT_EQ(names[quads[1].texture.get()], "tile 6");
  EXPECT_EQ(painted(), (Strings{"tile 0 @0,0", "tile 6 @24,0"}));
  // A tile beyond the set and a missing picture draw nothing.
  (*std::const_pointer_cast<ImageList>(TileMap::st().imgTileMap))[6].reset();
  enter(10, 3, 2, 1, {kTiles + 5, 7});
  EXPECT_TRUE(back().empty());
}

TEST_F(MapPaintTest, AMapSmallerThanTheViewPaintsOnlyItsCells) {
  // A camera window past every edge, and a one-row map whose neighbours lie outside.
  enter(10, 4, 2, 1, {3, 4});
  flags(0, 0x40);  // tile set 4 water in the top row: its own tile
  flags(1, 0x100);
  window(-5, -5, 40, 30);
  EXPECT_EQ(back(), (Strings{"tile 2 @0,0"}));
  enter(10, 1, 2, 1, {3, 4});
  window(-5, -5, 40, 30);
  // The fill reads the row above the only row: outside, so 1000, a waterfall column.
  EXPECT_EQ(front(), (Strings{"wtf 0 @0,0", "wtf 0 @0,24", "wtf 0 @0,48", "wtf 0 @0,72",
                              "wtf 0 @24,0", "wtf 0 @24,24", "wtf 0 @24,48", "wtf 0 @24,72"}));
  // No map yet: nothing at all.
  TileMap::st().maps.reset();
  EXPECT_TRUE(back().empty());
  EXPECT_TRUE(front().empty());
}

TEST_F(MapPaintTest, TheCamerasLastRowIsPaintedByTheLayers) {
  // The camera ends its window at tmh - 1 (exclusive); the last row keeps its tiles. Tile set
  // 4 has no fill below the map to cover for it.
  enter(10, 4, 1, 3, {1, 2, 3});
  window(0, 0, 1, 2);
  EXPECT_EQ(back(), (Strings{"tile 0 @0,0", "tile 1 @0,24", "tile 2 @0,48"}));
  flags(2, 0x100);
  EXPECT_EQ(back(), (Strings{"tile 0 @0,0", "tile 1 @0,24"}));
  EXPECT_EQ(front(), (Strings{"tile 2 @0,48"}));
  // A window ending higher up stays as it is.
  window(0, 0, 1, 1);
  EXPECT_EQ(back(), (Strings{"tile 0 @0,0"}));
}

// --- Decorations ---

TEST_F(MapPaintTest, DecorationsStandOnTheirCellsBottomCentre) {
  auto& items = TileMap::st().itemMap;
  items.put("5", picture(10, 20, 1));
  ItemTree a(0, 0), b(3, 2), none(1, 1);
  a.idTree = b.idTree = 5;
  none.idTree = 6;
  EXPECT_EQ(a.xTree, 12);
  EXPECT_EQ(a.yTree, 27);
  a.paint(g);
  b.paint(g);
  none.paint(g);  // no picture: nothing
  auto q = drawn();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].bounds().x, 7);
  EXPECT_EQ(q[0].bounds().y, 7);
  EXPECT_EQ(q[1].bounds().x, 24 * 3 + 12 - 5);
  EXPECT_EQ(q[1].bounds().y, 24 * 2 + 27 - 20);
  // A new picture under the id replaces the old one.
  items.put("5", picture(4, 4, 1));
  a.paint(g);
  EXPECT_EQ(drawn().at(0).bounds().w, 4);
  RMS::saveRMS(GameCanvas::kLowGraphicsRecord, Bytes{1});
  GameCanvas::loadGraphicsLevel();
  a.paint(g);
  EXPECT_TRUE(drawn().empty());
}

// --- Mini-map ---

class MiniMapTest : public MapPaintTest {
 protected:
  void SetUp() override {
    MapPaintTest::SetUp();
    auto& s = TileMap::st();
    s.wMiniMap = 50;
    s.hMiniMap = 40;
    s.posMiniMapX = 100;
    s.posMiniMapY = 50;
    s.cmxMini = s.cmyMini = s.cmtoXMini = s.cmtoYmini = 0;
  }
  // A map of w x h cells with its picture, and the own character at (cx, cy).
  static void map(int w, int h, int cx, int cy) {
    auto& s = TileMap::st();
    s.tmw = w;
    s.tmh = h;
    s.imgMiniMap = picture(2 * w, 2 * h, 1);
    Char::gI().cx = cx;
    Char::gI().cy = cy;
  }
  // The 3 x 3 dots painted, as "<colour> @x,y" (screen pixels of the dot's centre).
  std::vector<std::string> dots() {
    std::vector<std::string> out;
    for (const Recorded& q : drawn()) {
      RectF b = q.bounds();
      if (b.w != 3 || b.h != 3) continue;
      char colour[16];
      // Fills draw a one-colour texture.
      std::snprintf(colour, sizeof colour, "%06X", q.texture->pixel(0, 0) >> 8);
      out.push_back(std::string(colour) + " @" + std::to_string(int(b.x) + 1) + "," +
                    std::to_string(int(b.y) + 1));
    }
    return out;
  }
};

TEST_F(MiniMapTest, TheCameraAimsAtTheOwnCharacterInsideThePicture) {
  struct Case {
    int cx, cy;
    int toX, toY;
  } cases[] = {{200 * 24 - 1, 50 * 24 - 1, 400 - 50, 100 - 40},
               {0, 0, 0, 0},
               {2400, 600, 200 - 25, 50 - 20}};
  for (const Case& c : cases) {
    map(200, 50, c.cx, c.cy);
    TileMap::aimMiniMap();
    EXPECT_EQ(TileMap::st().cmtoXMini, c.toX) << c.cx;
    EXPECT_EQ(TileMap::st().cmtoYmini, c.toY) << c.cy;
  }
  // The camera eases a quarter of the way per frame.
  auto& s = TileMap::st();
  s.cmtoXMini = 100;
  s.cmtoYmini = 0;
  TileMap::easeMiniMap();
  EXPECT_EQ(s.cmxMini, 25);
  TileMap::easeMiniMap();
  EXPECT_EQ(s.cmxMini, 43);
}

TEST_F(MiniMapTest, ASmallMapNeverScrollsAndIsDrawnAtThePanelCorner) {
  map(10, 10, 120, 120);
  auto& s = TileMap::st();
  s.cmtoXMini = 30;  // an old target: not followed while the picture fits the panel
  for (int i = 0; i < 5; ++i) TileMap::easeMiniMap();
  EXPECT_EQ(s.cmxMini, 0);
  TileMap::paintMiniMap(g);
  auto q = painted();
  bool corner = false;
  for (const std::string& d : q) corner = corner || d == "? @101,52 h20";
  EXPECT_TRUE(corner) << testing::PrintToString(q);
}

TEST_F(MiniMapTest, DotsForBossesPartyPatrolAndTheOwnCharacter) {
  map(200, 50, 240, 240);  // own dot at (20, 20) of the picture
  auto& s = TileMap::st();
  s.cmxMini = 10;
  auto boss = std::make_shared<Mob>();
  boss->x = 4000;  // 333: far right, drawn on the edge cmxMini + w = 60
  boss->y = 120;
  boss->levelBoss = 2;
  Auto::st().vMob.addElement(boss);
  auto mate = std::make_shared<Char>();
  mate->cx = 360;
  mate->cy = 120;
  auto own = std::make_shared<Party>(-7, 0, std::string("member"), false);
  own->c = Char::st().myChar;
  auto other = std::make_shared<Party>(-7, 0, std::string("member"), false);
  other->c = mate;
  GameScr::st().vParty.addElement(own);
  GameScr::st().vParty.addElement(other);
  const int ox = 101 - 10, oy = 52;  // the picture is scrolled by cmxMini
  auto at = [&](const char* colour, int x, int y) {
    return std::string(colour) + " @" + std::to_string(ox + x) + "," + std::to_string(oy + y);
  };
  // (components are byte / 256, so 0xFF shows as 0xFE)
  tick(7);
  TileMap::paintMiniMap(g);
  EXPECT_EQ(dots(), (Strings{at("FE00FE", 60, 10), at("FE0000", 20, 20), at("00FE00", 30, 10)}));
  for (int t : {8, 9}) {
    tick(t);
    TileMap::paintMiniMap(g);
    EXPECT_EQ(dots(), (Strings{at("FE0000", 20, 20)})) << t;
  }
  auto& code = Code::st();
  code.isADanhCVT = true;
  code.slayPosX.addElement(120);
  code.slayPosY.addElement(120);
  code.slayPosX.addElement(240);
  code.slayPosY.addElement(360);
  code.indexCVT = 1;
  TileMap::paintMiniMap(g);
  EXPECT_EQ(dots(), (Strings{at("FE0000", 20, 20), at("FEFEFE", 10, 10), at("FEFEFE", 20, 30)}));
}

TEST_F(MiniMapTest, TheFrameRateStandsBesideTheRowClearOfTheMapAndTheButtons) {
  map(10, 10, 0, 0);
  test::setCanvasSize(400, 300);
  auto& s = TileMap::st();
  s.posMiniMapX = 340;
  s.posMiniMapY = 20;
  auto& scr = GameScr::st();
  scr.imgChat = picture(34, 34, 1);
  auto screen = std::make_shared<GameScr>();
  scr.instance = screen;
  struct Box {
    int x, y, w, h;
  };
  const auto overlaps = [](const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // The chat and menu buttons on the mini-map's row, then away from it (the small screen's
  // layout, with them at the bottom).
  for (bool onTheRow : {true, false}) {
    SCOPED_TRACE(onTheRow);
    scr.xC = 300;
    scr.yC = onTheRow ? 22 : 200;
    screen->menu->x = 265;
    screen->menu->y = onTheRow ? 26 : 266;
    batch.clear();
    TileMap::paintMiniMap(g);
    const Recorded* fps = nullptr;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text && r.text.starts_with("FPS : ")) fps = &r;
    ASSERT_TRUE(fps);
    const mFont& font = mFont::tahoma_7_white();
    const Box text{static_cast<int>(fps->x), static_cast<int>(fps->y), font.getWidth(fps->text),
                   font.fontHeight};
    const Box frame{s.posMiniMapX - 1, s.posMiniMapY, s.wMiniMap + 3, s.hMiniMap + 1};
    const Box chat{scr.xC, scr.yC, 34, 34};
    const Box menu{screen->menu->x, screen->menu->y, screen->menu->w, screen->menu->h};
    EXPECT_FALSE(overlaps(text, frame));
    EXPECT_FALSE(overlaps(text, chat));
    EXPECT_FALSE(overlaps(text, menu));
    EXPECT_GE(text.x, 0);
    EXPECT_EQ(text.y, s.posMiniMapY + 1);  // on the row
  }
  scr.instance.reset();
}

TEST_F(MiniMapTest, ANarrowCanvasPaintsNothing) {
  map(10, 10, 0, 0);
  test::setCanvasSize(176, 200);
  TileMap::paintMiniMap(g);
  EXPECT_TRUE(drawn().empty());
  test::setCanvasSize(177, 200);
  TileMap::paintMiniMap(g);
  EXPECT_FALSE(drawn().empty());
}

}  // namespace
}  // namespace qel
