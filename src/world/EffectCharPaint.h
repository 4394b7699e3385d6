#pragma once
// An effect animation of the slot's effect table (GameScr efs): the frames a server effect
// plays over a character, in order.
#include <memory>
#include <vector>

#include "world/EffectInfoPaint.h"

namespace qel {

class EffectCharPaint {
 public:
  int idEf = 0;
  std::vector<std::shared_ptr<EffectInfoPaint>> arrEfInfo;  // a slot may be empty while filled
};

}  // namespace qel
