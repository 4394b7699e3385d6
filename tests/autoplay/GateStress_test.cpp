// Many rounds of the reply gates under threads at once (a run for the thread sanitizer): a
// reader thread releases every gate and resets them all while the worker and two task threads
// wait on them; every wait ends replied or cancelled.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "platform/ReaderThread.h"
#include "support/TestSupport.h"

namespace qel::test {
namespace {

// The worker and the task threads walk this list by index modulo its size, while the reader
// releases it whole in one pass.
constexpr std::array<Gate, 6> kGates{Gate::pickUp, Gate::buy,   Gate::itemUse,
                                     Gate::sell,   Gate::trade, Gate::arrival};

// Both task threads note into one Tally while the test's thread polls it, hence the atomics.
struct Tally {
  std::atomic<int> replied{0}, cancelled{0}, other{0};
  // The nested choice yields the chosen counter itself, not a copy, so the increment lands in the
  // Tally.
  void note(GateOutcome o) {
    (o == GateOutcome::replied ? replied : o == GateOutcome::cancelled ? cancelled : other)++;
  }
  // Three separate loads, not one snapshot; the counters only grow, so a poll can lag but not run
  // ahead.
  int total() const { return replied + cancelled + other; }
};

// Each pass asks one gate, with no time-out.
class AskingTask : public Auto {
 public:
  explicit AskingTask(Tally& t) : tally(t) {}
  void update() override {
    // Without a time-out the wait relies on the reader's release or reset, or on the stop.
    tally.note(LockGame::ask(kGates[n++ % kGates.size()], 0, [] {}));
  }
  Tally& tally;
  size_t n = 0;
};

TEST(GateStress, ReleasesAndResetsWhileTheWorkerAndTaskThreadsWait) {
  TempHome home;
  Slot slot(0);
  Tally worker, tasks;
  constexpr int kRounds = 300;
  auto task = std::make_shared<AskingTask>(worker);
  {
    // The block gives the lock back before the threads start, since the reader takes it in each
    // round.
    SlotLock lock(slot);
    Code::st().auto_ = task;
    Code::st().instance->startWorker();
  }
  std::stop_source stopTasks;
  std::vector<std::thread> threads;
  for (int k = 0; k < 2; ++k)
    threads.emplace_back([&, k] {
      SlotBinding bind(slot);
      AutoStopScope stop(stopTasks.get_token());
      // Thread k starts k gates further on, so the threads do not walk in step; a requested stop
      // ends the rounds early.
      for (int i = 0; i < kRounds && !autoStopRequested(); ++i)
        tasks.note(LockGame::ask(kGates[(i + k) % kGates.size()], 0, [] {}));
    });
  std::atomic<bool> readerDone{false};
  std::thread reader([&] {
    SlotBinding bind(slot);
    ReaderThread mark;
    for (int round = 0; !readerDone; ++round) {
      {
        SlotLock lock(slot);
        // Rounds 0, 7, 14 and so on reset, the six between them release, so both outcomes turn up.
        if (round % 7 == 0)
          LockGame::resetAllGates();
        else
          for (Gate g : kGates) LockGame::release(g);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  // Success needs all 2 * 300 = 600 task waits and 50 of the worker, whose loop has no end of its
  // own.
  const bool finished =
      eventually([&] { return tasks.total() == 2 * kRounds && worker.total() >= 50; }, 120'000);
  stopTasks.request_stop();
  {
    SlotLock lock(slot);
    Code::st().isAuto = false;
    Code::stopWorker();
  }
  readerDone = true;
  for (auto& t : threads) t.join();
  reader.join();
  finishesWithin(20'000, "the worker's end", [&] { Code::joinWorker(slot); });
  EXPECT_TRUE(finished) << tasks.total() << " task waits, " << worker.total() << " worker waits";
  // A time-out would be counted here.
  EXPECT_EQ(tasks.other + worker.other, 0);
  EXPECT_GT(tasks.replied + worker.replied, 0);
  EXPECT_GT(tasks.cancelled + worker.cancelled, 0);
}

}  // namespace
}  // namespace qel::test
