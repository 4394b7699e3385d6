// The in-game frame's paint: the loading screen, the key-entry frame, the scene's exit arrows,
// flying texts and key-entry row, the information bar, the window tests and the window block.
#include <gtest/gtest.h>

#include <cmath>

#include "host/QEL.h"
#include "render/MyImage.h"
#include "render/TexturePages.h"
#include "render/mFont.h"
#include "screen/GameScrPaintTestSupport.h"
#include "ui/mResources.h"
#include "world/AnimationPetAttack.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Party.h"
#include "world/ServerEffect.h"
#include "world/SkillPaint.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace qel {
namespace {

using test::PaintTest;

// The bar width is value * width / max with the fraction dropped. A capped bar compares the
// truncated result with the width, so 101 of 100 gives 82.82, cut to 82, and still fills the bar,
// while 102 of 100 gives 83 and empties it. Without the cap the same arithmetic may pass the
// width: 150 * 57 / 100 is 85. A result too large for an int is held at INT32_MAX.
TEST(PaintNumbers, BarWidthsNeverFailNorGoNegative) {
  struct Case {
    int64_t value;
    int width;
    int64_t max;
    bool capped;
    int expect;
  } cases[] = {
      {50, 82, 100, true, 41},
      {100, 82, 100, true, 82},
      {101, 82, 100, true, 82},   // 82.82 does not pass the width
      {102, 82, 100, true, 0},    // above the maximum: an empty HP bar
      {150, 57, 100, false, 85},  // the MP bar keeps no limit
      {10, 82, 0, true, 0},       // no maximum
      {10, 82, -5, false, 0},
      {-10, 82, 100, false, 0},  // never negative
      {INT64_MAX, 82, 1, false, INT32_MAX},
      {3'000'000'000LL, 82, 4'000'000'000LL, true, 61},  // 64-bit product
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameScr::barWidth(c.value, c.width, c.max, c.capped), c.expect)
        << c.value << " of " << c.max;
}

// The need is read from exps at the character's own level: the debt row has 0 at level 0 and 10000
// at level 1, so 250 / 10000 becomes -2.50%. The percentage is counted in whole hundredths, and in
// the last row that count stops at INT64_MAX, which is why its text is the digits of INT64_MAX
// with a point before the last two.
TEST_F(PaintTest, ExperiencePercentage) {
  struct Case {
    std::vector<int64_t> exps;
    int level;
    int64_t within, debt;
    const char* text;
  } cases[] = {
      {{10000}, 0, 1234, 0, "12.34%"},
      {{10000}, 0, 5, 0, "0.05%"},
      {{0, 10000}, 1, 0, 250, "-2.50%"},  // a debt
      {{10000}, 0, 10000, 0, "100.00%"},
      {{0}, 0, 50, 0, "0.00%"},      // no positive need
      {{10000}, 3, 50, 0, "0.00%"},  // a level beyond the table
      {{10000}, -1, 50, 0, "0.00%"},
      {{1}, 0, INT64_MAX, 0, "92233720368547758.07%"},  // no overflow
  };
  // Each row writes all four inputs, since they live in the shared state and the character. A debt
  // left over from the third row would otherwise turn the following rows negative.
  for (const Case& c : cases) {
    s().exps = c.exps;
    me().clevel = c.level;
    me().cExpR = c.within;
    me().cExpDown = c.debt;
    EXPECT_EQ(GameScr::expPercentText(), c.text);
  }
}

TEST(PaintNumbers, FloatsAsTheShortestTextWithADecimal) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {1.0f, "1.0"},     {12.34f, "12.34"},         {0.0f, "0.0"},
      {100.0f, "100.0"}, {0.001f, "0.001"},         {1e-4f, "1.0E-4"},
      {1.0e7f, "1.0E7"}, {9999999.0f, "9999999.0"}, {0.1f, "0.1"},
      {-2.5f, "-2.5"},   {1.2345e-5f, "1.2345E-5"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameScr::floatText(c.v), c.text) << c.v;
}

