#pragma once
// An effect animation of the in-game screen's table (record "xq_effect"): one small image and
// its offset per frame.
#include <vector>

namespace qel {

class EffectInfoPaint {
 public:
  int idImg = 0;  // small-image id
  int dx = 0, dy = 0;
};

class EffectCharPaint {
 public:
  std::vector<EffectInfoPaint> arrEfInfo;  // the frames
  int idEf = 0;
};

}  // namespace qel
