// The auto-play settings panel on the recording batch: a row by its switch and value, the list
// area by focus, the cursor and the hint by touch mode, and the 38 rows under the list scroll.
#include <gtest/gtest.h>

#include <string>

#include "screen/TextPaintTestSupport.h"
#include "ui/mResources.h"
#include "world/Char_switches.h"

namespace qel {
namespace {

using test::TextPaintTest;

constexpr uint32_t kCross = 0x93410A, kValueBox = 0x923200;

class AutoPanelTest : public TextPaintTest {
 protected:
  void SetUp() override {
    TextPaintTest::SetUp();
    s().isPaintAuto = true;
    s().indexTitle = 1;
    s().indexRow = 0;
    s().scrMain->cmy = 0;
    for (int k = 0; k < switches::kSwitchLines; ++k) *switches::switchAt(k) = false;
  }
  void TearDown() override {
    s().isPaintAuto = false;
    TextPaintTest::TearDown();
  }
  void paint() {
    batch.clear();
    screen->paintAuto(g);
  }
  size_t cursors() { return fills(kMarkerRgb).size(); }
};

TEST_F(AutoPanelTest, ARowBySwitchAndValue) {
  struct Case {
    const char* name;
    std::string label, value;
    bool on;
    const mFont* font;
    uint32_t outline;  // the value box's outline
    bool smaller;      // the label in the smaller twin, to end before the box
  } cases[] = {
      {"row 0 on", "Dùng HP khi còn dưới: ", "30%", true, &mFont::tahoma_7_white(), 0xFFFFFF, true},
      {"row 11 off", "Nhặt Trang Bị", "LV: 5", false, &mFont::tahoma_7_grey(), 0x000000, false},
      {"row 2 on", "Dùng thức ăn cấp: ", "70", true, &mFont::tahoma_7_white(), 0xFFFFFF, false},
      {"no value", "Nhặt yên", "", true, &mFont::tahoma_7_white(), 0, false},
  };
  constexpr int x = 50, y = 60;
  for (const Case& c : cases) {
    batch.clear();
    GameScr::paintAutoRow(g, c.label, c.on, c.value, x, y);
    EXPECT_EQ(fills(0xFFFFFF).front().w, 12.f) << c.name;  // the check box first
    EXPECT_EQ(fills(kCross).size(), c.on ? 2u : 0u) << c.name;
    EXPECT_EQ(pictureFont(c.label), c.smaller ? &c.font->smaller() : c.font) << c.name;
    EXPECT_EQ(mark(c.label).x, x + 18) << c.name;
    if (c.value.empty()) {
      EXPECT_TRUE(fills(kValueBox).empty()) << c.name;
      continue;
    }
    EXPECT_EQ(pictureFont(c.value), c.font) << c.name;
    ASSERT_EQ(fills(kValueBox).size(), 1u) << c.name;
    EXPECT_EQ(fills(kValueBox)[0].x, x + 115.f) << c.name;
    EXPECT_TRUE(outlined(c.outline, x + 115.f, y - 3.f, 30.f)) << c.name;
    EXPECT_EQ(mark(c.value).y, y + 2) << c.name;
  }
}

TEST_F(AutoPanelTest, TheListAreaCursorAndHint) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    int title;
    bool touch;
    bool filled;
    size_t cursors;
    std::string hint;
  } cases[] = {
      {"focused by keys", 1, false, true, 1, t.keysChangeValueHint},
      {"focused by touch", 1, true, true, 0, t.touchChangeValueHint},
      {"on the title", 0, false, false, 0, t.keysChangeValueHint},
  };
  for (const Case& c : cases) {
    s().indexTitle = c.title;
    GameCanvas::st().isTouch = c.touch;
    paint();
    const float ax = s().popupX + 7.f, ay = s().popupY + 32.f;
    EXPECT_EQ(!fills(0x3C1400).empty() && fills(0x3C1400)[0].x == ax, c.filled) << c.name;
    EXPECT_TRUE(outlined(c.filled ? 0xFFFFFF : 0x9C6531, ax, ay, s().popupW - 14.f)) << c.name;
    EXPECT_EQ(cursors(), c.cursors) << c.name;
    EXPECT_TRUE(hasText(c.hint)) << c.name;
    EXPECT_EQ(mark(c.hint).y, s().popupY + s().popupH - 17) << c.name;
    EXPECT_EQ(s().indexRowMax, 38) << c.name;
    EXPECT_EQ(s().xstart, s().popupX + 17) << c.name;
  }
  GameCanvas::st().isTouch = false;
}

TEST_F(AutoPanelTest, TheRowsFollowTheSwitchesAndTheLastIsSeenScrolled) {
  auto& c = Char::st();
  c.isAHP = true;
  c.aHpValue = 30;
  c.aFoodValue = 7;
  paint();
  const auto& labels = mResources::t().autoOptionLabels;
  // The two longest labels in the smaller twins, to end before their boxes.
  EXPECT_EQ(pictureFont(labels[0]), &mFont::tahoma_7_white().smaller());
  EXPECT_EQ(pictureFont(labels[1]), &mFont::tahoma_7_grey().smaller());
  EXPECT_TRUE(hasText("30%"));
  EXPECT_TRUE(hasText("7"));
  EXPECT_EQ(mark(labels[1]).y - mark(labels[0]).y, 30.f);
  // Row 37's cursor, 1110 pixels below row 0's, in the list's view only once scrolled there;
  // the row shows the top-skill switch after the game's 37.
  const float top = s().popupY + 39.f, bottom = top + s().popupH - 63.f;
  auto cursorInView = [&] {
    const auto at = fills(kMarkerRgb);
    return at.size() == 1 && at[0].y >= top && at[0].y < bottom;
  };
  c.preferTopSkill = true;
  s().indexRow = 37;
  paint();
  EXPECT_FALSE(cursorInView());
  s().scrMain->cmy = 37 * 30;
  paint();
  EXPECT_TRUE(cursorInView());
  EXPECT_TRUE(hasText(labels[36]));
  EXPECT_EQ(mark("Đánh người: skill cấp cao").y - mark(labels[36]).y, 30.f);
  EXPECT_EQ(pictureFont("Đánh người: skill cấp cao"), &mFont::tahoma_7_white());
}

}  // namespace
}  // namespace qel
