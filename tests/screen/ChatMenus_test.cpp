// The chat's menus through the dispatcher: the private tab of a player found or made, the tab
// menu, a hidden last tab, the block switches with their answers, a chat line's player menu, the
// two report dialogs with the line they send, and the message window's height in key mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/SocialTestSupport.h"
#include "ui/ChatManager.h"
#include "ui/ChatTextField.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"

namespace qel {
namespace {

using test::Sent;

using test::Entries;

// The tabs belong to the manager's instance, while the two block switches sit in the static state
// beside it. Both are reset, or a tab or switch left by one test would change the counts and
// labels of the next.
class ChatMenusTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    ChatManager::st().instance.reset();
    ChatManager::st().blockGlobalChat = ChatManager::st().blockPrivateChat = false;
    auto& c = GameCanvas::st();
    c.isTouch = true;
    // The tests dereference both input dialogs directly, so they must exist before the first
    // command; one already made is kept.
    if (!c.input2Dlg) c.input2Dlg = std::make_shared<Input2Dlg>();
    if (!c.inputDlg) c.inputDlg = std::make_shared<InputDlg>();
  }
  static ChatManager& chat() { return ChatManager::gI(); }
  // The text of the shown message dialog, its lines joined.
  static std::string dialogText() {
    // Empty text means that the message dialog is not the one shown, even if it still holds old
    // lines. The lines are joined with no separator.
    auto& c = GameCanvas::st();
    if (!c.msgdlg || c.currentDialog != c.msgdlg) return "";
    std::string out;
    for (const std::string& l : c.msgdlg->info) out += l;
    return out;
  }
  // Names come in tab order, so a position here is the same number that `currentTabIndex` holds.
  static std::vector<std::string> owners() {
    std::vector<std::string> out;
    for (const auto& t : chat().chatTabs.snapshot()) out.push_back(t->ownerName);
    return out;
  }
  // Both fields are overwritten on each call, so nothing typed for an earlier step stays behind.
  static void type(const std::string& a, const std::string& b) {
    auto& d = *GameCanvas::st().input2Dlg;
    d.tfInput->setText(a);
    d.tfInput2->setText(b);
  }
};

TEST_F(ChatMenusTest, APlayersPrivateTabIsFoundOrMadeAndTheListWindowsClose) {
  const size_t standing = owners().size();
  // The first 12002 makes the tab; 12004 and the second 12002 must find it again, so the count
  // stays at `standing` + 1 in all three rounds. The window flags are raised each round so that
  // their closing is seen each time.
  for (int id : {12002, 12004, 12002}) {
    SCOPED_TRACE(id);
    scr().isPaintFriend = scr().isPaintParty = scr().isPaintFindParty = true;
    screen().actionPerform(id, std::string("Bình"));
    EXPECT_EQ(owners().size(), standing + 1);
    EXPECT_EQ(chat().currentTabIndex, static_cast<int>(standing));
    EXPECT_EQ(screen().textsTitle, "Bình");
    EXPECT_TRUE(scr().isPaintMessage);
    EXPECT_FALSE(scr().isPaintFriend || scr().isPaintParty || scr().isPaintFindParty);
  }
  // The tab menu: every tab, then the two others; a tab chosen opens.
  Entries tabs;
  // Action 12001 takes the tab's index as an int, which the expected entries list as "?" where a
  // string argument would show its text.
  for (size_t i = 0; i < standing; ++i) tabs.push_back({owners()[i], 12001, "?"});
  tabs.push_back({"Bình", 12001, "?"});
  tabs.push_back({"Chặn tin nhắn", 12006, ""});
  tabs.push_back({"Báo lỗi với Admin", 12008, ""});
  screen().messageMenu();
  EXPECT_TRUE(scr().isChatTabMenu);
  menu().showMenu = false;
  screen().messageMenu();
  EXPECT_EQ(test::entriesOf(menu().menuItems->snapshot()), tabs);
  screen().actionPerform(12001, 1);
  EXPECT_EQ(chat().currentTabIndex, 1);
  EXPECT_EQ(screen().textsTitle, owners()[1]);

  // Hiding the last tab while current: the one before it opens.
  chat().currentTabIndex = static_cast<int>(standing);
  // The command takes the tab itself, not its index. The private tab stands at index `standing`,
  // so once it is gone that index is past the end and the current one has to step back by one.
  screen().actionPerform(120051, chat().chatTabs.elementAt(static_cast<int>(standing)));
  EXPECT_EQ(owners().size(), standing);
  EXPECT_EQ(chat().currentTabIndex, static_cast<int>(standing) - 1);
  EXPECT_EQ(screen().textsTitle, owners().back());
  EXPECT_TRUE(scr().isPaintMessage);
}

