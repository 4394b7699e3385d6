/*
 * Moves a slot's worker on from a test, one clock advance at a time, by polling snapshots of its
 * counters. The waiting functions release the slot lock and take it only inside probe(), so that
 * the worker can run between polls.
 */
#include "support/Worker.h"

#include "autoplay/Code.h"
#include "support/TestSupport.h"

namespace qel::test {

namespace {

struct WorkerProbe {
  bool asleep = false;
  int64_t sleeps = 0, wakeAt = 0, passes = 0;
};

WorkerProbe probe(Slot& slot) {
  SlotLock lock(slot);
  const CodeState& code = Code::st();
  return {code.workerAsleep, code.workerSleeps, code.workerWakeAt, code.workerPasses};
}

}  // namespace

bool awaitWorkerAsleep(Slot& slot, int timeoutMs) {
  SlotUnlock unlock;
  return eventually([&] { return probe(slot).asleep; }, timeoutMs);
}

bool stepWorker(Slot& slot, ManualClock& clock, int64_t ms, int timeoutMs) {
  SlotUnlock unlock;
  if (!eventually([&] { return probe(slot).asleep; }, timeoutMs)) return false;
  const WorkerProbe before = probe(slot);
  clock.advance(ms);
  if (clock.nowMs() < before.wakeAt) return true;  // still in the same sleep
  return eventually(
      [&] {
        // asleep alone could still be the sleep just ended by the advance; a grown count shows a
        // new one.
        const WorkerProbe now = probe(slot);
        return now.asleep && now.sleeps > before.sleeps;
      },
      timeoutMs);
}

bool runWorkerPasses(Slot& slot, ManualClock& clock, int n, int timeoutMs) {
  SlotUnlock unlock;
  if (!eventually([&] { return probe(slot).asleep; }, timeoutMs)) return false;
  const int64_t target = probe(slot).passes + n;
  for (;;) {
    const WorkerProbe now = probe(slot);
    if (now.passes >= target) return now.asleep;
    // Advances right up to the wake time, or by 1 when that is already reached or past.
    if (!stepWorker(slot, clock, std::max<int64_t>(1, now.wakeAt - clock.nowMs()), timeoutMs))
      return false;
  }
}

void endWorker(Slot& slot) {
  {
    SlotLock lock(slot);
    Code::st().isAuto = false;
    Code::stopWorker();
  }
  SlotUnlock unlock;
  finishesWithin(kWorkerWaitMs, "the worker's end", [&slot] { Code::joinWorker(slot); });
}

}  // namespace qel::test
