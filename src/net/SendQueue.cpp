/*
 * Keeps a deque of messages and a running total of their frame sizes, both changed under one lock
 * so that backlog() reads a matching pair. A writer sleeps in waitForWork and then removes a
 * message in a separate step, which can find the queue empty again.
 */
#include "net/SendQueue.h"

#include "platform/Clock.h"
#include "platform/Slot.h"

namespace qel {

SendQueue& SendQueue::gI() {
  return Slot::current().state<SendQueue>();
}
SendQueue& SendQueue::of(Slot& slot) {
  return slot.state<SendQueue>();
}

namespace {
// A frame's command and length before its payload.
constexpr size_t kFrameHead = 3;
}  // namespace

void SendQueue::append(MessagePtr m) {
  if (!m) throw GameError("null message queued");
  // Measured once and stored with the entry, so takeFirst subtracts exactly what was added here; a
  // 10-byte payload counts as 13.
  const size_t bytes = kFrameHead + m->payloadSize();
  {
    std::lock_guard<std::mutex> g(m_);
    q_.push_back({std::move(m), bytes});
    bytes_ += bytes;
  }
  cv_.notify_all();
}

MessagePtr SendQueue::takeFirst() {
  // The entry's message and size must be taken before pop_front destroys it.
  MessagePtr m = std::move(q_.front().m);
  bytes_ -= q_.front().bytes;
  q_.pop_front();
  return m;
}

MessagePtr SendQueue::pollFirstIf(const std::function<bool()>& ok) {
  std::lock_guard<std::mutex> g(m_);
  if (q_.empty() || !ok()) return nullptr;
  return takeFirst();
}

bool SendQueue::waitForWork(int64_t timeoutMs, const std::function<bool()>& stop,
                            const std::function<bool()>& ready) {
  const int64_t deadline =
      timeoutMs == Clock::kForever ? Clock::kForever : Clock::now() + timeoutMs;
  std::unique_lock<std::mutex> lk(m_);
  return Clock::get().waitUntil(cv_, lk, deadline,
                                [&] { return stop() || (!q_.empty() && ready()); });
}

// Passing through the mutex first keeps the notification from falling between a waiter's check and
// its sleep, where it would be lost.
void SendQueue::wake() {
  { std::lock_guard<std::mutex> g(m_); }
  cv_.notify_all();
}

MessagePtr SendQueue::pollFirst() {
  std::lock_guard<std::mutex> g(m_);
  if (q_.empty()) return nullptr;
  return takeFirst();
}

void SendQueue::clear() {
  std::lock_guard<std::mutex> g(m_);
  q_.clear();
  bytes_ = 0;
}

size_t SendQueue::size() const {
  std::lock_guard<std::mutex> g(m_);
  return q_.size();
}

std::deque<MessagePtr> SendQueue::snapshot() const {
  std::lock_guard<std::mutex> g(m_);
  std::deque<MessagePtr> out;
  for (const Queued& e : q_) out.push_back(e.m);
  return out;
}

SendQueue::Backlog SendQueue::backlog() const {
  std::lock_guard<std::mutex> g(m_);
  return {q_.size(), bytes_};
}

}  // namespace qel
