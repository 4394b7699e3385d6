// The screen base: soft-key hit test, soft-key firing, the soft-key bar and the screen switch.
#include "host/mScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/HostTestSupport.h"
#include "render/mFont.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/Paint.h"

namespace qel {
namespace {

using test::CountingScreen;
using test::RecordingListener;
using test::softKey;

class ScreenBaseTest : public test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    // A game area of 200 x 100: soft keys from y 69 to 105; left 0-70, centre 65-135,
    // right 130-200.
    canvas().w = 200;
    canvas().h = 100;
    screen = std::make_shared<CountingScreen>();
    // The action numbers 1, 2 and 3 stand for left, centre and right; the tests read them back
    // from the listener to tell which key fired.
    screen->left = softKey(listener, 1);
    screen->center = softKey(listener, 2);
    screen->right = softKey(listener, 3);
    canvas().currentScreen = screen;
  }
  // Sets the pointer state directly, so a test can build combinations that real input would reach
  // only over several frames.
  void pointer(int x, int y, bool down, bool justReleased, bool click) {
    auto& c = canvas();
    c.px = x;
    c.py = y;
    c.isPointerDown = down;
    c.isPointerJustRelease = justReleased;
    c.isPointerClick = click;
  }
  // The state in the frame where a tap ends: no longer down, just released, and counted as a
  // click.
  void clickAt(int x, int y) { pointer(x, y, false, true, true); }

  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
  std::shared_ptr<CountingScreen> screen;
};

TEST_F(ScreenBaseTest, SoftKeyAreasIncludeTheirEdges) {
  // Both edges belong to an area, and neighbouring areas overlap: x 65 to 70 hits left and centre,
  // x 130 to 135 centre and right. So 64 is left alone, 65 is both and 71 is centre alone; y 68
  // and 106 are just outside.
  struct Case {
    int x, y;
    bool left, center, right;
  } cases[] = {
      {0, 69, true, false, false},    {70, 105, true, true, false},   {71, 80, false, true, false},
      {0, 68, false, false, false},   {0, 106, false, false, false},  {65, 80, true, true, false},
      {64, 80, true, false, false},   {135, 80, false, true, true},   {136, 80, false, false, true},
      {200, 105, false, false, true}, {201, 80, false, false, false}, {129, 80, false, true, false},
  };
  for (const Case& k : cases) {
    clickAt(k.x, k.y);
    EXPECT_EQ(mScreen::isCommandClicked(screen->left), k.left) << k.x << "," << k.y;
    EXPECT_EQ(mScreen::isCommandClicked(screen->center), k.center) << k.x << "," << k.y;
    EXPECT_EQ(mScreen::isCommandClicked(screen->right), k.right) << k.x << "," << k.y;
  }
}

TEST_F(ScreenBaseTest, OnlyAClickedReleaseFiresButTheTouchIsMarked) {
  pointer(10, 80, true, false, true);  // down, not released
  // keyTouch holds the touched place, 0 for left, 1 for centre and 2 for right, and -1 for none.
  // It is set to -1 first so that the mark can only come from this test.
  mScreen::st().keyTouch = -1;
  EXPECT_FALSE(mScreen::isCommandClicked(screen->left));
  EXPECT_EQ(mScreen::st().keyTouch, 0);
  pointer(150, 80, false, true, false);  // released after moving: not a click
  EXPECT_FALSE(mScreen::isCommandClicked(screen->right));
  EXPECT_EQ(mScreen::st().keyTouch, 2);
  // Inside the right area, but with no touch going on nothing is marked, so keyTouch keeps its -1.
  pointer(150, 80, false, false, true);  // neither down nor just released
  mScreen::st().keyTouch = -1;
  EXPECT_FALSE(mScreen::isCommandClicked(screen->right));
  EXPECT_EQ(mScreen::st().keyTouch, -1);
  // Asking about an empty soft-key place is allowed and is simply no hit.
  EXPECT_FALSE(mScreen::isCommandClicked(nullptr));
}

