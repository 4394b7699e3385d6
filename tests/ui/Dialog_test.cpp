// The dialog base and the message dialog: key table, firing, layout, painting and count-down.
#include "ui/Dialog.h"

#include "ui/MsgDlg.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// The commands made by cmd() all report to one log, so the ids in it show the firing order across
// the three keys.
class DialogTest : public test::WidgetTest {
 protected:
  std::shared_ptr<test::ActionLog> log = std::make_shared<test::ActionLog>();
  std::shared_ptr<Command> cmd(int id, const std::string& caption = "X") {
    return std::make_shared<Command>(caption, log, id);
  }
  // A text that wraps into exactly n lines at the message dialog's width.
  std::string linesOf(int n, int width) {
    std::string text;
    // The text grows one word at a time and the first length that wraps to n lines is returned, so
    // it is the shortest such text of these words. A count that jumps past n ends the search.
    for (int words = 1; words < 400; ++words) {
      text += words == 1 ? "abc" : " abc";
      int got = static_cast<int>(mFont::tahoma_7b_white().wrapText(text, width).size());
      if (got == n) return text;
      if (got > n) break;
    }
    // ADD_FAILURE marks the test failed but does not stop it, so the caller still goes on with a
    // text of the wrong length.
    ADD_FAILURE() << "no text of " << n << " lines";
    return text;
  }
};

TEST_F(DialogTest, KeyTableSetsPressedAndHeld) {
  struct Case {
    int code, index;
  } cases[] = {{-5, 5},  {10, 5},  {-1, 2},   {-38, 2}, {-2, 8},
               {-39, 8}, {-6, 12}, {-21, 12}, {-7, 13}, {-22, 13}};
  for (const Case& k : cases) {
    Dialog d;
    // Several codes share an index, as -5 and 10 share 5, so a flag left from the case before
    // would hide a code that sets nothing.
    canvas().keyPressedz.fill(false);
    canvas().keyHold.fill(false);
    d.keyPress(k.code);
    EXPECT_TRUE(canvas().keyPressedz[static_cast<size_t>(k.index)]) << k.code;
    EXPECT_TRUE(canvas().keyHold[static_cast<size_t>(k.index)]) << k.code;
  }
  // The desktop arrows and anything else change nothing.
  canvas().keyPressedz.fill(false);
  canvas().keyHold.fill(false);
  Dialog d;
  for (int code : {1, 2, 5, 6, 48, 97, -8, -3, -4}) d.keyPress(code);
  for (bool b : canvas().keyPressedz) EXPECT_FALSE(b);
  for (bool b : canvas().keyHold) EXPECT_FALSE(b);
}

TEST_F(DialogTest, UpdateFiresCentreLeftRightAndClearsEveryKey) {
  Dialog d;
  d.left = cmd(1);
  d.center = cmd(2, "");  // invisible, still fired by the fire key
  d.right = cmd(3);
  // Pressed as right, centre, left, yet the log reads 2, 1, 3: the order comes from update(), not
  // from the order of the presses.
  for (int code : {-7, -5, -6}) d.keyPress(code);
  // Indices 4 and 6 belong to no command here, so finding them cleared shows that update() wipes
  // the keys it did not use too.
  canvas().keyPressedz[4] = canvas().keyHold[6] = true;
  d.update();
  EXPECT_EQ(log->ids(), (std::vector<int>{2, 1, 3}));
  for (bool b : canvas().keyPressedz) EXPECT_FALSE(b);
  for (bool b : canvas().keyHold) EXPECT_FALSE(b);
  EXPECT_EQ(mScreen::st().keyTouch, -1);
}

TEST_F(DialogTest, PointerClickOnAPlacedCommandFiresIt) {
  auto d = std::make_shared<Dialog>();
  canvas().currentDialog = d;
  d->left = cmd(1);
  // setInfo() is not called on this plain dialog, so the command is placed by hand; the click at
  // (30, 300) lands 10 pixels inside its corner on both axes.
  d->left->x = 20;
  d->left->y = 290;
  click(30, 300);
  d->update();
  EXPECT_EQ(log->ids(), std::vector<int>{1});
  EXPECT_FALSE(canvas().isPointerJustRelease);
  EXPECT_FALSE(canvas().isPointerClick);
}

