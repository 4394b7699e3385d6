#pragma once
// A slot with its session and a recording dispatcher, for the loopback tests of the session.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "net/Session_ME.h"
#include "peer/Peer.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"

namespace qel::test {

// Records what the session hands to the dispatcher (called with the slot lock held), after the
// dispatcher's hand-over to the current task; the two failure calls still run their real roads.
class Recorder : public Controller {
 public:
  void onMessage(const MessagePtr& m) override {
    handToTask(*m);
    messages.push_back(m);
    // What the current auto-play task was handed, if there is one.
    if (auto task = Code::st().auto_)
      peeked.emplace_back(task->typeCmd,
                          task->dataInputStream ? task->dataInputStream->position() : -1);
  }
  void onDisconnected() override {
    ++disconnected;
    Controller::onDisconnected();
  }
  void onConnectFailed() override {
    ++connectFailed;
    Controller::onConnectFailed();
  }
  std::vector<MessagePtr> messages;
  std::vector<std::pair<int, long>> peeked;  // (typeCmd, reader position) per message
  int disconnected = 0;
  int connectFailed = 0;
};

// A server connection that takes the key, then breaks (closes) when told.
inline peer::Script breaksWhen(peer::Signal& now) {
  return [&now](peer::PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0A, 0x0B});
    now.wait(30'000);
    c.close();
    c.waitClientClose(30'000);
  };
}

class SessionRig {
 public:
  explicit SessionRig(int index = 0) : slot(index) {
    SlotLock s(slot);
    session = &Session_ME::gI();
    session->messageHandler = handler;
  }
  ~SessionRig() { shutDownSession(*session); }
  SessionRig(const SessionRig&) = delete;
  SessionRig& operator=(const SessionRig&) = delete;

  // f() under the slot lock.
  template <class F>
  auto locked(F&& f) {
    return test::locked(slot, std::forward<F>(f));
  }
  // Polls cond (under the slot lock) until it holds; real time, bounded.
  bool until(const std::function<bool()>& cond, int timeoutMs = 10'000) {
    return eventually([&] { return locked(cond); }, timeoutMs);
  }
  void connect(int port, const std::string& host = "127.0.0.1") { session->connect(host, port); }
  // The slot enters the game: its in-game screen becomes current, with a server selection to go
  // back to.
  void enterGame() {
    locked([] {
      GameCanvasState& c = GameCanvas::st();
      if (!c.selectsvScr) c.selectsvScr = std::make_shared<mScreen>();
      GameScr::gI();
      c.currentScreen = GameScr::st().instance;
      return 0;
    });
  }
  void queue(int command, const Bytes& payload = {}) {
    SlotLock s(slot);
    auto m = std::make_shared<Message>(command);
    m->dos().write(payload);
    SendQueue::gI().append(m);
    m->cleanup();
  }
  std::vector<std::string> dialogs() {
    return locked([] { return GameCanvas::st().dialogLog; });
  }
  size_t received() {
    return locked([&] { return handler->messages.size(); });
  }
  // Every thread of the session but n has ended.
  bool quiet(int n = 0, int timeoutMs = 10'000) {
    return eventually(
        [&] {
          session->reapThreads();
          return session->threadCount() == n;
        },
        timeoutMs);
  }

  Slot slot;
  std::shared_ptr<Recorder> handler = std::make_shared<Recorder>();
  Session_ME* session = nullptr;
};

}  // namespace qel::test
