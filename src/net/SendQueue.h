#pragma once
// The slot's send queue: outbound messages, first in first out. Every single operation is atomic
// on the queue's own lock (a leaf lock), so requests may be appended from any thread.
#include <deque>
#include <mutex>

#include "net/Message.h"

namespace qel {

class Slot;

class SendQueue {
 public:
  // The queue of the slot bound to the running thread.
  static SendQueue& gI();
  static SendQueue& of(Slot& slot);

  void append(MessagePtr m);
  // The oldest message, removed; nullptr when empty.
  MessagePtr pollFirst();
  void clear();
  size_t size() const;
  bool empty() const { return size() == 0; }
  // A copy of what is queued, oldest first (tests and diagnostics).
  std::deque<MessagePtr> snapshot() const;

 private:
  mutable std::mutex m_;
  std::deque<MessagePtr> q_;
};

}  // namespace qel
