// Join requests (23), invitations (79) and the invitation filter, the party list (82, 83),
// friend messages (59, 84), challenges (65, 99, 106), confirmations (107) and the match list
// (100).
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListParty.h"
#include "handlers/HandlerTestSupport.h"
#include "handlers/social/InviteFilter.h"
#include "peer/SocialPayloads.h"
#include "ui/Dialog.h"
#include "ui/InfoMe.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Party.h"

namespace qel::test {
namespace {

// Invitations are answered with this id, join requests with the player's name.
constexpr int kInviter = 4242;

// Sends group, friend, challenge and confirmation messages through dispatch and compares what they
// leave in the send queue, the dialogs and the lists. A test puts the shared singletons into a
// known state, dispatches, and answers an opened question by performing its Yes or No command,
// which may queue a reply. The dialog log and the open dialog are watched separately: the log
// shows what a message opened, currentDialog whether something is still open.
class SocialPartyTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    reset();
  }
  // No group, no leader, the filter off and both lists empty; nothing queued or shown.
  void reset() {
    // Needed between the rows of a table as well as before a test, because the queue, the group
    // and both filter lists are singletons that keep what the last row left. The leader becomes
    // absent rather than an empty name.
    SendQueue::gI().clear();
    canvas().currentDialog.reset();
    canvas().dialogLog.clear();
    Code::st().vMember.removeAllElements();
    Code::st().cNameLeader.reset();
    Code::st().isALocNhom = false;
    FormListParty::st().list.removeAllElements();
    FormListBlock::st().list.removeAllElements();
  }
  // Some open dialog, to see whether a case closes it.
  void openSomeDialog() {
    // The log is cleared but the dialog stays open, so whatever the log shows later comes from the
    // message under test.
    GameCanvas::startOKDlg("mở");
    canvas().dialogLog.clear();
  }
  // Performs the current dialog's left ("Có") or right ("Không") command.
  void answer(bool yes) {
    // Held by value because the command can clear currentDialog while it runs. A failed ASSERT
    // returns from this helper only; the calling test goes on.
    std::shared_ptr<Dialog> d = canvas().currentDialog;
    ASSERT_TRUE(d);
    std::shared_ptr<Command> cmd = yes ? d->left : d->right;
    ASSERT_TRUE(cmd);
    cmd->performAction();
  }
  static Buf id(int v) { return kit::i32(v); }
  static std::vector<std::string> friendNames(const MyVector<std::shared_ptr<Friend>>& list) {
    std::vector<std::string> out;
    for (const auto& f : list.snapshot())
      out.push_back(f->friendName + "/" + std::to_string(f->type));
    return out;
  }
};

// The filter and its lists: (switch, party-invite list, block list, name, passes).
TEST_F(SocialPartyTest, TheInvitationFilterReadsTheListMatchingItsSwitch) {
  struct Row {
    bool on;
    std::vector<std::string> party, block;
    std::string name;
    bool passes;
  };
  // The lists hold plain names, and one leading tag is taken off before an exact, case-sensitive
  // comparison: [V_VIP]Dũng matches Dũng, dũng does not. With both lists empty the switch decides
  // alone: off lets the name through, on stops it.
  const std::vector<Row> rows = {
      {false, {}, {}, "Dũng", true},
      {false, {}, {"Dũng"}, "Dũng", false},
      {false, {}, {"Dũng"}, "[VIP]Dũng", false},
      {false, {}, {"Dũng"}, "[S_VIP]Dũng", false},
      {false, {}, {"Dũng"}, "X[VIP]Dũng", true},  // a tag inside the name is part of it
      {false, {"Dũng"}, {}, "Dũng", true},
      {true, {}, {}, "Dũng", false},
      {true, {"Dũng"}, {}, "Dũng", true},
      {true, {"Dũng"}, {}, "[V_VIP]Dũng", true},
      {true, {"Dũng"}, {}, "X[VIP]Dũng", false},
      {true, {"Dũng"}, {}, "dũng", false},
      {true, {"Dũng"}, {"Dũng"}, "Dũng", true},  // the block list is not read while on
  };
  for (const Row& r : rows) {
    Code::st().isALocNhom = r.on;
    FormListParty::st().list.removeAllElements();
    FormListBlock::st().list.removeAllElements();
    for (const auto& n : r.party) FormListParty::st().list.addElement(n);
    for (const auto& n : r.block) FormListBlock::st().list.addElement(n);
    EXPECT_EQ(passesInviteFilter(r.name), r.passes) << r.on << " " << r.name;
  }
}

