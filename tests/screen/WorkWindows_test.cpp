// The working windows on the recording batch: their slots, lines, grids and focus, the
// socketing window's details request, and the success effect's frames.
#include <gtest/gtest.h>

#include <climits>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "screen/ItemWindowsTestSupport.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

using test::ItemWindowsTest;
namespace windows = test::windows;

constexpr int kStone = 5, kStoneValue = 15;  // the stone's template id and its value

// Every test starts from the same small price and chance tables and the same purse, so the
// expected lines can be worked out by hand. The helpers fill the shared screen state directly;
// nothing is drawn until a test calls paintBlock().
class WorkWindowsTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    auto& st = s();
    // Levels 0 to 15: need 100, cap 40, gold 7 bars, kin 1000 + the level.
    st.crystals.assign(kStone + 1, 0);
    // Stone values are looked up by template id, so the table must reach index 5. Ids 0 to 4 exist
    // with value 0, and ids from 6 on lie past its end.
    st.crystals[kStone] = kStoneValue;
    // The three kinds of equipment share the same numbers, so a case's item type only has to land
    // in one of the tables. With a need of 100, a sum of stone values reads directly as a
    // percentage: two stones of 15 give 30%.
    for (auto* t : {&st.upClothe, &st.upAdorn, &st.upWeapon}) t->assign(16, 100);
    for (auto* t : {&st.coinUpClothes, &st.coinUpAdorns, &st.coinUpWeapons}) {
      t->clear();
      // Each level has its own price, so a wrong index shows up in the text: level 3 must print
      // 1.003.
      for (int l = 0; l < 16; ++l) t->push_back(1000 + l);
    }
    st.goldUps.assign(16, 7);
    st.maxPercents.assign(16, 40);
    Char& me = Char::gI();
    // Kin prices are held against xu and yen together, 600 + 400 = 1000. The 10 luong cover the 7
    // of the careful mode, which keeps that line yellow.
    me.xu = 600, me.yen = 400, me.luong = 10;
  }
  // Opens the upgrade window (careful or not) with that item and those stones.
  void openUpgrade(std::shared_ptr<Item> item, const std::vector<std::shared_ptr<Item>>& stones,
                   bool careful = false) {
    // The loops reuse one screen state, so the windows of the previous case are closed before this
    // one's flag is set. Callers that want another window must therefore switch flags after this
    // call.
    windows::closeAll();
    auto& st = s();
    st.isPaintUpGrade = true;
    st.isGoldUpgrade = careful;
    st.indexMenu = 0;
    st.indexTitle = 0;
    st.itemUpGrade = std::move(item);
    // 18 places are the 3 rows of 6 cells that the grid is expected to paint.
    st.arrItemUpGrade.assign(18, nullptr);
    // The stones fill the places from 0 on without a gap, and there is no bounds check, so a
    // caller may pass 18 at most.
    for (size_t i = 0; i < stones.size(); ++i) st.arrItemUpGrade[i] = stones[i];
  }
  // Even places hold locked stones and odd ones unlocked stones, so the sums in the chance line
  // are checked over both sorts.
  static std::vector<std::shared_ptr<Item>> stones(int n) {
    std::vector<std::shared_ptr<Item>> v;
    for (int i = 0; i < n; ++i) v.push_back(windows::item(kStone, 26, 0, i % 2 == 0));
    return v;
  }
  // The y of the first line under the grid.
  int linesTop() { return s().popupY + s().indexSize + 34 + 3 * s().indexSize; }
};

