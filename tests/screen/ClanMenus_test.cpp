// The clan member list's four orders, the member menus by own role, member role and map in both
// languages, the list-settings menus, the clan commands with the bytes they queue, the member
// chosen by name across a refill of the list, and a reader refilling the list while the window
// thread opens the menus and flips the options.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "peer/PeerBytes.h"
#include "screen/SocialTestSupport.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Member.h"
#include "world/TileMap.h"

namespace qel {
namespace {

using test::Entries;
using test::Sent;

// As an unsigned byte this is 0x90, from the same range as the hexadecimal sub-commands used
// below.
constexpr int kMembers = -112;

// Fields are filled by position, so {"An"} is an online member of role 0 and level 10, and {"x",
// 4, 0, 0, 10, false} is an offline one of role 4. Reordering the fields would silently change the
// cases.
struct Row {
  const char* name;
  int type = 0, point = 0, week = 0, level = 10;
  bool online = true;
};

// The list, its options, the selected row, the own role and the map are state that outlives a
// test, so each test starts from the same values: an empty list, no row chosen, own role 4, and
// map 50, where the member menu offers the territory invitation instead of the clan war one.
class ClanMenusTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    scr().vClan.removeAllElements();
    scr().isViewClanMemOnline = scr().isViewClanWeekFirst = false;
    scr().indexRow = -1;
    me().ctypeClan = 4;
    TileMap::st().mapID = 50;
    canvas().currentDialog.reset();
  }
  // A test may end in English or with an option on; the menu test for the list settings ends with
  // language 1. Later tests expect language 0 and both options off.
  void TearDown() override {
    mResources::setLanguage(0);
    scr().isViewClanMemOnline = scr().isViewClanWeekFirst = false;
    SocialTest::TearDown();
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // Replaces the whole list and keeps the rows in the order given, without sorting, so a test can
  // choose a member by the position it wrote.
  static void clan(std::initializer_list<Row> rows) {
    scr().vClan.removeAllElements();
    for (const Row& r : rows) {
      auto m = std::make_shared<Member>(0, r.level, r.type, r.name, r.point, r.online);
      // The constructor takes no weekly points, so they are set afterwards.
      m->pointClanWeek = r.week;
      scr().vClan.addElement(m);
    }
  }
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& m : scr().vClan.snapshot()) out.push_back(m->name);
    return out;
  }
  // -28 with the sub-command and the fields.
  static Sent family(int sub, const peer::PeerWriter& fields = {}) {
    // The sub-command goes out as one byte, so 0xA3 and -93 give the same message. Without fields
    // the payload is that byte alone.
    peer::PeerWriter w;
    w.i8(sub).bytes(fields.view());
    return {-28, w.take()};
  }
  static peer::PeerWriter named(const std::string& name) {
    peer::PeerWriter w;
    w.utf(name);
    return w;
  }
  // The server's member list as its handler reads it.
  static peer::Buf membersPayload(const std::vector<Row>& rows) {
    peer::PeerWriter w;
    w.i8(kMembers).i16(static_cast<int>(rows.size()));
    for (const Row& r : rows) w.i8(0).i8(r.level).i8(r.type).utf(r.name).i32(r.point).u8(r.online);
    // Weekly points follow as a block after the last row and are matched to the members by
    // position, so both loops must walk the same rows in the same order.
    for (const Row& r : rows) w.i32(r.week);
    return w.take();
  }
  // The message dialog object stays after it closes, so its existence alone does not mean that a
  // question is shown.
  static bool questionOpen() {
    return canvas().msgdlg && canvas().currentDialog == canvas().msgdlg;
  }
  // The question's lines, and the lines the dialog makes of a text.
  static std::vector<std::string> questionLines() { return canvas().msgdlg->info; }
  // Running the expected text through a spare dialog breaks it into lines by the same rules, so
  // the tests do not depend on where a line wraps.
  static std::vector<std::string> linesOf(const std::string& text) {
    MsgDlg dlg;
    dlg.setInfo(text, nullptr, nullptr, nullptr);
    return dlg.info;
  }
  // Valid only while a question is open; callers check `questionOpen` first.
  static std::shared_ptr<Command> yes() { return canvas().msgdlg->left; }
};

