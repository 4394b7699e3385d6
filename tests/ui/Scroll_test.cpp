// The list scroller: styles and limits, clipping, taps, holds, drags, the rubber band, flings
// and the easing.
#include "ui/Scroll.h"

#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// Drives the scroller one frame at a time through the canvas's pointer state: press, drag or
// release sets that state, then step() lets the list read it. The fixture's list is a single
// column of ten 20-pixel rows, so content coordinates are the pointer's y minus 50 plus the scroll
// offset.
class ScrollTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Rows of 20 in a viewport at (10, 50), 100 x 100.
    list.setStyle(10, 20, 10, 50, 100, 100, true, 1);
  }
  // Input is read before the motion advances, so a fling or target set by updateKey already moves
  // in the same step. Tests that need the value in between call updateKey alone.
  ScrollResult step() {
    ScrollResult r = list.updateKey();
    list.updatecm();
    return r;
  }
  // A press at the first y (x 30), then a drag through the others, one frame each.
  void dragThrough(std::initializer_list<int> ys) {
    // The press gets its own frame so that the list has a starting point to measure the first drag
    // from.
    press(30, *ys.begin());
    step();
    for (auto it = ys.begin() + 1; it != ys.end(); ++it) {
      drag(30, *it);
      step();
    }
  }
  Scroll list;
};

TEST_F(ScrollTest, StylesSetTheLimits) {
  // 10 rows x 20 = 200 pixels of content, less the viewport's 100.
  EXPECT_EQ(list.cmyLim, 100);
  EXPECT_EQ(list.cmxLim, 0);
  list.setStyle(3, 20, 10, 50, 100, 100, true, 1);
  // 3 x 20 = 60 is shorter than the viewport; the limit stops at 0 instead of going to -40.
  EXPECT_EQ(list.cmyLim, 0);
  Scroll row;
  row.setStyle(8, 30, 0, 0, 90, 30, false, 0);
  // 8 x 30 - 90 = 150, on the horizontal axis only.
  EXPECT_EQ(row.cmxLim, 150);
  EXPECT_EQ(row.cmyLim, 0);
  EXPECT_EQ(Scroll::gI().cmx, 0);
  EXPECT_EQ(&Scroll::gI(), &Scroll::gI());
}

TEST_F(ScrollTest, ATapSelectsTheItemUnderThePointer) {
  // Offset and target are set together; with the target left at 0, updatecm would ease the content
  // away between the press and the release.
  list.cmy = list.cmtoY = 40;
  press(30, 55);
  EXPECT_EQ(step().selected, -1);
  EXPECT_TRUE(list.pointerIsDowning);
  release(30, 55);
  ScrollResult r = step();
  EXPECT_TRUE(r.isFinish);
  EXPECT_EQ(r.selected, 2);  // (40 + 5) / 20
  EXPECT_FALSE(r.isDowning);
  EXPECT_FALSE(canvas().isPointerJustRelease);
  // Later results keep the index without finishing, until the next press clears it.
  r = step();
  EXPECT_EQ(r.selected, 2);
  EXPECT_FALSE(r.isFinish);
  press(30, 55);
  EXPECT_EQ(step().selected, -1);
}

TEST_F(ScrollTest, AStillHoldOfSixFramesSelectsAndMovingCancels) {
  press(30, 95);
  step();
  // The press frame and these five all report -1; the selection arrives on the seventh step.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(step().selected, -1) << i;
  ScrollResult held = step();
  EXPECT_EQ(held.selected, 2);  // (0 + 45) / 20
  EXPECT_TRUE(held.isDowning);
  release(30, 95);
  ScrollResult done = step();
  EXPECT_TRUE(done.isFinish);
  EXPECT_EQ(done.selected, 2);
  // A hold that then moves drops the selection, and no second hold selection follows.
  press(30, 95);
  for (int i = 0; i < 7; ++i) step();
  // One pixel is enough to cancel, and returning to the starting point doesn't restore the hold.
  drag(30, 96);
  EXPECT_EQ(step().selected, -1);
  drag(30, 95);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(step().selected, -1);
  release(30, 95);
  EXPECT_FALSE(step().isFinish);
}

TEST_F(ScrollTest, AFlickFlingsTheContentTheWayTheFingerWent) {
  dragThrough({140, 130, 120, 110});
  EXPECT_EQ(list.cmy, 30);
  EXPECT_EQ(list.cmtoY, 30);
  release(30, 110);
  // Without updatecm, so that cmRun is seen at its starting value before a frame of the fling uses
  // some of it.
  ScrollResult r = list.updateKey();
  EXPECT_FALSE(r.isFinish);
  EXPECT_EQ(r.selected, -1);
  EXPECT_EQ(list.cmRun, 1000);
  std::vector<int> steps;
  int before = list.cmtoY;
  while (list.cmRun != 0) {
    list.updatecm();
    steps.push_back(list.cmtoY - before);
    before = list.cmtoY;
  }
  // 81 pixels over 22 frames, stopped at the limit of 100 after 70.
  EXPECT_EQ(list.cmtoY, 100);
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 5), (std::vector<int>{10, 9, 8, 7, 6}));
  Scroll open;
  open.setStyle(100, 20, 0, 0, 100, 100, true, 1);
  open.cmRun = 1000;
  for (int i = 0; i < 30; ++i) open.updatecm();
  EXPECT_EQ(open.cmtoY, 81);
  EXPECT_EQ(open.cmy, 81);
  open.cmRun = -1000;
  open.updatecm();
  EXPECT_EQ(open.cmtoY, 71);
}

