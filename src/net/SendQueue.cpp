#include "net/SendQueue.h"

#include "platform/Slot.h"

namespace qel {

SendQueue& SendQueue::gI() {
  return Slot::current().state<SendQueue>();
}
SendQueue& SendQueue::of(Slot& slot) {
  return slot.state<SendQueue>();
}

void SendQueue::append(MessagePtr m) {
  if (!m) throw GameError("null message queued");
  std::lock_guard<std::mutex> g(m_);
  q_.push_back(std::move(m));
}

MessagePtr SendQueue::pollFirst() {
  std::lock_guard<std::mutex> g(m_);
  if (q_.empty()) return nullptr;
  MessagePtr m = std::move(q_.front());
  q_.pop_front();
  return m;
}

void SendQueue::clear() {
  std::lock_guard<std::mutex> g(m_);
  q_.clear();
}

size_t SendQueue::size() const {
  std::lock_guard<std::mutex> g(m_);
  return q_.size();
}

std::deque<MessagePtr> SendQueue::snapshot() const {
  std::lock_guard<std::mutex> g(m_);
  return q_;
}

}  // namespace qel
