// The main game menu and its sub-menus as tables of captions and ids in both languages: the
// chat line's hold, the register item of quick-play accounts, the Myself menu's kept commands,
// the protection menu by state, the exit question's layout, and "Cấu hình", which reaches the
// login screen's own handler.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handlers/HandlerTestSupport.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"

namespace qel {
namespace {

using Entry = std::pair<std::string, int>;
using Entries = std::vector<Entry>;

// Fixture for the menu tables. A builder fills the canvas's one Menu; the helpers read it back as
// caption and id pairs, so a test compares the whole menu at once, its order included.
class MenusTest : public test::HandlerTest {
 protected:
  static GameScr& screen() { return GameScr::gI(); }
  static Menu& menu() { return *GameCanvas::st().menu; }
  // The shown menu's entries; empty when it is closed.
  static Entries shown() {
    Entries out;
    // A closed menu may still hold its last items, so the flag is checked before the list; a menu
    // with no list at all counts as empty too.
    if (!menu().showMenu || !menu().menuItems) return out;
    for (const auto& c : menu().menuItems->snapshot()) out.emplace_back(c->caption, c->idAction);
    return out;
  }
  // Unlike shown(), this ignores showMenu: it gives the last list set, open or closed. The shared
  // pointers keep those commands alive after another menu has replaced them, which lets a test
  // compare identity.
  static std::vector<std::shared_ptr<Command>> shownCommands() {
    return menu().menuItems ? menu().menuItems->snapshot()
                            : std::vector<std::shared_ptr<Command>>{};
  }
  // Lowers the flag only; the item list stays as it was.
  static void closeMenu() { menu().showMenu = false; }
  // The builder's menu in the language (0 Vietnamese, 1 English).
  static Entries built(void (GameScr::*builder)(), int language) {
    // The language goes first because the captions are taken while the builder runs. Closing the
    // menu next makes a builder that opens nothing come out as an empty table instead of the
    // previous menu's.
    mResources::setLanguage(language);
    closeMenu();
    (screen().*builder)();
    Entries out = shown();
    // The entries are already copied, so going back to Vietnamese can't change them, and the next
    // build starts from the same language.
    mResources::setLanguage(0);
    return out;
  }
};

TEST_F(MenusTest, TheMainMenuInBothLanguages) {
  // Level 2 is below the level from which the register item can appear, so the tables hold
  // whatever account name is set.
  me().clevel = 2;
  EXPECT_EQ(built(&GameScr::doMainMenu, 0), (Entries{{"Bản thân", 110001},
                                                     {"MenuAuto", 110021},
                                                     {"MenuAuto VIP", 11},
                                                     {"Tổng hợp", 110003},
                                                     {"Tính năng", 110006},
                                                     {"Tin nhắn", 110018},
                                                     {"Thủ khố", 110014},
                                                     {"Tự sát", 110020},
                                                     {"Khu Vực", 110016},
                                                     {"Thoát", 110004}}));
  // Same ids in the same order. "Thủ khố", "Tự sát" and "Khu Vực" keep their Vietnamese captions
  // in English.
  EXPECT_EQ(built(&GameScr::doMainMenu, 1), (Entries{{"Myself", 110001},
                                                     {"MenuAuto", 110021},
                                                     {"MenuAuto VIP", 11},
                                                     {"General", 110003},
                                                     {"Feature", 110006},
                                                     {"Message", 110018},
                                                     {"Thủ khố", 110014},
                                                     {"Tự sát", 110020},
                                                     {"Khu Vực", 110016},
                                                     {"Exit", 110004}}));
  // These are the commands of the English build, the last one made. None names a listener or
  // carries a parameter; the config item in the general menu is the one that does name a listener.
  for (const auto& c : shownCommands()) {
    EXPECT_EQ(c->actionListener, nullptr) << c->caption;
    EXPECT_FALSE(c->p.has_value()) << c->caption;
  }
}

TEST_F(MenusTest, AQuickPlayAccountFromLevelThreeIsAskedToRegisterFirst) {
  struct Case {
    int level;
    std::optional<std::string> user;
    bool asked;
  };
  // The item needs level 3 or more and a name that is empty or begins with "tmpusr". "xtmpusr"
  // only contains it, so it doesn't count, and a name that was never set differs from an empty
  // one.
  const Case cases[] = {
      {3, "tmpusr7", true}, {3, "", true},         {9, "tmpusr", true},      {2, "tmpusr7", false},
      {3, "abc", false},    {3, "xtmpusr", false}, {3, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(c.user.value_or("(none)"));
    me().clevel = c.level;
    SelectServerScr::st().uname = c.user;
    const Entries menu = built(&GameScr::doMainMenu, 0);
    ASSERT_FALSE(menu.empty());
    const Entry first = c.asked ? Entry{"Xác thực tài khoản", 1100181} : Entry{"Bản thân", 110001};
    EXPECT_EQ(menu.front(), first);
    // The register item is put in front of the ten usual ones and replaces none of them: 10 + 1 =
    // 11.
    EXPECT_EQ(menu.size(), c.asked ? 11u : 10u);
  }
}

TEST_F(MenusTest, TheMenuKeyOpensNothingForFourFramesAfterAChatLine) {
  screen().onChatFromMe("chào", mResources::t().publicChatTexts[0]);
  // The hold is counted in updates. Presses after updates 1 to 4 open nothing, and the press after
  // the fifth opens the menu.
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    screen().update();
    // Closed before each press, so the flag read below can come only from that press. The screen's
    // own menu is the soft key's command, not the Menu returned by the fixture's menu().
    closeMenu();
    screen().menu->performAction();  // the "Menu" soft key
    EXPECT_EQ(menu().showMenu, frame == 5);
  }
}

TEST_F(MenusTest, TheSubMenusInBothLanguages) {
  struct Case {
    const char* what;
    void (GameScr::*builder)();
    Entries vi, en;
  };
  // Each row pairs a builder with its Vietnamese and English tables; the ids must match across the
  // two, only captions differ. The clan ids jump from 11000664 to 11000666.
  const Case cases[] = {
      {"Myself",
       &GameScr::myselfMenu,
       {{"Hành trang", 1100011},
        {"Kỹ năng", 1100012},
        {"Tiềm năng", 1100013},
        {"Thông tin", 1100014},
        {"Trang bị", 1100015},
        {"Thú Cưỡi", 1100016},
        {"Vĩ Thú", 1100017},
        {"Mệnh cách", 1100018}},
       {{"Inventory", 1100011},
        {"Skill", 1100012},
        {"Potential", 1100013},
        {"Info", 1100014},
        {"Equipment", 1100015},
        {"Mounts", 1100016},
        {"Bijuu", 1100017},
        {"Mệnh cách", 1100018}}},
      {"general",
       &GameScr::generalMenu,
       {{"Bản đồ", 110002},
        {"Nhiệm vụ", 1100032},
        {"Gia tộc", 1100033},
        {"Vòng xoay may mắn", 1100034},
        {"Cấu hình", 1004}},
       {{"Map", 110002},
        {"Quest", 1100032},
        {"Clan", 1100033},
        {"Lucky draw", 1100034},
        {"Config", 1004}}},
      {"feature",
       &GameScr::featureMenu,
       {{"Bảo vệ tài khoản", 1100067},
        {"Nhóm", 1100062},
        {"Bạn bè", 1100063},
        {"Thù Địch", 1100064},
        {"Trạng thái PK", 1100065},
        {"Tự động", 1100068}},
       {{"Protect account", 1100067},
        {"Party", 1100062},
        {"Friend", 1100063},
        {"Enemy", 1100064},
        {"PK status", 1100065},
        {"Auto", 1100068}}},
      {"PK modes",
       &GameScr::pkMenu,
       {{"PK Thường", 11000651}, {"PK Phe", 11000652}, {"PK Đồ Sát", 11000653}},
       {{"PK normal", 11000651}, {"PK team", 11000652}, {"PK Berserker", 11000653}}},
      {"clan tabs",
       &GameScr::clanMenu,
       {{"Thông tin", 11000661},
        {"Thành viên", 11000662},
        {"Nhà Kho", 11000663},
        {"Thống Kê", 11000664},
        {"Thần Thú", 11000666}},
       {{"Info", 11000661},
        {"Member", 11000662},
        {"Warehouse", 11000663},
        {"Statistic", 11000664},
        {"Guardian", 11000666}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(built(c.builder, 0), c.vi);
    EXPECT_EQ(built(c.builder, 1), c.en);
    for (const auto& cmd : shownCommands()) {
      // "Cấu hình" carries the login screen as its listener, so the null check can't apply to it;
      // its own test is at the end.
      if (cmd->idAction == 1004) continue;
      EXPECT_EQ(cmd->actionListener, nullptr) << cmd->caption;
      EXPECT_FALSE(cmd->p.has_value()) << cmd->caption;
    }
  }
}

TEST_F(MenusTest, TheMyselfMenuKeepsAllItsCommandsButTheMounts) {
  // The preview flag and the scroll offsets start away from their reset values, so the checks
  // below prove that opening the menu wrote them.
  scr().isUpgradePreview = true;
  scr().scrMain->cmy = scr().scrMain->cmtoY = 40;
  scr().scrInfo->cmx = 12;
  screen().myselfMenu();
  const auto items = shownCommands();
  ASSERT_EQ(items.size(), 8u);
  // The comparison is by pointer: the kept commands must be the very objects in the menu. Item 5,
  // the mounts, is left out, so from there on the positions differ: kept command 5 is menu item 6.
  const std::vector<std::shared_ptr<Command>> kept(screen().myselfCommands.begin(),
                                                   screen().myselfCommands.end());
  EXPECT_EQ(kept, (std::vector<std::shared_ptr<Command>>{items[0], items[1], items[2], items[3],
                                                         items[4], items[6], items[7]}));
  EXPECT_FALSE(scr().isUpgradePreview);
  EXPECT_EQ(scr().scrMain->cmy, 0);
  EXPECT_EQ(scr().scrMain->cmtoY, 0);
  EXPECT_EQ(scr().scrInfo->cmx, 0);
  // Opened again, the kept commands are the new ones.
  screen().myselfMenu();
  EXPECT_EQ(screen().myselfCommands[0], shownCommands()[0]);
  // items still holds the first set, so a new command can't reuse an old one's address and the
  // inequality means a new object.
  EXPECT_NE(screen().myselfCommands[0], items[0]);
}

TEST_F(MenusTest, TheProtectionMenuFollowsTheProtectionState) {
  struct Case {
    int state;
    Entries menu;
  };
  // State 1 offers all that state 2 does, with the unlock item in front. State 3 must leave no
  // entries, which built() can show because it closes the menu beforehand.
  const Case cases[] = {
      {0, {{"Kích hoạt", 11000671}}},
      {1, {{"Mở khóa", 11000672}, {"Huỷ bảo vệ", 11000674}, {"Đổi mật khẩu", 11000673}}},
      {2, {{"Huỷ bảo vệ", 11000674}, {"Đổi mật khẩu", 11000673}}},
      {3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    scr().typeActive = static_cast<int8_t>(c.state);
    EXPECT_EQ(built(&GameScr::protectMenu, 0), c.menu);
  }
  scr().typeActive = 1;
  EXPECT_EQ(
      built(&GameScr::protectMenu, 1),
      (Entries{{"Unlock", 11000672}, {"Cancel protection", 11000674}, {"Change pass", 11000673}}));
}

TEST_F(MenusTest, TheExitQuestionIsSizedByItsLines) {
  screen().askExit();  // the message dialog made
  // The padding read below belongs to this object, and later calls of askExit are checked through
  // the same reference.
  MsgDlg& dlg = *GameCanvas::st().msgdlg;
  const std::string text = mResources::t().exitQuestion;
  // Widths at which the question takes four and five lines.
  auto linesAt = [&](int w) {
    // The wrap width is the canvas width less both paddings and 40 more, the same sum as in the
    // check of dlg.info.
    return mFont::tahoma_7b_white().wrapText(text, w - 2 * dlg.padLeft - 40).size();
  };
  int four = 0, five = 0;
  // Steps of 2 from 301 visit odd widths only, down to 63. The first hit is kept, so each result
  // is the widest odd width with that line count.
  for (int w = 301; w > 61; w -= 2) {
    if (!four && linesAt(w) == 4) four = w;
    if (!five && linesAt(w) == 5) five = w;
  }
  ASSERT_TRUE(four && five) << "no odd width gives four and five lines";
  for (int w : {four, five}) {
    SCOPED_TRACE(w);
    test::setCanvasSize(w, 240);
    // With the old dialog dropped, the equality below shows that this call opened it. The canvas
    // size is set earlier, as the layout is worked out in the call.
    GameCanvas::st().currentDialog.reset();
    screen().askExit();
    EXPECT_EQ(GameCanvas::st().currentDialog, GameCanvas::st().msgdlg);
    EXPECT_EQ(dlg.info, mFont::tahoma_7b_white().wrapText(text, w - 2 * dlg.padLeft - 40));
    ASSERT_NE(dlg.left, nullptr);
    ASSERT_NE(dlg.right, nullptr);
    EXPECT_EQ(dlg.center, nullptr);
    EXPECT_EQ(Entry(dlg.left->caption, dlg.left->idAction), Entry("Có", 1100041));
    EXPECT_EQ(Entry(dlg.right->caption, dlg.right->idAction), Entry("Không", 1));
    EXPECT_EQ(dlg.left->actionListener, nullptr);
    EXPECT_EQ(dlg.right->actionListener, nullptr);
    // Half the odd width drops its fraction.
    EXPECT_EQ(std::make_pair(dlg.left->x, dlg.left->y), std::make_pair((w - 1) / 2 - 80, 214));
    // For a width of 201 the half is 100: the left button stands at 20 and the right one at 110.
    // Their y is 26 above the bottom of the 240 high canvas.
    EXPECT_EQ(std::make_pair(dlg.right->x, dlg.right->y), std::make_pair((w - 1) / 2 + 10, 214));
    EXPECT_FALSE(dlg.isWait);
    // Four lines give a height of 80. Five are counted with the line height of tahoma_8b plus 20,
    // although the text is wrapped with tahoma_7b_white.
    EXPECT_EQ(dlg.h, w == four ? 80 : 5 * mFont::tahoma_8b().fontHeight + 20);
  }
}

TEST_F(MenusTest, ConfigOpensTheLoginScreensOptionsNotTheDispatcher) {
  std::vector<int> dispatched;
  // The probe notes every id that reaches the dispatcher, so an empty list at the end means the
  // command went to its listener.
  scr().actionProbe = [&](int row) {
    dispatched.push_back(row);
    return true;
  };
  screen().generalMenu();
  const auto items = shownCommands();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[4]->actionListener, LoginScr::gI());
  // Closed first, so the entries read afterwards belong to the menu the command opens.
  closeMenu();
  items[4]->performAction();
  EXPECT_TRUE(dispatched.empty());
  // The login screen's options, with its key-mode item since the game is on.
  Entries options;
  // The expected table comes from the login screen itself: the test fixes which menu opens, not
  // what is in it.
  for (const auto& c : LoginScr::gI()->optionsMenu()->snapshot())
    options.emplace_back(c->caption, c->idAction);
  EXPECT_EQ(shown(), options);
  // The probe holds a reference to the local vector and must not outlive it.
  scr().actionProbe = nullptr;
}

}  // namespace
}  // namespace qel
