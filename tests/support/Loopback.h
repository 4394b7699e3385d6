#pragma once
// Loopback peers for the tests: a TCP listener with the far end of its connections, and a small
// HTTP/1.1 server that answers each request with a scripted response.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qel::test {

// One accepted (or made) connection, seen from the test's side. Closed on destruction.
class PeerSocket {
 public:
  PeerSocket() = default;
  explicit PeerSocket(int fd) : fd_(fd) {}
  PeerSocket(PeerSocket&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  PeerSocket& operator=(PeerSocket&& o) noexcept;
  ~PeerSocket();
  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void send(std::string_view bytes);
  // Exactly n bytes (fewer when the other side closes first); waits at most timeoutMs of real
  // time for each part.
  std::string recv(size_t n, int timeoutMs = 5000);
  void close();

 private:
  int fd_ = -1;
};

// A listening socket on 127.0.0.1 with a port chosen by the system.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 16);
  ~LoopbackListener();
  int port() const { return port_; }
  int fd() const { return fd_; }
  // "socket://127.0.0.1:<port>".
  std::string address() const;
  // Waits (real time, up to timeoutMs) for one connection; invalid when none came.
  PeerSocket accept(int timeoutMs = 5000);
  // For a listener made with backlog 0: queues one connection that is never accepted, so that
  // a further connect to this port stays under way until abandoned.
  void fillBacklog();

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<PeerSocket> fillers_;
};

struct HttpRequest {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // names in lower case
};

// An HTTP server on 127.0.0.1, one connection at a time. The handler returns the whole raw
// response; an empty one means: send nothing and hold the connection open until the server
// stops. Every connection is closed after its response.
class TestHttpServer {
 public:
  using Handler = std::function<std::string(const HttpRequest&)>;
  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();

  int port() const { return listener_.port(); }
  // "http://127.0.0.1:<port>" + path.
  std::string url(std::string_view path = "/") const;
  int requestCount() const;
  HttpRequest lastRequest() const;
  // Waits (real time) until n requests have arrived.
  bool awaitRequests(int n, int timeoutMs = 5000) const;

  // A response with the status line, the extra header lines, Content-Length (unless
  // withLength is false) and the body.
  static std::string response(int status, std::string_view body,
                              const std::vector<std::string>& headers = {}, bool withLength = true);

 private:
  void run();
  bool waitReadable(int fd);

  LoopbackListener listener_;
  Handler handler_;
  int wake_[2] = {-1, -1};
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<HttpRequest> requests_;
  std::thread thread_;
};

// An HTTP server for one request whose answer goes out in pieces when the test says: the head
// (status line and headers) at once, then each piece handed to send(), so that a test on the
// manual clock decides when each piece arrives. The connection closes when the server ends.
class TrickleHttpServer {
 public:
  explicit TrickleHttpServer(std::string head);
  ~TrickleHttpServer();
  // "http://127.0.0.1:<port>/list".
  std::string url() const;
  // Waits (real time) until the request has arrived and the head is out.
  bool awaitRequest(int timeoutMs = 5000) const;
  void send(std::string piece);
  // Waits (real time) until every piece handed over is out.
  bool awaitSent(int timeoutMs = 5000) const;

 private:
  void run();

  LoopbackListener listener_;
  std::string head_;
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  bool requested_ = false;
  bool stopping_ = false;
  std::vector<std::string> pieces_;
  size_t sent_ = 0;
  std::thread thread_;
};

}  // namespace qel::test
