#pragma once
// An auto effect: an animation whose template and picture come from the server the first time
// an effect of that id is needed.
//
// Minimal form for the monsters: the creator at a point. The effect is kept in vEffect2 and
// neither updated nor drawn yet.
#include <cstdint>
#include <memory>

#include "world/Effect2.h"

namespace qel {

class EffectAuto : public Effect2 {
 public:
  static constexpr int kTemplates = 20;

  // Starts an effect at (x, y): loop below 0 repeats it until its end; seconds of 1 or more
  // give an end time. An id outside 0 to 19 is refused with GameError (nothing is added).
  static void gameAA(int16_t id, int x, int y, int8_t loop, int seconds, int dir);

  int16_t id = 0;
  int x = 0, y = 0;
  int8_t loopCount = 0;
  bool isInfinite_loop = false;
  int dir = 1;  // below 1 draws mirrored
};

}  // namespace qel
