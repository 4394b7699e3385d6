// The send queue's wait for work without a time limit: it ends on what wakes it, never on time
// (the manual clock stands still throughout).
#include "net/SendQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>

#include "platform/Clock.h"

namespace qel {
namespace {

using namespace std::chrono_literals;

// A writer's wait on a queue, on its own thread; let go whatever happens when the object ends.
class Waiter {
 public:
  Waiter(SendQueue& queue, std::function<bool()> stop, std::function<bool()> ready)
      : queue_(queue) {
    done_ = std::async(std::launch::async, [this, stop, ready] {
      return queue_.waitForWork(
          Clock::kForever, [&] { return giveUp_.load() || stop(); }, ready);
    });
  }
  ~Waiter() {
    giveUp_ = true;
    queue_.wake();
  }
  bool waiting() { return done_.wait_for(50ms) == std::future_status::timeout; }
  bool ended() { return done_.wait_for(10s) == std::future_status::ready; }

 private:
  SendQueue& queue_;
  std::atomic<bool> giveUp_{false};
  std::future<bool> done_;
};

TEST(SendQueue, AWaitWithoutLimitEndsOnItsWakeNotOnTime) {
  struct Case {
    const char* name;
    bool keyed;
    std::function<void(SendQueue&, std::atomic<bool>&)> end;
  } cases[] = {
      {"closed, then woken", false,
       [](SendQueue& q, std::atomic<bool>& closed) {
         closed = true;
         q.wake();
       }},
      {"a request queued with the key there", true,
       [](SendQueue& q, std::atomic<bool>&) { q.append(std::make_shared<Message>(1)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualClockScope clock;
    SendQueue queue;
    std::atomic<bool> closed{false};
    Waiter w(
        queue, [&] { return closed.load(); }, [&] { return c.keyed; });
    EXPECT_TRUE(w.waiting());
    EXPECT_EQ(clock->waiters(), 0);  // nothing waits on the clock
    c.end(queue, closed);
    EXPECT_TRUE(w.ended());
  }
}

TEST(SendQueue, ARequestWaitingForTheKeyIsTakenOnceTheKeyIsThere) {
  ManualClockScope clock;
  SendQueue queue;
  std::atomic<bool> keyed{false};
  queue.append(std::make_shared<Message>(1));
  Waiter w(
      queue, [] { return false; }, [&] { return keyed.load(); });
  queue.wake();  // nothing changed: it waits on
  EXPECT_TRUE(w.waiting());
  keyed = true;
  queue.wake();
  EXPECT_TRUE(w.ended());
}

}  // namespace
}  // namespace qel
