#pragma once
// One image of a body-part set: the small-image id and its own offsets.
//
// Minimal form for the pre-game character previews.
#include <cstdint>

namespace qel {

class PartImage {
 public:
  int16_t id = 0;
  int8_t dx = 0;
  int8_t dy = 0;
};

}  // namespace qel
