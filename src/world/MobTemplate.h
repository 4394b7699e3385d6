#pragma once
// A monster template of the game data.
//
// Minimal form for the character update's pets: how the kind moves and how far it strays.
#include <cstdint>

namespace qel {

class MobTemplate {
 public:
  int16_t mobTemplateId = 0;
  int8_t type = 0;       // movement kind
  int8_t typeFly = 0;    // 1: a flyer
  uint8_t rangeMove = 0;  // half-width of the band it wanders in, in pixels
  uint8_t speed = 0;
};

}  // namespace qel