// A threshold belongs to the higher rank: 199 is below the first one and 200 has reached it.
// Points under 200, negative ones included, give the same title in both languages.
TEST_F(PaintTest, RankTitlesInBothLanguages) {
  struct Case {
    int points;
    const char* vi;
    const char* en;
  } cases[] = {
      {199, "Học Giả", "Học Giả"},    {200, "Hạ nhẫn", "Genin"},
      {599, "Hạ nhẫn", "Genin"},      {600, "Trung Nhẫn", "Chunin"},
      {1499, "Trung Nhẫn", "Chunin"}, {1500, "Thượng Nhẫn", "Jounin"},
      {4000, "Nhẫn Giả", "Kage"},     {-3, "Học Giả", "Học Giả"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameScr::rankTitle(c.points), c.vi) << c.points;
  // The Vietnamese loop has to run before this switch, because rankTitle takes its language from
  // the global setting and not from an argument.
  mResources::setLanguage(1);
  for (const Case& c : cases) EXPECT_EQ(GameScr::rankTitle(c.points), c.en) << c.points;
}

// Four predicates are read from the same flags, and they are independent: the party window is a
// popup and small but no UI, while the shop is all but small. Under the panel flag the tab decides
// the size, and on tab 6 the pet page does too: page 0 is large and page 1 is small.
TEST_F(PaintTest, WindowTests) {
  struct Case {
    const char* name;
    std::function<void(GameScrState&)> open;
    bool ui, openUi, popup, small;
  } cases[] = {
      {"none", [](GameScrState&) {}, false, false, false, false},
      {"item details", [](GameScrState& s) { s.isPaintItemInfo = true; }, false, true, true, false},
      {"party", [](GameScrState& s) { s.isPaintParty = true; }, false, false, true, true},
      {"shop", [](GameScrState& s) { s.isPaintQuanNu = true; }, true, true, true, false},
      {"auto picker", [](GameScrState& s) { s.isPaintAuto = true; }, true, true, true, true},
      {"panel bag", [](GameScrState& s) { s.isPaintInfoMe = true; }, false, true, true, false},
      {"panel tab 2", [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 2; }, false, true,
       true, true},
      {"pet page 0", [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 6; }, false, true,
       true, false},
      {"pet page 1",
       [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 6, s.biJuuPage = 1; }, false,
       true, true, true},
      {"clan warehouse", [](GameScrState& s) { s.isPaintClan = true, s.indexMenu = 2; }, false,
       false, true, false},
      {"clan beasts", [](GameScrState& s) { s.isPaintClan = true, s.indexMenu = 4; }, false, false,
       true, true},
      {"lucky draw", [](GameScrState& s) { s.isPaintVXMM = true; }, false, false, true, true},
      {"upgrade second mode", [](GameScrState& s) { s.isGoldUpgrade = true; }, false, false, false,
       false},
      {"zone list", [](GameScrState& s) { s.isPaintZone = true; }, false, false, true, true},
  };
  for (const Case& c : cases) {
    GameScrState fresh;
    // The rows only switch flags on, so everything a row may set is put back by hand here. A new
    // row that opens another window needs its flag added to this list, or the flag stays on for
    // the rows after it.
    s().isPaintItemInfo = s().isPaintParty = s().isPaintQuanNu = s().isPaintAuto =
        s().isPaintInfoMe = false;
    s().isPaintClan = s().isPaintVXMM = s().isGoldUpgrade = s().isPaintZone = false;
    s().indexMenu = s().biJuuPage = 0;
    c.open(s());
    EXPECT_EQ(GameScr::isPaintUI(), c.ui) << c.name;
    EXPECT_EQ(GameScr::isOpenUI(), c.openUi) << c.name;
    EXPECT_EQ(GameScr::isPaintPopup(), c.popup) << c.name;
    EXPECT_EQ(GameScr::isSmallUI(), c.small) << c.name;
  }
}

// The title is centred on half of gW, here 100, and the bar is 22 wider than the text. Arrows
// appear on the first title, or on any title of a touch device, as the row with indexTitle 1 and
// touch shows.
TEST_F(PaintTest, TitleBarTakesTheServerTitleAndBlinksItsArrows) {
  // The checks recognise a picture by the size of its quad, so each test gives its icons sizes
  // that nothing else in the frame should share. Another 6 x 6 quad would be counted as an arrow.
  icon(989, 6, 6);
  s().gW = 200;
  s().popupY = 20;
  struct Case {
    std::string sv;
    int indexTitle;
    bool touch;
    int tick;
    bool arrows;
    int d;
  } cases[] = {
      {"", 0, false, 0, true, 2}, {"", 0, false, 4, true, 0},    {"", 1, false, 0, false, 0},
      {"", 1, true, 0, true, 2},  {"Tin", 0, false, 0, true, 2},
  };
  for (const Case& c : cases) {
    batch.clear();
    s().svTitle = c.sv;
    s().indexTitle = c.indexTitle;
    GameCanvas::st().isTouch = c.touch;
    tick(c.tick);
    GameScr::paintTitle(g, "Shop", true);
    const std::string shown = c.sv.empty() ? "Shop" : c.sv;
    ASSERT_TRUE(hasText(shown)) << shown;
    EXPECT_FALSE(!c.sv.empty() && hasText("Shop"));
    const int tw = mFont::tahoma_8b().getWidth(shown);
    auto bar = quadsSized(static_cast<float>(tw + 22), 24);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].x, 100 - tw / 2 - 12);
    EXPECT_EQ(bar[0].y, 24);
    auto arrows = centres(6, 6);
    if (!c.arrows) {
      EXPECT_TRUE(arrows.empty());
      continue;
    }
    ASSERT_EQ(arrows.size(), 2u);
    // The arrows stand outside the bar and d pushes them apart. With a text 30 wide the bar runs
    // from 73 to 125, and at d = 2 the arrows are centred at 61 and 137. Their height is the
    // middle of the bar, 24 + 24 / 2 = 36.
    EXPECT_EQ(arrows[0].first, 100 - tw / 2 - 22 - c.d);
    EXPECT_EQ(arrows[1].first, 100 + tw / 2 + 20 + c.d);
    EXPECT_EQ(arrows[0].second, 36);
  }
}

