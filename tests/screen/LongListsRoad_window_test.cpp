// Long server lists through the real client in a real window (run under xvfb-run) against the
// scripted server: 30,000 friends in one -30 / -85 message and 32,767 clan members in one
// -28 / -112 message. Each list is handled on the reader thread under the slot lock while the
// window draws the slot each frame: within a bounded wait the window has drawn a frame that sees
// the list whole and in its order. With six slots in the game, one taking 21,844 friends of
// three bytes each (the most one frame holds) and another the full clan, all six answer the
// server's alert within the same wait. The longest gap between two frames is printed for the
// record. Frames of the most bytes the reader takes, each millions of friends, enemies or menu
// entries of the fewest bytes, take the bounded number while the window goes on drawing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "handlers/UncountedList.h"
#include "handlers/WorldWindowTest.h"
#include "net/FrameCodec.h"
#include "peer/PeerBytes.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/MsgDlg.h"
#include "world/Friend.h"
#include "world/Member.h"

namespace qel {
namespace {

// The sanitizers make each step several times slower (a frame of the thread sanitizer's client
// on a loaded machine already takes a second now and then).
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QEL_LONG_LISTS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || \
    defined(QEL_LONG_LISTS_SANITIZED)
constexpr std::chrono::milliseconds kMostGap{5000};
#else
constexpr std::chrono::milliseconds kMostGap{1000};
#endif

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
  using Ms = std::chrono::milliseconds;
  // Frames until cond holds (it binds the slots it looks at), for at most `within` of real time
  // (a frame that ends past the time counts as too late), or `frames` frames when given. Prints
  // the longest time between two frames and gives it in `longest`.
  bool drawnWithin(const char* what, const std::function<bool()>& cond,
                   std::chrono::seconds within = std::chrono::seconds(30), Ms* longest = nullptr,
                   int frames = -1) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + within;
    Clock::duration most{};
    bool seen = false;
    // From the end of one frame to the end of the next, the check between them included (it
    // waits for the slot as the frame does).
    auto last = Clock::now();
    while (Clock::now() < deadline && frames-- != 0) {
      app->frame();
      const auto now = Clock::now();
      most = std::max(most, now - last);
      last = now;
      if (now >= deadline) break;
      if ((seen = cond())) break;
    }
    const Ms ms = std::chrono::duration_cast<Ms>(most);
    std::printf("%s: longest frame %lld ms\n", what, static_cast<long long>(ms.count()));
    if (longest) *longest = ms;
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

TEST_F(LongListsRoadTest, FramesOfMillionsOfEntriesKeepTheWindowDrawing) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  constexpr int kBound = static_cast<int>(kMostUncountedEntries);
  // How long frames take here now: the measure of the frames below, on a machine of any load.
  Ms usual{};
  drawnWithin(
      "usual frames", [] { return false; }, std::chrono::seconds(30), &usual, 60);

  // 5,592,405 friends, as many enemies, and 8,388,608 menu entries of empty texts.
  auto full = [](std::vector<uint8_t> head) {
    head.resize(static_cast<size_t>(FrameCodec::kMaxInboundPayload), 0);
    return head;
  };
  road.push(-30, full({static_cast<uint8_t>(-85)}));
  road.push(-30, full({static_cast<uint8_t>(-84)}));
  road.push(40, full({}));
  road.push(-26, peer::PeerWriter().utf("Đã đọc").take());
  Ms longest{};
  EXPECT_TRUE(drawnWithin(
      "three frames of millions of entries",
      [&] {
        return slot1([&](GameCanvasState& c) {
          return GameScr::st().vFriend.size() == kBound &&
                 GameScr::st().vEnemies.size() == kBound && c.currentDialog &&
                 c.currentDialog == c.msgdlg && !c.msgdlg->info.empty() &&
                 c.msgdlg->info[0] == "Đã đọc";
        });
      },
      std::chrono::seconds(60), &longest));
  // Each frame's case once held the slot, and so the window, for seconds (3 s a frame in the
  // optimised client, 12.8 s under the address sanitizer). A wall-time bound is generous here:
  // 1 s (5 s under the sanitizers), or ten times the longest usual frame when the machine is so
  // loaded that frames are slow.
  EXPECT_LT(longest, std::max<Ms>(kMostGap, 10 * usual));
}

}  // namespace
}  // namespace qel
