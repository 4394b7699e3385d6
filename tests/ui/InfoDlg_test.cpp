// The info box (busy box and map banner) and the touch direction pad.
#include "ui/InfoDlg.h"

#include <algorithm>

#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/WidgetTestSupport.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {
namespace {

// The box has one shared state, InfoDlg::st(), which the tests fill directly and then age by whole
// canvas frames, each taking one off the delay.
class InfoBoxTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    canvas().bRun = true;
  }
  void frame() { canvas().instance->update(); }
  void busy(const std::string& title) {
    auto& s = InfoDlg::st();
    s.isShow = true;
    s.title = title;
    // The state is shared with the map banner, which does use a subtitle, so the busy box has to
    // empty it.
    s.subtitle.clear();
    s.delay = InfoDlg::kBusyDelay;
    s.isLock = true;
  }
  bool painted(const std::string& text) {
    // Marks of an earlier paint would give a false match. The new marks stay in the batch, so a
    // test can look up further texts of the same paint.
    batch.clear();
    InfoDlg::paint(g);
    return textMark(text) != nullptr;
  }
};

TEST_F(InfoBoxTest, BusyBoxShowsFromItsTenthFrameAndGivesUpAfter5000) {
  busy("Đang tải");
  // Each round paints before it counts, so the box is checked after 0 to 9 frames and is still
  // hidden; the tenth frame makes it visible.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(painted("Đang tải")) << i;
    frame();
  }
  EXPECT_TRUE(painted("Đang tải"));
  EXPECT_TRUE(InfoDlg::st().isLock);
  // These 4989 frames bring the total to 4999, the last at which the box is up; the next one
  // closes it and frees the lock.
  for (int i = 10; i < 4999; ++i) frame();
  EXPECT_TRUE(InfoDlg::st().isShow);
  frame();
  const auto& s = InfoDlg::st();
  EXPECT_FALSE(s.isShow);
  EXPECT_FALSE(s.isLock);
  EXPECT_EQ(s.delay, 0);
  EXPECT_TRUE(s.title.empty());
}

TEST_F(InfoBoxTest, AnAnswerBeforeTheTenthFrameNeverShowsTheBox) {
  busy("Đang tải");
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(painted("Đang tải"));
    frame();
  }
  InfoDlg::hide();
  EXPECT_FALSE(painted("Đang tải"));
  // An empty batch says more than a missing text: no frame or background was drawn either.
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(InfoBoxTest, MapBannerShowsNameAndZoneForThirtyFrames) {
  auto& s = InfoDlg::st();
  TileMap::st().mapName = "Làng Lá";
  s.isShow = true;
  s.title = "Làng Lá";
  s.subtitle = "Khu vực 3";
  s.delay = InfoDlg::kBannerDelay;
  // Unlike the busy box, the banner paints at once, before a single frame has passed.
  ASSERT_TRUE(painted("Làng Lá"));
  const Recorded* name = textMark("Làng Lá");
  const Recorded* zone = textMark("Khu vực 3");
  ASSERT_TRUE(zone);
  EXPECT_EQ(name->y, 18);
  EXPECT_EQ(zone->y, 32);
  EXPECT_EQ(zone->x, 120 - mFont::tahoma_7_white().getWidth("Khu vực 3") / 2);
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_TRUE(s.isShow);
  frame();
  EXPECT_FALSE(s.isShow);
}

TEST_F(InfoBoxTest, AfterAMapEntryTheBoxShowsTheMapNameAndNothingWhileChatIsOpen) {
  // The map name differs from the box's title, so the paint shows which of the two is used.
  TileMap::st().mapName = "Rừng Trúc";
  busy("ignored");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(painted("Rừng Trúc"));
  EXPECT_FALSE(textMark("ignored"));
  GameScr::st().isPaintMessage = true;
  EXPECT_FALSE(painted("Rừng Trúc"));
  EXPECT_TRUE(batch.items.empty());
  const int before = InfoDlg::st().delay;
  frame();
  EXPECT_EQ(InfoDlg::st().delay, before - 1);  // the count goes on
}

// The tests feed pointer events to the canvas, then call pad.update(), which turns them into held
// keys. The pad keeps its state between updates.
class PadTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    test::setCanvasSize(512, 300);  // the pad's zone: x up to 156, y from 150
    canvas().keyHold.fill(false);
    Char::st();  // the character class starts up, printing its settings load, before a capture
  }
  // Presses at the pad's rest centre (50, h - 50) and drags by (dx, dy) in steps of at most 2
  // pixels per axis, so that the pointer makes no diagonal jerk.
  void dragBy(int dx, int dy) {
    press(50, 250);
    int x = 0, y = 0;
    // At least three drags are sent even for a short way. For (20, -7) y arrives after four steps
    // and then rests while x goes on to its tenth. The finger stays down; the caller releases it.
    for (int i = 0; i < 3 || x != dx || y != dy; ++i) {
      x += std::clamp(dx - x, -2, 2);
      y += std::clamp(dy - y, -2, 2);
      drag(50 + x, 250 + y);
    }
  }
  int heldDirection() {
    int found = -1;
    // The highest held index wins if there are several, and -1 means none. Down, index 8, is not
    // looked at.
    for (int i : {1, 2, 3, 4, 6})
      if (canvas().keyHold[static_cast<size_t>(i)]) found = i;
    return found;
  }
  InfoDlg pad;
};

