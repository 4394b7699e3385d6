#pragma once
// Text helpers. Texts are std::string holding UTF-8; where the game counts characters (lengths,
// carets, substrings, hashes) it counts UTF-16 code units, and so do these helpers. A lone
// surrogate (possible in texts from the wire) is kept as its three-byte form so texts round-trip.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

using Bytes = std::vector<int8_t>;

// UTF-8 <-> UTF-16. Malformed UTF-8 bytes become U+FFFD.
std::u16string toU16(std::string_view utf8);
std::string fromU16(std::u16string_view u16);

// Decodes bytes as UTF-8, malformed sequences becoming U+FFFD (the records' text form).
std::string decodeUtf8(const Bytes& bytes);
Bytes encodeUtf8(std::string_view text);

// Modified UTF-8 (the wire and record form): NUL as C0 80, characters beyond U+FFFF as two
// three-byte surrogate halves. fromModifiedUtf8 throws GameError on malformed input.
std::string toModifiedUtf8(std::string_view utf8);
std::string fromModifiedUtf8(std::string_view mutf8);
// The byte count of the modified UTF-8 form.
size_t modifiedUtf8Length(std::string_view utf8);

// Next code point of a UTF-8 text at byte offset pos (moved past it); malformed bytes give
// U+FFFD one byte at a time.
char32_t nextCodePoint(std::string_view s, size_t& pos);
void appendCodePoint(std::string& out, char32_t cp);
std::string fromCodePoint(char32_t cp);

// UTF-16 views of a UTF-8 text, with the game's bounds rules (GameError when out of range).
int u16len(std::string_view s);
char16_t u16at(std::string_view s, int index);
std::string u16substr(std::string_view s, int begin);
std::string u16substr(std::string_view s, int begin, int end);
int u16indexOf(std::string_view s, std::string_view needle, int from = 0);
int u16lastIndexOf(std::string_view s, std::string_view needle);
int u16indexOf(std::string_view s, char16_t c, int from = 0);
// Orders two texts by their UTF-16 code units, the first differing unit deciding and a text
// that starts a longer one first; no locale, no allocation. Negative, 0 or positive.
int u16compare(std::string_view a, std::string_view b);

// The game's string hash (s[0]*31^(n-1) + ... over UTF-16 units, wrapping).
int32_t javaHash(std::string_view s);

// Lower and upper case as the game's text class does for the scripts it shows (Latin, Latin
// Extended and Vietnamese, Greek, Cyrillic); other characters stay.
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
// Trims characters up to and including U+0020 from both ends.
std::string trim(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
bool contains(std::string_view s, std::string_view needle);

// The pieces of text between the separators, empty pieces kept (a leading, trailing or doubled
// separator gives empty pieces; the empty text gives one empty piece). Works in one pass, with no
// recursion, whatever the length. An empty separator gives the whole text as one piece.
std::vector<std::string> splitKeepEmpty(std::string_view text, std::string_view sep);

// Decimal parse of a 32-bit (or 64-bit) signed integer: an optional sign and digits only; throws
// GameError (the game's number-format failure) otherwise.
int32_t parseInt(std::string_view s);
int64_t parseLong(std::string_view s);
// parseInt without the throw: none for a text that is no 32-bit decimal number.
std::optional<int32_t> tryParseInt(std::string_view s);

}  // namespace qel