// Three stones give 45%, which the cap cuts to 40. The careful mode then lifts the capped figure
// to 60, so the order matters: a cap applied last would still read 40. A type of no kind, or a
// level outside the 16 table entries, leaves the area under the grid empty.
TEST_F(WorkWindowsTest, UpgradeLinesByItemLevelStonesAndMoney) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    int type, upgrade, stoneCount;
    bool careful;
    int64_t xu;                      // with yen 400
    std::vector<std::string> lines;  // the lines under the grid, in order
    std::vector<const mFont*> fonts;
  };
  // Fonts are compared by address, which works because each accessor hands out one shared object.
  const mFont* yellow = &mFont::tahoma_7_yellow();
  const mFont* red = &mFont::tahoma_7_red();
  // Prices are grouped with dots, so 1003 reads 1.003. The gold line is printed in the plain mode
  // too, with 0 instead of the table's 7.
  const std::string kin = "- Cần: 1.003 yên", gold0 = "- Cần: 0 lượng", gold7 = "- Cần: 7 lượng";
  // clang-format off
  const Case cases[] = {
      {"capped plain, price equal to the money", 1,  3,  3, false, 603, {kin, gold0, t.successRateLabel + ": 40%"}, {yellow, yellow, yellow}},
      {"careful after the cap",                  1,  3,  3, true,  603, {kin, gold7, t.successRateLabel + ": 60%"}, {yellow, yellow, yellow}},
      {"under the cap",                          0,  3,  2, false, 603, {kin, gold0, t.successRateLabel + ": 30%"}, {yellow, yellow, yellow}},
      {"price under the money",                  5,  3,  1, false, 604, {kin, gold0, t.successRateLabel + ": 15%"}, {yellow, yellow, yellow}},
      {"price one above the money",              5,  3,  1, false, 602, {kin, gold0, t.successRateLabel + ": 15%"}, {red, yellow, yellow}},
      {"no stones",                              1,  3,  0, false, 603, {kin, gold0, t.successRateLabel + ": 0%"},  {yellow, yellow, yellow}},
      {"of no kind",                             10, 3,  3, false, 603, {},                                         {}},
      {"level past the tables",                  1,  16, 3, false, 603, {},                                         {}},
      {"level 99",                               1,  99, 3, false, 603, {},                                         {}},
      {"level -1",                               1,  -1, 3, false, 603, {},                                         {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the xu vary, the yen stay 400. 603 makes exactly 1003, which still counts as enough for
    // level 3, while 602 makes 1002 and turns the price red.
    Char::gI().xu = c.xu;
    openUpgrade(windows::item(40, c.type, c.upgrade), stones(c.stoneCount), c.careful);
    paintBlock();
    // Filtering by height drops the title and the level marks, leaving only the lines below the
    // grid in the order they were drawn.
    std::vector<std::string> lines;
    for (const Recorded& r : texts())
      if (r.y >= linesTop()) lines.push_back(r.text);
    EXPECT_EQ(lines, c.lines);
    // Font and position are checked for the expected lines alone. The lines stand 12 pixels apart,
    // starting 5 below the grid.
    for (size_t i = 0; i < c.lines.size() && i < c.fonts.size(); ++i) {
      EXPECT_EQ(fontOf(c.lines[i]), c.fonts[i]) << c.lines[i];
      EXPECT_EQ(mark(c.lines[i]).y, linesTop() + 5 + 12 * static_cast<int>(i));
      EXPECT_EQ(mark(c.lines[i]).x, s().popupX + 3);
    }
    // The level marks of both slots.
    EXPECT_TRUE(hasText("(+" + std::to_string(c.upgrade) + ")"));
    // The marks stay even where the tables end: level 99 shows (+99) and (+100), and level -1
    // shows (+-1) and (+0).
    EXPECT_TRUE(hasText("(+" + std::to_string(c.upgrade + 1) + ")"));
  }
}

// The sum is 4294967292, which 32 bits would hold as -4. It has to be kept in a wider type until
// the cap brings it down to 40.
TEST_F(WorkWindowsTest, UpgradeStoneSumsNearTheIntLimitGiveTheCap) {
  // Two stones of INT_MAX - 1 each: a 32-bit sum would wrap negative.
  s().crystals[kStone] = INT_MAX - 1;
  openUpgrade(windows::item(40, 1, 3), stones(2));
  paintBlock();
  EXPECT_TRUE(hasText(mResources::t().successRateLabel + ": 40%"));
  // A stone whose template has no value adds nothing.
  s().crystals.assign(2, 1000);
  // The table now ends at index 1, so the stones' id 5 lies outside it and must count as 0 instead
  // of being read past the end. The two large values left in it must not leak into the sum.
  openUpgrade(windows::item(40, 1, 3), stones(2));
  paintBlock();
  EXPECT_TRUE(hasText(mResources::t().successRateLabel + ": 0%"));
}

TEST_F(WorkWindowsTest, UpgradeEmptyAndMaximalWindows) {
  const auto& t = mResources::t();
  // Empty: the three hints in white, no level marks.
  openUpgrade(nullptr, {});
  paintBlock();
  std::vector<std::string> expected = {t.upgradeTabs[0], t.upgradeHints[0], t.upgradeHints[1],
                                       t.upgradeHints[2]};
  // The whole list is compared, so a stray level mark or price line would fail here as well as an
  // absent hint.
  EXPECT_EQ(textList(), expected);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fontOf(t.upgradeHints[static_cast<size_t>(i)]), &mFont::tahoma_7_white());
    EXPECT_EQ(mark(t.upgradeHints[static_cast<size_t>(i)]).y, linesTop() + 5 + 12 * i);
  }
  // Both slots empty: the backdrop one pixel out, the outline at the cell.
  const int X = s().popupX, Y = s().popupY, size = s().indexSize;
  EXPECT_TRUE(outlined(0xBB6611, X + 45, Y + 31, size));
  EXPECT_TRUE(outlined(0xBB6611, X + 100, Y + 31, size));
  // Each slot's backdrop starts one pixel up and left of the cell and is 3 wider than it, which
  // leaves a rim around the outline. Counting both positions makes sure neither is drawn twice.
  int backdrops = 0;
  for (const RectF& r : fills(0x001919))
    if (r.y == Y + 30 && r.w == size + 3 && (r.x == X + 44 || r.x == X + 99)) ++backdrops;
  EXPECT_EQ(backdrops, 2);
  // At its highest level (4 for the fixture's templates of level 10): its mark, an empty
  // preview, hint 3.
  openUpgrade(windows::item(40, 1, 4), stones(2));
  // Two stones lie in the grid, yet neither price nor chance may appear, because there is no next
  // level to pay for.
  paintBlock();
  expected = {t.upgradeTabs[0], "(+4)", t.upgradeHints[3]};
  EXPECT_EQ(textList(), expected);
  EXPECT_EQ(fontOf(t.upgradeHints[3]), &mFont::tahoma_7_yellow());
  // The hint is centred in the window. Centring in whole pixels can be off by a fraction, hence
  // the tolerance of 1.
  EXPECT_NEAR(
      mark(t.upgradeHints[3]).x + mFont::tahoma_7_yellow().getWidth(t.upgradeHints[3]) / 2.0,
      X + s().popupW / 2, 1);
  const Recorded& level = mark("(+4)");
  // The mark is right-aligned to end 5 pixels before the left slot, which begins at X + 45, so
  // longer levels grow to the left.
  EXPECT_EQ(level.x + mFont::tahoma_7_yellow().getWidth("(+4)"), X + 40);
}

TEST_F(WorkWindowsTest, UpgradeGridStonesFocusAndPages) {
  iconOf(kStone);
  iconOf(41);
  const int size = s().indexSize;
  // A locked stone, an unlocked stone, an unlocked non-stone.
  openUpgrade(windows::item(40, 1, 3),
              {windows::item(kStone, 26, 0, true), windows::item(kStone, 26, 0, false),
               windows::item(41, 10, 0, false)});
  s().indexTitle = 2;
  // Focus level 2 is the grid, and place 7 is row 7 / 6 = 1, column 7 % 6 = 1. The outline is
  // expected there, although that cell is empty.
  s().indexSelect = 7;
  paintBlock();
  const int x0 = s().popupX + 3, y0 = s().popupY + size + 34;
  // After painting, the shared state holds the grid's origin and row count, which have to match
  // what is on the screen.
  EXPECT_EQ(s().xstart, x0);
  EXPECT_EQ(s().ystart, y0);
  EXPECT_EQ(s().rows, 3);
  // An unlocked item gets a square one pixel inside its cell. Place 0 holds the locked stone, so
  // only the columns 1 and 2 may appear, from left to right.
  std::vector<float> unlocked;
  for (const RectF& r : fills(0x002F33))
    if (r.y == y0 + 1 && r.w == size - 1) unlocked.push_back(r.x);
  EXPECT_EQ(unlocked, (std::vector<float>{static_cast<float>(x0 + size + 1),
                                          static_cast<float>(x0 + 2 * size + 1)}));
  EXPECT_EQ(drawnIn(kIconRgb).size(), 3u);
  EXPECT_TRUE(outlined(0xFFFFFF, x0 + size, y0 + size, size));
  EXPECT_TRUE(hasText(mResources::t().successRateLabel + ": 30%")) << "the non-stone adds nothing";
  // The slot focus.
  s().indexTitle = 1;
  // At focus level 1 the same index picks a slot instead of a cell: 1 is the right-hand slot at X
  // + 100.
  s().indexSelect = 1;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, s().popupX + 100, s().popupY + 31, size));
  // Tab 1 is the bag page, tab 2 nothing.
  s().indexMenu = 1;
  paintBlock();
  EXPECT_TRUE(hasText(mResources::t().upgradeTabs[1]));
  // The stones are still in the state, so this shows that the chance line belongs to tab 0 alone.
  EXPECT_FALSE(hasText(mResources::t().successRateLabel + ": 30%"));
  s().indexMenu = 2;
  paintBlock();
  EXPECT_TRUE(textList().empty());
}

