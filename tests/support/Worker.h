#pragma once
// Stepping a slot's auto-play worker on the manual clock: its passes sleep on the slot clock, so
// a test advances the clock and waits (bounded, real time) until the worker is back in its
// sleep. Both let go of the slot lock while they wait, when the calling thread holds it.
#include <cstdint>

#include "platform/Clock.h"
#include "platform/Slot.h"

namespace qel::test {

// How long the helpers wait (real time) for the worker.
constexpr int kWorkerWaitMs = 20'000;

// Waits until the slot's worker is in the sleep that ends its pass; false when it does not get
// there in time.
bool awaitWorkerAsleep(Slot& slot, int timeoutMs = kWorkerWaitMs);
// Advances the clock by ms. When that ends the worker's sleep, waits until the worker has made
// its next pass and is asleep again (one pass: the next sleep starts at the new time). True when
// the worker is in its sleep at the end.
bool stepWorker(Slot& slot, ManualClock& clock, int64_t ms = 10, int timeoutMs = kWorkerWaitMs);
// stepWorker until the worker has made n more passes, each step the length of its sleep.
bool runWorkerPasses(Slot& slot, ManualClock& clock, int n, int timeoutMs = kWorkerWaitMs);
// Clears the slot's isAuto, stops its worker and joins it (bounded: a failure past the wait).
void endWorker(Slot& slot);

}  // namespace qel::test
