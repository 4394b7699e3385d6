/*
 * Checks two codecs: one that reverses a fixed 51-byte front in place, and a keyed one that turns
 * text into an array of ints and back. Round trips alone would miss a mistake made alike in both
 * directions, so results are also compared with values worked out independently.
 */
#include "platform/Pelmar.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/GameError.h"

namespace qel {
namespace {

Bytes counting(size_t n) {
  Bytes b(n);
  std::iota(b.begin(), b.end(), 0);
  return b;
}

TEST(Pelmar, ScramblerReversesTheFirst51Bytes) {
  for (size_t n : {0u, 1u, 50u, 51u, 52u, 60u}) {
    SCOPED_TRACE(n);
    Bytes b = counting(n);
    Bytes& same = Pelmar::encode(b);
    EXPECT_EQ(&same, &b);
    Bytes expected = counting(n);
    // Shorter buffers stay untouched. At 52 bytes, index 51 still holds 51 while indexes 0 to 50
    // run from 50 down to 0.
    if (n >= 51) std::reverse(expected.begin(), expected.begin() + 51);
    EXPECT_EQ(b, expected);
    if (n >= 51) {
      EXPECT_EQ(b[0], 50);
      EXPECT_EQ(b[25], 25);
      EXPECT_EQ(b[50], 0);
    }
    Pelmar::decode(b);
    EXPECT_EQ(b, counting(n));
  }
  EXPECT_EQ(Pelmar::decode(std::optional<Bytes>()), std::nullopt);
  Bytes sixty = counting(60);
  // A reversal is its own inverse, so decoding the counted bytes gives the same result as encoding
  // them.
  EXPECT_EQ(Pelmar::decode(std::optional<Bytes>(counting(60))), Pelmar::encode(sixty));
}

TEST(Pelmar, AddressDecoderRoundTrips) {
  const char* texts[] = {"", "h", "https://lists.example.org/servers.txt",
                         "http://127.0.0.1:8080/a?b=c&d=%20", "Máy chủ"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    auto enc = Pelmar::encodeStringToIntArrayAdvanced(t, "vorbexa");
    // One int per UTF-16 unit, not per UTF-8 byte.
    EXPECT_EQ(enc.size(), static_cast<size_t>(u16len(t)));
    EXPECT_EQ(Pelmar::decodeIntArrayToStringAdvanced(enc, "vorbexa"), t);
    if (!enc.empty()) {
      EXPECT_NE(Pelmar::decodeIntArrayToStringAdvanced(enc, "xorbexa"), t);
    }
  }
}

TEST(Pelmar, DecoderSteps) {
  // Position 0: mask 0, key character 0. 'A' << 3 = 0x208; ^ 'v' (0x76) = 0x27E; nibbles
  // swapped = 0x20E7.
  EXPECT_EQ(Pelmar::decodeIntArrayToStringAdvanced({0x20E7}, "vorbexa"), "A");
  // The upper 16 bits are dropped.
  EXPECT_EQ(Pelmar::decodeIntArrayToStringAdvanced({0x20E7 | 0x7FFF0000}, "vorbexa"), "A");
  // The key is used cyclically: position 7 uses key character 0 again, plus 7.
  std::string eight = "AAAAAAAA";
  auto enc = Pelmar::encodeStringToIntArrayAdvanced(eight, "vorbexa");
  uint32_t m7 = (7 * Pelmar::kIndexMultiplier) & 0xFFFF;
  uint32_t v = (('A' << 3) ^ ('v' + 7));
  uint32_t swapped = ((v & 0x0F0F) << 4) | ((v & 0xF0F0) >> 4);
  // At position 7, 0x208 ^ 0x7D is 0x275, which swaps to 0x2057 before the position mask goes on.
  EXPECT_EQ(static_cast<uint32_t>(enc[7]), swapped ^ m7);
  EXPECT_THROW(Pelmar::decodeIntArrayToStringAdvanced({1}, ""), GameError);
  // 0x4E00 << 3 is 0x27000, which does not fit the 16 bits the decoder keeps.
  EXPECT_THROW(Pelmar::encodeStringToIntArrayAdvanced("\xe4\xb8\x80", "k"), GameError);  // U+4E00
}

}  // namespace
}  // namespace qel
