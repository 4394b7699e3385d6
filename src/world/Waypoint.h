#pragma once
// One exit of the current map: a rectangle of map pixels (edges inside).
#include <cstdint>

namespace qel {

// One exit of the current map.
class Waypoint {
 public:
  Waypoint(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY)
      : minX(minX), minY(minY), maxX(maxX), maxY(maxY) {}
  int16_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

}  // namespace qel
