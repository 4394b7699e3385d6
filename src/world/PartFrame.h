#pragma once
// One part of a skill-effect frame: a rectangle of the effect's image at an offset.
#include <cstdint>

namespace qel {

// One part of a skill-effect frame.
class PartFrame {
 public:
  PartFrame(int16_t dx, int16_t dy, int16_t idSmallImg) : idSmallImg(idSmallImg), dx(dx), dy(dy) {}

  int16_t idSmallImg = 0;  // index into the record's smallImage
  int16_t dx = 0, dy = 0;  // from the paint position to the part's top-left corner
  int8_t flip = 0;         // 1 draws the part mirrored
};

}  // namespace qel
