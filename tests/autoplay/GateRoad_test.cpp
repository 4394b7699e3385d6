// The reply gates through the real reader thread, against the scripted server over loopback:
// the worker asks and the server answers at once; an answer handled before the worker reaches
// its wait still counts; a wait tried inside a handler ends at once.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/Controller.h"
#include "net/SessionRig.h"
#include "net/service/Service.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

namespace qel::test {
namespace {

using peer::ClientFrame;
using peer::PeerConn;

// After the key, every pick-up request (-14 with an item id) is answered at once with the
// pick-up answer of that id.
peer::Script answersPickUps() {
  return [](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0A, 0x0B});
    c.serve(
        [](PeerConn& conn, const ClientFrame& f) {
          if (f.command == -14) conn.send(-14, f.payload);
          return true;
        },
        30'000);
  };
}

// A task that asks twice on the worker: once with ask, once arming, sending and waiting only
// after the answer was handled.
class AskingTask : public Auto {
 public:
  void update() override {
    if (asked) return;
    asked = true;
    first = LockGame::ask(Gate::pickUp, 30'000, [] { Service::gI().pickItem(7); });
    const GateTicket t = LockGame::arm(Gate::pickUp);
    Service::gI().pickItem(8);
    LockGame::waitAnyRelease(30'000);  // the reader handles the answer meanwhile
    answeredBeforeWait = LockGame::outcome(t) == GateOutcome::replied;
    second = LockGame::waitPickUp(t);
    done = true;
  }
  bool asked = false, answeredBeforeWait = false, second = false;
  std::optional<GateOutcome> first;
  std::atomic<bool> done{false};
};

TEST(GateRoad, TheWorkersAskIsAnsweredThroughTheReaderThread) {
  TempHome home;
  peer::Peer server(answersPickUps());
  SessionRig rig;
  rig.locked([&] {
    rig.session->messageHandler = Controller::me();
    return 0;
  });
  rig.connect(server.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  auto task = std::make_shared<AskingTask>();
  rig.locked([&] {
    Code::st().auto_ = task;
    Code::st().instance->startWorker();
    return 0;
  });
  ASSERT_TRUE(eventually([&] { return task->done.load(); }, 30'000)) << server.dump();
  rig.locked([&] {
    EXPECT_EQ(task->first, GateOutcome::replied);
    EXPECT_TRUE(task->answeredBeforeWait);
    EXPECT_TRUE(task->second);
    Code::st().isAuto = false;
    Code::stopWorker();
    return 0;
  });
  finishesWithin(20'000, "the worker's end", [&] { Code::joinWorker(rig.slot); });
}

// A dispatcher whose handler of message 66 waits on a gate, as a handler must not.
class WaitingHandler : public Recorder {
 public:
  void onMessage(const MessagePtr& m) override {
    if (m->command == 66) waited = LockGame::ask(Gate::sell, 600'000, [] {});
    Recorder::onMessage(m);
  }
  std::optional<GateOutcome> waited;
};

TEST(GateRoad, AGateWaitInsideAHandlerEndsAtOnce) {
  TempHome home;
  peer::Peer server([](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0A, 0x0B});
    c.send(66);
    c.send(67);
    c.waitClientClose(30'000);
  });
  SessionRig rig;
  auto handler = std::make_shared<WaitingHandler>();
  rig.locked([&] {
    rig.session->messageHandler = handler;
    return 0;
  });
  LogCapture log;
  rig.connect(server.port());
  // Both are handled: the wait held up nothing (its time-out is ten minutes).
  ASSERT_TRUE(rig.until([&] { return handler->messages.size() == 2; }, 30'000)) << server.dump();
  rig.locked([&] {
    EXPECT_EQ(handler->waited, GateOutcome::timedOut);
    return 0;
  });
  EXPECT_TRUE(log.errHas("gate wait on the reader thread ends at once: waitSell"));
}

}  // namespace
}  // namespace qel::test
