#pragma once
// One image of a body-part set: the small-image id, and its own offsets: dx is added to the
// frame table's x offset before the facing sign applies, dy to the screen y after the table's
// height is taken off.
#include <cstdint>

namespace qel {

// One image of a body-part set.
class PartImage {
 public:
  int16_t id = 0;
  int8_t dx = 0;
  int8_t dy = 0;
};

}  // namespace qel
