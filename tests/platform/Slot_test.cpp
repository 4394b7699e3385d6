#include "platform/Slot.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/ClockInstalls.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

struct CounterState {
  int value = 0;
};
struct OtherState {
  std::string name = "fresh";
};

TEST(Slot, StateIsPerSlotAndMadeOnce) {
  Slot a(0), b(1);
  a.state<CounterState>().value = 7;
  EXPECT_EQ(a.state<CounterState>().value, 7);
  EXPECT_EQ(b.state<CounterState>().value, 0);
  EXPECT_EQ(a.stateIfMade<OtherState>(), nullptr);
  EXPECT_EQ(a.state<OtherState>().name, "fresh");
  EXPECT_NE(a.stateIfMade<OtherState>(), nullptr);
  EXPECT_THROW(Slot(6), GameError);
  EXPECT_THROW(Slot(-1), GameError);
}

TEST(Slot, ScopeBindsLocksAndNests) {
  Slot a(0), b(1);
  EXPECT_EQ(Slot::currentOrNull(), nullptr);
  EXPECT_THROW(Slot::current(), GameError);
  {
    SlotScope s(a);
    EXPECT_EQ(&Slot::current(), &a);
    EXPECT_TRUE(a.heldByMe());
    {
      SlotScope again(a);  // no-op
      EXPECT_TRUE(a.heldByMe());
    }
    EXPECT_TRUE(a.heldByMe());
    EXPECT_THROW(SlotScope other(b), GameError);
    {
      SlotUnlock u;
      EXPECT_FALSE(a.heldByMe());
      EXPECT_TRUE(a.mutex().try_lock());  // really released
      a.mutex().unlock();
    }
    EXPECT_TRUE(a.heldByMe());
  }
  EXPECT_FALSE(a.heldByMe());
  EXPECT_EQ(Slot::currentOrNull(), nullptr);
  SlotScope s(b);
  EXPECT_EQ(&Slot::current(), &b);
}

TEST(Slot, LockOrdersThreads) {
  Slot a(0);
  int counter = 0;
  std::vector<std::thread> ts;
  for (int t = 0; t < 4; ++t)
    ts.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        SlotScope s(a);
        ++counter;
      }
    });
  for (auto& t : ts) t.join();
  EXPECT_EQ(counter, 40000);
}

TEST(Clock, ManualClockWakesSleeperOnlyWhenDue) {
  ManualClockScope mc;
  std::atomic<bool> woke{false};
  std::thread t([&] {
    Clock::get().sleepMs(1000);
    woke = true;
  });
  ASSERT_TRUE(mc->awaitWaiters(1));
  mc->advance(999);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(woke);
  mc->advance(1);
  EXPECT_TRUE(test::eventually([&] { return woke.load(); }));
  t.join();
}

