// The reply gates on the manual clock: replies before and during the wait, time-outs, two
// waiters, gates that never wake anyone, the reset of all gates, the any-release wait, the
// captcha wait and the group tests.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "platform/Log.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// A wait run on a thread of the slot: its outcome once it has ended.
class Waiter {
 public:
  Waiter(Slot& slot, std::function<GateOutcome()> wait) {
    thread_ = std::thread([&slot, wait = std::move(wait), this] {
      SlotBinding bind(slot);
      outcome_ = static_cast<int>(wait());
    });
  }
  ~Waiter() {
    if (thread_.joinable()) thread_.join();
  }
  bool done() const { return outcome_.load() >= 0; }
  // Waits (real time, bounded) for the end; the outcome, or none.
  std::optional<GateOutcome> end(int timeoutMs = 20'000) {
    if (!eventually([&] { return done(); }, timeoutMs)) return std::nullopt;
    thread_.join();
    return static_cast<GateOutcome>(outcome_.load());
  }

 private:
  std::thread thread_;
  std::atomic<int> outcome_{-1};
};

// One gate with a wait: its named wait (bool or void) as an outcome, and its release.
struct GateRow {
  const char* name;
  Gate gate;
  int64_t timeoutMs;
  std::function<bool(const GateTicket&)> named;  // true unless timed out, for the bool ones
  bool boolean;
  void (*release)();
};

std::vector<GateRow> timedGates() {
  auto voidWait = [](void (*w)(const GateTicket&)) {
    return [w](const GateTicket& t) {
      w(t);
      return true;
    };
  };
  return {
      {"waitPickUp", Gate::pickUp, 500, [](const GateTicket& t) { return LockGame::waitPickUp(t); },
       true, LockGame::releasePickUp},
      {"waitZoneList", Gate::zoneList, 2000, voidWait(LockGame::waitZoneList), false,
       LockGame::releaseZoneList},
      {"waitBuy", Gate::buy, 2000, voidWait(LockGame::waitBuy), false, LockGame::releaseBuy},
      {"waitTaskOrder", Gate::taskOrder, 2000, voidWait(LockGame::waitTaskOrder), false,
       LockGame::releaseTaskOrder},
      {"waitQuest", Gate::quest, 2000, voidWait(LockGame::waitQuest), false,
       LockGame::releaseQuest},
      {"waitItemUse", Gate::itemUse, 2000,
       [](const GateTicket& t) { return LockGame::waitItemUse(t); }, true,
       LockGame::releaseItemUse},
      {"waitSell", Gate::sell, 7000, [](const GateTicket& t) { return LockGame::waitSell(t); },
       true, LockGame::releaseSell},
      {"waitPotential", Gate::potential, 3000, voidWait(LockGame::waitPotential), false,
       LockGame::releasePotential},
      {"waitTrade", Gate::trade, 20'000, [](const GateTicket& t) { return LockGame::waitTrade(t); },
       true, LockGame::releaseTrade},
      {"waitArrival", Gate::arrival, 500, voidWait(LockGame::waitArrival), false,
       LockGame::releaseArrival},
  };
}

class GateTest : public HandlerTest {
 protected:
  // The dispatcher's fixture names the test thread the window thread: named back afterwards,
  // for the tests after these in the program.
  void SetUp() override {
    previousWindow_ = Slot::windowThread();
    HandlerTest::SetUp();
  }
  void TearDown() override {
    HandlerTest::TearDown();
    Slot::setWindowThread(previousWindow_);
  }
  std::thread::id previousWindow_;

