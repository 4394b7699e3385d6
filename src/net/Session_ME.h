#pragma once
// The slot's network session: one per slot, living as long as the slot, reused for every
// connection. connect() starts a connection and returns at once; the connection's connector,
// watchdog, writer and reader threads do the rest (net/Connection.h). Requests go through the
// slot's SendQueue; the writer sends them in order once the server's key has arrived. Inbound
// messages are handed to messageHandler on the reader thread, which holds the slot lock for each.
//
// Without hooks (net/SessionHooks.h) a session is the wire alone: a close stops no auto-play, a
// lost connection starts no re-login and a server gone silent is closed as a failed connect.
//
// Threads: every operation takes the slot lock itself (a nested scope is a no-op), so it may be
// called from the window thread, the reader thread (the dispatcher) or any thread bound to the
// slot. Nothing here joins a thread under the slot lock: a closed connection's threads end by
// themselves and are joined by reapThreads() once finished, or by shutdown().
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/MessageHandler.h"
#include "net/SessionHooks.h"
#include "platform/Slot.h"

namespace qel {

class Connection;

// The slot's network session, reused for every connection.
class Session_ME {
 public:
  // The session of the slot bound to the running thread, made on first use with the game's
  // hooks. Defined by the game (host/GameSession.cpp): nothing in net/ calls it.
  static Session_ME& gI();

  // Made as the slot's state; hooks (may be null) live as long as the process.
  explicit Session_ME(SessionHooks* hooks = nullptr);
  ~Session_ME();
  Session_ME(const Session_ME&) = delete;
  Session_ME& operator=(const Session_ME&) = delete;

  // Starts a connection to host:port and returns at once. A session already connected or
  // connecting is closed first, then the caller sleeps 500 ms (slot lock released). Remembers
  // host, port, the selected server index and the login byte as those of the last connection.
  void connect(const std::string& host, int port);
  // Closes the session: stops the slot's auto-play worker (the hooks' onClose), then cleans up.
  void close();
  // Tears the connection down: flags cleared, queued requests discarded, socket shut and closed,
  // every thread of the connection woken so that it ends.
  void cleanNetwork();
  // The lost-connection road: back to server selection (unless it is current), then the
  // automatic re-login is started, or woken when it already runs. Never closes the session.
  // Does nothing without hooks.
  void handleConnectionLost();
  // The slot is back in the game, or the server refused re-entry for now: clears the re-login
  // flag and wakes the runner, which ends at the end of its cycle.
  void endReLogin();
  // The slot is in the game (the hooks say) or in its re-login: a connection it loses, or a
  // connect of it that fails, is one to come back from by the automatic re-login. The silence
  // rule and the dispatcher's two failure answers ask it.
  bool inGameOrReLogin();
  // A character list was shown after a login: counted (characterLists), and the re-login runner
  // woken.
  void characterListShown();
  // What the silence rule did.
  enum class Silence {
    none,           // the session is not connected, or heard from the server in time
    lost,           // took the lost-connection road
    connectFailed,  // closed the session of a slot that has not reached the game
  };
  // The per-frame rule (the slot's update calls it): connected and 300,001 ms or more without a
  // received frame. A slot in the game, or one whose re-login runs, takes the lost-connection
  // road; any other has nothing to log in again to (the server never let it in): its session is
  // closed, as a connect that failed, and no re-login starts.
  Silence checkSilence();
  // The rule of a server that stopped reading (net/Connection.h), which the slot's update also
  // checks each frame. True when the connection was lost by it.
  bool checkSending();

  // Joins the threads of this session that have finished (never waits for a live one).
  void reapThreads();
  // Closes the session, ends the re-login runner and joins every thread; call it without holding
  // the slot lock (slot teardown, process end, tests). Later connects do nothing.
  void shutdown();
  bool shuttingDown() const { return shuttingDown_.load(); }
  // Waits up to ms of Clock time (slot lock released); true when shutdown() began meanwhile.
  bool pauseUnlessShutdown(int64_t ms);

  // True while the current connection has its key (tests and diagnostics).
  bool keyReceived() const;
  // While a write of the current connection waits for room in the socket: the Clock time since
  // which no byte has gone (tests and diagnostics).
  std::optional<int64_t> writeBlockedSince() const;
  // Threads started by this session that were not joined yet.
  int threadCount() const;

  // --- state read over the slot ---
  std::atomic<bool> connected{false};              // set while a connection is being made or up
  std::atomic<bool> connecting{false};             // set until the key request has gone out
  std::atomic<int64_t> lastActivityTime{0};        // connect start, then every received frame
  std::shared_ptr<MessageHandler> messageHandler;  // set once by the slot's start-up
  // Counts the closes (cleanNetwork); a wait of the reader for the window thread ends when it
  // changes.
  std::atomic<uint64_t> closeCount{0};

  // The last connection's server, used again by the automatic re-login.
  std::string lastHost;
  int lastPort = 0;
  int8_t lastServerIndex = 0;
  int8_t lastServerLogin = 0;

  // Automatic re-login: the flag is set from the runner's start until the slot is back in the
  // game or the re-login is called off. The runner waits on the monitor; a wake is a notifyAll,
  // given by the lost-connection road, the character list, the account message, the map entry
  // and the in-game screen, and counted, so that one given before the runner waits is not lost.
  bool isReLogin = false;
  bool reLoginRunning = false;  // a runner exists (one finishing its last cycle included)
  SlotMonitor reLoginMonitor;
  int reLoginStarts = 0;  // runners started by the lost-connection road
  int reLoginWakes = 0;   // wake-ups given by it to a running one
  // Character lists shown so far: the runner tells by it a login the server answered.
  uint64_t characterLists = 0;

  // How long the watchdog lets a connect run before abandoning it (milliseconds, Clock time).
  int64_t watchdogMs = 20'000;

  Slot& slot() { return slot_; }

 private:
  friend class Connection;
  // A thread of the session and the flag it sets when it ends.
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Starts a thread bound to the slot; a failure escaping fn is printed.
  void startThread(const char* name, std::function<void()> fn);
  bool isCurrent(const Connection* c) const { return conn_.get() == c; }

  Slot& slot_;
  SessionHooks* const hooks_;
  std::shared_ptr<Connection> conn_;  // the one connection, or none
  std::atomic<bool> shuttingDown_{false};
  mutable std::mutex threadsMutex_;  // leaf lock over threads_
  std::vector<Worker> threads_;
};

}  // namespace qel
