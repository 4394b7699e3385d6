#include "support/Loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "platform/Text.h"

namespace qel::test {

namespace {
// Reads errno, so it must directly follow the call that failed.
[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  return a;
}

// True also on a hang-up or an error, which the next call on fd then reports. An interrupted wait
// starts again with the full timeout.
bool pollIn(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}
}  // namespace

PeerSocket& PeerSocket::operator=(PeerSocket&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

PeerSocket::~PeerSocket() {
  close();
}

// The -1 makes a second close do nothing, which the destructor and the move assignment rely on.
void PeerSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that would
// end the test program. On such an error the remaining bytes are dropped silently.
void PeerSocket::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t w = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(w));
  }
}

// Returns fewer than n bytes after a timeout, a close or an error. The timeout bounds each wait,
// not the whole call.
std::string PeerSocket::recv(size_t n, int timeoutMs) {
  std::string out;
  char buf[4096];
  while (out.size() < n) {
    if (!pollIn(fd_, timeoutMs)) break;
    ssize_t r = ::recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  return out;
}

LoopbackListener::LoopbackListener(int backlog) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) fail("socket");
  // Port 0 lets the system choose a free port; getsockname reads it back below.
  sockaddr_in a = loopback(0);
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) fail("bind");
  if (::listen(fd_, backlog) != 0) fail("listen");
  socklen_t len = sizeof a;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
}

LoopbackListener::~LoopbackListener() {
  fillers_.clear();
  if (fd_ >= 0) ::close(fd_);
}

std::string LoopbackListener::address() const {
  return "socket://127.0.0.1:" + std::to_string(port_);
}

PeerSocket LoopbackListener::accept(int timeoutMs) {
  if (!pollIn(fd_, timeoutMs)) return PeerSocket();
  // Close-on-exec keeps child programs from inheriting the socket and holding the connection open.
  int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  return PeerSocket(c);
}

void LoopbackListener::fillBacklog() {
  // With backlog 0 the system queues one finished handshake; a later one is dropped and its
  // connect keeps retrying.
  int c = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (c < 0) fail("socket");
  sockaddr_in a = loopback(port_);
  // Succeeds without an accept, since the system finishes the handshake itself. The socket is kept
  // in fillers_ so that it goes on taking up its place in the queue.
  if (::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) fail("connect");
  fillers_.emplace_back(c);
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  // Made before the thread starts, as run() polls its reading end from the first wait on.
  if (::pipe2(wake_, O_CLOEXEC) != 0) fail("pipe");
  thread_ = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer() {
  // This byte is never read, so the pipe stays readable and every later waitReadable returns false
  // too. The pipe is closed only after the join, when nothing polls it any more.
  char c = 1;
  [[maybe_unused]] ssize_t w = ::write(wake_[1], &c, 1);
  thread_.join();
  ::close(wake_[0]);
  ::close(wake_[1]);
}

std::string TestHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

int TestHttpServer::requestCount() const {
  std::lock_guard<std::mutex> g(m_);
  return static_cast<int>(requests_.size());
}

HttpRequest TestHttpServer::lastRequest() const {
  std::lock_guard<std::mutex> g(m_);
  return requests_.empty() ? HttpRequest{} : requests_.back();
}

// n counts from the server's start, not from this call.
bool TestHttpServer::awaitRequests(int n, int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                      [&] { return static_cast<int>(requests_.size()) >= n; });
}