TEST_F(PaintTest, ResetTranslateClipsFromAboveTheScreen) {
  // A translation other than zero comes first, so that the two zero checks below can fail.
  g.translate(-30, -40);
  GameScr::resetTranslate(g);
  EXPECT_EQ(g.getTranslateX(), 0);
  EXPECT_EQ(g.getTranslateY(), 0);
  context.fillRect(0, -150, 10, 10);  // above the screen, inside the clip
  EXPECT_EQ(batch.quads().size(), 1u);
}

// The window block: which painters run and in which order.
TEST_F(PaintTest, WindowBlockPrecedenceAndOrder) {
  // Each row lists what windowsPainted must hold after one call: the painter's name, followed by a
  // colon and the window's title where the painter is shared by several windows. The comparison is
  // exact, so an extra painter fails as well as a missing one.
  struct Case {
    const char* name;
    std::function<void(GameScrState&)> open;
    std::vector<std::string> painted;
  } cases[] = {
      {"panel over an item window",
       [](GameScrState& s) {
         // Three windows are open but two painters run: the panel suppresses the item window,
         // while the details are still drawn after it, on top.
         s.isPaintInfoMe = true, s.isPaintNonNam = true, s.isPaintItemInfo = true;
       },
       {"paintBag:Hành trang", "paintItemInfo"}},
      {"zone list, then the details over it",
       [](GameScrState& s) { s.isPaintZone = true, s.isPaintItemInfo = true; },
       {"paintZone", "paintItemInfo"}},
      {"store tab 52",
       [](GameScrState& s) { s.isPaintStore = true, s.indexMenu = 52; },
       {"paintShopOnline"}},
      {"store tab 1",
       [](GameScrState& s) { s.isPaintStore = true, s.indexMenu = 1; },
       {"paintShop:Cửa hàng"}},
      {"elite shop on tab 3",
       [](GameScrState& s) { s.isPaintEliteShop = true, s.indexMenu = 3; },
       {"paintShop:Bảo vật"}},
      {"men's trousers",
       [](GameScrState& s) { s.isPaintQuanNam = true; },
       {"paintShop:Tiệm Y Phục"}},
      {"women's trousers", [](GameScrState& s) { s.isPaintQuanNu = true; }, {"paintShop:Quần"}},
      {"trousers bag tab",
       [](GameScrState& s) { s.isPaintQuanNam = true, s.indexMenu = 1; },
       {"paintBag:Quần"}},
      {"shop tab 2 draws nothing",
       [](GameScrState& s) { s.isPaintWeapon = true, s.indexMenu = 2; },
       {}},
      {"item windows in order",
       [](GameScrState& s) {
         // The painting order comes from paintWindows and not from the order in which windows were
         // opened. These four flags also yield five entries, so one of them runs two painters.
         s.isPaintThrowItem = s.isPaintTrade = s.isPaintLatHinh = s.isPaintStack = true;
       },
       {"paintLatHinh", "paintStack", "paintShop:Dược phẩm", "paintTrade", "paint_ThrowItem"}},
      {"the rest in order",
       [](GameScrState& s) {
         // The flags are named here in the reverse of the expected painting order, so a block that
         // merely followed this list would fail.
         s.isPaintRankedList = s.isPaintClan = s.isPaintTask = s.isPaintAuto = true;
       },
       {"paintAuto", "paintTask", "paintClanInfo", "paintRankedList"}},
      {"panel tabs",
       [](GameScrState& s) { s.isPaintInfoMe = true, s.indexMenu = 6; },
       {"paintBiJuu"}},
  };
  for (const Case& c : cases) {
    auto& st = s();
    // A whole new state clears every flag and the painted list at once. It also drops the instance
    // pointer, which is put back on the next line; the fixture's own pointer keeps the screen
    // alive in between.
    st = GameScrState();
    st.instance = screen;
    c.open(st);
    screen->paintWindows(g);
    EXPECT_EQ(st.windowsPainted, c.painted) << c.name;
  }
}

