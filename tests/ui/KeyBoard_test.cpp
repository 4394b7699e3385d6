// The on-screen keyboard: its layout, the keys it presses and releases, what it consumes.
#include "ui/KeyBoard.h"

#include "ui/ChatTextField.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

class KeyBoardTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    test::setCanvasSize(360, 480);
    canvas().currentScreen = screen;
    pad = std::make_shared<KeyBoard>();
  }
  // The held key indices of the arrows, fire and soft keys.
  std::vector<int> held() {
    std::vector<int> v;
    for (int i : {2, 4, 5, 6, 8, 12, 13})
      if (canvas().keyHold[static_cast<size_t>(i)]) v.push_back(i);
    return v;
  }
  // Cell centres: row 0 from y 320, row 1 from 400; cells 90 wide.
  static int cx(int col) { return col * 90 + 45; }
  static int cy(int row) { return 320 + row * 80 + 40; }

  std::shared_ptr<test::KeyScreen> screen = std::make_shared<test::KeyScreen>();
  std::shared_ptr<KeyBoard> pad;
};

TEST_F(KeyBoardTest, LayoutTakesAThirdOffTheScreen) {
  EXPECT_EQ(pad->padHeight, 160);
  EXPECT_EQ(pad->top, 320);
  EXPECT_EQ(canvas().h, 320);
  EXPECT_EQ(canvas().w, 360);
  EXPECT_EQ(pad->cellWidth, 90);
  EXPECT_EQ(pad->cellHeight, 80);
  EXPECT_TRUE(ChatTextField::st().instance);
  const auto& images = KeyBoard::st().images;
  ASSERT_EQ(images.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<bool>(images[i]), i != 2) << i;
}

TEST_F(KeyBoardTest, PressSlideAndRelease) {
  press(cx(1), cy(0));  // Up
  pad->update();
  EXPECT_EQ(screen->keys, std::vector<int>{-1});
  EXPECT_EQ(held(), std::vector<int>{2});
  EXPECT_FALSE(canvas().isPointerDown);  // consumed
  pad->update();
  EXPECT_EQ(screen->keys.size(), 1u);
  drag(cx(1), cy(1));  // onto Down
  pad->update();
  EXPECT_EQ(screen->keys, (std::vector<int>{-1, -2}));
  EXPECT_EQ(held(), std::vector<int>{8});
  release(cx(1), cy(1));
  pad->update();
  EXPECT_EQ(held(), std::vector<int>{});
  EXPECT_EQ(pad->pressedCell, -1);
  EXPECT_FALSE(canvas().isPointerJustRelease);
  EXPECT_EQ(screen->keys.size(), 2u);
}

TEST_F(KeyBoardTest, EveryCellAndTheEdges) {
  struct Case {
    int x, y, cell;
    std::vector<int> keys;
  } cases[] = {
      {cx(0), cy(0), 0, {-6}}, {cx(1), cy(0), 1, {-1}},
      {cx(2), cy(0), 2, {}},   {cx(3), cy(0), 3, {-7}},
      {cx(0), cy(1), 4, {-3}}, {cx(1), cy(1), 5, {-2}},
      {cx(2), cy(1), 6, {-4}}, {cx(3), cy(1), 7, {-5}},
      {360, cy(0), 4, {-3}},  // the right edge of the top row computes column 4
      {cx(1), 480, 9, {}},    // the bottom edge computes row 2: no key
  };
  for (const Case& k : cases) {
    screen->keys.clear();
    press(k.x, k.y);
    pad->update();
    EXPECT_EQ(pad->pressedCell, k.cell) << k.x << "," << k.y;
    EXPECT_EQ(screen->keys, k.keys) << k.x << "," << k.y;
    release(k.x, k.y);
    pad->update();
    EXPECT_EQ(pad->pressedCell, -1);
    EXPECT_FALSE(canvas().isPointerJustRelease);
  }
}

TEST_F(KeyBoardTest, ATouchAboveThePadIsLeftForTheScreen) {
  press(100, 319);
  pad->update();
  EXPECT_TRUE(canvas().isPointerDown);
  EXPECT_EQ(pad->pressedCell, -1);
  release(100, 319);
  pad->update();
  EXPECT_TRUE(canvas().isPointerJustRelease);
  EXPECT_TRUE(screen->keys.empty());
}

TEST_F(KeyBoardTest, AFingerThatSlidOffThePadSwallowsNothingLater) {
  press(cx(0), cy(1));  // Left
  pad->update();
  drag(cx(0), 200);  // off the pad, above it
  pad->update();
  EXPECT_EQ(held(), std::vector<int>{});
  release(cx(0), 200);
  pad->update();
  EXPECT_EQ(pad->pressedCell, -1);
  EXPECT_TRUE(canvas().isPointerJustRelease);  // a release above the pad is the screen's
  // Later touches above the pad reach the screen.
  for (int i = 0; i < 3; ++i) {
    press(50 + i * 10, 100);
    pad->update();
    EXPECT_TRUE(canvas().isPointerDown) << i;
    release(50 + i * 10, 100);
    pad->update();
    EXPECT_TRUE(canvas().isPointerJustRelease) << i;
  }
  EXPECT_EQ(screen->keys, std::vector<int>{-3});
  // A release and a new press between two frames end the old hold and start the new one.
  press(cx(3), cy(1));
  pad->update();
  release(cx(3), cy(1));
  press(cx(0), cy(0));
  pad->update();
  EXPECT_EQ(screen->keys, (std::vector<int>{-3, -5, -6}));
  EXPECT_EQ(held(), std::vector<int>{12});
}

TEST_F(KeyBoardTest, PaintsTheGridAndTheHeldCell) {
  press(cx(2), cy(1));
  pad->update();
  pad->paint(g);
  bool background = false, heldCell = false;
  for (const Recorded& q : batch.quads()) {
    RectF b = q.bounds();
    if (b.x == 0 && b.y == 320 && b.w == 360 && b.h == 160) background = true;
    if (b.x == 181 && b.y == 401 && b.w == 88 && b.h == 78) heldCell = true;
  }
  EXPECT_TRUE(background);
  EXPECT_TRUE(heldCell);
  auto right = quadsOf(KeyBoard::st().images[6]);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].bounds().x + right[0].bounds().w / 2, 225);
  EXPECT_EQ(right[0].bounds().y + right[0].bounds().h / 2, 435);
}

}  // namespace
}  // namespace qel
