#pragma once
// The marks a trading bot reads to follow a trade: the reader thread writes the event time
// first and the event number last (release), the worker reads the number first (acquire), so a
// new number always comes with its time. The partner's id and name come with an invitation.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Char;

// The marks a trading bot reads to follow a trade.
struct TradeMarks {
  std::atomic<int> state{0};     // last trade event passed to the bot; 0 idle
  std::atomic<int64_t> time{0};  // wall-clock milliseconds of that event
  // The lock of this trade: the partner's as it came (45), then the bot's own; 0 none yet.
  std::atomic<int64_t> lockStamp{0};
  std::atomic<int> partnerId{-1};
  std::string partnerName;
  std::shared_ptr<Char> partner;  // the bot's own lookup of its partner; none while idle

  // Marks an event that arrived at now; a lock is stamped with it.
  void mark(int event, int64_t now) {
    time.store(now, std::memory_order_relaxed);
    if (event == 45) lockStamp.store(now, std::memory_order_relaxed);
    state.store(event, std::memory_order_release);
  }
  // Marks an event without touching the time.
  void markState(int event) { state.store(event, std::memory_order_release); }
  int readState() const { return state.load(std::memory_order_acquire); }
};

}  // namespace qel