// Four standing tabs and the two fixed entries make six. A private tab left by another test would
// make it seven, hence the fresh manager.
TEST_F(ChatMenusTest, TheStandingTabsMakeASixItemTabMenu) {
  screen().messageMenu();
  EXPECT_EQ(menu().menuItems->size(), 6);
}

TEST_F(ChatMenusTest, TheBlockSwitchesFlipAndSayTheirState) {
  EXPECT_EQ(menuOf(12006), (Entries{{"Chặn kênh thế giới: Tắt", 120061, ""},
                                    {"Chặn chat riêng: Tắt", 120062, ""}}));
  struct Case {
    int id;
    // A pointer to member lets one loop read whichever switch the case flips.
    bool ChatManagerState::*flag;
    std::string said;
    bool after;
  };
  // The cases run in order on shared state: world chat goes on, then off again, then private chat
  // goes on. The menu read after the loop therefore shows "Tắt" for the first and "Bật" for the
  // second.
  const Case cases[] = {
      {120061, &ChatManagerState::blockGlobalChat, "Chặn kênh thế giới: Bật", true},
      {120061, &ChatManagerState::blockGlobalChat, "Chặn kênh thế giới: Tắt", false},
      {120062, &ChatManagerState::blockPrivateChat, "Chặn chat riêng: Bật", true},
  };
  for (const Case& c : cases) {
    // A switch is local: it queues nothing for the server and answers with a dialog.
    EXPECT_EQ(act(c.id), std::vector<Sent>{});
    EXPECT_EQ(ChatManager::st().*c.flag, c.after);
    EXPECT_EQ(dialogText(), c.said);
  }
  EXPECT_EQ(menuOf(12006), (Entries{{"Chặn kênh thế giới: Tắt", 120061, ""},
                                    {"Chặn chat riêng: Bật", 120062, ""}}));
}

TEST_F(ChatMenusTest, AChatLinesPlayerMenuByTheOpenWindows) {
  struct Case {
    bool party, message;
    Entries items;
  };
  // Each list extends the one before it. The two "Xem thông tin" entries are different commands:
  // 110804 carries no name, 1108041 carries the player's.
  const Case cases[] = {
      {false, false, {{"Chat riêng", 12002, "Bình"}, {"Kết bạn", 110803, "Bình"}}},
      {true,
       false,
       {{"Chat riêng", 12002, "Bình"}, {"Kết bạn", 110803, "Bình"}, {"Xem thông tin", 110804, ""}}},
      {true,
       true,
       {{"Chat riêng", 12002, "Bình"},
        {"Kết bạn", 110803, "Bình"},
        {"Xem thông tin", 110804, ""},
        {"Di chuyển tới", 14020, "Bình"},
        {"Xem thông tin", 1108041, "Bình"}}},
  };
  for (const Case& c : cases) {
    scr().isPaintParty = c.party;
    scr().isPaintMessage = c.message;
    EXPECT_EQ(menuOf(12009, std::string("Bình")), c.items);
  }
}

