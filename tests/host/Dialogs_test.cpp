// The standard dialogs (the message dialog filled in place) and the slot tabs.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "platform/MyVector.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "ui/MenuDoiTab.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace qel {
namespace {

// A command as "caption|id|argument|x,y|w x h|listener".
std::string describe(const std::shared_ptr<Command>& cmd, const IActionListener* canvas) {
  if (!cmd) return "-";
  // The pointer form of any_cast gives null when the held type differs, so an empty argument, or
  // one of a type not tried here, reads "none".
  std::string arg = "none";
  if (const auto* i = std::any_cast<int>(&cmd->p)) arg = "int " + std::to_string(*i);
  if (const auto* s = std::any_cast<std::string>(&cmd->p)) arg = "text " + *s;
  if (const auto* v = std::any_cast<MyVector<std::any>>(&cmd->p)) {
    arg = "list";
    // List elements are matched by exact type and kept in order: a number held as int rather than
    // int16_t would drop out of the text, so the SMS row below also pins the type of its port.
    for (const std::any& e : v->snapshot()) {
      if (const auto* n = std::any_cast<int16_t>(&e)) arg += " short " + std::to_string(*n);
      if (const auto* t = std::any_cast<std::string>(&e)) arg += " text " + *t;
    }
  }
  // The listener is compared by identity, so "canvas" means the very object passed in, not just
  // some canvas.
  std::string who = !cmd->actionListener                  ? "none"
                    : cmd->actionListener.get() == canvas ? "canvas"
                                                          : "other";
  return cmd->caption + "|" + std::to_string(cmd->idAction) + "|" + arg + "|" +
         std::to_string(cmd->x) + "," + std::to_string(cmd->y) + "|" + std::to_string(cmd->w) +
         "x" + std::to_string(cmd->h) + "|" + who;
}

// Fixture for the message dialog. It makes its own canvas object the slot's instance, so a command
// that the dialogs build for the canvas is recognised by describe() through gc.
class DialogsTest : public test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    canvas().instance = gc;
    canvas().msgdlg = std::make_shared<MsgDlg>();
  }
  // Looked up on each call, because a test may replace msgdlg with a new dialog; a reference kept
  // from before would then point at the old one.
  MsgDlg& dlg() { return *canvas().msgdlg; }
  std::string left() { return describe(dlg().left, gc.get()); }
  std::string center() { return describe(dlg().center, gc.get()); }
  std::string right() { return describe(dlg().right, gc.get()); }

  std::shared_ptr<GameCanvas> gc = std::make_shared<GameCanvas>();
};

