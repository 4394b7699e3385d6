// The world map screen on the recording batch and the manual clock: opening and layout, the
// selection and the administrator's move, keys, pointer taps and drags, both views' paint, the
// soft keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "render/mFont.h"
#include "ui/MapScr.h"
#include "ui/MapScrTestSupport.h"
#include "ui/MapScr_markers.h"
#include "ui/mResources.h"
#include "world/EffectTestSupport.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/SmallImage.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {
namespace {

using Strings = std::vector<std::string>;
using test::picture;
using test::seedWorld;

std::string at(const std::string& what, int x, int y) {
  return what + "@" + std::to_string(x) + "," + std::to_string(y);
}

class MapScrTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    test::setCanvasSize(512, 300);
    seedWorld(1);
    QEL::showKeyBoard = false;
  }
  void TearDown() override {
    QEL::showKeyBoard = false;
    WorldTest::TearDown();
  }

  static MapScrState& s() { return MapScr::st(); }
  static MapScr& screen() { return *MapScr::st().instance; }
  static MapScr& open(int mapId = 1) {
    TileMap::st().mapID = static_cast<int16_t>(mapId);
    MapScr::open();
    return screen();
  }
  static void frame() { screen().updateKey(); }
  static void hold(int index, int frames) {
    auto& c = GameCanvas::st();
    c.keyHold.fill(false);
    c.keyHold[static_cast<size_t>(index)] = true;
    for (int i = 0; i < frames; ++i) frame();
    c.keyHold.fill(false);
  }
  // A press at (x0, y0), the pointer moved to (x1, y1) while down, released there: a frame each.
  static void pointer(int x0, int y0, int x1, int y1) {
    auto& c = GameCanvas::st();
    c.px = c.pxLast = x0;
    c.py = c.pyLast = y0;
    c.isPointerDown = c.isPointerClick = true;
    frame();
    c.px = x1;
    c.py = y1;
    frame();
    c.isPointerDown = false;
    c.isPointerJustRelease = true;
    frame();
    c.isPointerClick = false;
  }
  // A tap on the screen point that puts the cursor on map id's marker.
  static void tapMarker(int id) {
    const int x = worldmap::kX[static_cast<size_t>(id)] + s().dx - s().mcmx + 8;
    const int y = worldmap::kY[static_cast<size_t>(id)] + s().dy - s().mcmy + 8;
    pointer(x, y, x, y);
  }
  static test::Sent adminMove(int id) { return {-30, Bytes{-70, static_cast<int8_t>(id)}}; }

  // The paint of the screen: text marks as "text@x,y", then the shuriken and the marker
  // pictures by their centres as "shuriken@x,y" and "x@x,y" (game pixels).
  Strings paintWorld() {
    batch.clear();
    screen().paint(g);
    Strings out;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text)
        out.push_back(at(r.text, static_cast<int>(r.x), static_cast<int>(r.y)));
    for (const Recorded& q : batch.quads()) {
      const RectF b = q.bounds();
      const int cx = static_cast<int>(b.x + b.w / 2), cy = static_cast<int>(b.y + b.h / 2);
      if (q.texture == GameCanvas::st().imgShuriken->texture) out.push_back(at("shuriken", cx, cy));
      if (s().imgX && q.texture == s().imgX->texture) out.push_back(at("x", cx, cy));
    }
    batch.clear();
    return out;
  }
  // The screen point of map id's marker (the view translated by 10 and the camera).
  static int mx(int id) { return worldmap::kX[static_cast<size_t>(id)] + s().dx + 10 - s().mcmx; }
  static int my(int id) { return worldmap::kY[static_cast<size_t>(id)] + s().dy + 10 - s().mcmy; }
  // Where a label of map id starts: left, centred or right of the marker by its x.
  static int labelX(int id, const std::string& text) {
    const int x = worldmap::kX[static_cast<size_t>(id)];
    const int w = mFont::tahoma_7_yellow().getWidth(text);
    return mx(id) - (x < 100 ? 0 : x <= 200 ? w / 2 : w);
  }
  static std::string label(int id, int dy = -20) {
    const std::string text = "Map " + std::to_string(id);
    return at(text, labelX(id, text), my(id) + dy);
  }
};

