// The friend, enemy, party and find-party windows through the dispatcher: the list order and
// the name removal, the openers and their soft keys, the row menus in both languages with the
// ids and arguments of their items, the actions on the focused player with the bytes they queue,
// the party member chosen by name across a party update, the move-to item test and the sale
// take-out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "peer/SocialPayloads.h"
#include "screen/SocialTestSupport.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Party.h"

namespace qel {
namespace {

using test::Key;
using test::keyOf;
using test::request;
using test::Sent;

using test::Entries;
using test::entriesOf;

// Drives the social windows by action id and compares what they queue, show and store with
// expected values. Each test fills the slot's lists through the small builders here, sets the
// window flags and the selected row, then runs an action with act() or menuOf(). Expected requests
// mostly come from same(), which makes the matching Service call itself, so the tests check which
// call an action makes and with what arguments. The lists, the focus and the soft keys are slot
// state shared by all of this, so SetUp empties them before each test.
class SocialWindowsTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    for (auto* list : {&scr().vFriend, &scr().vEnemies, &scr().vFriendWait})
      list->removeAllElements();
    scr().vParty.removeAllElements();
    scr().vPtMap.removeAllElements();
    me().charFocus.reset();
    screen().resetButton();
  }
  // The language goes back to 0 here too, so a test that stops early in the other language does
  // not leave it set.
  void TearDown() override {
    mResources::setLanguage(0);
    SocialTest::TearDown();
  }
  // Replaces the list's content rather than adding to it. The default list is looked up anew at
  // each call, as default arguments are, so it is the one scr() gives at that moment.
  static void friends(std::initializer_list<std::pair<const char*, int>> rows,
                      MyVector<std::shared_ptr<Friend>>& list = scr().vFriend) {
    list.removeAllElements();
    for (auto [name, type] : rows)
      list.addElement(std::make_shared<Friend>(name, static_cast<int8_t>(type)));
  }
  // Copies names and types out of the shared entries, so that lists compare by value and a failure
  // prints readable rows.
  static std::vector<std::pair<std::string, int>> listed(
      const MyVector<std::shared_ptr<Friend>>& list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& f : list.snapshot()) out.emplace_back(f->friendName, f->type);
    return out;
  }
  static std::shared_ptr<Party> member(int charId, const std::string& name, bool locked = false) {
    return std::make_shared<Party>(charId, 0, name, locked);
  }
  // Takes shared pointers, so a test can put the very same members back in another order and still
  // hold them.
  static void party(std::initializer_list<std::shared_ptr<Party>> rows) {
    scr().vParty.removeAllElements();
    for (const auto& r : rows) scr().vParty.addElement(r);
  }
  static void found(std::initializer_list<const char*> names) {
    scr().vPtMap.removeAllElements();
    for (const char* n : names) scr().vPtMap.addElement(std::make_shared<Party>(0, 10, n, 2));
  }
  // Runs the Service call and returns what it queued, as the expectation for an action. A wrong
  // encoding inside Service would appear on both sides, which is why some tests also compare
  // literal bytes or command numbers.
  static std::vector<Sent> same(const std::function<void(Service&)>& f) {
    return requestsOf([&] { f(Service::gI()); });
  }
  // The two soft keys as caption and id, which is what the tables hold; {"-", 0} is their entry
  // for a key with no action.
  static std::pair<Key, Key> leftCenter() { return {keyOf(screen().left), keyOf(screen().center)}; }
};