// The effect moves on in updateOpenWindows(), and only on even ticks. Started at tick 1, frame 0
// is seen once, tick 2 brings frame 1, tick 3 keeps it, and tick 4 runs past the last frame and
// ends the effect.
TEST_F(WorkWindowsTest, SuccessEffectOneFramePerTwoTicksThenGone) {
  picture(3001, 10, 10, 0x11AA11);
  picture(3002, 10, 10, 0x22BB22);
  auto eff = std::make_shared<EffectCharPaint>();
  for (int id : {3001, 3002}) {
    auto f = std::make_shared<EffectInfoPaint>();
    f->idImg = id;
    f->dx = 2;
    f->dy = -3;
    eff->arrEfInfo.push_back(f);
  }
  openUpgrade(windows::item(40, 1, 3), {});
  s().effUpok = eff;
  s().indexEff = 0;
  // Held by reference, because each step writes the game's own tick before the update reads it.
  auto& tick = GameCanvas::st().gameTick;
  const int size = s().indexSize;
  // The picture is centred on the left slot, moved by the frame's own dx and dy (2 and -3) and by
  // a further 1 and 9 that this window adds. The one-slot windows add no such shift.
  const float cx = static_cast<float>(s().popupX + 45 + size / 2 + 2 + 1);
  const float cy = static_cast<float>(s().popupY + 31 + size / 2 - 3 + 9);
  struct Step {
    int tick;
    uint32_t shown;  // 0: no effect
  } steps[] = {{1, 0x11AA11}, {2, 0x22BB22}, {3, 0x22BB22}, {4, 0}};
  for (const Step& st : steps) {
    tick = st.tick;
    screen->updateOpenWindows();
    // Painting twice steps nothing on.
    paintBlock();
    // A frame may be painted more often than it is updated, so the second painting has to show the
    // same picture.
    paintBlock();
    if (st.shown) {
      const auto drawn = fills(st.shown);
      // One rectangle after two paintings means that the record covers the last painting only.
      ASSERT_EQ(drawn.size(), 1u) << st.tick;
      EXPECT_EQ(drawn[0].x + drawn[0].w / 2, cx);
      EXPECT_EQ(drawn[0].y + drawn[0].h / 2, cy);
    } else {
      // The index goes back to 0 along with the effect, so the next effect begins at its first
      // frame.
      EXPECT_FALSE(s().effUpok);
      EXPECT_EQ(s().indexEff, 0);
      EXPECT_TRUE(fills(0x11AA11).empty() && fills(0x22BB22).empty());
    }
  }
  // Without frames it is cleared at once.
  s().effUpok = std::make_shared<EffectCharPaint>();
  // An effect with an empty frame list has no frame 0 to draw, so one update has to drop it before
  // it is painted.
  screen->updateOpenWindows();
  EXPECT_FALSE(s().effUpok);
}

