#pragma once
// All time goes through one process-wide Clock: milliseconds for stamps and intervals, which no
// step of the system clock moves, the wall clock's own reading where a true date is needed, and
// the sleeps and timed waits of the slot helpers. Tests install a ManualClock and advance it; that
// wakes every sleeper and timed wait whose deadline has come.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace qel {

// The process-wide time source.
class Clock {
 public:
  static constexpr int64_t kForever = INT64_MAX;

  virtual ~Clock() = default;
  // Milliseconds since the epoch for stamps and intervals (the game's currentTimeMillis): the wall
  // clock's reading at the clock's start moved on by a monotonic clock since, so that a step of
  // the system clock (a change of the time, an NTP step) moves no stamp or deadline.
  virtual int64_t nowMs() = 0;
  // Milliseconds of the wall clock as it reads now, steps included: only for a true date (a date
  // or time shown, a day boundary, a stamp kept across runs), never for an interval.
  virtual int64_t wallMs() = 0;
  // Nanoseconds of a monotonic clock (the game's nanoTime).
  virtual int64_t nanoTime() = 0;
  // Sleeps ms milliseconds; the caller holds no lock.
  virtual void sleepMs(int64_t ms) = 0;
  // With lk held, waits on cv until pred() holds or nowMs() reaches deadlineMs (kForever: no
  // deadline). Returns pred()'s last value.
  virtual bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lk,
                         int64_t deadlineMs, const std::function<bool()>& pred) = 0;

  // The process clock (a SystemClock unless a test installed another).
  static Clock& get();
  static int64_t now() { return get().nowMs(); }
  // Installs a clock; nullptr restores the system clock. Tests only, with no thread waiting.
  static void install(std::shared_ptr<Clock> clock);
};

// The clock of the system: nowMs() follows the monotonic clock from the wall time read when the
// clock was made; sleeps and timed waits run on the steady clock.
class SystemClock final : public Clock {
 public:
  // Milliseconds of the wall clock, and nanoseconds of a monotonic clock.
  using Source = std::function<int64_t()>;
  // On the system's wall clock and its monotonic (steady) clock.
  SystemClock();
  // On the sources given (tests step the wall), both read now for the start; sleeps and timed
  // waits still run on the steady clock.
  SystemClock(Source wallMs, Source monotonicNs);
  int64_t nowMs() override;
  int64_t wallMs() override;
  int64_t nanoTime() override;
  void sleepMs(int64_t ms) override;
  bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lk, int64_t deadlineMs,
                 const std::function<bool()>& pred) override;

 private:
  Source wall_;
  Source monotonic_;
  int64_t startWallMs_;
  int64_t startMonotonicNs_;
};

// The clock that tests set and advance.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t startMs = 1'700'000'000'000);
  int64_t nowMs() override;
  // The manual time itself: the wall clock never steps apart from it.
  int64_t wallMs() override;
  int64_t nanoTime() override;
  void sleepMs(int64_t ms) override;
  bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lk, int64_t deadlineMs,
                 const std::function<bool()>& pred) override;

  // Moves time on and wakes the sleepers and timed waits.
  void advance(int64_t ms);
  void set(int64_t ms);
  // Number of threads currently sleeping or waiting with a deadline on this clock.
  int waiters() const;
  // Advances by ms when a thread sleeps or waits on this clock with its deadline still ahead, and
  // not while every waiter's deadline has come: such a thread is still to wake and act, and time
  // moved on meanwhile would be added to its next wait. Whether it advanced.
  bool advanceWaiting(int64_t ms);
  // Blocks (in real time, up to timeoutMs) until at least n threads sleep or wait on this clock.
  bool awaitWaiters(int n, int64_t timeoutMs = 5000) const;
  // Number of sleeps and timed waits begun so far on this clock, and a bounded wait (real time)
  // until more than `after` have begun: a test learns that a thread entered its next wait.
  uint64_t waitsStarted() const;
  bool awaitWaitsStarted(uint64_t after, int64_t timeoutMs = 5000) const;

 private:
  void wakeAll();
  std::atomic<int64_t> now_;
  mutable std::mutex m_;
  mutable std::condition_variable changed_;
  std::set<std::condition_variable*> registered_;
  int waiters_ = 0;
  std::multiset<int64_t> deadlines_;  // of the counted waiters
  uint64_t started_ = 0;
};

// Installs a ManualClock for the lifetime of the object (tests).
class ManualClockScope {
 public:
  explicit ManualClockScope(int64_t startMs = 1'700'000'000'000);
  ~ManualClockScope();
  ManualClock& clock() { return *clock_; }
  ManualClock* operator->() { return clock_.get(); }

 private:
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace qel
