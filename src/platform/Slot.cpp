/*
 * Ties threads to slots, guards each slot with one lock, and carries tasks and notifications
 * between threads. A thread's bound slot (tl_bound) and held slot (tl_held) are separate:
 * SlotBinding sets only the first, SlotScope sets both, and SlotUnlock gives the lock up for a
 * while. Posted tasks pass through a queue under postMutex_ to runPosted, and postAndWait sleeps
 * on the slot's own mutex until its task is done or dropped. SlotMonitor waits on that same mutex,
 * so its counters are read and changed under the slot lock.
 */
#include "platform/Slot.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <thread>

#include "platform/SlotEnd.h"

#if defined(__SANITIZE_THREAD__)
#define QEL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QEL_THREAD_SANITIZER 1
#endif
#endif
#ifndef QEL_THREAD_SANITIZER
#define QEL_THREAD_SANITIZER 0
#endif
#if QEL_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace qel {

namespace {
thread_local Slot* tl_bound = nullptr;  // the slot bound to this thread
// Stays set while the thread sleeps in a condition wait, although the mutex is free then; only the
// holder's note is cleared for that time.
thread_local Slot* tl_held = nullptr;   // the slot whose lock this thread holds
thread_local const char* tl_name = nullptr;
thread_local int tl_tid = 0;
std::atomic<int> g_nextStateId{0};
std::atomic<std::thread::id> g_windowThread{};
}  // namespace

int detail::nextStateId() {
  return g_nextStateId.fetch_add(1);
}

namespace {
// Takes m unless the monotonic clock reaches deadline first; 0 when taken. The thread sanitizer
// does not intercept pthread_mutex_clocklock, so it is told of the lock as of a trylock: taken
// or not, with the call's own work left out.
int lockBefore(pthread_mutex_t* m, const timespec& deadline) {
#if QEL_THREAD_SANITIZER
  __tsan_mutex_pre_lock(m, __tsan_mutex_try_lock);
#endif
  int rc;
  // The deadline is absolute, so trying again after an interruption does not lengthen the wait.
  while ((rc = pthread_mutex_clocklock(m, CLOCK_MONOTONIC, &deadline)) == EINTR) {
  }
#if QEL_THREAD_SANITIZER
  __tsan_mutex_post_lock(
      m, rc == 0 ? __tsan_mutex_try_lock : __tsan_mutex_try_lock | __tsan_mutex_try_lock_failed, 0);
#endif
  return rc;
}
}  // namespace

namespace {
std::mutex g_endsMutex;
std::map<Slot*, std::vector<std::function<void()>>>& slotEnds() {
  // Never deleted, so the map is still there for a slot that ends during static destruction.
  static auto* ends = new std::map<Slot*, std::vector<std::function<void()>>>();
  return *ends;
}
}  // namespace

void atSlotEnd(Slot& slot, std::function<void()> f) {
  std::lock_guard<std::mutex> g(g_endsMutex);
  slotEnds()[&slot].push_back(std::move(f));
}

// Runs the functions last registered first. They are taken out of the map and run without
// g_endsMutex, so one of them may call atSlotEnd without deadlock; what it adds is not part of
// this run.
void runSlotEnd(Slot& slot) {
  std::vector<std::function<void()>> ends;
  {
    std::lock_guard<std::mutex> g(g_endsMutex);
    auto it = slotEnds().find(&slot);
    if (it == slotEnds().end()) return;
    ends.swap(it->second);
    slotEnds().erase(it);
  }
  for (auto e = ends.rbegin(); e != ends.rend(); ++e) guard("slot end", *e);
}

// Shared by the queue and the waiter, so either may let go first. dropped is set under postMutex_,
// where runPosted tests it before taking a task; a task already taken runs on even if its waiter
// gives up.
struct Slot::Posted {
  std::function<void()> task;
  std::atomic<bool> done{false};
  std::atomic<bool> dropped{false};
};

Slot::Slot(int index) : index_(index) {
  if (index < 0 || index > 5) throw GameError("slot index out of range: " + std::to_string(index));
}

