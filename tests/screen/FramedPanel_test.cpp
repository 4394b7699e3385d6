// The painter kit's boxes that take the focus on the recording batch: a box filled and outlined
// in white while focused, outlined in its own colour otherwise, and the popup window's frame
// with its inner box following the list's focus.
#include <gtest/gtest.h>

#include "screen/GameScr_paint_kit.h"
#include "screen/ItemWindowsTestSupport.h"

namespace qel {
namespace {

namespace kit = paintkit;

class FramedPanelTest : public test::ItemWindowsTest {
 protected:
  // Whether the fill and the outline of a box at (x, y), w by h, are the ones of its state.
  void expectBox(const char* name, float x, float y, float w, float h, bool focused,
                 kit::BoxColours c) {
    bool filled = false;
    for (const RectF& r : fills(c.fill))
      filled = filled || (r.x == x && r.y == y && r.w == w && r.h == h);
    EXPECT_EQ(filled, focused) << name;
    const uint32_t edge = focused ? 0xFFFFFF : static_cast<uint32_t>(c.idle);
    EXPECT_TRUE(outlined(edge, x, y, w)) << name;
    EXPECT_TRUE(outlined(edge, x, y + h, w + 1)) << name;  // the bottom edge: h lower
    EXPECT_EQ(outlined(static_cast<uint32_t>(c.idle), x, y, w), !focused) << name;
  }
};

TEST_F(FramedPanelTest, ABoxByItsFocus) {
  struct Case {
    const char* name;
    bool focused;
    kit::BoxColours colours;
  } cases[] = {
      {"brown focused", true, kit::kBrownBox},
      {"brown idle", false, kit::kBrownBox},
      {"purple focused", true, kit::kPurpleBox},
      {"own colours idle", false, {0x3C1400, 0xE84F00}},
  };
  for (const Case& c : cases) {
    batch.clear();
    kit::focusBox(g, 20, 30, 60, 40, c.focused, c.colours);
    expectBox(c.name, 20, 30, 60, 40, c.focused, c.colours);
  }
}

TEST_F(FramedPanelTest, ThePanelsInnerBoxFollowsTheListsFocus) {
  struct Case {
    const char* name;
    int title, bottomGap;
    kit::BoxColours colours;
    bool focused;
  } cases[] = {
      {"list focused", 1, 55, kit::kBrownBox, true},
      {"on the title", 0, 55, kit::kBrownBox, false},
      {"second row of titles", 2, 40, kit::kPurpleBox, false},
      {"list focused, other gap", 1, 40, kit::kPurpleBox, true},
  };
  for (const Case& c : cases) {
    s().indexTitle = c.title;
    batch.clear();
    kit::framedPanel(g, c.bottomGap, c.colours);
    // The window's frame under the box: more quads than the box's own.
    EXPECT_GT(batch.quads().size(), c.focused ? 5u : 4u) << c.name;
    expectBox(c.name, s().popupX + 7.f, s().popupY + 32.f, s().popupW - 14.f,
              static_cast<float>(s().popupH - c.bottomGap), c.focused, c.colours);
  }
}

}  // namespace
}  // namespace qel