// The chance depends on the number of destiny stones and on the level: 3 stones at level 0 read
// 30%, 4 at level 3 read 10%. The caps fall with the level, to 60 at level 2 and 1 at level 15. At
// the item's highest level one closing text replaces price and chance, and beyond it there are no
// lines.
TEST_F(WorkWindowsTest, BreakthroughChanceFromDestinyStonesCappedByLevel) {
  const auto& t = mResources::t();
  // The price colour follows this table, not the printed number. In the yellow case 600 + 1000 xu
  // and 400 yen make exactly 2000, which covers the entry, while the line itself reads 305.628.
  s().coinUpWeapons.assign(16, 2000);  // xu + yen = 1000 + the case's extra
  struct Case {
    const char* name;
    const char* itemName;  // the colour word sets the highest level
    int upgrade;
    // Stacks count by their size: 40 and 5 are 45 stones in two cells.
    std::vector<int> destiny, other;  // stack sizes
    int64_t extraXu;
    std::vector<std::string> lines;
    const mFont* priceFont;
  };
  const mFont* yellow = &mFont::tahoma_7_yellow();
  const mFont* red = &mFont::tahoma_7_red();
  // clang-format off
  const Case cases[] = {
      {"no colour word: fully raised at 0", "Ngọc",     0,  {3},     {},   0,    {t.textDotPha[3]},                                     nullptr},
      {"3 stones at level 0",               "Ngọc Cam", 0,  {3},     {},   0,    {"- Cần: 1.132 xu", t.successRateLabel + ": 30%"},     red},
      {"45 at level 2 capped",              "Ngọc Cam", 2,  {40, 5}, {7},  0,    {"- Cần: 52.893 xu", t.successRateLabel + ": 60%"},    red},
      {"level 15 capped at 1",              "Ngọc Cam", 15, {99},    {},   0,    {"- Cần: 31.545.455 xu", t.successRateLabel + ": 1%"}, red},
      {"others add nothing",                "Ngọc Cam", 1,  {},      {30}, 0,    {"- Cần: 5.084 xu", t.successRateLabel + ": 0%"},      red},
      {"covered by the colour table",       "Ngọc Cam", 3,  {4},     {},   1000, {"- Cần: 305.628 xu", t.successRateLabel + ": 10%"},   yellow},
      {"Cam's highest level",               "Ngọc Cam", 16, {4},     {},   0,    {t.textDotPha[3]},                                     nullptr},
      {"past the tables",                   "Ngọc Cam", 17, {4},     {},   0,    {},                                                    nullptr},
      {"level -1",                          "Ngọc Cam", -1, {4},     {},   0,    {},                                                    nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Char::gI().xu = 600 + c.extraXu;
    auto item = windows::item(40, 1, c.upgrade);
    item->template_->name = c.itemName;
    // Destiny stacks go in first and the others behind them, so the index in this list is also the
    // place in the grid. The count check below relies on that.
    std::vector<std::shared_ptr<Item>> grid;
    for (int q : c.destiny) grid.push_back(windows::item(1487, 26, 0, false, q));
    for (int q : c.other) grid.push_back(windows::item(kStone, 26, 0, false, q));
    openUpgrade(item, grid);
    // The breakthrough window reads the same item slot and grid as the upgrade window, so the
    // helper fills them and only the flags are swapped. This has to come after openUpgrade(),
    // which sets the upgrade flag.
    s().isPaintUpGrade = false;
    s().isPaintDotPha = true;
    paintBlock();
    EXPECT_EQ(textList().front(), "Mệnh cách");
    std::vector<std::string> lines;
    for (const Recorded& r : texts())
      if (r.y >= linesTop()) lines.push_back(r.text);
    EXPECT_EQ(lines, c.lines);
    // A null font marks the cases without a price, where there is no second line to index.
    if (c.priceFont) {
      EXPECT_EQ(fontOf(c.lines[0]), c.priceFont);
      EXPECT_EQ(mark(c.lines[1]).y, linesTop() + 29);
    }
    // Stacks of 2 or more show their count, right-aligned 12 past the cell's middle.
    const int size = s().indexSize, x0 = s().popupX + 3, y0 = s().popupY + size + 34;
    for (size_t i = 0; i < grid.size(); ++i) {
      const std::string count = std::to_string(grid[i]->quantity);
      // A copy is kept because r points into it after the search loop.
      const std::vector<Recorded> drawn = texts();
      const Recorded* r = nullptr;
      // The height is compared as well as the text, since a number could also be drawn elsewhere
      // in the window.
      for (const Recorded& m : drawn)
        if (m.text == count && m.y == y0 + size / 2 + 5) r = &m;
      if (grid[i]->quantity < 2) continue;
      ASSERT_TRUE(r) << count;
      EXPECT_EQ(r->x + mFont::number_yellow().getWidth(count),
                x0 + static_cast<int>(i) * size + size / 2 + 12);
    }
  }
  // A stack of 1 shows no count.
  auto item = windows::item(40, 1, 0);
  item->template_->name = "Ngọc Cam";
  openUpgrade(item, {windows::item(1487, 26, 0, false, 1)});
  s().isPaintUpGrade = false;
  s().isPaintDotPha = true;
  paintBlock();
  // This has to match whole texts, as the price line at this level, 1.132 xu, contains the digit
  // too.
  EXPECT_FALSE(hasText("1"));
  s().indexMenu = 1;
  paintBlock();
  EXPECT_TRUE(hasText("Hành trang"));
}

// The split, transfer and refine windows share one slot and one grid. Only the refine window may
// write about the level, even though the item in the other two carries the same option.
TEST_F(WorkWindowsTest, RefineLinesOnlyInTheRefineWindow) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    // A pointer to member lets each row name the window flag it sets.
    bool GameScrState::*flag;
    // The marker is -2 because -1 is itself a tested level, one that must print as next level 0.
    int refine;  // -2: no option 85
    std::vector<std::string> lines;
  };
  const std::string level = t.refineLevelLabel + ": ";
  const Case cases[] = {
      {"split", &GameScrState::isPaintSplit, 3, {}},
      {"transfer", &GameScrState::isPaintDichChuyen, 3, {}},
      {"not refinable", &GameScrState::isPaintTinhLuyen, -2, {t.notRefinableNotice}},
      {"level 0",
       &GameScrState::isPaintTinhLuyen,
       0,
       {level + "1", "(thành công 60%)", "Cần: 150.000 Yên, 3 tử tinh thạch sơ"}},
      {"level 3",
       &GameScrState::isPaintTinhLuyen,
       3,
       {level + "4", "(thành công 26%)", "Cần: 673.819 Yên, 4 tử tinh thạch trung"}},
      {"level 6",
       &GameScrState::isPaintTinhLuyen,
       6,
       {level + "7", "(thành công 11%)", "Cần: 4.010.822 Yên, 5 tử tinh thạch cao"}},
      {"level 9: the level line alone", &GameScrState::isPaintTinhLuyen, 9, {level + "10"}},
      {"level -1", &GameScrState::isPaintTinhLuyen, -1, {level + "0"}},
      {"level 999999", &GameScrState::isPaintTinhLuyen, 999999, {level + "1.000.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows::closeAll();
    // The operator .* binds less tightly than the dot, so this reads the flag pointer from c first
    // and then applies it to the state.
    s().*c.flag = true;
    s().indexMenu = 0;
    s().itemSplit = windows::item(40, 1, 5);
    // Another option stands in front, so the level has to be found by its id 85 and not by its
    // position.
    windows::addOption(*s().itemSplit, 12, 7);
    if (c.refine != -2) windows::addOption(*s().itemSplit, 85, c.refine);
    s().arrItemSplit.assign(24, nullptr);
    paintBlock();
    std::vector<std::string> lines = textList();
    // Erasing needs at least one text, which the title of tab 0 provides.
    lines.erase(lines.begin());  // the title
    EXPECT_EQ(lines, c.lines);
    // The offsets 114, 120 and 126 below are fixed numbers. With cells of 28 pixels the four rows
    // end at 112, so the first line starts 2 pixels beneath the grid.
    const int x = s().popupX + 3 + 1, y = s().popupY + s().indexSize + 34;
    EXPECT_EQ(s().rows, 4);
    if (c.refine == -2) {
      EXPECT_EQ(fontOf(t.notRefinableNotice), &mFont::tahoma_7_red());
      EXPECT_EQ(mark(t.notRefinableNotice).x, x);
      EXPECT_EQ(mark(t.notRefinableNotice).y, y + 120);
    } else if (!c.lines.empty()) {
      EXPECT_EQ(mark(c.lines[0]).y, y + 114);
      // Only levels with a known next step have three lines. From level 9 on the level line stands
      // alone, without chance or price.
      if (c.lines.size() == 3) {
        EXPECT_EQ(mark(c.lines[1]).x, x - 1 + 70);
        EXPECT_EQ(mark(c.lines[2]).y, y + 126);
        EXPECT_EQ(fontOf(c.lines[2]), &mFont::tahoma_7_yellow());
      }
    }
  }
  // An empty slot: no refine line.
  s().itemSplit.reset();
  paintBlock();
  // Only the title is left.
  EXPECT_EQ(textList().size(), 1u);
}

TEST_F(WorkWindowsTest, OneSlotGridBackdropLocksFocusAndEffect) {
  iconOf(kStone);
  windows::closeAll();
  s().isPaintSplit = true;
  s().indexMenu = 0;
  s().itemSplit.reset();
  s().arrItemSplit.assign(24, nullptr);
  s().arrItemSplit[0] = windows::item(kStone, 26, 0, true);
  // One locked and one unlocked item, the second on row 1, column 1, so that its square also
  // proves the row length of 6.
  s().arrItemSplit[7] = windows::item(kStone, 26, 0, false);
  s().indexTitle = 1;
  auto eff = std::make_shared<EffectCharPaint>();
  auto f = std::make_shared<EffectInfoPaint>();
  f->idImg = 3001;
  f->dx = 2;
  eff->arrEfInfo.push_back(f);
  picture(3001, 10, 10, 0x11AA11);
  s().effUpok = eff;
  s().indexEff = 0;
  paintBlock();
  const int size = s().indexSize, X = s().popupX, Y = s().popupY;
  const int x0 = X + 3, y0 = Y + size + 34;
  int backdrop = 0;
  // One backdrop lies behind the whole grid, 6 by 4 cells with a rim, unlike the socketing window,
  // where each cell has its own.
  for (const RectF& r : fills(0x001919))
    if (r.x == x0 - 1 && r.y == y0 - 1 && r.w == 6 * size + 3 && r.h == 4 * size + 3) ++backdrop;
  EXPECT_EQ(backdrop, 1);
  std::vector<RectF> unlocked;
  for (const RectF& r : fills(0x002F33))
    if (r.w == size - 1) unlocked.push_back(r);
  // The size is asserted first because the next checks read element 0.
  ASSERT_EQ(unlocked.size(), 1u) << "the locked item has no square";
  EXPECT_EQ(unlocked[0].x, x0 + size + 1);
  EXPECT_EQ(unlocked[0].y, y0 + size + 1);
  EXPECT_TRUE(outlined(0xFFFFFF, X + 74, Y + 31, size));
  const auto drawn = fills(0x11AA11);
  ASSERT_EQ(drawn.size(), 1u);
  // The single slot sits at X + 74. Only the frame's own dx of 2 moves the picture here.
  EXPECT_EQ(drawn[0].x + drawn[0].w / 2, X + 74 + size / 2 + 2);
  EXPECT_EQ(drawn[0].y + drawn[0].h / 2, Y + 31 + size / 2);
  // The grid focus, then the bag page and nothing.
  s().indexTitle = 2;
  s().indexSelect = 7;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, x0 + size, y0 + size, size));
  s().indexMenu = 1;
  paintBlock();
  EXPECT_TRUE(hasText("Hành trang"));
  s().indexMenu = 2;
  paintBlock();
  EXPECT_TRUE(textList().empty());
}