TEST_F(SocialWindowsTest, TheListOrderAndTheNameRemoval) {
  struct Sort {
    std::initializer_list<std::pair<const char*, int>> in;
    std::vector<std::pair<std::string, int>> out;
  };
  // Rows of type 4 lead, and rows of one type go by name. So b4, z1, a3, a4 becomes a4, b4, a3,
  // z1. The last case shows that a shorter name precedes its extension and a capital precedes its
  // small letter: An, Anh, anh.
  const Sort sorts[] = {
      {{}, {}},
      {{{"z", 1}}, {{"z", 1}}},
      {{{"b", 4}, {"z", 1}, {"a", 3}, {"a", 4}}, {{"a", 4}, {"b", 4}, {"a", 3}, {"z", 1}}},
      {{{"Anh", 2}, {"anh", 2}, {"An", 2}}, {{"An", 2}, {"Anh", 2}, {"anh", 2}}},
  };
  for (FriendList which : {FriendList::friends, FriendList::enemies}) {
    auto& list = which == FriendList::friends ? scr().vFriend : scr().vEnemies;
    for (const Sort& c : sorts) {
      friends(c.in, list);
      GameScr::sortList(which);
      EXPECT_EQ(listed(list), c.out) << static_cast<int>(which);
    }
  }
  // A friend of status 1 stays; only the waiting entry goes.
  friends({{"Bình", 1}});
  friends({{"Bình", 4}}, scr().vFriendWait);
  // Despite its name, setText removes a waiting entry by name: one of type 4 in vFriend, or the
  // one in vFriendWait.
  GameScr::setText("Bình");
  EXPECT_EQ(listed(scr().vFriend), (std::vector<std::pair<std::string, int>>{{"Bình", 1}}));
  EXPECT_EQ(scr().vFriendWait.size(), 0);
  // Of two requests of one name the first goes.
  friends({{"An", 4}, {"Bình", 4}, {"An", 4}});
  scr().vFriend.elementAt(2)->type = 4;
  // The two "An" entries have equal name and type, so only the pointer tells them apart. Once the
  // first is removed, this one moves from index 2 to index 1.
  const auto second = scr().vFriend.elementAt(2);
  GameScr::setText("An");
  EXPECT_EQ(scr().vFriend.size(), 2);
  EXPECT_EQ(scr().vFriend.elementAt(1), second);
}