// The order matters: posts are closed first, end functions then still find the states, and states
// go in reverse order of completion. A state made inside another's constructor completes first and
// so outlives it.
Slot::~Slot() {
  closePosts();
  runSlotEnd(*this);
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) it->second(it->first);
}

Slot& Slot::current() {
  if (!tl_bound) throw GameError("no slot bound to this thread");
  return *tl_bound;
}

Slot* Slot::currentOrNull() {
  return tl_bound;
}

bool Slot::heldByMe() const {
  return tl_held == this;
}

Slot* Slot::held() {
  return tl_held;
}

namespace {
int kernelTid() {
  if (!tl_tid) tl_tid = static_cast<int>(::syscall(SYS_gettid));
  return tl_tid;
}
}  // namespace

// Keeps only the pointer, which noteHeld also shows to other threads, so the text must stay valid,
// as a literal does.
void nameThread(const char* name) {
  tl_name = name;
}
const char* threadName() {
  return tl_name ? tl_name : "unnamed";
}

void Slot::noteHeld() {
  holderName_.store(threadName(), std::memory_order_relaxed);
  holderTid_.store(kernelTid(), std::memory_order_relaxed);
}

// Called while the mutex is still held; after the unlock it could wipe the next holder's note.
void Slot::noteReleased() {
  holderTid_.store(0, std::memory_order_relaxed);
  holderName_.store(nullptr, std::memory_order_relaxed);
}

// Read without the lock, for messages only: the name and tid may belong to different moments.
std::string Slot::holder() const {
  const char* name = holderName_.load(std::memory_order_relaxed);
  int tid = holderTid_.load(std::memory_order_relaxed);
  if (!name) return "nobody";
  return std::string("thread '") + name + "' (tid " + std::to_string(tid) + ")";
}

void* Slot::createState(int id, void* (*make)(), void (*destroy)(void*)) {
  std::lock_guard<std::recursive_mutex> g(createMutex_);
  // Looked up again under the mutex, as another thread may have made the state meanwhile. The
  // mutex is recursive because make may ask for further states of this slot.
  void* p = states_[id].load(std::memory_order_acquire);
  if (p) return p;
  SlotBinding bind(*this);  // a state's constructor may read its own slot
  p = make();
  created_.emplace_back(p, destroy);
  // Published last, with release order, so a thread that sees the pointer sees a finished object.
  states_[id].store(p, std::memory_order_release);
  return p;
}

void Slot::post(std::function<void()> task) {
  auto p = std::make_shared<Posted>();
  p->task = std::move(task);
  std::lock_guard<std::mutex> g(postMutex_);
  // Tested under the same lock as the push, so nothing enters the queue after closePosts has
  // emptied it.
  if (postsClosed_) throw GameError("slot closed: task not posted");
  posted_.push_back(std::move(p));
}

void Slot::postAndWait(std::function<void()> task, int64_t timeoutMs) {
  postAndWait(std::move(task), timeoutMs, [] { return false; });
}

void Slot::postAndWait(std::function<void()> task, int64_t timeoutMs,
                       const std::function<bool()>& abandon) {
  // The window thread runs the task itself, under the slot lock, ahead of tasks still queued;
  // timeout and abandon play no part.
  if (onWindowThread()) {
    SlotScope scope(*this);
    task();
    return;
  }
  auto p = std::make_shared<Posted>();
  p->task = std::move(task);
  {
    std::lock_guard<std::mutex> g(postMutex_);
    if (postsClosed_) throw GameError("slot closed: task not posted");
    posted_.push_back(p);
  }
  SlotScope scope(*this);
  // Borrows the lock that scope holds, as the wait needs a unique_lock; lk.release() below hands
  // it back, so that it is not unlocked twice.
  std::unique_lock<std::mutex> lk(mutex_, std::adopt_lock);
  int64_t deadline = timeoutMs == Clock::kForever ? Clock::kForever : Clock::now() + timeoutMs;
  bool givenUp = false;
  noteReleased();
  bool ok = Clock::get().waitUntil(postDone_, lk, deadline, [&] {
    // Tested before abandon, so a finished task counts as done even when the caller would give up.
    if (p->done || p->dropped) return true;
    givenUp = abandon();
    return givenUp;
  });
  noteHeld();
  lk.release();
  if (!ok || (givenUp && !p->done)) {
    std::lock_guard<std::mutex> g(postMutex_);
    // Asked again under postMutex_, since the task may have finished after the wait ended; then
    // the call returns normally.
    if (!p->done) {
      p->dropped = true;
      if (givenUp) throw SlotWaitAbandoned("posted task abandoned");
      throw GameError("posted task timed out");
    }
  }
  if (p->dropped && !p->done) throw GameError("slot closed: posted task dropped");
}