TEST_F(DialogsTest, EveryFillSetsItsCommandsAndShowsTheMessageDialog) {
  // Game area 512 x 300: half 256, the command line at 274.
  const TextTable& t = mResources::t();
  // The caller's own commands carry no position and no listener. Their row expects the fill to
  // place them as a pair and to leave caption, id, argument and the missing listener as they are.
  auto yes = std::make_shared<Command>("Mua", nullptr, 500, std::any(3));
  auto no = std::make_shared<Command>("Thôi", nullptr, 501);
  // One row is a call and the whole state it must leave. The 70 wide buttons sit around the half,
  // 256: a single or middle one starts at 256 - 35 = 221, the outer ones of three 80 to either
  // side at 141 and 301, and a pair at 256 - 80 = 176 and 256 + 10 = 266. The yes/no rows built
  // from ids also expect a middle command without caption that repeats the yes action and its
  // argument.
  struct Fill {
    std::string name;
    std::function<void()> call;
    std::string text, left, center, right;
    bool isWait;
    int timeShow;
    std::vector<std::string> log;
  } fills[] = {
      {"OK",
       [] { GameCanvas::startOKDlg("Xong"); },
       "Xong",
       "-",
       t.OK + "|8882|none|221,274|70x26|canvas",
       "-",
       false,
       0,
       {"OK:Xong"}},
      {"OK with an action",
       [] { GameCanvas::startOK("Lỗi", 8884); },
       "Lỗi",
       "-",
       t.OK + "|8884|none|221,274|70x26|canvas",
       "-",
       false,
       0,
       {"OK8884:Lỗi"}},
      {"wait",
       [] { GameCanvas::startWaitDlg("Đợi"); },
       "Đợi",
       "-",
       t.CANCEL + "|8882|none|221,274|70x26|canvas",
       "-",
       true,
       0,
       {"WAIT:Đợi"}},
      {"wait without cancel",
       [] { GameCanvas::startWaitDlgWithoutCancel(); },
       t.PLEASEWAIT,
       "-",
       "-",
       "-",
       true,
       500,
       {"WAITNC:" + t.PLEASEWAIT}},
      {"request wait",
       [] { GameCanvas::showRequestWait(mResources::t().PLEASEWAIT); },
       t.PLEASEWAIT,
       "-",
       t.CANCEL + "|8882|none|221,274|70x26|canvas",
       "-",
       false,
       0,
       {"REQWAIT:" + t.PLEASEWAIT}},
      {"yes/no",
       [] { GameCanvas::startYesNoDlg("Đi?", 8887, 12, 8888, 13); },
       "Đi?",
       t.YES + "|8887|int 12|141,274|70x26|canvas",
       "|8887|int 12|221,274|70x26|canvas",
       t.NO + "|8888|int 13|301,274|70x26|canvas",
       false,
       0,
       {"YESNO8887/8888:Đi?"}},
      {"yes/no without a no argument",
       [] { GameCanvas::startYesNoDlg("Đi?", 8889, std::string("An"), 8882); },
       "Đi?",
       t.YES + "|8889|text An|141,274|70x26|canvas",
       "|8889|text An|221,274|70x26|canvas",
       t.NO + "|8882|none|301,274|70x26|canvas",
       false,
       0,
       {"YESNO8889/8882:Đi?"}},
      {"yes/no with the caller's commands",
       [&] { GameCanvas::startYesNoDlg("Bán?", yes, no); },
       "Bán?",
       "Mua|500|int 3|176,274|70x26|none",
       "-",
       "Thôi|501|none|266,274|70x26|none",
       false,
       0,
       {"YESNO500/501:Bán?"}},
      {"web link",
       [&] { gc->openWeb("Mở", "Đóng", "http://a.invalid/x", "Tải?"); },
       "Tải?",
       "Mở|8881|text http://a.invalid/x|176,274|70x26|canvas",
       "-",
       "Đóng|8882|none|266,274|70x26|canvas",
       false,
       0,
       {}},
      {"SMS",
       [&] { gc->sendSms("Gửi", "Không", 8085, "DK 1", "Gửi tin?"); },
       "Gửi tin?",
       "Gửi|8883|list short 8085 text DK 1|176,274|70x26|canvas",
       "-",
       "Không|8882|none|266,274|70x26|canvas",
       false,
       0,
       {}},
  };
  for (const Fill& f : fills) {
    SCOPED_TRACE(f.name);
    // Each fill replaces a wait message that was counting towards closing itself.
    GameCanvas::startWaitDlgWithoutCancel("before");
    // A value that no row expects, so both the rows with 0 and the one with 500 pass only if the
    // fill sets the time itself.
    dlg().timeShow = 123;
    // Cleared after the wait message above, which showed the dialog and may have logged itself;
    // what is checked below then comes from f.call() alone.
    canvas().currentDialog.reset();
    canvas().dialogLog.clear();
    f.call();
    EXPECT_EQ(canvas().currentDialog, canvas().msgdlg);
    // At width 512 the text gets 412 pixels: a margin of 30 on each side and 40 more.
    EXPECT_EQ(dlg().info, mFont::tahoma_7b_white().wrapText(f.text, 512 - 60 - 40));
    EXPECT_EQ(left(), f.left);
    EXPECT_EQ(center(), f.center);
    EXPECT_EQ(right(), f.right);
    EXPECT_EQ(dlg().isWait, f.isWait);
    EXPECT_EQ(dlg().timeShow, f.timeShow);
    EXPECT_EQ(dlg().h, 80);
    EXPECT_EQ(canvas().dialogLog, f.log);
  }
}

// Words appended until the text wraps into `lines` lines at the width.
std::string textOfLines(int lines, int width) {
  // One short word is added at a time, so the line count grows by at most one a step and the loop
  // stops just as it reaches the wanted number; the check after it catches an overshoot.
  std::string s = "Một";
  const mFont& f = mFont::tahoma_7b_white();
  while (static_cast<int>(f.wrapText(s, width).size()) < lines) s += " chữ";
  EXPECT_EQ(static_cast<int>(f.wrapText(s, width).size()), lines);
  return s;
}

