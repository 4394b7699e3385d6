#pragma once
// A body-part set: the images of one head, body, leg or weapon look, drawn by the character
// frame table. The in-game screen's part table holds every set by part id; sets never change
// once built and all characters of the slot share them.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/PartImage.h"

namespace qel {

// A body-part set: the images of one head, body, leg or weapon look.
class Part {
 public:
  // Type 0 head (8 images), 1 body (18), 2 leg (10), 3 weapon (2); any other type has none.
  explicit Part(int type);

  std::vector<std::shared_ptr<PartImage>> pi;  // every element empty until filled
  // The small pictures' state and paint number (SmallImage::openPaint) of the paint that found
  // every picture of pi drawable; another paint tests them again.
  mutable const void* wholeState = nullptr;
  mutable uint32_t wholePaint = 0;
};

}  // namespace qel
