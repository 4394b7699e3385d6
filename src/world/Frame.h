#pragma once
// One frame of an auto effect or a monster: per part drawn, its offset and its index into the
// template's image parts (the three arrays have the same length).
#include <cstdint>
#include <vector>

namespace qel {

class Frame {
 public:
  std::vector<int16_t> dx, dy;
  std::vector<int8_t> idImg;
  bool onTop = false, flip = false;
};

}  // namespace qel