TEST_F(DialogsTest, WrapWidthFollowsTheMarginAndTheHeightTheLines) {
  // The height counts lines in this font, while the text itself is wrapped in tahoma_7b_white.
  const int lineH = mFont::tahoma_8b().fontHeight;
  // The rows stand on both sides of two limits. The margin is 10 up to width 176 (176 - 20 - 40 =
  // 116) and 30 from 177 (177 - 60 - 40 = 77). Four lines still fit the least height of 80; the
  // fifth makes it grow to the lines plus 20.
  struct Size {
    int w;
    int wrap;  // w - 2 x padLeft - 40
    int lines;
    int h;
  } sizes[] = {
      {176, 116, 4, 80},
      {176, 116, 5, 5 * lineH + 20},
      {177, 77, 4, 80},
      {177, 77, 5, 5 * lineH + 20},
  };
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + " wide, " + std::to_string(s.lines) + " lines");
    canvas().w = s.w;
    canvas().hw = s.w / 2;
    // Made after the width is set, so nothing the former dialog took from another width can carry
    // over.
    canvas().msgdlg = std::make_shared<MsgDlg>();
    const std::string text = textOfLines(s.lines, s.wrap);
    // The widths around it wrap otherwise, so the width used is the one asked for.
    ASSERT_NE(mFont::tahoma_7b_white().wrapText(text, s.wrap),
              mFont::tahoma_7b_white().wrapText(text, s.w == 176 ? 77 : 116));
    for (const auto& fill : std::vector<std::function<void()>>{
             [&] { GameCanvas::startOKDlg(text); },
             [&] { GameCanvas::startYesNoDlg(text, 1, {}, 2); },
             [&] { gc->openWeb("a", "b", "c", text); },
         }) {
      fill();
      EXPECT_EQ(dlg().info, mFont::tahoma_7b_white().wrapText(text, s.wrap));
      EXPECT_EQ(dlg().h, s.h);
    }
  }
}

TEST_F(DialogsTest, TheWaitMessageWithoutCancelClosesItselfOnThe499thFrame) {
  auto& c = canvas();
  c.bRun = true;
  c.lastActionTime = Clock::now();
  c.currentScreen = std::make_shared<test::CountingScreen>();
  // Gives the dialog three commands first, so the empty ones checked below show that the wait
  // message removed them.
  GameCanvas::startYesNoDlg("?", 1, {}, 2);
  GameCanvas::startWaitDlgWithoutCancel();
  EXPECT_EQ(left(), "-");
  EXPECT_EQ(center(), "-");
  EXPECT_EQ(right(), "-");
  // The time starts at 500, yet the dialog is gone one frame earlier than that number suggests: it
  // stands after 498 updates, and the 499th closes it with the time at 0.
  for (int frame = 1; frame <= 498; ++frame) gc->update();
  EXPECT_EQ(c.currentDialog, c.msgdlg);
  gc->update();
  EXPECT_EQ(c.currentDialog, nullptr);
  EXPECT_EQ(dlg().timeShow, 0);
}

TEST_F(DialogsTest, AMessageShownWhileTheWaitCountsStaysUntilAnswered) {
  auto& c = canvas();
  c.bRun = true;
  c.lastActionTime = Clock::now();
  c.currentScreen = std::make_shared<test::CountingScreen>();
  GameCanvas::startWaitDlgWithoutCancel();
  // 300 frames are fewer than the 499 the wait lasts, so its count is still running when the next
  // message takes over the same dialog object.
  for (int frame = 0; frame < 300; ++frame) gc->update();
  GameCanvas::startOKDlg("Đã nhận");
  // Longer than the 199 frames left of the old count and than a whole new one, so a count that
  // went on in either way would have closed the message.
  for (int frame = 0; frame < 600; ++frame) gc->update();
  EXPECT_EQ(c.currentDialog, c.msgdlg);
  EXPECT_EQ(dlg().info, mFont::tahoma_7b_white().wrapText("Đã nhận", 512 - 100));
}

