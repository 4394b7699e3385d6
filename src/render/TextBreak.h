#pragma once
// The game's line-breaking rule, shared by the bitmap and the system fonts. Steps by code point,
// so a UTF-8 sequence is never split.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The code points of a UTF-8 text (malformed bytes give U+FFFD).
std::u32string toCodePoints(std::string_view text);

// Breaks text into lines no wider than maxWidth as measured: a line feed (and U+0008 when
// breakAtBackspace) ends a line, even an empty one; a character that does not fit breaks after
// the last space of the line (the space is dropped), else before that character, and a character
// wider than maxWidth on its own gives an empty line and is dropped; the last line is kept only
// when it holds a character above U+0020.
std::vector<std::string> breakLines(std::string_view text, int maxWidth, bool breakAtBackspace,
                                    const std::function<int(std::string_view)>& width);

}  // namespace qel
