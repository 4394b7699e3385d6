/*
 * Runs one connection from connect to loss. The connector opens the socket, stores its streams
 * under m_, starts the writer and reader and sends the key request. The reader feeds received
 * bytes to the codec and passes complete frames to dispatch; a key frame leads to installKey,
 * which lets the writer start on the queue. Losses noticed by the reader or by checkSending meet
 * in failureRoad, which picks the handler call, while a failed connect is reported by the
 * connector. Where locks nest, m_ is taken last, after the slot lock or sendLock_.
 */
#include "net/Connection.h"

#include <vector>

#include "net/SendQueue.h"
#include "net/Session_ME.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Connector.h"
#include "platform/GameError.h"
#include "platform/ReaderThread.h"
#include "platform/Slot.h"
#include "platform/SocketConnection.h"

namespace qel {

namespace {
constexpr size_t kReadChunk = 16 * 1024;
// A connection that breaks within this time counts as a connect that failed.
constexpr int64_t kFailedConnectMs = 500;
}  // namespace

Connection::Connection(Session_ME& session, std::string address, int64_t watchdogMs)
    : session_(session),
      slot_(session.slot()),
      queue_(SendQueue::of(slot_)),
      address_(std::move(address)),
      watchdogMs_(watchdogMs),
      cancel_(std::make_shared<ConnectCancel>()) {}

Connection::~Connection() = default;

// ------------------------------------------------------------------ connector

void Connection::runConnector() {
  try {
    {
      SlotScope scope(slot_);
      if (!open_) return;
      // The flags go up before the watchdog starts, so that its check always sees them.
      session_.lastActivityTime = Clock::now();
      connecting_ = true;
      session_.connecting = true;
      session_.connected = true;
      // The thread's lambda owns a reference, so the connection lives at least until that thread's
      // body ends.
      auto self = shared_from_this();
      session_.startThread("watchdog", [self] { self->runWatchdog(); });
    }
    // Connecting can take long, so it runs outside the slot scope. The session may be closed in
    // the meantime, which is why open_ is tested again afterwards.
    std::shared_ptr<SocketConnection> socket = Connector::open(address_, cancel_);
    auto out = socket->openDataOutputStream();
    auto in = socket->openDataInputStream();
    {
      SlotScope scope(slot_);
      if (!open_) {
        socket->close();  // closed while connecting: this connection is over
        return;
      }
      {
        // The streams must be in place before the threads start: readLoop throws when in_ is null.
        std::lock_guard<std::mutex> g(m_);
        socket_ = socket;
        out_ = out;
        in_ = in;
      }
      auto self = shared_from_this();
      session_.startThread("writer", [self] { self->runWriter(); });
      session_.startThread("reader", [self] { self->runReader(); });
      // The reader may already be running, but failureRoad reads this time under the slot lock,
      // which is still held here, so it can't see the initial 0.
      connectedAt_ = Clock::now();
    }
    // Sent directly, because the writer leaves the queue alone until the key has arrived.
    send(Message(FrameCodec::kKeyCommand));
    SlotScope scope(slot_);
    connecting_ = false;
    if (open_) session_.connecting = false;
  } catch (const std::exception& e) {
    SlotScope scope(slot_);
    if (!open_ || !session_.isCurrent(this)) return;  // closed meanwhile: nothing to report
    printBoundary("connector", e);
    session_.close();
    if (auto h = session_.messageHandler) h->onConnectFailed();
  }
}

// ------------------------------------------------------------------ watchdog

void Connection::runWatchdog() {
  {
    std::unique_lock<std::mutex> lk(m_);
    Clock::get().waitUntil(wake_, lk, Clock::now() + watchdogMs_, [&] { return !open_.load(); });
  }
  if (open_ && connecting_) cancel_->cancel();
}

// ------------------------------------------------------------------ writer

void Connection::runWriter() {
  auto isClosed = [&] { return !open_.load(); };
  auto hasKey = [&] { return codec_.keyReceived(); };
  while (open_) {
    if (hasKey())
      while (MessagePtr m = queue_.pollFirstIf([&] { return open_.load(); })) send(*m);
    // Woken by a request queued, the key installed or the connection closed.
    queue_.waitForWork(Clock::kForever, isClosed, hasKey);
  }
}

void Connection::send(const Message& m) {
  try {
    // Held from encode to flush: encoding moves the write cursor, so frames must reach the stream
    // in the order they were scrambled, whichever thread sends.
    std::lock_guard<std::mutex> g(sendLock_);
    std::shared_ptr<DataOutputStream> out;
    {
      std::lock_guard<std::mutex> s(m_);
      // The copy keeps the stream alive if close() resets out_ during the write, and m_ is free
      // again before a write that may block.
      out = out_;
    }
    if (!out) throw GameError("not connected");
    Bytes frame = codec_.encode(m);
    out->write(frame);
    out->flush();
  } catch (const std::exception& e) {
    printBoundary("framed send", e);
  }
}

// ------------------------------------------------------------------ reader

void Connection::runReader() {
  ReaderThread reader;  // a gate wait here would hold up its own reply
  try {
    readLoop();
  } catch (const KeyError& e) {
    if (!open_) return;
    printBoundary("key handshake", e);
    failureRoad(Loss::badKey);
  } catch (const std::exception& e) {
    if (!open_) return;  // a close makes the blocked read fail: no road
    printBoundary("reader", e);
    failureRoad(Loss::readFailed);
  }
}

void Connection::readLoop() {
  std::shared_ptr<DataInputStream> in;
  {
    std::lock_guard<std::mutex> g(m_);
    in = in_;
  }
  if (!in) throw GameError("no input stream");
  std::vector<int8_t> buf(kReadChunk);
  while (open_) {
    int n = in->read(buf.data(), static_cast<int>(buf.size()));
    if (n < 0) throw GameError("end of stream");
    size_t at = 0;
    while (at < static_cast<size_t>(n)) {
      // One read may hold several frames or part of one. With frames of 3 and 7 bytes in a 10-byte
      // read, feed takes 3, then 7; without a complete frame it has used up the chunk.
      at += codec_.feed(buf.data() + at, static_cast<size_t>(n) - at);
      if (!codec_.hasFrame()) continue;
      std::optional<Bytes> key = dispatch(codec_.takeFrame());
      if (!open_) return;
      // Installed before the next feed, since the following byte already needs the key, and after
      // dispatch has left the slot scope, since installKey may wait for a blocked send.
      if (key) installKey(std::move(*key));
    }
  }
}

std::optional<Bytes> Connection::dispatch(Frame frame) {
  SlotScope scope(slot_);
  if (!open_) return std::nullopt;
  session_.lastActivityTime = Clock::now();
  auto msg = std::make_shared<Message>(frame.command, std::move(frame.payload));
  if (msg->command == FrameCodec::kKeyCommand) return FrameCodec::deriveKey(msg->dis());
  if (auto h = session_.messageHandler) h->onMessage(msg);
  if (open_) checkSending();
  return std::nullopt;
}

void Connection::installKey(Bytes key) {
  {
    std::lock_guard<std::mutex> g(sendLock_);
    codec_.setKey(std::move(key));
  }
  queue_.wake();
}

void Connection::failureRoad(Loss loss) {
  SlotScope scope(slot_);
  // The isCurrent test keeps a replaced connection from cleaning up the network state of its
  // successor.
  if (!open_ || !session_.isCurrent(this)) return;
  session_.cleanNetwork();
  auto h = session_.messageHandler;
  if (!h) return;
  // An early break outranks the kind of loss: a read failing 500 ms after connecting still gives
  // onConnectFailed, one at 501 ms gives onDisconnected.
  if (loss == Loss::badKey || Clock::now() - connectedAt_ <= kFailedConnectMs)
    h->onConnectFailed();
  else if (loss == Loss::sendStalled)
    h->onSendStalled();
  else
    h->onDisconnected();
}

// ------------------------------------------------------------------ a server that stopped reading

std::string Connection::sendStall() {
  const SendQueue::Backlog b = queue_.backlog();
  if (b.bytes > kMostQueuedBytes)
    return std::to_string(b.bytes) + " bytes of " + std::to_string(b.messages) +
           " requests wait to be sent";
  // Empty when no write is waiting, so an idle connection never counts as stalled, however long it
  // has been quiet.
  const std::optional<int64_t> since = writeBlockedSince();
  if (!since || Clock::now() - *since <= kStalledSendMs) return {};
  return "no byte sent for " + std::to_string(Clock::now() - *since) + " ms, " +
         std::to_string(b.messages) + " more requests waiting";
}

std::optional<int64_t> Connection::writeBlockedSince() {
  std::shared_ptr<SocketConnection> socket;
  {
    std::lock_guard<std::mutex> g(m_);
    socket = socket_;
  }
  return socket ? socket->writeBlockedSince() : std::nullopt;
}

bool Connection::checkSending() {
  SlotScope scope(slot_);
  if (!open_ || !session_.isCurrent(this)) return false;
  const std::string why = sendStall();
  if (why.empty()) return false;
  printBoundary("writer", GameError("the server takes no more requests: " + why));
  failureRoad(Loss::sendStalled);
  return true;
}

// ------------------------------------------------------------------ close

void Connection::close() {
  open_ = false;
  connecting_ = false;
  cancel_->cancel();
  std::shared_ptr<SocketConnection> socket;
  {
    // Locking m_ after clearing open_ also serves the watchdog: it either finds open_ clear in its
    // test or is already waiting when the notify comes.
    std::lock_guard<std::mutex> g(m_);
    socket = std::move(socket_);
    out_.reset();
    in_.reset();
  }
  if (socket) socket->close();
  wake_.notify_all();
  queue_.wake();  // the writer
}

}  // namespace qel
