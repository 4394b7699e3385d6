#include "net/Session_ME.h"

#include "net/Connection.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"

namespace qel {

namespace {
constexpr int64_t kReconnectPauseMs = 500;
// More than this long without a received frame counts as a lost connection.
constexpr int64_t kSilenceMs = 300'000;
}  // namespace

Session_ME::Session_ME(SessionHooks* hooks)
    : reLoginMonitor(Slot::current()), slot_(Slot::current()), hooks_(hooks) {
  SendQueue::of(slot_);  // made first too, so that the queue outlives the connections' writers
}

Session_ME::~Session_ME() {
  // The slot is being torn down: other states may be gone already, so only this session's own
  // connection is closed here. shutdown() before the slot ends is the orderly way.
  if (threadCount() == 0) return;
  shuttingDown_ = true;
  if (conn_) conn_->close();
  reLoginMonitor.notifyAll();
  std::vector<Worker> batch;
  {
    std::lock_guard<std::mutex> g(threadsMutex_);
    batch.swap(threads_);
  }
  for (auto& w : batch) w.thread.join();
}

void Session_ME::startThread(const char* name, std::function<void()> fn) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  Slot* slot = &slot_;
  std::thread t([slot, name, fn = std::move(fn), done]() mutable {
    nameThread(name);
    {
      SlotBinding bind(*slot);
      guard(name, fn);
    }
    fn = nullptr;  // what the work held (its connection) goes before the thread counts as done
    done->store(true, std::memory_order_release);
  });
  std::lock_guard<std::mutex> g(threadsMutex_);
  threads_.push_back(Worker{std::move(t), std::move(done)});
}

void Session_ME::reapThreads() {
  std::lock_guard<std::mutex> g(threadsMutex_);
  for (auto it = threads_.begin(); it != threads_.end();) {
    if (it->done->load(std::memory_order_acquire)) {
      // Its work is over and it takes no lock any more: the join cannot wait on the caller.
      it->thread.join();
      it = threads_.erase(it);
    } else {
      ++it;
    }
  }
}

int Session_ME::threadCount() const {
  std::lock_guard<std::mutex> g(threadsMutex_);
  return static_cast<int>(threads_.size());
}

bool Session_ME::keyReceived() const {
  SlotScope scope(slot_);
  return conn_ && conn_->keyReceived();
}

std::optional<int64_t> Session_ME::writeBlockedSince() const {
  SlotScope scope(slot_);
  return conn_ ? conn_->writeBlockedSince() : std::nullopt;
}

void Session_ME::connect(const std::string& host, int port) {
  SlotScope scope(slot_);
  if (shuttingDown_) return;
  const std::string address = "socket://" + host + ":" + std::to_string(port);
  auto busy = [&] { return connected || connecting || conn_; };
  if (busy()) {
    close();
    slotSleep(kReconnectPauseMs);
  }
  const int8_t server = hooks_ ? hooks_->selectedServer() : 0;
  printLine("connect to " + address + " : " + std::to_string(server));
  if (busy() || shuttingDown_) return;
  conn_ = std::make_shared<Connection>(*this, address, watchdogMs);
  auto c = conn_;
  try {
    startThread("connector", [c] { c->runConnector(); });
  } catch (...) {
    conn_.reset();  // no thread: no connection
    throw;
  }
  lastHost = host;
  lastPort = port;
  lastServerIndex = server;
  lastServerLogin = hooks_ ? hooks_->serverLogin() : 0;
  reapThreads();
}

void Session_ME::close() {
  SlotScope scope(slot_);
  if (hooks_) hooks_->onClose();
  cleanNetwork();
}

void Session_ME::cleanNetwork() {
  SlotScope scope(slot_);
  guard("cleanNetwork", [&] {
    connected = false;
    connecting = false;
    std::shared_ptr<Connection> c = std::move(conn_);
    SendQueue& queue = SendQueue::of(slot_);
    if (c) c->close();
    queue.clear();
    queue.wake();
    ++closeCount;
    slot_.wakePostWaiters();
    reapThreads();
  });
}

void Session_ME::handleConnectionLost() {
  SlotScope scope(slot_);
  if (!hooks_) return;
  hooks_->onConnectionLost();
  if (isReLogin || reLoginRunning) {
    // A runner that was finishing its last cycle takes this loss on instead of ending.
    isReLogin = true;
    ++reLoginWakes;
    reLoginMonitor.notifyAll();
    return;
  }
  if (shuttingDown_) return;
  isReLogin = true;
  reLoginRunning = true;
  ++reLoginStarts;
  try {
    startThread("re-login", [this] { hooks_->runReLogin(*this); });
  } catch (...) {
    isReLogin = reLoginRunning = false;
    throw;
  }
}

void Session_ME::endReLogin() {
  SlotScope scope(slot_);
  isReLogin = false;
  reLoginMonitor.notifyAll();
}

bool Session_ME::inGameOrReLogin() {
  SlotScope scope(slot_);
  return isReLogin || reLoginRunning || (hooks_ && hooks_->inGame());
}

void Session_ME::characterListShown() {
  SlotScope scope(slot_);
  ++characterLists;
  reLoginMonitor.notifyAll();
}

Session_ME::Silence Session_ME::checkSilence() {
  SlotScope scope(slot_);
  if (!connected || Clock::now() - lastActivityTime <= kSilenceMs) return Silence::none;
  if (!inGameOrReLogin()) {
    close();
    return Silence::connectFailed;
  }
  handleConnectionLost();
  return Silence::lost;
}

bool Session_ME::checkSending() {
  SlotScope scope(slot_);
  std::shared_ptr<Connection> c = conn_;
  return c && c->checkSending();
}

bool Session_ME::pauseUnlessShutdown(int64_t ms) {
  if (ms <= 0) return shuttingDown_;
  return reLoginMonitor.waitFor([this] { return shuttingDown_.load(); }, ms);
}

void Session_ME::shutdown() {
  if (slot_.heldByMe()) throw GameError("session shutdown under the slot lock");
  {
    SlotScope scope(slot_);
    shuttingDown_ = true;
    cleanNetwork();
    reLoginMonitor.notifyAll();
  }
  for (;;) {
    std::vector<Worker> batch;
    {
      std::lock_guard<std::mutex> g(threadsMutex_);
      batch.swap(threads_);
    }
    if (batch.empty()) break;
    for (auto& w : batch) w.thread.join();
    // A thread that ended may have started another (a runner's connect): close again.
    SlotScope scope(slot_);
    cleanNetwork();
    reLoginMonitor.notifyAll();
  }
}

}  // namespace qel
