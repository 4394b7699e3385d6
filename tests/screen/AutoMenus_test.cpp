// The auto-play menus of the in-game screen through the dispatcher: the auto menu by task and
// map, the massacre and NPC menus and the NPC visit, the two number dialogs, the three text
// lists on the alert window and the rented-bot removal, the extra-settings menu, the stop and
// the notice switch.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormLatHinh.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "host/GameCanvas.h"
#include "platform/RMS.h"
#include "screen/GameScr_nav_support.h"
#include "ui/ChatManager.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Entries = std::vector<Key>;

// Drives the auto-play menus by command id, as a chosen entry would: act performs the id and
// returns the requests it sent, menuOf lists the captions and ids of the menu that opened, and
// confirm fills in a number dialog. A menu stays in place after menuOf, so entry can then fetch a
// command and its argument for the next act. Settings, lists, the menu, the dialog and the stored
// records live in shared state that outlasts a single action, so SetUp clears what the tests
// compare, and the order of steps within a test matters.
class AutoMenusTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Code::st().auto_.reset();
    Code::st().vBotVXMMs.removeAllElements();
    Code::st().vGiayDatVX.removeAllElements();
    scr().mobTemplateList.removeAllElements();
    scr().vNpc.removeAllElements();
    canvas().menu->showMenu = false;
    canvas().currentDialog.reset();
    // Map 2 is one where the auto menu has no "Auto NV" entry, which fixes the entry positions
    // used below.
    TileMap::st().mapID = 2;
    // Two tests check that no record was written, so none may be left from before.
    RMS::deleteRMS("List_acc");
    RMS::deleteRMS("List_second");
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // An empty argument stands for a command that carries none, a case that several ids treat
  // differently.
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  // The menu the id showed, as caption and id; empty when none opened.
  static Entries menuOf(int id) {
    // Lowered first, so that a menu left open by an earlier step is not taken for the answer of
    // this id.
    canvas().menu->showMenu = false;
    act(id);
    Entries out;
    if (canvas().menu->showMenu)
      for (const auto& c : canvas().menu->menuItems->snapshot()) out.push_back(keyOf(c));
    return out;
  }
  // Reads the menu shown last, so call it after menuOf and before another menu opens.
  static std::shared_ptr<Command> entry(int i) { return canvas().menu->menuItems->elementAt(i); }
  static InputDlg& dlg() { return *canvas().inputDlg; }
  // Types the text into the open dialog and performs its "Đặt".
  static void confirm(const std::string& text) {
    // A fatal failure here ends this helper, not the test that called it.
    ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
    dlg().tfInput->setText(text);
    // Takes the id from the dialog's own centre command, so one helper serves both number dialogs.
    act(dlg().center->idAction);
  }
};

TEST_F(AutoMenusTest, TheAutoMenuByTaskAndMap) {
  // These six entries follow the head in all five cases, whatever the task or map.
  const Entries tail = {{"NPC", 1100071},       {"Item Buy", 1100091},  {"Item Sell", 11000792},
                        {"Item Nhặt", 1100076}, {"Item Del", 11000761}, {"Item Vứt", 11000799}};
  struct Case {
    const char* what;
    bool task;
    int map;
    Entries head;
  };
  // A running task replaces the whole head with the one entry that stops it, even on map 27.
  // Without a task, "Auto NV" is offered on maps 27, 1 and 72 and not on map 2.
  const Case cases[] = {
      {"a task", true, 27, {{"Tắt Auto", 1100073}}},
      {"map 27", false, 27, {{"Auto NV", 1100074}, {"Tàn sát", 1100069}, {"Auto Tà Thú", 1100075}}},
      {"map 1", false, 1, {{"Auto NV", 1100074}, {"Tàn sát", 1100069}, {"Auto Tà Thú", 1100075}}},
      {"map 72", false, 72, {{"Auto NV", 1100074}, {"Tàn sát", 1100069}, {"Auto Tà Thú", 1100075}}},
      {"map 2", false, 2, {{"Tàn sát", 1100069}, {"Auto Tà Thú", 1100075}}},
  };
  auto& code = Code::st();
  code.aPickUpRangeValue = 150;
  code.aSPgameValue = 30;
  code.isANhatXa = false;
  CodePhu::st().aSpeedNextMap = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Any task would do; the massacre is at hand.
    code.auto_ = c.task ? code.tanSat : nullptr;
    TileMap::st().mapID = static_cast<int16_t>(c.map);
    Entries expected = c.head;
    expected.insert(expected.end(), tail.begin(), tail.end());
    // The numbers in these captions are the settings assigned above: 150, 30 and 4.
    for (const Key& k : Entries{{"Nhặt Xa", 1100080},
                                {"KC Nhặt: 150", 1100081},
                                {"SPGame: 30", 1100087},
                                {"SPNextMap: 4", 22},
                                {"Tự động", 1100068}})
      expected.push_back(k);
    EXPECT_EQ(menuOf(110021), expected);
  }
  // The captions of the values of this moment.
  code.auto_.reset();
  struct Value {
    bool far;
    int range;
    const char* pick;
    const char* distance;
  };
  // A range of 0 or less reads "Nhặt Full", and 1 is the first shown as a number. The far pick-up
  // changes its own caption and not that of the range.
  for (const Value& v :
       {Value{true, 0, "Hút VP", "Nhặt Full"}, Value{false, -5, "Nhặt Xa", "Nhặt Full"},
        Value{false, 1, "Nhặt Xa", "KC Nhặt: 1"}}) {
    SCOPED_TRACE(v.range);
    code.isANhatXa = v.far;
    code.aPickUpRangeValue = v.range;
    const Entries m = menuOf(110021);
    // Map 2 is still set from the last case: two head entries and six of the tail put the far
    // pick-up at index 8 and the range at 9, of 13 in all.
    ASSERT_EQ(m.size(), 13u);
    EXPECT_EQ(m[8].first, v.pick);
    EXPECT_EQ(m[9].first, v.distance);
  }
  // 1100080 flips the far pick-up; 1100073 stops the task.
  code.isANhatXa = false;
  act(1100080);
  EXPECT_TRUE(code.isANhatXa);
  code.auto_ = code.tanSat;
  act(1100073);
  EXPECT_FALSE(code.auto_);
}

