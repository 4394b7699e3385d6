#pragma once
// A connected TCP socket and its big-endian data streams. The streams are unbuffered: every
// write call is one send, every read takes bytes as they arrive.
//
// Threads: one thread writes, one reads, and any thread may close. close() shuts the socket
// down, which wakes a read or write blocked in another thread (it then fails with IOError); the
// descriptor itself is closed only once no thread is inside a read or write any more. Never call
// a read or write while holding a slot lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace qel {

class SocketConnection;

// The reading stream of a socket.
class DataInputStream {
 public:
  explicit DataInputStream(std::shared_ptr<SocketConnection> conn) : conn_(std::move(conn)) {}

  // Each throws IOError at the end of the stream, on a failure and after close.
  int8_t readByte();
  int readUnsignedByte();
  bool readBoolean();
  int16_t readShort();
  int readUnsignedShort();
  char16_t readChar();
  int32_t readInt();
  int64_t readLong();
  // A 16-bit byte count and that many bytes of modified UTF-8 (GameError when malformed).
  std::string readUTF();
  void readFully(int8_t* out, size_t n);
  // Up to n bytes as they arrive (at least one); -1 at the end of the stream.
  int read(int8_t* out, int n);

 private:
  std::shared_ptr<SocketConnection> conn_;
};

// The writing stream of a socket.
class DataOutputStream {
 public:
  explicit DataOutputStream(std::shared_ptr<SocketConnection> conn) : conn_(std::move(conn)) {}

  // Each sends at once; IOError on a failure and after close.
  void writeByte(int v);
  void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
  void writeShort(int v);
  void writeInt(int32_t v);
  void writeLong(int64_t v);
  void writeUTF(std::string_view text);
  void write(const Bytes& bytes) { write(bytes.data(), bytes.size()); }
  void write(const int8_t* p, size_t n);
  void flush() {}

 private:
  std::shared_ptr<SocketConnection> conn_;
};

// A connected TCP socket.
class SocketConnection : public std::enable_shared_from_this<SocketConnection> {
 public:
  // Takes ownership of a connected, blocking socket descriptor.
  explicit SocketConnection(int fd);
  ~SocketConnection();
  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  // New streams over the socket; IOError once it is closed.
  std::shared_ptr<DataOutputStream> openDataOutputStream();
  std::shared_ptr<DataInputStream> openDataInputStream();
  // Shuts the socket down and closes it; a second call does nothing. A failure to close is
  // logged and swallowed.
  void close();
  bool isClosed() const;

  // Raw transfer used by the streams. recvSome returns 0 at the end of the stream.
  size_t recvSome(void* buf, size_t n);
  void sendAll(const void* buf, size_t n);
  // While a write waits for room (the peer takes nothing): the Clock time since which no byte
  // has gone; none otherwise.
  std::optional<int64_t> writeBlockedSince() const;

 private:
  class Use;
  void release();
  void closeFd();

  mutable std::mutex m_;
  int fd_;
  int users_ = 0;
  bool closed_ = false;
  std::atomic<bool> writeBlocked_{false};
  std::atomic<int64_t> writeBlockedSince_{0};
};

}  // namespace qel