// Makes waiting callers ask their abandon function again, for when its answer has changed without
// a task ending.
void Slot::wakePostWaiters() {
  postDone_.notify_all();
}

// Runs until the queue is empty, including tasks that the tasks post; postMutex_ is free while one
// runs, so posting from it is possible.
void Slot::runPosted() {
  for (;;) {
    std::shared_ptr<Posted> p;
    {
      std::lock_guard<std::mutex> g(postMutex_);
      if (posted_.empty()) break;
      p = std::move(posted_.front());
      posted_.pop_front();
      if (p->dropped) continue;
    }
    guard("posted task", p->task);
    p->done = true;
    postDone_.notify_all();
  }
}

void Slot::closePosts() {
  // Declared outside the locked block so that the dropped tasks are destroyed after postMutex_ is
  // released.
  std::deque<std::shared_ptr<Posted>> left;
  {
    std::lock_guard<std::mutex> g(postMutex_);
    postsClosed_ = true;
    left.swap(posted_);
    for (auto& p : left) p->dropped = true;
  }
  postDone_.notify_all();
}

void Slot::setWindowThread() {
  g_windowThread.store(std::this_thread::get_id());
  nameThread("window");
}
// False on every thread until a window thread is set, as the default id matches no running thread.
bool Slot::onWindowThread() {
  return g_windowThread.load() == std::this_thread::get_id();
}
std::thread::id Slot::windowThread() {
  return g_windowThread.load();
}
void Slot::setWindowThread(std::thread::id id) {
  g_windowThread.store(id);
}

SlotBinding::SlotBinding(Slot& slot) : previous_(tl_bound) {
  tl_bound = &slot;
}
SlotBinding::~SlotBinding() {
  tl_bound = previous_;
}

// On re-entry only the binding changes and locked_ stays unset, so the lock is released by the
// outermost scope. Refusing a second slot's lock rules out two threads each waiting for the
// other's slot.
SlotScope::SlotScope(Slot& slot) : slot_(&slot), previous_(tl_bound) {
  if (tl_held == &slot) {
    tl_bound = &slot;
    return;
  }
  if (tl_held) throw GameError("a thread never holds two slot locks");
  slot.mutex_.lock();
  slot.noteHeld();
  tl_held = &slot;
  tl_bound = &slot;
  locked_ = true;
}

SlotScope::SlotScope(Slot& slot, std::chrono::milliseconds timeout)
    : slot_(&slot), previous_(tl_bound) {
  if (tl_held == &slot) {
    tl_bound = &slot;
    return;
  }
  if (tl_held) throw GameError("a thread never holds two slot locks");
  // Waits on the lock itself, so the lock is taken as soon as its holder lets it go. The deadline
  // is of the monotonic clock: no step of the wall clock shortens or lengthens the wait.
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  // A negative timeout counts as 0, a single try.
  const auto ms = std::max<int64_t>(timeout.count(), 0);
  deadline.tv_sec += static_cast<time_t>(ms / 1000);
  deadline.tv_nsec += static_cast<long>(ms % 1000) * 1'000'000L;
  // One carry is enough, as both parts are below a second: 700,000,000 ns plus 1500 ms gives two
  // more seconds and 200,000,000 ns.
  if (deadline.tv_nsec >= 1'000'000'000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1'000'000'000L;
  }
  const int rc = lockBefore(slot.mutex_.native_handle(), deadline);
  if (rc != 0)
    throw GameError("slot " + std::to_string(slot.number()) + " lock not taken within " +
                    std::to_string(timeout.count()) + " ms: held by " + slot.holder());
  slot.noteHeld();
  tl_held = &slot;
  tl_bound = &slot;
  locked_ = true;
}

