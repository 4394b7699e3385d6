/*
 * Builds outbound frames and parses the inbound byte stream, applying a rolling XOR with one
 * cursor per direction. Inbound, feed walks through the stages, startPayload checks the length,
 * and ready_ halts parsing until takeFrame resets it. The XOR exists bytewise in step and in bulk
 * in scrambleRun; both must leave the cursor at the same place, or all later bytes of that
 * direction come out wrong. setKey prepares the repeated key that the bulk form reads.
 */
#include "net/FrameCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "net/Message.h"
#include "platform/ByteStream.h"

namespace qel {

namespace {
// Payload storage grows with the bytes that really arrive, never ahead of them by more than this.
constexpr size_t kPayloadReserve = 64 * 1024;
// A payload buffer larger than this is let go once its frame is taken.
constexpr size_t kPayloadKeep = 1024 * 1024;
// The key run covers at least this many bytes, so that a scrambled run goes a word at a time.
constexpr size_t kMinRun = 256;
}  // namespace

Bytes FrameCodec::deriveKey(ByteReader& payload) {
  if (payload.available() == 0) throw KeyError("key message without a count");
  int count = payload.readByte();
  if (count <= 0) throw KeyError("key count " + std::to_string(count));
  if (payload.available() < static_cast<size_t>(count))
    throw KeyError("key of " + std::to_string(count) + " bytes cut short at " +
                   std::to_string(payload.available()));
  Bytes key = payload.readBytes(count);
  // Works in place, as key[i - 1] already holds the XOR of everything before it: received 5, 6, 7
  // become 5, 3, 4.
  for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<int8_t>(key[i] ^ key[i - 1]);
  return key;
}

void FrameCodec::setKey(Bytes key) {
  if (key.empty()) throw KeyError("empty key");
  const size_t len = key.size();
  // Rounds kMinRun up to whole keys: a 10-byte key gives 260, a 300-byte key 300. The extra len
  // bytes below let a run start at any phase without reading past the end.
  runLength_ = (kMinRun + len - 1) / len * len;
  keyRun_.resize(runLength_ + len);
  for (size_t i = 0; i < keyRun_.size(); ++i) keyRun_[i] = key[i % len];
  key_ = std::move(key);
  // Stored last with release order, so a thread that sees the first key's flag also sees key_ and
  // keyRun_ filled.
  keyReceived_.store(true, std::memory_order_release);
}

int8_t FrameCodec::step(int8_t b, int& cursor) {
  if (key_.empty()) throw GameError("no scrambling key");
  if (cursor >= static_cast<int>(key_.size()) || cursor < 0) cursor = 0;
  int8_t out = static_cast<int8_t>(b ^ key_[static_cast<size_t>(cursor)]);
  if (++cursor >= static_cast<int>(key_.size())) cursor = 0;
  return out;
}

void FrameCodec::scrambleRun(int8_t* out, const int8_t* in, size_t n, int& cursor) const {
  const size_t len = key_.size();
  if (len == 0) throw GameError("no scrambling key");
  size_t c = cursor >= 0 && static_cast<size_t>(cursor) < len ? static_cast<size_t>(cursor) : 0;
  // keyRun_ from c on is the key from the cursor's phase; after runLength_ bytes (whole keys)
  // the phase is c again.
  const int8_t* k = keyRun_.data() + c;
  while (n > 0) {
    size_t m = std::min(n, runLength_), j = 0;
    // Each block is loaded before it is stored, so out may equal in, and memcpy lifts any
    // alignment need. A run of 260 bytes takes eight blocks of 32 and four single bytes.
    for (; j + 32 <= m; j += 32) {
      uint64_t a[4], b[4];
      std::memcpy(a, in + j, 32);
      std::memcpy(b, k + j, 32);
      for (int w = 0; w < 4; ++w) a[w] ^= b[w];
      std::memcpy(out + j, a, 32);
    }
    for (; j + 8 <= m; j += 8) {
      uint64_t a, b;
      std::memcpy(&a, in + j, 8);
      std::memcpy(&b, k + j, 8);
      a ^= b;
      std::memcpy(out + j, &a, 8);
    }
    for (; j < m; ++j) out[j] = static_cast<int8_t>(in[j] ^ k[j]);
    in += m;
    out += m;
    n -= m;
    // With a 10-byte key, c = 7 and n = 265, the first pass covers 260 bytes and leaves the phase
    // at 7; the last covers 5 and gives (7 + 5) % 10 = 2.
    if (m < runLength_) c = (c + m) % len;
  }
  cursor = static_cast<int>(c);
}

Bytes FrameCodec::encode(const Message& m) {
  return encode(m.command, m.getData());
}

Bytes FrameCodec::encode(int8_t command, const Bytes& payload) {
  size_t n = payload.size();
  // Tested first because a refused frame never reaches the wire, so it must not move the write
  // cursor.
  if (n > kMaxOutboundPayload)
    throw GameError("outbound payload of " + std::to_string(n) + " bytes exceeds 65535");
  const bool keyed = keyReceived();
  Bytes out;
  out.reserve(3 + n);
  out.push_back(keyed ? scrambleOut(command) : command);
  int8_t hi = static_cast<int8_t>(n >> 8), lo = static_cast<int8_t>(n);
  // For the clear-length command the payload continues at the key byte right after the command's,
  // not two further on.
  if (!keyed || command == kClearLengthCommand) {
    out.push_back(hi);
    out.push_back(lo);
  } else {
    out.push_back(scrambleOut(hi));
    out.push_back(scrambleOut(lo));
  }
  out.insert(out.end(), payload.begin(), payload.end());
  if (keyed && n > 0) scrambleRun(out.data() + 3, out.data() + 3, n, writeCursor_);
  return out;
}

void FrameCodec::startPayload(int64_t length) {
  if (length < 0) throw FrameError("negative frame length " + std::to_string(length));
  if (length > kMaxInboundPayload)
    throw FrameError("frame length " + std::to_string(length) + " exceeds 16 MiB");
  payloadLength_ = static_cast<size_t>(length);
  have_ = 0;
  // A frame without payload is complete now; entering the payload stage would hold it back until
  // another byte arrived.
  if (payloadLength_ == 0) {
    ready_ = true;
    return;
  }
  stage_ = Stage::payload;
}

size_t FrameCodec::feed(const int8_t* data, size_t n) {
  size_t i = 0;
  while (i < n && !ready_) {
    switch (stage_) {
      case Stage::command: {
        int8_t c = inByte(data[i++]);
        if (c == kLargeMarker) {
          large_ = true;
          stage_ = Stage::realCommand;
        } else {
          large_ = false;
          command_ = c;
          stage_ = Stage::length;
          lengthBytes_ = 2;
          length_ = 0;
        }
        break;
      }
      case Stage::realCommand:
        command_ = inByte(data[i++]);
        stage_ = Stage::length;
        lengthBytes_ = 4;
        length_ = 0;
        break;
      case Stage::length: {
        int8_t b = data[i++];
        if (large_ && !keyReceived()) throw FrameError("large frame before the key");
        // The length bytes of the large form always go through the key.
        uint8_t v = static_cast<uint8_t>(large_ ? unscrambleIn(b) : inByte(b));
        // Most significant byte first: 1 then 44 gives 1 * 256 + 44 = 300. In the large form the
        // finished value is read as signed, so four bytes of 0xFF mean -1 and are refused.
        length_ = (length_ << 8) | v;
        if (--lengthBytes_ == 0)
          startPayload(large_ ? static_cast<int64_t>(static_cast<int32_t>(length_))
                              : static_cast<int64_t>(length_));
        break;
      }
      case Stage::payload: {
        size_t take = std::min(n - i, payloadLength_ - have_);
        // The announced length alone reserves little: for a 1,000,000-byte frame whose first 100
        // bytes are here, the buffer grows to 65,536 at most.
        if (payload_.size() < have_ + take)
          payload_.resize(std::min(payloadLength_, std::max(have_ + take, kPayloadReserve)));
        if (keyReceived())
          scrambleRun(payload_.data() + have_, data + i, take, readCursor_);
        else
          std::memcpy(payload_.data() + have_, data + i, take);
        have_ += take;
        i += take;
        if (have_ == payloadLength_) ready_ = true;
        break;
      }
    }
  }
  return i;
}

Frame FrameCodec::takeFrame() {
  if (!ready_) throw GameError("no complete frame");
  Frame f;
  f.command = command_;
  // Copies up to have_ only, since the kept buffer may be longer and still hold bytes of an
  // earlier frame.
  f.payload.assign(payload_.begin(), payload_.begin() + static_cast<std::ptrdiff_t>(have_));
  f.large = large_;
  have_ = 0;
  if (payload_.size() > kPayloadKeep) payload_ = Bytes();
  ready_ = false;
  stage_ = Stage::command;
  return f;
}

}  // namespace qel