// Stamps are the wall time at the clock's start moved on by the monotonic clock: a step of the
// wall clock, back or forward, moves no stamp, and only wallMs() reads the step.
TEST(Clock, SystemStampsFollowTheMonotonicClockFromTheWallTimeAtStart) {
  int64_t wall = 1'700'000'000'000, monotonicNs = 5'000'000'000;
  SystemClock c([&] { return wall; }, [&] { return monotonicNs; });
  EXPECT_EQ(c.nowMs(), 1'700'000'000'000);
  struct Step {
    int64_t wallMs, monotonicMs, now;
  } steps[] = {{-3'600'000, 12, 1'700'000'000'012},
               {+7'200'000, 0, 1'700'000'000'012},
               {-86'400'000, 10'000, 1'700'000'010'012}};
  for (const Step& s : steps) {
    wall += s.wallMs;
    monotonicNs += s.monotonicMs * 1'000'000;
    EXPECT_EQ(c.nowMs(), s.now) << s.wallMs;
    EXPECT_EQ(c.wallMs(), wall);
    EXPECT_EQ(c.nanoTime(), monotonicNs);
  }
  monotonicNs += 999'999;  // whole milliseconds only
  EXPECT_EQ(c.nowMs(), 1'700'000'010'012);
  // On the system's own clocks the stamps start at the wall time.
  const int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  SystemClock system;
  EXPECT_GE(system.nowMs(), before);
  EXPECT_LT(system.nowMs(), before + 60'000);
  EXPECT_GE(system.wallMs(), before);
}

// A scope sets the one manual clock, and the last scope to close puts the replaced clock back:
// opening and closing scopes keeps no clock per scope alive.
TEST(Clock, ScopesShareOneManualClockAndRestoreTheReplacedOne) {
  Clock* const before = &Clock::get();
  for (int i = 0; i < 100'000; ++i) {
    ManualClockScope mc(1000 + i);
    ASSERT_EQ(Clock::now(), 1000 + i);
  }
  EXPECT_LE(retiredClockCount(), 4u);
  EXPECT_EQ(&Clock::get(), before);
  ManualClock* first = &ManualClockScope().clock();  // the clock outlives its scope
  EXPECT_EQ(&ManualClockScope().clock(), first);
  {
    ManualClockScope outer(5000);
    {
      ManualClockScope inner(7000);
      EXPECT_EQ(Clock::now(), 7000);
    }
    EXPECT_EQ(&Clock::get(), &outer.clock());  // the inner scope leaves the outer's clock
  }
  EXPECT_EQ(&Clock::get(), before);
  Clock::install(nullptr);
  Clock::install(nullptr);
  EXPECT_LE(retiredClockCount(), 4u);
}

TEST(SlotMonitor, TimedWaitEndsOnManualTimeAndReleasesLock) {
  ManualClockScope mc;
  Slot a(0);
  SlotMonitor mon(a);
  std::atomic<int> result{-1};
  std::thread t([&] {
    SlotScope s(a);
    result = mon.wait(5000) ? 1 : 0;
  });
  ASSERT_TRUE(mc->awaitWaiters(1));
  {
    SlotScope s(a);  // the waiter released the lock
    EXPECT_EQ(result, -1);
  }
  mc->advance(4999);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(result, -1);
  mc->advance(1);
  t.join();
  EXPECT_EQ(result, 0);  // timed out, not notified
}

TEST(SlotMonitor, NotifyWakesOneAndNotifyAllWakesEvery) {
  ManualClockScope mc;
  Slot a(0);
  SlotMonitor mon(a);
  std::atomic<int> woken{0};
  std::vector<std::thread> ts;
  for (int i = 0; i < 3; ++i)
    ts.emplace_back([&] {
      if (mon.wait(100000)) ++woken;
    });
  ASSERT_TRUE(mc->awaitWaiters(3));
  mon.notify();
  EXPECT_TRUE(test::eventually([&] { return woken.load() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(woken, 1);
  mon.notifyAll();
  for (auto& t : ts) t.join();
  EXPECT_EQ(woken, 3);
}

TEST(SlotMonitor, WaitForPredicate) {
  ManualClockScope mc;
  Slot a(0);
  SlotMonitor mon(a);
  bool flag = false;
  std::atomic<bool> got{false};
  std::thread t([&] { got = mon.waitFor([&] { return flag; }, 60000); });
  ASSERT_TRUE(mc->awaitWaiters(1));
  {
    SlotScope s(a);
    flag = true;
  }
  mon.notifyAll();
  t.join();
  EXPECT_TRUE(got);
}

TEST(SlotMonitor, WaitPastEndsAtOnceForAWakeGivenBeforeIt) {
  ManualClockScope mc;
  Slot a(0);
  SlotMonitor mon(a);
  uint64_t seen = 0;
  {
    SlotScope s(a);
    seen = mon.generation();
  }
  mon.notifyAll();  // nobody waits yet
  EXPECT_TRUE(mon.waitPast(seen, 60'000));
  EXPECT_EQ(seen, 1u);

  // Without a new wake the next wait runs to its time-out, or ends when stop() holds.
  std::atomic<int> result{-1};
  bool stop = false;
  std::thread t([&] { result = mon.waitPast(seen, 60'000, [&] { return stop; }) ? 1 : 0; });
  ASSERT_TRUE(mc->awaitWaiters(1));
  mc->advance(59'999);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(result, -1);
  {
    SlotScope s(a);
    stop = true;
  }
  mon.notify();  // a single wake does not count, but the waiter sees stop
  t.join();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(seen, 1u);
  stop = false;
  std::thread late([&] { result = mon.waitPast(seen, 1000, [&] { return stop; }) ? 1 : 0; });
  ASSERT_TRUE(mc->awaitWaiters(1));
  mc->advance(1000);
  late.join();
  EXPECT_EQ(result, 0);  // timed out
}

TEST(Slot, ABoundedScopeNamesTheHolder) {
  Slot a(0);
  std::atomic<bool> held{false}, release{false};
  std::thread holder([&] {
    nameThread("holder");
    SlotScope s(a);
    held = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(test::eventually([&] { return held.load(); }));
  EXPECT_TRUE(a.holder().starts_with("thread 'holder' (tid ")) << a.holder();
  try {
    SlotScope s(a, std::chrono::milliseconds(30));
    ADD_FAILURE() << "took a held lock";
  } catch (const GameError& e) {
    EXPECT_NE(
        std::string(e.what()).find("slot 1 lock not taken within 30 ms: held by thread 'holder'"),
        std::string::npos)
        << e.what();
  }
  release = true;
  holder.join();
  EXPECT_EQ(a.holder(), "nobody");
  {
    SlotScope s(a, std::chrono::milliseconds(30));
    EXPECT_TRUE(a.heldByMe());
    EXPECT_TRUE(a.holder().starts_with("thread 'unnamed'")) << a.holder();
    SlotMonitor mon(a);
    mon.wait(1);  // a wait gives the lock up and takes it back as its holder
    EXPECT_TRUE(a.holder().starts_with("thread 'unnamed'")) << a.holder();
  }
  EXPECT_EQ(a.holder(), "nobody");
}

// The library that puts a process's wall clock an hour ahead (tests/preload), built beside the
// test programs.
std::filesystem::path wallClockAhead() {
  return test::buildTree() / "tests" / "libqel_wall_clock_ahead.so";
}

// In a process whose wall clock reads an hour ahead of the system's, a bounded scope of a lock
// held elsewhere gives up at its limit. Exits 0; 2 when the wall clock is not ahead (the library
// is not loaded), 3 when the scope took the held lock, 4 when it had not given up within 30 s.
[[noreturn]] void boundedScopeWithTheWallClockAhead() {
  timespec read{}, system{};
  ::clock_gettime(CLOCK_REALTIME, &read);
  ::syscall(SYS_clock_gettime, CLOCK_REALTIME, &system);
  if (read.tv_sec - system.tv_sec < 3590) {
    std::fprintf(stderr, "the wall clock reads %lld s ahead\n",
                 static_cast<long long>(read.tv_sec - system.tv_sec));
    std::_Exit(2);
  }
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(30));
    std::fprintf(stderr, "a scope bounded at 200 ms still waits after 30 s\n");
    std::_Exit(4);
  }).detach();
  static Slot a(0);
  static std::atomic<bool> held{false};
  std::thread([] {
    SlotScope s(a);
    held = true;
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));  // until the process ends
  }).detach();
  while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  try {
    SlotScope s(a, std::chrono::milliseconds(200));
  } catch (const GameError&) {
    std::_Exit(0);
  }
  std::fprintf(stderr, "the scope took a held lock\n");
  std::_Exit(3);
}

TEST(Slot, ABoundedScopeEndsAtItsLimitWithTheWallClockAnHourAhead) {
  ASSERT_TRUE(std::filesystem::exists(wallClockAhead())) << wallClockAhead();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const test::EnvScope preload("LD_PRELOAD", wallClockAhead().string());
  EXPECT_EXIT(boundedScopeWithTheWallClockAhead(), ::testing::ExitedWithCode(0), "");
}

TEST(Slot, PostedTasksRunOnUpdateAndWaitersWake) {
  Slot a(0);
  std::atomic<int> ran{0};
  a.post([&] { ++ran; });
  std::thread poster([&] {
    SlotScope s(a);  // waits with the lock released
    a.postAndWait([&] { ran += 10; });
  });
  ASSERT_TRUE(test::eventually([&] {
    SlotScope s(a);
    a.runPosted();
    return ran.load() == 11;
  }));
  poster.join();
  // A task that throws is printed where it ran; later tasks still run.
  LogCapture cap;
  a.post([] { throw GameError("boom"); });
  a.post([&] { ++ran; });
  {
    SlotScope s(a);
    a.runPosted();
  }
  EXPECT_EQ(ran, 12);
  EXPECT_TRUE(cap.errHas("boom"));
  EXPECT_TRUE(cap.errHas("posted task"));
}

TEST(Slot, ClosedSlotFailsPostAndWaiters) {
  Slot a(0);
  std::atomic<bool> failed{false};
  std::thread poster([&] {
    try {
      a.postAndWait([] {});
    } catch (const GameError&) {
      failed = true;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  a.closePosts();
  poster.join();
  EXPECT_TRUE(failed);
  EXPECT_THROW(a.post([] {}), GameError);
}

}  // namespace
}  // namespace qel
