#pragma once
// One connection of a slot's session, held by its own threads:
//   connector  opens the socket, starts the writer and reader, sends the key request;
//   watchdog   abandons a connect still under way after the session's watchdog time;
//   writer     sends the queued requests in order once the key has arrived, sleeping until a
//              request is queued, the key arrives or the connection closes;
//   reader     reads frames and hands each message on, slot lock held for each one.
// A server that stops reading while it goes on asking would make the queue grow without end:
// more than kMostQueuedBytes waiting, or a write that has found no room for kStalledSendMs,
// loses the connection by the reader's failure road (checkSending, after each message read and
// at each frame of the slot's update).
// A closed connection stays closed: its threads see `open` clear and end, never touching the
// session's next connection. Closing shuts the socket down (waking a blocked read), cancels a
// connect under way and wakes the writer and the watchdog.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "net/FrameCodec.h"
#include "net/Message.h"

namespace qel {

class Slot;
class SendQueue;
class Session_ME;
class SocketConnection;
class DataInputStream;
class DataOutputStream;
class ConnectCancel;

// One connection of a session with its connector, watchdog, writer and reader threads.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Session_ME& session, std::string address, int64_t watchdogMs);
  ~Connection();

  const std::string& address() const { return address_; }
  bool keyReceived() const { return codec_.keyReceived(); }

  // The thread bodies.
  void runConnector();
  void runWatchdog();
  void runWriter();
  void runReader();

  // The framed send of one message, under the send lock. A failure (a broken socket, a payload
  // too long for the frame) is printed and the message dropped; it never closes the connection.
  void send(const Message& m);

  // Marks the connection closed, shuts its socket down and wakes its threads (any thread, any
  // lock held: it does not block).
  void close();

  static constexpr size_t kMostQueuedBytes = 8 * 1024 * 1024;
  static constexpr int64_t kStalledSendMs = 60'000;
  // Under the slot lock: when the server has stopped taking the requests (see above), prints why
  // and takes the failure road. True when it did.
  bool checkSending();
  // While a write waits for room in the socket: the Clock time since which no byte has gone.
  std::optional<int64_t> writeBlockedSince();

 private:
  // What ended the connection, for the failure road.
  enum class Loss { readFailed, badKey, sendStalled };

  void readLoop();
  // Handles one complete frame under the slot lock; gives the key to install, if it was one.
  std::optional<Bytes> dispatch(Frame frame);
  void installKey(Bytes key);
  void failureRoad(Loss loss);
  // Why the server counts as no longer reading; empty while it reads.
  std::string sendStall();

  Session_ME& session_;
  Slot& slot_;
  SendQueue& queue_;  // the slot's, made before the session: it outlives every connection
  const std::string address_;
  const int64_t watchdogMs_;

  std::atomic<bool> open_{true};
  std::atomic<bool> connecting_{false};
  std::atomic<int64_t> connectedAt_{0};

  std::shared_ptr<ConnectCancel> cancel_;
  std::mutex m_;  // leaf: the socket items and the watchdog's wait
  std::condition_variable wake_;
  std::shared_ptr<SocketConnection> socket_;
  std::shared_ptr<DataOutputStream> out_;
  std::shared_ptr<DataInputStream> in_;

  std::mutex sendLock_;  // each framed send; the write side of the codec
  FrameCodec codec_;     // read side used by the reader thread alone
};

}  // namespace qel
