#pragma once
// The drawing steps of one skill, on the ground and in the air.
#include <memory>
#include <vector>

#include "world/SkillInfoPaint.h"

namespace qel {

// The drawing steps of one skill.
class SkillPaint {
 public:
  int id = 0;
  std::vector<std::shared_ptr<SkillInfoPaint>> skillStand;  // a slot may be empty while filled
  std::vector<std::shared_ptr<SkillInfoPaint>> skillfly;
};

}  // namespace qel