TEST_F(SocialWindowsTest, TheOpenersCloseTheOtherWindowsSetTheirKeysAndAsk) {
  struct Case {
    int id;
    // A pointer to the one flag the opener must leave set, so the loop can check all four flags
    // against it.
    bool GameScrState::*flag;
    Key left, center;
    int row;
    std::vector<Sent> wire;
  };
  const Case cases[] = {
      {1100063,
       &GameScrState::isPaintFriend,
       {"Danh sách", 11044},
       {"-", 0},
       0,
       same([](Service& s) { s.requestFriend(); })},
      {1100064,
       &GameScrState::isPaintEnemies,
       {"Danh sách", 14017},
       {"-", 0},
       0,
       same([](Service& s) { s.requestEnemies(); })},
      {1100062, &GameScrState::isPaintParty, {"Menu", 11047}, {"-", 0}, 0, {}},
      {1100061,
       &GameScrState::isPaintFindParty,
       {"Menu", 11045},
       {"-", 0},
       -1,
       {request(-30, {0xB3})}},
  };
  // The first payload byte is a signed sub-command: 0xAB is 171 - 256 = -85 and 0xAC is -84. These
  // literals fix the bytes that same() alone would take from Service.
  EXPECT_EQ(cases[0].wire, std::vector<Sent>{request(-30, {0xAB})});
  EXPECT_EQ(cases[1].wire, std::vector<Sent>{request(-30, {0xAC})});
  // With a row present, the find-party opener must still set the row to -1, so nothing is selected
  // and the center key stays empty.
  found({"An"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Every flag starts true, so an opener that forgot to close one of the other windows fails the
    // check below.
    scr().isPaintEnemies = scr().isPaintFriend = scr().isPaintParty = scr().isPaintFindParty = true;
    EXPECT_EQ(act(c.id), c.wire);
    for (bool GameScrState::*f : {&GameScrState::isPaintFriend, &GameScrState::isPaintEnemies,
                                  &GameScrState::isPaintParty, &GameScrState::isPaintFindParty})
      EXPECT_EQ(scr().*f, f == c.flag);
    EXPECT_TRUE(screen().windowKeyLock);
    EXPECT_EQ(leftCenter(), std::make_pair(c.left, c.center));
    EXPECT_EQ(screen().right, screen().cmdCloseAll);
    EXPECT_EQ(scr().indexRow, c.row);
    EXPECT_EQ(scr().popupW, 175);
  }
}

TEST_F(SocialWindowsTest, ThePartyAndFindPartyKeysFollowTheirLists) {
  const auto leader = member(1, "Tôi", true);
  struct PartyCase {
    const char* what;
    bool open;
    std::vector<std::shared_ptr<Party>> rows;
    Key left;
  };
  // The first row is the leader. With "Tôi" there, the key opens the leader's menu; with "An"
  // there, it only offers to leave. A closed window must leave the keys as they were, hence the
  // expected {"x", 5}.
  const PartyCase parties[] = {
      {"empty", true, {}, {"Menu", 11047}},
      {"own leader", true, {leader, member(7, "An")}, {"Nhóm trưởng", 11070}},
      {"another leader", true, {member(7, "An"), leader}, {"Rời nhóm", 11071}},
      {"closed", false, {leader}, {"x", 5}},
  };
  for (const PartyCase& c : parties) {
    SCOPED_TRACE(c.what);
    screen().resetButton();
    scr().isPaintParty = c.open;
    scr().vParty.removeAllElements();
    for (const auto& r : c.rows) scr().vParty.addElement(r);
    // A marker key put in place before the call, so that an untouched left key can be told from
    // one that was set again.
    screen().left = std::make_shared<Command>("x", 5);
    screen().setPartyLeftCommand();
    // For the closed window the center is compared with itself, so only the left key counts in
    // that case.
    EXPECT_EQ(leftCenter(), std::make_pair(c.left, c.open ? Key{"-", 0} : keyOf(screen().center)));
  }
  // The leader's key carries its row; its menu offers what the lock allows.
  scr().isPaintParty = true;
  party({leader});
  screen().setPartyLeftCommand();
  // The row travels in the command's argument. This leader was made locked, so the menu offers to
  // open the party (110703); the unlocked member below gets the lock item (110702) instead.
  EXPECT_EQ(menuOf(11070, screen().left->p),
            (Entries{{"Rời nhóm", 110701, ""}, {"Mở nhóm", 110703, ""}}));
  // std::any matches exact types, so the argument is wrapped as the same shared pointer to Party
  // that member() returns.
  EXPECT_EQ(menuOf(11070, std::any(member(1, "Tôi", false))),
            (Entries{{"Rời nhóm", 110701, ""}, {"Khóa nhóm", 110702, ""}}));
  EXPECT_EQ(act(110702), same([](Service& s) { s.lockParty(true); }));
  EXPECT_EQ(act(110703), same([](Service& s) { s.lockParty(false); }));

  struct FindCase {
    int row;
    Key center;
  };
  // The names differ from "Tôi" in different ways: row 1 is the own name and gets no key, while
  // row 2 differs only in the case of its first letter and counts as another player.
  found({"An", "Tôi", "tôi"});
  act(1100061);
  // Rows -1 and 3 lie just outside the three entries on either side; both must leave the center
  // key empty rather than read past the list.
  for (const FindCase& c :
       {FindCase{-1, {"-", 0}}, FindCase{0, {"Chọn", 11046}}, FindCase{1, {"-", 0}},
        FindCase{2, {"Chọn", 11046}}, FindCase{3, {"-", 0}}}) {
    SCOPED_TRACE(c.row);
    scr().indexRow = c.row;
    GameScr::setFindPartyCommand();
    EXPECT_EQ(leftCenter(), std::make_pair(Key{"Menu", 11045}, c.center));
    // The menu must agree with the key: three items where "Chọn" is offered, none where it is not.
    EXPECT_EQ(menuOf(11046).size(), c.center.second ? 3u : 0u);
  }
  // With no row selected the action sends nothing; with row 2 it sends that row's name.
  scr().indexRow = -1;
  EXPECT_EQ(act(110451), std::vector<Sent>{});
  scr().indexRow = 2;
  EXPECT_EQ(act(110451), same([](Service& s) { s.pleaseInputParty("tôi"); }));
  EXPECT_EQ(menuOf(11046), (Entries{{"Xem thông tin", 1108041, "tôi"},
                                    {"Chat", 12002, "tôi"},
                                    {"Kết bạn", 110803, "tôi"}}));
}

TEST_F(SocialWindowsTest, TheAddFriendInputSendsTheNameAsTyped) {
  auto& c = GameCanvas::st();
  if (!c.inputDlg) c.inputDlg = std::make_shared<InputDlg>();
  // Input that is empty or only spaces and tabs sends nothing and brings up the message dialog.
  for (const std::string& typed : {std::string(""), std::string("   "), std::string(" \t ")}) {
    c.inputDlg->tfInput->setText(typed);
    EXPECT_EQ(act(11002), std::vector<Sent>{});
    EXPECT_EQ(c.currentDialog, c.msgdlg);
    // The comparison above would also hold if both pointers were null, so the dialog itself is
    // checked as well.
    ASSERT_TRUE(c.msgdlg);
  }
  // The outer spaces must reach the request: the blank test decides whether to send, but does not
  // trim what is sent.
  c.inputDlg->tfInput->setText(" Bình ");
  c.currentDialog = c.inputDlg;
  EXPECT_EQ(act(11002), same([](Service& s) { s.addFriend(" Bình "); }));
  EXPECT_EQ(c.currentDialog, nullptr);
}

TEST_F(SocialWindowsTest, TheActionsOnTheFocusedPlayer) {
  auto other = std::make_shared<Char>();
  other->cName = "Bình";
  // 0x0102 is 258, which does not fit in one byte, so an id cut short on its way to Service would
  // be noticed.
  other->charID = 0x0102;
  struct Case {
    int id;
    std::vector<Sent> wire;
  };
  const Case cases[] = {
      {110391, same([](Service& s) { s.addParty("Bình"); })},
      {110392, same([](Service& s) { s.tradeInvite(0x0102); })},
      {110393, same([](Service& s) { s.testInvite(0x0102); })},
      {110394, same([](Service& s) { s.addCuuSat(0x0102); })},
      {110396, same([](Service& s) { s.addFriend("Bình"); })},
      {110397, same([](Service& s) { s.viewInfo("Bình", 0); })},
      {110398, same([](Service& s) { s.clanInvite(0x0102); })},
      {110399, same([](Service& s) { s.clanPlease(0x0102); })},
  };
  EXPECT_EQ(cases[0].wire[0].command, 79);
  EXPECT_EQ(cases[1].wire[0].command, 43);
  EXPECT_EQ(cases[5].wire[0].command, 93);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (bool focused : {false, true}) {
      for (bool untargetable : {false, true}) {
        other->untargetable = untargetable;
        me().charFocus = focused ? other : nullptr;
        // Of the four combinations only one sends: a player in focus who can be targeted. The flag
        // is set on the player even when he is not in focus.
        const bool acts = focused && !untargetable;
        EXPECT_EQ(act(c.id), acts ? c.wire : std::vector<Sent>{});
      }
    }
  }
  // Check info sends before it closes every window.
  me().charFocus = other;
  other->untargetable = false;
  scr().isPaintFriend = true;
  int queued = -1;
  // Called directly instead of through act(), so that the queue can be counted afterwards. The
  // count of 1 relies on the earlier act() calls having left the queue empty.
  screen().actionPerform(110397, {});
  queued = SendQueue::gI().size();
  EXPECT_EQ(queued, 1);
  EXPECT_FALSE(scr().isPaintFriend);

  // The auto revive: twice on one player on and off, then a second player while on.
  CharState& cs = Char::st();
  // The pairs traced below: no focus leaves (false, 0); the first use gives (true, 258); the
  // second gives (false, 258), keeping the id. Turned on again and then used on player 9, it gives
  // (false, 9): a new target while on switches it off but still records the new id.
  cs.isAResuscitate = false;
  cs.aCID = 0;
  me().charFocus = nullptr;
  act(1103991);
  EXPECT_EQ(std::make_pair(cs.isAResuscitate, cs.aCID), std::make_pair(false, 0));
  me().charFocus = other;
  act(1103991);
  EXPECT_EQ(std::make_pair(cs.isAResuscitate, cs.aCID), std::make_pair(true, 0x0102));
  act(1103991);
  EXPECT_EQ(std::make_pair(cs.isAResuscitate, cs.aCID), std::make_pair(false, 0x0102));
  act(1103991);
  auto third = std::make_shared<Char>();
  third->charID = 9;
  me().charFocus = third;
  act(1103991);
  EXPECT_EQ(std::make_pair(cs.isAResuscitate, cs.aCID), std::make_pair(false, 9));

  for (auto [id, mode] : {std::pair{11000651, 0}, {11000652, 1}, {11000653, 3}}) {
    // A plain copy for the lambda, since some compilers refuse to capture a structured binding.
    const int sent = mode;
    EXPECT_EQ(act(id), same([sent](Service& s) { s.changePk(sent); })) << id;
  }
  // Literal bytes for one mode: 0xA3 is the signed sub-command -93, followed by the mode, 3.
  EXPECT_EQ(act(11000653), std::vector<Sent>{request(-30, {0xA3, 0x03})});
}

