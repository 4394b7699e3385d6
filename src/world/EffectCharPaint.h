#pragma once
// An effect animation played over a character: its frames in order.
#include <memory>
#include <vector>

#include "world/EffectInfoPaint.h"

namespace qel {

// An effect animation played over a character.
class EffectCharPaint {
 public:
  int idEf = 0;
  std::vector<std::shared_ptr<EffectInfoPaint>> arrEfInfo;  // a slot may be empty while filled
};

}  // namespace qel