SlotScope::SlotScope() : SlotScope(Slot::current()) {}

SlotScope::~SlotScope() {
  if (locked_) {
    tl_held = nullptr;
    slot_->noteReleased();
    slot_->mutex_.unlock();
  }
  tl_bound = previous_;
}

// However deep the scopes are nested, the mutex is locked once, so one unlock frees it. The
// binding stays; without a held lock nothing happens.
SlotUnlock::SlotUnlock() {
  if (tl_held) {
    slot_ = tl_held;
    tl_held = nullptr;
    slot_->noteReleased();
    slot_->mutex().unlock();
  }
}

// Takes the lock back without a time limit. Other threads may have changed the slot meanwhile, so
// values read before must be read again.
SlotUnlock::~SlotUnlock() {
  if (slot_) {
    slot_->mutex().lock();
    slot_->noteHeld();
    tl_held = slot_;
  }
}

void slotSleep(int64_t ms) {
  SlotUnlock unlock;
  Clock::get().sleepMs(ms);
}

// Needs the slot lock, held through lk. A timeout of 0 or less waits for ever. Without pred, a
// wait ends by a newer generation (notifyAll) or by taking one permit (notify): with three waiting
// and two permits, two return and the third sleeps on. With pred, only its answer counts and no
// permit is used.
bool SlotMonitor::waitLocked(std::unique_lock<std::mutex>& lk, int64_t timeoutMs,
                             const std::function<bool()>* pred) {
  int64_t deadline = timeoutMs <= 0 ? Clock::kForever : Clock::now() + timeoutMs;
  uint64_t gen = generation_;
  bool took = false;
  ++waiting_;
  slot_.noteReleased();
  bool ok = Clock::get().waitUntil(cv_, lk, deadline, [&] {
    if (pred) return (*pred)();
    if (generation_ != gen) return true;
    if (permits_ > 0) {
      --permits_;
      took = true;
      return true;
    }
    return false;
  });
  slot_.noteHeld();
  --waiting_;
  // Drops permits meant for waiters that have left, for instance by timeout, so they do not
  // release a later one.
  if (permits_ > waiting_) permits_ = waiting_;
  return ok || took;
}

bool SlotMonitor::wait(int64_t timeoutMs) {
  SlotScope scope(slot_);
  std::unique_lock<std::mutex> lk(slot_.mutex(), std::adopt_lock);
  bool r = waitLocked(lk, timeoutMs, nullptr);
  lk.release();
  return r;
}

bool SlotMonitor::waitFor(const std::function<bool()>& pred, int64_t timeoutMs) {
  SlotScope scope(slot_);
  if (pred()) return true;
  std::unique_lock<std::mutex> lk(slot_.mutex(), std::adopt_lock);
  bool r = waitLocked(lk, timeoutMs, &pred);
  lk.release();
  return r;
}

// The caller keeps seen between calls, so a notifyAll that came in between is not missed: with
// seen 4 and generation 6 it returns at once and sets seen to 6. notify alone leaves the
// generation, but has stop asked again.
bool SlotMonitor::waitPast(uint64_t& seen, int64_t timeoutMs, const std::function<bool()>& stop) {
  SlotScope scope(slot_);
  std::function<bool()> done = [&] { return generation_ != seen || (stop && stop()); };
  bool r = done();
  if (!r) {
    std::unique_lock<std::mutex> lk(slot_.mutex(), std::adopt_lock);
    r = waitLocked(lk, timeoutMs, &done);
    lk.release();
  }
  seen = generation_;
  return r;
}

void SlotMonitor::notifyAll() {
  SlotScope scope(slot_);
  ++generation_;
  // The new generation releases the current waiters; a leftover permit would let a later one
  // through.
  permits_ = 0;
  cv_.notify_all();
}

void SlotMonitor::notify() {
  SlotScope scope(slot_);
  // Capped at the number waiting, so a notify with nobody waiting is not remembered. All are woken
  // because a single wake could reach a waiter with a predicate, which takes no permit.
  if (permits_ < waiting_) ++permits_;
  cv_.notify_all();
}

}  // namespace qel