TEST_F(PaintTest, InfoPageRows) {
  auto c = std::make_shared<Char>();
  c->cName = "Ken";
  c->cdame = 105;
  c->cClanName = "";
  c->countFinishDay = 7;
  s().currentCharViewInfo = c;
  s().isPaintInfoMe = true;
  s().indexMenu = 3;
  s().popupX = 10, s().popupY = 20;
  screen->paintWindows(g);
  EXPECT_EQ(s().indexRowMax, 19);
  // The rows start at a fixed offset from the popup's corner: 10 + 17 = 27 across and 20 + 34 = 54
  // down.
  EXPECT_EQ(s().xstart, 27);
  EXPECT_EQ(s().ystart, 54);
  auto rows = textList();
  // The title, then 19 rows.
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0], "Thông tin");
  EXPECT_EQ(rows[1], "Nhân vật: Ken");
  // The lower end is the damage less a tenth, in whole numbers: 105 - 105 / 10 = 95. Computed as
  // 105 * 9 / 10 it would be 94, so the order of the arithmetic shows in the text.
  EXPECT_EQ(rows[9], "Tấn công: 95-105");
  EXPECT_EQ(rows[5], "Chưa vào trường");
  const Recorded* last = textMark(rows[19]);
  // Rows are 12 apart and the 19th has index 18, so it lies at 54 + 216 = 270.
  EXPECT_EQ(last->y, 54 + 12 * 18);
  // The tab's switch key ("Đổi") turns to the activity page and back.
  auto switched = [&] {
    // The batch gathers marks from every paint until it is cleared. Without this the rows of the
    // earlier page would be counted with the new ones.
    batch.clear();
    screen->actionPerform(110854, {});
    screen->paintWindows(g);
    return textList();
  };
  rows = switched();
  EXPECT_EQ(s().indexRowMax, 20);
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[1], "Gia tộc: Chưa có");
  EXPECT_EQ(rows[3], "Hoàn thành NV mỗi ngày: 7/20");
  EXPECT_EQ(rows[20], "Danh vọng giày: 0");
  // English: eight titles, so the destiny-stone tab has one too.
  mResources::setLanguage(1);
  batch.clear();
  // The chosen page outlives the change of language: this paint still shows the activity page, now
  // in English, and the next switch returns to the first one with its 19 rows.
  s().indexMenu = 3;
  screen->paintWindows(g);
  EXPECT_EQ(textList()[1], "Clan: Do not have");
  EXPECT_EQ(textAt(mResources::t().MENUME, 7), "Mệnh cách");
  rows = switched();
  EXPECT_EQ(s().indexRowMax, 19);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[1], "Character: Ken");
  EXPECT_EQ(rows[19], "Anti chakra back: 0");
}

TEST_F(PaintTest, LoadingScreenAlone) {
  Char::st().ischangingMap = true;
  // A window is left open on purpose. The empty painted list below then shows that the loading
  // screen ends the frame before the window block.
  s().isPaintZone = true;
  screen->paint(g);
  EXPECT_EQ(textList(), std::vector<std::string>{"Đang tải... "});
  const Recorded* t = textMark("Đang tải... ");
  EXPECT_EQ(t->y, GameCanvas::st().hh + 20);
  ASSERT_FALSE(batch.quads().empty());
  EXPECT_EQ(batch.quads()[0].bounds().w, GameCanvas::st().w);
  EXPECT_EQ(rgbOf(batch.quads()[0]), 0x000000u);
  EXPECT_TRUE(s().windowsPainted.empty());
  EXPECT_FALSE(s().isSkillBarCursor);
}