TEST_F(SocialPartyTest, AJoinRequestIsAcceptedAskedOrSilenced) {
  struct Row {
    const char* what;
    bool member, on, onPartyList, blocked;
    enum { kAccepted, kAsked, kClosed } outcome;
  };
  // Membership comes first, so a group member is accepted even when blocked. Then the filter
  // closes the dialog without a reply, and only a name that passes it is asked about.
  const std::vector<Row> rows = {
      {"a group member, blocked", true, false, false, true, Row::kAccepted},
      {"a group member, filter on", true, true, false, false, Row::kAccepted},
      {"anyone, filter off", false, false, false, false, Row::kAsked},
      {"blocked, filter off", false, false, false, true, Row::kClosed},
      {"not listed, filter on", false, true, false, false, Row::kClosed},
      {"listed, filter on", false, true, true, false, Row::kAsked},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    reset();
    if (r.member) Code::st().vMember.addElement("Dũng");
    Code::st().isALocNhom = r.on;
    if (r.onPartyList) FormListParty::st().list.addElement("Dũng");
    if (r.blocked) FormListBlock::st().list.addElement("Dũng");
    // With a dialog already open, a silenced request can be told from an ignored one:
    // currentDialog has to be empty afterwards.
    openSomeDialog();
    dispatch(23, kit::name("Dũng"));
    switch (r.outcome) {
      case Row::kAccepted:
        EXPECT_EQ(sent(), (std::vector<Sent>{{24, kit::name("Dũng")}}));
        EXPECT_TRUE(canvas().dialogLog.empty());
        break;
      case Row::kClosed:
        EXPECT_TRUE(sent().empty());
        EXPECT_FALSE(canvas().currentDialog);
        break;
      case Row::kAsked:
        EXPECT_TRUE(sent().empty());
        // The log entry holds the command numbers of Yes and No, then the text. 8882 is the No
        // that only closes, shared with the challenges; an invitation has 8888 there, since its No
        // sends a refusal.
        EXPECT_EQ(canvas().dialogLog,
                  std::vector<std::string>{"YESNO8889/8882:Dũng muốn xin vào nhóm. Bạn có đồng ý "
                                           "không?"});
        answer(true);
        EXPECT_EQ(sent(), (std::vector<Sent>{{24, kit::name("Dũng")}}));
        EXPECT_FALSE(canvas().currentDialog);
        break;
    }
  }
  reset();
  dispatch(23, kit::name("Dũng"));
  answer(false);  // "Không" only closes
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(canvas().currentDialog);
}

