// Keyboard and pointer input: the key-name table, the Shift rule, positions in game pixels, the
// canvas adapter's pointer state, and input reaching only the shown slot.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "host/HostTestSupport.h"
#include "host/MapKey.h"
#include "host/MyInputProcessor.h"
#include "render/Image.h"

namespace qel {
namespace {

TEST(MapKeyTest, KeyNamesGiveGameCodes) {
  struct Case {
    int key, code;
  } cases[] = {
      {GLFW_KEY_A, 97},           {GLFW_KEY_Z, 122},         {GLFW_KEY_0, 48},
      {GLFW_KEY_9, 57},           {GLFW_KEY_KP_7, 55},       {GLFW_KEY_KP_0, 48},
      {GLFW_KEY_ENTER, -5},       {GLFW_KEY_KP_ENTER, -5},   {GLFW_KEY_SPACE, 32},
      {GLFW_KEY_BACKSPACE, -8},   {GLFW_KEY_DELETE, 0},      {GLFW_KEY_TAB, -22},
      {GLFW_KEY_F1, -21},         {GLFW_KEY_F2, -22},        {GLFW_KEY_F3, -23},
      {GLFW_KEY_F4, 0},           {GLFW_KEY_EQUAL, -25},     {GLFW_KEY_MINUS, 45},
      {GLFW_KEY_PERIOD, 46},      {GLFW_KEY_UP, 1},          {GLFW_KEY_DOWN, 6},
      {GLFW_KEY_LEFT, 2},         {GLFW_KEY_RIGHT, 5},       {GLFW_KEY_ESCAPE, 0},
      {GLFW_KEY_SLASH, 0},        {GLFW_KEY_KP_SUBTRACT, 0}, {GLFW_KEY_KP_ADD, 0},
      {GLFW_KEY_KP_MULTIPLY, 0},  {GLFW_KEY_KP_DECIMAL, 0},  {GLFW_KEY_LEFT_SHIFT, 0},
      {GLFW_KEY_LEFT_BRACKET, 0}, {GLFW_KEY_UNKNOWN, 0},     {12345, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(MapKey::map(k.key), k.code) << MapKey::keyName(k.key);
}

TEST(MapKeyTest, ShiftChangesOnlyTheMainRowTwoAndOnlyOnPress) {
  EXPECT_EQ(MyInputProcessor::keyDownCode(GLFW_KEY_2, true), 64);
  EXPECT_EQ(MyInputProcessor::keyDownCode(GLFW_KEY_2, false), 50);
  EXPECT_EQ(MyInputProcessor::keyDownCode(GLFW_KEY_A, true), 97);
  EXPECT_EQ(MyInputProcessor::keyDownCode(GLFW_KEY_KP_2, true), 50);
  EXPECT_EQ(MyInputProcessor::keyDownCode(GLFW_KEY_3, true), 51);
}

TEST(PointerPositionTest, WindowPointsBecomeTheAdaptersPositions) {
  struct Case {
    int clientType, windowW, windowH, x, y, gx, gy;
  } cases[] = {
      {0, 1024, 600, 300, 200, 300, 200},  // zoom 2: the window point, halved by the adapter
      {0, 600, 700, 599, 699, 599, 699},
      {1, 1024, 600, 300, 200, 150, 100},  // the half-size logical area, zoom 1
      {1, 1024, 600, 1, 1, 0, 0},
      {2, 700, 900, 100, 101, 50, 50},
      {0, 400, 300, 200, 150, 125, 93},  // small window: the logical area scaled by 1.6
  };
  for (const Case& k : cases) {
    DisplayMode m = QEL::displayFor(k.clientType, k.windowW, k.windowH);
    View v = View::extend(static_cast<float>(m.width), static_cast<float>(m.height), k.windowW,
                          k.windowH);
    int gx = -1, gy = -1;
    MyInputProcessor::gamePosition(v, k.x, k.y, m.isZoom, m.zoomLevel, gx, gy);
    EXPECT_EQ(gx, k.gx) << k.clientType << " " << k.windowW << "x" << k.windowH;
    EXPECT_EQ(gy, k.gy) << k.clientType << " " << k.windowW << "x" << k.windowH;
  }
}

class PointerTest : public test::SlotTest {
 protected:
  MotherCanvas& adapter() { return MotherCanvas::gI(); }
  ManualClockScope clock;
};

// A screen that notes whether each key came from the window's keyboard.
class KeySourceScreen : public mScreen {
 public:
  void keyPress(int) override { fromWindow.push_back(GameCanvas::st().isWindowKey); }
  std::vector<bool> fromWindow;
};

TEST_F(PointerTest, WindowKeysAreMarkedAsSuch) {
  auto screen = std::make_shared<KeySourceScreen>();
  canvas().currentScreen = screen;
  adapter().keyPressed(97);    // the window's keyboard, through the adapter
  GameCanvas::keyPressed(97);  // the on-screen keyboard
  EXPECT_EQ(screen->fromWindow, (std::vector<bool>{true, false}));
  EXPECT_FALSE(canvas().isWindowKey);
}

TEST_F(PointerTest, PressDragAndReleaseInGamePixels) {
  auto& c = canvas();
  c.keyPressedz.fill(true);
  c.keyHold.fill(true);
  c.isPointerJustRelease = true;
  adapter().pointerPressed(201, 99);
  EXPECT_TRUE(c.isPointerDown && c.isPointerClick);
  EXPECT_FALSE(c.isPointerJustRelease);
  EXPECT_EQ(c.px, 100);
  EXPECT_EQ(c.py, 49);
  EXPECT_EQ(c.pxLast, 100);
  EXPECT_EQ(c.pyLast, 49);
  EXPECT_EQ(c.lastTimePress, Clock::now());
  for (bool k : c.keyPressedz) EXPECT_FALSE(k);
  for (bool k : c.keyHold) EXPECT_FALSE(k);

  adapter().pointerDragged(218, 116);  // 9 game pixels on both axes: still a click
  EXPECT_TRUE(c.isPointerClick);
  EXPECT_EQ(c.curPos, 1);
  EXPECT_EQ(c.arrPos[1].x, 109);
  EXPECT_EQ(c.arrPos[1].y, 58);
  adapter().pointerDragged(220, 99);  // 10 on one axis: no longer
  EXPECT_FALSE(c.isPointerClick);
  adapter().pointerDragged(200, 100);  // back where it went down: stays no click
  EXPECT_FALSE(c.isPointerClick);
  adapter().pointerDragged(200, 100);
  EXPECT_EQ(c.curPos, 0);  // the ring wraps after four entries

  mScreen::st().keyTouch = 2;
  QEL::isDragDoiTab = true;
  adapter().pointerReleased(300, 301);
  EXPECT_FALSE(c.isPointerDown);
  EXPECT_TRUE(c.isPointerJustRelease);
  EXPECT_FALSE(QEL::isDragDoiTab);
  EXPECT_EQ(mScreen::st().keyTouch, -1);
  EXPECT_EQ(c.px, 150);
  EXPECT_EQ(c.py, 150);
}

TEST_F(PointerTest, TheTabHandleFollowsADragThatStartsOnItAndStaysInside) {
  auto& c = canvas();
  c.imgDoiTab = Image::_createImage(20, 40);  // 10 x 20 game pixels at zoom 2
  QEL::pxImgDoiTab = 100;
  QEL::pyImgDoiTab = 50;
  adapter().pointerPressed(2 * 95, 2 * 60);  // beside the handle
  adapter().pointerDragged(2 * 120, 2 * 60);
  EXPECT_EQ(QEL::pxImgDoiTab, 100);
  EXPECT_FALSE(QEL::isDragDoiTab);
  adapter().pointerDragged(2 * 105, 2 * 60);  // previous position off the handle
  adapter().pointerDragged(2 * 115, 2 * 70);  // previous (105, 60) on it: moves by (10, 10)
  EXPECT_EQ(QEL::pxImgDoiTab, 110);
  EXPECT_EQ(QEL::pyImgDoiTab, 60);
  EXPECT_TRUE(QEL::isDragDoiTab);
  adapter().pointerDragged(2 * 115, 2 * 70);  // no movement: nothing
  EXPECT_EQ(QEL::pxImgDoiTab, 110);
  adapter().pointerDragged(-2 * 500, -2 * 500);
  EXPECT_EQ(QEL::pxImgDoiTab, 0);
  EXPECT_EQ(QEL::pyImgDoiTab, 0);
  adapter().pointerDragged(2 * 5, 2 * 5);  // (-500, -500) was not on the handle
  EXPECT_EQ(QEL::pxImgDoiTab, 0);
  adapter().pointerDragged(2 * 1000, 2 * 1000);  // from (5, 5), on the handle at (0, 0)
  EXPECT_EQ(QEL::pxImgDoiTab, c.w - 10);
  EXPECT_EQ(QEL::pyImgDoiTab, c.h - 20);
  adapter().pointerReleased(0, 0);
  EXPECT_FALSE(QEL::isDragDoiTab);
}

// Input reaches only the shown slot; with none shown it is dropped.
class InputRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QEL::resetForTests();
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
    for (int k : {1, 2}) {
      SlotScope scope(QEL::slot(k));
      screens[k] = std::make_shared<test::CountingScreen>();
      GameCanvas::st().currentScreen = screens[k];
      GameCanvas::st().w = 512;
      GameCanvas::st().h = 300;
      MotherCanvas::gI().zoomLevel = 2;
    }
    input.setWindowSize(1024, 600);
  }
  void TearDown() override { QEL::resetForTests(); }
  test::TempHome home;
  MyInputProcessor input;
  std::shared_ptr<test::CountingScreen> screens[3];
};

TEST_F(InputRoutingTest, OnlyTheShownSlotGetsKeysAndPointers) {
  input.keyDown(GLFW_KEY_A, false);  // none shown: dropped
  input.touchDown(10, 10, 0, 0);
  input.touchUp(10, 10, 0, 0);
  QEL::setShownSlot(2);
  input.keyDown(GLFW_KEY_2, true);
  input.keyUp(GLFW_KEY_2);
  input.keyDown(GLFW_KEY_ESCAPE, false);  // a key without a row still arrives, as 0
  input.touchDown(300, 200, 1, GLFW_MOUSE_BUTTON_RIGHT);
  input.touchDragged(320, 200, 1);
  input.touchUp(320, 200, 1, GLFW_MOUSE_BUTTON_RIGHT);
  input.touchDown(600, 400, 2, 0);  // a third pointer: dropped
  input.touchUp(600, 400, 2, 0);
  EXPECT_TRUE(screens[1]->keys.empty());
  EXPECT_EQ(screens[2]->keys, (std::vector<int>{64, 0}));
  test::inSlot(1, [](GameCanvasState& c) {
    EXPECT_FALSE(c.isPointerJustRelease);
    EXPECT_EQ(c.px, 0);
  });
  test::inSlot(2, [](GameCanvasState& c) {
    EXPECT_TRUE(c.isPointerJustRelease);
    EXPECT_FALSE(c.isPointerDown);
    EXPECT_EQ(c.px, 160);
    EXPECT_EQ(c.py, 100);
    EXPECT_EQ(c.pxLast, 150);
  });
  input.touchDragged(900, 500, 0);  // a move with no button down is no drag
  test::inSlot(2, [](GameCanvasState& c) { EXPECT_EQ(c.px, 160); });
}

}  // namespace
}  // namespace qel
