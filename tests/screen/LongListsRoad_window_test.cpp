// Long server lists through the real client in a real window (run under xvfb-run) against the
// scripted server: 30,000 friends in one -30 / -85 message and 32,767 clan members in one
// -28 / -112 message. Each list is handled on the reader thread under the slot lock while the
// window draws the slot each frame: within a bounded wait the window has drawn a frame that sees
// the list whole and in its order. With six slots in the game, one taking 21,844 friends of
// three bytes each (the most one frame holds) and another the full clan, all six answer the
// server's alert within the same wait. The longest gap between two frames is printed for the
// record.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/MsgDlg.h"
#include "world/Friend.h"
#include "world/Member.h"

namespace qel {
namespace {

constexpr int kFriends = 30'000;
constexpr int kMembers = 32'767;

// Distinct names in no order.
std::string scrambledName(int i, int n) {
  return "Tên " + std::to_string((static_cast<int64_t>(i) * 7919) % n);
}

// The clan member list of -28 / -112 with the most members its count holds.
peer::Buf fullClan() {
  peer::PeerWriter clan;
  clan.i8(-112).i16(kMembers);
  for (int i = 0; i < kMembers; ++i)
    clan.i8(i % 6)
        .i8(i % 100)
        .i8(i * 13 % 5)
        .utf(scrambledName(i, kMembers))
        .i32(i * 37 % 1000)
        .i8(i % 2);
  for (int i = 0; i < kMembers; ++i) clan.i32(i % 7);
  return clan.take();
}

class LongListsRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    WorldWindowTest::SetUp();
    for (int k = 1; k <= 6; ++k) storeWorldRecords(k);
  }
  // Frames until cond holds (it binds the slots it looks at), for at most 30 s of real time (a
  // frame that ends past the time counts as too late). Prints the longest time between two
  // frames.
  bool drawnWithin(const char* what, const std::function<bool()>& cond) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    Clock::duration longest{};
    bool seen = false;
    while (Clock::now() < deadline) {
      const auto start = Clock::now();
      app->frame();
      longest = std::max(longest, Clock::now() - start);
      if (Clock::now() >= deadline) break;
      if ((seen = cond())) break;
    }
    std::printf("%s: longest frame %lld ms\n", what,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    return seen;
  }
};

TEST_F(LongListsRoadTest, ThirtyThousandFriendsAndAFullClanAreSortedWhileTheWindowDraws) {
  ASSERT_TRUE(enterGame()) << peer->dump();

  peer::PeerWriter friends;
  friends.i8(-85);
  for (int i = 0; i < kFriends; ++i) friends.utf(scrambledName(i, kFriends)).i8(i * 31 % 5);
  road.push(-30, friends.take());
  EXPECT_TRUE(drawnWithin("30,000 friends", [&] {
    const auto rows = slot1([](GameCanvasState&) { return GameScr::st().vFriend.snapshot(); });
    if (rows.size() != static_cast<size_t>(kFriends)) return false;
    return std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      return a->type != b->type ? a->type > b->type : u16compare(a->friendName, b->friendName) < 0;
    });
  }));

  road.push(-28, fullClan());
  EXPECT_TRUE(drawnWithin("32,767 clan members", [&] {
    const auto rows = slot1([](GameCanvasState&) { return GameScr::st().vClan.snapshot(); });
    if (rows.size() != static_cast<size_t>(kMembers)) return false;
    // Role, contribution, weekly contribution and level, higher first; then the name.
    return std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      if (a->type != b->type) return a->type > b->type;
      if (a->pointClan != b->pointClan) return a->pointClan > b->pointClan;
      if (a->pointClanWeek != b->pointClanWeek) return a->pointClanWeek > b->pointClanWeek;
      if (a->level != b->level) return a->level > b->level;
      return u16compare(a->name, b->name) < 0;
    });
  }));
}

TEST_F(LongListsRoadTest, SixSlotsAnswerWhileTwoTakeTheLongestLists) {
  constexpr int kSlots = 6, kEmptyFriends = 21'844;
  app->create();
  for (int k = 1; k <= kSlots; ++k) {
    if (k > 1) {
      QEL::doitab(k);
      watched = k;
      for (int i = 0; i < 3; ++i) app->frame();
    }
    playAndChoose(static_cast<size_t>(k));
    ASSERT_TRUE(inGame()) << "slot " << k << "\n" << peer->dump();
  }
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), static_cast<size_t>(kSlots));

  peer::PeerWriter friends;
  friends.i8(-85);
  for (int i = 0; i < kEmptyFriends; ++i) friends.utf("").i8(0);
  road.push(-30, friends.take(), conn.at(1));
  road.push(-28, fullClan(), conn.at(2));
  for (int k = 1; k <= kSlots; ++k)
    road.push(-26, peer::PeerWriter().utf("Ô số " + std::to_string(k)).take(), conn.at(k));
  EXPECT_TRUE(drawnWithin("six slots, 21,844 friends and 32,767 clan members", [&] {
    if (test::inSlot(1, [](GameCanvasState&) { return GameScr::st().vFriend.size(); }) !=
            kEmptyFriends ||
        test::inSlot(2, [](GameCanvasState&) { return GameScr::st().vClan.size(); }) != kMembers)
      return false;
    for (int k = 1; k <= kSlots; ++k) {
      const bool answered = test::inSlot(k, [k](GameCanvasState& c) {
        return c.currentDialog && c.currentDialog == c.msgdlg && !c.msgdlg->info.empty() &&
               c.msgdlg->info[0] == "Ô số " + std::to_string(k);
      });
      if (!answered) return false;
    }
    return true;
  }));
}

}  // namespace
}  // namespace qel