TEST_F(PadTest, AngleBoundaries) {
  struct Case {
    // Angles grow clockwise from the right, since y points down. Most rows stand in pairs around a
    // limit, such as 199 and 202 around 200. The pad has no down key: straight down still gives 6.
    int dx, dy, key;
  } cases[] = {
      {20, 0, 6},     // 0 degrees
      {0, 20, 6},     // straight down, 90
      {-20, 1, 4},    // about 177
      {-20, -7, 4},   // about 199
      {-20, -8, 1},   // about 202
      {-20, -20, 1},  // 225
      {-8, -20, 1},   // about 248
      {-6, -20, 2},   // about 253
      {0, -20, 2},    // straight up, 270
      {7, -20, 2},    // about 289
      {8, -20, 3},    // about 292
      {20, -20, 3},   // 315
      {20, -7, 3},    // about 340
      {20, -6, 6},    // about 343
  };
  for (const Case& k : cases) {
    canvas().keyHold.fill(false);
    canvas().keyPressedz.fill(false);
    dragBy(k.dx, k.dy);
    pad.update();
    EXPECT_EQ(heldDirection(), k.key) << k.dx << "," << k.dy << " angle " << pad.angle;
    EXPECT_TRUE(canvas().keyPressedz[static_cast<size_t>(k.key)]);
    release(50, 250);
    // The pad has to see the release in an update of its own before the next case presses again.
    pad.update();
  }
  // Whole-pixel drags cannot hit each limit exactly, so the function is asked directly. The upper
  // end belongs to the range: 340 is still 3, and 341 is already 6.
  EXPECT_EQ(InfoDlg::directionKey(340), 3);
  EXPECT_EQ(InfoDlg::directionKey(341), 6);
  EXPECT_EQ(InfoDlg::directionKey(360), 6);
  EXPECT_EQ(InfoDlg::directionKey(90), 6);
  EXPECT_EQ(InfoDlg::directionKey(91), 4);
  EXPECT_EQ(InfoDlg::directionKey(200), 4);
  EXPECT_EQ(InfoDlg::directionKey(201), 1);
  EXPECT_EQ(InfoDlg::directionKey(250), 1);
  EXPECT_EQ(InfoDlg::directionKey(251), 2);
  EXPECT_EQ(InfoDlg::directionKey(290), 2);
  EXPECT_EQ(InfoDlg::directionKey(291), 3);
}

TEST_F(PadTest, DeadZoneKeepsThePreviousKeys) {
  dragBy(20, 0);
  pad.update();
  ASSERT_EQ(heldDirection(), 6);
  // The finger goes back without lifting, because a release would drop the held key. At (4, -4)
  // the angle is 315, which would give key 3, so a 6 that stays shows the angle was not used.
  for (int x = 68; x >= 54; x -= 2) drag(x, 250);
  drag(54, 248);
  drag(54, 246);  // 4 pixels from the centre on both axes
  pad.update();
  EXPECT_EQ(heldDirection(), 6);
  // At (4, -15) the angle is about 285, within the range of key 2.
  for (int y = 244; y >= 235; --y) drag(54, y);  // 15 up: leaves the dead zone
  pad.update();
  EXPECT_EQ(heldDirection(), 2);
}

TEST_F(PadTest, KnobFollowsInsideTheSquareAndStopsOnTheRim) {
  // Set to a value other than 0 so that the check below can see steering reset it.
  GameScr::st().auto_ = 10;
  dragBy(20, -20);
  pad.update();
  EXPECT_EQ(pad.knobX, 70);
  EXPECT_EQ(pad.knobY, 230);
  EXPECT_EQ(GameScr::st().auto_, 0);
  release(70, 230);
  pad.update();
  // 60 pixels is beyond the rim: the knob stops 28 from the centre while the distance still
  // follows the finger.
  dragBy(60, 0);
  pad.update();
  EXPECT_EQ(pad.distance, 59);  // the integer root is within one
  EXPECT_EQ(pad.knobX, 50 + 28);
  EXPECT_EQ(pad.knobY, 250);
  EXPECT_EQ(pad.edgeX, 78);
  release(110, 250);
  pad.update();
  EXPECT_EQ(pad.knobX, 50);
  EXPECT_EQ(pad.knobY, 250);
  EXPECT_FALSE(pad.active);
  EXPECT_EQ(heldDirection(), -1);
}

TEST_F(PadTest, APressOutsideTheZonePrintsNoAndMovesNothing) {
  // The first and last points lie one pixel outside the zone, 157 against 156 and 149 against 150.
  // Each update during such a press prints one line, hence two.
  for (auto [x, y] : {std::pair{157, 250}, std::pair{400, 250}, std::pair{50, 149}}) {
    LogCapture log;
    press(x, y);
    drag(x + 20, y);
    pad.update();
    pad.update();
    EXPECT_EQ(log.out(), "NO\nNO\n") << x << "," << y;
    EXPECT_EQ(heldDirection(), -1);
    EXPECT_FALSE(pad.active);
    release(x, y);
    pad.update();
  }
  LogCapture log;
  press(156, 150);  // the zone's corner: x up to w / 2 - 100, y from h / 2
  // The drag ends outside the zone, yet the pad is active: the place of the press decides, not
  // where the finger is now.
  drag(157, 151);
  pad.update();
  EXPECT_EQ(log.out(), "");
  EXPECT_TRUE(pad.active);
}

TEST_F(PadTest, ADiagonalJerkBlocksADirectionUnlessJumping) {
  dragBy(20, 0);
  drag(73, 253);  // 3 and 3: a jerk between the last two positions
  pad.update();
  EXPECT_EQ(heldDirection(), -1);
  // No pointer event comes between the two updates, so the jerk is still there and only the status
  // lets the direction through.
  Char::gI().statusMe = 3;
  pad.update();
  EXPECT_EQ(heldDirection(), 6);
}

}  // namespace
}  // namespace qel