// The slot-tab handle: a picture of 20 x 30 game pixels at (400, 100), pointer events in window
// pixels (zoom 2).
class SlotTabsTest : public test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    canvas().imgDoiTab = Image::_createImage(40, 60);
    QEL::pxImgDoiTab = 400;
    QEL::pyImgDoiTab = 100;
  }
  // The handle's position and drag flag are statics of QEL, not state of the slot, so they would
  // reach later tests if left set.
  void TearDown() override {
    QEL::pxImgDoiTab = 0;
    QEL::pyImgDoiTab = 0;
    QEL::isDragDoiTab = false;
    SlotTest::TearDown();
  }

 public:
  // These helpers are public because the gesture lambdas call them through a SlotTabsTest
  // reference, which protected access from the derived test class does not allow.
  void press(int x, int y) { MotherCanvas::gI().pointerPressed(2 * x, 2 * y); }
  void drag(int x, int y) { MotherCanvas::gI().pointerDragged(2 * x, 2 * y); }
  void release(int x, int y) { MotherCanvas::gI().pointerReleased(2 * x, 2 * y); }
  // Pointer events only record the gesture; the menu opens or closes when xuLyButtonDoiTab() looks
  // at it after the release.
  void tap(int x, int y) {
    press(x, y);
    release(x, y);
    GameCanvas::xuLyButtonDoiTab();
  }
  MenuDoiTab& tabs() { return *canvas().menuDoiTab; }
};

TEST_F(SlotTabsTest, ATapOnTheHandleOpensSixSlotTabsAndTheNextTapClosesThem) {
  tap(410, 115);
  ASSERT_TRUE(tabs().showMenu);
  // The tap is used up by the handle, so code that looks at the pointer later in the frame does
  // not act on it a second time.
  EXPECT_FALSE(canvas().isPointerJustRelease);
  EXPECT_FALSE(canvas().isPointerClick);
  // Holding the first list keeps it alive, so its address cannot be reused and the comparison at
  // the end really shows that a new list was made.
  std::shared_ptr<CommandList> first = tabs().menuItems;
  auto entries = first->snapshot();
  ASSERT_EQ(entries.size(), 6u);
  // The entries differ only in their argument, the slot number from 1 to 6; they have no listener
  // and share one action id.
  for (int k = 1; k <= 6; ++k) {
    const Command& e = *entries[static_cast<size_t>(k - 1)];
    EXPECT_EQ(e.caption, "");
    EXPECT_EQ(e.actionListener, nullptr);
    EXPECT_EQ(e.idAction, 11000899);
    EXPECT_EQ(std::any_cast<int>(e.p), k);
  }
  // The handle's edges belong to it.
  tap(420, 130);
  // (420, 130) is 400 + 20 and 100 + 30, so the far edges count as inside; the next test has x =
  // 421 miss.
  EXPECT_FALSE(tabs().showMenu);
  tap(400, 100);
  EXPECT_TRUE(tabs().showMenu);
  EXPECT_NE(tabs().menuItems, first);
}

TEST_F(SlotTabsTest, OnlyAClickReleasedOnTheHandleCounts) {
  struct Gesture {
    std::string name;
    std::function<void(SlotTabsTest&)> act;
    bool opens;
  } gestures[] = {
      {"a tap beside the handle", [](SlotTabsTest& t) { t.tap(421, 115); }, false},
      {"a tap above it", [](SlotTabsTest& t) { t.tap(410, 99); }, false},
      {"still pressed",
       [](SlotTabsTest& t) {
         t.press(410, 115);
         GameCanvas::xuLyButtonDoiTab();
       },
       false},
      {"a drag of 9 on both axes",
       [](SlotTabsTest& t) {
         // A move of 9 on each axis is still a tap: the handle stays put and the menu opens.
         t.press(405, 105);
         t.drag(414, 114);
         t.release(414, 114);
         GameCanvas::xuLyButtonDoiTab();
       },
       true},
      {"a drag of 10 moves the handle and opens nothing",
       [](SlotTabsTest& t) {
         // Ten pixels on one axis are enough for a drag. The handle follows from 400 to 410, so
         // the release at 415 lies on it and still opens nothing.
         t.press(405, 105);
         t.drag(415, 105);
         t.release(415, 105);
         GameCanvas::xuLyButtonDoiTab();
         EXPECT_EQ(QEL::pxImgDoiTab, 410);
       },
       false},
      {"a press elsewhere dragged onto the handle",
       [](SlotTabsTest& t) {
         // The release is on the handle but the press, at x = 380, was 20 to its left; ending
         // there is not enough.
         t.press(380, 115);
         t.drag(410, 115);
         t.release(410, 115);
         GameCanvas::xuLyButtonDoiTab();
       },
       false},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    // The drag row moves the handle and a tap may leave the menu open, so each gesture starts from
    // the same place with the menu closed.
    QEL::pxImgDoiTab = 400;
    QEL::pyImgDoiTab = 100;
    tabs().showMenu = false;
    g.act(*this);
    EXPECT_EQ(tabs().showMenu, g.opens);
  }
}

}  // namespace
}  // namespace qel
