#pragma once
// The slot's send queue: outbound messages, first in first out. Every single operation is atomic
// on the queue's own lock (a leaf lock), so requests may be appended from any thread. It counts
// the bytes waiting, by which the connection tells a server that has stopped reading.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "net/Message.h"

namespace qel {

class Slot;

// The slot's queue of outbound messages.
class SendQueue {
 public:
  // The queue of the slot bound to the running thread.
  static SendQueue& gI();
  static SendQueue& of(Slot& slot);

  // Appends and wakes a writer waiting in waitForWork.
  void append(MessagePtr m);
  // The oldest message, removed; nullptr when empty.
  MessagePtr pollFirst();
  // The oldest message, removed, only while ok() holds (checked under the queue's lock, so a
  // clear() that follows a change of what ok() reads is never overtaken); nullptr otherwise.
  MessagePtr pollFirstIf(const std::function<bool()>& ok);
  // Waits up to timeoutMs of Clock time (Clock::kForever: no limit) until stop() holds, or
  // ready() holds and a message is queued; both are checked under the queue's lock and must not
  // take it, and a change of what they read is followed by wake(). Returns the last check.
  bool waitForWork(int64_t timeoutMs, const std::function<bool()>& stop,
                   const std::function<bool()>& ready);
  // Wakes the waiters of waitForWork so that they check again (after a change of what their
  // stop or ready reads).
  void wake();
  void clear();
  size_t size() const;
  bool empty() const { return size() == 0; }
  // A copy of what is queued, oldest first (tests and diagnostics).
  std::deque<MessagePtr> snapshot() const;

  // What waits, taken in one operation: the messages and the bytes of their frames (each payload
  // and the 3 bytes before it).
  struct Backlog {
    size_t messages = 0;
    size_t bytes = 0;
  };
  Backlog backlog() const;

 private:
  struct Queued {
    MessagePtr m;
    size_t bytes;
  };
  MessagePtr takeFirst();  // under m_; the queue is not empty

  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<Queued> q_;
  size_t bytes_ = 0;
};

}  // namespace qel