TEST_F(SocialPartyTest, AnInvitationIsAcceptedAskedOrDeclined) {
  struct Row {
    const char* what;
    std::optional<std::string> leader;
    bool member, on, onPartyList, blocked;
    enum { kAccepted, kAsked, kDeclined } outcome;
  };
  // The leader or a member passes ahead of the block list and the switch. The leader's name is
  // compared with case, so with dũng as leader an invitation from Dũng is a stranger's and, with
  // the filter off, gets the question.
  const std::vector<Row> rows = {
      {"the group leader, filter on", "Dũng", false, true, false, false, Row::kAccepted},
      {"the group leader, blocked", "Dũng", false, false, false, true, Row::kAccepted},
      {"a group member", std::nullopt, true, true, false, false, Row::kAccepted},
      {"another leader's name", "dũng", false, false, false, false, Row::kAsked},
      {"not listed, filter on", std::nullopt, false, true, false, false, Row::kDeclined},
      {"listed, filter on", std::nullopt, false, true, true, false, Row::kAsked},
      {"blocked, filter off", std::nullopt, false, false, false, true, Row::kDeclined},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    reset();
    Code::st().cNameLeader = r.leader;
    if (r.member) Code::st().vMember.addElement("Dũng");
    Code::st().isALocNhom = r.on;
    if (r.onPartyList) FormListParty::st().list.addElement("Dũng");
    if (r.blocked) FormListBlock::st().list.addElement("Dũng");
    openSomeDialog();
    dispatch(79, kit::invitation(kInviter, "Dũng"));
    switch (r.outcome) {
      case Row::kAccepted:
        EXPECT_EQ(sent(), (std::vector<Sent>{{80, id(kInviter)}}));
        EXPECT_TRUE(canvas().dialogLog.empty());
        break;
      case Row::kDeclined:
        // Unlike a join request, a filtered invitation is answered: 81 goes out with the inviter's
        // id.
        EXPECT_EQ(sent(), (std::vector<Sent>{{81, id(kInviter)}}));
        EXPECT_FALSE(canvas().currentDialog);
        break;
      case Row::kAsked:
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(canvas().dialogLog,
                  std::vector<std::string>{"YESNO8887/8888:Dũng mời bạn vào nhóm. Bạn có muốn "
                                           "vào không?"});
        break;
    }
  }
  for (bool yes : {true, false}) {
    reset();
    dispatch(79, kit::invitation(-7, "Dũng"));
    answer(yes);
    EXPECT_EQ(sent(), (std::vector<Sent>{{yes ? 80 : 81, id(-7)}}));
    EXPECT_FALSE(canvas().currentDialog);
  }
}

// The server puts a tag before some names: a member or leader is known by the name after a
// leading tag, and answered with the name as it came; a tag inside a name is part of it.
TEST_F(SocialPartyTest, TaggedNamesOfTheGroupAreAcceptedAtOnce) {
  struct Row {
    std::string name;
    bool accepted;
  };
  // One leading tag is removed and the rest must equal Ann: [VIP]Evil[VIP]Ann leaves Evil[VIP]Ann,
  // which does not match. The display rule of message 93, which drops everything up to the first
  // tag, would not do here: it would turn Evil[VIP]Ann into Ann and accept it.
  const std::vector<Row> rows = {{"[VIP]Ann", true},      {"[V_VIP]Ann", true},
                                 {"[S_VIP]Ann", true},    {"Ann", true},
                                 {"Evil[VIP]Ann", false}, {"[VIP]Evil[VIP]Ann", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (bool asMember : {true, false}) {
      // The member list and the leader are tried one at a time. Without the reset the member would
      // still be there in the leader's pass and hide a failure.
      reset();
      if (asMember)
        Code::st().vMember.addElement("Ann");
      else
        Code::st().cNameLeader = "Ann";
      dispatch(79, kit::invitation(kInviter, r.name));
      const std::vector<Sent> accept = {{80, id(kInviter)}};
      // With the filter off and nobody blocked, a name that does not match is not refused but
      // asked about, so nothing is sent yet and the log has an entry.
      EXPECT_EQ(sent(), r.accepted ? accept : std::vector<Sent>{})
          << "invitation, " << (asMember ? "member" : "leader");
      EXPECT_EQ(canvas().dialogLog.empty(), r.accepted);
    }
    reset();
    Code::st().vMember.addElement("Ann");
    dispatch(23, kit::name(r.name));
    const std::vector<Sent> accept = {{24, kit::name(r.name)}};
    EXPECT_EQ(sent(), r.accepted ? accept : std::vector<Sent>{}) << "join request";
    EXPECT_EQ(canvas().dialogLog.empty(), r.accepted);
  }
}

// A tagged player of no group gets the question: it shows the name as it came, and a yes to a
// join request answers the server with that name.
TEST_F(SocialPartyTest, TheQuestionsToATaggedPlayerKeepTheNameAsItCame) {
  for (const std::string name : {"[VIP]Ann", "[V_VIP]Ann", "[S_VIP]Ann"}) {
    for (bool listed : {false, true}) {
      SCOPED_TRACE(name + (listed ? ", on the filter list" : ", filter off"));
      // A group and a leader of others; the filter off, or on with the name listed untagged.
      const auto stranger = [&] {
        reset();
        // A group that exists but does not contain Ann, so the question comes from the name not
        // matching and not from the group being empty.
        Code::st().vMember.addElement("Bình");
        Code::st().cNameLeader = "Bình";
        Code::st().isALocNhom = listed;
        if (listed) FormListParty::st().list.addElement("Ann");
      };
      stranger();
      dispatch(23, kit::name(name));
      EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{"YESNO8889/8882:" + name +
                                                             " muốn xin vào nhóm. Bạn có đồng ý "
                                                             "không?"});
      EXPECT_TRUE(sent().empty());
      answer(true);
      EXPECT_EQ(sent(), (std::vector<Sent>{{24, kit::name(name)}}));

      stranger();
      dispatch(79, kit::invitation(kInviter, name));
      EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{"YESNO8887/8888:" + name +
                                                             " mời bạn vào nhóm. Bạn có muốn "
                                                             "vào không?"});
      EXPECT_TRUE(sent().empty());
      answer(true);
      EXPECT_EQ(sent(), (std::vector<Sent>{{80, id(kInviter)}}));
    }
  }
}

