#pragma once
// A point of a lightning bolt, its source or one of its targets (map game pixels).
#include <cstdint>

namespace qel {

// A point of a lightning bolt.
class EPosition {
 public:
  EPosition() = default;
  EPosition(int x, int y) : x(x), y(y) {}

  int x = 0, y = 0;
  int16_t index = -1;  // -1 a main-line point (coloured edges), 0 a side spur
  int8_t follow = 0;   // the point of the same list it is joined to; negative: a root
  int8_t cou = 0;      // frame counter of a target, 0 to 11
};

}  // namespace qel
