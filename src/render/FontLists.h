#pragma once
// The character lists of the bitmap font families: the character at position i of a list is
// drawn with glyph i of the family's glyph file. Shared with the resource generator.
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

inline constexpr int kTahomaCount = 224;
inline constexpr int kNumberCount = 13;

}  // namespace qel::fontlists
