#pragma once
// One client slot: the per-slot state of every subsystem, the slot lock that orders every thread
// acting on that state, and the queue of work posted to the window thread.
//
// State: each subsystem keeps its per-slot fields in one struct (GameScrState, ...), reached with
// slot.state<GameScrState>(), made on first use and living as long as the slot.
//
// Threads: a thread binds its slot (SlotBinding) first thing, and holds the slot lock (SlotScope)
// while it reads or changes the slot's state. A nested scope of the same slot is a no-op; a thread
// never holds two slot locks. Blocking work and waits go through the helpers below, which release
// the lock fully and take it back.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/GameError.h"

namespace qel {

// A postAndWait whose abandon test came true.
class SlotWaitAbandoned : public GameError {
 public:
  using GameError::GameError;
};

namespace detail {
int nextStateId();
template <class T>
int stateId() {
  static const int id = nextStateId();
  return id;
}
}  // namespace detail

// One client slot: its per-slot state, its lock and its window-thread queue.
class Slot {
 public:
  static constexpr int kMaxStates = 1024;

  // index: 0 to 5 (slot number index + 1).
  explicit Slot(int index);
  ~Slot();
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  int index() const { return index_; }
  int number() const { return index_ + 1; }

  // The slot bound to the running thread; throws GameError when none is.
  static Slot& current();
  static Slot* currentOrNull();

  // The per-slot state of type T (default-constructed on first use).
  template <class T>
  T& state() {
    return state<T>([] { return static_cast<void*>(new T()); });
  }
  // The same, made on first use by make, which returns a new T (a state whose constructor takes
  // arguments). It runs with this slot bound, so it may make other states first.
  template <class T>
  T& state(void* (*make)()) {
    int id = detail::stateId<T>();
    if (id >= kMaxStates) throw GameError("too many per-slot state types");
    void* p = states_[id].load(std::memory_order_acquire);
    if (!p) p = createState(id, make, [](void* q) { delete static_cast<T*>(q); });
    return *static_cast<T*>(p);
  }
  // The state of T only when it was already made.
  template <class T>
  T* stateIfMade() {
    int id = detail::stateId<T>();
    return id < kMaxStates ? static_cast<T*>(states_[id].load(std::memory_order_acquire)) : nullptr;
  }

  // The slot lock. Prefer SlotScope to taking it directly.
  std::mutex& mutex() { return mutex_; }
  // True when the running thread holds this slot's lock.
  bool heldByMe() const;
  // The slot whose lock the running thread holds; null when it holds none.
  static Slot* held();
  // Who holds the slot lock, for diagnostics: "thread 'reader' (tid 4242)", or "nobody".
  std::string holder() const;

  // Work for the window thread, run at the start of this slot's next update.
  void post(std::function<void()> task);
  // Posts and waits until the task ran (on the window thread itself: runs it at once). The slot
  // lock is released while waiting. Throws GameError when the slot is closed meanwhile, or with
  // timeoutMs (Clock time) passed; a failure of the task itself is printed where it ran.
  void postAndWait(std::function<void()> task, int64_t timeoutMs = Clock::kForever);
  // The same, also ending with SlotWaitAbandoned as soon as abandon() holds (checked under the
  // slot lock, again after every wakePostWaiters()). An abandoned task is not run later.
  void postAndWait(std::function<void()> task, int64_t timeoutMs,
                   const std::function<bool()>& abandon);
  // Wakes the posters waiting in postAndWait so that they check their abandon test again; call
  // it holding the slot lock after changing what the test reads.
  void wakePostWaiters();
  // Runs the posted tasks; called by the window thread holding the slot lock.
  void runPosted();
  // Refuses further posts and fails the waiters (the slot is halted or the process ends).
  void closePosts();

  // The process's window thread, named once by the shell.
  static void setWindowThread();
  static bool onWindowThread();
  // The thread named the window thread (none before), and naming one by id (tests play the
  // window thread on a thread of their own and give the name back).
  static std::thread::id windowThread();
  static void setWindowThread(std::thread::id id);

