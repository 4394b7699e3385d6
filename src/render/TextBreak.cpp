/*
 * Turns UTF-8 into code points, grows a line one code point at a time and asks the caller's width
 * function whether it still fits. Each try rebuilds and measures the whole candidate, so the cost
 * rises with the square of the line length.
 */
#include "render/TextBreak.h"

#include "platform/Text.h"

namespace qel {

namespace {

std::string join(const std::u32string& cps, size_t from, size_t to) {
  std::string s;
  for (size_t k = from; k < to; ++k) appendCodePoint(s, cps[k]);
  return s;
}

}  // namespace

std::u32string toCodePoints(std::string_view text) {
  std::u32string out;
  for (size_t p = 0; p < text.size();) out.push_back(nextCodePoint(text, p));
  return out;
}

std::vector<std::string> breakLines(std::string_view text, int maxWidth, bool breakAtBackspace,
                                    const std::function<int(std::string_view)>& width) {
  std::u32string s = toCodePoints(text);
  std::vector<std::string> out;
  size_t start = 0;  // the current line is s[start, i)
  size_t i = 0;
  while (i < s.size()) {
    char32_t c = s[i];
    if (c == U'\n' || (breakAtBackspace && c == U'\b')) {
      out.push_back(join(s, start, i));
      start = ++i;
      continue;
    }
    std::string candidate = join(s, start, i + 1);
    if (width(candidate) > maxWidth) {
      size_t space = std::u32string::npos;
      // The search includes the character that overflowed. With one unit per character and width
      // 3, "ab cd" overflows at c, emits "ab" and restarts at c.
      for (size_t k = i + 1; k-- > start;)
        if (s[k] == U' ') {
          space = k;
          break;
        }
      if (space != std::u32string::npos) {
        out.push_back(join(s, start, space));
        i = space + 1;
      } else if (i > start) {
        // i stays put, so the character that did not fit is measured again as the start of the
        // next line.
        out.push_back(join(s, start, i));
      } else {
        out.emplace_back();
        ++i;
      }
      start = i;
      continue;
    }
    // Reached only when the last character fits; a text ending in a line feed adds no further
    // empty line.
    if (i + 1 == s.size()) {
      bool visible = false;
      for (size_t k = start; k <= i; ++k) visible = visible || s[k] > U' ';
      if (visible) out.push_back(std::move(candidate));
    }
    ++i;
  }
  return out;
}

}  // namespace qel
