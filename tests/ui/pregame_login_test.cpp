// The login screen: layout clamps, the prefill from the stored account, soft keys and focus,
// OK handing over the pending account, the options menu per state and the password reset.
#include <gtest/gtest.h>

#include <fstream>

#include "net/Session_ME.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "world/CharCountDown.h"

namespace qel {
namespace {

// Drives the login screen through its own commands: a test sets the canvas, records or stored
// account, calls perform, performAction, press or tap, then reads the fields, soft keys, dialogs
// and records that result. The helpers give it the screen, a screen rebuilt for another canvas,
// the open menu and the message on show.
class LoginTest : public test::PreGameTest {
 protected:
  std::shared_ptr<LoginScr> login() { return LoginScr::gI(); }
  // Size and touch flag go in before the screen is constructed, because the tests read field
  // widths and soft keys straight off the new object. Changing the canvas afterwards would test
  // the old layout.
  std::shared_ptr<LoginScr> rebuild(int w, int h, bool touch) {
    test::setCanvasSize(w, h);
    auto& c = canvas();
    c.isTouch = touch;
    c.loginScr = std::make_shared<LoginScr>();
    return login();
  }
  // Pairs caption with action in menu order, so one comparison catches a wrong text, a wrong
  // action, a missing item or a changed order.
  std::vector<std::pair<std::string, int>> menuItems() {
    std::vector<std::pair<std::string, int>> out;
    auto items = canvas().menu->menuItems;
    // A menu with no item list yields an empty result instead of a null dereference.
    for (int i = 0; items && i < items->size(); ++i)
      out.emplace_back(items->elementAt(i)->caption, items->elementAt(i)->idAction);
    return out;
  }
  // Gives the message dialog only while it is the current dialog. A null result therefore also
  // covers a msgdlg that exists while another dialog is up, which is what the ASSERT_NE checks
  // rely on.
  std::shared_ptr<MsgDlg> message() {
    auto& c = canvas();
    return c.currentDialog == c.msgdlg ? c.msgdlg : nullptr;
  }
};

TEST_F(LoginTest, LayoutClampsTheFieldsAndPlacesThem) {
  int item = mScreen::st().ITEM_HEIGHT;
  // The expected widths fit w - 30 held between 135 and 155: 150 gives 120, raised to 135; 180
  // gives 150, kept; 300 gives 270, cut to 155. Heights 160 and 161 sit on either side of the
  // switch from fixed rows at 20 and 55 to rows placed from half the height (161 / 2 = 80). The
  // password row is 35 below the account row in both.
  struct Case {
    int w, h;
    int wC, userY, passY;
  } cases[] = {
      {150, 300, 135, 150 - item - 5, 185 - item - 5},
      {180, 300, 150, 150 - item - 5, 185 - item - 5},
      {300, 300, 155, 150 - item - 5, 185 - item - 5},
      {512, 160, 155, 20, 55},
      {512, 161, 155, 80 - item - 5, 115 - item - 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    auto scr = rebuild(k.w, k.h, true);
    EXPECT_EQ(scr->wC, k.wC);
    EXPECT_EQ(scr->tfUser->width, k.wC);
    EXPECT_EQ(scr->tfUser->y, k.userY);
    EXPECT_EQ(scr->tfPass->y, k.passY);
    // The offset is 77, half of the widest field (155 / 2), and does not follow wC. At 512 wide
    // the fields start at 256 - 77 = 179.
    EXPECT_EQ(scr->tfUser->x, k.w / 2 - 77);
    EXPECT_EQ(scr->tfPass->x, k.w / 2 - 77);
    EXPECT_EQ(scr->tfUser->height, item + 2);
    EXPECT_EQ(scr->tfUser->inputType, TField::kLettersDigits);
    EXPECT_EQ(scr->tfPass->inputType, TField::kPassword);
    EXPECT_TRUE(scr->tfUser->isFocus);
    EXPECT_FALSE(scr->tfPass->isFocus);
  }
  // Soft keys as built: OK on the right only on a wide touch canvas.
  auto wide = rebuild(320, 300, true);
  EXPECT_EQ(wide->center, nullptr);
  EXPECT_EQ(wide->right, wide->cmdLogin);
  // One pixel below the limit: at 319 OK moves to the centre key and the right key clears the
  // account field, although the canvas is still a touch one.
  auto narrow = rebuild(319, 300, true);
  EXPECT_EQ(narrow->center, narrow->cmdLogin);
  EXPECT_EQ(narrow->right, narrow->tfUser->cmdClear);
  EXPECT_EQ(narrow->left, narrow->cmdMenu);
  EXPECT_EQ(narrow->cmdMenu->idAction, LoginScr::kForgotPassword);
}

// Each field is judged by itself: with "other" typed and no password, the account stays and only
// the password is filled. A temporary account is the exception and clears typed text too.
TEST_F(LoginTest, PrefillFollowsTheStoredAccount) {
  struct Case {
    const char* what;
    std::optional<std::string> uname;
    std::string userBefore, passBefore;
    std::string userAfter, passAfter;
  } cases[] = {
      {"no stored account keeps the fields", std::nullopt, "typed", "", "typed", ""},
      {"stored account fills empty fields", "hero7", "", "", "hero7", "pw7"},
      {"stored account keeps typed fields", "hero7", "other", "", "other", "pw7"},
      {"temporary account empties both", "tmpusr55", "typed", "secret", "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto scr = login();
    // The one screen serves all rounds, so both fields are set again each time. They must be set
    // before switchToMe, which does the prefill.
    scr->tfUser->setText(k.userBefore);
    scr->tfPass->setText(k.passBefore);
    auto& s = SelectServerScr::st();
    s.uname = k.uname;
    // The password is stored in every round, even without an account. The first case thus shows
    // that a password with no account name beside it is not filled in.
    s.pass = "pw7";
    scr->switchToMe();
    EXPECT_EQ(scr->tfUser->text, k.userAfter);
    EXPECT_EQ(scr->tfPass->text, k.passAfter);
    EXPECT_EQ(canvas().currentScreen, scr);
    EXPECT_FALSE(canvas().isGPRS);
    EXPECT_EQ(scr->left->idAction, LoginScr::kForgotPassword);
  }
  EXPECT_TRUE(RMS::loadRMS("random", RMS::Kind::value).has_value());
}

TEST_F(LoginTest, ShownFromTheGameLeadsBackAndMakesNoDeviceId) {
  auto scr = login();
  scr->showFromGame(true);
  EXPECT_EQ(canvas().currentScreen, scr);
  EXPECT_EQ(scr->left->caption, "Hủy");
  EXPECT_EQ(scr->left->idAction, LoginScr::kBackToGame);
  // The counterpart of the last check in PrefillFollowsTheStoredAccount: switchToMe leaves a
  // "random" record, showFromGame does not.
  EXPECT_FALSE(RMS::loadRMS("random", RMS::Kind::value).has_value());
  scr->left->performAction();
  EXPECT_TRUE(GameScr::isCurrent());
}

TEST_F(LoginTest, OnlyShownFromServerSelectionItEmptiesTheCountdowns) {
  // A reference to the game screen's own list; a copy would still hold two entries after the
  // screen emptied the original.
  auto& list = GameScr::st().vCountDown;
  list.addElement(std::make_shared<CharCountDown>(1, -1, "a", 0));
  list.addElement(std::make_shared<CharCountDown>(2, -1, "b", 1));
  auto scr = login();
  // This must come before switchToMe. In the other order the list would already be empty and the
  // check for 2 could not tell the two ways of showing apart.
  scr->showFromGame(true);
  EXPECT_EQ(list.size(), 2);
  scr->switchToMe();
  EXPECT_EQ(list.size(), 0);
}

TEST_F(LoginTest, OkHandsOverOnlyAWholeAccount) {
  struct Case {
    std::string user, pass;
    bool handedOver;
  } cases[] = {{"newbie", "np1", true}, {"newbie", "", false}, {"", "np1", false}};
  for (const Case& k : cases) {
    auto scr = login();
    scr->switchToMe();
    auto& s = SelectServerScr::st();
    // Marker values, set again each round because the first case overwrites them. With "newbie"
    // and no password both must survive, so a half account changes neither half.
    s.unameChange = "before";
    s.passChange = "beforepw";
    // The texts go in after switchToMe, whose prefill could otherwise replace them.
    scr->tfUser->setText(k.user);
    scr->tfPass->setText(k.pass);
    scr->cmdLogin->performAction();
    EXPECT_EQ(canvas().currentScreen, canvas().selectsvScr);
    EXPECT_EQ(s.unameChange, k.handedOver ? k.user : "before");
    EXPECT_EQ(s.passChange, k.handedOver ? k.pass : "beforepw");
  }
}

TEST_F(LoginTest, SoftKeysAndFocusFollowTheLayout) {
  auto scr = rebuild(512, 300, false);
  scr->switchToMe();
  auto& c = canvas();
  frame();
  EXPECT_EQ(scr->center, scr->cmdLogin);
  press(2);  // up from the account field: the remember item
  // Focus 0 is the account field, 1 the password field and 2 the remember item. Up from 0 wraps to
  // 2, and down from 2 wraps to 0.
  EXPECT_EQ(scr->focus, 2);
  EXPECT_FALSE(scr->tfUser->isFocus);
  frame();
  EXPECT_EQ(scr->center, scr->cmdCheck);
  EXPECT_EQ(scr->cmdCheck->caption, "Bỏ");  // isCheck starts true
  // The flag is changed directly, so the caption catches up only once a frame has run.
  scr->isCheck = false;
  frame();
  EXPECT_EQ(scr->cmdCheck->caption, "Nhớ");
  press(8);  // down from the remember item: back to the account field
  EXPECT_EQ(scr->focus, 0);
  EXPECT_TRUE(scr->tfUser->isFocus);
  EXPECT_EQ(scr->right, scr->tfUser->cmdClear);
  press(8);
  EXPECT_EQ(scr->focus, 1);
  EXPECT_TRUE(scr->tfPass->isFocus);
  EXPECT_EQ(scr->right, scr->tfPass->cmdClear);

  // Taps: a field, the remember box (flips), elsewhere (no flip).
  scr->isCheck = true;
  tap(scr->tfUser->x + 3, scr->tfUser->y + 3);
  EXPECT_EQ(scr->focus, 0);
  tap(scr->tfUser->x - 20, c.hh + 40);
  EXPECT_EQ(scr->focus, 2);
  EXPECT_FALSE(scr->isCheck);
  // The flag went from true to false at the tap before. A second flip would make it true again, so
  // false here shows that this tap missed the box; the focus stays at 2 as well.
  tap(scr->tfUser->x + 61, c.hh + 50);
  EXPECT_EQ(scr->focus, 2);
  EXPECT_FALSE(scr->isCheck);

  // Touch layout: no centre key, OK on the right, whatever the focus.
  auto touch = rebuild(512, 300, true);
  touch->switchToMe();
  // Focus 2 puts cmdCheck on the centre key in the key layout, so it is the case that would show a
  // centre key wrongly set on touch.
  touch->focus = 2;
  frame();
  EXPECT_EQ(touch->center, nullptr);
  EXPECT_EQ(touch->right, touch->cmdLogin);
}

TEST_F(LoginTest, OptionsMenuPerState) {
  // Each switch offers the state that is not in force: lowGraphic 1 offers 10041 and 0 offers
  // 10042; screenConfig "1" offers 10043, while "0" or no file offers 10044. Both analog captions
  // carry action 1100035, so only the text tells them apart.
  struct Case {
    const char* what;
    bool touch;
    std::optional<int> lowGraphic;
    std::optional<std::string> screenConfig;
    bool loginCurrent;
    bool analog;
    std::vector<std::pair<std::string, int>> items;
  } cases[] = {
      {"touch, from the login screen",
       true,
       std::nullopt,
       std::nullopt,
       true,
       false,
       {{"Màn hình nhỏ", 10044}, {"Khu Vực", 1006}, {"Xóa bộ nhớ tạm", 1009}}},
      {"keys, low graphics, small window, from the game",
       false,
       1,
       "1",
       false,
       false,
       {{"Tăng đồ họa (cho máy mạnh)", 10041},
        {"Màn hình lớn", 10043},
        {"Khu Vực", 1006},
        {"Phím Analog", 1100035}}},
      {"keys, high graphics, analog keys",
       false,
       0,
       "0",
       false,
       true,
       {{"Giảm đồ họa (cho máy yếu)", 10042},
        {"Màn hình nhỏ", 10044},
        {"Khu Vực", 1006},
        {"Phím cảm ứng", 1100035}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto scr = rebuild(512, 300, k.touch);
    // The rounds share one home folder. A case without a value must delete the record, or it would
    // run with the one an earlier round left.
    if (k.lowGraphic)
      RMS::saveRMS("lowGraphic", Bytes{static_cast<int8_t>(*k.lowGraphic)});
    else
      RMS::deleteRMS("lowGraphic");
    std::filesystem::remove(home.path() / "screenConfig.txt");
    if (k.screenConfig) std::ofstream(home.path() / "screenConfig.txt") << *k.screenConfig;
    canvas().isAnalog = k.analog;
    // The current screen has to be settled before the menu opens, since it decides which items are
    // offered and who listens to them.
    if (k.loginCurrent)
      scr->switchToMe();
    else
      GameScr::gI().switchToMe();
    scr->perform(LoginScr::kOptions, {});
    EXPECT_TRUE(canvas().menu->showMenu);
    EXPECT_EQ(menuItems(), k.items);
    auto items = canvas().menu->menuItems;
    // The last item differs by origin: clearing the cache (1009) is handled by the login screen,
    // the analog switch (1100035) by the game screen.
    auto last = items->elementAt(items->size() - 1);
    if (k.loginCurrent)
      EXPECT_TRUE(isListener(last->actionListener, scr.get()));
    else
      EXPECT_EQ(last->actionListener, GameScr::st().instance);
  }
}

TEST_F(LoginTest, OptionsWriteTheirRecordsAndAskForARestart) {
  auto scr = login();
  // Planted so that their removal can be seen: "5" must go with the change of window size,
  // "xq_part" with the clearing of the cache.
  RMS::saveRMS("5", Bytes{1});
  RMS::saveRMS("xq_part", Bytes{0, 0});
  scr->perform(LoginScr::kLowGraphics, {});
  EXPECT_EQ(RMS::loadRMSByte("lowGraphic"), 1);
  EXPECT_EQ(canvas().dialogLog.back(), "OK8885:Xin khởi động lại game.");
  scr->perform(LoginScr::kHighGraphics, {});
  EXPECT_EQ(RMS::loadRMSByte("lowGraphic"), 0);
  scr->perform(LoginScr::kSmallWindow, {});
  EXPECT_EQ(RMS::loadLevelScreen(), 1);
  EXPECT_FALSE(RMS::loadRMS("5", RMS::Kind::data).has_value());
  scr->perform(LoginScr::kLargeWindow, {});
  EXPECT_EQ(RMS::loadLevelScreen(), 0);
  scr->perform(LoginScr::kClearCache, {});
  EXPECT_FALSE(RMS::loadRMS("xq_part", RMS::Kind::data).has_value());

  // Starts at 0, so the -1 read at the end comes from the confirmation and not from the earlier
  // value.
  RMS::saveRMS("indLanguage", Bytes{0});
  scr->perform(LoginScr::kChangeRegion, {});
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->left->idAction, LoginScr::kChangeRegionConfirmed);
  EXPECT_EQ(message()->right->idAction, 8882);
  message()->left->performAction();
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_EQ(RMS::loadRMSByte("indLanguage"), -1);
}

TEST_F(LoginTest, PasswordResetAsksThenConnectsToOneServerWhole) {
  peer::LoginRoad road;
  std::unique_ptr<peer::Peer> server = peer::listPeer(road.script());
  peer::Peer& peer = *server;
  std::string port = std::to_string(peer.port());
  // The first entry holds the peer's port and 7, the second holds port 1 and 8. The members set
  // below match the second, so keeping any of them while connecting to the first would fail the
  // checks on PORT and serverLogin.
  useList("Vi:127.0.0.1:" + port + ":7:0,En:127.0.0.2:1:8:1");
  auto& m = GameMidlet::st();
  m.PORT = 1;  // the last choice was another server
  m.serverLogin = 8;
  auto scr = login();
  scr->switchToMe();

  scr->perform(LoginScr::kForgotPassword, {});
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->left->idAction, LoginScr::kResetConfirmed);
  message()->left->performAction();
  std::shared_ptr<InputDlg> input = canvas().inputDlg;
  EXPECT_EQ(canvas().currentDialog, input);

  // No name: told so, nothing sent.
  input->tfInput->setText("");
  scr->perform(LoginScr::kResetName, {});
  EXPECT_EQ(canvas().dialogLog.back(), "OK:Bạn chưa nhập tên tài khoản");

  input->tfInput->setText("lostone");
  scr->perform(LoginScr::kResetName, {});
  // The name is kept in strNick, which later steps use: it appears in the message of
  // kResetNotByPhone and is the single text of the request.
  EXPECT_EQ(scr->strNick, "lostone");
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->left->idAction, LoginScr::kResetByPhone);
  EXPECT_EQ(message()->right->idAction, LoginScr::kResetNotByPhone);

  scr->perform(LoginScr::kResetNotByPhone, {});
  EXPECT_EQ(canvas().dialogLog.back(),
            "OK:Để lấy mật khẩu cho 'lostone'. Bạn phải sử dụng số điện thoại đăng ký cho tài "
            "khoản này.");

  scr->perform(LoginScr::kResetByPhone, {});
  EXPECT_EQ(m.IP, "127.0.0.1");
  EXPECT_EQ(m.PORT, peer.port());
  EXPECT_EQ(m.serverLogin, 7);
  ASSERT_TRUE(serverGot(road, "forgetPass")) << peer.dump();
  EXPECT_EQ(road.requests().back().texts, std::vector<std::string>{"lostone"});
  auto log = canvas().dialogLog;
  // Stops the test before size() - 2 can wrap around on a log with fewer than two entries.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "WAIT:Đang kết nối");
  EXPECT_EQ(log.back(), "WAIT:Xin chờ");
}

TEST_F(LoginTest, PasswordResetWithoutAServerListStops) {
  useList("");
  auto scr = login();
  // A name is given, so a missing name cannot be the reason that nothing is sent.
  scr->strNick = "lostone";
  // A dialog is put up first; otherwise the null check below would hold even if the reset left
  // dialogs alone.
  canvas().currentDialog = canvas().msgdlg;
  scr->perform(LoginScr::kResetByPhone, {});
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_TRUE(SendQueue::gI().empty());
  EXPECT_FALSE(Session_ME::gI().connected.load());
}

}  // namespace
}  // namespace qel
