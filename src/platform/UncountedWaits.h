#pragma once
// While alive, the running thread's sleeps and timed waits are left out of the manual clock's
// counts (waiters, waitsStarted): an idle pause that tests step by other means, such as the
// auto-play worker's sleep between passes.

namespace qel {

// Leaves the running thread's waits out of the manual clock's counts while alive.
class UncountedWaits {
 public:
  UncountedWaits();
  ~UncountedWaits();
  UncountedWaits(const UncountedWaits&) = delete;
  UncountedWaits& operator=(const UncountedWaits&) = delete;

 private:
  bool previous_;
};

}  // namespace qel
