// The own party, the parties found on the map and the friend and enemy lists (-30 / -87, -86,
// -76, -77, -85, -84, -83, -82).
#include "handlers/HandlerTestSupport.h"
#include "world/Friend.h"
#include "world/Party.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Drives the party, found-party, friend and enemy sub-commands of message -30 and compares the
// resulting lists in order. names() and rows() flatten the lists into plain values, so one
// comparison covers content, order and length. friends() builds the payload shared by the friend
// and enemy lists, optionally cut short. Cases inside one test often go on from the list the
// previous case left, so their order matters.
class PartyFriendsTest : public HandlerTest {
 protected:
  static Buf sub(int s, const PeerWriter& w = {}) { return family(s, w); }
  static std::string lastNotice() { return lastPersonalNotice(); }
  static std::vector<std::string> names(const MyVector<std::shared_ptr<Party>>& list) {
    std::vector<std::string> out;
    for (const auto& p : list.snapshot()) out.push_back(p->name);
    return out;
  }
  using Row = std::pair<std::string, int>;
  static std::vector<Row> rows(const MyVector<std::shared_ptr<Friend>>& list) {
    std::vector<Row> out;
    for (const auto& f : list.snapshot()) out.emplace_back(f->friendName, f->type);
    return out;
  }
  static Buf friends(int s, const std::vector<Row>& entries, bool cutLast = false) {
    PeerWriter w;
    for (const auto& [name, type] : entries) w.utf(name).i8(type);
    Buf b = sub(s, std::move(w));
    // Drops the type byte of the last entry but keeps its name, which leaves a half-read record at
    // the end.
    if (cutLast) b.pop_back();
    return b;
  }
  void addParty(const std::string& name) {
    scr().vParty.addElement(std::make_shared<Party>(3000, 2, name, false));
  }
};

TEST_F(PartyFriendsTest, NewLeaderSwapsWithTheFirstRowAndTellsItsName) {
  addParty("Dũng");  // Kiếm, Bình, Dũng
  struct Case {
    int index;
    std::vector<std::string> order;
    std::string leader;
  };
  // Each case starts from the order the one before left. Index 2 turns Kiếm, Bình, Dũng into Dũng,
  // Bình, Kiếm; index 0 swaps the first row with itself and still posts the notice; index 1 then
  // brings Bình to the front.
  for (const Case& c :
       {Case{2, {"Dũng", "Bình", "Kiếm"}, "Dũng"}, Case{0, {"Dũng", "Bình", "Kiếm"}, "Dũng"},
        Case{1, {"Bình", "Dũng", "Kiếm"}, "Bình"}}) {
    SCOPED_TRACE(c.index);
    dispatch(-30, sub(-87, std::move(PeerWriter().i8(c.index))));
    EXPECT_EQ(names(scr().vParty), c.order);
    EXPECT_EQ(lastNotice(), c.leader + " được lên làm nhóm trưởng.");
  }
  // An index outside the party changes nothing and posts nothing.
  InfoMe::st().infoWaitToShow.removeAllElements();
  // 3 is the party's size, one past the last row; -1 checks the lower end.
  for (int bad : {3, -1}) {
    dispatch(-30, sub(-87, std::move(PeerWriter().i8(bad))));
    EXPECT_EQ(names(scr().vParty), (std::vector<std::string>{"Bình", "Dũng", "Kiếm"}));
    EXPECT_EQ(lastNotice(), "");
  }
}

TEST_F(PartyFriendsTest, ExpelledEmptiesThePartyAndLeavesTheGroup) {
  // A leader's name is set so that its removal can be seen; afterwards there must be no value at
  // all.
  Code::st().cNameLeader = "Bình";
  dispatch(-30, sub(-86));
  EXPECT_EQ(scr().vParty.size(), 0);
  EXPECT_FALSE(Code::st().cNameLeader);
  EXPECT_EQ(lastNotice(), "Bạn bị đuổi ra khỏi nhóm");
}