TEST_F(SocialPartyTest, AnInvitationCutShortShowsAndSendsNothing) {
  LogCapture log;
  // Both bodies end too early: 79 before its name, 23 with no text after its first two bytes.
  // Replies and dialogs come after the last read, so a cut message leaves only the log line.
  dispatch(79, kit::i16(3));
  dispatch(23, kit::i16(30));
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(canvas().dialogLog.empty());
  EXPECT_NE(log.out().find("ERROR COMAND: 79"), std::string::npos);
  EXPECT_NE(log.out().find("ERROR COMAND: 23"), std::string::npos);
}

TEST_F(SocialPartyTest, APartyListHoldsAtMostSixRowsLeaderFirst) {
  auto members = [](int n) {
    std::vector<kit::PeerMember> rows;
    for (int i = 0; i < n; ++i)
      rows.push_back({3000 + i, i % 7, "Thành viên " + std::to_string(i)});
    return rows;
  };
  // Eight rows keep the first six, so the last id is 3000 + 6 - 1 = 3005 and not 3007. Ending with
  // two rows also shows that a new list replaces the old one.
  for (auto [given, kept] : {std::pair{6, 6}, {8, 6}, {2, 2}}) {
    dispatch(82, kit::partyList(true, members(given)));
    auto rows = scr().vParty.snapshot();
    ASSERT_EQ(static_cast<int>(rows.size()), kept) << given;
    EXPECT_EQ(rows.front()->name, "Thành viên 0");
    EXPECT_EQ(rows.back()->charId, 3000 + kept - 1);
    EXPECT_TRUE(rows.back()->isLock);
  }
  // A row cut inside its name is not added; the rows before it stay.
  Buf cut = kit::partyList(false, members(2));
  cut.resize(cut.size() - 3);
  dispatch(82, cut);
  ASSERT_EQ(scr().vParty.size(), 1);
  // isLock follows the flag sent with the list, false here and true above.
  EXPECT_FALSE(scr().vParty.elementAt(0)->isLock);
}

// No leader set: the list is taken and nothing is sent, no leader taken; with one set, a party
// led by another is left.
TEST_F(SocialPartyTest, APartyListSendsALeaveOnlyForAPartyLedByAnotherThanTheChosenLeader) {
  struct Row {
    std::optional<std::string> leader;
    std::string first;
    bool leaves;
  };
  for (const Row& r : std::vector<Row>{{std::nullopt, "Bình", false},
                                       {"Bình", "Bình", false},
                                       {"Bình", "Chi", true},
                                       {"Bình", "bình", true}}) {
    SendQueue::gI().clear();
    Code::st().cNameLeader = r.leader;
    // The first row is the party's leader. Both rows stay listed even when the leave is sent;
    // emptying the list is left to message 83.
    dispatch(82, kit::partyList(false, {{2001, 1, r.first}, {world::kOwnId, 0, world::kOwnName}}));
    const std::vector<Sent> leave = {{83, {}}};
    EXPECT_EQ(sent(), r.leaves ? leave : std::vector<Sent>{}) << r.first;
    EXPECT_EQ(Code::st().cNameLeader, r.leader);
    EXPECT_EQ(scr().vParty.size(), 2);
  }
  // No row at all: the list is emptied and the frame reports the missing leader.
  LogCapture log;
  dispatch(82, kit::oneByte(0));
  EXPECT_EQ(scr().vParty.size(), 0);
  EXPECT_NE(log.out().find("ERROR COMAND: 82"), std::string::npos);
}

