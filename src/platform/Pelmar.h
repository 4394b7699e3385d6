#pragma once
// Two small transforms: the decoder of the enciphered server-list address (an array of integers
// under a key), with its encoder for our own address, and the scrambler of two settings records
// (the first 51 bytes reversed; applying it twice restores the data).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace qel {

// The server-list address decoder and the settings records' scrambler.
class Pelmar {
 public:
  static constexpr uint32_t kIndexMultiplier = 0x9E3B;
  static constexpr int kResultShift = 3;
  static constexpr int kScrambled = 51;

  // One character per element. GameError for an empty key.
  static std::string decodeIntArrayToStringAdvanced(const std::vector<int32_t>& data,
                                                    std::string_view key);
  // The inverse, for making the enciphered form of an address. GameError for an empty key or a
  // character that the form cannot carry (code 8192 or more, or a key
  // character plus position beyond 16 bits, or a text longer than 65,000).
  static std::vector<int32_t> encodeStringToIntArrayAdvanced(std::string_view text,
                                                             std::string_view key);

  // Reverse the first 51 bytes in place; shorter data stays as it is.
  static Bytes& encode(Bytes& data);
  static Bytes& decode(Bytes& data);
  // A missing record stays missing.
  static std::optional<Bytes> decode(std::optional<Bytes> data);
};

}  // namespace qel
