#include "platform/Pelmar.h"

#include <algorithm>

#include "platform/GameError.h"

namespace qel {

namespace {

uint32_t mask(uint32_t i) {
  return (i * Pelmar::kIndexMultiplier) & 0xFFFF;
}

// Swaps the two 4-bit halves of both bytes of a 16-bit value.
uint32_t swapNibbles(uint32_t v) {
  return ((v & 0x0F0F) << 4) | ((v & 0xF0F0) >> 4);
}

std::u16string keyOf(std::string_view key) {
  std::u16string k = toU16(key);
  if (k.empty()) throw GameError("empty key");
  return k;
}

}  // namespace

std::string Pelmar::decodeIntArrayToStringAdvanced(const std::vector<int32_t>& data,
                                                   std::string_view key) {
  std::u16string k = keyOf(key);
  std::u16string out;
  out.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    uint32_t v =
        swapNibbles((static_cast<uint32_t>(data[i]) ^ mask(static_cast<uint32_t>(i))) & 0xFFFF);
    v ^= static_cast<uint32_t>(k[i % k.size()]) + static_cast<uint32_t>(i);
    out.push_back(static_cast<char16_t>(v >> kResultShift));
  }
  return fromU16(out);
}

std::vector<int32_t> Pelmar::encodeStringToIntArrayAdvanced(std::string_view text,
                                                            std::string_view key) {
  std::u16string k = keyOf(key);
  std::u16string plain = toU16(text);
  if (plain.size() > 65000) throw GameError("text too long to encipher");
  std::vector<int32_t> out;
  out.reserve(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    uint32_t c = plain[i];
    if (c >= (1u << (16 - kResultShift))) throw GameError("character cannot be enciphered");
    uint32_t v =
        (c << kResultShift) ^ (static_cast<uint32_t>(k[i % k.size()]) + static_cast<uint32_t>(i));
    if (v > 0xFFFF) throw GameError("character cannot be enciphered");
    out.push_back(static_cast<int32_t>(swapNibbles(v) ^ mask(static_cast<uint32_t>(i))));
  }
  return out;
}

Bytes& Pelmar::encode(Bytes& data) {
  if (data.size() >= kScrambled) std::reverse(data.begin(), data.begin() + kScrambled);
  return data;
}

Bytes& Pelmar::decode(Bytes& data) {
  return encode(data);
}

std::optional<Bytes> Pelmar::decode(std::optional<Bytes> data) {
  if (data) encode(*data);
  return data;
}

}  // namespace qel
