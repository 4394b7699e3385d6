/*
 * Publishes the clock in force through an atomic pointer, so that ordinary reads take no lock,
 * while installs change the owning pointers under one mutex. The system clock derives its stamps
 * from a monotonic source; the manual clock holds its time in an atomic and keeps its waiters'
 * records under its own mutex. Advancing the manual clock stores the new time first and then wakes
 * the waiters, which check it again. Scopes sit on top of install and share one manual clock,
 * counted so that the last to close restores what the first replaced.
 */
#include "platform/Clock.h"

#include "platform/ClockInstalls.h"
#include "platform/UncountedWaits.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace qel {

namespace {
// The clocks are never destroyed: threads of the slots read the clock until the process is
// gone, also while an exit destroys the static objects. The one system clock is the first
// installed, and what install(nullptr) puts back.
const std::shared_ptr<Clock>& systemClock() {
  static auto* c = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
  return *c;
}
std::shared_ptr<Clock>& installed() {
  static auto* c = new std::shared_ptr<Clock>(systemClock());
  return *c;
}
// A bare pointer that owns nothing; installed() and retired() keep its target alive.
std::atomic<Clock*> g_clock{nullptr};
// Every clock that was ever replaced, each once: a thread may still be returning from it.
std::vector<std::shared_ptr<Clock>>& retired() {
  static auto* r = new std::vector<std::shared_ptr<Clock>>();
  return *r;
}
std::mutex& installing() {
  static auto* m = new std::mutex();
  return *m;
}
std::atomic<uint64_t> g_installs{0};

// A waiter on the manual clock re-checks at least this often in real time, so a wake-up that
// raced with its going to sleep is never lost for long.
constexpr auto kManualPoll = std::chrono::milliseconds(2);

// While set, this thread's sleeps and timed waits on a manual clock stay out of waiters_, started_
// and deadlines_, but they still wake when time moves.
thread_local bool tl_uncounted = false;
}  // namespace

// The earlier value is kept so that the end of a nested object does not switch counting back on
// inside the outer one.
UncountedWaits::UncountedWaits() : previous_(tl_uncounted) {
  tl_uncounted = true;
}
UncountedWaits::~UncountedWaits() {
  tl_uncounted = previous_;
}

Clock& Clock::get() {
  Clock* c = g_clock.load(std::memory_order_acquire);
  if (c) return *c;
  static std::once_flag once;
  std::call_once(once, [] { g_clock.store(installed().get(), std::memory_order_release); });
  return *g_clock.load(std::memory_order_acquire);
}

// The get() call completes the one-time default store first, so that store cannot land later and
// overwrite the clock installed here.
void Clock::install(std::shared_ptr<Clock> clock) {
  get();
  if (!clock) clock = systemClock();
  std::lock_guard<std::mutex> g(installing());
  std::vector<std::shared_ptr<Clock>>& r = retired();
  // Kept before installed() is overwritten, since that may be the last owner of a clock that get()
  // has handed out by reference. The search stops repeated scopes from adding the same clock
  // again.
  if (std::find(r.begin(), r.end(), installed()) == r.end()) r.push_back(installed());
  installed() = clock;
  g_clock.store(clock.get(), std::memory_order_release);
  // Counted after the pointer is published, so a thread that sees the new count also gets this
  // clock or a later one from get().
  g_installs.fetch_add(1, std::memory_order_acq_rel);
}

uint64_t clockInstalls() {
  return g_installs.load(std::memory_order_acquire);
}

size_t retiredClockCount() {
  std::lock_guard<std::mutex> g(installing());
  return retired().size();
}

namespace {
int64_t systemWallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
int64_t steadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : SystemClock(systemWallMs, steadyNs) {}

// The start readings call wall_ and monotonic_, so those members must stay declared ahead of them:
// members are initialized in declaration order.
SystemClock::SystemClock(Source wallMs, Source monotonicNs)
    : wall_(std::move(wallMs)),
      monotonic_(std::move(monotonicNs)),
      startWallMs_(wall_()),
      startMonotonicNs_(monotonic_()) {}

int64_t SystemClock::nowMs() {
  // With a start of 1000 ms at 5,000,000 ns, a reading of 7,999,999 ns gives 1000 + 2 = 1002; the
  // part of a millisecond is dropped.
  return startWallMs_ + (monotonic_() - startMonotonicNs_) / 1'000'000;
}

int64_t SystemClock::wallMs() {
  return wall_();
}

int64_t SystemClock::nanoTime() {
  return monotonic_();
}

void SystemClock::sleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool SystemClock::waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lk,
                            int64_t deadlineMs, const std::function<bool()>& pred) {
  if (deadlineMs == kForever) {
    cv.wait(lk, pred);
    return true;
  }
  // The deadline is on the nowMs() scale, so it is turned into a remaining time and added to the
  // steady clock. A past deadline leaves 0, and wait_until still tests pred.
  int64_t left = deadlineMs - nowMs();
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(left > 0 ? left : 0);
  return cv.wait_until(lk, until, pred);
}

ManualClock::ManualClock(int64_t startMs) : now_(startMs) {}