TEST_F(SocialPartyTest, ThePartyWindowsKeysFollowTheListAndItsEnd) {
  GameScr& g = GameScr::gI();
  scr().isPaintParty = true;
  scr().indexRow = 4;
  // The left key depends on where the own character stands: first in the list gives 11070, further
  // down 11071, and the end of the party 11047. The cursor starts at 4 to show that a new list
  // moves it to the top.
  dispatch(82, kit::partyList(false, {{world::kOwnId, 0, world::kOwnName}, {2001, 1, "Bình"}}));
  ASSERT_TRUE(g.left);
  EXPECT_EQ(g.left->idAction, 11070);
  EXPECT_EQ(scr().indexRow, 0);
  dispatch(82, kit::partyList(false, {{2001, 1, "Bình"}, {world::kOwnId, 0, world::kOwnName}}));
  EXPECT_EQ(g.left->idAction, 11071);
  dispatch(83);
  EXPECT_EQ(scr().vParty.size(), 0);
  EXPECT_EQ(g.left->idAction, 11047);
  // A closed window keeps its keys.
  scr().isPaintParty = false;
  g.left.reset();
  dispatch(82, kit::partyList(false, {{2001, 1, "Bình"}}));
  EXPECT_FALSE(g.left);
}

TEST_F(SocialPartyTest, AnAddedByNoticeWaitsOnceAndJoinsAnOpenFriendsWindow) {
  scr().vFriend.removeAllElements();
  scr().vFriendWait.removeAllElements();
  scr().vFriend.addElement(std::make_shared<Friend>("Chi", 0));
  // With the window closed the notice only queues a row of type 4; the friend list is not touched.
  dispatch(59, kit::name("Dũng"));
  EXPECT_EQ(friendNames(scr().vFriendWait), std::vector<std::string>{"Dũng/4"});
  EXPECT_EQ(friendNames(scr().vFriend), std::vector<std::string>{"Chi/0"});
  // Open window: the waiting row joins the list, sorted by type then name; the cursor and
  // scroll go back to the top.
  scr().isPaintFriend = true;
  scr().indexRow = 5;
  scr().scrMain->cmy = scr().scrMain->cmtoY = 40;
  // The second notice finds Dũng waiting and adds no second waiting row, but puts that same object
  // in the friend list, so a change to it shows in both. Type 4 sorts ahead of Chi's 0.
  dispatch(59, kit::name("Dũng"));
  EXPECT_EQ(friendNames(scr().vFriendWait), std::vector<std::string>{"Dũng/4"});  // not twice
  EXPECT_EQ(friendNames(scr().vFriend), (std::vector<std::string>{"Dũng/4", "Chi/0"}));
  EXPECT_EQ(scr().vFriend.elementAt(0), scr().vFriendWait.elementAt(0));  // one row object
  EXPECT_EQ(scr().indexRow, 0);
  EXPECT_EQ(scr().scrMain->cmy, 0);
  EXPECT_EQ(scr().scrMain->cmtoY, 0);
  // A name the list holds already: the notice only, no sort, no move.
  scr().indexRow = 2;
  // Chi is a friend already but still gets a waiting row: the two lists are checked separately for
  // the name.
  dispatch(59, kit::name("Chi"));
  EXPECT_EQ(friendNames(scr().vFriend), (std::vector<std::string>{"Dũng/4", "Chi/0"}));
  EXPECT_EQ(scr().indexRow, 2);
  EXPECT_EQ(friendNames(scr().vFriendWait), (std::vector<std::string>{"Dũng/4", "Chi/4"}));
}