TEST_F(DialogTest, SetInfoWrapsSizesAndPlaces) {
  const int lineH = mFont::tahoma_8b().fontHeight;
  // 176 and 177 lie on the two sides of the padding step: the text width is 176 - 20 - 40 = 116,
  // then 177 - 60 - 40 = 77.
  for (int w : {176, 177, 240}) {
    test::setCanvasSize(w, 320);
    MsgDlg m;
    EXPECT_EQ(m.padLeft, w >= 177 ? 30 : 10) << w;
    const int width = w - 2 * m.padLeft - 40;
    m.setInfo(linesOf(4, width), nullptr, nullptr, nullptr);
    EXPECT_EQ(m.info.size(), 4u);
    EXPECT_EQ(m.h, 80);
    // Four lines still get the fixed height of 80; at five the height follows the lines.
    m.setInfo(linesOf(5, width), nullptr, nullptr, nullptr);
    EXPECT_EQ(m.info.size(), 5u);
    EXPECT_EQ(m.h, 5 * lineH + 20);
  }
  test::setCanvasSize(240, 320);
  MsgDlg m;
  auto l = cmd(1), c = cmd(2), r = cmd(3);
  m.setInfo("hi", l, nullptr, r);
  EXPECT_EQ(l->x, 120 - 80);
  EXPECT_EQ(r->x, 120 + 10);
  EXPECT_EQ(l->y, 320 - 26);
  // The same commands are placed again: two keys stood at 40 and 130, three stand at 5, 85 and
  // 165, so a centre key moves the outer ones apart.
  m.setInfo("hi", l, c, r);
  EXPECT_EQ(l->x, 120 - 115);
  EXPECT_EQ(c->x, 120 - 35);
  EXPECT_EQ(r->x, 120 + 45);
  EXPECT_EQ(c->y, 294);
}

TEST_F(DialogTest, MessageFrameSitsAboveTheBarAndTheSpinnerLowersTheText) {
  MsgDlg m;
  m.setInfo("Xin chờ", nullptr, nullptr, nullptr);
  m.paint(g);
  const Recorded* plain = textMark("Xin chờ");
  ASSERT_TRUE(plain);
  // The value is copied because the batch is cleared before the second paint, after which the mark
  // can no longer be read.
  const float plainY = plain->y;
  // The frame: a panel fill at (padLeft, h - dialog h - 38), w - 2 padLeft wide.
  bool frame = false;
  for (const Recorded& q : batch.quads()) {
    RectF b = q.bounds();
    if (b.x == 30 && b.y == 320 - 80 - 38 && b.w == 180 && b.h == 80) frame = true;
  }
  EXPECT_TRUE(frame);
  batch.clear();
  canvas().imgShuriken = GameCanvas::loadImage("/u/f.png");
  ASSERT_TRUE(canvas().imgShuriken);
  m.isWait = true;
  m.paint(g);
  const Recorded* waiting = textMark("Xin chờ");
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->y - plainY, 8);
  // The spinner, 16 x 16, centred on (hw, yt - 6).
  const int yt = 202 + (80 - mFont::tahoma_8b().fontHeight) / 2;
  auto spinner = quadsOf(canvas().imgShuriken);
  ASSERT_EQ(spinner.size(), 1u);
  EXPECT_EQ(spinner[0].bounds().x, 120 - 8);
  EXPECT_EQ(spinner[0].bounds().y, yt - 6 - 8);
}

TEST_F(DialogTest, CountDownClosesOnTheNMinusFirstUpdate) {
  auto m = std::make_shared<MsgDlg>();
  canvas().currentDialog = m;
  m->setInfo("wait", nullptr, nullptr, nullptr);
  m->timeShow = 500;
  // With timeShow at 500 the dialog outlives 498 updates and closes on the 499th. Checking in each
  // round catches a close that comes too early.
  for (int i = 1; i <= 498; ++i) {
    m->update();
    ASSERT_EQ(canvas().currentDialog, m) << i;
  }
  m->update();
  EXPECT_FALSE(canvas().currentDialog);
  EXPECT_EQ(m->timeShow, 0);
}

TEST_F(DialogTest, AMessageShownOverACountingWaitDoesNotCloseUnread) {
  auto m = std::make_shared<MsgDlg>();
  canvas().currentDialog = m;
  m->setInfo("wait", nullptr, nullptr, nullptr);
  m->timeShow = 500;
  // After 497 updates the old count is two short of closing. Unless setInfo() drops it, the new
  // message would vanish almost at once.
  for (int i = 0; i < 497; ++i) m->update();
  m->setInfo("Read me", nullptr, cmd(8882), nullptr);
  for (int i = 0; i < 1000; ++i) m->update();
  EXPECT_EQ(canvas().currentDialog, m);
}

}  // namespace
}  // namespace qel
