#pragma once
// One frame of a framed monster or an auto effect: per part drawn, its offset, its index into
// the template's image parts and, for monsters of the newer template layout, its flip and layer
// (all arrays of one frame have the same length; flip and onTop are empty in the older layout).
#include <cstdint>
#include <vector>

namespace qel {

// One frame of a framed monster or an auto effect.
class Frame {
 public:
  std::vector<int16_t> dx, dy;
  std::vector<int8_t> idImg;
  std::vector<int8_t> flip, onTop;

  // The part's flip and layer; parts of the older layout count as flip 0 and onTop 1.
  int flipAt(size_t j) const { return j < flip.size() ? flip[j] : 0; }
  int onTopAt(size_t j) const { return j < onTop.size() ? onTop[j] : 1; }
};

}  // namespace qel
