/*
 * Carries bytes between a socket descriptor and the typed streams: reads end in recvSome, writes
 * in sendAll, and both run inside a Use that counts the thread in users_. The mutex m_ guards fd_,
 * closed_ and users_ but is not held during recv or send, so close() can get in while a transfer
 * blocks. Whichever comes last, close() or the final release(), closes the descriptor. The mark of
 * a stalled write is kept in atomics, so asking for it needs no lock.
 */
#include "platform/SocketConnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"

namespace qel {

// Marks a thread inside a read or write, so that close() leaves the descriptor open until it is
// out again.
class SocketConnection::Use {
 public:
  explicit Use(SocketConnection& c) : c_(c) {
    std::lock_guard<std::mutex> g(c_.m_);
    // Throwing before the count goes up matters: a constructor that throws gets no destructor
    // call, so nothing would take the count back.
    if (c_.closed_) throw IOError("socket closed");
    ++c_.users_;
    fd_ = c_.fd_;
  }
  ~Use() { c_.release(); }
  int fd() const { return fd_; }

 private:
  SocketConnection& c_;
  int fd_ = -1;
};

SocketConnection::SocketConnection(int fd) : fd_(fd) {}

SocketConnection::~SocketConnection() {
  std::lock_guard<std::mutex> g(m_);
  closeFd();
}

// Needs m_ held by the caller.
void SocketConnection::closeFd() {
  if (fd_ < 0) return;
  if (::close(fd_) != 0)
    printErrLine(std::string("SEVERE: socket close failed: ") + std::strerror(errno));
  // Forgotten even when close fails: Linux may have freed the number already, and a second close
  // could hit a descriptor another thread has just opened.
  fd_ = -1;
}

void SocketConnection::release() {
  std::lock_guard<std::mutex> g(m_);
  if (--users_ == 0 && closed_) closeFd();
}

void SocketConnection::close() {
  std::lock_guard<std::mutex> g(m_);
  if (closed_) return;
  // Set under the same lock as the shutdown, so a thread woken by it finds closed_ true in
  // isClosed().
  closed_ = true;
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
  if (users_ == 0) closeFd();
}

bool SocketConnection::isClosed() const {
  std::lock_guard<std::mutex> g(m_);
  return closed_;
}

std::shared_ptr<DataOutputStream> SocketConnection::openDataOutputStream() {
  if (isClosed()) throw IOError("socket closed");
  return std::make_shared<DataOutputStream>(shared_from_this());
}

std::shared_ptr<DataInputStream> SocketConnection::openDataInputStream() {
  if (isClosed()) throw IOError("socket closed");
  return std::make_shared<DataInputStream>(shared_from_this());
}

size_t SocketConnection::recvSome(void* buf, size_t n) {
  if (n == 0) return 0;
  Use use(*this);
  for (;;) {
    ssize_t r = ::recv(use.fd(), buf, n, 0);
    if (r < 0 && errno == EINTR) continue;
    // Saved now, because the lock taken in isClosed() may change errno.
    int err = errno;
    // Checked before the result: the shutdown in close() can make recv return 0, which would
    // otherwise pass for the peer's end of stream.
    if (isClosed()) throw IOError("socket closed");
    if (r < 0) throw IOError(std::string("socket read failed: ") + std::strerror(err));
    return static_cast<size_t>(r);
  }
}

void SocketConnection::sendAll(const void* buf, size_t n) {
  Use use(*this);
  const char* p = static_cast<const char*>(buf);
  // Cleared however the write ends.
  struct Unblock {
    std::atomic<bool>& blocked;
    ~Unblock() { blocked = false; }
  } unblock{writeBlocked_};
  while (n > 0) {
    // Tried without blocking first, so that a full send buffer shows up as EAGAIN and the stall is
    // marked before the blocking send below.
    ssize_t w = ::send(use.fd(), p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // No room: the write waits, and how long it has waited can be told.
      if (!writeBlocked_) {
        // Time first, flag second: a thread that sees the flag then also finds a time set for it.
        // An interrupted send comes back here with the flag still set and keeps the first time.
        writeBlockedSince_ = Clock::now();
        writeBlocked_ = true;
      }
      w = ::send(use.fd(), p, n, MSG_NOSIGNAL);
    }
    if (w < 0 && errno == EINTR) continue;
    int err = errno;
    if (isClosed()) throw IOError("socket closed");
    if (w < 0) throw IOError(std::string("socket write failed: ") + std::strerror(err));
    // Some bytes went, perhaps fewer than n, so the next stall is timed afresh.
    writeBlocked_ = false;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

std::optional<int64_t> SocketConnection::writeBlockedSince() const {
  if (!writeBlocked_) return std::nullopt;
  return writeBlockedSince_.load();
}

void DataInputStream::readFully(int8_t* out, size_t n) {
  while (n > 0) {
    size_t r = conn_->recvSome(out, n);
    if (r == 0) throw IOError("end of stream");
    out += r;
    n -= r;
  }
}

int DataInputStream::read(int8_t* out, int n) {
  if (n <= 0) return 0;
  size_t r = conn_->recvSome(out, static_cast<size_t>(n));
  return r == 0 ? -1 : static_cast<int>(r);
}

int8_t DataInputStream::readByte() {
  int8_t b;
  readFully(&b, 1);
  return b;
}

int DataInputStream::readUnsignedByte() {
  return static_cast<uint8_t>(readByte());
}

bool DataInputStream::readBoolean() {
  return readByte() != 0;
}

int16_t DataInputStream::readShort() {
  int8_t b[2];
  readFully(b, 2);
  return ByteReader(b, 2).readShort();
}

int DataInputStream::readUnsignedShort() {
  return static_cast<uint16_t>(readShort());
}

char16_t DataInputStream::readChar() {
  return static_cast<char16_t>(readUnsignedShort());
}

int32_t DataInputStream::readInt() {
  int8_t b[4];
  readFully(b, 4);
  return ByteReader(b, 4).readInt();
}

int64_t DataInputStream::readLong() {
  int8_t b[8];
  readFully(b, 8);
  return ByteReader(b, 8).readLong();
}

std::string DataInputStream::readUTF() {
  size_t n = static_cast<size_t>(readUnsignedShort());
  std::string raw(n, '\0');
  readFully(reinterpret_cast<int8_t*>(raw.data()), n);
  // Decoded only after all n bytes are taken, so malformed text leaves the stream at the next
  // value.
  return fromModifiedUtf8(raw);
}

void DataOutputStream::write(const int8_t* p, size_t n) {
  conn_->sendAll(p, n);
}

void DataOutputStream::writeByte(int v) {
  int8_t b = static_cast<int8_t>(v);
  write(&b, 1);
}

void DataOutputStream::writeShort(int v) {
  ByteWriter w;
  w.writeShort(v);
  write(w.bytes());
}

void DataOutputStream::writeInt(int32_t v) {
  ByteWriter w;
  w.writeInt(v);
  write(w.bytes());
}

void DataOutputStream::writeLong(int64_t v) {
  ByteWriter w;
  w.writeLong(v);
  write(w.bytes());
}

void DataOutputStream::writeUTF(std::string_view text) {
  ByteWriter w;
  w.writeUTF(text);
  write(w.bytes());
}

}  // namespace qel