TEST_F(SocialWindowsTest, TheRowMenusInBothLanguages) {
  struct Case {
    const char* what;
    int id;
    std::string arg;
    Entries vi, en;
  };
  // Captions change with the language while ids and arguments stay the same. Both friend cases use
  // action 11079: an entry of type 4 gets accept and cancel, one of type 1 gets invite, move and
  // delete.
  const Case cases[] = {
      {"waiting friend",
       11079,
       "",
       {{"Xem thông tin", 1108041, "An"},
        {"Chat", 12002, "An"},
        {"Đồng ý", 1107931, "An"},
        {"Hủy", 1107932, "An"}},
       {{"Check info", 1108041, "An"},
        {"Chat", 12002, "An"},
        {"Accept", 1107931, "An"},
        {"Cancel", 1107932, "An"}}},
      {"friend",
       11079,
       "",
       {{"Xem thông tin", 1108041, "Bình"},
        {"Chat", 12002, "Bình"},
        {"Mời vào nhóm", 110791, "Bình"},
        {"Di chuyển tới", 14020, "Bình"},
        {"Xóa", 110792, "Bình"}},
       {{"Check info", 1108041, "Bình"},
        {"Chat", 12002, "Bình"},
        {"Invite to team", 110791, "Bình"},
        {"Move to", 14020, "Bình"},
        {"Delete", 110792, "Bình"}}},
      {"enemy",
       11078,
       "",
       {{"Xem thông tin", 1108041, "Cừu"},
        {"Chat", 12002, "Cừu"},
        {"Mời vào nhóm", 11076, "Cừu"},
        {"Di chuyển tới", 14020, "Cừu"},
        {"Xóa", 11077, "Cừu"}},
       {{"Check info", 1108041, "Cừu"},
        {"Chat", 12002, "Cừu"},
        {"Invite to team", 11076, "Cừu"},
        {"Move to", 14020, "Cừu"},
        {"Delete", 11077, "Cừu"}}},
      {"party member",
       11080,
       "Bình",
       {{"Trục xuất", 110801, "Bình"},
        {"Nhường", 110802, "Bình"},
        {"Kết bạn", 110803, "Bình"},
        {"Chat riêng", 12002, "Bình"},
        {"Xem thông tin", 110804, "Bình"}},
       {{"Expulsion", 110801, "Bình"},
        {"Transfer", 110802, "Bình"},
        {"Make friend", 110803, "Bình"},
        {"Private chat", 12002, "Bình"},
        {"Check info", 110804, "Bình"}}},
      {"clan member",
       14006,
       "Dũng",
       {{"Xem thông tin", 110805, ""},
        {"Chat", 12002, "Dũng"},
        {"Mời vào nhóm", 110791, "Dũng"},
        {"Di chuyển tới", 14020, "Dũng"},
        {"Kết bạn", 110803, "Dũng"}},
       {{"Check info", 110805, ""},
        {"Chat", 12002, "Dũng"},
        {"Invite to team", 110791, "Dũng"},
        {"Move to", 14020, "Dũng"},
        {"Make friend", 110803, "Dũng"}}},
      {"empty find-party", 11045, "", {{"Tìm lại", 110452, ""}}, {{"Refresh", 110452, ""}}},
      {"party window",
       11047,
       "",
       {{"Tạo nhóm", 110471, ""}, {"Tìm nhóm", 1100061, ""}},
       {{"Create team", 110471, ""}, {"Find party", 1100061, ""}}},
  };
  // Row 0 is the waiting "An" and row 1 the friend "Bình", already in sorted order, so the row
  // chosen below picks the kind of menu.
  friends({{"An", 4}, {"Bình", 1}});
  friends({{"Cừu", 2}}, scr().vEnemies);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int language : {0, 1}) {
      mResources::setLanguage(language);
      // The flag tells which window is open. Only the window the case belongs to is marked, so the
      // selected row refers to its own list.
      scr().isPaintFriend = c.id == 11079;
      scr().isPaintEnemies = c.id == 11078;
      scr().indexRow = std::string(c.what) == "friend" ? 1 : 0;
      // No argument must be an empty any; an any holding an empty string would still count as
      // having a value.
      const std::any arg = c.arg.empty() ? std::any() : std::any(c.arg);
      EXPECT_EQ(menuOf(c.id, arg), language == 0 ? c.vi : c.en);
    }
  }
  mResources::setLanguage(0);
  // The list was empty for the one-item "Tìm lại" case above; a single found party brings the same
  // menu to two items.
  found({"An"});
  EXPECT_EQ(menuOf(11045).size(), 2u);
  // Outside the list there is no menu.
  scr().isPaintFriend = true;
  scr().indexRow = 5;
  // Row 5 of a list of two raises GameError instead of showing a menu, so callers must check the
  // row first, as the threaded test does with friendAtRow.
  EXPECT_THROW(screen().actionPerform(11079, {}), GameError);

  // The two questions: the same text, the yes of each its own.
  auto& c = GameCanvas::st();
  for (auto [id, yes] : {std::pair{110792, 1107921}, {11077, 110771}}) {
    SCOPED_TRACE(id);
    // Cleared each round, so the dialog left by the first question cannot pass for the second
    // one's.
    c.currentDialog.reset();
    screen().actionPerform(id, std::string("Bình"));
    ASSERT_EQ(c.currentDialog, c.msgdlg);
    // The dialog's left and right keys are read like menu items. Yes carries the name on to the
    // follow-up action; No is id 1 without an argument.
    EXPECT_EQ(entriesOf({c.msgdlg->left, c.msgdlg->right}),
              (Entries{{"Có", yes, "Bình"}, {"Không", 1, ""}}));
    EXPECT_EQ(c.msgdlg->center, nullptr);
  }
  c.currentDialog = c.msgdlg;
  // Confirming the removal of an enemy sends the same removeFriend request, with the name, and
  // closes the dialog.
  EXPECT_EQ(act(110771, std::string("Cừu")), same([](Service& s) { s.removeFriend("Cừu"); }));
  EXPECT_EQ(c.currentDialog, nullptr);
}