TEST_F(PaintTest, KeyEntryFrameLeavesOutTheDisplayAndTheWindows) {
  icon(989, 5, 5);
  me().cx = 200, me().cy = 150;
  me().cHP = 77;
  me().isCaptcha = true;
  // The row has six places and -1 marks an empty one, so three keys are entered here, in places 3
  // to 5.
  screen->captchaKeys = {-1, -1, -1, 0, 1, 2};
  s().isPaintZone = true;
  s().vParty.addElement(std::make_shared<Party>(1, 10, "Mai", 1));
  screen->paint(g);
  EXPECT_TRUE(s().windowsPainted.empty());
  EXPECT_FALSE(s().isSkillBarCursor);  // no command bar
  EXPECT_TRUE(hasText("77"));          // the information bar stays
  EXPECT_FALSE(hasText("Mai"));        // the status column goes
  // Three arrows 10 apart around the character, 40 above it (the camera at the origin).
  auto arrows = centres(5, 5);
  ASSERT_EQ(arrows.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // A key's position follows from its place in the row and not from how many are filled. The six
    // places span 175 to 225, centred on the character at 200, so the last three fall at 205, 215
    // and 225. The extra 0.5 is the centre of a picture five pixels wide that sits on whole
    // pixels.
    EXPECT_EQ(arrows[static_cast<size_t>(k)].first, 200 + 10 * (k + 3) - 25 + 0.5f) << k;
    EXPECT_EQ(arrows[static_cast<size_t>(k)].second, 110 + 0.5f);
  }
  // Without the check the block runs.
  batch.clear();
  // Nothing but this flag changes between the two paints, so it alone accounts for the missing
  // windows and command bar.
  me().isCaptcha = false;
  screen->paint(g);
  EXPECT_EQ(s().windowsPainted, std::vector<std::string>{"paintZone"});
  EXPECT_TRUE(s().isSkillBarCursor);
}

TEST_F(PaintTest, ExitArrowsPointOutOfTheMapAndBob) {
  icon(1213, 7, 7);
  auto& map = TileMap::st();
  map.pxw = 800, map.pxh = 400;
  struct Case {
    int minX, minY, maxX, maxY;
    bool drawn;
    float x, y;
  } cases[] = {
      {100, 0, 140, 20, true, 120, 2 * 20 - 0 + 10},   // top
      {100, 390, 140, 400, true, 120, 390 - 12},       // bottom
      {0, 100, 20, 200, true, 20 + 12, 200 - 32},      // left
      {780, 100, 800, 200, true, 780 - 12, 200 - 32},  // right
      {380, 100, 420, 200, false, 0, 0},               // a side exit across the middle
      {100, 0, 140, 380, false, 0, 0},                 // an edge exit across the middle
  };
  for (int bob : {0, 3}) {
    screen->tickBob = bob;
    for (const Case& c : cases) {
      // One exit per pass, with the batch cleared too, so the single quad found belongs to this
      // row.
      map.vGo.removeAllElements();
      map.vGo.addElement(std::make_shared<Waypoint>(c.minX, c.minY, c.maxX, c.maxY));
      batch.clear();
      screen->paintExitArrows(g);
      auto at = centres(7, 7);
      if (!c.drawn) {
        EXPECT_TRUE(at.empty());
        continue;
      }
      ASSERT_EQ(at.size(), 1u);
      // The bob moves the arrow from its resting place towards the inside of the map. At bob 3 the
      // left arrow goes from 32 to 35, the right one from 768 to 765, the top one from 50 to 53
      // and the bottom one from 378 to 375. Top and bottom are decided first, and only the other
      // exits are split by the half of the map they lie in.
      const int dx = c.minY == 0 || c.maxY >= 376 ? 0 : (c.maxX <= 400 ? bob : -bob);
      const int dy = c.minY == 0 ? bob : c.maxY >= 376 ? -bob : 0;
      EXPECT_EQ(at[0].first, c.x + dx + 0.5f) << c.minX << "," << c.minY;
      EXPECT_EQ(at[0].second, c.y + dy + 0.5f) << c.minX << "," << c.minY;
    }
  }
}

TEST_F(PaintTest, FlyingTextStyles) {
  // The two pictures have swapped sizes, 3 x 9 and 9 x 3, so a style that drew the wrong one would
  // be noticed.
  icon(1062, 3, 9);
  icon(655, 9, 3);
  for (int style = 0; style <= 9; ++style) {
    batch.clear();
    auto& st = s();
    // An age of -1 marks a free slot. Only slot 0 is live, so whatever is drawn comes from the
    // style under test.
    st.flyTextAge = {-1, -1, -1, -1, -1};
    st.flyTextAge[0] = 4;
    st.flyTextX[0] = 100, st.flyTextY[0] = 80;
    st.flyText[0] = "-12";
    st.flyTextStyle[0] = style;
    GameScr::paintFlyTexts(g);
    const bool picture = style == 4 || style == 7;
    EXPECT_EQ(hasText("-12"), !picture && style != 9) << style;
    EXPECT_EQ(centres(3, 9).size(), style == 4 ? 1u : 0u) << style;
    EXPECT_EQ(centres(9, 3).size(), style == 7 ? 1u : 0u) << style;
  }
  // Out of view: nothing.
  batch.clear();
  s().flyTextStyle[0] = 0;
  s().flyTextX[0] = 5000;
  GameScr::paintFlyTexts(g);
  EXPECT_TRUE(texts().empty());
}