// Two or more stones are needed for a result. The target is the entry after the largest one the
// sum covers: 40 + 10 = 50 covers 40 at index 2, so index 3 gives level 4, a price of 800 and 50 *
// 100 / 80 = 62%. A sum of 5 covers nothing and aims at index 0, for 50%. A sum of 0 aims at index
// 1 instead.
TEST_F(WorkWindowsTest, StoneTrainingTargetPriceAndChanceInBothModes) {
  const auto& t = mResources::t();
  const std::string result = t.trainToLevelPrefix + " ";
  struct Case {
    const char* name;
    bool coin;
    std::vector<int> ids;  // the stones' template ids (7: no value)
    bool locked;
    std::vector<std::string> lines;
    const mFont* priceFont;
    // The rows that leave this out end the table with 5, below its neighbours. That is how two
    // stones of 80 reach 160 * 100 / 5 = 3200%, showing that this chance has no cap.
    bool smallLast = true;  // crystals end with an entry of 5, else with 80
  };
  const mFont* yellow = &mFont::tahoma_7_yellow();
  const mFont* red = &mFont::tahoma_7_red();
  const std::vector<std::string> kinHints = {t.stoneTrainHints[0], t.stoneTrainHints[1],
                                             t.stoneTrainHints[2]};
  const std::vector<std::string> coinHints = {t.stoneTrainHints[1], t.stoneTrainHints[2]};
  // clang-format off
  const Case cases[] = {
      {"none, kin",                         false, {},     false, kinHints,                                                                nullptr},
      {"none, coin",                        true,  {},     false, coinHints,                                                               nullptr},
      {"one stone",                         false, {3},    false, kinHints,                                                                nullptr},
      {"k = -1",                            false, {4, 7}, false, {result + "1 Khóa", "- Cần: 100 yên", t.successRateLabel + ": 50%"},     yellow},
      {"k = 0 from a sum of 0",             false, {7, 7}, false, {result + "2 Khóa", "- Cần: 200 yên", t.successRateLabel + ": 0%"},      yellow},
      {"past the last entry",               false, {3, 3}, false, {result + "5 Khóa", "- Cần: 1.600 yên", t.successRateLabel + ": 3200%"}, red},
      {"coin, unlocked, red against coins", true,  {2, 0}, false, {result + "4 ", "- Cần: 800 xu", t.successRateLabel + ": 62%"},          red,    false},
      {"coin, locked",                      true,  {2, 0}, true,  {result + "4 Khóa", "- Cần: 800 xu", t.successRateLabel + ": 62%"},      red,    false},
      {"kin, yellow against coins and kin", false, {2, 0}, false, {result + "4 Khóa", "- Cần: 800 yên", t.successRateLabel + ": 62%"},     yellow, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The purse decides the colours. 800 is red against the 600 xu alone and yellow against the
    // 1000 of xu and yen together.
    s().crystals = {10, 20, 40, 80, c.smallLast ? 5 : 80};
    s().coinUpCrystals = {100, 200, 400, 800, 1600};
    windows::closeAll();
    s().isPaintUpPearl = true;
    s().isCoinUpPearl = c.coin;
    s().indexMenu = 0;
    s().arrItemUpPeal.assign(24, nullptr);
    // The stones lie 3 places apart, so the sum has to pass over empty cells. Only the first can
    // be locked, and one locked stone is enough to lock a result paid in coins; a result paid in
    // kin is locked in any case.
    for (size_t i = 0; i < c.ids.size(); ++i)
      s().arrItemUpPeal[i * 3] = windows::item(c.ids[i], 26, 0, c.locked && i == 0);
    paintBlock();
    std::vector<std::string> lines = textList();
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.lines);
    // This window has no slot row, so its four-row grid starts 32 below the top and the text area
    // follows it directly.
    const int T = s().popupY + 32 + 4 * s().indexSize;
    if (c.priceFont) {
      EXPECT_EQ(mark(c.lines[0]).y, T + 9);
      EXPECT_EQ(mark(c.lines[0]).x, s().popupX + 6);
      EXPECT_EQ(fontOf(c.lines[1]), c.priceFont);
      EXPECT_EQ(mark(c.lines[2]).y, T + 33);
    } else {
      EXPECT_EQ(mark(c.lines[0]).y, T + 5);
    }
  }
  // Fewer than two values: the hints alone. The essence window shows its hints whatever it holds.
  s().crystals = {10};
  // The two stones of the last case are still in the grid, so it is the short table alone that
  // brings the hints back.
  paintBlock();
  EXPECT_TRUE(hasText(t.stoneTrainHints[0]));
  s().crystals = {10, 20, 40, 80, 5};
  // The flags are swapped by hand, without closing the windows, so the stones stay in the state.
  s().isPaintUpPearl = false;
  s().isPaintLuyenThach = true;
  paintBlock();
  std::vector<std::string> lines = textList();
  lines.erase(lines.begin());
  EXPECT_EQ(lines, (std::vector<std::string>{t.essenceTrainHints[0], t.essenceTrainHints[1],
                                             t.essenceTrainHints[2]}));
  EXPECT_EQ(mark(t.essenceTrainHints[0]).y, s().popupY + 32 + 4 * s().indexSize + 9);
}

