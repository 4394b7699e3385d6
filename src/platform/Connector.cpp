/*
 * Turns an address text into a connected, blocking socket: it parses the text, resolves the host
 * and tries the addresses in turn until one connects. The two long waits, for the name lookup and
 * for the peer, share one poll helper that also watches the token's eventfd, so a cancel from
 * another thread ends either. Without a token the lookup runs on the calling thread and the poll
 * watches the socket alone.
 */
#include "platform/Connector.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/GameError.h"

namespace qel {

ConnectCancel::ConnectCancel() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw IOError(std::string("eventfd failed: ") + std::strerror(errno));
}

ConnectCancel::~ConnectCancel() {
  ::close(fd_);
}

void ConnectCancel::cancel() {
  // Only the first call writes. The counter is never read back, so the descriptor stays readable
  // and ends every later wait on this token too.
  if (cancelled_.exchange(true)) return;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t w = ::write(fd_, &one, sizeof one);
}

namespace {

struct Address {
  sockaddr_storage addr{};
  socklen_t len = 0;
};

// While alive, the token reports a connect under way.
struct Connecting {
  // A count, not a flag, because several connects may share one token; the pointer is null when
  // there is none. The destructor also lowers it when open() throws.
  explicit Connecting(std::atomic<int>* n) : n_(n) {
    if (n_) ++*n_;
  }
  ~Connecting() {
    if (n_) --*n_;
  }
  std::atomic<int>* n_;
};

// Reports failure through error instead of throwing, since it also runs on the helper thread,
// where an escaping IOError would end the process.
std::vector<Address> resolveNow(const std::string& host, int port, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  std::string service = std::to_string(port);
  int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &res);
  std::vector<Address> out;
  if (rc != 0) {
    error = "unknown host " + host + ": " + ::gai_strerror(rc);
    return out;
  }
  for (addrinfo* p = res; p; p = p->ai_next) {
    Address a;
    std::memcpy(&a.addr, p->ai_addr, p->ai_addrlen);
    a.len = p->ai_addrlen;
    out.push_back(a);
  }
  ::freeaddrinfo(res);
  return out;
}

// Resolution on a helper thread, so that a cancel does not wait for a slow name server. The
// helper keeps the shared result alive and ends on its own when nobody waits any more.
struct Lookup {
  std::mutex m;
  std::vector<Address> result;
  std::string error;
  int doneFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~Lookup() {
    if (doneFd >= 0) ::close(doneFd);
  }
};

// Waits until fd is ready for events or the token is cancelled (true: ready).
bool waitReady(int fd, short events, ConnectCancel* cancel, int cancelFd) {
  pollfd p[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
  for (;;) {
    if (cancel && cancel->cancelled()) return false;
    // With no token just the first entry is polled, so a cancelFd of -1 is not looked at. The wait
    // has no time limit.
    int r = ::poll(p, cancel ? 2 : 1, -1);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw IOError(std::string("poll failed: ") + std::strerror(errno));
    }
    // Tested first, so a cancel wins when both descriptors are ready together.
    if (cancel && (p[1].revents & POLLIN)) return false;
    // Any event counts, errors and hang-ups included: a refused connect is ready too, and open()
    // then reads its result.
    if (p[0].revents) return true;
  }
}

std::vector<Address> resolve(const std::string& host, int port, ConnectCancel* cancel,
                             int cancelFd) {
  std::vector<Address> out;
  Address a;
  auto* in4 = reinterpret_cast<sockaddr_in*>(&a.addr);
  // A dotted IPv4 address needs no lookup and no helper thread; other text, IPv6 included, goes to
  // getaddrinfo.
  if (::inet_pton(AF_INET, host.c_str(), &in4->sin_addr) == 1) {
    in4->sin_family = AF_INET;
    in4->sin_port = htons(static_cast<uint16_t>(port));
    a.len = sizeof(sockaddr_in);
    out.push_back(a);
    return out;
  }
  std::string error;
  if (!cancel) {
    out = resolveNow(host, port, error);
  } else {
    auto lookup = std::make_shared<Lookup>();
    if (lookup->doneFd < 0) throw IOError(std::string("eventfd failed: ") + std::strerror(errno));
    // The captures are copies, so after a cancel has thrown, the helper still owns the strings and
    // the eventfd it writes to.
    std::thread([lookup, host, port] {
      std::string error;
      std::vector<Address> result = resolveNow(host, port, error);
      {
        std::lock_guard<std::mutex> g(lookup->m);
        lookup->result = std::move(result);
        lookup->error = std::move(error);
      }
      // Signalled only after the result is stored, so a woken resolve() finds it complete.
      uint64_t one = 1;
      [[maybe_unused]] ssize_t w = ::write(lookup->doneFd, &one, sizeof one);
    }).detach();
    if (!waitReady(lookup->doneFd, POLLIN, cancel, cancelFd)) throw IOError("connect cancelled");
    std::lock_guard<std::mutex> g(lookup->m);
    out = std::move(lookup->result);
    error = lookup->error;
  }
  if (out.empty()) throw IOError(error.empty() ? "unknown host " + host : error);
  return out;
}

}  // namespace

std::pair<std::string, int> Connector::parseAddress(std::string_view address) {
  int colon = u16lastIndexOf(address, ":");
  int port = parseInt(u16substr(address, colon + 1));
  std::string host = u16substr(address, 9, colon);
  if (port < 0 || port > 65535) throw GameError("port out of range: " + std::to_string(port));
  return {host, port};
}

std::shared_ptr<SocketConnection> Connector::open(std::string_view address,
                                                  const std::shared_ptr<ConnectCancel>& cancel) {
  auto [host, port] = parseAddress(address);
  ConnectCancel* c = cancel.get();
  int cancelFd = c ? c->fd_ : -1;
  Connecting mark(c ? &c->connecting_ : nullptr);
  // A connect that completes at once never reaches waitReady, so an earlier cancel has to be
  // caught here.
  if (c && c->cancelled()) throw IOError("connect cancelled");
  std::vector<Address> addrs = resolve(host, port, c, cancelFd);
  std::string error;
  for (const Address& a : addrs) {
    // Non-blocking, so that connect() returns at once and the waiting is done in poll, where a
    // cancel can end it.
    int fd = ::socket(a.addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = std::strerror(errno);
      continue;
    }
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.len);
    int err = rc == 0 ? 0 : errno;
    // An interrupted connect goes on in the background, so it is waited for like one in progress
    // and not called again.
    if (err == EINPROGRESS || err == EINTR) {
      bool ready;
      try {
        ready = waitReady(fd, POLLOUT, c, cancelFd);
      } catch (...) {
        ::close(fd);
        throw;
      }
      if (!ready) {
        ::close(fd);
        throw IOError("connect cancelled");
      }
      socklen_t len = sizeof err;
      // Being writable only shows that the attempt has ended; SO_ERROR tells how, with 0 for
      // success.
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    }
    if (err == 0) {
      // Blocking mode is restored before the socket is handed over. If that fails, the address
      // counts as failed and the next is tried.
      int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        return std::make_shared<SocketConnection>(fd);
      err = errno;
    }
    ::close(fd);
    // Overwritten by each failure, so the final message gives the reason of the last address
    // tried.
    error = std::strerror(err);
  }
  throw IOError("connect to " + host + ":" + std::to_string(port) + " failed: " + error);
}

}  // namespace qel