TEST_F(AutoMenusTest, TheMassacreMenuListsTheTemplatesSeen) {
  EXPECT_EQ(menuOf(1100069), (Entries{{"Tàn sát all", 1100070}}));
  // The missing argument is what makes this entry mean every monster; the others share its id and
  // carry a template.
  EXPECT_FALSE(entry(0)->p.has_value());
  auto mob = [](int id, const char* name) {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(id);
    t->name = name;
    return t;
  };
  const auto wolf = mob(12, "Sói"), bear = mob(40, "Gấu");
  scr().mobTemplateList.addElement(wolf);
  scr().mobTemplateList.addElement(bear);
  EXPECT_EQ(menuOf(1100069),
            (Entries{{"Tàn sát all", 1100070}, {"Sói", 1100070}, {"Gấu", 1100070}}));
  // Choosing one starts the massacre of that template on this map; "all" of every monster.
  TileMap::st().mapID = 5;
  auto skill = std::make_shared<Skill>();
  auto skillTemplate = std::make_shared<SkillTemplate>();
  skill->template_ = skillTemplate;
  me().myskill = skill;
  // Entry 0 is "Tàn sát all", so entry 2 is the second template, 40.
  act(1100070, entry(2)->p);
  auto& code = Code::st();
  EXPECT_EQ(code.auto_, code.tanSat);
  EXPECT_EQ(code.tanSat->mobTemplateId, 40);
  // Starting again without an argument must overwrite the 40 of the start before; -1 means no
  // particular template.
  act(1100070);
  EXPECT_EQ(code.tanSat->mobTemplateId, -1);
}

