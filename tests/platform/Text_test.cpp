/*
 * Checks the byte streams and the text and number helpers against exact bytes, UTF-16 indices and
 * limit values. Strings are held as UTF-8 but measured, cut and compared in 16-bit units, and they
 * go on the wire as modified UTF-8 behind a 16-bit byte count. The stream tests write with a
 * ByteWriter and read the same bytes back with a ByteReader, so both directions must agree. Bad
 * input is expected to surface as GameError.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include "platform/ByteStream.h"
#include "platform/GameError.h"

namespace qel {
namespace {

std::string hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a signed byte such as 0xC8 would shift to a negative index into the
  // digit table.
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

std::string hexBytes(const Bytes& b) {
  return hex(std::string(b.begin(), b.end()));
}

TEST(ModifiedUtf8, WireForms) {
  // A zero character takes two bytes, C0 80, so no zero byte appears in the text part. Characters
  // beyond 0xFFFF are split first: U+1F600 becomes D83D and DE00, and each half is then written in
  // the 3-byte form.
  struct Case {
    std::string text;
    std::string wire;  // with the 16-bit count
  } cases[] = {
      {"", "00 00"},
      {std::string("\0", 1), "00 02 C0 80"},
      {"A", "00 01 41"},
      {"\xC3\xA9", "00 02 C3 A9"},                      // é
      {"\xE1\xBB\x87", "00 03 E1 BB 87"},               // ệ
      {"\xF0\x9F\x98\x80", "00 06 ED A0 BD ED B8 80"},  // U+1F600 as two surrogate halves
  };
  for (const auto& c : cases) {
    ByteWriter w;
    w.writeUTF(c.text);
    EXPECT_EQ(hexBytes(w.bytes()), c.wire) << c.wire;
    ByteReader r(w.bytes());
    EXPECT_EQ(r.readUTF(), c.text) << c.wire;
    // Nothing may be left over, which shows that the count covers exactly the encoded bytes.
    EXPECT_EQ(r.available(), 0u);
  }
}

TEST(ModifiedUtf8, MalformedAndShortInputThrow) {
  const std::vector<Bytes> bad = {
      {0x00, 0x01, static_cast<int8_t>(0x80)},        // continuation byte alone
      {0x00, 0x02, static_cast<int8_t>(0xC3), 0x41},  // bad continuation
      {0x00, 0x02, static_cast<int8_t>(0xE1), static_cast<int8_t>(0xBB)},  // cut 3-byte form
      {0x00, 0x01, static_cast<int8_t>(0xF0)},  // 4-byte lead not allowed
      {0x00, 0x05, 0x41},                       // count beyond data
      {0x00},                                   // count cut
  };
  for (const auto& b : bad) {
    ByteReader r(b);
    EXPECT_THROW(r.readUTF(), GameError) << hexBytes(b);
  }
}

TEST(ModifiedUtf8, TooLongTextRefused) {
  ByteWriter w;
  // 65535 is the largest value the 16-bit count can hold.
  EXPECT_NO_THROW(w.writeUTF(std::string(65535, 'a')));
  EXPECT_THROW(w.writeUTF(std::string(65536, 'a')), GameError);
  // The limit applies to encoded bytes, not to the string's own size. This text has 58002 bytes in
  // memory, but each of its 8000 zero characters doubles on the wire: 30000 + 20000 + 2 + 16000 =
  // 66002.
  EXPECT_THROW(w.writeUTF(std::string(30000, '\x01') + std::string(20000, 'x') + "\xC3\xA9" +
                          std::string(8000, '\0')),
               GameError);
}

TEST(ModifiedUtf8, LoneSurrogateRoundTrips) {
  // ED A0 80 decodes to 0xD800, a high surrogate without its partner. It must survive reading and
  // writing unchanged instead of being replaced or refused.
  Bytes wire = {0x00, 0x03, static_cast<int8_t>(0xED), static_cast<int8_t>(0xA0),
                static_cast<int8_t>(0x80)};
  ByteReader r(wire);
  std::string s = r.readUTF();
  EXPECT_EQ(u16len(s), 1);
  EXPECT_EQ(u16at(s, 0), 0xD800);
  ByteWriter w;
  w.writeUTF(s);
  EXPECT_EQ(w.bytes(), wire);
}

TEST(ByteStream, BigEndianIntegersAndEndOfData) {
  ByteWriter w;
  w.writeByte(200);
  w.writeShort(-2);
  w.writeInt(0x01020304);
  w.writeLong(-1);
  w.writeBoolean(true);
  EXPECT_EQ(hexBytes(w.bytes()), "C8 FF FE 01 02 03 04 FF FF FF FF FF FF FF FF 01");
  ByteReader r(w.bytes());
  // The byte written as 200 comes back signed: 200 - 256 = -56.
  EXPECT_EQ(r.readByte(), -56);
  EXPECT_EQ(r.readShort(), -2);
  EXPECT_EQ(r.readInt(), 0x01020304);
  EXPECT_EQ(r.readLong(), -1);
  EXPECT_TRUE(r.readBoolean());
  EXPECT_THROW(r.readByte(), GameError);
  ByteReader shortInt(Bytes{1, 2, 3});
  EXPECT_THROW(shortInt.readInt(), GameError);
  EXPECT_EQ(shortInt.position(), 0u);  // a failed read takes nothing
  EXPECT_THROW(shortInt.readBytes(4), GameError);
  EXPECT_THROW(shortInt.readBytes(-1), GameError);
  // Succeeds only because the refused reads above left the position at 0.
  EXPECT_EQ(shortInt.readBytes(3), (Bytes{1, 2, 3}));
  int8_t buf[4];
  // At the end of the data a buffer read reports -1, where the typed reads throw.
  EXPECT_EQ(shortInt.read(buf, 4), -1);
}

TEST(Utf16, LengthsIndicesAndSubstrings) {
  // Nine bytes but five units: a is 0, ệ is 1, the surrogate pair is 2 and 3, z is 4.
  const std::string s = "a\xE1\xBB\x87\xF0\x9F\x98\x80z";  // a, ệ, U+1F600, z
  EXPECT_EQ(u16len(s), 5);
  EXPECT_EQ(u16at(s, 1), 0x1EC7);
  EXPECT_EQ(u16at(s, 2), 0xD83D);
  EXPECT_EQ(u16substr(s, 1, 2), "\xE1\xBB\x87");
  EXPECT_EQ(u16substr(s, 4), "z");
  // A start equal to the length is allowed and gives empty text; an end before the start or past
  // the length throws.
  EXPECT_EQ(u16substr(s, 5), "");
  EXPECT_THROW(u16substr(s, 2, 1), GameError);
  EXPECT_THROW(u16substr(s, 0, 6), GameError);
  EXPECT_THROW(u16at(s, 5), GameError);
  EXPECT_EQ(u16indexOf(s, "z"), 4);
  EXPECT_EQ(u16indexOf(s, "q"), -1);
  EXPECT_EQ(u16indexOf("a,b,c", ",", 2), 3);
  EXPECT_EQ(u16lastIndexOf("a,b,c", ","), 3);
  EXPECT_EQ(fromU16(toU16(s)), s);
}

TEST(Utf16, CompareByCodeUnits) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"", "", 0},
      {"abc", "abc", 0},
      {"ab", "abc", -1},
      {"", "a", -1},
      {"Abc", "abc", -1},
      {"Z", "a", -1},
      {"abc", "\u00C1bc", -1},
      // By code units, not code points: a surrogate pair orders below U+FF01.
      {"\U0001F600", "\uFF01", -1},
      {"b", "a", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int r = u16compare(c.a, c.b);
    // Only the sign of the result is compared, so the size of the difference is left open. The
    // swapped call must give the opposite sign.
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    const int back = u16compare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

TEST(Utf16, JavaHashAndCase) {
  EXPECT_EQ(javaHash(""), 0);
  // 97 * 31 * 31 + 98 * 31 + 99 = 96354.
  EXPECT_EQ(javaHash("abc"), 96354);
  EXPECT_EQ(javaHash("polygenelubricants"), INT32_MIN);  // wraps
  EXPECT_EQ(toLower("ĐẶNG Văn"), "đặng văn");
  EXPECT_EQ(toUpper("ưởng"), "ƯỞNG");
  EXPECT_EQ(trim(" \t x y \n"), "x y");
}

TEST(Numbers, ParseAndCheckedDivision) {
  struct {
    const char* s;
    bool ok;
    int32_t v;
  } cases[] = {{"0", true, 0},
               {"-15", true, -15},
               {"+7", true, 7},
               {"2147483647", true, INT32_MAX},
               {"-2147483648", true, INT32_MIN},
               {"2147483648", false, 0},
               {"", false, 0},
               {"-", false, 0},
               {" 1", false, 0},
               {"1a", false, 0},
               {"15;x", false, 0}};
  for (const auto& c : cases) {
    if (c.ok)
      EXPECT_EQ(parseInt(c.s), c.v) << c.s;
    else
      EXPECT_THROW(parseInt(c.s), GameError) << c.s;
  }
  // Division rounds toward zero and the remainder takes the sign of the dividend: -3 * 2 + -1 =
  // -7.
  EXPECT_EQ(idiv(-7, 2), -3);
  EXPECT_EQ(imod(-7, 2), -1);
  // The true quotient, 2147483648, does not fit in 32 bits and the plain C++ division would be
  // undefined, so the helper has to wrap it.
  EXPECT_EQ(idiv(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(imod(INT32_MIN, -1), 0);
  EXPECT_THROW(idiv(1, 0), GameError);
  EXPECT_THROW(imod(1, 0), GameError);
  EXPECT_THROW(ldiv(1, 0), GameError);
  std::vector<int> v{1, 2};
  EXPECT_EQ(at(v, 1), 2);
  EXPECT_THROW(at(v, 2), GameError);
  EXPECT_THROW(at(v, -1), GameError);
  int* none = nullptr;
  EXPECT_THROW(need(none), GameError);
}

}  // namespace
}  // namespace qel
