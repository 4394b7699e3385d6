/*
 * Builds the server's frames and splits the client's byte stream into frames, with an xor scramble
 * by a repeating key. Each direction has its own Roll, and startKey sets both to the same chained
 * key. take() buffers whatever arrived, and next() removes one whole frame or leaves everything
 * untouched.
 */
#include "peer/PeerWire.h"

#include <cstdio>

namespace qel::peer {

Buf chainKey(const Buf& raw) {
  Buf k(raw.size());
  uint8_t acc = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Each key byte is the xor of the raw bytes so far: 11 22 33 becomes 11 33 00.
    acc ^= raw[i];
    k[i] = acc;
  }
  return k;
}

uint8_t Roll::apply(uint8_t b) {
  if (key_.empty()) return b;
  // The position runs on across frames, so bytes must pass through here once each and in stream
  // order.
  uint8_t r = b ^ key_[pos_];
  pos_ = (pos_ + 1) % key_.size();
  return r;
}

void PeerWire::startKey(const Buf& raw) {
  Buf k = chainKey(raw);
  toClient_.start(k);
  fromClient_.start(k);
}

Buf PeerWire::frame(int8_t command, const Buf& payload, bool large,
                    std::optional<int64_t> lengthOverride) {
  // An override changes only the length in the header; the payload still follows in full.
  const int64_t len = lengthOverride ? *lengthOverride : static_cast<int64_t>(payload.size());
  Buf out;
  auto put = [&](uint8_t b) { out.push_back(toClient_.apply(b)); };
  if (large) {
    put(0xE0);
    put(static_cast<uint8_t>(command));
    uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(len));
    put(static_cast<uint8_t>(v >> 24));
    put(static_cast<uint8_t>(v >> 16));
    put(static_cast<uint8_t>(v >> 8));
    put(static_cast<uint8_t>(v));
  } else {
    put(static_cast<uint8_t>(command));
    put(static_cast<uint8_t>((len >> 8) & 0xFF));
    put(static_cast<uint8_t>(len & 0xFF));
  }
  for (uint8_t b : payload) put(b);
  return out;
}

void PeerWire::take(const uint8_t* p, size_t n) {
  if (at_ > 0 && at_ == in_.size()) {
    in_.clear();
    at_ = 0;
  }
  in_.insert(in_.end(), p, p + n);
}

std::optional<ClientFrame> PeerWire::next() {
  if (pending() < 3) return std::nullopt;
  Roll r = fromClient_;  // committed only when the whole frame is here
  const bool keyed = r.on();
  size_t i = at_;
  ClientFrame f;
  f.keyed = keyed;
  f.command = static_cast<int8_t>(r.apply(in_[i++]));
  size_t len;
  // For this command the length is read in clear and does not advance the key, while the payload
  // is still unscrambled.
  if (f.command == -31) {
    len = (static_cast<size_t>(in_[i]) << 8) | in_[i + 1];
  } else {
    uint8_t hi = r.apply(in_[i]);
    uint8_t lo = r.apply(in_[i + 1]);
    len = (static_cast<size_t>(hi) << 8) | lo;
  }
  i += 2;
  if (in_.size() - i < len) return std::nullopt;
  f.payload.reserve(len);
  for (size_t k = 0; k < len; ++k) f.payload.push_back(r.apply(in_[i + k]));
  f.raw.assign(in_.begin() + static_cast<long>(at_), in_.begin() + static_cast<long>(i + len));
  at_ = i + len;
  fromClient_ = r;
  return f;
}

std::string hex(const Buf& b) {
  std::string s;
  char tmp[4];
  for (size_t i = 0; i < b.size(); ++i) {
    std::snprintf(tmp, sizeof tmp, "%02X", b[i]);
    if (i) s += ' ';
    s += tmp;
  }
  return s;
}

}  // namespace qel::peer
