#pragma once
// What Clock::install has done so far. Every install counts, also of the clock already in force
// (a ManualClockScope installs the one process-wide ManualClock): a reading kept against the
// installed clock is read again after any install. The clocks replaced are kept for the life of
// the process, each once (a thread may still be returning from one), so scopes opened and closed
// add none.
#include <cstddef>
#include <cstdint>

namespace qel {

// Number of installs so far.
uint64_t clockInstalls();
// Number of clocks kept after their replacement.
size_t retiredClockCount();

}  // namespace qel