// The result takes over the source's +7 only if the target has the same type and its template
// level is not lower. Level 30 against 30 passes, 29 does not, and in the other cases the target's
// own +0 is shown.
TEST_F(WorkWindowsTest, ConversionPreviewTakesTheSourceLevelOnlyForTheSameTypeAndLevelUp) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    bool source;
    int targetType, targetLevel;  // the source is +7 of type 1 and level 30
    const char* label;            // the result's label
  };
  const Case cases[] = {
      {"higher level", true, 1, 40, "(+7)"},  {"equal level", true, 1, 30, "(+7)"},
      {"lower level", true, 1, 29, "(+0)"},   {"other type", true, 2, 40, "(+0)"},
      {"target alone", false, 1, 40, "(+0)"},
  };
  const int X = s().popupX, Y = s().popupY, size = s().indexSize;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows::closeAll();
    s().isPaintConvert = true;
    s().indexMenu = 0;
    s().indexTitle = 0;
    auto from = windows::item(40, 1, 7);
    from->template_->level = 30;
    auto to = windows::item(41, c.targetType, 0);
    to->template_->level = static_cast<int8_t>(c.targetLevel);
    // The order is fixed: source, target, then the item that is drawn in the grid's first cell.
    s().arrItemConvert = {c.source ? from : nullptr, to, nullptr};
    paintBlock();
    // The preview has to raise a copy, or painting alone would change the player's item.
    EXPECT_EQ(to->upgrade, 0) << "the stored target keeps its level";
    // The title, the source's label, the result's label, the three rules.
    const std::vector<Recorded> drawn = texts();
    ASSERT_EQ(drawn.size(), c.source ? 6u : 5u);
    // The label is taken by position because source and result can both read (+7). The three rules
    // come last, so the fourth text from the end is the result's label with a source (6 - 4 = 2)
    // or without one (5 - 4 = 1).
    const Recorded label = drawn[drawn.size() - 4];
    EXPECT_EQ(label.text, c.label);
    EXPECT_EQ(label.x, X + 100 + size + 10);
    EXPECT_EQ(label.y, Y + 31 + size / 2 - 5);
    if (c.source) {
      // Looking up by text finds the first match, and the source's label is drawn before the
      // result's.
      EXPECT_EQ(mark("(+7)").x + mFont::tahoma_7_yellow().getWidth("(+7)"), X + 40);
    }
    EXPECT_EQ(s().rows, 3);
  }
  // Freshly opened: two empty slots without labels, the black 3 x 6 grid, the rules.
  s().arrItemConvert.assign(3, nullptr);
  paintBlock();
  const int x0 = X + 3, y0 = Y + size + 34;
  // The second hint continues the first, so it is indented by two spaces instead of getting a
  // dash.
  const std::vector<std::string> expected = {t.convertTabs[0], "- " + t.convertHints[0],
                                             "  " + t.convertHints[1], "- " + t.convertHints[2]};
  EXPECT_EQ(textList(), expected);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(texts()[static_cast<size_t>(i) + 1].y, y0 + 3 * size + 10 + 12 * i);
  EXPECT_EQ(texts()[1].x, x0);
  int black = 0;
  for (const RectF& r : fills(0x000000))
    if (r.x == x0 - 1 && r.y == y0 - 1 && r.w == 6 * size + 3 && r.h == 3 * size + 3) ++black;
  EXPECT_EQ(black, 1);
  EXPECT_TRUE(outlined(0xBB6611, X + 45, Y + 31, size));
  EXPECT_TRUE(outlined(0xBB6611, X + 100, Y + 31, size));
  // The third item in the first cell (locked: no square), and the focus of both areas.
  iconOf(42);
  s().arrItemConvert[2] = windows::item(42, 26, 0, true);
  s().indexTitle = 2;
  // Place 8 is row 1, column 2.
  s().indexSelect = 8;
  paintBlock();
  EXPECT_EQ(drawnIn(kIconRgb).size(), 1u);
  EXPECT_TRUE(fills(0x002F33).empty());
  EXPECT_TRUE(outlined(0xFFFFFF, x0 + 2 * size, y0 + size, size));
  s().indexTitle = 1;
  s().indexSelect = 1;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, X + 100, Y + 31, size));
  // The focus must leave the other slot alone, since both are drawn in the same painting.
  EXPECT_FALSE(outlined(0xFFFFFF, X + 45, Y + 31, size));
  s().indexMenu = 1;
  paintBlock();
  EXPECT_TRUE(hasText(t.convertTabs[1]));
}

// Feed gems add experience by their level: 20 for level 2 and 10000 for level 10, while levels
// outside the table, such as 12 or -1, add nothing. The bar is 60 wide, so 400 of 1000 gives 24
// green pixels and the 40 to come give 2.4, cut to 2. Once the green part is full, nothing is
// added to it, but the text still shows the true sum.
TEST_F(WorkWindowsTest, GemLevelingBarAndText) {
  struct Case {
    const char* name;
    int level, exp;         // exp -1: no option 104
    std::vector<int> feed;  // the feed gems' levels
    // With -1 the black bar is still expected, only without coloured parts. Such levels have no
    // need to divide by, and the text shows the sum alone.
    int green, added;       // bar widths (-1: no bar parts)
    std::string text;
  };
  const Case cases[] = {
      {"440 of 1000", 3, 400, {2, 2}, 24, 2, "440/1000"},
      {"past the need", 3, 1200, {2}, 60, 0, "1220/1000"},
      {"no experience option", 3, -1, {2, 2}, 0, 2, "40/1000"},
      {"level 0 needs nothing", 0, 5, {2}, -1, -1, "25"},
      {"level 11 past the table", 11, 5, {2, 12, -1}, -1, -1, "25"},
      {"sum past 32 bits",
       10,
       INT_MAX,
       {10, 10},
       60,
       0,
       std::to_string(int64_t{INT_MAX} + 20000) + "/100000"},
  };
  const int X = s().popupX, Y = s().popupY;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows::closeAll();
    s().isPaintLuyenNgoc = true;
    s().indexMenu = 0;
    s().itemSplit = windows::item(43, 27, c.level);
    if (c.exp >= 0) windows::addOption(*s().itemSplit, 104, c.exp);
    s().arrItemSplit.assign(24, nullptr);
    for (size_t i = 0; i < c.feed.size(); ++i)
      s().arrItemSplit[i] = windows::item(43, 27, c.feed[i]);
    paintBlock();
    EXPECT_EQ(textList(), (std::vector<std::string>{"Luyện ngọc", c.text}));
    // The text is centred on the bar, which starts at X + 109: half of its 60 pixels further is X
    // + 139.
    EXPECT_NEAR(mark(c.text).x + mFont::tahoma_7_yellow().getWidth(c.text) / 2.0, X + 139, 1);
    // Picks out the bar's rectangles by height and position, since the window may use the same
    // colour elsewhere.
    auto bar = [&](uint32_t rgb) {
      std::vector<RectF> v;
      for (const RectF& r : fills(rgb))
        if (r.y == Y + 51 && r.h == 5) v.push_back(r);
      return v;
    };
    ASSERT_EQ(bar(0x000000).size(), 1u);
    EXPECT_EQ(bar(0x000000)[0].w, 60);
    const auto green = bar(0x00FF00), added = bar(0x069226);
    if (c.green < 0) {
      EXPECT_TRUE(green.empty() && added.empty());
      continue;
    }
    // A part of width 0 may be left out of the drawing altogether, so no rectangle counts as 0.
    const float w1 = green.empty() ? 0.0f : green[0].w, w2 = added.empty() ? 0.0f : added[0].w;
    EXPECT_EQ(w1, c.green);
    EXPECT_EQ(w2, c.added);
    if (!added.empty()) {
      // The added part begins where the green one ends, so the two never overlap.
      EXPECT_EQ(added[0].x, X + 109 + c.green);
    }
  }
}

