// The slot-tab menu: its pictures and size, no keys, and what it keeps between openings.
#include "ui/MenuDoiTab.h"

#include "host/GameMidlet.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// Each test gets a fresh menu over shared canvas input. A test opens it with show(), feeds keys or
// pointer events, and calls frame() to let the menu react. Choices land in the log unless a test
// swaps in its own listener.
class MenuDoiTabTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    GameMidlet::st().index = 2;  // slot 3
    tabs = std::make_shared<MenuDoiTab>();
  }
  // The six entries the canvas's tab button builds, here with a listener to see the choice.
  std::shared_ptr<CommandList> slots() {
    auto v = std::make_shared<CommandList>();
    // The payload is one more than the entry's position, so the entry at position 3 carries 4.
    for (int k = 1; k <= 6; ++k)
      v->addElement(std::make_shared<Command>("", log, 11000899, std::any(k)));
    return v;
  }
  void frame() {
    // Input is read before the state advances, so a press or release set up beforehand takes
    // effect within the same frame.
    tabs->updateKey();
    tabs->update();
  }
  std::shared_ptr<test::ActionLog> log = std::make_shared<test::ActionLog>();
  std::shared_ptr<MenuDoiTab> tabs;
};

TEST_F(MenuDoiTabTest, SixFortyPixelTabsWithTheOwnSlotsPicture) {
  tabs->show(slots());
  EXPECT_EQ(tabs->itemWidth, 40);
  EXPECT_EQ(tabs->itemHeight, 40);
  EXPECT_EQ(tabs->menuX, 1);
  EXPECT_EQ(tabs->menuWidth, 238);
  EXPECT_EQ(tabs->scroll().limit, 0);
  EXPECT_EQ(tabs->cyTabPaint, 320);
  frame();
  EXPECT_EQ(tabs->cyTabPaint, tabs->menuY);
  tabs->paint(g);
  for (int i = 0; i < 6; ++i) {
    auto own = GameCanvas::loadImage("/hd/tl" + std::to_string(i + 1) + ".png");
    auto other = GameCanvas::loadImage("/hd/t" + std::to_string(i + 1) + ".png");
    ASSERT_TRUE(own && other);
    // With index 2 only the third tab uses the "tl" picture, tl3; the other five use "t" pictures.
    EXPECT_EQ(MenuDoiTab::getImgTab(i), i == 2 ? own : other) << i;
    auto drawn = quadsOf(MenuDoiTab::getImgTab(i));
    ASSERT_EQ(drawn.size(), 1u) << i;
    // Tab i starts at menuX + 40 * i and its picture sits one pixel further in: i = 2 gives 82.
    EXPECT_EQ(drawn[0].bounds().x, 1 + 40 * i + 1);
    EXPECT_EQ(drawn[0].bounds().y, tabs->menuY + 1);
  }
}

TEST_F(MenuDoiTabTest, ATapChoosesTheTabTenFramesLaterClosingTheMenuFirst) {
  tabs->show(slots());
  frame();
  const int x = tabs->menuX + 3 * 40 + 20, y = tabs->menuY + 20;
  press(x, y);
  frame();
  release(x, y);
  frame();
  // Starts true so that a listener that is never called fails the check as well.
  bool openWhenPerformed = true;
  struct Probe : IActionListener {
    MenuDoiTab* m;
    bool* open;
    void perform(int, std::any) override { *open = m->showMenu; }
  };
  auto probe = std::make_shared<Probe>();
  probe->m = tabs.get();
  probe->open = &openWhenPerformed;
  // Swapped in after the release but before the countdown ends, so it is this listener that the
  // choice reaches.
  tabs->menuItems->elementAt(3)->actionListener = probe;
  // Nine frames after the release frame the menu is still open; the tenth closes it and performs
  // the entry.
  for (int i = 0; i < 9; ++i) frame();
  EXPECT_TRUE(tabs->showMenu);
  frame();
  EXPECT_FALSE(tabs->showMenu);
  EXPECT_FALSE(openWhenPerformed);
  EXPECT_EQ(std::any_cast<int>(tabs->menuItems->elementAt(3)->p), 4);
  // Opening again keeps the chosen tab highlighted.
  tabs->show(slots());
  EXPECT_EQ(tabs->menuSelectedItem, 3);
}

TEST_F(MenuDoiTabTest, KeysDoNothingAndReachNothing) {
  tabs->show(slots());
  for (size_t k : {2, 4, 5, 6, 8, 12, 13}) {
    canvas().keyPressedz[k] = true;
    canvas().keyHold[k] = true;
    frame();
    EXPECT_TRUE(tabs->showMenu) << k;
    EXPECT_EQ(tabs->menuSelectedItem, 0);
    EXPECT_EQ(tabs->chooseCountDown, 0);
    // Both key arrays are cleared even though the menu ignores the key, so code running later in
    // the frame sees no press.
    EXPECT_FALSE(canvas().keyPressedz[k]);
    EXPECT_FALSE(canvas().keyHold[k]);
  }
  EXPECT_FALSE(tabs->center);
}

TEST_F(MenuDoiTabTest, AReleaseOutsideClosesAndKeepsTheHighlight) {
  tabs->show(slots());
  tabs->menuSelectedItem = 4;
  click(100, 20);
  frame();
  EXPECT_FALSE(tabs->showMenu);
  EXPECT_EQ(tabs->menuSelectedItem, 4);
  EXPECT_TRUE(log->entries.empty());
  // After a drag nothing is highlighted, and the next opening shows that.
  tabs->show(slots());
  // Six tabs leave the limit at 0 after show(), so it is raised here, after opening, to give the
  // drag room to scroll.
  tabs->scroll().limit = 100;
  press(100, tabs->menuY + 10);
  frame();
  // Two steps of 30 pixels, each with its own frame, so the menu sees movement before the release.
  for (int x : {70, 40}) {
    drag(x, tabs->menuY + 10);
    frame();
  }
  release(40, tabs->menuY + 10);
  frame();
  EXPECT_EQ(tabs->menuSelectedItem, -1);
  tabs->show(slots());
  EXPECT_EQ(tabs->menuSelectedItem, -1);
}

}  // namespace
}  // namespace qel
