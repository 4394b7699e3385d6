/*
 * Converts payload values to and from big-endian bytes, and texts between UTF-8 and modified
 * UTF-8. Writing a text decodes it to code points, splits large ones into surrogates and encodes
 * each 16-bit unit; reading gathers the units first and then joins the pairs. PeerReader holds a
 * reference to its buffer, which must outlive it, and its reads all pass through the bounds check
 * in take().
 */
#include "peer/PeerBytes.h"

namespace qel::peer {

namespace {

// The length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes there are not
// a well-formed sequence.
size_t utf8At(const std::string& s, size_t i, char32_t& cp) {
  auto u = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = u(i);
  // The leading bits give the length. E2 82 AC: E2 means 3 bytes and leaves 2 after the mask 0F,
  // then 0x82, then 0x20AC.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  cp = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((u(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (u(i + k) & 0x3F);
  }
  // The smallest code point for each length rejects overlong forms: C0 80 decodes to 0, below
  // 0x80, and counts as malformed.
  static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= least[n] && cp <= 0x10FFFF ? n : 0;
}

void put16(Buf& out, char32_t u) {
  // Zero is sent to the two-byte branch, so encoded text holds no zero byte. There is no four-byte
  // form; callers split larger code points first.
  if (u != 0 && u < 0x80) {
    out.push_back(static_cast<uint8_t>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<uint8_t>(0xC0 | (u >> 6)));
    out.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<uint8_t>(0xE0 | (u >> 12)));
    out.push_back(static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
  }
}

void putUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

Buf modifiedUtf8(const std::string& utf8) {
  Buf out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    size_t n = utf8At(utf8, i, cp);
    if (n == 0) {
      out.push_back(static_cast<uint8_t>(utf8[i++]));  // not UTF-8: as it is
      continue;
    }
    i += n;
    if (cp >= 0x10000) {
      // U+1F600 leaves v = 0xF600, which gives the units D83D and DE00.
      char32_t v = cp - 0x10000;
      put16(out, 0xD800 + (v >> 10));
      put16(out, 0xDC00 + (v & 0x3FF));
    } else {
      put16(out, cp);
    }
  }
  return out;
}

std::string fromModifiedUtf8(const Buf& m) {
  std::u16string units;
  for (size_t i = 0; i < m.size();) {
    uint8_t b = m[i];
    if (b < 0x80) {
      units.push_back(b);
      i += 1;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < m.size()) {
      units.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (m[i + 1] & 0x3F)));
      i += 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < m.size()) {
      units.push_back(
          static_cast<char16_t>(((b & 0x0F) << 12) | ((m[i + 1] & 0x3F) << 6) | (m[i + 2] & 0x3F)));
      i += 3;
    } else {
      // Reached by a sequence cut off at the end, a stray continuation byte, or a four-byte UTF-8
      // lead such as F0.
      throw PeerError("bad modified UTF-8");
    }
  }
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t u = units[i];
    // D83D DE00 joins to 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner is written
    // alone as three bytes.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    putUtf8(out, u);
  }
  return out;
}

uint8_t PeerReader::take() {
  if (at_ >= b_.size()) throw PeerError("request payload ends early");
  return b_[at_++];
}

int PeerReader::i16() {
  // Read in its own statement because C++ does not fix the order in which two take() calls within
  // one | would run. FF FE gives -2.
  int hi = take();
  return static_cast<int16_t>((hi << 8) | take());
}

int PeerReader::i32() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | take();
  return static_cast<int32_t>(v);
}

bool PeerReader::boolean() {
  int v = take();
  if (v > 1) throw PeerError("not a boolean: " + std::to_string(v));
  return v == 1;
}

std::string PeerReader::utf() {
  size_t n = static_cast<size_t>(take()) << 8;
  n |= take();
  Buf m;
  for (size_t i = 0; i < n; ++i) m.push_back(take());
  return fromModifiedUtf8(m);
}

PeerWriter& PeerWriter::i8(int v) {
  b_.push_back(static_cast<uint8_t>(v));
  return *this;
}

PeerWriter& PeerWriter::i16(int v) {
  b_.push_back(static_cast<uint8_t>(v >> 8));
  b_.push_back(static_cast<uint8_t>(v));
  return *this;
}

PeerWriter& PeerWriter::i32(int64_t v) {
  for (int s = 24; s >= 0; s -= 8) b_.push_back(static_cast<uint8_t>(v >> s));
  return *this;
}

PeerWriter& PeerWriter::i64(int64_t v) {
  for (int s = 56; s >= 0; s -= 8) b_.push_back(static_cast<uint8_t>(v >> s));
  return *this;
}

PeerWriter& PeerWriter::utf(const std::string& s) {
  Buf m = modifiedUtf8(s);
  // The limit counts encoded bytes: 22,000 characters of three bytes make 66,000 and throw.
  if (m.size() > 0xFFFF) throw PeerError("text too long for its 16-bit count");
  i16(static_cast<int>(m.size()));
  return bytes(m);
}

PeerWriter& PeerWriter::bytes(const Buf& b) {
  b_.insert(b_.end(), b.begin(), b.end());
  return *this;
}

}  // namespace qel::peer
