#pragma once
// A count-down icon of the in-game screen (GameScr vCountDown).
//
// Minimal form for the dispatcher: the icon, its text, its end on the wall clock, the second
// value, the kind and the removal mark.
#include <cstdint>
#include <string>

namespace qel {

class CharCountDown {
 public:
  // The end time is now plus the duration, computed in 64 bits.
  CharCountDown(int16_t iconId, int16_t value, int durationSeconds, std::string text, int8_t kind);

  int16_t iconId = 0;
  std::string text;
  int64_t endTime = 0;  // wall-clock milliseconds
  int16_t value = 0;
  int8_t kind = 0;
  bool isRemove = false;
};

}  // namespace qel
