/*
 * Runs scripted connections over loopback TCP. An accept thread starts a thread for each client,
 * which picks a script and runs it on a PeerConn. Incoming bytes pass from recv into the PeerWire
 * buffer, come out as decoded frames and are recorded as events; outgoing frames are built by the
 * same wire and written with blocking sends. One mutex in Peer guards the scripts, descriptors,
 * threads, events and counters, and changed_ wakes the waiting test. Waits for input are cut into
 * short slices so that a stop is noticed soon.
 */
#include "peer/Peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

#include "platform/Clock.h"

namespace qel::peer {

namespace {

int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t steadyMs() {
  return steadyNs() / 1'000'000;
}

[[noreturn]] void fail(const std::string& what) {
  throw PeerError(what + ": " + std::strerror(errno));
}

// A listening socket on 127.0.0.1; returns the fd and stores the port.
int listenLoopback(int port, int backlog, int& outPort) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) fail("socket");
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    fail("bind");
  }
  if (::listen(fd, backlog) != 0) {
    ::close(fd);
    fail("listen");
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  outPort = ntohs(a.sin_port);
  return fd;
}

constexpr int kSlice = 20;  // ms between checks of the stop flag

}  // namespace

// ---------------------------------------------------------------- Signal

void Signal::set() {
  {
    std::lock_guard<std::mutex> g(m_);
    set_ = true;
  }
  cv_.notify_all();
}

bool Signal::isSet() const {
  std::lock_guard<std::mutex> g(m_);
  return set_;
}

bool Signal::wait(int timeoutMs) const {
  std::unique_lock<std::mutex> g(m_);
  return cv_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return set_; });
}

// ---------------------------------------------------------------- PeerConn

bool PeerConn::stopping() const {
  return peer_.stopping();
}

// Makes one successful recv, which may bring part of a frame or several, so readFrame calls it in
// a loop. The deadline is fixed at entry, so interrupted polls and empty slices do not extend it.
bool PeerConn::fill(int timeoutMs) {
  if (eof_ || fd_ < 0) return false;
  const int64_t end = steadyMs() + timeoutMs;
  for (;;) {
    // Ends a wait for input when the peer stops; if this reaches runConn, stopping_ is set and no
    // error event is recorded.
    if (stopping()) throw PeerError("peer stopping");
    int64_t left = end - steadyMs();
    if (left <= 0) throw PeerError("timed out waiting for the client");
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left, kSlice)));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail("poll");
    }
    if (r == 0) continue;
    uint8_t buf[4096];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      eof_ = true;  // a reset counts as the client going away
      return false;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    wire_.take(buf, static_cast<size_t>(n));
    return true;
  }
}

std::optional<ClientFrame> PeerConn::readFrame(int timeoutMs) {
  const int64_t end = steadyMs() + timeoutMs;
  for (;;) {
    // Buffered frames come first, so several that arrived in one recv are returned one per call,
    // and the last ones are still delivered after the client has closed.
    if (auto f = wire_.next()) {
      Event e;
      e.kind = Event::Kind::frame;
      e.conn = id_;
      e.frame = *f;
      peer_.record(std::move(e));
      return f;
    }
    int64_t left = end - steadyMs();
    if (left <= 0) throw PeerError("timed out waiting for a frame");
    if (!fill(static_cast<int>(left))) {
      Event e;
      e.kind = Event::Kind::clientClosed;
      e.conn = id_;
      if (wire_.pending())
        e.text = std::to_string(wire_.pending()) + " bytes of an unfinished frame";
      peer_.record(std::move(e));
      return std::nullopt;
    }
  }
}

ClientFrame PeerConn::expectFrame(int timeoutMs) {
  auto f = readFrame(timeoutMs);
  if (!f) throw PeerError("client closed while a frame was expected");
  return *f;
}

