#pragma once
// A skill of a class with its levels. Types the combat code tests: 1 an ordinary attack, 2 a
// self-buff, 3 never aimed at a character, 4 for dying or dead characters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/Skill.h"

namespace qel {

// A skill of a class with its levels.
class SkillTemplate {
 public:
  int8_t id = 0;  // sent when the skill is chosen; its paint's index in GameScr sks
  std::string name;
  int maxPoint = 0;  // 0 when the skill takes no points
  int type = 0;
  int iconId = 0;
  std::vector<std::string> description;        // the wrapped lines
  std::vector<std::shared_ptr<Skill>> skills;  // one per level, lowest first; a slot may be empty
};

}  // namespace qel