TEST_F(SocialWindowsTest, APartyUpdateBetweenTheMenuAndTheChoiceKeepsTheChosenMember) {
  scr().isPaintParty = true;
  auto an = member(1, "Tôi"), binh = member(7, "Bình"), cuong = member(8, "Cường");
  // The information request below needs the member's character object; the next test shows that a
  // member without one sends nothing.
  binh->c = std::make_shared<Char>();
  binh->c->cName = "Bình";
  party({an, cuong, binh});
  // "Bình" is at index 2 when the menu is built and at index 1 after the update, so an action that
  // kept the old index would hit "Cường".
  scr().indexRow = 2;
  const Entries items = menuOf(11080, std::string("Bình"));
  ASSERT_EQ(items.size(), 5u);
  // The server reorders the party; the keys refresh and the row goes back to the leader.
  party({an, binh, cuong});
  screen().setPartyLeftCommand();
  EXPECT_EQ(scr().indexRow, 0);
  // The name is looked up in the list as it is now: the payload is 0xAA and then index 1, not the
  // 2 the menu was opened on.
  EXPECT_EQ(act(110801, std::string("Bình")), std::vector<Sent>{request(-30, {0xAA, 0x01})});
  EXPECT_EQ(act(110802, std::string("Bình")), same([](Service& s) { s.changeTeamLeader(1); }));
  EXPECT_EQ(act(110804, std::string("Bình")), same([](Service& s) { s.viewInfo("Bình", 0); }));
  EXPECT_FALSE(scr().isPaintParty);
  // Once he has left the party, his name matches nobody, and none of the three actions may fall
  // back to the selected row.
  party({an, cuong});
  for (int id : {110801, 110802, 110804})
    EXPECT_EQ(act(id, std::string("Bình")), std::vector<Sent>{}) << id;
  // Without a name the row in view is meant.
  scr().indexRow = 0;
  EXPECT_EQ(act(110801), same([](Service& s) { s.moveMember(0); }));
}