void PeerConn::expectKeyRequest(int timeoutMs) {
  ClientFrame f = expectFrame(timeoutMs);
  // Compares the bytes as received, so a scrambled request does not match: 0xE5 is -27 as a signed
  // byte, and the two zeros are the length.
  if (f.raw != Buf{0xE5, 0x00, 0x00})
    throw PeerError("expected the key request, got " + hex(f.raw));
}

ClientFrame PeerConn::expectCommand(int8_t command, int timeoutMs) {
  const int64_t end = steadyMs() + timeoutMs;
  for (;;) {
    ClientFrame f = expectFrame(static_cast<int>(std::max<int64_t>(1, end - steadyMs())));
    if (f.command == command) return f;
  }
}

void PeerConn::writeAll(const uint8_t* p, size_t n) {
  if (fd_ < 0) throw PeerError("connection already reset");
  while (n > 0) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // client into a PeerError, where SIGPIPE would by default end the test process.
    ssize_t w = ::send(fd_, p, n, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail("send");
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void PeerConn::sendKey(const Buf& raw) {
  Buf payload(raw.size() + 1);
  payload[0] = static_cast<uint8_t>(raw.size());
  std::copy(raw.begin(), raw.end(), payload.begin() + 1);
  sendKeyPayload(payload);
  // The key 11 22 33 has gone out as the payload 03 11 22 33. Keying comes last, so a failed send
  // leaves the wire as it was.
  wire_.startKey(raw);
}

void PeerConn::sendKeyPayload(const Buf& payload) {
  // The key answer always goes in clear.
  PeerWire clear;
  sendBytes(clear.frame(-27, payload));
}

void PeerConn::send(int8_t command, const Buf& payload, bool large) {
  sendBytes(wire_.frame(command, payload, large));
}

void PeerConn::sendBytes(const Buf& bytes) {
  if (!bytes.empty()) writeAll(bytes.data(), bytes.size());
}

// Sends bytes as they are, so a frame must be built, and scrambled, beforehand. Ten bytes with
// sizes {3, 4} leave as 3, 4 and 3; a size beyond the end is cut to what is left.
void PeerConn::sendPieces(const Buf& bytes, const std::vector<size_t>& sizes, int gapMs) {
  // Nagle off, so that each piece leaves as its own segment.
  if (fd_ < 0) throw PeerError("connection already reset");
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  size_t at = 0;
  for (size_t s : sizes) {
    if (at >= bytes.size()) break;
    size_t k = std::min(s, bytes.size() - at);
    writeAll(bytes.data() + at, k);
    at += k;
    pause(gapMs);
  }
  if (at < bytes.size()) writeAll(bytes.data() + at, bytes.size() - at);
}

void PeerConn::pause(int ms) {
  const int64_t end = steadyMs() + ms;
  while (!stopping()) {
    int64_t left = end - steadyMs();
    if (left <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(left, kSlice)));
  }
}

// Shuts only the sending half, so the script can still read from the client; runConn closes the
// descriptor later. done_ makes a second close or a later reset do nothing.
void PeerConn::close() {
  if (done_) return;
  done_ = true;
  ::shutdown(fd_, SHUT_WR);
  Event e;
  e.kind = Event::Kind::closed;
  e.conn = id_;
  peer_.record(std::move(e));
}

void PeerConn::reset() {
  if (done_) return;
  done_ = true;
  linger l{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  closeFd();  // a close with zero linger sends the reset
  Event e;
  e.kind = Event::Kind::reset;
  e.conn = id_;
  peer_.record(std::move(e));
}

// Erasing and closing happen under the lock that stop() holds while it shuts down openFds_;
// otherwise stop() could hit a descriptor number already given to another socket. After a reset,
// runConn's own call finds fd_ negative and returns. The caller must not hold m_.
void PeerConn::closeFd() {
  std::lock_guard<std::mutex> g(peer_.m_);
  if (fd_ < 0) return;
  peer_.openFds_.erase(fd_);
  ::close(fd_);
  fd_ = -1;
}

// True also after a reset by the client, which fill treats as the end of the stream; false on a
// timeout or when the peer stops.
bool PeerConn::waitClientClose(int timeoutMs) {
  const int64_t end = steadyMs() + timeoutMs;
  try {
    while (readFrame(static_cast<int>(std::max<int64_t>(1, end - steadyMs())))) {
    }
    return true;
  } catch (const PeerError&) {
    return false;
  }
}

// The timeout starts anew for each frame, so there is no total limit. A PeerError thrown inside
// onFrame, for example by a failed send, also ends in false.
bool PeerConn::serve(const std::function<bool(PeerConn&, const ClientFrame&)>& onFrame,
                     int idleTimeoutMs) {
  try {
    while (auto f = readFrame(idleTimeoutMs))
      if (!onFrame(*this, *f)) return true;
    return true;
  } catch (const PeerError&) {
    return false;
  }
}

Script keyAndHold(Buf rawKey) {
  return [rawKey](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey(rawKey);
    c.waitClientClose(600'000);
  };
}

// ---------------------------------------------------------------- Peer

Peer::Peer(Script script, int port) : startNs_(steadyNs()), script_(std::move(script)) {
  listenFd_ = listenLoopback(port, 64, port_);
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

Peer::~Peer() {
  stop();
}

int64_t Peer::realMs() const {
  return (steadyNs() - startNs_) / 1'000'000;
}

void Peer::onConnection(Script script) {
  std::lock_guard<std::mutex> g(m_);
  script_ = std::move(script);
}

void Peer::queueScript(Script script) {
  std::lock_guard<std::mutex> g(m_);
  queued_.push_back(std::move(script));
}

void Peer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    int r = ::poll(&p, 1, kSlice);
    if (r <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> g(m_);
    if (stopping_) {
      ::close(fd);
      break;
    }
    int id = ++accepted_;
    openFds_.insert(fd);
    connThreads_.emplace_back([this, fd, id] { runConn(fd, id); });
  }
}

void Peer::runConn(int fd, int id) {
  Script script;
  {
    // A queued script goes before the default. The default is copied, so it stays for later
    // connections and runs outside the lock.
    std::lock_guard<std::mutex> g(m_);
    if (!queued_.empty()) {
      script = std::move(queued_.front());
      queued_.pop_front();
    } else {
      script = script_;
    }
  }
  Event a;
  a.kind = Event::Kind::accepted;
  a.conn = id;
  record(std::move(a));
  // c lives on this stack, so a script must not keep a reference to it after returning.
  PeerConn c(*this, fd, id);
  try {
    if (script) script(c);
    // What the client sends after the script is still kept, until it closes.
    if (!c.done_ && !c.eof_) c.waitClientClose(600'000);
  } catch (const std::exception& ex) {
    if (!stopping_) {
      Event e;
      e.kind = Event::Kind::error;
      e.conn = id;
      e.text = ex.what();
      record(std::move(e));
    }
  }
  // Closed before ended_ rises, so once waitIdle succeeds the sockets are closed too.
  c.closeFd();
  {
    std::lock_guard<std::mutex> g(m_);
    ++ended_;
  }
  changed_.notify_all();
}

// Takes m_ itself, so it must not be called with the lock held.
void Peer::record(Event e) {
  e.realMs = realMs();
  e.clockMs = qel::Clock::now();
  {
    std::lock_guard<std::mutex> g(m_);
    events_.push_back(std::move(e));
  }
  changed_.notify_all();
}

int Peer::accepted() const {
  std::lock_guard<std::mutex> g(m_);
  return accepted_;
}

bool Peer::waitAccepted(int n, int timeoutMs) const {
  std::unique_lock<std::mutex> g(m_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] {
    int k = 0;
    // Counts the events and not accepted_, which rises earlier and without a notify. A connection
    // whose event is here has already taken its script, so a later onConnection does not affect
    // it.
    for (const auto& e : events_) k += e.kind == Event::Kind::accepted;
    return k >= n;
  });
}

std::vector<Event> Peer::transcript() const {
  std::lock_guard<std::mutex> g(m_);
  return events_;
}

std::vector<ClientFrame> Peer::frames(int conn) const {
  std::lock_guard<std::mutex> g(m_);
  std::vector<ClientFrame> out;
  for (const auto& e : events_)
    if (e.kind == Event::Kind::frame && (conn == 0 || e.conn == conn)) out.push_back(e.frame);
  return out;
}

std::vector<std::string> Peer::errors() const {
  std::lock_guard<std::mutex> g(m_);
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == Event::Kind::error)
      out.push_back("conn " + std::to_string(e.conn) + ": " + e.text);
  return out;
}

// pred runs with m_ held: it must judge only the events it is given, since a call to transcript(),
// frames() or another locking method of this Peer would deadlock.
bool Peer::waitFor(const std::function<bool(const std::vector<Event>&)>& pred,
                   int timeoutMs) const {
  std::unique_lock<std::mutex> g(m_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return pred(events_); });
}

bool Peer::waitFrames(size_t n, int timeoutMs) const {
  return waitFor(
      [n](const std::vector<Event>& ev) {
        size_t k = 0;
        for (const auto& e : ev) k += e.kind == Event::Kind::frame;
        return k >= n;
      },
      timeoutMs);
}

// With nothing accepted yet, 0 equals 0 and this returns true at once, so wait for the expected
// connections with waitAccepted first.
bool Peer::waitIdle(int timeoutMs) const {
  std::unique_lock<std::mutex> g(m_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs),
                           [&] { return ended_ == accepted_; });
}

