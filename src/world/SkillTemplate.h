#pragma once
// A skill of a class with its levels.
//
// Minimal form for the skill data reader: the fields it sets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/Skill.h"

namespace qel {

class SkillTemplate {
 public:
  int8_t id = 0;
  std::string name;
  int maxPoint = 0;  // 0 when the skill takes no points
  int type = 0;      // 1 to 4 the active kinds, 0 passive
  int iconId = 0;
  std::vector<std::string> description;        // the wrapped lines
  std::vector<std::shared_ptr<Skill>> skills;  // one per level; a slot may be empty
};

}  // namespace qel
