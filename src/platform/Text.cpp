/*
 * Treats UTF-8 strings as if they were UTF-16, so lengths, indexes, order and hashes go by 16-bit
 * code units. The conversions rest on nextCodePoint and appendCodePoint, with toU16 and fromU16
 * built on them; u16at, u16substr and the searches convert the whole text at each call, which is
 * costly in a loop. Lone surrogate halves pass through toU16 and fromU16 as three-byte sequences,
 * so cutting a pair apart loses nothing. Modified UTF-8, case mapping, number parsing and
 * splitting complete the set.
 */
#include "platform/Text.h"

#include <locale.h>
#include <wctype.h>

#include "platform/GameError.h"

namespace qel {

// Needs pos < s.size(). Malformed input yields U+FFFD and moves pos by a single byte, so a loop
// over the text always advances and picks up again at the next valid character. C3 A9 gives (0x03
// << 6) | 0x29 = 0xE9 and moves pos by two.
char32_t nextCodePoint(std::string_view s, size_t& pos) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(pos);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  int n;
  char32_t cp;
  if ((c & 0xE0) == 0xC0) {
    n = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3;
    cp = c & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + n >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= n; ++i) {
    if ((b(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(pos + i) & 0x3F);
  }
  // The smallest value that needs n continuation bytes; anything lower is an overlong form, such
  // as C0 80 for zero.
  static const char32_t minFor[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < minFor[n] || cp > 0x10FFFF) {
    ++pos;
    return 0xFFFD;
  }
  pos += n + 1;
  return cp;  // a surrogate value stays as it is (a lone half from the wire)
}

void appendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    appendCodePoint(out, 0xFFFD);
  }
}

std::string fromCodePoint(char32_t cp) {
  std::string s;
  appendCodePoint(s, cp);
  return s;
}

std::u16string toU16(std::string_view s) {
  std::u16string out;
  // Enough in every case: a code unit takes at least one byte of input, and a surrogate pair takes
  // four.
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    char32_t cp = nextCodePoint(s, pos);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string fromU16(std::u16string_view u) {
  std::string out;
  out.reserve(u.size());
  for (size_t i = 0; i < u.size(); ++i) {
    char32_t c = u[i];
    // Only a high half followed directly by a low half is joined; a half on its own is encoded as
    // it stands.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    appendCodePoint(out, c);
  }
  return out;
}

std::string decodeUtf8(const Bytes& bytes) {
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string out;
  out.reserve(raw.size());
  size_t pos = 0;
  while (pos < raw.size()) {
    char32_t cp = nextCodePoint(raw, pos);
    if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;  // not valid in UTF-8 proper
    appendCodePoint(out, cp);
  }
  return out;
}

Bytes encodeUtf8(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Zero takes two bytes (C0 80), so the output holds no zero byte, and each surrogate half takes
// three: U+1F600 becomes six bytes, not four.
static void appendMutf8Unit(std::string& out, char16_t c) {
  if (c != 0 && c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string toModifiedUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char16_t c : toU16(utf8)) appendMutf8Unit(out, c);
  return out;
}

size_t modifiedUtf8Length(std::string_view utf8) {
  size_t n = 0;
  // The same ranges as in appendMutf8Unit; change both together, or the length will not match what
  // toModifiedUtf8 writes.
  for (char16_t c : toU16(utf8)) n += (c != 0 && c < 0x80) ? 1 : (c < 0x800 ? 2 : 3);
  return n;
}

// The top four bits of the lead byte pick the form: 0 to 7 one byte, 12 and 13 two, 14 three. A
// stray continuation byte (8 to 11) or a four-byte lead (15) throws.
std::string fromModifiedUtf8(std::string_view m) {
  std::u16string u;
  u.reserve(m.size());
  size_t i = 0;
  auto b = [&](size_t k) { return static_cast<unsigned char>(m[k]); };
  while (i < m.size()) {
    unsigned c = b(i);
    switch (c >> 4) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
        u.push_back(static_cast<char16_t>(c));
        i += 1;
        break;
      case 12:
      case 13: {
        if (i + 2 > m.size()) throw TextFormatError("malformed input: partial character at end");
        unsigned c2 = b(i + 1);
        if ((c2 & 0xC0) != 0x80)
          throw TextFormatError("malformed input around byte " + std::to_string(i + 2));
        u.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (c2 & 0x3F)));
        i += 2;
        break;
      }
      case 14: {
        if (i + 3 > m.size()) throw TextFormatError("malformed input: partial character at end");
        unsigned c2 = b(i + 1), c3 = b(i + 2);
        if ((c2 & 0xC0) != 0x80 || (c3 & 0xC0) != 0x80)
          throw TextFormatError("malformed input around byte " + std::to_string(i + 2));
        u.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F)));
        i += 3;
        break;
      }
      default: throw TextFormatError("malformed input around byte " + std::to_string(i));
    }
  }
  // Units are gathered first so that a surrogate pair, stored as two three-byte groups, is joined
  // into one character here.
  return fromU16(u);
}