int64_t ManualClock::nowMs() {
  return now_.load(std::memory_order_acquire);
}
int64_t ManualClock::wallMs() {
  return nowMs();
}
int64_t ManualClock::nanoTime() {
  return nowMs() * 1'000'000;
}

void ManualClock::sleepMs(int64_t ms) {
  if (ms <= 0) return;
  std::unique_lock<std::mutex> g(m_);
  int64_t until = nowMs() + ms;
  // Decided once, so that the removal at the end matches what was recorded at the start.
  const bool counted = !tl_uncounted;
  if (counted) {
    ++waiters_;
    ++started_;
    deadlines_.insert(until);
    changed_.notify_all();
  }
  while (nowMs() < until) changed_.wait_for(g, kManualPoll);
  if (counted) {
    --waiters_;
    // Erases one entry through its iterator; erasing by value would also drop other waiters with
    // the same deadline.
    deadlines_.erase(deadlines_.find(until));
  }
}

bool ManualClock::waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lk,
                            int64_t deadlineMs, const std::function<bool()>& pred) {
  // Such a wait is neither registered nor counted: advancing time does not wake it, and
  // awaitWaiters does not see it.
  if (deadlineMs == kForever) {
    cv.wait(lk, pred);
    return true;
  }
  const bool counted = !tl_uncounted;
  {
    // Taken while lk is held, so the order is the caller's mutex, then m_. Code holding m_ must
    // not go on to take a caller's mutex.
    std::lock_guard<std::mutex> g(m_);
    registered_.insert(&cv);
    if (counted) {
      ++waiters_;
      ++started_;
      deadlines_.insert(deadlineMs);
    }
    // Wakes awaitWaiters and awaitWaitsStarted, which wait on changed_ for these counts.
    changed_.notify_all();
  }
  bool ok;
  while (!(ok = pred()) && nowMs() < deadlineMs) cv.wait_for(lk, kManualPoll);
  {
    std::lock_guard<std::mutex> g(m_);
    registered_.erase(&cv);
    if (counted) {
      --waiters_;
      deadlines_.erase(deadlines_.find(deadlineMs));
    }
    changed_.notify_all();
  }
  return ok;
}

void ManualClock::advance(int64_t ms) {
  now_.fetch_add(ms, std::memory_order_acq_rel);
  wakeAll();
}

void ManualClock::set(int64_t ms) {
  now_.store(ms, std::memory_order_release);
  wakeAll();
}

void ManualClock::wakeAll() {
  // Holding m_ keeps the registered pointers usable, because a waiter must take it to unregister
  // before it returns. The waiters' own mutexes are not taken, so a wake-up can fall just before a
  // wait; the short poll covers that.
  std::lock_guard<std::mutex> g(m_);
  changed_.notify_all();
  for (auto* cv : registered_) cv->notify_all();
}

int ManualClock::waiters() const {
  std::lock_guard<std::mutex> g(m_);
  return waiters_;
}

bool ManualClock::advanceWaiting(int64_t ms) {
  {
    std::lock_guard<std::mutex> g(m_);
    // Looks at the latest deadline. At time 1000, deadlines {1000, 1500} allow the advance, while
    // {900, 1000} do not. The lock is released before advance(), whose wakeAll() takes it again.
    if (deadlines_.empty() || *deadlines_.rbegin() <= nowMs()) return false;
  }
  advance(ms);
  return true;
}

bool ManualClock::awaitWaiters(int n, int64_t timeoutMs) const {
  std::unique_lock<std::mutex> g(m_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return waiters_ >= n; });
}

uint64_t ManualClock::waitsStarted() const {
  std::lock_guard<std::mutex> g(m_);
  return started_;
}

bool ManualClock::awaitWaitsStarted(uint64_t after, int64_t timeoutMs) const {
  std::unique_lock<std::mutex> g(m_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs),
                           [&] { return started_ > after; });
}

namespace {
// The manual clock of every scope, never destroyed.
const std::shared_ptr<ManualClock>& sharedManualClock() {
  static auto* c = new std::shared_ptr<ManualClock>(std::make_shared<ManualClock>());
  return *c;
}
// The scopes open, and the clock the first of them replaced.
struct OpenScopes {
  std::mutex m;
  int count = 0;
  std::shared_ptr<Clock> replaced;
};
OpenScopes& openScopes() {
  static auto* o = new OpenScopes();
  return *o;
}
}  // namespace

ManualClockScope::ManualClockScope(int64_t startMs) : clock_(sharedManualClock()) {
  OpenScopes& open = openScopes();
  std::lock_guard<std::mutex> g(open.m);
  // Only the first open scope records the replaced clock; a nested one would record the manual
  // clock itself. The inner lock ends with this block because install() takes the same mutex.
  if (open.count++ == 0) {
    std::lock_guard<std::mutex> i(installing());
    open.replaced = installed();
  }
  // Set before the install, so the clock does not come into force with an older scope's time. The
  // clock is shared, so a nested scope also moves the time its outer scope sees.
  clock_->set(startMs);
  Clock::install(clock_);
}

ManualClockScope::~ManualClockScope() {
  OpenScopes& open = openScopes();
  std::lock_guard<std::mutex> g(open.m);
  if (--open.count > 0) return;
  Clock::install(std::move(open.replaced));
  open.replaced.reset();
}

}  // namespace qel