std::string Peer::dump() const {
  std::ostringstream o;
  for (const auto& e : transcript()) {
    o << e.realMs << "ms conn " << e.conn << ' ';
    switch (e.kind) {
      case Event::Kind::accepted: o << "accepted"; break;
      case Event::Kind::frame:
        o << "frame " << int(e.frame.command) << (e.frame.keyed ? " keyed" : " clear") << " ["
          << hex(e.frame.payload) << "]";
        break;
      case Event::Kind::clientClosed: o << "client closed " << e.text; break;
      case Event::Kind::closed: o << "closed"; break;
      case Event::Kind::reset: o << "reset"; break;
      case Event::Kind::error: o << "error " << e.text; break;
    }
    o << '\n';
  }
  return o.str();
}

// Joining the accept thread first means that no new connection thread can appear. The shutdown
// then wakes threads blocked on a socket. They need m_ to finish, so they are moved out and joined
// after it is released. A script must not call this, since its thread would join itself.
void Peer::stop() {
  if (stopping_.exchange(true)) {
    if (acceptThread_.joinable()) acceptThread_.join();
    return;
  }
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> g(m_);
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    threads.swap(connThreads_);
  }
  for (auto& t : threads) t.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

int Peer::refusedPort() {
  int port = 0;
  int fd = listenLoopback(0, 1, port);
  ::close(fd);
  return port;
}

// ---------------------------------------------------------------- StallListener

StallListener::StallListener() {
  listenFd_ = listenLoopback(0, 0, port_);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port_));
  // Fill the accept queue: the connects that complete stay unaccepted; the one that no longer
  // completes at once shows the queue is full.
  for (int i = 0; i < 8; ++i) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) break;
    fillers_.push_back(fd);
    // A non-blocking connect can succeed at once or give EINPROGRESS; the poll then allows 200 ms
    // before the attempt counts as stalled.
    int r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (r == 0) continue;
    if (errno != EINPROGRESS) break;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 200) == 0) break;  // stalled: the queue is full
  }
}

StallListener::~StallListener() {
  for (int fd : fillers_) ::close(fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

}  // namespace qel::peer