// Each header is given without its line end. Without a length, the client finds the end of the
// body by the close of the connection.
std::string TestHttpServer::response(int status, std::string_view body,
                                     const std::vector<std::string>& headers, bool withLength) {
  std::string r = "HTTP/1.1 " + std::to_string(status) + " Status\r\n";
  for (const auto& h : headers) r += h + "\r\n";
  if (withLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  r += "Connection: close\r\n\r\n";
  r += body;
  return r;
}

// Waits until fd is readable; false when the server is stopping.
bool TestHttpServer::waitReadable(int fd) {
  pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  for (;;) {
    int r = ::poll(p, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    // The wake pipe is checked first, so stopping wins over a descriptor that is ready as well.
    if (r < 0 || (p[1].revents & POLLIN)) return false;
    if (p[0].revents) return true;
  }
}

void TestHttpServer::run() {
  for (;;) {
    if (!waitReadable(listener_.fd())) return;
    PeerSocket peer = listener_.accept(0);
    if (!peer.valid()) continue;
    std::string head;
    char buf[4096];
    bool stopping = false;
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (!waitReadable(peer.fd())) {
        stopping = true;
        break;
      }
      ssize_t r = ::recv(peer.fd(), buf, sizeof buf, 0);
      if (r <= 0) break;
      head.append(buf, static_cast<size_t>(r));
    }
    if (stopping) return;
    HttpRequest req;
    size_t eol = head.find("\r\n");
    std::string line = head.substr(0, eol);
    // The first and last spaces bound the target: in "GET /list HTTP/1.1" they are at 3 and 9,
    // which gives "GET" and the 5 characters "/list". With fewer than two spaces both fields stay
    // empty.
    size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
    if (sp1 != std::string::npos && sp2 > sp1) {
      req.method = line.substr(0, sp1);
      req.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    }
    size_t pos = eol == std::string::npos ? head.size() : eol + 2;
    while (pos < head.size()) {
      size_t e = head.find("\r\n", pos);
      // An empty line ends the headers; bytes after it are not parsed.
      if (e == std::string::npos || e == pos) break;
      std::string h = head.substr(pos, e - pos);
      size_t colon = h.find(':');
      if (colon != std::string::npos)
        req.headers[toLower(h.substr(0, colon))] = std::string(trim(h.substr(colon + 1)));
      pos = e + 2;
    }
    // Called without the lock, so a handler may ask for requestCount(), which does not yet include
    // this request. Recording comes before the reply, so a client that has its answer finds its
    // request counted.
    std::string reply = handler_(req);
    {
      std::lock_guard<std::mutex> g(m_);
      requests_.push_back(req);
    }
    cv_.notify_all();
    if (reply.empty()) {
      // An empty reply leaves the client connected but unanswered until the server is destroyed;
      // no further client is served.
      waitReadable(wake_[0]);
      return;
    }
    peer.send(reply);
    ::shutdown(peer.fd(), SHUT_WR);
    // Let the client read the whole response before the close.
    while (waitReadable(peer.fd()) && ::recv(peer.fd(), buf, sizeof buf, 0) > 0) {
    }
  }
}

// Members are initialised in the order of their declaration, so whatever run() uses must be
// declared before thread_.
TrickleHttpServer::TrickleHttpServer(std::string head)
    : head_(std::move(head)), thread_([this] { run(); }) {}

TrickleHttpServer::~TrickleHttpServer() {
  {
    std::lock_guard<std::mutex> g(m_);
    stopping_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

std::string TrickleHttpServer::url() const {
  return "http://127.0.0.1:" + std::to_string(listener_.port()) + "/list";
}

// True once the head has been sent as well, since run() sets the flag after it.
bool TrickleHttpServer::awaitRequest(int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return requested_; });
}

void TrickleHttpServer::send(std::string piece) {
  {
    std::lock_guard<std::mutex> g(m_);
    pieces_.push_back(std::move(piece));
  }
  cv_.notify_all();
}

// Sent means handed to the socket, not read by the client. True at once when nothing is queued.
bool TrickleHttpServer::awaitSent(int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                      [&] { return sent_ == pieces_.size(); });
}

void TrickleHttpServer::run() {
  PeerSocket peer = listener_.accept(10'000);
  if (!peer.valid()) return;
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos) {
    // One byte at a time, so that nothing after the empty line is taken from the socket.
    std::string c = peer.recv(1, 10'000);
    if (c.empty()) return;
    request += c;
  }
  peer.send(head_);
  std::unique_lock<std::mutex> lk(m_);
  requested_ = true;
  cv_.notify_all();
  for (;;) {
    // Bounded: a test that stops handing pieces over ends the answer within a minute.
    if (!cv_.wait_for(lk, std::chrono::seconds(60),
                      [&] { return stopping_ || sent_ < pieces_.size(); }))
      return;
    if (stopping_) return;
    // A copy, because send() may grow pieces_ and move its elements while the lock is released for
    // the write.
    std::string piece = pieces_[sent_];
    lk.unlock();
    peer.send(piece);
    lk.lock();
    // Counted only after the write, so that awaitSent() cannot return true while a piece is still
    // going out.
    ++sent_;
    cv_.notify_all();
  }
}

}  // namespace qel::test