  // Starts a wait on a thread of the slot and waits until it is in its timed wait.
  std::unique_ptr<Waiter> waiting(std::function<GateOutcome()> wait) {
    SlotUnlock unlock;
    const uint64_t started = clock->waitsStarted();
    auto w = std::make_unique<Waiter>(slot, std::move(wait));
    EXPECT_TRUE(clock->awaitWaitsStarted(started, 20'000)) << "the wait did not begin";
    return w;
  }
  // Starts an untimed wait and waits until its ticket is armed (under the slot lock the waiter
  // holds until its wait lets it go).
  std::unique_ptr<Waiter> waitingUntimed(Gate gate, std::function<GateOutcome()> wait) {
    SlotUnlock unlock;
    auto w = std::make_unique<Waiter>(slot, std::move(wait));
    EXPECT_TRUE(eventually([&] { return locked(slot, [&] { return LockGame::isWaiting(gate); }); },
                           20'000));
    return w;
  }
  // The named wait of the row on a ticket armed as it starts, as an outcome.
  static std::function<GateOutcome()> named(const GateRow& r) {
    return [r] {
      const GateTicket t = LockGame::arm(r.gate);
      const bool ended = r.named(t);
      // The void waits give no result: their outcome is read apart.
      if (r.boolean) return ended ? GateOutcome::replied : GateOutcome::timedOut;
      return LockGame::outcome(t).value_or(GateOutcome::timedOut);
    };
  }
  std::optional<GateOutcome> end(Waiter& w) {
    SlotUnlock unlock;
    return w.end();
  }
  bool done(Waiter& w) {
    SlotUnlock unlock;
    return w.done();
  }
  void advance(int64_t ms) { clock->advance(ms); }
};

TEST_F(GateTest, AReplyBeforeTheWaitIsRepliedAtOnce) {
  for (const GateRow& r : timedGates()) {
    SCOPED_TRACE(r.name);
    // Armed, sent, released, then waited: no time passes.
    const int64_t t0 = Clock::now();
    const GateTicket t = LockGame::arm(r.gate);
    EXPECT_TRUE(LockGame::isWaiting(r.gate));
    r.release();
    EXPECT_FALSE(LockGame::isWaiting(r.gate));
    EXPECT_TRUE(r.named(t));
    EXPECT_EQ(LockGame::wait(t), GateOutcome::replied);
    EXPECT_EQ(Clock::now(), t0);
    // ask arms before it sends: the handler that runs inside the send still answers it.
    EXPECT_EQ(LockGame::ask(r.gate, [&] { r.release(); }), GateOutcome::replied);
  }
}

TEST_F(GateTest, AReleaseWithNothingArmedIsNotKeptAndTheWaitTimesOutExactly) {
  for (const GateRow& r : timedGates()) {
    SCOPED_TRACE(r.name);
    const int calls = LockGame::st().releaseCalls[static_cast<size_t>(r.gate)];
    const uint64_t any = LockGame::st().anyReleases;
    r.release();
    EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(r.gate)], calls + 1);
    EXPECT_EQ(LockGame::st().anyReleases, any);
    auto w = waiting(named(r));
    advance(r.timeoutMs - 1);
    EXPECT_FALSE(done(*w)) << "ended before its time-out";
    advance(1);
    EXPECT_EQ(end(*w), GateOutcome::timedOut);
    // The timed-out ticket keeps the flag until the next release.
    EXPECT_TRUE(LockGame::isWaiting(r.gate));
    r.release();
    EXPECT_FALSE(LockGame::isWaiting(r.gate));
  }
}

TEST_F(GateTest, OneReleaseAnswersBothWaitersOfItsGate) {
  for (const GateRow& r : timedGates()) {
    SCOPED_TRACE(r.name);
    auto first = waiting(named(r));
    auto second = waiting(named(r));
    r.release();
    EXPECT_EQ(end(*first), GateOutcome::replied);
    EXPECT_EQ(end(*second), GateOutcome::replied);
    // A later ticket is not answered by that release.
    const GateTicket later = LockGame::arm(r.gate);
    EXPECT_FALSE(LockGame::outcome(later));
    r.release();
  }
}

TEST_F(GateTest, AnotherGatesReleaseEndsNoWaitButTheAnyReleaseWait) {
  auto item = waiting(
      [] { return LockGame::waitItemUse() ? GateOutcome::replied : GateOutcome::timedOut; });
  auto any = waiting([] { return LockGame::waitAnyRelease(60'000); });
  // The zone-list gate is released for another waiter.
  const GateTicket zones = LockGame::arm(Gate::zoneList);
  LockGame::releaseZoneList();
  EXPECT_EQ(LockGame::outcome(zones), GateOutcome::replied);
  EXPECT_EQ(end(*any), GateOutcome::replied);
  advance(1999);
  EXPECT_FALSE(done(*item));
  advance(1);
  EXPECT_EQ(end(*item), GateOutcome::timedOut);
  // The any-release wait ends by its time-out, or cancelled by the reset of all gates.
  auto quiet = waiting([] { return LockGame::waitAnyRelease(100); });
  advance(100);
  EXPECT_EQ(end(*quiet), GateOutcome::timedOut);
  auto reset = waiting([] { return LockGame::waitAnyRelease(100'000); });
  LockGame::resetAllGates();
  EXPECT_EQ(end(*reset), GateOutcome::cancelled);
}

TEST_F(GateTest, TheResetOfAllGatesCancelsEveryWaitAndLeavesTheDvFlag) {
  std::vector<std::unique_ptr<Waiter>> waiters;
  for (const GateRow& r : timedGates())
    waiters.push_back(waiting([r] { return LockGame::wait(LockGame::arm(r.gate)); }));
  me().isCaptcha = true;
  waiters.push_back(waitingUntimed(Gate::captcha, [] {
    LockGame::waitCaptcha();
    return LockGame::isWaiting(Gate::captcha) ? GateOutcome::timedOut : GateOutcome::cancelled;
  }));
  std::atomic<int> mapChanged{-1};
  std::thread travel;
  {
    SlotUnlock unlock;
    const uint64_t started = clock->waitsStarted();
    travel = std::thread([&] {
      SlotBinding bind(slot);
      mapChanged = TileMap::waitMapChange() ? 1 : 0;
    });
    ASSERT_TRUE(clock->awaitWaitsStarted(started, 20'000));
  }
  TileMap::st().isGoMap = true;
  Auto::st().isReviving = true;
  LockGame::resetAllGates();
  for (auto& w : waiters) EXPECT_EQ(end(*w), GateOutcome::cancelled);
  {
    SlotUnlock unlock;
    EXPECT_TRUE(eventually([&] { return mapChanged.load() >= 0; }, 20'000));
    travel.join();
  }
  EXPECT_EQ(mapChanged, 1);
  EXPECT_FALSE(TileMap::st().isGoMap);
  EXPECT_FALSE(Auto::st().isReviving);
  for (size_t g = 0; g < LockGameState::kGates; ++g)
    EXPECT_FALSE(LockGame::isWaiting(static_cast<Gate>(g))) << g;
  EXPECT_FALSE(LockGame::isWaiting(Gate::noItemList));
  // A ticket armed after the reset is a live one.
  const GateTicket after = LockGame::arm(Gate::sell);
  EXPECT_FALSE(LockGame::outcome(after));
  LockGame::releaseSell();
  EXPECT_EQ(LockGame::outcome(after), GateOutcome::replied);
}

TEST_F(GateTest, TheReleasesWithoutAWaitWakeNobody) {
  struct Row {
    const char* what;
    Gate gate;
    std::function<void()> run;
  };
  const Row rows[] = {
      {"98", Gate::orderRemoved, [this] { dispatch(98, peer::PeerWriter().i8(1).take()); }},
      {"-30/-125", Gate::skills, [this] { dispatch(-30, family(-125)); }},
      {"-28/-80", Gate::homeOrReward,
       [this] { dispatch(-28, family(-80, peer::PeerWriter().utf("Thắng").u8(3))); }},
      // 38 releases it when the home keeper confirms the choice (the handler's own tests).
      {"38", Gate::homeOrReward, [] { LockGame::releaseHomeOrReward(); }},
      {"33 of type 5", Gate::noItemList, [this] { dispatch(33, peer::PeerWriter().i8(5).take()); }},
  };
  for (Gate none : {Gate::orderRemoved, Gate::skills, Gate::homeOrReward, Gate::noItemList})
    EXPECT_THROW(LockGame::arm(none), GameError);
  auto pickUp = waiting([] { return LockGame::wait(LockGame::arm(Gate::pickUp)); });
  auto any = waiting([] { return LockGame::waitAnyRelease(60'000); });
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const int calls = LockGame::st().releaseCalls[static_cast<size_t>(r.gate)];
    r.run();
    EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(r.gate)], calls + 1);
  }
  EXPECT_EQ(LockGame::st().anyReleases, 0u);
  EXPECT_FALSE(done(*pickUp));
  EXPECT_FALSE(done(*any));
  advance(500);
  EXPECT_EQ(end(*pickUp), GateOutcome::timedOut);
  advance(60'000);
  EXPECT_EQ(end(*any), GateOutcome::timedOut);
}

TEST_F(GateTest, MessageThirtyThreePrintsNotifyDvUnlessOfTheQuietTypes) {
  struct Row {
    int type;
    bool printed;
  };
  for (Row r : {Row{5, true}, Row{2, false}, Row{0, true}, Row{9, false}}) {
    SCOPED_TRACE(r.type);
    LogCapture log;
    dispatch(33, peer::PeerWriter().i8(r.type).take());
    EXPECT_EQ(log.outHas("NotifyDV"), r.printed);
  }
  EXPECT_FALSE(LockGame::isWaiting(Gate::noItemList));
}

TEST_F(GateTest, TheCaptchaWaitHoldsOnlyWhileTheFlagIsSet) {
  // Flag clear: no wait at all.
  me().isCaptcha = false;
  LockGame::waitCaptcha();
  EXPECT_FALSE(LockGame::isWaiting(Gate::captcha));
  // Set: it waits, with no time-out, until the next -30/-123 whatever its flag.
  for (int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    me().isCaptcha = true;
    auto w = waitingUntimed(Gate::captcha, [] {
      LockGame::waitCaptcha();
      return GateOutcome::replied;
    });
    advance(3'600'000);
    EXPECT_FALSE(done(*w));
    peer::PeerWriter fields;
    fields.i32(0).i32(0).i32(0).i32(100).i32(100).u8(flag);
    dispatch(-30, family(-123, fields));
    EXPECT_EQ(end(*w), GateOutcome::replied);
    EXPECT_EQ(me().isCaptcha, flag == 1);
  }
}

TEST_F(GateTest, AStopOfTheAutoPlayThreadCancelsItsWaitsAndSleeps) {
  std::stop_source stop;
  std::atomic<int> slept{-1};
  auto w = waiting([&] {
    AutoStopScope scope(stop.get_token());
    const GateOutcome o = LockGame::wait(LockGame::arm(Gate::trade));
    slept = autoSleep(60'000) ? 1 : 0;
    return o;
  });
  stop.request_stop();
  wakeAutoThreads();
  EXPECT_EQ(end(*w), GateOutcome::cancelled);
  EXPECT_EQ(slept, 0);
}

// ------------------------------------------------------------------ group

class GroupTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    me().cx = 100;
    me().cy = 100;
  }
  // A party row of that name, on the map at (x, y) when `here`.
  static std::shared_ptr<Party> row(const std::string& name, bool here, int x = 100, int y = 100) {
    auto p = std::make_shared<Party>(0, 0, name, false);
    p->name = name;
    p->c.reset();
    if (here) {
      p->c = std::make_shared<Char>();
      p->c->cx = x;
      p->c->cy = y;
    }
    return p;
  }
  static void group(std::optional<std::string> leader, const std::vector<std::string>& members) {
    auto& code = Code::st();
    code.cNameLeader = std::move(leader);
    code.vMember.removeAllElements();
    for (const auto& m : members) code.vMember.addElement(m);
  }
};

TEST_F(GroupTest, TheGroupTestsReadTheMembersAgainstTheParty) {
  struct Row {
    const char* what;
    std::vector<std::string> members;
    std::vector<std::shared_ptr<Party>> party;
    bool gathered, inParty;
  };
  const Row rows[] = {
      {"no members", {}, {}, true, true},
      {"all near", {"A", "B"}, {row("A", true, 100, 200), row("B", true, 160, 180)}, true, true},
      {"one away from the map", {"A", "B"}, {row("A", true), row("B", false)}, false, true},
      {"one far away", {"A"}, {row("A", true, 230, 100)}, false, true},
      {"one missing", {"A", "B"}, {row("A", true)}, false, false},
      {"names exact", {"a"}, {row("A", true)}, false, false},
      {"the first row of the name counts", {"A"}, {row("A", false), row("A", true)}, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    group("A", r.members);
    scr().vParty.removeAllElements();
    for (const auto& p : r.party) scr().vParty.addElement(p);
    EXPECT_EQ(LockGame::isGroupGathered(), r.gathered);
    EXPECT_EQ(LockGame::isGroupInParty(), r.inParty);
  }
}

TEST_F(GroupTest, TheGroupWaitPollsUntilGatheredOrItsTimeOut) {
  // No group, or a gathered one: at once.
  group(std::nullopt, {"A"});
  EXPECT_EQ(LockGame::waitGroup(200'000), GateOutcome::replied);
  group("A", {"A"});
  scr().vParty.addElement(row("A", true));
  EXPECT_EQ(LockGame::waitGroup(200'000), GateOutcome::replied);

  // Never gathered: 101 polls, the last at the time-out.
  scr().vParty.removeAllElements();
  LockGame::st().groupPolls = 0;
  const int64_t t0 = Clock::now();
  auto never = waiting([] { return LockGame::waitGroup(200'000); });
  for (int i = 0; i < 100; ++i) {
    SlotUnlock unlock;
    const uint64_t started = clock->waitsStarted();
    clock->advance(2000);
    if (i < 99) {
      ASSERT_TRUE(clock->awaitWaitsStarted(started, 20'000)) << i;
    }
  }
  EXPECT_EQ(end(*never), GateOutcome::timedOut);
  EXPECT_EQ(LockGame::st().groupPolls, 101);
  EXPECT_EQ(Clock::now() - t0, 200'000);

  // Gathered between two polls: returns at the next poll.
  LockGame::st().groupPolls = 0;
  auto later = waiting([] { return LockGame::waitGroup(200'000); });
  scr().vParty.addElement(row("A", true));
  advance(1999);
  EXPECT_FALSE(done(*later));
  advance(1);
  EXPECT_EQ(end(*later), GateOutcome::replied);
  EXPECT_EQ(LockGame::st().groupPolls, 2);

  // The reset of all gates ends it at once.
  scr().vParty.removeAllElements();
  auto reset = waiting([] { return LockGame::waitGroup(200'000); });
  LockGame::resetAllGates();
  EXPECT_EQ(end(*reset), GateOutcome::cancelled);
}

}  // namespace
}  // namespace qel::test