TEST_F(PaintTest, TaskPointer) {
  icon(992, 5, 5);
  s().tasks = {Bytes{7}};  // quest 0 before it is taken leads to template 7
  me().ctaskId = 0;
  me().cx = 200, me().cy = 150;
  auto tpl = std::make_shared<NpcTemplate>();
  tpl->npcTemplateId = 7;
  Npc::st().arrNpcTemplate.assign(8, tpl);
  auto npcAt = [&](int x, int y) { return std::make_shared<Npc>(0, 1, x, y, 7); };
  // The axis with the larger distance picks the edge, and the arrow stays 10 inside it: 390 of
  // 400, or 290 of 300. In the tie both distances are 600. Its NPC stands at y 750 but the arrow
  // is at 160, so on a side edge the height does not follow the NPC. Between two NPCs 500 away the
  // first in the list wins, while 450 beats 700 whatever the order.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> npcs;
    int tick;
    bool drawn;
    float x, y;
  } cases[] = {
      {"below", {{200, 600}}, 5, true, 200, 290},
      {"a tie goes to the side", {{800, 750}}, 5, true, 390, 160},
      {"left", {{-300, 150}}, 9, true, 10, 160},
      {"above", {{200, -400}}, 5, true, 200, 10},
      {"in view", {{250, 150}}, 5, false, 0, 0},
      {"hidden half the time", {{200, 600}}, 4, false, 0, 0},
      {"the first of two as near", {{700, 150}, {-300, 150}}, 5, true, 390, 160},
      {"the nearer one", {{900, 150}, {-250, 150}}, 5, true, 10, 160},
  };
  for (const Case& c : cases) {
    batch.clear();
    s().vNpc.removeAllElements();
    for (auto [x, y] : c.npcs) s().vNpc.addElement(npcAt(x, y));
    tick(c.tick);
    g.translate(-30, -20);  // drawn in screen coordinates whatever the translation
    GameScr::paintTaskPointer(g);
    // Translations add up, so without this reset the next row would begin at -30, -20 and the
    // offset would grow with each row.
    GameScr::resetTranslate(g);
    auto at = centres(5, 5);
    if (!c.drawn) {
      EXPECT_TRUE(at.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(at.size(), 1u) << c.what;
    EXPECT_EQ(at[0].first, c.x + 0.5f) << c.what;
    EXPECT_EQ(at[0].second, c.y + 0.5f) << c.what;
  }
  // No quest step: nothing.
  batch.clear();
  // The NPC of the last row is still listed and the tick is still one that shows the arrow, so
  // only the missing quest step can hide it.
  s().tasks.clear();
  GameScr::paintTaskPointer(g);
  EXPECT_TRUE(batch.quads().empty());
}

TEST_F(PaintTest, GroundItemsRaisedWhileDroppingWithTheFocusMarker) {
  icon(700, 6, 6);
  icon(988, 7, 5);
  auto tpl = std::make_shared<ItemTemplate>();
  tpl->iconID = 700;
  auto item = [&](int x, int status) {
    auto it = std::make_shared<ItemMap>(x, 0, x, 100);
    it->template_ = tpl;
    it->status = static_cast<int8_t>(status);
    s().vItemMap.addElement(it);
    return it;
  };
  struct Case {
    int status;
    bool focused, captcha;
    float iconBottom;
    bool marker;
  } cases[] = {
      {1, true, false, 100, true},   {-3, true, false, 97, true}, {2, true, false, 100, false},
      {1, false, false, 100, false}, {1, true, true, 0, false},
  };
  // The item lies at y 100. With status -3 its icon ends at 97, yet the marker keeps its height of
  // 80, so only the icon is raised. Status 2 draws the icon without a marker even when focused. A
  // captcha picture takes the place of both, which is why that row leaves the loop early and its
  // icon height is never read.
  for (const Case& c : cases) {
    batch.clear();
    s().vItemMap.removeAllElements();
    auto it = item(50, c.status);
    if (c.captcha) {
      it->imgCaptcha = std::make_shared<MyImage>();
      it->imgCaptcha->img = Image::_createImage(9, 9);
    }
    me().itemFocus = c.focused ? it : nullptr;
    screen->paint(g);
    if (c.captcha) {
      EXPECT_EQ(quadsSized(9, 9).size(), 1u);
      EXPECT_TRUE(quadsSized(6, 6).empty());
      EXPECT_TRUE(quadsSized(7, 5).empty());
      continue;
    }
    auto icons = quadsSized(6, 6);
    ASSERT_EQ(icons.size(), 1u) << c.status;
    EXPECT_EQ(icons[0].y + 6, c.iconBottom) << c.status;
    auto marker = centres(7, 5);
    EXPECT_EQ(marker.size(), c.marker ? 1u : 0u) << c.status;
    if (c.marker && marker.size() == 1) {
      EXPECT_EQ(marker[0].second, 80 + 0.5f);
    }
  }
}

// A frame of characters with names and bars, monsters, ground items, an effect and the display,
// painted with texture pages and again with every picture on a texture of its own (made afresh):
// the same quads in the same order with the same texels; with pages the batch sends a new draw
// exactly where the page or the scissor changes, far less often than without.
TEST_F(PaintTest, PagesKeepEveryQuadInItsPlaceAndFlushOnlyAtAChangeOfPageOrScissor) {
  // This runs once before each paint and must make equal pictures both times, so the sizes depend
  // on the id alone: 701 gives 6 + 1 by 5 + 2, that is 7 x 7.
  auto pictures = [&] {
    for (int id : {700, 701, 702, 900, 901, 988}) icon(id, 6 + id % 5, 5 + id % 3);
    auto& templates = Mob::st().arrMobTemplate;
    templates.assign(2, nullptr);
    for (int t = 0; t < 2; ++t) {
      auto m = std::make_shared<MobTemplate>();
      m->mobTemplateId = static_cast<int16_t>(t);
      m->name = "Quái";
      m->imgs.emplace();
      for (int i = 0; i < 4; ++i)
        m->imgs->push_back(Image::fromBytes(std::make_shared<const Bytes>(png(12 + t, 14))));
      templates[static_cast<size_t>(t)] = m;
    }
  };
  pictures();
  efsTemplate(3, 2);
  // Everything is placed inside the 400 x 300 view, the last character at x 305 and the last
  // monster at 350, so that nothing is culled and the frame mixes many pictures.
  for (int i = 0; i < 6; ++i) {
    auto c = character(10 + i, 30 + 55 * i, 150);
    c->cName = "Bạn " + std::to_string(i);
    c->cHP = 40 + 10 * i, c->cMaxHP = 100;
    s().vMob.addElement(std::make_shared<Mob>(static_cast<int16_t>(i), false, false, false, false,
                                              false, i % 2, 1, 100, 10, 100, 50 + 60 * i, 200, 2, 0,
                                              false, false));
    auto tpl = std::make_shared<ItemTemplate>();
    tpl->iconID = static_cast<int16_t>(700 + i % 3);
    auto it = std::make_shared<ItemMap>(i, 0, 40 + 50 * i, 240);
    it->template_ = tpl;
    it->status = 1;
    s().vItemMap.addElement(it);
  }
  ServerEffect::playAt(3, 120, 120, -1);
  auto paint = [&] {
    batch.clear();
    // The flush count is taken as a difference, so it covers this frame alone. The items are
    // returned as a copy because the next paint clears the batch.
    const int before = batch.flushes;
    batch.begin();
    screen->paint(g);
    batch.end();
    return std::make_pair(batch.items, batch.flushes - before);
  };
  const auto [paged, pagedFlushes] = paint();
  // Every picture made again, each on a texture of its own.
  TexturePages::setEnabled(false);
  // Pages are switched off first, then the caches emptied, then the pictures made again. A picture
  // still cached from the first paint would go on drawing from its page and weaken the comparison.
  SmallImage::st().imgNew.clear();
  Image::clearCachesForTests();
  Graphics::clearCache();
  pictures();
  const auto [own, ownFlushes] = paint();
  // Switched back on before the first ASSERT. A failing ASSERT leaves the test at once, and the
  // global setting would stay off for the tests that follow.
  TexturePages::setEnabled(true);

  ASSERT_EQ(paged.size(), own.size());
  const Recorded* last = nullptr;
  int quads = 0, ownTextures = 0;  // pictures kept from the first paint (fonts) draw from copies
  for (size_t i = 0; i < paged.size(); ++i) {
    const Recorded& a = paged[i];
    const Recorded& b = own[i];
    ASSERT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.color, b.color) << i;
    if (a.kind == Recorded::Kind::text) {
      EXPECT_EQ(a.text, b.text) << i;
      continue;
    }
    ++quads;
    // The texture coordinates are compared as recorded, relative to the picture itself, so they
    // must agree although one side draws from a shared page.
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(a.v[k].x, b.v[k].x) << i;
      EXPECT_EQ(a.v[k].y, b.v[k].y) << i;
      EXPECT_EQ(a.v[k].u, b.v[k].u) << i;
      EXPECT_EQ(a.v[k].v, b.v[k].v) << i;
    }
    ASSERT_TRUE(a.texture && b.texture) << i;
    ownTextures += !b.texture->onPage();
    EXPECT_EQ(a.texture->width(), b.texture->width()) << i;
    EXPECT_EQ(a.texture->height(), b.texture->height()) << i;
    // The factor keeps the sample inside the picture when the quad's first corner lies at its far
    // edge, as in a mirrored one: u = 1 on a width of 6 gives 5.994, hence column 5, where 6 would
    // be past the end.
    const int tx = static_cast<int>(a.v[0].u * a.texture->width() * 0.999f);
    const int ty = static_cast<int>(a.v[0].v * a.texture->height() * 0.999f);
    EXPECT_EQ(a.texture->pixel(tx, ty), b.texture->pixel(tx, ty)) << i;
    // With pages: a new draw exactly where the page or the scissor changes (the sheet a quad
    // was queued from: a page that grows while the frame makes its pictures takes a new one).
    if (last) {
      const bool change = a.sheet != last->sheet || a.scissor != last->scissor;
      EXPECT_EQ(a.flushIndex != last->flushIndex, change) << "quad " << i;
    }
    last = &a;
  }
  // These lower bounds keep the comparison from passing on a nearly empty frame, or on one whose
  // second paint still used pages throughout.
  EXPECT_GT(quads, 60);
  EXPECT_GT(ownTextures, 20);
  EXPECT_LT(pagedFlushes * 4, ownFlushes) << pagedFlushes << " draws with pages";
}

