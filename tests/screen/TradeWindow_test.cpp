// The trade window on the recording batch: both sides' names, step strips, backdrops, coins and
// offers, the focus on either grid, and the bottom line's hint or count-down by the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "screen/TextPaintTestSupport.h"
#include "ui/mResources.h"

namespace qel {
namespace {

using test::TextPaintTest;
namespace windows = test::windows;

constexpr uint32_t kBlack = 0x000000, kLocked = 0x03382A, kAccepted = 0x0C4B3A;

class TradeWindowTest : public TextPaintTest {
 protected:
  void SetUp() override {
    TextPaintTest::SetUp();
    me().cName = "Kiếm";
    screen->tradeName = "Lan";
    s().isPaintTrade = true;
    s().indexMenu = 0;
    s().indexTitle = 0;
    s().indexSelect = 0;
    s().typeTrade = s().typeTradeOrder = 0;
    s().coinTrade = s().coinTradeOrder = 0;
    s().timeTrade = 0;
    s().arrItemTradeMe.assign(12, nullptr);
    s().arrItemTradeOrder.assign(12, nullptr);
  }
  void TearDown() override {
    s().isPaintTrade = false;
    s().arrItemTradeMe.clear();
    s().arrItemTradeOrder.clear();
    TextPaintTest::TearDown();
  }
  void paint() {
    batch.clear();
    screen->paintTrade(g);
  }
  int size() { return s().indexSize; }
  int right() { return s().popupX + s().popupW; }
  float leftX() { return static_cast<float>(s().popupX + 3); }
  float rightX() { return static_cast<float>(right() - 3 * size() - 2); }
  float gridY() { return static_cast<float>(s().popupY + 45); }
  // Whether a grid's backdrop at x is drawn in that colour.
  bool backdrop(float x, uint32_t rgb) {
    for (const RectF& r : fills(rgb))
      if (r.x == x - 1 && r.y == gridY() - 1 && r.w == 3 * size() + 3 && r.h == 4 * size() + 3)
        return true;
    return false;
  }
  std::string bottomLine() {
    for (const Recorded& r : texts())
      if (r.y == s().popupY + s().popupH - 13) return r.text;
    return "";
  }
};

TEST_F(TradeWindowTest, TheStepsBackdropsAndTheBottomLine) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    int mine, theirs, secondsAhead;
    uint32_t left, right;
    const mFont* label1;  // the left strip's "1"
    std::string bottom;
  } cases[] = {
      {"a fresh trade", 0, 0, 0, kBlack, kBlack, &mFont::tahoma_7_blue1(), t.chooseFromBagHint},
      {"locked, the partner choosing", 1, 0, 4, kLocked, kBlack, &mFont::tahoma_7_grey(), ""},
      {"both locked", 1, 1, 3, kLocked, kLocked, &mFont::tahoma_7_grey(), "Chờ 3 giây"},
      {"both locked, the wait over", 1, 1, 0, kLocked, kLocked, &mFont::tahoma_7_grey(), ""},
      {"accepted", 2, 1, 3, kAccepted, kLocked, &mFont::tahoma_7_grey(), ""},
      {"a step outside the three", 7, -1, 3, kBlack, kBlack, &mFont::tahoma_7_grey(), ""},
  };
  for (const Case& c : cases) {
    s().typeTrade = c.mine;
    s().typeTradeOrder = c.theirs;
    s().timeTrade = static_cast<int>(Clock::now() / 1000 + c.secondsAhead);
    paint();
    EXPECT_TRUE(backdrop(leftX(), c.left)) << c.name;
    EXPECT_TRUE(backdrop(rightX(), c.right)) << c.name;
    EXPECT_EQ(pictureFont("1"), c.label1) << c.name;
    EXPECT_EQ(bottomLine(), c.bottom) << c.name;
    EXPECT_EQ(drawnTimes("0 Xu"), 2) << c.name;
  }
  // The fresh trade's layout: names, strips and coins of both sides.
  s().typeTrade = s().typeTradeOrder = 0;
  paint();
  EXPECT_EQ(mark("Kiếm").x, s().popupX + 4);
  EXPECT_EQ(mark("Kiếm").y, s().popupY + 33);
  EXPECT_EQ(mark("Lan").y, s().popupY + 33);
  EXPECT_EQ(mark("0 Xu").y, s().popupY + 45 + 4 * size() + 4);
  std::vector<int> labels;
  for (const Recorded& r : texts())
    if (r.text == "1" || r.text == "2" || r.text == "3") labels.push_back(static_cast<int>(r.x));
  const int X = s().popupX, R = right();
  EXPECT_EQ(labels, (std::vector<int>{X + 5, X + 25, X + 45, R - 61, R - 41, R - 21}));
  EXPECT_EQ(pictureFont("2"), &mFont::tahoma_7_grey());
  // The right grid's layout stays after the frame.
  EXPECT_EQ(s().xstart, static_cast<int>(rightX()));
  EXPECT_EQ(s().ystart, static_cast<int>(gridY()));
  EXPECT_EQ(s().rows, 4);
}

TEST_F(TradeWindowTest, TheCountDownOnTheManualClock) {
  s().typeTrade = s().typeTradeOrder = 1;
  s().timeTrade = static_cast<int>(Clock::now() / 1000 + 3);
  clock->advance(999 - Clock::now() % 1000);  // the last millisecond of the second
  for (const char* expected : {"Chờ 3 giây", "Chờ 2 giây", "Chờ 1 giây", ""}) {
    paint();
    EXPECT_EQ(bottomLine(), expected);
    clock->advance(1000);
  }
}

TEST_F(TradeWindowTest, CoinsFocusQuantitiesAndIcons) {
  s().coinTrade = 1'500'000;
  s().indexTitle = 2;
  s().indexSelect = 5;
  auto stack = windows::item(60, 3, 0, false, 20);
  auto single = windows::item(61, 3, 0, true, 1);
  auto mine = windows::item(62, 3, 0, false, 1);
  iconOf(60);
  s().arrItemTradeOrder[4] = stack;
  s().arrItemTradeOrder[0] = single;
  s().arrItemTradeMe[11] = mine;
  tick(6);
  paint();
  EXPECT_TRUE(hasText("1.500.000 Xu"));
  // The partner's place 5: row 1, column 2 of the right grid.
  EXPECT_TRUE(
      outlined(0xFFFFFF, rightX() + 2 * size(), gridY() + size(), static_cast<float>(size())));
  EXPECT_FALSE(
      outlined(0xFFFFFF, leftX() + 2 * size(), gridY() + size(), static_cast<float>(size())));
  const Recorded& twenty = mark("20");
  EXPECT_LE(twenty.x, rightX() + 2 * size());
  EXPECT_GT(twenty.x, rightX() + size());
  EXPECT_EQ(drawnTimes("1"), 2);  // the strips' labels only
  // The unlocked items on their dark ground, the locked one without.
  EXPECT_EQ(fills(0x002F33).size(), 2u);
  // The icon frames step on at every sixth tick, on both sides.
  EXPECT_EQ(stack->indexFrame, 1);
  EXPECT_EQ(mine->indexFrame, 1);
  tick(7);
  paint();
  EXPECT_EQ(stack->indexFrame, 1);
  tick(12);
  paint();
  EXPECT_EQ(mine->indexFrame, 2);
  // The bag tab.
  s().indexMenu = 1;
  paint();
  EXPECT_FALSE(hasText("1.500.000 Xu"));
  EXPECT_TRUE(hasText(mResources::t().tradeTabs[1]));
}

}  // namespace
}  // namespace qel