int u16len(std::string_view s) {
  int n = 0;
  size_t pos = 0;
  while (pos < s.size()) n += nextCodePoint(s, pos) >= 0x10000 ? 2 : 1;
  return n;
}

char16_t u16at(std::string_view s, int index) {
  std::u16string u = toU16(s);
  if (index < 0 || index >= static_cast<int>(u.size()))
    throwIndex(index, static_cast<long long>(u.size()));
  return u[index];
}

std::string u16substr(std::string_view s, int begin) {
  return u16substr(s, begin, u16len(s));
}

// Counts code units, so begin or end may fall inside a surrogate pair; the half left over is kept
// as it is.
std::string u16substr(std::string_view s, int begin, int end) {
  std::u16string u = toU16(s);
  int n = static_cast<int>(u.size());
  if (begin < 0 || end > n || begin > end)
    throw GameError("substring " + std::to_string(begin) + ".." + std::to_string(end) +
                    " of length " + std::to_string(n));
  return fromU16(std::u16string_view(u).substr(begin, end - begin));
}

int u16indexOf(std::string_view s, std::string_view needle, int from) {
  std::u16string u = toU16(s), nd = toU16(needle);
  if (from < 0) from = 0;
  // Past the end only an empty needle is found, and then at the length: "abc" searched for "" from
  // 9 gives 3.
  if (from > static_cast<int>(u.size())) return nd.empty() ? static_cast<int>(u.size()) : -1;
  size_t r = u.find(nd, static_cast<size_t>(from));
  return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

int u16indexOf(std::string_view s, char16_t c, int from) {
  std::u16string u = toU16(s);
  if (from < 0) from = 0;
  for (size_t i = static_cast<size_t>(from); i < u.size(); ++i)
    if (u[i] == c) return static_cast<int>(i);
  return -1;
}

namespace {
// Reads a UTF-8 text as UTF-16 code units, one at a time, without allocating.
class U16Reader {
 public:
  explicit U16Reader(std::string_view s) : s_(s) {}
  bool done() const { return !low_ && pos_ >= s_.size(); }
  char16_t next() {
    if (low_) {
      const char16_t c = low_;
      low_ = 0;
      return c;
    }
    const char32_t cp = nextCodePoint(s_, pos_);
    if (cp < 0x10000) return static_cast<char16_t>(cp);
    low_ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  // Low half still to be handed out; 0 means none, which is unambiguous since a low half is at
  // least 0xDC00.
  char16_t low_ = 0;
};
}  // namespace

// Compares code units, not code points: U+1F600 starts with 0xD83D and so sorts before U+FF5E,
// though its UTF-8 bytes are larger. A text that is the start of the other sorts first.
int u16compare(std::string_view a, std::string_view b) {
  U16Reader ra(a), rb(b);
  while (!ra.done() && !rb.done()) {
    const char16_t ca = ra.next(), cb = rb.next();
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return ra.done() ? (rb.done() ? 0 : -1) : 1;
}

int u16lastIndexOf(std::string_view s, std::string_view needle) {
  std::u16string u = toU16(s), nd = toU16(needle);
  size_t r = u.rfind(nd);
  return r == std::u16string::npos ? -1 : static_cast<int>(r);
}

// The hash of Java's String.hashCode; unsigned arithmetic lets it wrap without undefined
// behaviour. "ab" gives 31 * 97 + 98 = 3105.
int32_t javaHash(std::string_view s) {
  uint32_t h = 0;
  for (char16_t c : toU16(s)) h = 31 * h + c;
  return static_cast<int32_t>(h);
}

namespace {
// Made once and never freed. Null when the system has neither locale; toLower and toUpper then
// change ASCII letters alone.
locale_t utf8Locale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

// Maps one code point to one, so a letter whose other case is two letters cannot be expanded;
// malformed bytes come out as U+FFFD.
template <class F>
std::string mapCase(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) appendCodePoint(out, f(nextCodePoint(s, pos)));
  return out;
}
}  // namespace

std::string toLower(std::string_view s) {
  locale_t l = utf8Locale();
  return mapCase(s, [l](char32_t c) -> char32_t {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return l ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l)) : c;
  });
}

