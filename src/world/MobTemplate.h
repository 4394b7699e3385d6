#pragma once
// A monster template: what the map data gives of it; its pictures and frames come later, one
// template at a time.
//
// Minimal form for the map data reader and the character update's pets: the fields the reader
// sets, how the kind moves and how far it strays.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

class MobTemplate {
 public:
  int16_t mobTemplateId = 0;
  int8_t type = 0;        // movement kind
  int8_t typeFly = 0;     // 1: a flyer
  uint8_t rangeMove = 0;  // half-width of the band it wanders in, in pixels
  uint8_t speed = 0;      // the monster moves only at 1 or more
  int hp = 0;
  std::string name;
  std::array<std::vector<int>, 4> frameChar{};  // four frame-number sequences, empty until filled
  std::array<int8_t, 4> indexSplash{};
};

}  // namespace qel