TEST_F(WorkWindowsTest, GemLevelingGridCountsLocksAndFocus) {
  windows::closeAll();
  s().isPaintLuyenNgoc = true;
  s().indexMenu = 0;
  s().itemSplit.reset();
  s().arrItemSplit.assign(24, nullptr);
  // The locked stack of 3 checks the count and the absent square, and the single unlocked gem on
  // place 7 checks the opposite of both.
  s().arrItemSplit[0] = windows::item(43, 27, 1, true, 3);
  s().arrItemSplit[7] = windows::item(43, 27, 1, false, 1);
  s().indexTitle = 1;
  s().indexSelect = 5;
  paintBlock();
  const int X = s().popupX, Y = s().popupY, size = s().indexSize;
  const int x0 = X + 3, y0 = Y + size + 34;
  EXPECT_EQ(s().rows, 4);
  const Recorded& count = mark("3");
  // Here the count ends at the cell's right edge and stands on its bottom, unlike the breakthrough
  // window, which places it from the middle of the cell.
  EXPECT_EQ(count.x + mFont::number_yellow().getWidth("3"), x0 + size);
  EXPECT_EQ(count.y, y0 + size - mFont::number_yellow().fontHeight);
  EXPECT_FALSE(hasText("1"));
  std::vector<RectF> unlocked;
  for (const RectF& r : fills(0x002F33))
    if (r.w == size - 1) unlocked.push_back(r);
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0].x, x0 + size + 1);
  EXPECT_TRUE(outlined(0xFFFFFF, X + 74, Y + 31, size)) << "the gem slot whatever indexSelect";
  s().indexTitle = 2;
  paintBlock();
  // The same index 5 counts again once the focus is in the grid: row 0, column 5.
  EXPECT_TRUE(outlined(0xFFFFFF, x0 + 5 * size, y0, size));
  EXPECT_FALSE(outlined(0xFFFFFF, X + 74, Y + 31, size));
}

// The price is read from the gem's option 123, and the need and cap come from the tables at the
// gem's level. Both slots must be filled, otherwise the hints stand there instead. A level outside
// the tables leaves no lines at all.
TEST_F(WorkWindowsTest, SocketingPriceAndChanceLines) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    bool gem, equipment;
    int level;
    int stones;  // of value 15 each
    bool careful;
    // 1000 is exactly the purse of xu and yen and stays yellow, 1001 turns red. Without an option
    // list the price counts as 0, but the chance is still shown.
    int price;  // -1: no option list
    std::vector<std::string> lines;
    const mFont* priceFont;
  };
  const mFont* yellow = &mFont::tahoma_7_yellow();
  const mFont* red = &mFont::tahoma_7_red();
  const std::vector<std::string> hints = {t.socketHints[0], t.socketHints[1]};
  // clang-format off
  const Case cases[] = {
      {"capped",                true,  true,  3,  3, false, 1000, {"- Cần: 1.000 yên", t.successRateLabel + ": 40%"}, yellow},
      {"careful after the cap", true,  true,  3,  3, true,  1000, {"- Cần: 1.000 yên", t.successRateLabel + ": 60%"}, yellow},
      {"one above the money",   true,  true,  3,  2, false, 1001, {"- Cần: 1.001 yên", t.successRateLabel + ": 30%"}, red},
      {"details missing",       true,  true,  3,  2, false, -1,   {"- Cần: 0 yên", t.successRateLabel + ": 30%"},     yellow},
      {"the equipment alone",   false, true,  3,  2, false, 1000, hints,                                              nullptr},
      {"the gem alone",         true,  false, 3,  2, false, 1000, hints,                                              nullptr},
      {"level 16",              true,  true,  16, 2, false, 1000, {},                                                 nullptr},
      {"level 99",              true,  true,  99, 2, false, 1000, {},                                                 nullptr},
      {"level -1",              true,  true,  -1, 2, false, 1000, {},                                                 nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows::closeAll();
    s().isPaintSocket = true;
    s().isGoldUpgrade = c.careful;
    s().indexMenu = 0;
    auto gem = windows::item(43, 27, c.level);
    if (c.price >= 0)
      windows::addOption(*gem, 123, c.price);
    else
      gem->options.reset();
    // The window gathers its parts from fields that other windows use too: the gem from the split
    // slot, the equipment and the stones from the upgrade window.
    s().itemSplit = c.gem ? gem : nullptr;
    s().itemUpGrade = c.equipment ? windows::item(40, 1, 0) : nullptr;
    s().arrItemUpGrade.assign(18, nullptr);
    for (int i = 0; i < c.stones; ++i)
      s().arrItemUpGrade[static_cast<size_t>(i)] = windows::item(kStone, 26, 0);
    paintBlock();
    std::vector<std::string> lines = textList();
    // The title and the plus sign between the slots come first in every case, and both must be
    // there before two entries are erased.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], t.socketTabs[0]);
    EXPECT_EQ(lines[1], "+");
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, c.lines);
    const int T = s().popupY + s().indexSize + 34 + 3 * s().indexSize;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(mark(c.lines[i]).y, T + 5 + 12 * static_cast<int>(i));
      EXPECT_EQ(mark(c.lines[i]).x, s().popupX + 3);
    }
    if (!c.lines.empty()) {
      EXPECT_EQ(fontOf(c.lines[0]), c.priceFont ? c.priceFont : &mFont::tahoma_7_white());
    }
  }
  // Each grid cell on its own backdrop square; the slot focus.
  const int size = s().indexSize, y0 = s().popupY + size + 34;
  // The slots' backdrops have the same width but lie above the grid, so the height check leaves
  // just the 3 rows of 6 cells.
  int squares = 0;
  for (const RectF& r : fills(0x001919))
    if (r.w == size + 3 && r.y >= y0) ++squares;
  EXPECT_EQ(squares, 18);
  s().indexTitle = 1;
  s().indexSelect = 1;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, s().popupX + 100, s().popupY + 31, size));
  EXPECT_EQ(mark("+").y, s().popupY + 31 + size / 2 - 5);
}

