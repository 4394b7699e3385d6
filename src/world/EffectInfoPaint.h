#pragma once
// One frame of an effect animation: its small image and offsets.
namespace qel {

// One frame of an effect animation.
class EffectInfoPaint {
 public:
  int dx = 0, dy = 0;
  int idImg = 0;
};

}  // namespace qel
