#include "net/FrameCodec.h"

#include <algorithm>
#include <string>

#include "net/Message.h"
#include "platform/ByteStream.h"

namespace qel {

namespace {
// Payload storage grows with the bytes that really arrive, never ahead of them by more than this.
constexpr size_t kPayloadReserve = 64 * 1024;
}  // namespace

Bytes FrameCodec::deriveKey(ByteReader& payload) {
  if (payload.available() == 0) throw KeyError("key message without a count");
  int count = payload.readByte();
  if (count <= 0) throw KeyError("key count " + std::to_string(count));
  if (payload.available() < static_cast<size_t>(count))
    throw KeyError("key of " + std::to_string(count) + " bytes cut short at " +
                   std::to_string(payload.available()));
  Bytes key = payload.readBytes(count);
  for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<int8_t>(key[i] ^ key[i - 1]);
  return key;
}

void FrameCodec::setKey(Bytes key) {
  if (key.empty()) throw KeyError("empty key");
  key_ = std::move(key);
  keyReceived_.store(true, std::memory_order_release);
}

int8_t FrameCodec::step(int8_t b, int& cursor) {
  if (key_.empty()) throw GameError("no scrambling key");
  if (cursor >= static_cast<int>(key_.size()) || cursor < 0) cursor = 0;
  int8_t out = static_cast<int8_t>(b ^ key_[static_cast<size_t>(cursor)]);
  if (++cursor >= static_cast<int>(key_.size())) cursor = 0;
  return out;
}

void FrameCodec::unscrambleInto(int8_t* out, const int8_t* in, size_t n) {
  // The rolling step of unscrambleIn, over a run of bytes.
  const size_t len = key_.size();
  if (len == 0) throw GameError("no scrambling key");
  size_t c = readCursor_ >= 0 && static_cast<size_t>(readCursor_) < len
                 ? static_cast<size_t>(readCursor_)
                 : 0;
  const int8_t* k = key_.data();
  for (size_t j = 0; j < n; ++j) {
    out[j] = static_cast<int8_t>(in[j] ^ k[c]);
    if (++c == len) c = 0;
  }
  readCursor_ = static_cast<int>(c);
}

Bytes FrameCodec::encode(const Message& m) {
  return encode(m.command, m.getData());
}

Bytes FrameCodec::encode(int8_t command, const Bytes& payload) {
  size_t n = payload.size();
  if (n > kMaxOutboundPayload)
    throw GameError("outbound payload of " + std::to_string(n) + " bytes exceeds 65535");
  const bool keyed = keyReceived();
  Bytes out;
  out.reserve(3 + n);
  out.push_back(keyed ? scrambleOut(command) : command);
  int8_t hi = static_cast<int8_t>(n >> 8), lo = static_cast<int8_t>(n);
  if (!keyed || command == kClearLengthCommand) {
    out.push_back(hi);
    out.push_back(lo);
  } else {
    out.push_back(scrambleOut(hi));
    out.push_back(scrambleOut(lo));
  }
  if (keyed) {
    for (int8_t b : payload) out.push_back(scrambleOut(b));
  } else {
    out.insert(out.end(), payload.begin(), payload.end());
  }
  return out;
}

void FrameCodec::startPayload(int64_t length) {
  if (length < 0) throw FrameError("negative frame length " + std::to_string(length));
  if (length > kMaxInboundPayload)
    throw FrameError("frame length " + std::to_string(length) + " exceeds 16 MiB");
  payloadLength_ = static_cast<size_t>(length);
  payload_.clear();
  if (payloadLength_ == 0) {
    ready_ = true;
    return;
  }
  payload_.reserve(std::min(payloadLength_, kPayloadReserve));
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
        length_ = (length_ << 8) | v;
        if (--lengthBytes_ == 0)
          startPayload(large_ ? static_cast<int64_t>(static_cast<int32_t>(length_))
                              : static_cast<int64_t>(length_));
        break;
      }
      case Stage::payload: {
        size_t have = payload_.size();
        size_t take = std::min(n - i, payloadLength_ - have);
        if (keyReceived()) {
          payload_.resize(have + take);
          unscrambleInto(payload_.data() + have, data + i, take);
        } else {
          payload_.insert(payload_.end(), data + i, data + i + take);
        }
        i += take;
        if (payload_.size() == payloadLength_) ready_ = true;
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
  f.payload = std::move(payload_);
  f.large = large_;
  payload_ = Bytes();
  ready_ = false;
  stage_ = Stage::command;
  return f;
}

}  // namespace qel