TEST_F(ScrollTest, DraggingPastTheTopRubberBandsAndEasesBack) {
  dragThrough({60, 70, 80, 90});
  EXPECT_EQ(list.cmtoY, 0);
  // The first 10 pixels count in full; once the content is past the edge, each further 10 moves it
  // by 5. The target stays at 0 throughout.
  EXPECT_EQ(list.cmy, -10 - 5 - 5);
  release(30, 90);
  list.updateKey();
  EXPECT_EQ(list.cmRun, 0);
  std::vector<int> back;
  for (int i = 0; i < 4; ++i) {
    list.updatecm();
    back.push_back(list.cmy);
  }
  // Steps of 5, 3, 3, 3 from -20 match a quarter of the remaining distance with the fraction
  // carried over: 15 / 4 gives 3 and keeps 0.75, then 12 / 4 + 0.75 gives 3 again.
  EXPECT_EQ(back, (std::vector<int>{-15, -12, -9, -6}));
}

TEST_F(ScrollTest, ATouchDuringAFlingStopsItAndSelectsNothing) {
  list.cmRun = 1000;
  list.updatecm();
  press(30, 60);
  step();
  EXPECT_EQ(list.cmRun, 0);
  EXPECT_TRUE(list.isDownWhenRunning);
  const int at = list.cmtoY;
  // Longer than a hold needs, so a selection would show up here if the stopping touch counted as
  // one.
  for (int i = 0; i < 8; ++i) step();
  release(30, 60);
  ScrollResult r = step();
  EXPECT_FALSE(r.isFinish);
  EXPECT_EQ(r.selected, -1);
  EXPECT_EQ(list.cmtoY, at);
  EXPECT_EQ(list.cmRun, 0);
}

TEST_F(ScrollTest, AReleaseWithoutAPressIsLeftAlone) {
  press(300, 300);  // outside the viewport
  step();
  release(300, 300);
  EXPECT_FALSE(step().isFinish);
  // The release stays set, unlike after a tap inside, where the list clears it.
  EXPECT_TRUE(canvas().isPointerJustRelease);
}

TEST_F(ScrollTest, MoveToCentresWithinTheLimits) {
  list.moveTo(100);
  // An item is centred by subtracting (100 - 20) / 2 = 40; 180 - 40 and 20 - 40 are then held to
  // the range 0 to 100.
  EXPECT_EQ(list.cmtoY, 100 - 40);
  list.moveTo(180);
  EXPECT_EQ(list.cmtoY, 100);
  list.moveTo(20);
  EXPECT_EQ(list.cmtoY, 0);
  EXPECT_EQ(list.cmy, 0);  // only the target moves
  Scroll row;
  row.setStyle(10, 30, 0, 0, 90, 30, false, 0);
  row.moveTo(120);
  // 120 - (90 - 30) / 2.
  EXPECT_EQ(row.cmtoX, 90);
}

TEST_F(ScrollTest, HorizontalListsAndGrids) {
  Scroll row;
  row.setStyle(10, 30, 0, 200, 90, 30, false, 0);
  row.cmx = row.cmtoX = 60;
  press(40, 210);
  row.updateKey();
  release(40, 210);
  ScrollResult r = row.updateKey();
  EXPECT_TRUE(r.isFinish);
  EXPECT_EQ(r.selected, 3);  // (60 + 40) / 30
  // A vertical grid of 4 per row: the column from the horizontal position.
  Scroll grid;
  grid.setStyle(5, 20, 0, 0, 80, 60, true, 4);
  grid.cmy = grid.cmtoY = 20;
  press(45, 5);
  grid.updateKey();
  release(45, 5);
  // Column 45 / 20 = 2, row (20 + 5) / 20 = 1, four items to a row: index 6.
  EXPECT_EQ(grid.updateKey().selected, 2 + 1 * 4);
  // Both fixed-axis forms, whatever the style.
  press(30, 55);
  list.updateKeyScrollLeftRight();
  EXPECT_EQ(list.pointerDownFirstX, 30);
}

TEST_F(ScrollTest, WithoutAStyleNothingIsSelected) {
  Scroll none;
  press(0, 0);
  none.updateKey();
  release(0, 0);
  ScrollResult r = none.updateKey();
  // A finished tap can still carry no index, so isFinish alone doesn't prove that an item was
  // chosen.
  EXPECT_TRUE(r.isFinish);
  EXPECT_EQ(r.selected, -1);
}

TEST_F(ScrollTest, ClipAndTranslation) {
  list.cmy = 40;
  // An earlier translation that setClip must replace, not add to: the result is (0, -40), not (5,
  // -35).
  g.translate(5, 5);
  list.setClip(g);
  EXPECT_EQ(context.translateX, 0);
  EXPECT_EQ(context.translateY, -40);
  EXPECT_EQ(context.clipX, 10);
  EXPECT_EQ(context.clipY, 50);
  EXPECT_EQ(context.clipW, 100);
  // One pixel less than the viewport's height; the explicit rectangle below loses one too, 30 to
  // 29.
  EXPECT_EQ(context.clipH, 99);
  g.setColor(0xFF0000);
  g.fillRect(10, 100, 20, 20);  // an item at content y 100
  const Recorded& q = batch.items.back();
  EXPECT_EQ(q.bounds().y, 60);
  ASSERT_TRUE(q.scissor);
  list.setClip(g, 0, 0, 50, 30);
  EXPECT_EQ(context.clipH, 29);
}

}  // namespace
}  // namespace qel
