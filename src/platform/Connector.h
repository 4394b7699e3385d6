#pragma once
// Opens a TCP connection from an address text "socket://host:port". The connect blocks the
// calling thread and has no time-out of its own; a watchdog on another thread can abandon it
// through a ConnectCancel. Never call it while holding a slot lock.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/SocketConnection.h"

namespace qel {

// Cancels a connect under way, from any thread. Once cancelled it stays cancelled: a connect
// given it later fails at once.
class ConnectCancel {
 public:
  ConnectCancel();
  ~ConnectCancel();
  ConnectCancel(const ConnectCancel&) = delete;
  ConnectCancel& operator=(const ConnectCancel&) = delete;

  void cancel();
  bool cancelled() const { return cancelled_.load(); }
  // True while a connect given this token is waiting for name resolution or the peer.
  bool connecting() const { return connecting_.load() > 0; }

 private:
  friend class Connector;
  int fd_;  // an eventfd, readable once cancelled
  std::atomic<bool> cancelled_{false};
  std::atomic<int> connecting_{0};
};

// Opens a TCP connection from an address text.
class Connector {
 public:
  // The host (from index 9 up to the last colon) and the port (after it). GameError when the port
  // is not a decimal integer in 0 to 65535 or the last colon stands before index 9.
  static std::pair<std::string, int> parseAddress(std::string_view address);

  // Parses, resolves and connects. GameError for a malformed address; IOError for a host that
  // does not resolve, a failed connect or a cancel.
  static std::shared_ptr<SocketConnection> open(std::string_view address,
                                                const std::shared_ptr<ConnectCancel>& cancel = {});
};

}  // namespace qel
