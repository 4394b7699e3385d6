/*
 * Parses length-prefixed arrays and formats, replaces or splits texts. Apart from the random
 * generator, kept in the slot bound to the running thread, the functions work on their arguments
 * alone. The array reader that gives none is the throwing one run inside guard.
 */
#include "platform/TarnuUtil.h"

#include <algorithm>

#include "platform/GameError.h"
#include "platform/Slot.h"

namespace qel {

namespace {

std::string pad(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

TarnuUtilState& TarnuUtil::st() {
  return Slot::current().state<TarnuUtilState>();
}

std::optional<Bytes> TarnuUtil::readPrefixedBytes(ByteReader& reader) {
  std::optional<Bytes> out;
  guard("TarnuUtil.readPrefixedBytes(ByteReader)", [&] { out = readPrefixedBytesOrThrow(reader); });
  return out;
}

Bytes TarnuUtil::readPrefixedBytesOrThrow(ByteReader& r) {
  int32_t n = r.readInt();
  if (n < 0) throw GameError("negative array length " + std::to_string(n));
  // Compared with the bytes at hand first, so an absurd length fails before readBytes is asked for
  // it.
  if (static_cast<size_t>(n) > r.available())
    throw GameError("array length " + std::to_string(n) + " beyond the " +
                    std::to_string(r.available()) + " bytes left");
  return r.readBytes(n);
}

// Works from the last character, puts a "." after every three when more follow, then turns the
// result round: "-1234567" gives "-1.234.567". The sign is set aside first so that "-123" does not
// become "-.123".
std::string TarnuUtil::numberToString(std::string_view text) {
  std::u16string s = toU16(text);
  std::u16string sign;
  if (!s.empty() && s[0] == u'-') {
    sign = u"-";
    s.erase(0, 1);
  }
  std::u16string reversed;
  int placed = 0;
  for (auto it = s.rbegin(); it != s.rend(); ++it, ++placed) {
    if (placed > 0 && placed % 3 == 0) reversed.push_back(u'.');
    reversed.push_back(*it);
  }
  std::reverse(reversed.begin(), reversed.end());
  return fromU16(sign + reversed);
}

std::string TarnuUtil::formatDuration(int s) {
  if (s <= 60) return pad(0) + ":" + pad(s);
  if (s / 60 <= 60) return pad(s / 60) + ":" + pad(s % 60);
  int h = s / 3600;
  if (h <= 24) return std::to_string(h) + "h" + std::to_string(s / 60 % 60) + "'";
  return std::to_string(h / 24) + "d" + std::to_string(h % 24) + "h";
}

std::string TarnuUtil::replace(std::string_view text, std::string_view search,
                               std::string_view replacement) {
  // An empty search would match at from without moving it on, and the loop would never end.
  if (search.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(search, from)) != std::string_view::npos;
       from = at + search.size()) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
  }
  out.append(text.substr(from));
  return out;
}

std::vector<std::string> TarnuUtil::split(std::string_view text, std::string_view sep) {
  return splitKeepEmpty(text, sep);
}

// Sending an SMS does not exist on this platform: the answer sends and shows nothing.
void TarnuUtil::sendSms(std::string_view, int) {}

// Links are not opened on this platform.
void TarnuUtil::downloadGame(std::string_view) {}

}  // namespace qel
