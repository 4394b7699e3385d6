// Random text as the zone list typed into its dialog. Nothing may escape, and the list has one
// entry per piece between single blanks, each the piece's number or -1.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "autoplay/Code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<int> zones = Code::parseZoneList(text);
  size_t pieces = 1;
  for (char c : text) pieces += c == ' ';
  if (zones.size() != pieces) std::abort();
  size_t at = 0;
  for (int z : zones) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string piece = text.substr(at, end - at);
    if (z != -1) {
      // A number: an optional sign, then digits only, of that value.
      size_t d = piece[0] == '+' || piece[0] == '-' ? 1 : 0;
      if (d == piece.size()) std::abort();
      long long v = 0;
      for (size_t i = d; i < piece.size(); ++i) {
        if (piece[i] < '0' || piece[i] > '9') std::abort();
        if (v < 10'000'000'000LL) v = v * 10 + (piece[i] - '0');
      }
      if ((piece[0] == '-' ? -v : v) != z) std::abort();
    }
    at = end + 1;
  }
  return 0;
}
