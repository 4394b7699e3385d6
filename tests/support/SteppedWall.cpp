/*
 * Runs a SystemClock on a manual clock's time, with an adjustable offset added to its wall source.
 * One shared instance serves all SteppedWall objects: the constructor restarts and installs it,
 * the destructor installs the manual clock again. Time is read through the SystemClock, while
 * sleeps and waits are passed to the manual clock.
 */
#include "support/SteppedWall.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace qel::test {

namespace {

// The one clock of every SteppedWall (the clocks installed are kept for the life of the
// process), set up afresh by each.
class SteppedClock final : public Clock {
 public:
  void start(ManualClock& monotonic) {
    monotonic_ = &monotonic;
    offset_ = 0;
    {
      std::lock_guard<std::mutex> g(m_);
      sleeps_.clear();
    }
    system_.emplace([this] { return monotonic_->nowMs() + offset_.load(); },
                    [this] { return monotonic_->nanoTime(); });
  }
  void step(int64_t ms) { offset_ += ms; }
  std::vector<int64_t> sleeps(std::optional<std::thread::id> of = std::nullopt) const {
    std::lock_guard<std::mutex> g(m_);
    std::vector<int64_t> out;
    for (const auto& [thread, ms] : sleeps_)
      if (!of || thread == *of) out.push_back(ms);
    return out;
  }

  int64_t nowMs() override { return system_->nowMs(); }
  int64_t wallMs() override { return system_->wallMs(); }
  int64_t nanoTime() override { return system_->nanoTime(); }
  void sleepMs(int64_t ms) override {
    {
      std::lock_guard<std::mutex> g(m_);
      // Recorded before the wait, so a sleep still under way already shows in sleeps(), and m_ is
      // free again by then.
      sleeps_.emplace_back(std::this_thread::get_id(), ms);
    }
    monotonic_->sleepMs(ms);
  }
  bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lk, int64_t deadlineMs,
                 const std::function<bool()>& pred) override {
    if (deadlineMs == kForever) return monotonic_->waitUntil(cv, lk, kForever, pred);
    // The deadline is on nowMs()'s scale, so only what is left of it moves to the manual clock:
    // 5000 at a nowMs() of 4800 leaves 200, which waits until 1200 when the manual clock reads
    // 1000.
    const int64_t left = std::max<int64_t>(deadlineMs - nowMs(), 0);
    return monotonic_->waitUntil(cv, lk, monotonic_->nowMs() + left, pred);
  }

 private:
  ManualClock* monotonic_ = nullptr;
  std::atomic<int64_t> offset_{0};
  std::optional<SystemClock> system_;
  mutable std::mutex m_;
  std::vector<std::pair<std::thread::id, int64_t>> sleeps_;  // by the thread that slept
};

const std::shared_ptr<SteppedClock>& steppedClock() {
  static auto* c = new std::shared_ptr<SteppedClock>(std::make_shared<SteppedClock>());
  return *c;
}

}  // namespace

SteppedWall::SteppedWall(ManualClock& monotonic) : monotonic_(monotonic) {
  steppedClock()->start(monotonic);
  Clock::install(steppedClock());
}

SteppedWall::~SteppedWall() {
  // The manual clock is not owned here: its scope keeps it.
  Clock::install(std::shared_ptr<Clock>(std::shared_ptr<Clock>(), &monotonic_));
}

void SteppedWall::step(int64_t ms) {
  steppedClock()->step(ms);
}

std::vector<int64_t> SteppedWall::sleeps() const {
  return steppedClock()->sleeps();
}

std::vector<int64_t> SteppedWall::sleepsOf(std::thread::id thread) const {
  return steppedClock()->sleeps(thread);
}

}  // namespace qel::test
