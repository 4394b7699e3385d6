#pragma once
// Game time for a window test: from start() on, the slot clock is a manual clock that a helper
// thread moves on by a step every period of real time, so that the frames and the slots'
// threads go on while a test plays seconds of game time quickly (10 ms every real millisecond)
// or at the real rate on a grid of 10 ms (10 ms every 10 real ms), where every wake-up falls on
// a step and a pace shows to the step. The rate can change while it runs. stop() ends it; the
// slots' threads must have ended first, since their waits need the clock to move.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/Clock.h"

namespace qel::test {

class GameTime {
 public:
  static constexpr int64_t kStepMs = 10;

  GameTime() = default;
  GameTime(const GameTime&) = delete;
  GameTime& operator=(const GameTime&) = delete;
  ~GameTime() { stop(); }

  // From now on, kStepMs of game time every periodMs of real time.
  void start(int periodMs = 1) {
    setPeriod(periodMs);
    if (manual_) return;
    manual_ = std::make_unique<ManualClockScope>(Clock::now());
    stepping_ = true;
    ManualClock* clock = &manual_->clock();
    stepper_ = std::thread([this, clock] {
      while (stepping_) {
        clock->advance(kStepMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(period_.load()));
      }
    });
  }
  void setPeriod(int periodMs) { period_ = periodMs < 1 ? 1 : periodMs; }
  void stop() {
    stepping_ = false;
    if (stepper_.joinable()) stepper_.join();
    manual_.reset();
  }

 private:
  std::unique_ptr<ManualClockScope> manual_;
  std::thread stepper_;
  std::atomic<bool> stepping_{false};
  std::atomic<int> period_{1};
};

}  // namespace qel::test
