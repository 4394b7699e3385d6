/*
 * Keeps a list of runner threads for each slot, touched only under the slot lock. A runner that
 * has ended is handed to the next one started, which joins it before its own job; those still
 * listed when the slot ends are stopped, woken and joined there.
 */
#include "autoplay/AutoRunner.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "autoplay/AutoThread.h"
#include "autoplay/LockGame.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "platform/SlotEnd.h"
#include "world/TileMap.h"

namespace qel {

namespace {

struct RunnerState {
  struct Runner {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  RunnerState() {
    // What a runner waits on is made first, so that it outlives the runners.
    LockGame::st();
    TileMap::st();
    Slot& slot = Slot::current();
    atSlotEnd(slot, [&slot] {
      std::vector<Runner> batch;
      {
        SlotScope scope(slot);
        RunnerState* s = slot.stateIfMade<RunnerState>();
        if (!s) return;
        batch.swap(s->runners);
        // The stop is asked before the wake, because a sleeper woken first would find no stop and
        // sleep on.
        for (auto& r : batch) r.thread.request_stop();
        wakeAutoThreads();
      }
      // The lock has been given up here, since a runner may need it to finish.
      for (auto& r : batch) r.thread.join();
    });
  }

  // Takes the runners that ended out of the list, for the next runner to join outside the
  // slot lock (they take no lock any more).
  std::vector<Runner> takeEnded() {
    std::vector<Runner> ended;
    for (auto it = runners.begin(); it != runners.end();) {
      if (it->done->load(std::memory_order_acquire)) {
        ended.push_back(std::move(*it));
        it = runners.erase(it);
      } else {
        ++it;
      }
    }
    return ended;
  }

  std::vector<Runner> runners;
};

}  // namespace

void startAutoRunner(const char* name, std::function<void()> fn) {
  SlotScope scope;
  Slot& slot = Slot::current();
  RunnerState& s = slot.state<RunnerState>();
  auto ended = std::make_shared<std::vector<RunnerState::Runner>>(s.takeEnded());
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    s.runners.push_back(RunnerState::Runner{
        std::jthread([&slot, name, fn = std::move(fn), done, ended](std::stop_token stop) mutable {
          nameThread(name);
          for (auto& r : *ended) r.thread.join();
          ended.reset();
          {
            SlotBinding bind(slot);
            AutoStopScope stopScope(stop);
            guard(name, fn);
            // Drops what the job captured while the slot is still bound.
            fn = nullptr;
          }
          // Set last, after the slot binding has gone, so that a thread seen as done takes no slot
          // lock and can be joined without a deadlock.
          done->store(true, std::memory_order_release);
        }),
        done});
  } catch (const std::system_error& e) {
    throw GameError(std::string("runner thread not started: ") + e.what());
  }
}

int liveAutoRunners() {
  SlotScope scope;
  int live = 0;
  for (const auto& r : Slot::current().state<RunnerState>().runners) {
    // An ended runner stays listed until the next start, so the list's size alone would count too
    // many.
    if (!r.done->load(std::memory_order_acquire)) ++live;
  }
  return live;
}

}  // namespace qel
