#pragma once
// Wire framing and the rolling XOR of one connection, independent of sockets.
//
// Outbound frame: command, payload length (2 bytes, big-endian), payload.
// Inbound frame:  the same, or the large form: marker -32, real command, length (4 bytes, signed
// big-endian), payload.
// Once the key has arrived every byte is XORed with key[cursor] and the cursor of its direction
// moves on, wrapping at the key's end; the outbound length of command -31 stays in clear (it takes
// no step), and the four length bytes of a large inbound frame always go through the key.
//
// The codec does no locking: the connection keeps the write side under its send lock and the
// read side on its reader thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/GameError.h"
#include "platform/Text.h"

namespace qel {

class Message;
class ByteReader;

// A key message that cannot give a usable key (count 0 or less, fewer bytes than the count).
class KeyError : public GameError {
 public:
  using GameError::GameError;
};

// An inbound frame the reader refuses (negative or oversized length, large frame before the key).
class FrameError : public GameError {
 public:
  using GameError::GameError;
};

// One frame of the wire: command and payload.
struct Frame {
  int8_t command = 0;
  Bytes payload;
  bool large = false;  // arrived in the large form
};

// The framing and rolling XOR of one connection.
class FrameCodec {
 public:
  static constexpr int8_t kKeyCommand = -27;
  static constexpr int8_t kClearLengthCommand = -31;
  static constexpr int8_t kLargeMarker = -32;
  static constexpr size_t kMaxOutboundPayload = 65535;
  static constexpr int64_t kMaxInboundPayload = 16 * 1024 * 1024;

  // --- key ---
  // Reads a key message payload (count, then count bytes) and gives the key: every byte is the
  // XOR of all received bytes up to its own. Throws KeyError when the count is 0 or less or the
  // bytes are fewer than the count.
  static Bytes deriveKey(ByteReader& payload);
  // Installs the key and sets the key-received flag. A second key replaces the first; the
  // cursors stay where they are (a cursor past the new key's end wraps at its next step).
  void setKey(Bytes key);
  bool keyReceived() const { return keyReceived_.load(std::memory_order_acquire); }
  const Bytes& key() const { return key_; }
  int readCursor() const { return readCursor_; }
  int writeCursor() const { return writeCursor_; }

  // One step of each direction's cursor. Throws GameError without a key.
  int8_t scrambleOut(int8_t b) { return step(b, writeCursor_); }
  int8_t unscrambleIn(int8_t b) { return step(b, readCursor_); }

  // --- outbound ---
  // The bytes of one outbound frame, scrambled when the key has arrived (the write cursor moves).
  // Throws GameError, before any cursor step, when the payload exceeds 65,535 bytes.
  Bytes encode(int8_t command, const Bytes& payload);
  Bytes encode(const Message& m);

  // --- inbound ---
  // Takes bytes of the inbound stream, up to the end of the next frame, and returns how many it
  // took; once a frame is complete it takes nothing more until the frame is taken, so that a
  // key frame changes the unscrambling of the very next byte. Throws FrameError on a refused
  // frame and GameError when a byte must be unscrambled with no usable key.
  size_t feed(const int8_t* data, size_t n);
  bool hasFrame() const { return ready_; }
  Frame takeFrame();
  // True while a frame has begun and is not complete.
  bool midFrame() const { return stage_ != Stage::command || ready_; }

 private:
  int8_t step(int8_t b, int& cursor);
  // XORs n bytes of in into out (which may be in) with the key from cursor on, and moves the
  // cursor on by n, as n steps would.
  void scrambleRun(int8_t* out, const int8_t* in, size_t n, int& cursor) const;
  int8_t inByte(int8_t b) { return keyReceived() ? unscrambleIn(b) : b; }
  void startPayload(int64_t length);

  enum class Stage { command, realCommand, length, payload };

  Bytes key_;
  // The key repeated from every phase on: keyRun_[c + j] = key_[(c + j) mod len] for c < len and
  // j < runLength_, a multiple of the key's length.
  Bytes keyRun_;
  size_t runLength_ = 0;
  std::atomic<bool> keyReceived_{false};
  int readCursor_ = 0;
  int writeCursor_ = 0;

  // Inbound parse state.
  Stage stage_ = Stage::command;
  bool large_ = false;
  int8_t command_ = 0;
  int lengthBytes_ = 0;  // length bytes still expected
  uint32_t length_ = 0;
  size_t payloadLength_ = 0;
  // The frame's payload bytes so far are payload_[0, have_); the buffer is kept from frame to
  // frame and only grows with bytes that have arrived.
  Bytes payload_;
  size_t have_ = 0;
  bool ready_ = false;
};

}  // namespace qel