TEST_F(SocialWindowsTest, TheMemberInformationTheMoveToItemAndTheSaleTakeOut) {
  scr().isPaintParty = true;
  auto own = member(1, "Tôi");
  own->c = Char::gIPtr();
  party({own, member(7, "Bình")});
  // Row 0 is the own character and row 1 a member with no character object. Neither is asked
  // about, and the window stays open.
  for (int row : {0, 1}) {
    scr().indexRow = row;
    EXPECT_EQ(act(110804), std::vector<Sent>{}) << row;
    EXPECT_TRUE(scr().isPaintParty);
  }

  auto card = [](int level) {
    auto item = std::make_shared<Item>();
    item->template_ =
        std::make_shared<ItemTemplate>(279, 0, 0, "Vạn biến lệnh", "", level, 0, 0, false);
    return item;
  };
  auto& bag = me().arrItemBag;
  // Six empty slots, so that slots 1, 3 and 4 used below exist and slot 3 is free for the item
  // coming back.
  bag.assign(6, nullptr);
  me().clevel = 35;
  EXPECT_FALSE(screen().hasMoveToItem());
  // The item counts only if its level is within the character's: at level 35 the card of 40 is
  // refused, and the card of 30 added later is accepted.
  bag[1] = card(40);
  EXPECT_FALSE(screen().hasMoveToItem());
  auto& c = GameCanvas::st();
  c.currentDialog.reset();
  EXPECT_EQ(act(14020, std::string("Bình")), std::vector<Sent>{});
  // Without a usable item the move sends nothing and shows a dialog instead.
  EXPECT_TRUE(c.currentDialog);
  bag[4] = card(30);
  EXPECT_TRUE(screen().hasMoveToItem());
  EXPECT_EQ(act(14020, std::string("Bình")), same([](Service& s) { s.textBoxId(1, "Bình"); }));
  EXPECT_EQ(act(14020, std::string("Bình"))[0].command, 92);

  auto onSale = card(1);
  // The item returns to the bag slot its indexUI names, here 3, and the sale slot is emptied.
  onSale->indexUI = 3;
  scr().itemSell = onSale;
  screen().left = std::make_shared<Command>("l", 1);
  screen().center = std::make_shared<Command>("c", 2);
  // The three keys are markers: taking the item out must clear left and center but keep this very
  // right key.
  const auto right = screen().right = std::make_shared<Command>("r", 3);
  EXPECT_EQ(act(15001), std::vector<Sent>{});
  EXPECT_EQ(bag[3], onSale);
  EXPECT_EQ(scr().itemSell, nullptr);
  EXPECT_EQ(leftCenter(), std::make_pair(Key{"-", 0}, Key{"-", 0}));
  EXPECT_EQ(screen().right, right);
}

