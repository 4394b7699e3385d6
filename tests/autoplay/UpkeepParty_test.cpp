// The party upkeep of the worker: the leader creates the party and invites the missing members,
// a member asks to join or leaves another's party, at most once every 5,001 ms.
#include <gtest/gtest.h>

#include "autoplay/UpkeepFixture.h"
#include "world/Party.h"

namespace qel::test {
namespace {

// Command -30 is followed by one signed byte, -88, and no name; invite and join each carry a name
// instead, and leave carries nothing.
Sent create() {
  return {-30, peer::PeerWriter().i8(-88).take()};
}
Sent invite(const std::string& name) {
  return {79, peer::PeerWriter().utf(name).take()};
}
Sent join(const std::string& name) {
  return {23, peer::PeerWriter().utf(name).take()};
}
Sent leave() {
  return {83, {}};
}

class PartyUpkeepTest : public UpkeepTest {
 protected:
  // The name "An" has to be in place before the worker starts, because the rows make the character
  // leader or member by how cNameLeader compares with it.
  void SetUp() override {
    UpkeepTest::SetUp();
    me().cName = "An";
    task();
    startWorker();
  }
  // Replaces all three inputs, so nothing carries over from an earlier row. The order of party
  // matters: its first name stands for the party's leader. A leader of nullopt is a different case
  // from an empty string.
  static void group(std::optional<std::string> leader, std::vector<std::string> members,
                    std::vector<std::string> party) {
    code().cNameLeader = std::move(leader);
    code().vMember.removeAllElements();
    for (auto& m : members) code().vMember.addElement(m);
    scr().vParty.removeAllElements();
    int id = 1;
    for (auto& p : party) scr().vParty.addElement(std::make_shared<Party>(id++, 0, p, false));
  }
};

TEST_F(PartyUpkeepTest, EachSideSendsWhatThePartyLacks) {
  struct Row {
    const char* name;
    std::optional<std::string> leader;
    std::vector<std::string> members, party;
    std::vector<Sent> want;
    bool timerSet;
  };
  // A member looks at the first party name: with leader "Binh", {"Binh", "An"} sends nothing,
  // while {"Chi", "An"} sends a leave and no join in the same pass.
  const std::vector<Row> rows = {
      {"leader, no party",
       "An",
       {"Binh", "Chi"},
       {},
       {create(), invite("Binh"), invite("Chi")},
       true},
      {"leader invites its own name",
       "An",
       {"An", "Binh"},
       {},
       {create(), invite("An"), invite("Binh")},
       true},
      {"leader, one missing", "An", {"An", "Binh", "Chi"}, {"An", "Chi"}, {invite("Binh")}, true},
      {"leader, complete", "An", {"An", "Binh"}, {"An", "Binh"}, {}, true},
      {"member, no party", "Binh", {"An"}, {}, {join("Binh")}, true},
      {"member in the leader's party", "Binh", {}, {"Binh", "An"}, {}, true},
      {"member in another's party", "Binh", {}, {"Chi", "An"}, {leave()}, true},
      {"letter case: a member", "an", {"Binh"}, {}, {join("an")}, true},
      {"empty leader", "", {"Binh"}, {}, {}, true},
      {"no leader", std::nullopt, {"Binh"}, {}, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    group(r.leader, r.members, r.party);
    // Without this the time stored by the previous row would hold back the check of this one.
    code().lastPartyCheckTime = 0;
    EXPECT_EQ(pass(), r.want);
    // The time is stored even when nothing had to be sent, as with a complete party or an empty
    // leader; only an absent leader leaves it at 0.
    EXPECT_EQ(code().lastPartyCheckTime != 0, r.timerSet);
  }
}

TEST_F(PartyUpkeepTest, TheLeaderPausesAfterEachRequestAndChecksAgainAfter5001Ms) {
  group("An", {"Binh", "Chi", "Dung"}, {});
  const int64_t start = clock->nowMs();
  std::vector<Timed> sends = passTimed();
  ASSERT_EQ(sends.size(), 4u);
  EXPECT_EQ(sends[0].sent, create());
  EXPECT_EQ(sends[3].sent, invite("Dung"));
  // With the first send at t, the others follow at t+50, t+100 and t+150, and the last pause ends
  // at t+200, which is the time stored.
  for (size_t i = 1; i < sends.size(); ++i) EXPECT_EQ(sends[i].at - sends[i - 1].at, 50);
  const int64_t checked = code().lastPartyCheckTime;
  EXPECT_EQ(checked, sends[3].at + 50);  // after the last pause
  EXPECT_GE(checked, start + 200);
  // The invitations are not awaited: nothing until 5,001 ms later, then the same again.
  std::vector<Timed> next;
  // One pass may send nothing, so passes repeat until requests appear; the bound of 6,000 ms makes
  // a missing repeat fail instead of looping forever.
  while (next.empty()) {
    ASSERT_LT(clock->nowMs(), checked + 6000);
    next = passTimed();
  }
  EXPECT_GE(next[0].at, checked + 5001);
  EXPECT_LT(next[0].at, checked + 5001 + 20);
  EXPECT_EQ(next.size(), 4u);
}

}  // namespace
}  // namespace qel::test
