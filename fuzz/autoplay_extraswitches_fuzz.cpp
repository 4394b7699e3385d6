// Random bytes as the records that the extra auto-play switches start from: "locdo", "vemoHsl",
// "nextmap" and "background", each a length byte and that many bytes. Nothing may escape; the
// item filter is on exactly for a first byte of 1 or 2, revive with gold exactly for a first byte
// of 1, the next-map pause stays within 0 to 100, and the colour is -1 or the record's number.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "FuzzHome.h"
#include "autoplay/CodePhu.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  qel::fuzz::useOwnHome();
  static Slot slot(5);
  SlotScope scope(slot);
  const char* keys[] = {"locdo", "vemoHsl", "nextmap", "background"};
  std::optional<Bytes> records[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    RMS::deleteRMS(keys[i]);
    if (at >= size) continue;
    const size_t n = data[at++];
    if (n == 0xFF) continue;  // no record
    const size_t take = n < size - at ? n : size - at;
    records[i] = Bytes(data + at, data + at + take);
    at += take;
    RMS::saveRMS(keys[i], *records[i]);
  }
  const CodePhuState s;
  auto first = [&](int i) { return records[i] && !records[i]->empty() ? (*records[i])[0] : -1; };
  if (s.isLocDo != (first(0) == 1 || first(0) == 2)) std::abort();
  if (s.isAHSLuong != (first(1) == 1)) std::abort();
  if (s.aSpeedNextMap < 0 || s.aSpeedNextMap > 100) std::abort();
  if (s.aBackgroundColor != -1) {
    if (!records[3]) std::abort();
    try {
      if (parseInt(decodeUtf8(*records[3])) != s.aBackgroundColor) std::abort();
    } catch (const std::exception&) {
      std::abort();
    }
  }
  return 0;
}
