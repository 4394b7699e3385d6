#pragma once
// Cutting a server's text once, when it arrives, to what a one-line painter can show, so that a
// text as long as a message carries costs a frame no more than a short one.
#include <cstddef>
#include <string>
#include <string_view>

namespace qel {

class mFont;

// The first n code points of the text (the whole text when it has fewer).
std::string firstCodePoints(std::string_view text, size_t n);
// The longest start of the text, in whole code points, no wider than maxWidth in the font.
std::string widestStart(const mFont& font, std::string_view text, int maxWidth);

}  // namespace qel