TEST_F(MapScrTest, OpeningCentresTheMarkerTableAndLaysOutTheWorldView) {
  struct Case {
    const char* what;
    int w, h, zoom;
    bool portrait;
    int dx, dy, limX, limY, maxPX, maxPY;
    int picX, picY;  // top-left of the world picture on the screen; -1: none drawn
  };
  const Case cases[] = {
      {"512 x 300", 512, 300, 1, false, 94, 0, 0, 40, 414, 300, 103, 10},
      {"375 x 437", 375, 437, 1, false, 25, 68, 0, 0, 345, 368, 34, 78},
      {"portrait client", 375, 437, 1, true, 25, 0, 0, 0, 345, 300, 34, 10},
      {"no picture", 512, 300, 3, false, 244, 150, 0, 40, 564, 450, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s() = MapScrState{};
    test::ZoomScope zoom(c.zoom);
    test::setCanvasSize(c.w, c.h);
    QEL::showKeyBoard = c.portrait;
    MapScr& m = open(1);
    EXPECT_EQ(GameCanvas::st().currentScreen.get(), &m);
    EXPECT_EQ(s().dx, c.dx);
    EXPECT_EQ(s().dy, c.dy);
    EXPECT_EQ(s().mcmxLim, c.limX);
    EXPECT_EQ(s().mcmyLim, c.limY);
    EXPECT_EQ(m.maxPX, c.maxPX);
    EXPECT_EQ(m.maxPY, c.maxPY);
    // The cursor starts on the current map, which the opening selects without a request.
    EXPECT_EQ(s().mfx, 156 + c.dx);
    EXPECT_EQ(s().mfy, 68 + c.dy);
    EXPECT_EQ(s().mpoint, 1);
    EXPECT_EQ(s().lastpoint, -1);
    EXPECT_TRUE(sent().empty());
    ASSERT_TRUE(m.left && m.center && m.right);
    EXPECT_EQ(m.left->idAction, MapScr::kTravel);
    EXPECT_EQ(m.left->caption, "Chuyển đến");
    EXPECT_EQ(m.center->idAction, MapScr::kChange);
    EXPECT_EQ(m.right->idAction, MapScr::kClose);
    if (c.zoom != 1) continue;
    batch.clear();
    m.paint(g);
    bool found = false;
    for (const Recorded& q : batch.quads()) {
      if (!s().imgMap || q.texture != s().imgMap->texture) continue;
      found = true;
      EXPECT_EQ(q.bounds().x, c.picX);
      EXPECT_EQ(q.bounds().y, c.picY);
      EXPECT_EQ(q.bounds().w, 327);
      EXPECT_EQ(q.bounds().h, 301);
    }
    EXPECT_EQ(found, c.picX >= 0);
  }
}

TEST_F(MapScrTest, OnlyATapOnTheSelectedMapSendsTheAdministratorsMove) {
  open(1);
  EXPECT_EQ(s().mpoint, 1);
  // Closing and opening again on the same map selects it again, still without a request.
  screen().perform(MapScr::kClose, {});
  EXPECT_TRUE(GameScr::isCurrent());
  open(1);
  EXPECT_EQ(s().mpoint, 1);
  EXPECT_TRUE(sent().empty());
  // A tap on the selected map sends the move once and leaves nothing selected.
  tapMarker(1);
  EXPECT_EQ(sent(), (std::vector<test::Sent>{adminMove(1)}));
  EXPECT_EQ(s().mpoint, -1);
  tapMarker(1);
  EXPECT_EQ(s().mpoint, 1);
  EXPECT_TRUE(sent().empty());
  tapMarker(2);
  EXPECT_EQ(s().mpoint, 2);
  EXPECT_TRUE(sent().empty());
  tapMarker(2);
  EXPECT_EQ(sent(), (std::vector<test::Sent>{adminMove(2)}));
  // A held key selects every frame and never sends: from map 1 left towards map 2.
  open(1);
  std::vector<int> selected;
  for (int i = 0; i < 6; ++i) {
    hold(4, 1);
    selected.push_back(s().mpoint);
  }
  EXPECT_EQ(selected, (std::vector<int>{1, 1, 2, 2, 2, 2}));
  EXPECT_TRUE(sent().empty());
  // The lowest id wins: the cursor by the placeholder corner selects map 0.
  s().mfx = s().dx + 3;
  s().mfy = s().dy + 3;
  screen().selectMapAtCursor();
  EXPECT_EQ(s().mpoint, 0);
}

TEST_F(MapScrTest, AReleaseWithinTenPixelsIsATapAndAnyLongerMoveOnlyDragsTheView) {
  struct Case {
    int dx, dy;
    bool tap;
  } cases[] = {{3, 2, true}, {9, -9, true}, {10, 0, false}, {0, -10, false}, {-12, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    open(1);
    const int fx = s().mfx, fy = s().mfy;
    pointer(200, 120, 200 + c.dx, 120 + c.dy);
    if (c.tap) {
      EXPECT_EQ(s().mfx, 200 - 8 + s().mcmx);
      EXPECT_EQ(s().mfy, 120 - 8 + s().mcmy);
    } else {
      EXPECT_EQ(s().mfx, fx);
      EXPECT_EQ(s().mfy, fy);
    }
    EXPECT_FALSE(screen().trans);
    EXPECT_FALSE(GameCanvas::st().isPointerJustRelease);
  }
  // A drag moves the view at once, inside its limits (0 across, 0 to 40 down on 512 x 300).
  open(1);
  pointer(200, 120, 180, 90);
  EXPECT_EQ(s().mcmx, 0);
  EXPECT_EQ(s().mcmy, 30);
  pointer(200, 120, 200, 20);
  EXPECT_EQ(s().mcmy, 40);
  // A press on the soft-key bar starts no drag.
  auto& c = GameCanvas::st();
  c.px = c.pxLast = 200;
  c.py = c.pyLast = 300 - mScreen::st().cmdH;
  c.isPointerDown = c.isPointerClick = true;
  frame();
  EXPECT_FALSE(screen().trans);
  EXPECT_TRUE(c.isPointerClick);
}

TEST_F(MapScrTest, KeysKeepTheCursorInsideItsLimitsAndTheCameraFollowsWithinItsOwn) {
  MapScr& m = open(1);
  hold(2, 100);
  EXPECT_EQ(s().mfy, s().dy - 10);
  hold(4, 100);
  EXPECT_EQ(s().mfx, s().dx - 10);
  hold(6, 200);
  EXPECT_EQ(s().mfx, m.maxPX);
  hold(8, 200);
  EXPECT_EQ(s().mfy, m.maxPY);
  // The camera target follows the cursor; the camera eases towards it and stops at its limit.
  EXPECT_EQ(s().mcmtoY, m.maxPY - 150);
  EXPECT_EQ(s().mcmy, 40);
  EXPECT_EQ(s().mcmx, 0);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(s().mcmy, 40);
  // A tap places the cursor past those limits.
  pointer(505, 250, 505, 250);
  EXPECT_EQ(s().mfx, 497);
  EXPECT_GT(s().mfx, m.maxPX);
}

TEST_F(MapScrTest, TheCameraEasesByTwiceTheDistanceInSixteenths) {
  open(1);
  s().mcmtoY = 40;
  std::vector<int> ys;
  for (int i = 0; i < 6; ++i) {
    frame();
    ys.push_back(s().mcmy);
  }
  // +80/16 = 5; then 70 -> 4 (rest 6); 62+6 -> 4 (rest 4); 54+4 -> 3 (rest 10); 48+10 -> 3 ...
  EXPECT_EQ(ys, (std::vector<int>{5, 9, 13, 16, 19, 22}));
  EXPECT_LT(s().mcmdy, 16);
}

TEST_F(MapScrTest, TheWorldViewMarksTheCurrentQuestAndOrderMaps) {
  struct Case {
    const char* what;
    int map, quest, mpoint;
    std::vector<int> orders;
    bool names;
    // Expected, built from the helpers once the screen is open.
    std::function<Strings()> want;
  };
  auto mapId = [](int id) { return "Map ID: " + std::to_string(id); };
  const std::vector<Case> cases = {
      {"current map only",
       1,
       -1,
       1,
       {},
       true,
       [&] {
         return Strings{label(1), at(mapId(1), 5, 5), at("shuriken", mx(1), my(1))};
       }},
      {"quest map with legend",
       1,
       5,
       1,
       {},
       true,
       [&] {
         return Strings{label(5),
                        label(1),
                        at(mapId(1), 5, 18),
                        at(mResources::t().questTitle, 20, 5),
                        at("shuriken", mx(1), my(1)),
                        at("x", mx(5), my(5)),
                        at("x", 10, 10)};
       }},
      {"order maps, one outside the table",
       1,
       -1,
       1,
       {3, 200, 22},
       true,
       [&] {
         return Strings{label(1), at(mapId(1), 5, 5), at("shuriken", mx(1), my(1)),
                        at("x", mx(3), my(3)), at("x", mx(22), my(22))};
       }},
      {"selection above the current label",
       3,
       -1,
       4,
       {},
       true,
       [&] {
         return Strings{label(3), label(4, -25), at(mapId(4), 5, 5), at("shuriken", mx(3), my(3))};
       }},
      {"selection just below the current label",
       4,
       -1,
       3,
       {},
       true,
       [&] {
         return Strings{label(4), label(3, 20), at(mapId(3), 5, 5), at("shuriken", mx(4), my(4))};
       }},
      {"left and right labels",
       22,
       -1,
       19,
       {},
       true,
       [&] {
         return Strings{label(22), label(19), at(mapId(19), 5, 5), at("shuriken", mx(22), my(22))};
       }},
      {"current map without a place", 0, -1, 0, {}, true, [&] { return Strings{}; }},
      {"current map outside the table", 200, -1, 0, {}, true, [&] { return Strings{}; }},
      {"quest map outside the table",
       1,
       200,
       1,
       {},
       true,
       [&] {
         return Strings{label(1), at(mapId(1), 5, 5), at("shuriken", mx(1), my(1))};
       }},
      {"no map names", 1, 5, 1, {}, false, [&] { return Strings{at(mapId(1), 5, 5)}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seedWorld(c.map);
    if (!c.names) TileMap::st().mapNames.clear();
    auto& orders = Char::gI().taskOrders;
    orders.removeAllElements();
    for (int id : c.orders)
      orders.addElement(std::make_shared<TaskOrder>(1, 0, 5, "order", "", 0, id));
    open(c.map);
    s().taskmapId = c.quest;
    s().mpoint = c.mpoint;
    Strings got = paintWorld();
    // The soft-key captions are not the world view's own.
    std::erase_if(got, [](const std::string& t) {
      return t.starts_with(mResources::t().changeCaption + "@") ||
             t.starts_with(mResources::t().closeCaption + "@") || t.starts_with("Chuyển đến@");
    });
    EXPECT_EQ(got, c.want());
  }
}

TEST_F(MapScrTest, TheCurrentMapViewDotsTheWorldOnTheMiniMap) {
  auto& map = TileMap::st();
  map.imgMiniMap = picture(100, 60);
  map.mapName = "Làng Tone";
  Char& me = Char::gI();
  me.clevel = 10;
  me.cx = 240;
  me.cy = 120;
  MapScr& m = open(1);
  m.perform(MapScr::kChange, {});
  ASSERT_TRUE(m.modeCurrentMap);
  EXPECT_EQ(m.left, nullptr);
  EXPECT_EQ(m.xM, 206);
  EXPECT_EQ(m.yM, 110);
  EXPECT_EQ(m.maxPX, 502);
  EXPECT_EQ(m.maxPY, 264);
  EXPECT_EQ(s().mfx, 206 + 20);
  EXPECT_EQ(s().mfy, 110 + 10);
  EXPECT_EQ(s().mcmxLim, 0);
  EXPECT_EQ(s().mcmyLim, 0);
  // Monsters by level against 10, party members other than the own, exits.
  auto& scr = GameScr::st();
  int k = 0;
  for (int level : {13, 12, 8, 7}) {
    auto mob = std::make_shared<Mob>();
    mob->level = static_cast<int16_t>(level);
    mob->x = 12 * k;
    mob->y = 0;
    scr.vMob.addElement(mob);
    ++k;
  }
  auto member = [&](std::shared_ptr<Char> c) {
    auto p = std::make_shared<Party>(0, 0, "member", false);
    p->c = std::move(c);
    scr.vParty.addElement(p);
  };
  auto other = std::make_shared<Char>();
  other->cx = 600;
  other->cy = 360;
  member(other);
  member(Char::gIPtr());
  member(nullptr);
  map.vGo.addElement(std::make_shared<Waypoint>(0, 0, 24, 48));
  // "RRGGBB WxH@x,y" of each dot and square, screen pixels of the top-left corner.
  auto dots = [&] {
    batch.clear();
    m.paint(g);
    Strings out;
    for (const Recorded& q : batch.quads()) {
      const RectF b = q.bounds();
      if (!((b.w == 3 && b.h == 3) || (b.w == 5 && b.h == 5))) continue;
      char rgb[8];
      std::snprintf(rgb, sizeof rgb, "%06X", q.texture->pixel(0, 0) >> 8);
      out.push_back(at(std::string(rgb) + " " + std::to_string(static_cast<int>(b.w)) + "x" +
                           std::to_string(static_cast<int>(b.h)),
                       static_cast<int>(b.x), static_cast<int>(b.y)));
    }
    return out;
  };
  // The picture's origin on the screen is (216, 120); a map pixel p is p / 12 from it.
  const Strings mobs = {at("FE0000 3x3", 215, 119), at("FE00FE 3x3", 216, 119),
                        at("FE00FE 3x3", 217, 119), at("A9A9A9 3x3", 218, 119)};
  auto plus = [](Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Strings party = {at("FEFEFE 5x5", 214 + 50, 118 + 30),
                         at("0000FE 3x3", 215 + 50, 119 + 30)};
  const Strings exit = {at("000000 5x5", 215, 118 + 2), at("FEFEFE 3x3", 216, 119 + 2)};
  const Strings own = {at("FEFEFE 5x5", 214 + 20, 118 + 10)};
  const Strings ownCentre = {at("00FE00 3x3", 215 + 20, 119 + 10)};
  tick(5);
  EXPECT_EQ(dots(), plus(plus(plus(mobs, party), exit), own));
  tick(6);
  EXPECT_EQ(dots(), plus(plus(plus(plus(mobs, party), exit), own), ownCentre));
  tick(8);  // the party and exits blink off
  EXPECT_EQ(dots(), plus(plus(mobs, own), ownCentre));
  // Without a non-player character the map's name is written; with one, the legend.
  EXPECT_NE(std::find_if(batch.items.begin(), batch.items.end(),
                         [](const Recorded& r) {
                           return r.kind == Recorded::Kind::text && r.text == "Làng Tone";
                         }),
            batch.items.end());
  auto npc = std::make_shared<Npc>();
  npc->cx = 360;
  npc->cy = 240;
  scr.vNpc.addElement(npc);
  tick(5);
  EXPECT_EQ(dots(),
            plus(plus(plus(plus(mobs, party), Strings{at("FEFEFE 5x5", 214 + 30, 118 + 20),
                                                      at("0000FE 3x3", 215 + 30, 119 + 20)}),
                      exit),
                 own));
  batch.clear();
  m.paint(g);
  Strings texts;
  for (const Recorded& r : batch.items)
    if (r.kind == Recorded::Kind::text) texts.push_back(r.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Làng Tone"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), mResources::t().questTitle), 1);
  // Back to the world view: the travel command returns.
  m.perform(MapScr::kChange, {});
  EXPECT_FALSE(m.modeCurrentMap);
  ASSERT_NE(m.left, nullptr);
  EXPECT_EQ(m.left->idAction, MapScr::kTravel);
}

TEST_F(MapScrTest, ClosingReturnsToTheGameAndGivesADeadCharacterNoHitPoints) {
  struct Case {
    int hp, status, hpAfter;
  } cases[] = {{50, 1, 50}, {0, 1, 0}, {50, 14, 0}, {1, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " hp, state " + std::to_string(c.status));
    open(1);
    Char::gI().cHP = c.hp;
    Char::gI().statusMe = c.status;
    screen().perform(MapScr::kClose, {});
    EXPECT_TRUE(GameScr::isCurrent());
    EXPECT_EQ(Char::gI().cHP, c.hpAfter);
  }
  // The soft key itself: the right key of the bar.
  open(1);
  GameCanvas::st().keyPressedz[13] = true;
  frame();
  EXPECT_TRUE(GameScr::isCurrent());
}

TEST_F(MapScrTest, OpeningDropsTheSlotsBigPicturesAndLeavingRestoresThem) {
  // An atlas sheet of the working folder's resources, so that leaving can load it again.
  test::writeFile(home.path() / "Qel" / "x1" / "img" / "Big0.png", test::solidPng(8, 8));
  auto& map = TileMap::st();
  map.tileID = 2;
  map.tileStrips[2] = picture(24, 48);
  TileMap::selectTileSet();
  SmallImage::loadBigImage();
  ASSERT_NE(SmallImage::st().imgbig[0], nullptr);
  const std::shared_ptr<Image> font = mFont::tahoma_7().imgFont;
  MapScr::open();
  EXPECT_EQ(map.currentTileStrip, nullptr);
  for (const auto& sheet : SmallImage::st().imgbig) EXPECT_EQ(sheet, nullptr);
  // Fonts are the whole process's: other slots keep drawing text meanwhile.
  EXPECT_EQ(mFont::tahoma_7().imgFont, font);
  screen().perform(MapScr::kClose, {});
  EXPECT_EQ(map.currentTileStrip, map.tileStrips[2]);
  EXPECT_NE(SmallImage::st().imgbig[0], nullptr);
  // A tile set that cannot be selected leaves the rest of the leave hook and the switch intact.
  MapScr::open();
  map.tileID = 9;
  screen().perform(MapScr::kClose, {});
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_NE(SmallImage::st().imgbig[0], nullptr);
}

TEST_F(MapScrTest, AMapOfKindOneOpensNothing) {
  TileMap::st().typeMap = 1;
  GameScr::gI().switchToMe();
  MapScr::open();
  EXPECT_EQ(s().instance, nullptr);
  EXPECT_TRUE(GameScr::isCurrent());
  TileMap::st().typeMap = 0;
  MapScr::open();
  const std::shared_ptr<MapScr> first = s().instance;
  ASSERT_NE(first, nullptr);
  screen().perform(MapScr::kClose, {});
  MapScr::open();
  EXPECT_EQ(s().instance, first);  // one screen per slot, kept
}

}  // namespace
}  // namespace qel