 private:
  friend class SlotScope;
  friend class SlotUnlock;
  friend class SlotMonitor;
  void* createState(int id, void* (*make)(), void (*destroy)(void*));
  // Records the running thread as the holder (just after taking the lock) or nobody (just before
  // releasing it, also into a wait).
  void noteHeld();
  void noteReleased();

  const int index_;
  std::mutex mutex_;
  std::atomic<const char*> holderName_{nullptr};
  std::atomic<int> holderTid_{0};
  std::array<std::atomic<void*>, kMaxStates> states_{};
  std::recursive_mutex createMutex_;
  std::vector<std::pair<void*, void (*)(void*)>> created_;

  struct Posted;
  std::mutex postMutex_;
  std::deque<std::shared_ptr<Posted>> posted_;
  bool postsClosed_ = false;
  std::condition_variable postDone_;  // on mutex_
};

// Binds a slot to the running thread without taking its lock (restored on destruction).
class SlotBinding {
 public:
  explicit SlotBinding(Slot& slot);
  ~SlotBinding();
  SlotBinding(const SlotBinding&) = delete;
  SlotBinding& operator=(const SlotBinding&) = delete;

 private:
  Slot* previous_;
};

// Binds a slot and holds its lock. A nested scope of the slot already held is a no-op; a scope of
// another slot while one is held throws GameError.
class SlotScope {
 public:
  explicit SlotScope(Slot& slot);
  // As above, waiting at most timeout of real time for the lock; then throws GameError naming
  // the holder (tests, which must never hang on a lock).
  SlotScope(Slot& slot, std::chrono::milliseconds timeout);
  // The slot bound to the running thread.
  SlotScope();
  ~SlotScope();
  SlotScope(const SlotScope&) = delete;
  SlotScope& operator=(const SlotScope&) = delete;

 private:
  Slot* slot_;
  Slot* previous_;
  bool locked_ = false;
};

// Releases the slot lock fully while alive (if the running thread holds one) and takes it back.
// Used around blocking I/O, sleeps and waits.
class SlotUnlock {
 public:
  SlotUnlock();
  ~SlotUnlock();
  SlotUnlock(const SlotUnlock&) = delete;
  SlotUnlock& operator=(const SlotUnlock&) = delete;

 private:
  Slot* slot_ = nullptr;
};

// Sleeps through the Clock with the slot lock released.
void slotSleep(int64_t ms);

// Names the running thread for diagnostics (a text that lives as long as the program), and the
// running thread's name ("unnamed" when none was given).
void nameThread(const char* name);
const char* threadName();

// A monitor on the slot lock (the game's wait/notify on an object). wait/notify take the lock
// for their duration when the running thread does not hold it.
class SlotMonitor {
 public:
  explicit SlotMonitor(Slot& slot) : slot_(slot) {}
  // Waits for a notify or timeoutMs of Clock time (0: no time-out, as the game's wait()).
  // Returns true when notified.
  bool wait(int64_t timeoutMs = 0);
  // Waits until pred() holds (checked under the slot lock) or the time-out; returns pred().
  bool waitFor(const std::function<bool()>& pred, int64_t timeoutMs = 0);
  // Wakes every waiter.
  void notifyAll();
  // Wakes one waiter (none when nobody waits).
  void notify();

  // The number of notifyAll calls so far (read under the slot lock).
  uint64_t generation() const { return generation_; }
  // Waits until a notifyAll came after the generation seen, stop() holds (checked under the slot
  // lock) or timeoutMs of Clock time passed (0: no time-out); then sets seen to the current
  // generation. A notifyAll that came before the call ends it at once, so no wake-up is lost.
  // Returns true when woken or stopped.
  bool waitPast(uint64_t& seen, int64_t timeoutMs, const std::function<bool()>& stop = nullptr);

 private:
  bool waitLocked(std::unique_lock<std::mutex>& lk, int64_t timeoutMs,
                  const std::function<bool()>* pred);
  Slot& slot_;
  std::condition_variable cv_;
  uint64_t generation_ = 0;  // bumped by notifyAll
  int waiting_ = 0;
  int permits_ = 0;  // single wake-ups not yet taken
};

}  // namespace qel