TEST_F(ScreenBaseTest, PlacedCommandHitsItsRectangleGrownByThree) {
  auto placed = std::make_shared<Command>("ok", listener, 9);
  placed->x = 50, placed->y = 40, placed->w = 20, placed->h = 10;  // hit box 47-73 x 37-53
  // Three is added on every side: 50 - 3 = 47 to 50 + 20 + 3 = 73 across and 40 - 3 = 37 to 40 +
  // 10 + 3 = 53 down, edges included. Each miss lies one beyond an edge.
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{47, 37, true},  {73, 53, true},  {46, 40, false},
               {74, 40, false}, {50, 36, false}, {50, 54, false}};
  for (const Case& k : cases) {
    clickAt(k.x, k.y);
    EXPECT_EQ(mScreen::isCommandClicked(placed), k.hit) << k.x << "," << k.y;
    // The focus follows the pointer both ways: a miss takes it off again.
    EXPECT_EQ(placed->isFocus, k.hit);
  }
  // Focus needs only the pointer inside the box, while a hit also needs the release.
  pointer(60, 45, true, false, true);  // pressed inside, not yet released
  EXPECT_FALSE(mScreen::isCommandClicked(placed));
  EXPECT_TRUE(placed->isFocus);
  // Placed at x 0: a soft key whatever its size.
  screen->left->x = 0, screen->left->y = 40, screen->left->w = 300, screen->left->h = 300;
  // The point lies in the 300 x 300 rectangle but above the soft-key band, which begins at y 69,
  // so a hit would mean that the rectangle had been used.
  clickAt(10, 45);
  EXPECT_FALSE(mScreen::isCommandClicked(screen->left));
  clickAt(10, 80);
  EXPECT_TRUE(mScreen::isCommandClicked(screen->left));
}

TEST_F(ScreenBaseTest, WithADialogOpenItsSoftKeysAreTested) {
  auto dialog = std::make_shared<Dialog>();
  dialog->left = softKey(listener, 11);
  dialog->right = softKey(listener, 13);
  canvas().currentDialog = dialog;
  // Not part of the dialog and not shown, yet the chat line's right command is also accepted in
  // the right area while a dialog is open.
  auto chatRight = softKey(listener, 21);
  ChatTextField::gI().right = chatRight;

  clickAt(150, 80);
  EXPECT_TRUE(mScreen::isCommandClicked(dialog->right));
  EXPECT_TRUE(mScreen::isCommandClicked(chatRight));
  EXPECT_FALSE(mScreen::isCommandClicked(screen->right));
  EXPECT_EQ(mScreen::st().keyTouch, 2);
  clickAt(10, 80);
  EXPECT_TRUE(mScreen::isCommandClicked(dialog->left));
  EXPECT_FALSE(mScreen::isCommandClicked(screen->left));
  // The screen's own centre command must not show through where the dialog has none.
  clickAt(100, 80);  // no centre command in the dialog
  EXPECT_FALSE(mScreen::isCommandClicked(screen->center));
}