// The socketing window's gem price comes with its details, asked for by the window upkeep on
// the slot clock as the gem service does, also in a slot never painted.
TEST_F(WorkWindowsTest, SocketingAsksForTheGemDetailsPaced) {
  // A slot that is not shown must ask as well, so the request cannot depend on painting. Both
  // passes expect the same timing.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    windows::closeAll();
    // Called for its effect alone, so that requests from before this pass are not counted in the
    // first frame.
    sent();
    QEL::setShownSlot(shown ? Slot::current().number() : Slot::current().number() + 1);
    s().isPaintSocket = true;
    s().indexMenu = 0;
    auto gem = windows::item(43, 27, 2);
    // A null option list means that the details have not come yet, and that is what sets off the
    // request.
    gem->options.reset();
    gem->typeUI = 3;
    gem->indexUI = 9;
    s().itemSplit = gem;
    s().itemUpGrade = windows::item(40, 1, 0);
    s().arrItemUpGrade.assign(18, nullptr);
    // The details requests of a frame (the icons it draws are asked for too).
    const auto frame = [&] { return detailsFrame(shown); };
    // The request names the gem by where it lies: the 3 and 9 are its typeUI and indexUI.
    const std::vector<test::Sent> one = {{42, {3, 9}}};
    EXPECT_EQ(frame(), one);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(frame().empty());
    // The first request goes out at once, and the next is due exactly 2000 after it: nothing at
    // 1999, one more at 2000.
    clock.clock().advance(1999);
    EXPECT_TRUE(frame().empty());
    clock.clock().advance(1);
    EXPECT_EQ(frame(), one);
    // An empty list is enough to stop the requests. It is the list's presence that counts, not a
    // price in it.
    gem->options = std::make_shared<ItemOptions>();
    clock.clock().advance(5000);
    EXPECT_TRUE(frame().empty());
  }
  // The shown slot is global and would stay changed for later tests. The loop uses only EXPECT
  // checks, which do not return early, so this line is reached after a failed check too.
  QEL::setShownSlot(Slot::current().number());
}

TEST_F(WorkWindowsTest, CraftingSlotsFromTheOpenerGridItemsAndFocus) {
  windows::closeAll();
  // The window is opened by its real opener, because that is what works out the nine slot
  // positions checked below.
  screen->doOpenUI(53);
  ASSERT_TRUE(s().isPaintKhamNgoc);
  const int X = s().popupX, Y = s().popupY, size = s().indexSize;
  // The positions below are plain numbers that hold for this cell size and window width only, so
  // the test stops here if either changes.
  ASSERT_EQ(size, 28);
  ASSERT_EQ(s().popupW, 175);
  // The layout of a window at (100, 50), moved to where the opener placed this one.
  const std::array<int, 9> xs0 = {174, 104, 174, 104, 174, 174, 104, 174, 174};
  const std::array<int, 9> ys0 = {116, 84, 84, 166, 166, 166, 206, 206, 206};
  std::array<int, 9> xs{}, ys{};
  // Every position moves along with the window. Slot 1, at (104, 84) for a window at (100, 50),
  // lands at (X + 4, Y + 34).
  for (size_t i = 0; i < 9; ++i) xs[i] = xs0[i] - 100 + X, ys[i] = ys0[i] - 50 + Y;
  EXPECT_EQ(screen->gemSlotX, xs);
  EXPECT_EQ(screen->gemSlotY, ys);
  s().indexMenu = 0;
  s().indexTitle = 0;
  s().arrItemSplit.assign(24, nullptr);
  s().arrItemSplit[7] = windows::item(40, 1, 0, false, 2);
  // The slots are numbered 0 to 8, so -1 and 9 both mean no highlight, and 3 lights up exactly one
  // of them.
  struct Case {
    int gemSlot;
  } cases[] = {{-1}, {3}, {9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gemSlot);
    screen->gemSlot = c.gemSlot;
    paintBlock();
    EXPECT_EQ(textList(), (std::vector<std::string>{"Chế Đồ", "2"}));
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_TRUE(outlined(0xBB6611, xs[i], ys[i], size)) << i;
      // Both sides are yes or no, so this also catches a highlight on a wrong slot.
      EXPECT_EQ(outlined(0xFFFFFF, xs[i], ys[i], size), static_cast<int>(i) == c.gemSlot) << i;
    }
  }
  // The item of place 7 at row 1, column 1 from (X + 3, Y + s + 34), its count at the corner.
  const int cellX = X + 3 + size, cellY = Y + size + 34 + size;
  EXPECT_EQ(mark("2").x + mFont::number_yellow().getWidth("2"), cellX + size);
  bool square = false;
  // The item is unlocked, so its square lies one pixel inside the same cell.
  for (const RectF& r : fills(0x002F33)) square = square || (r.x == cellX + 1 && r.y == cellY + 1);
  EXPECT_TRUE(square);
  s().indexTitle = 1;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, X + 74, Y + 31, size));
}

// The grid has one row per 6 places, rounded up, and never fewer than 5: 31 places need 6 rows, 40
// need 7, and 18 or none still get 5.
TEST_F(WorkWindowsTest, HandInRowsLocksAndSelection) {
  iconOf(40);
  struct Case {
    int places, rows;
  } cases[] = {{18, 5}, {30, 5}, {31, 6}, {40, 7}, {0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.places);
    windows::closeAll();
    s().isPaintDelivery = true;
    s().indexMenu = 0;
    s().indexTitle = 0;
    s().indexSelect = 4;
    s().arrItemSplit.assign(static_cast<size_t>(c.places), nullptr);
    // At most 14 places are filled, so the larger grids also contain empty cells. Place 2 is the
    // locked one.
    for (int i = 0; i < c.places && i < 14; ++i)
      s().arrItemSplit[static_cast<size_t>(i)] = windows::item(40, 1, 0, i == 2);
    paintBlock();
    EXPECT_EQ(s().rows, c.rows);
    EXPECT_TRUE(hasText(mResources::t().handInTabs[0]));
    const int size = s().indexSize;
    EXPECT_EQ(drawnIn(kIconRgb).size(), static_cast<size_t>(std::min(c.places, 14)));
    size_t squares = 0;
    for (const RectF& r : fills(0x002F33)) squares += r.w == size - 1 ? 1 : 0;
    // One less than the items because of the locked one. Without places that would be -1, so it is
    // held at 0.
    EXPECT_EQ(squares, static_cast<size_t>(std::max(std::min(c.places, 14) - 1, 0)))
        << "the locked item has no square";
    EXPECT_TRUE(drawnIn(kSelectRgb).empty()) << "no selection at focus level 0";
  }
  s().indexTitle = 1;
  // The last case left a grid of no places, and the selection on place 4 is still drawn, so
  // painting it must not depend on an item being there.
  paintBlock();
  const int size = s().indexSize;
  EXPECT_TRUE(outlined(0xFFFFFF, s().popupX + 3 + 4 * size, s().popupY + 32, size));
  EXPECT_EQ(drawnIn(kSelectRgb).size(), 1u);
}

}  // namespace
}  // namespace qel
