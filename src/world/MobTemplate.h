#pragma once
// A monster template: what the map data gives of it; its pictures and frames come later, one
// template at a time.
//
// Minimal form for the map data reader: the fields it sets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

class MobTemplate {
 public:
  int16_t mobTemplateId = 0;
  int8_t type = 0;
  int8_t rangeMove = 0;
  int8_t speed = 0;  // the monster moves only at 1 or more
  int8_t typeFly = 0;
  int hp = 0;
  std::string name;
  std::array<std::vector<int>, 4> frameChar{};  // four frame-number sequences, empty until filled
  std::array<int8_t, 4> indexSplash{};
};

}  // namespace qel
