#pragma once
// The system clock over a wall clock that a test steps. While a SteppedWall is alive the slot
// clock is a SystemClock whose monotonic source is a manual clock's time and whose wall source
// runs with it, moved by the steps the test makes; its sleeps and timed waits are those of the
// manual clock, waited as the system clock waits (what is left of a deadline, on the monotonic
// clock). A test moves time on with the manual clock as before, and steps the wall on top.
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace qel::test {

class SteppedWall {
 public:
  // Over the manual clock in force (a ManualClockScope's, which outlives this), no thread of the
  // test waiting yet; the wall starts at the manual clock's time.
  explicit SteppedWall(ManualClock& monotonic);
  // The manual clock is the slot clock again (no thread may be waiting).
  ~SteppedWall();
  SteppedWall(const SteppedWall&) = delete;
  SteppedWall& operator=(const SteppedWall&) = delete;

  // Moves the wall clock by ms (back when negative); the monotonic clock stays where it is.
  void step(int64_t ms);
  // The sleeps asked of the clock so far, in milliseconds, in order.
  std::vector<int64_t> sleeps() const;
  // Those asked by one thread.
  std::vector<int64_t> sleepsOf(std::thread::id thread) const;

 private:
  ManualClock& monotonic_;
};

}  // namespace qel::test