// The attack's end is used as a probe. It is removed only when its layer is painted, so an empty
// list shows that the character's layer was reached. All 25 stand in view, the last at x 370.
TEST_F(PaintTest, OnMap111EveryCharacterKeepsItsPetAttackLayer) {
  TileMap::st().mapID = 111;
  std::vector<std::shared_ptr<Char>> chars;
  for (int i = 0; i < 25; ++i) {
    auto c = character(100 + i, 10 + 15 * i, 150);
    // An attack past its last frame ends at its next paint.
    c->effectAttack.addElement(
        std::make_shared<AnimationPetAttack>(c, c, 20, 19, 1, 0, 0, 0, true));
    chars.push_back(c);
  }
  screen->paint(g);
  for (int i = 0; i < 25; ++i)
    EXPECT_TRUE(chars[static_cast<size_t>(i)]->effectAttack.isEmpty()) << i;
}

TEST_F(PaintTest, OutOfCameraCharactersEndTheirPosesAndPetAttacksAsTheirOwnPaintDoes) {
  // Out of the camera: one in a skill pose, one whose pet attack is past its last frame, one idle.
  auto posing = character(101, -500, 150);
  auto pose = std::make_shared<SkillPaint>();
  // Two stand frames, so the pose that is ended off camera must leave indexSkill at 2, one past
  // the last frame, and the skill paint released.
  pose->skillStand.resize(2);
  posing->skillPaint = pose;
  auto attacking = character(102, -500, 150);
  attacking->effectAttack.addElement(
      std::make_shared<AnimationPetAttack>(attacking, attacking, 20, 19, 1, 0, 0, 0, true));
  // The idle character has nothing to end; it takes the same path with no pose and an empty attack
  // list.
  character(103, -500, 150);
  screen->paint(g);
  EXPECT_FALSE(posing->skillPaint);
  EXPECT_EQ(posing->indexSkill, 2);
  EXPECT_TRUE(attacking->effectAttack.isEmpty());
}

