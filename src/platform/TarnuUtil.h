#pragma once
// Static helpers of the game code: the slot's second random generator, the reader of
// length-prefixed byte arrays, number grouping, duration texts, replacing and splitting.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/Random.h"

namespace qel {

// The slot's second random generator (TarnuUtil::st()).
struct TarnuUtilState {
  Random randomz;
};

// The game code's static helpers.
class TarnuUtil {
 public:
  static TarnuUtilState& st();
  static Random& randomz() { return st().randomz; }

  // A 4-byte big-endian length n and n bytes. None, the failure printed, when the data ends
  // inside the length or n is negative or larger than the bytes left (the reader then stands
  // after the length). A message's own readers are Message::readPrefixedBytes and
  // readPrefixedBytesSilently.
  static std::optional<Bytes> readPrefixedBytes(ByteReader& reader);
  // The same array; GameError where the above gives none.
  static Bytes readPrefixedBytesOrThrow(ByteReader& reader);

  // The characters grouped by "." in threes from the right, a leading "-" kept.
  static std::string numberToString(std::string_view text);
  // The short duration text of s seconds: "00:59", "01:01", "1h1'", "1d1h".
  static std::string formatDuration(int seconds);
  // Every occurrence of search replaced, left to right, without overlap. An empty search text
  // changes nothing.
  static std::string replace(std::string_view text, std::string_view search,
                             std::string_view replacement);
  // The pieces between separators, empty pieces kept.
  static std::vector<std::string> split(std::string_view text, std::string_view sep);
  // The send-SMS answer of a server dialog.
  static void sendSms(std::string_view message, int number);
  // The open-link answer of a server dialog.
  static void downloadGame(std::string_view link);
};

}  // namespace qel