TEST_F(AutoMenusTest, TheNpcMenuHasOneEntryPerTemplateAndTheVisitTeleportsWhenFar) {
  auto keeper = std::make_shared<NpcTemplate>();
  keeper->npcTemplateId = 6;
  keeper->name = "Thủ kho";
  auto smith = std::make_shared<NpcTemplate>();
  smith->npcTemplateId = 9;
  smith->name = "Thợ rèn";
  // Adds to vNpc in call order, which decides who stands for a template in the menu.
  auto npc = [](const std::shared_ptr<NpcTemplate>& t, int x, int y) {
    auto n = std::make_shared<Npc>();
    n->template_ = t;
    n->cx = x;
    n->cy = y;
    scr().vNpc.addElement(n);
    return n;
  };
  const auto first = npc(keeper, 322, 100), second = npc(keeper, 500, 100);
  npc(smith, 600, 100);
  EXPECT_EQ(menuOf(1100071), (Entries{{"Thủ kho", 1100072}, {"Thợ rèn", 1100072}}));
  // Two characters share the keeper's template, and the entry carries the one added first.
  EXPECT_EQ(std::any_cast<std::shared_ptr<Npc>>(entry(0)->p), first);

  TileMap::st().pxw = TileMap::st().pxh = 2000;
  struct Case {
    const char* what;
    std::shared_ptr<Npc> npc;
    int meX, meY;
    bool teleports;
  };
  // Distance is horizontal and absolute: 322 - 300 = 22 needs no move, even with 800 pixels
  // between them in height, while 322 - 299 = 23 and 523 - 500 = 23 do.
  const Case cases[] = {
      {"22 pixels, far below", first, 300, 900, false},
      {"23 pixels", first, 299, 100, true},
      {"23 pixels the other way", second, 523, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    me().cx = c.meX;
    me().cy = c.meY;
    const std::vector<Sent> out = act(1100072, std::any(c.npc));
    ASSERT_FALSE(out.empty());
    // The template id goes out as two bytes, high byte first, and the same request ends the visit
    // from near and from far.
    EXPECT_EQ(out.back(), request(40, {0, 6}));
    EXPECT_EQ(out.size() > 1, c.teleports);
    // When far, the move (command 1) must go before the menu request.
    EXPECT_EQ(out.front().command, c.teleports ? 1 : 40);
  }
  EXPECT_TRUE(act(1100072).empty());  // no argument: nothing
}

TEST_F(AutoMenusTest, TheNumberDialogs) {
  auto& code = Code::st();
  code.aPickUpRangeValue = 150;
  act(1100081);
  ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
  EXPECT_EQ(dlg().info, std::vector<std::string>{"KC Nhặt"});
  EXPECT_EQ(dlg().tfInput->text, "150");
  EXPECT_EQ(keyOf(dlg().center), Key("Đặt", 1100085));
  // The order matters: "x" is no number and keeps the -5 accepted just before it, and "0" then
  // shows that the field still takes values. Negative ranges are not refused here.
  for (auto [typed, range] : {std::pair{"200", 200}, {"-5", -5}, {"x", -5}, {"0", 0}}) {
    SCOPED_TRACE(typed);
    act(1100081);
    confirm(typed);
    EXPECT_EQ(code.aPickUpRangeValue, range);
    EXPECT_FALSE(canvas().currentDialog);
  }
  code.aSPgameValue = 30;
  act(1100087);
  EXPECT_EQ(dlg().info, std::vector<std::string>{"Độ Trễ"});
  EXPECT_EQ(dlg().tfInput->text, "30");
  EXPECT_EQ(keyOf(dlg().center), Key("Đặt", 1100088));
  struct Delay {
    const char* typed;
    int value;
    bool refused;
  };
  // Both ends, 0 and 99, are accepted. 100 and -1 are refused with a bubble and leave 99; "x"
  // leaves it too, but without a bubble.
  for (const Delay& d : {Delay{"0", 0, false}, Delay{"99", 99, false}, Delay{"100", 99, true},
                         Delay{"-1", 99, true}, Delay{"x", 99, false}}) {
    SCOPED_TRACE(d.typed);
    // Without this, a bubble from the round before would count as a refusal in this one.
    me().chatPopup.reset();
    act(1100087);
    confirm(d.typed);
    EXPECT_EQ(code.aSPgameValue, d.value);
    EXPECT_EQ(ownBubble().find("Tốc độ game từ 0 đến 99") != std::string::npos, d.refused);
    EXPECT_FALSE(canvas().currentDialog);
  }
}

TEST_F(AutoMenusTest, TheTextListsOnTheAlertWindow) {
  const std::string close = mResources::t().closePopupCaption;
  Code::st().vBotVXMMs.addElement("acc1");
  Code::st().vBotVXMMs.addElement("acc2");
  struct Case {
    int id;
    const char* title;
    std::vector<std::string> lines;
    Key left, right;
  };
  const Case cases[] = {
      {1100091, "Danh sách mua bán", {}, {"-", 0}, {close, 3}},
      {11000792, "Danh sách bán", {}, {"Xóa hết", 11000793}, {close, 3}},
      {11000797, "Danh sách Bot VX", {"0. acc1", "1. acc2"}, {"Xoá", 11000798}, {"Đóng", 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A row left over from another list, to show that opening selects row 0 again.
    scr().indexRow = 4;
    act(c.id);
    EXPECT_TRUE(scr().isPaintAlert);
    EXPECT_TRUE(screen().windowKeyLock);
    EXPECT_EQ(scr().indexRow, 0);
    EXPECT_EQ(scr().popupW, 175);
    EXPECT_EQ(scr().popupH, 200);
    // The bot list numbers its lines from 0, so a line's number equals its index in vBotVXMMs.
    EXPECT_EQ(screen().textsTitle, c.title);
    EXPECT_EQ(screen().texts, c.lines);
    EXPECT_EQ(keyOf(screen().left), c.left);
    EXPECT_EQ(keyOf(screen().center), Key("-", 0));
    EXPECT_EQ(keyOf(screen().right), c.right);
    act(3);
    EXPECT_FALSE(scr().isPaintAlert);
    EXPECT_TRUE(screen().texts.empty());
    EXPECT_TRUE(screen().textsTitle.empty());
  }
  // "Xóa hết" is not built: the unfinished bubble, the window stays.
  act(11000792);
  me().chatPopup.reset();
  act(11000793);
  EXPECT_NE(ownBubble().find("Chức năng đang hoàn thiện!"), std::string::npos);
  EXPECT_TRUE(scr().isPaintAlert);
  act(3);
}

TEST_F(AutoMenusTest, RemovingARentedBot) {
  auto& code = Code::st();
  // An empty list: nothing.
  act(11000797);
  act(11000798);
  // With nothing to remove, the window stays open and no record is written.
  EXPECT_TRUE(scr().isPaintAlert);
  EXPECT_FALSE(RMS::loadRMS("List_acc", RMS::Kind::data));
  act(3);

  // The two lists run in parallel: the number at an index belongs to the account at the same
  // index, so a removal has to take both.
  code.vBotVXMMs.addElement("acc1");
  code.vGiayDatVX.addElement(5);
  code.vBotVXMMs.addElement("acc2");
  code.vGiayDatVX.addElement(12);
  act(11000797);
  // Row 1 reads "1. acc2", whose account is found at index 1; 12 goes with it and "acc1" with 5
  // stays.
  scr().indexRow = 1;
  me().chatPopup.reset();
  act(11000798);
  EXPECT_EQ(code.vBotVXMMs.snapshot(), std::vector<std::string>{"acc1"});
  EXPECT_EQ(code.vGiayDatVX.snapshot(), std::vector<int>{5});
  EXPECT_FALSE(scr().isPaintAlert);
  // A four-byte count, then for each account a two-byte length and its characters.
  EXPECT_EQ(RMS::loadRMS("List_acc", RMS::Kind::data),
            (Bytes{0, 0, 0, 1, 0, 4, 'a', 'c', 'c', '1'}));
  // The same count, then four bytes for each number.
  EXPECT_EQ(RMS::loadRMS("List_second", RMS::Kind::data), (Bytes{0, 0, 0, 1, 0, 0, 0, 5}));
  EXPECT_EQ(ownBubble(), "Xoá nhân vật: acc2 khỏi ds");

  // The account of a line: after its first ". ", else from the second character, trimmed.
  struct Line {
    const char* line;
    const char* account;
  };
  // In "12.  a. b " the cut is after the first ". " and the spare spaces are trimmed, giving "a.
  // b". "7.acc" has no ". ", so it loses just its first character and keeps the dot.
  for (const Line& l : {Line{"0. acc1", "acc1"}, Line{"12.  a. b ", "a. b"}, Line{"xacc1", "acc1"},
                        Line{"", ""}, Line{"7.acc", ".acc"}}) {
    SCOPED_TRACE(l.line);
    EXPECT_EQ(GameScr::rentedAccountOf(l.line), l.account);
  }
  // A line whose account is not listed: nothing removed, saved or shown.
  RMS::deleteRMS("List_acc");
  act(11000797);
  // Replaces the line after the window opened: the account is read from the text of the selected
  // row, not taken from the list by index.
  screen().texts = {"0. nobody"};
  me().chatPopup.reset();
  act(11000798);
  EXPECT_EQ(code.vBotVXMMs.size(), 1);
  EXPECT_TRUE(scr().isPaintAlert);
  EXPECT_FALSE(RMS::loadRMS("List_acc", RMS::Kind::data));
  EXPECT_EQ(ownBubble(), "");
}

TEST_F(AutoMenusTest, TheExtraSettingsMenuAndItsForms) {
  EXPECT_EQ(menuOf(110022), (Entries{{"Cài đặt Auto DV", 11000901},
                                     {"Cài đặt Auto Đập Đồ", 11000903},
                                     {"Cài đặt Auto Lật Hình", 11000907}}));
  act(11000901);
  EXPECT_TRUE(std::dynamic_pointer_cast<FormDanhVong>(canvas().currentDialog));
  // The forms are opened one over another without closing: each takes the place of the one before
  // as the current dialog.
  act(11000903);
  EXPECT_TRUE(std::dynamic_pointer_cast<FormDapDo>(canvas().currentDialog));
  act(11000907);
  EXPECT_TRUE(std::dynamic_pointer_cast<FormLatHinh>(canvas().currentDialog));
  canvas().currentDialog.reset();

  bool& block = ChatManager::st().blockGlobalChat;
  // Set to a known value first, because the command flips the switch; the second call puts it back
  // to false.
  block = false;
  act(11000805);
  EXPECT_TRUE(block);
  act(11000805);
  EXPECT_FALSE(block);
}

}  // namespace
}  // namespace qel::test