TEST_F(PaintTest, HiddenSlotHoldsNoPetAttacks) {
  // The shown slot is global to the process. The destructor puts the old value back even when an
  // assertion leaves the test early.
  struct ShownSlot {
    explicit ShownSlot(int k) : before(QEL::shownSlot()) { QEL::setShownSlot(k); }
    ~ShownSlot() { QEL::setShownSlot(before); }
    int before;
  };
  auto other = character(8, 120, 150);
  auto pet = [&] {
    return std::make_shared<AnimationPetAttack>(other, other, 20, 21, 1, 0, 0, 0, false);
  };
  {
    // Showing the next slot number makes the current one hidden. An attack is added before each of
    // 50 updates, so a list that was only trimmed now and then, or only by painting, would not end
    // at zero.
    ShownSlot shown(Slot::current().number() + 1);
    for (int f = 0; f < 50; ++f) {
      s().animationPetAttacks.addElement(pet());
      screen->update();
    }
    EXPECT_EQ(s().animationPetAttacks.size(), 0);
  }
  ShownSlot shown(Slot::current().number());
  icon(21, 3, 3);
  s().animationPetAttacks.addElement(pet());
  screen->update();
  // The counterpart: in the shown slot the same attack survives the update and the paint, so the
  // removal above depends on being hidden and not on the attack having ended.
  EXPECT_EQ(s().animationPetAttacks.size(), 1);
  screen->paint(g);
  EXPECT_EQ(s().animationPetAttacks.size(), 1);
}

}  // namespace
}  // namespace qel