// Two threads share the slot's lists, each taking the slot lock for a whole round, so menus are
// built from a list that may have changed since the last round but not during it.
TEST_F(SocialWindowsTest, TheReaderRefillsTheListsWhileTheWindowThreadBuildsTheirMenus) {
  constexpr int kRounds = 200;
  const std::vector<peer::kit::PeerMember> one = {{1, 0, "Tôi"}, {7, 1, "Bình"}},
                                           two = {{7, 1, "Bình"}, {1, 0, "Tôi"}, {8, 2, "An"}};
  SlotUnlock unlock;  // the fixture's hold, given up while the threads run
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      test::SlotLock lock(slot);
      // Rounds alternate between two and three members with "Bình" at index 1 or 0, so his
      // position keeps moving under the other thread.
      dispatch(82, peer::kit::partyList(i % 2 == 0, i % 2 == 0 ? one : two));
      peer::PeerWriter w;
      w.i8(-85);
      // One to four entries, alternately a waiting "Bình" and a friend "An", so the list keeps
      // changing in length and in kinds.
      for (int k = 0; k < 1 + i % 4; ++k) w.utf(k % 2 ? "An" : "Bình").i8(k % 2 ? 1 : 4);
      dispatch(-30, w.take());
      // Both threads empty the queue each round, so requests do not pile up over the 200 rounds.
      SendQueue::gI().clear();
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    {
      test::SlotLock lock(slot);
      auto& s = scr();
      s.isPaintFriend = true;
      s.isPaintParty = true;
      s.indexRow = i % 3;
      // The row runs from 0 to 2 while the list may hold a single entry, so it is checked under
      // the same lock that covers the menu call; friendMenu on a missing row would throw.
      if (GameScr::friendAtRow(s.indexRow)) screen().friendMenu();
      screen().partyMemberMenu("Bình");
      screen().actionPerform(110801, std::string("Bình"));
      screen().setPartyLeftCommand();
      GameScr::sortList(FriendList::friends);
      SendQueue::gI().clear();
    }
    // A window thread leaves the lock free between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Joined before the lock is taken again: the reader needs that lock for its remaining rounds and
  // would otherwise never finish.
  reader.join();
  test::SlotLock lock(slot);
  // The reader's last round is i = 199, which is odd, so the three-member list is the one that
  // remains.
  EXPECT_EQ(scr().vParty.size(), 3);
}

}  // namespace
}  // namespace qel