TEST_F(SocialPartyTest, AFriendListChangeByType) {
  struct Row {
    int type;
    std::vector<std::string> friends, waiting;
    bool notice;
  };
  // From An/0, Dũng/4, Dũng/3, each type takes out the Dũng/4 row and the waiting row. Type 0 then
  // has a Dũng/0 at the end, type 1 leaves the rest sorted with the highest type first, and type 2
  // leaves it in its old order.
  const std::vector<Row> rows = {
      {0, {"An/0", "Dũng/3", "Dũng/0"}, {}, true},
      {1, {"Dũng/3", "An/0"}, {}, true},
      {2, {"An/0", "Dũng/3"}, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    scr().vFriend.removeAllElements();
    scr().vFriendWait.removeAllElements();
    for (auto [n, t] : {std::pair{"An", 0}, {"Dũng", 4}, {"Dũng", 3}})
      scr().vFriend.addElement(std::make_shared<Friend>(n, t));
    scr().vFriendWait.addElement(std::make_shared<Friend>("Dũng", 4));
    hooks().clear();
    dispatch(84, kit::friendChange("Dũng", r.type));
    EXPECT_EQ(friendNames(scr().vFriend), r.friends);
    EXPECT_EQ(friendNames(scr().vFriendWait), r.waiting);
  }
  scr().isPaintFriend = true;
  scr().indexRow = 3;
  // Bảo is in neither list, so nothing is removed; the sorting alone turns An/0, Dũng/3 round.
  dispatch(84, kit::friendChange("Bảo", 2));
  EXPECT_EQ(scr().indexRow, 0);  // an open window is refreshed whatever the type
  EXPECT_EQ(friendNames(scr().vFriend), (std::vector<std::string>{"Dũng/3", "An/0"}));
}

TEST_F(SocialPartyTest, ChallengesAskFilteredOrNot) {
  struct Row {
    int command, challengerId;
    bool blocked;
    std::string dialog;  // empty: nothing shown
    bool closed;
  };
  const std::string b = "Bình ";
  // 65 finds no one for the own id, while 99 does find the own character. 65 and 99 obey the block
  // list; 106 asks even when the challenger is blocked. The block list counts because the switch
  // is off after reset; with it on, the party list would decide.
  const std::vector<Row> rows = {
      {65, 4242, false, "", false},           // not in the map
      {65, world::kOwnId, false, "", false},  // the own character is not searched
      {65, world::kOtherId, false,
       "YESNO88812/8882:" + b + "muốn tỷ thí với bạn. Bạn có đồng ý không?", false},
      {65, world::kOtherId, true, "", true},
      {99, world::kOtherId, false,
       "YESNO88840/8882:" + b + "muốn thách đấu với bạn ở lôi đài. Bạn có đồng ý không?", false},
      {99, world::kOwnId, false,
       "YESNO88840/8882:" + std::string(world::kOwnName) +
           " muốn thách đấu với bạn ở lôi đài. Bạn có đồng ý không?",
       false},
      {99, world::kOtherId, true, "", true},
      {106, world::kOtherId, true,
       "YESNO88841/8882:" + b + "muốn thách đấu với bạn và cả gia tộc. Bạn có đồng ý không?",
       false},
      {106, 4242, false, "", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.command) + " " + std::to_string(r.challengerId));
    FormListBlock::st().list.removeAllElements();
    if (r.blocked) FormListBlock::st().list.addElement("Bình");
    openSomeDialog();
    dispatch(r.command, id(r.challengerId));
    if (r.dialog.empty()) {
      EXPECT_TRUE(canvas().dialogLog.empty());
      // Tells the two silent cases apart: a challenger who is not found leaves the open dialog
      // alone, a blocked one closes it.
      EXPECT_EQ(canvas().currentDialog == nullptr, r.closed);
    } else {
      EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{r.dialog});
    }
  }
  // Each yes sends its request with the challenger's id.
  FormListBlock::st().list.removeAllElements();
  // Only 65 is answered under another number, 66; 99 and 106 go back under their own.
  for (auto [command, request] : {std::pair{65, 66}, {99, 99}, {106, 106}}) {
    SendQueue::gI().clear();
    dispatch(command, id(world::kOtherId));
    answer(true);
    EXPECT_EQ(sent(), (std::vector<Sent>{{request, id(world::kOtherId)}})) << command;
    EXPECT_FALSE(canvas().currentDialog);
  }
}

