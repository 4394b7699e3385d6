#pragma once
// A slot ready for the dispatcher: the seeded world, its canvas object and the in-game screen,
// the Vietnamese texts, the manual clock, the test thread standing in for the window thread (a
// map build's picture step runs at once), inbound messages built from the scripted server's
// payload writers, and the requests the slot queued.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "fixture/WorldFixture.h"
#include "handlers/Controller.h"
#include "handlers/GameSlotSupport.h"
#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "peer/LoginRoad.h"
#include "peer/WorldKit.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/ServerEffect.h"

namespace qel::test {

namespace kit = peer::kit;
using peer::Buf;

inline MessagePtr inbound(int command, const Buf& payload = {}) {
  return std::make_shared<Message>(command, Bytes(payload.begin(), payload.end()));
}

// One request the slot queued: its command and payload bytes.
struct Sent {
  int command = 0;
  Buf payload;
  bool operator==(const Sent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << s.command << " [" << peer::hex(s.payload) << "]";
}

// A thread of the slot waiting on a monitor (bounded: the manual clock is advanced past its
// time-out when it was not woken), started and ended with the slot lock held by the test.
class MonitorWaiter {
 public:
  MonitorWaiter(Slot& slot, SlotMonitor& monitor, ManualClockScope& clock) : clock_(clock) {
    SlotUnlock unlock;
    int before = clock_->waiters();
    thread_ = std::thread([&slot, &monitor, this] {
      SlotBinding bind(slot);
      woken_ = monitor.wait(kWaitMs);
      done_ = true;
    });
    started_ = eventually([&] { return clock_->waiters() > before; });
  }
  ~MonitorWaiter() { end(); }
  // True when the waiter was woken before its time-out.
  bool end() {
    if (thread_.joinable()) {
      SlotUnlock unlock;
      eventually([&] { return done_.load(); }, 2000);
      if (!done_) clock_->advance(kWaitMs);
      thread_.join();
    }
    return started_ && woken_;
  }

 private:
  static constexpr int64_t kWaitMs = 60'000;
  ManualClockScope& clock_;
  std::thread thread_;
  std::atomic<bool> woken_{false}, done_{false};
  bool started_ = false;
};

// A server effect started by a case: its effect id, point and loop count.
struct Started {
  int id = 0, x = 0, y = 0, loop = 0;
  bool overChar = false;
};

// The flying texts in their slots, lowest slot first (a slot that is free is left out).
struct FlyTextView {
  std::string text;
  int x, y, style;
};
inline std::vector<FlyTextView> flyTexts() {
  std::vector<FlyTextView> out;
  const auto& s = GameScr::st();
  for (size_t k = 0; k < GameScrState::kFlySlots; ++k)
    if (s.flyTextAge[k] != -1)
      out.push_back({s.flyText[k], s.flyTextX[k], s.flyTextY[k], s.flyTextStyle[k]});
  return out;
}
inline void clearFlyTexts() {
  GameScr::st().flyTextAge.fill(-1);
}

inline std::vector<Started> startedEffects() {
  std::vector<Started> out;
  for (const auto& e : Effect2::st().vEffect2.snapshot())
    if (auto s = std::dynamic_pointer_cast<ServerEffect>(e))
      out.push_back({s->eff ? s->eff->idEf : -1, s->x, s->y, s->loopCount, s->c != nullptr});
  return out;
}

class HandlerTest : public SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    Slot::setWindowThread();
    prepareGameSlot();
    SendQueue::gI().clear();
  }

  // Hands the message to the slot's dispatcher; returns it (its reader shows what was read).
  MessagePtr dispatch(int command, const Buf& payload = {}) {
    MessagePtr m = inbound(command, payload);
    Controller::me()->onMessage(m);
    return m;
  }

  static std::vector<Sent> sent() {
    std::vector<Sent> out;
    for (const auto& m : SendQueue::gI().snapshot()) {
      Bytes data = m->getData();
      out.push_back({m->command, Buf(data.begin(), data.end())});
    }
    return out;
  }
  // The requests the service itself queues for f; the queue is empty afterwards.
  static std::vector<Sent> requestsOf(const std::function<void()>& f) {
    SendQueue::gI().clear();
    f();
    std::vector<Sent> out = sent();
    SendQueue::gI().clear();
    return out;
  }
  static std::vector<std::string>& hooks() { return Code::st().hookLog; }
  // A family payload: the sub-command byte, then the fields.
  static Buf family(int sub, const peer::PeerWriter& fields = {}) {
    peer::PeerWriter out;
    out.i8(sub).bytes(fields.view());
    return out.take();
  }
  // The newest line of the personal notice strip, "" when none.
  static std::string lastPersonalNotice() {
    auto& q = InfoMe::st().infoWaitToShow;
    return q.size() ? q.elementAt(q.size() - 1)->s : "";
  }
  static Char& me() { return Char::gI(); }
  static GameScrState& scr() { return GameScr::st(); }

  ManualClockScope clock;
};

}  // namespace qel::test
