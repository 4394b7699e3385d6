#pragma once
// One level of a skill: costs, reach, cool-down and options.
//
// Minimal form for the skill data reader: the fields it sets. The same object is reachable
// from its template's `skills` and from the skill table.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/SkillOption.h"

namespace qel {

class SkillTemplate;

class Skill {
 public:
  // The template the level was read under ("template" in the game), held weakly because the
  // template holds its levels: it lives while its class table (or another holder) keeps it, so a
  // level kept in the skill table after a newer blob dropped its template finds none.
  std::weak_ptr<SkillTemplate> template_;
  std::vector<std::shared_ptr<SkillOption>> options;  // a slot may be empty while it is filled
  int64_t lastTimeUseThisSkill = 0;
  int point = 0;
  int level = 0;
  int coolDown = 0;  // milliseconds
  int dx = 0;
  int dy = 0;
  int maxFight = 0;
  int manaUse = 0;
  int16_t skillId = 0;
  bool paintCanNotUseSkill = false;
};

}  // namespace qel
