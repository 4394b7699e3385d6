#pragma once
// The scripted server's own wire codec, seen from the server's side: it scrambles what it sends
// to the client (normal and large frames) and unscrambles what the client sends (where the length
// of command -31 stays in clear). Written apart from the client's codec on purpose, so that one
// mistake cannot hide on both sides.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::peer {

using Buf = std::vector<uint8_t>;

struct PeerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The key both ends use, made from the bytes the server sends: k[i] = r[0] ^ ... ^ r[i].
Buf chainKey(const Buf& raw);

// One direction's rolling position over the key.
class Roll {
 public:
  bool on() const { return !key_.empty(); }
  void start(const Buf& key) { key_ = key; }
  size_t pos() const { return pos_; }
  uint8_t apply(uint8_t b);

 private:
  Buf key_;
  size_t pos_ = 0;
};

// A frame as the client sent it, decoded.
struct ClientFrame {
  int8_t command = 0;
  Buf payload;
  bool keyed = false;  // arrived scrambled
  Buf raw;             // the frame's bytes as they came over the wire
};

class PeerWire {
 public:
  // The key exchange: the server's raw key bytes; from then on both directions are scrambled.
  void startKey(const Buf& raw);
  bool keyed() const { return toClient_.on(); }
  size_t toClientPos() const { return toClient_.pos(); }
  size_t fromClientPos() const { return fromClient_.pos(); }

  // Bytes of a frame for the client: normal (2-byte length) or large (marker E0, command,
  // 4-byte length). lengthOverride writes that length in place of the payload's.
  Buf frame(int8_t command, const Buf& payload, bool large = false,
            std::optional<int64_t> lengthOverride = std::nullopt);

  // Appends received bytes; next() gives each complete client frame in order.
  void take(const uint8_t* p, size_t n);
  std::optional<ClientFrame> next();
  size_t pending() const { return in_.size() - at_; }

 private:
  Roll toClient_, fromClient_;
  Buf in_;         // received, still scrambled
  size_t at_ = 0;  // start of the next frame in in_
};

// "E5 00 00"-style text of bytes (for transcripts and messages).
std::string hex(const Buf& b);

}  // namespace qel::peer