TEST_F(PartyFriendsTest, LockIsKeptOnTheLeadersRow) {
  // A byte other than 0 locks, so 2 counts like 1. The 0 in the middle shows that a lock is also
  // taken off again.
  for (auto [byte, locked] : {std::pair{2, true}, {0, false}, {1, true}}) {
    dispatch(-30, sub(-76, std::move(PeerWriter().i8(byte))));
    EXPECT_EQ(scr().vParty.elementAt(0)->isLock, locked);
    EXPECT_FALSE(scr().vParty.elementAt(1)->isLock);
  }
  scr().vParty.removeAllElements();
  dispatch(-30, sub(-76, std::move(PeerWriter().i8(1))));  // empty party: nothing to lock
  EXPECT_EQ(scr().vParty.size(), 0);
}

TEST_F(PartyFriendsTest, PartiesFoundUpToTheEndOfThePayload) {
  PeerWriter w;
  // Class, level, name, member count. The level is unsigned, so 200 stays 200, while the count is
  // signed, as the -1 in the next record shows.
  w.i8(1).u8(200).utf("An").i8(3);
  w.i8(9).u8(5).utf("Bảo").i8(-1);
  // The missing count discards this whole record; the two complete ones before it stay.
  w.i8(6).u8(7).utf("Cường");  // its member count is missing
  // A leftover from an earlier search, which the new answer must replace and not extend.
  scr().vPtMap.addElement(std::make_shared<Party>(0, 1, "cũ", 1));
  dispatch(-30, sub(-77, std::move(w)));
  auto found = scr().vPtMap.snapshot();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name, "An");
  EXPECT_EQ(found[0]->level, 200);
  EXPECT_EQ(found[0]->size, 3);
  // The icon follows from the class: 1 gives 1182, while the unknown class 9 below gives 0.
  EXPECT_EQ(found[0]->iconId, 1182);
  // The message carries no character id, so the field stays 0.
  EXPECT_EQ(found[0]->charId, 0);
  EXPECT_FALSE(found[0]->c);
  EXPECT_EQ(found[1]->iconId, 0);  // class 9
  EXPECT_EQ(found[1]->size, -1);

  // An empty payload is a valid answer meaning no parties, and it clears the list.
  dispatch(-30, sub(-77));
  EXPECT_EQ(scr().vPtMap.size(), 0);
}

TEST_F(PartyFriendsTest, FriendListTakesTheWaitingRequestsAndIsOrdered) {
  auto waiting = std::make_shared<Friend>("Yến", 4);
  // Waiting requests live in their own list and are merged into the friend list each time one
  // arrives; the server's payload does not contain them.
  scr().vFriendWait.addElement(waiting);
  struct Case {
    Buf payload;
    std::vector<Row> want;
  };
  // Higher types come first and names decide among equals: Yến with 4, then a and c with 2, then b
  // with 0. An empty list still shows the request. In the cut list "a" lacks its type and is left
  // out, but "b" before it is kept.
  for (const Case& c : {Case{friends(-85, {{"b", 0}, {"c", 2}, {"a", 2}}),
                             {{"Yến", 4}, {"a", 2}, {"c", 2}, {"b", 0}}},
                        Case{friends(-85, {}), {{"Yến", 4}}},
                        Case{friends(-85, {{"b", 1}, {"a", 1}}, true), {{"Yến", 4}, {"b", 1}}}}) {
    // The same list twice: the first is replaced, the request appears once each time.
    for (int twice = 0; twice < 2; ++twice) {
      dispatch(-30, c.payload);
      EXPECT_EQ(rows(scr().vFriend), c.want);
    }
  }
  EXPECT_TRUE(scr().vFriend.contains(waiting));  // the same record, not a copy
}

TEST_F(PartyFriendsTest, EnemyListIsOrderedByTypeThenName) {
  dispatch(-30, friends(-84, {{"b", 0}, {"c", 2}, {"a", 2}}));
  EXPECT_EQ(rows(scr().vEnemies), (std::vector<Row>{{"a", 2}, {"c", 2}, {"b", 0}}));
  // Equal types by the names' 16-bit units: U+FFFD sorts after a character beyond U+FFFF.
  dispatch(-30, friends(-84, {{"\xEF\xBF\xBD", 1}, {"\xF0\x9F\x98\x80", 1}}));
  EXPECT_EQ(rows(scr().vEnemies), (std::vector<Row>{{"\xF0\x9F\x98\x80", 1}, {"\xEF\xBF\xBD", 1}}));
}

