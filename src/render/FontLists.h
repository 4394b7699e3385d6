#pragma once
// The character lists of the bitmap font families: the character at position i of a list is
// drawn with glyph i of the family's glyph file. Shared with the resource generator.
#include <array>
#include <string_view>

namespace qel::fontlists {

// The tahoma families: the space, the digits, punctuation, then the lower-case and upper-case
// letters, each vowel with its toned and modified forms (224 code points). "*" stands twice; a
// look-up finds the first.
inline constexpr std::string_view kTahoma =
    " 0123456789+-*='_?.,<>/[]{}!@#$%^&*():"
    "aáàảãạâấầẩẫậăắằẳẵặbcdđeéèẻẽẹêếềểễệfghiíìỉĩịjklmnoóòỏõọôốồổỗộơớờởỡợpqrstuúùủũụưứừửữựvxyýỳỷỹỵzw"
    "AÁÀẢÃẠĂẰẮẲẴẶÂẤẦẨẪẬBCDĐEÉÈẺẼẸÊẾỀỂỄỆFGHIÍÌỈĨỊJKLMNOÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢPQRSTUÚÙỦŨỤƯỨỪỬỮỰVXYÝỲỶỸỴZW";

// The number families: the space, the digits, "+" and "-" (13 code points).
inline constexpr std::string_view kNumber = " 0123456789+-";

// The small family: the smaller twin, in each of their colours (same suffix, same colour), of the
// pixel fonts of the families it serves, that a caption too wide for its key takes at zoom level 1.
// It draws the tahoma list.
inline constexpr std::string_view kSmallFamily = "tahoma_6";
inline constexpr std::array<std::string_view, 2> kSmallFamilyServes = {"tahoma_7b", "tahoma_7"};

// The code points of a UTF-8 text: its bytes that do not continue a character.
constexpr int codePointCount(std::string_view utf8) {
  int n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}
static_assert(codePointCount(kTahoma) == 224 && codePointCount(kNumber) == 13);

}  // namespace qel::fontlists
