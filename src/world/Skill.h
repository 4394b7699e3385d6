#pragma once
// One level of a skill.
//
// Minimal form for the monsters' death fall: its template.
#include <memory>

namespace qel {

class SkillTemplate;

class Skill {
 public:
  // The template the level was read under ("template" in the game), held weakly because the
  // template holds its levels.
  std::weak_ptr<SkillTemplate> template_;
};

}  // namespace qel