TEST_F(PartyFriendsTest, EnemyRemovedTakesTheFirstOfTheNameAndReorders) {
  // The name x occurs twice with different types, to show that one removal takes only the first: x
  // with type 0 goes, x with type 1 stays.
  for (auto [name, type] : std::vector<Row>{{"x", 0}, {"b", 1}, {"x", 1}})
    scr().vEnemies.addElement(std::make_shared<Friend>(name, type));
  scr().indexRow = 5;
  dispatch(-30, sub(-82, std::move(PeerWriter().utf("x"))));
  EXPECT_EQ(rows(scr().vEnemies), (std::vector<Row>{{"b", 1}, {"x", 1}}));
  EXPECT_EQ(scr().indexRow, 0);
  scr().indexRow = 5;
  scr().vEnemies.addElement(std::make_shared<Friend>("a", 0));
  dispatch(-30, sub(-82, std::move(PeerWriter().utf("nobody"))));
  EXPECT_EQ(rows(scr().vEnemies), (std::vector<Row>{{"b", 1}, {"x", 1}, {"a", 0}}));
  // Without a removal the selected row is kept, unlike after the successful removal above, which
  // set it to 0.
  EXPECT_EQ(scr().indexRow, 5);
}

TEST_F(PartyFriendsTest, FriendRemovedDropsTheRequestTooAndResetsTheOpenWindow) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    scr().vFriend.removeAllElements();
    scr().vFriendWait.removeAllElements();
    auto request = std::make_shared<Friend>("x", 4);
    // The same request object goes into both lists, as it would after a friend list has arrived.
    scr().vFriendWait.addElement(request);
    // With the request added below, the name x stands twice in the list, once as a friend of type
    // 1 and once as the request of type 4. One message has to remove both.
    for (auto [name, type] : std::vector<Row>{{"b", 0}, {"x", 1}, {"a", 3}})
      scr().vFriend.addElement(std::make_shared<Friend>(name, type));
    scr().vFriend.addElement(request);
    scr().isPaintFriend = open;
    scr().indexRow = 3;
    // A scrolled window: position, target and limit are all non-zero so that a reset can be told
    // from no change.
    scr().scrMain->cmy = scr().scrMain->cmtoY = scr().scrMain->cmyLim = 40;
    dispatch(-30, sub(-83, std::move(PeerWriter().utf("x"))));
    EXPECT_EQ(scr().vFriendWait.size(), 0);
    EXPECT_EQ(scr().indexRow, 0);
    if (open) {
      // Only the open window sorts the remaining rows and scrolls back to the top. When closed, b
      // and a keep their old order and the scroll stays at 40; the selected row is reset either
      // way.
      EXPECT_EQ(rows(scr().vFriend), (std::vector<Row>{{"a", 3}, {"b", 0}}));
      EXPECT_EQ(scr().scrMain->cmy, 0);
      EXPECT_EQ(scr().scrMain->cmyLim, 0);
    } else {
      EXPECT_EQ(rows(scr().vFriend), (std::vector<Row>{{"b", 0}, {"a", 3}}));
      EXPECT_EQ(scr().scrMain->cmy, 40);
    }
  }
  // A name not on the list: nothing removed; the open window is still reordered.
  scr().indexRow = 2;
  // Appended last although its type 5 is the highest, so its move to the front shows that the list
  // was sorted without any removal.
  scr().vFriend.addElement(std::make_shared<Friend>("c", 5));
  dispatch(-30, sub(-83, std::move(PeerWriter().utf("nobody"))));
  EXPECT_EQ(rows(scr().vFriend), (std::vector<Row>{{"c", 5}, {"a", 3}, {"b", 0}}));
  EXPECT_EQ(scr().indexRow, 0);
}

}  // namespace
}  // namespace qel::test