TEST_F(ChatMenusTest, TheReportsToTheAdministrators) {
  EXPECT_EQ(menuOf(12008), (Entries{{"Mã rương", 120081, ""}, {"Thẻ cào", 12007, ""}}));
  auto& c = GameCanvas::st();
  // Both steps of the card report use this one dialog; the id on its centre command, 120071 or
  // 120072, tells which step is being asked.
  auto& d = *c.input2Dlg;
  const std::vector<Sent> nothing;
  // Step one: an empty value keeps the report at step two; "Thẻ cào" starts over.
  act(12007);
  EXPECT_EQ(c.currentDialog, c.input2Dlg);
  ASSERT_TRUE(d.center);
  EXPECT_EQ(d.center->idAction, 120071);
  type("V", "");
  EXPECT_EQ(act(120071), nothing);
  EXPECT_EQ(dialogText(), "Bạn chưa nhập thông tin mệnh giá.");
  EXPECT_EQ(screen().cardReportStep, 2);
  act(12007);
  // Starting over also empties the collected text, so the "V" of the abandoned attempt cannot turn
  // up in a later report.
  EXPECT_EQ(screen().cardReportStep, 1);
  EXPECT_EQ(screen().cardReportText, "");
  type("", "10");
  EXPECT_EQ(act(120071), nothing);
  EXPECT_EQ(dialogText(), "Bạn chưa nhập thông tin loại thẻ");
  // The whole report.
  act(12007);
  type("V", "10");
  // A complete first step sends nothing yet; it only moves the dialog on to the second pair of
  // fields.
  EXPECT_EQ(act(120071), nothing);
  EXPECT_EQ(c.currentDialog, c.input2Dlg);
  EXPECT_EQ(d.center->idAction, 120072);
  type("S", "");
  EXPECT_EQ(act(120072), nothing);
  EXPECT_EQ(dialogText(), "Bạn chưa nhập thông tin khoảng thời gian nạp.");
  type("S", "T");
  // The line joins all four answers, "V" and "10" having been kept since step one. The refused
  // attempt with an empty period left no trace in it.
  EXPECT_EQ(
      act(120072), requestsOf([] {
        Service::gI().adminChat("Loại thẻ: V, Mệnh giá: 10, Số seri: S, Khoảng thời gian nạp: T");
      }));
  EXPECT_EQ(c.currentDialog, nullptr);

  // The phone number: 11 digits at most, then the labelled line.
  act(120081);
  EXPECT_EQ(c.currentDialog, c.inputDlg);
  EXPECT_EQ(c.inputDlg->tfInput->maxTextLenght, 11);
  EXPECT_EQ(c.inputDlg->center->caption, "OK");
  EXPECT_EQ(act(120082), nothing);
  EXPECT_EQ(dialogText(), "Bạn chưa nhập số điện thoại đăng ký.");
  // The refusal replaced the input dialog with a message, so the dialog is opened again before the
  // number is typed.
  act(120081);
  c.inputDlg->tfInput->setText("0901234567");
  EXPECT_EQ(act(120082),
            requestsOf([] { Service::gI().adminChat("Số điện thoại đăng ký: 0901234567"); }));
}

TEST_F(ChatMenusTest, InKeyModeTheMessageWindowNearTheBottomIsShorter) {
  auto& c = GameCanvas::st();
  c.isTouch = false;
  // Only `isTouch` differs between the two openings below. On this canvas the window is 148 high
  // in key mode and 200 in touch mode.
  test::setCanvasSize(320, 220);
  screen().openMessage();
  EXPECT_EQ(scr().popupH, 200 - 52);
  EXPECT_TRUE(ChatTextField::gI().isShow);
  // In key mode the chat line opens together with the window, and the screen's own left command is
  // gone.
  EXPECT_EQ(screen().left, nullptr);
  c.isTouch = true;
  screen().openMessage();
  EXPECT_EQ(scr().popupH, 200);
}

}  // namespace
}  // namespace qel