TEST_F(ClanMenusTest, TheFourOrdersOfTheMemberList) {
  struct Case {
    const char* what;
    bool online, week;
    std::initializer_list<Row> in;
    std::vector<std::string> out;
  };
  // The letter in a case's name is the pair of options: A neither, B online first, C week first, D
  // both. A goes by role, then contribution; B puts online members ahead and then goes by role, so
  // "z" (2) and "y" (0) precede the offline "x" (4). In C the weekly points beat role and
  // contribution: "b" with 2 precedes "a" with 1, though "a" has role 4 and 900 points.
  const Case cases[] = {
      {"empty", false, false, {}, {}},
      {"one", true, true, {{"An"}}, {"An"}},
      {"A roles", false, false, {{"a", 0}, {"b", 4}, {"c", 2}}, {"b", "c", "a"}},
      {"A contribution before the week",
       false,
       false,
       {{"a", 1, 5, 90}, {"b", 1, 6, 0}},
       {"b", "a"}},
      {"A names: case, prefix", false, false, {{"an"}, {"Anh"}, {"An"}}, {"An", "Anh", "an"}},
      {"A levels alone move", false, false, {{"a", 0, 0, 0, 10}, {"b", 0, 0, 0, 20}}, {"b", "a"}},
      {"C levels alone do not", false, true, {{"b", 0, 0, 0, 10}, {"a", 0, 0, 0, 20}}, {"b", "a"}},
      {"C equal levels by name", false, true, {{"b"}, {"a"}}, {"a", "b"}},
      {"C the week first", false, true, {{"a", 4, 900, 1}, {"b", 0, 0, 2}}, {"b", "a"}},
      {"B offline first, two online",
       true,
       false,
       {{"x", 4, 0, 0, 10, false}, {"y", 0}, {"z", 2}},
       {"z", "y", "x"}},
      {"B off: all members by role",
       false,
       false,
       {{"x", 4, 0, 0, 10, false}, {"y", 0}, {"z", 2}},
       {"x", "z", "y"}},
      {"D offline only",
       true,
       true,
       {{"b", 0, 0, 0, 10, false}, {"a", 4, 0, 9, 10, false}},
       {"b", "a"}},
      {"D online week",
       true,
       true,
       {{"a", 0, 0, 0, 10, false}, {"b", 0, 0, 1}, {"c", 0, 0, 5}},
       {"c", "b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clan(c.in);
    scr().isViewClanMemOnline = c.online;
    scr().isViewClanWeekFirst = c.week;
    GameScr::sortClan();
    EXPECT_EQ(names(), c.out);
  }
  // Equal names stay as they are.
  clan({{"An", 0, 0, 0, 10}, {"An", 0, 0, 0, 10}});
  // The names are the same, so only the pointer can show whether the two members changed places.
  const auto first = scr().vClan.elementAt(0);
  GameScr::sortClan();
  EXPECT_EQ(scr().vClan.elementAt(0), first);
}

TEST_F(ClanMenusTest, TheMemberMenuByOwnRoleMemberRoleAndMap) {
  // `own` is the role of the player who opens the menu, `type` the role of the member on the
  // chosen row.
  struct Case {
    int own, type;
    const char* name;
    int map, lang;
    Entries menu;
  };
  // Shared by the cases where the player has no power over the member: own roles 0 to 2, and role
  // 3 facing role 4.
  const Entries mine{{"Cấu hình", 14007, ""}, {"Rời khỏi", 14008, "Cường"}};
  // For own role 4 the first entry depends on the member: roles 0 and 1 can be appointed, 2 and 3
  // dismissed. Maps 98 and 104 offer the clan war invitation, map 50 the territory one. The player
  // is told from other members by name, so role 3 facing another role 3 still gets "Trục xuất",
  // while "Tôi" does not.
  const Case cases[] = {
      {4, 4, "Tôi", 50, 0, {{"Cấu hình", 14007, ""}}},
      {4,
       1,
       "Cường",
       98,
       0,
       {{"Bổ nhiệm", 14009, "Cường"},
        {"Mời vào Gia tộc chiến", 140096, "Cường"},
        {"Trục xuất", 140094, "Cường"},
        {"Cấu hình", 14007, ""}}},
      {4,
       1,
       "Cường",
       104,
       1,
       {{"Appoint", 14009, "Cường"},
        {"Invite to clan war", 140096, "Cường"},
        {"Expulsion", 140094, "Cường"},
        {"Config", 14007, ""}}},
      {4,
       0,
       "Cường",
       50,
       0,
       {{"Bổ nhiệm", 14009, "Cường"},
        {"Mời vào lãnh địa", 140095, "Cường"},
        {"Trục xuất", 140094, "Cường"},
        {"Cấu hình", 14007, ""}}},
      {4,
       2,
       "Cường",
       50,
       0,
       {{"Bãi nhiệm", 140093, "Cường"},
        {"Mời vào lãnh địa", 140095, "Cường"},
        {"Trục xuất", 140094, "Cường"},
        {"Cấu hình", 14007, ""}}},
      {4,
       3,
       "Cường",
       98,
       0,
       {{"Bãi nhiệm", 140093, "Cường"},
        {"Mời vào Gia tộc chiến", 140096, "Cường"},
        {"Trục xuất", 140094, "Cường"},
        {"Cấu hình", 14007, ""}}},
      {3, 4, "Cường", 98, 0, mine},
      {3, 3, "Tôi", 98, 0, {{"Cấu hình", 14007, ""}, {"Rời khỏi", 14008, "Tôi"}}},
      {3,
       3,
       "Cường",
       98,
       0,
       {{"Trục xuất", 140094, "Cường"},
        {"Mời vào Gia tộc chiến", 140096, "Cường"},
        {"Cấu hình", 14007, ""},
        {"Rời khỏi", 14008, "Cường"}}},
      {3,
       0,
       "Cường",
       50,
       0,
       {{"Trục xuất", 140094, "Cường"},
        {"Mời vào lãnh địa", 140095, "Cường"},
        {"Cấu hình", 14007, ""},
        {"Rời khỏi", 14008, "Cường"}}},
      {2, 0, "Cường", 98, 0, mine},
      {1, 4, "Cường", 50, 0, mine},
      {0, 1, "Cường", 104, 0, mine},
      {0, 1, "Cường", 50, 1, {{"Config", 14007, ""}, {"Left", 14008, "Cường"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " on " + std::to_string(c.type) + " " + c.name);
    mResources::setLanguage(c.lang);
    me().ctypeClan = static_cast<int8_t>(c.own);
    TileMap::st().mapID = static_cast<int16_t>(c.map);
    // The player takes row 0 and the member under test row 1, so the index chosen below is the
    // same for every case.
    clan({{"Tôi", c.own}, {c.name, c.type}});
    scr().indexRow = 1;
    EXPECT_EQ(menuOf(14005), c.menu);
  }
  // No member on the row: no menu.
  for (int row : {-1, 2}) {
    // With two rows, -1 and 2 are the nearest indexes outside the list on either side.
    scr().indexRow = row;
    EXPECT_TRUE(menuOf(14005).empty()) << row;
  }
  mResources::setLanguage(0);
  clan({{"Cường", 0}});
  // These submenus find the member by the name they are given, so they open even with no row
  // chosen, and "Dũng", who is not in the list, gets none.
  scr().indexRow = -1;
  EXPECT_EQ(menuOf(14009, std::string("Cường")),
            (Entries{{"Tộc phó", 140091, "Cường"}, {"Trưởng lão", 140092, "Cường"}}));
  EXPECT_EQ(menuOf(140096, std::string("Cường")),
            (Entries{{"Mời người này", 1400961, "Cường"}, {"Mời tất cả", 1400962, ""}}));
  EXPECT_TRUE(menuOf(14009, std::string("Dũng")).empty());
}

TEST_F(ClanMenusTest, TheListSettingsMenusShowWhatTheOnlineItemDoes) {
  struct Case {
    bool online;
    int lang;
    const char* item;
    const char* sort;
    const char* add;
  };
  // The label tells what choosing the item will do, not the present state: with the option on it
  // offers "Tắt".
  const Case cases[] = {
      {true, 0, "Chỉ hiện Online: Tắt", "SX theo C.Hiến tuần", "Thêm"},
      {false, 0, "Chỉ hiện Online: Bật", "SX theo C.Hiến tuần", "Thêm"},
      {true, 1, "Online only: Off", "Sort by dedicating week", "Add"},
      {false, 1, "Online only: On", "Sort by dedicating week", "Add"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    mResources::setLanguage(c.lang);
    scr().isViewClanMemOnline = c.online;
    EXPECT_EQ(menuOf(14007), (Entries{{c.item, 140071, ""}, {c.sort, 140072, ""}}));
    // The second settings menu has the online item alone, without the weekly order.
    EXPECT_EQ(menuOf(14017), (Entries{{c.item, 140071, ""}}));
    menu().showMenu = false;
    screen().friendListMenu();
    EXPECT_EQ(test::entriesOf(menu().menuItems->snapshot()),
              (Entries{{c.add, 110441, ""}, {c.item, 140071, ""}}));
  }
}

TEST_F(ClanMenusTest, TheOptionsFlipGoBackToTheTopAndSortAgain) {
  clan({{"x", 4, 0, 0, 10, false}, {"y", 0, 0, 9}, {"z", 2, 0, 1}});
  scr().scrMain = std::make_shared<Scroll>();
  struct Step {
    int id;
    bool online, week;
    std::vector<std::string> order;
  };
  // Each step starts from the options the one before left. With "x" offline in role 4, "y" on 9
  // weekly points and "z" in role 2 on 1: online alone gives z, y, x by role; both options give y,
  // z by week and then x; the week alone still gives y, z, x; neither goes back to the roles 4, 2,
  // 0.
  const Step steps[] = {
      {140071, true, false, {"z", "y", "x"}},
      {140072, true, true, {"y", "z", "x"}},
      {140071, false, true, {"y", "z", "x"}},
      {140072, false, false, {"x", "z", "y"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    // Selection and scroll are moved away from the top first, so that the zeros checked below must
    // come from the command.
    scr().indexRow = scr().indexSelect = 2;
    Scroll& view = *scr().scrMain;
    view.cmy = view.cmtoY = view.cmdy = 40;
    view.cmRun = 7;
    view.cmyLim = 60;
    EXPECT_TRUE(act(s.id).empty());
    EXPECT_EQ(scr().isViewClanMemOnline, s.online);
    EXPECT_EQ(scr().isViewClanWeekFirst, s.week);
    EXPECT_EQ(names(), s.order);
    EXPECT_EQ(scr().indexRow, 0);
    EXPECT_EQ(scr().indexSelect, 0);
    EXPECT_EQ(view.cmy + view.cmtoY + view.cmdy + view.cmRun, 0);
    // The scroll limit is not part of the reset and keeps its value.
    EXPECT_EQ(view.cmyLim, 60);
  }
}

TEST_F(ClanMenusTest, TheClanCommandsQueueTheirBytes) {
  clan({{"Tôi", 4}, {"Cường", 1}});
  // Command 15081 sends this selected index as its only field, which is why its expected bytes end
  // in 5.
  scr().indexSelect = 5;
  struct Case {
    int id;
    std::any arg;
    std::vector<Sent> wire;
  };
  // Appointing and dismissing share one sub-command: the name, then the new role, which is 3 or 2
  // for the two appointments and 0 for a dismissal.
  auto roleChange = [](int rank) {
    peer::PeerWriter w;
    w.utf("Cường").i8(rank);
    return family(0xA2, w);
  };
  const Case cases[] = {
      {140081, {}, {family(0xA4)}},
      {140042, {}, {family(0xA5)}},
      {140044, {}, {family(0xC2)}},
      {15081, {}, {family(0xC4, peer::PeerWriter().i8(5))}},
      {140091, std::string("Cường"), {roleChange(3)}},
      {140092, std::string("Cường"), {roleChange(2)}},
      {1400931, std::string("Cường"), {roleChange(0)}},
      {1400941, std::string("Cường"), {family(0xA3, named("Cường"))}},
      {140095, std::string("Cường"), {family(0xA9, named("Cường"))}},
      {1400961, std::string("Cường"), {family(0xBA, named("Cường"))}},
      {1400962, {}, {family(0xBB)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GameCanvas::startOKDlg("?");
    EXPECT_EQ(act(c.id, c.arg), c.wire);
  }
  // The questions carry the name to their answers; "Không" is action 1.
  struct Question {
    int id;
    std::string text;
    int yes;
    std::string arg;
  };
  const TextTable& t = mResources::t();
  // Leaving needs no name, so its "Có" carries none although one is passed in. The other two must
  // hand the name on, or the answer could not tell whom it concerns.
  const Question questions[] = {
      {14008, t.leaveClanQuestion, 140081, ""},
      {140093, t.demoteQuestion, 1400931, "Cường"},
      {140094, t.expelQuestion, 1400941, "Cường"},
  };
  for (const Question& q : questions) {
    SCOPED_TRACE(q.id);
    // With no dialog left from the round before, an open question can only come from this command.
    canvas().currentDialog.reset();
    EXPECT_TRUE(act(q.id, std::string("Cường")).empty());
    ASSERT_TRUE(questionOpen());
    EXPECT_EQ(questionLines(), linesOf(q.text));
    EXPECT_EQ(test::entriesOf({yes(), canvas().msgdlg->right}),
              (Entries{{"Có", q.yes, q.arg}, {"Không", 1, ""}}));
  }
  // Opening the window asks for the clan's information and turns the weekly order off.
  scr().isViewClanWeekFirst = true;
  // 0x8F is -113 as a signed byte. The member list is not requested here; only the clan's
  // information is.
  EXPECT_EQ(requestsOf([] { screen().openClan(); }), std::vector<Sent>{family(0x8F)});
  EXPECT_FALSE(scr().isViewClanWeekFirst);
  EXPECT_TRUE(scr().isPaintClan);
}

TEST_F(ClanMenusTest, TheMemberInformationNeedsAMemberOnTheRow) {
  struct Case {
    std::initializer_list<Row> rows;
    int row;
    std::vector<Sent> wire;
  };
  peer::PeerWriter info;
  info.utf("Cường").i8(0);
  // No request goes out for an empty list, a row before or after the list, or a member with an
  // empty name. Only the last case has a named member on the chosen row.
  const Case cases[] = {
      {{}, 0, {}},
      {{{"Cường"}}, -1, {}},
      {{{"Cường"}}, 1, {}},
      {{{""}}, 0, {}},
      {{{"Cường"}}, 0, {Sent{93, info.take()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    screen().openClan();
    clan(c.rows);
    scr().indexRow = c.row;
    EXPECT_EQ(act(110805), c.wire);
    // The clan window gives way only when a request is really made; in the refused cases it stays
    // open.
    EXPECT_EQ(scr().isPaintClan, c.wire.empty());
  }
}

TEST_F(ClanMenusTest, TheInputsAndTheClanCard) {
  struct Case {
    int id;
    std::string title;
    int confirm, type, length;
    std::any arg;
  };
  const TextTable& t = mResources::t();
  // Command 15082 puts this index into its confirm command, so the answer still knows the chosen
  // row after the dialog has taken over.
  scr().indexSelect = 3;
  const Case cases[] = {
      {14010, t.clanDonatePrompt, 88833, 1, 500, {}},
      {140041, t.clanNoticePrompt, 88832, TField::kAnyText, 180, {}},
      {140043, t.clanWithdrawPrompt, 88834, TField::kAnyText, 180, {}},
      {15082, t.memberNamePrompt, 88843, TField::kAnyText, 180, 3},
  };
  InputDlg& dlg = *canvas().inputDlg;
  // The donation prompt sets no length of its own and keeps this 500, while the others set 180.
  // Its case has to come first, since the dialog is shared and would otherwise hold 180 already.
  dlg.tfInput->maxTextLenght = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    canvas().currentDialog.reset();
    EXPECT_TRUE(act(c.id).empty());
    ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
    EXPECT_EQ(dlg.info.front(), c.title);
    EXPECT_EQ(dlg.tfInput->inputType, c.type);
    EXPECT_EQ(dlg.tfInput->maxTextLenght, c.length);
    ASSERT_TRUE(dlg.center);
    EXPECT_EQ(dlg.center->idAction, c.confirm);
    // The confirm command is answered by the canvas, not by the screen that opened the dialog.
    EXPECT_EQ(dlg.center->actionListener, canvas().instance);
    // Checked both ways: a prompt without an argument must not carry one left by another prompt.
    EXPECT_EQ(dlg.center->p.has_value(), c.arg.has_value());
    if (c.arg.has_value()) {
      EXPECT_EQ(std::any_cast<int>(dlg.center->p), 3);
    }
  }
  // The clan card: template 0, no expiry, details of kind 39.
  auto card = std::make_shared<ItemTemplate>();
  card->id = 0;
  // The template is registered before the command runs, so the card shown can be checked to use
  // this very object.
  ItemTemplates::add(card);
  screen().infoItem.reset();
  act(140101);
  ASSERT_TRUE(screen().infoItem);
  EXPECT_EQ(screen().infoItem->template_, card);
  EXPECT_EQ(screen().infoItem->expires, -1);
}

TEST_F(ClanMenusTest, TheChosenMemberIsActedOnAfterTheListIsSortedAgain) {
  me().ctypeClan = 4;
  clan({{"Tôi", 4}, {"An", 2}, {"Cường", 1}, {"Dũng", 0}});
  // Row 2 is "Cường" in the order written above.
  scr().indexRow = 2;
  const Entries items = menuOf(14005);
  ASSERT_EQ(items.at(2), (test::Entry{"Trục xuất", 140094, "Cường"}));
  // The server's list arrives, sorted into an order that puts "Dũng" on row 2.
  dispatch(-28, membersPayload({{"An", 1}, {"Dũng", 1, 5}, {"Tôi", 4}, {"Cường", 3}}));
  // Roles 4 and 3 put "Tôi" and "Cường" on rows 0 and 1; "Dũng" and "An" share role 1, and 5
  // contribution points against 0 put "Dũng" on row 2. A command that went by row would now hit
  // the wrong member.
  ASSERT_EQ(scr().vClan.elementAt(2)->name, "Dũng");
  EXPECT_TRUE(act(140094, std::string("Cường")).empty());
  ASSERT_TRUE(questionOpen());
  // Performs the id and argument held by the dialog's own "Có", so the name is shown to survive
  // from menu to question to message.
  EXPECT_EQ(act(yes()->idAction, yes()->p), std::vector<Sent>{family(0xA3, named("Cường"))});
  EXPECT_FALSE(questionOpen());
  // With "Cường" gone nothing is sent and the question stays open.
  EXPECT_TRUE(act(140094, std::string("Cường")).empty());
  dispatch(-28, membersPayload({{"Dũng", 3}, {"Tôi", 4}, {"An", 0}}));
  EXPECT_TRUE(act(yes()->idAction, yes()->p).empty());
  EXPECT_TRUE(questionOpen());
  // The direct commands look the name up in the present list as well, and queue nothing when it is
  // not there.
  for (int id : {140091, 140092, 140093, 140095, 140096, 1400931, 1400961})
    EXPECT_TRUE(act(id, std::string("Cường")).empty()) << id;
}

TEST_F(ClanMenusTest, TheReaderRefillsTheListWhileTheWindowThreadOpensMenusAndFlipsOptions) {
  constexpr int kRounds = 200;
  // The lists differ in length, in members and in roles, so a refill can remove the chosen row or
  // the named member between two rounds.
  const std::vector<Row> one = {{"Tôi", 4}, {"An", 0, 5}, {"Bình", 2, 0, 3, 10, false}},
                         two = {{"Cường", 1, 0, 0, 10, false}, {"Tôi", 4}, {"Dũng", 3, 7}, {"Em"}};
  SlotUnlock unlock;  // the fixture's hold, given up while the threads run
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      // Taken anew each round, so that the window thread can get in between two refills.
      test::SlotLock lock(slot);
      dispatch(-28, membersPayload(i % 2 == 0 ? one : two));
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    {
      test::SlotLock lock(slot);
      // Rows 0 to 3; row 3 exists only while the four-member list is in place, so the menu is also
      // opened on a missing row.
      scr().indexRow = i % 4;
      screen().actionPerform(14005, {});
      // Every third round flips the weekly order and the others flip the online option, so all
      // four pairs of options come up within six rounds.
      screen().actionPerform(i % 3 == 0 ? 140072 : 140071, {});
      screen().actionPerform(14009, std::string("Tôi"));
      // "An" is in only one of the two lists, so this queues a message in some rounds and nothing
      // in others.
      screen().actionPerform(140091, std::string("An"));
      // Drops what the round queued, so messages do not pile up over the 200 rounds.
      SendQueue::gI().clear();
    }
    // A window thread leaves the lock free between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Joined before the lock is taken back: waiting here while holding it would block the reader for
  // good.
  reader.join();
  test::SlotLock lock(slot);
  // The reader's last round is 199, which is odd, so the four members of `two` remain.
  EXPECT_EQ(scr().vClan.size(), static_cast<int>(((kRounds - 1) % 2 == 0 ? one : two).size()));
  // The last refill is in the order the options choose.
  const std::vector<std::string> before = names();
  // Sorting a list that is already in order must change nothing. The names in each list differ, so
  // comparing them is enough.
  GameScr::sortClan();
  EXPECT_EQ(names(), before);
}

}  // namespace
}  // namespace qel
