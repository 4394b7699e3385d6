#pragma once
// The scripted game server for tests: listens on 127.0.0.1 on a port of its own choosing, takes
// any number of connections at once and runs a script on each, on a thread of its own. A script
// reads the client's frames (decoded with the peer's own codec) and sends keys, frames of both
// forms, raw or fragmented bytes, closes (gracefully, mid-frame or with a reset) or stays silent.
// Everything the client sends is kept in a timestamped transcript.
//
// Every wait is bounded (timeouts in real milliseconds); a script that runs into a timeout ends
// with a PeerError, which the transcript records as an error event.
//
// Extending: a script is any std::function<void(PeerConn&)>. Scripts for the login road or a
// world are written from the primitives of PeerConn (expectFrame, send, serve ...), and may be
// queued per connection (queueScript) so that a reconnect meets the next step of a story.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "peer/PeerWire.h"

namespace qel::peer {

class Peer;

// One line of the transcript.
struct Event {
  enum class Kind { accepted, frame, clientClosed, closed, reset, error };
  Kind kind = Kind::frame;
  int64_t realMs = 0;   // real milliseconds since the peer started
  int64_t clockMs = 0;  // the game clock's time (a test's manual clock, when one is installed)
  int conn = 0;         // connection number, 1 for the first accepted
  ClientFrame frame;    // for frame events
  std::string text;     // for error events
};

// A one-shot signal between a test and a script, with bounded waits.
class Signal {
 public:
  void set();
  bool isSet() const;
  bool wait(int timeoutMs = 5000) const;

 private:
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  bool set_ = false;
};

class PeerConn {
 public:
  static constexpr int kWait = 5000;

  int id() const { return id_; }
  PeerWire& wire() { return wire_; }
  bool stopping() const;

  // The next client frame; none when the client closed; PeerError after timeoutMs.
  std::optional<ClientFrame> readFrame(int timeoutMs = kWait);
  // The next client frame; PeerError when the client closed or after timeoutMs.
  ClientFrame expectFrame(int timeoutMs = kWait);
  // The next frame must be the clear key request (-27, empty payload).
  void expectKeyRequest(int timeoutMs = kWait);
  // Frames until one of the command arrives (the others are kept in the transcript).
  ClientFrame expectCommand(int8_t command, int timeoutMs = kWait);

  // Key answer: frame -27 in clear with the count and the raw bytes; then both directions are
  // scrambled with the chained key.
  void sendKey(const Buf& raw);
  // Frame -27 in clear with any payload (a bad key); the peer's own scrambling does not change.
  void sendKeyPayload(const Buf& payload);
  // A frame of the given form, scrambled once the key is out.
  void send(int8_t command, const Buf& payload = {}, bool large = false);
  void sendBytes(const Buf& bytes);
  // The bytes in pieces of the given sizes (the rest as one last piece), gapMs apart.
  void sendPieces(const Buf& bytes, const std::vector<size_t>& sizes, int gapMs = 5);

  // Waits up to ms (real time); ends early when the peer stops.
  void pause(int ms);
  // Closes gracefully (FIN) / with a reset (RST). Afterwards the connection is done.
  void close();
  void reset();
  // Reads (keeping the frames) until the client closes; false after timeoutMs.
  bool waitClientClose(int timeoutMs = kWait);
  // Hands each client frame to onFrame until it returns false, the client closes, or no frame
  // came for idleTimeoutMs (false is returned in the last case).
  bool serve(const std::function<bool(PeerConn&, const ClientFrame&)>& onFrame,
             int idleTimeoutMs = kWait);

 private:
  friend class Peer;
  PeerConn(Peer& peer, int fd, int id) : peer_(peer), fd_(fd), id_(id) {}
  // Fills the wire from the socket; false on end of stream. PeerError on timeout.
  bool fill(int timeoutMs);
  void writeAll(const uint8_t* p, size_t n);
  void closeFd();

  Peer& peer_;
  int fd_;
  int id_;
  PeerWire wire_;
  bool eof_ = false;
  bool done_ = false;  // closed or reset by the script
};

using Script = std::function<void(PeerConn&)>;

// The common script: answers the key request with the raw key, then keeps every frame until the
// client closes.
Script keyAndHold(Buf rawKey = {0x11, 0x22, 0x33});

class Peer {
 public:
  // Listens on 127.0.0.1 (port 0: one the system picks).
  explicit Peer(Script script = keyAndHold(), int port = 0);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int port() const { return port_; }
  // The script of every connection that finds no queued script.
  void onConnection(Script script);
  // The script of the next connection that has none yet.
  void queueScript(Script script);

  int accepted() const;
  bool waitAccepted(int n, int timeoutMs = PeerConn::kWait) const;

  std::vector<Event> transcript() const;
  // The decoded client frames, of one connection (0: all), in arrival order.
  std::vector<ClientFrame> frames(int conn = 0) const;
  std::vector<std::string> errors() const;
  // Waits until pred holds over the transcript; false after timeoutMs.
  bool waitFor(const std::function<bool(const std::vector<Event>&)>& pred,
               int timeoutMs = PeerConn::kWait) const;
  // Waits until n client frames (over all connections) are in the transcript.
  bool waitFrames(size_t n, int timeoutMs = PeerConn::kWait) const;
  // Waits until every connection accepted so far has ended.
  bool waitIdle(int timeoutMs = PeerConn::kWait) const;
  // The transcript as text lines (for failure messages).
  std::string dump() const;

  // Shuts every connection down and joins the threads.
  void stop();
  bool stopping() const { return stopping_.load(); }

  // A port on 127.0.0.1 where nothing listens: a connect is refused.
  static int refusedPort();

 private:
  friend class PeerConn;
  void acceptLoop();
  void runConn(int fd, int id);
  void record(Event e);
  int64_t realMs() const;

  int listenFd_ = -1;
  int port_ = 0;
  const int64_t startNs_;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  mutable std::mutex m_;
  mutable std::condition_variable changed_;
  Script script_;
  std::deque<Script> queued_;
  std::vector<std::thread> connThreads_;
  std::set<int> openFds_;
  std::vector<Event> events_;
  int accepted_ = 0;
  int ended_ = 0;
};

// A listener whose accept queue is full: a connect to it stalls until the client gives up.
class StallListener {
 public:
  StallListener();
  ~StallListener();
  int port() const { return port_; }

 private:
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace qel::peer
