#pragma once
// The stop of the running auto-play thread (the worker, task threads). A thread that binds its
// stop token sees its sleeps and gate waits end at once when the stop is asked; whoever asks
// wakes the gate monitor and the map-changed monitor (wakeAutoThreads) so that they see it.
#include <cstdint>
#include <stop_token>

namespace qel {

// Binds the running thread's stop token while alive.
class AutoStopScope {
 public:
  explicit AutoStopScope(std::stop_token stop);
  ~AutoStopScope();
  AutoStopScope(const AutoStopScope&) = delete;
  AutoStopScope& operator=(const AutoStopScope&) = delete;

 private:
  std::stop_token previous_;
};

// Whether the running thread's stop was asked (false on threads that bound none).
bool autoStopRequested();
// Wakes the sleeps and gate waits of the bound slot's auto-play threads so that they look at
// their stop again.
void wakeAutoThreads();
// Sleeps ms of slot clock with the slot lock released, ending at once on the running thread's
// stop. False when the stop ended it (or was asked before).
bool autoSleep(int64_t ms);

}  // namespace qel
