#pragma once
// The scripted server's own big-endian reading and writing of payloads, written apart from the
// client's streams: texts are a 16-bit byte count and their modified UTF-8 (NUL as C0 80, a
// character beyond U+FFFF as its two surrogate halves of three bytes each).
#include <cstdint>
#include <string>

#include "peer/PeerWire.h"

namespace qel::peer {

// Big-endian reads of a request payload. Throws PeerError when the payload ends early.
class PeerReader {
 public:
  explicit PeerReader(const Buf& b) : b_(b) {}
  int i8() { return static_cast<int8_t>(take()); }
  int u8() { return take(); }
  int i16();
  int i32();
  bool boolean();
  // The text decoded from its modified UTF-8 into UTF-8.
  std::string utf();
  bool atEnd() const { return at_ == b_.size(); }
  size_t left() const { return b_.size() - at_; }

 private:
  uint8_t take();
  const Buf& b_;
  size_t at_ = 0;
};

// Big-endian writes of an answer payload.
class PeerWriter {
 public:
  PeerWriter& i8(int v);
  PeerWriter& u8(int v) { return i8(v); }
  PeerWriter& i16(int v);
  PeerWriter& i32(int64_t v);
  PeerWriter& i64(int64_t v);
  PeerWriter& boolean(bool v) { return i8(v ? 1 : 0); }
  // A UTF-8 text as its byte count and modified UTF-8 (see modifiedUtf8).
  PeerWriter& utf(const std::string& s);
  PeerWriter& bytes(const Buf& b);
  const Buf& view() const { return b_; }
  Buf take() { return std::move(b_); }

 private:
  Buf b_;
};

// The modified UTF-8 of a UTF-8 text (bytes that are not UTF-8 are written as they are, for the
// malformed-text cases), and back.
Buf modifiedUtf8(const std::string& utf8);
std::string fromModifiedUtf8(const Buf& m);

}  // namespace qel::peer