std::string toUpper(std::string_view s) {
  locale_t l = utf8Locale();
  return mapCase(s, [l](char32_t c) -> char32_t {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return l ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), l)) : c;
  });
}

// Strips spaces and control characters up to 0x20 from both ends. The cast matters: where char is
// signed, bytes of non-ASCII characters would be negative and be stripped too.
std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  return std::string(s.substr(b, e - b));
}

bool startsWith(std::string_view s, std::string_view p) {
  return s.starts_with(p);
}
bool endsWith(std::string_view s, std::string_view x) {
  return s.ends_with(x);
}
bool contains(std::string_view s, std::string_view n) {
  return s.find(n) != std::string_view::npos;
}

int64_t parseLong(std::string_view s) {
  if (s.empty()) throw GameError("For input string: \"\"");
  size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
    if (s.size() == 1) throw GameError("For input string: \"" + std::string(s) + "\"");
  }
  // The negative side reaches one further, so that -9223372036854775808 parses.
  uint64_t limit = neg ? 9223372036854775808ull : 9223372036854775807ull;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') throw GameError("For input string: \"" + std::string(s) + "\"");
    unsigned d = static_cast<unsigned>(s[i] - '0');
    // Tests v * 10 + d against limit without computing it, as the product could wrap. With v =
    // 922337203685477580 a final 7 passes for a positive number and 8 throws.
    if (v > (limit - d) / 10) throw GameError("For input string: \"" + std::string(s) + "\"");
    v = v * 10 + d;
  }
  return neg ? static_cast<int64_t>(0ull - v) : static_cast<int64_t>(v);
}

int32_t parseInt(std::string_view s) {
  int64_t v;
  try {
    v = parseLong(s);
  } catch (const GameError&) {
    throw GameError("For input string: \"" + std::string(s) + "\"");
  }
  if (v < INT32_MIN || v > INT32_MAX)
    throw GameError("For input string: \"" + std::string(s) + "\"");
  return static_cast<int32_t>(v);
}

std::optional<int32_t> tryParseInt(std::string_view s) {
  try {
    return parseInt(s);
  } catch (const GameError&) {
    return std::nullopt;
  }
}

std::vector<std::string> splitKeepEmpty(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  // An empty separator would match for ever without moving on, so the text comes back whole.
  if (sep.empty()) {
    out.emplace_back(text);
    return out;
  }
  size_t from = 0;
  for (size_t at; (at = text.find(sep, from)) != std::string_view::npos; from = at + sep.size())
    out.emplace_back(text.substr(from, at - from));
  // Added even when empty: "a," split at "," gives "a" and "", and an empty text gives one empty
  // piece.
  out.emplace_back(text.substr(from));
  return out;
}

}  // namespace qel