// While the chat line is shown its "Chat" and "Đóng" stand in the left and right places: a tap
// there hits them and not the screen's own keys, and the screen base fires them.
TEST_F(ScreenBaseTest, TheShownChatLinesKeysTakeTheSidePlaces) {
  ChatTextField& chat = ChatTextField::gI();
  chat.left = softKey(listener, 41);
  chat.right = softKey(listener, 43);
  chat.isShow = true;
  struct Case {
    int x;
    // For each tap: whether the chat line's left and right commands are hit, then whether the
    // screen's own are.
    bool chatLeft, chatRight, ownLeft, ownRight;
  } cases[] = {{10, true, false, false, false}, {190, false, true, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    clickAt(k.x, 90);
    EXPECT_EQ(mScreen::isCommandClicked(chat.left), k.chatLeft);
    EXPECT_EQ(mScreen::isCommandClicked(chat.right), k.chatRight);
    EXPECT_EQ(mScreen::isCommandClicked(screen->left), k.ownLeft);
    EXPECT_EQ(mScreen::isCommandClicked(screen->right), k.ownRight);
  }
  clickAt(100, 90);  // the centre stays the screen's
  EXPECT_TRUE(mScreen::isCommandClicked(screen->center));

  // Each tap is set up afresh and carried through updateKey, so the listener gets one action for
  // each side, in the order of the taps.
  for (int x : {10, 190}) {
    clickAt(x, 90);
    screen->updateKey();
  }
  EXPECT_EQ(listener->actions, (std::vector<int>{41, 43}));
  // Hidden, the line's keys are not hit.
  chat.isShow = false;
  clickAt(10, 90);
  EXPECT_FALSE(mScreen::isCommandClicked(chat.left));
  EXPECT_TRUE(mScreen::isCommandClicked(screen->left));
}

TEST_F(ScreenBaseTest, AMultiLinePopupMakesTheCentreAreaHitAnyCommand) {
  ChatPopup::st().currentMultilineChatPopup = std::make_shared<ChatPopup>();
  // This command belongs to none of the screen's three places, so only the popup's rule can make
  // it hit.
  auto other = softKey(listener, 30);
  clickAt(100, 80);
  EXPECT_TRUE(mScreen::isCommandClicked(other));
  EXPECT_EQ(mScreen::st().keyTouch, 1);
  // Only the centre area is widened in this way; in the left area an unrelated command is still no
  // hit.
  clickAt(20, 80);
  EXPECT_FALSE(mScreen::isCommandClicked(other));
}

TEST_F(ScreenBaseTest, UpdateKeyFiresTheSoftKeysAndSendsThemToAShownChatLine) {
  auto& c = canvas();
  // Entry 5 is the centre key, 12 the left and 13 the right. All are pressed at once, so the
  // recorded order 2, 1, 3 shows that the centre is handled first.
  c.keyPressedz[5] = c.keyPressedz[12] = c.keyPressedz[13] = true;
  screen->updateKey();
  EXPECT_EQ(listener->actions, (std::vector<int>{2, 1, 3}));
  // A press that was used is cleared, otherwise the next frame would fire the command again.
  EXPECT_FALSE(c.keyPressedz[5] || c.keyPressedz[12] || c.keyPressedz[13]);

  listener->actions.clear();
  ChatTextField& chat = ChatTextField::gI();
  chat.isShow = true;
  chat.left = softKey(listener, 41);
  chat.right = softKey(listener, 43);
  // The chat line's centre command is set to show that it is not used: the centre press still
  // reaches the screen's action 2, while left and right go to 41 and 43.
  chat.center = softKey(listener, 42);
  c.keyPressedz[5] = c.keyPressedz[12] = c.keyPressedz[13] = true;
  screen->updateKey();
  EXPECT_EQ(listener->actions, (std::vector<int>{2, 41, 43}));

  listener->actions.clear();
  chat.isShow = false;
  clickAt(20, 90);
  mScreen::st().keyTouch = 0;
  screen->updateKey();
  EXPECT_EQ(listener->actions, (std::vector<int>{1}));
  // The tap is used up once it has fired: the release is cleared and the touch mark goes back to
  // -1.
  EXPECT_FALSE(c.isPointerJustRelease);
  EXPECT_EQ(mScreen::st().keyTouch, -1);
}

TEST_F(ScreenBaseTest, SwitchClearsTheKeysAndRunsTheLeaveHookEvenOfItself) {
  auto& c = canvas();
  c.keyPressedz.fill(true);
  c.keyHold.fill(true);
  c.isPointerJustRelease = true;
  // The screen is already the current one; switching to it still counts as leaving it, so its hook
  // runs.
  screen->switchToMe();
  EXPECT_EQ(screen->leaves, 1);
  EXPECT_EQ(c.currentScreen, screen);
  for (bool k : c.keyPressedz) EXPECT_FALSE(k);
  for (bool k : c.keyHold) EXPECT_FALSE(k);
  EXPECT_FALSE(c.isPointerJustRelease);

  auto next = std::make_shared<CountingScreen>();
  next->switchToMe();
  // Only the screen being left has its hook run: the old one is now at 2 and the new one still at
  // 0.
  EXPECT_EQ(screen->leaves, 2);
  EXPECT_EQ(next->leaves, 0);
  EXPECT_EQ(c.currentScreen, next);
}

TEST_F(ScreenBaseTest, ACommandWithoutListenerGoesToTheInGameDispatcher) {
  QEL::resetForTests();
  // The null listener sends the command to the in-game dispatcher, and the number is that of its
  // slot tab row, with the slot as the argument.
  auto tab = std::make_shared<Command>("", nullptr, 11000899, std::any(7));
  tab->performAction();  // slot 7 does not exist: nothing happens
  EXPECT_EQ(QEL::slotIfMade(7), nullptr);
  // This one has a listener, but the action number 0 means that there is nothing to perform, so
  // the listener hears nothing.
  auto none = std::make_shared<Command>("", listener, 0);
  none->performAction();
  EXPECT_TRUE(listener->actions.empty());
}

TEST_F(ScreenBaseTest, TheBarShowsWhatCoversTheScreen) {
  // These commands are only drawn and not fired, so they need no listener.
  auto cmd = [](const char* caption) { return std::make_shared<Command>(caption, nullptr, 1); };
  screen->left = cmd("Trái");
  screen->center = cmd("Giữa");
  screen->right = cmd("Phải");
  auto popup = std::make_shared<ChatPopup>();
  popup->cmdNextLine = cmd("Tiếp");
  ChatTextField& chat = ChatTextField::gI();
  chat.left = cmd("Gửi");
  chat.right = cmd("Xóa");
  // Each row puts one cover over the screen and names the commands the bar should show then. With
  // keys false the bar is expected to be the bare band, without any soft keys.
  struct Cover {
    std::string name;
    std::function<void()> set;
    std::shared_ptr<Command> l, c, r;
    bool keys;
  } covers[] = {
      {"nothing", [] {}, screen->left, screen->center, screen->right, true},
      {"a speech popup", [&] { ChatPopup::st().currentMultilineChatPopup = popup; }, nullptr,
       popup->cmdNextLine, nullptr, true},
      {"the chat line", [&] { chat.isShow = true; }, chat.left, chat.center, chat.right, true},
      {"a dialog", [&] { canvas().currentDialog = std::make_shared<Dialog>(); }, {}, {}, {}, false},
      {"the menu", [&] { canvas().menu->showMenu = true; }, {}, {}, {}, false},
  };
  for (const Cover& k : covers) {
    SCOPED_TRACE(k.name);
    // All covers are taken off before the next one is set; otherwise they would pile up and a
    // later row would be tested under an earlier one.
    ChatPopup::st().currentMultilineChatPopup.reset();
    chat.isShow = false;
    canvas().currentDialog.reset();
    canvas().menu->showMenu = false;
    k.set();
    // The first drawing takes what the screen paints and the second is built from the expected
    // Paint calls, so the comparison needs no stored picture.
    test::Drawing d, ref;
    screen->paint(d.g);
    Paint::paintSoftKeyBand(ref.g);
    if (k.keys) Paint::paintSoftKeys(ref.g, k.l, k.c, k.r);
    EXPECT_EQ(d.marks(), ref.marks());
    // Two empty drawings would also be equal, so the bar must have drawn something.
    EXPECT_FALSE(d.marks().empty());
  }
}

TEST(ScreenBaseItemHeight, IsTheBoldFontsHeightPlusEight) {
  // There is no fixture here, so the test makes its own slot and enters it, which gives
  // mScreen::st() a state to return. The scope is declared after the slot and so ends before it.
  Slot slot(0);
  SlotScope scope(slot);
  EXPECT_EQ(mScreen::st().ITEM_HEIGHT, mFont::tahoma_8b().fontHeight + 8);
}

}  // namespace
}  // namespace qel