TEST_F(SocialPartyTest, AConfirmationSendsTheServersIdOrZero) {
  // Yes returns the id as a signed byte, -3 staying -3. No sends 0 instead of staying silent, so
  // this dialog needs its own No, 8891, and cannot use the 8882 that only closes.
  for (auto [answerId, yes, sentId] : {std::tuple{5, true, 5}, {-3, true, -3}, {5, false, 0}}) {
    SendQueue::gI().clear();
    canvas().dialogLog.clear();
    dispatch(107, kit::confirmation(answerId, "Đồng ý đổi?"));
    EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{"YESNO8890/8891:Đồng ý đổi?"});
    answer(yes);
    EXPECT_EQ(sent(), (std::vector<Sent>{{107, kit::oneByte(sentId)}}));
    EXPECT_FALSE(canvas().currentDialog);
  }
}

TEST_F(SocialPartyTest, TheMatchListOpensItsWindowEvenEmpty) {
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& r : scr().vList.snapshot()) {
      auto d = std::dynamic_pointer_cast<DunItem>(r);
      out.push_back(std::to_string(d->id) + ":" + d->name1 + " vs " + d->name2);
    }
    return out;
  };
  scr().isPaintInfoMe = true;
  dispatch(100, kit::matchList({{1, "A", "B"}, {-2, "C", "D"}, {3, "E", ""}}));
  EXPECT_EQ(names(), (std::vector<std::string>{"1:A vs B", "-2:C vs D", "3:E vs "}));
  EXPECT_TRUE(scr().isPaintDunList);
  EXPECT_FALSE(scr().isPaintInfoMe);  // the other windows closed
  scr().isPaintDunList = false;
  dispatch(100, kit::matchList({}));
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(scr().isPaintDunList);
  // Cut inside the second row: the first stays, the window is not opened.
  scr().isPaintDunList = false;
  Buf cut = kit::matchList({{1, "A", "B"}, {2, "C", "D"}});
  // The missing byte belongs to the second row's last name. Rows are added one by one once
  // complete and the window flag is set after them, so a failure leaves a shorter list and a
  // closed window.
  cut.pop_back();
  dispatch(100, cut);
  EXPECT_EQ(names(), std::vector<std::string>{"1:A vs B"});
  EXPECT_FALSE(scr().isPaintDunList);
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// The friends order: the highest type first, then names by UTF-16 units (capitals first, a
// prefix before its longer names).
TEST_F(SocialPartyTest, TheFriendListSortsByTypeThenName) {
  auto& list = scr().vFriend;
  list.removeAllElements();
  // The names cover the rules: Zed/4 and An/3 lead by type, An comes before the longer Ann, Bình
  // (B is 0x42) before bình (b is 0x62), and Ả, a single unit 0x1EA2, after the plain letters
  // instead of next to A.
  for (auto [n, t] :
       {std::pair{"bình", 0}, {"Bình", 0}, {"An", 3}, {"Ann", 0}, {"An", 0}, {"Ả", 0}, {"Zed", 4}})
    list.addElement(std::make_shared<Friend>(n, t));
  GameScr::sortList(FriendList::friends);
  EXPECT_EQ(friendNames(list), (std::vector<std::string>{"Zed/4", "An/3", "An/0", "Ann/0", "Bình/0",
                                                         "bình/0", "Ả/0"}));
  // setText takes the first waiting row of the name from the list and the first from the
  // waiting list.
  list.addElement(std::make_shared<Friend>("An", 4));
  scr().vFriendWait.removeAllElements();
  scr().vFriendWait.addElement(std::make_shared<Friend>("An", 0));
  // An/4 leaves the friend list while An/3 and An/0 stay, so the type matters there. In the
  // waiting list the name is enough: its row has type 0 and is removed as well.
  GameScr::setText("An");
  EXPECT_EQ(friendNames(list), (std::vector<std::string>{"Zed/4", "An/3", "An/0", "Ann/0", "Bình/0",
                                                         "bình/0", "Ả/0"}));
  EXPECT_TRUE(scr().vFriendWait.isEmpty());
}

}  // namespace
}  // namespace qel::test
