#pragma once
// One level of a skill: costs, reach, cool-down and options. The same object is shared by its
// template's `skills`, the skill table and the learnt-skill lists of characters, so a cool-down
// started on one shows on every painter of the skill.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/SkillOption.h"

namespace qel {

class SkillTemplate;
class mGraphics;

// One level of a skill.
class Skill {
 public:
  // The template, or GameError when it is gone.
  SkillTemplate& getTemplate() const;
  // The template of a skill, or none (no skill, or its template gone).
  static std::shared_ptr<SkillTemplate> templateOf(const std::shared_ptr<Skill>& skill);

  // Paints the template's icon centred on (x, y) with the dark cover of a running cool-down,
  // which shrinks from the top down; the cover blinks with a period of six frames after a use
  // was refused. A use stamped ahead of the clock counts as just made; a cool-down of 0 or less
  // is over. A finished cool-down clears paintCanNotUseSkill.
  void paintIcon(int x, int y, mGraphics& g);

  // The template the level was read under ("template" in the game), held weakly because the
  // template holds its levels: it lives while its class table (or another holder) keeps it, so a
  // level kept in the skill table after a newer blob dropped its template finds none.
  std::weak_ptr<SkillTemplate> template_;
  std::vector<std::shared_ptr<SkillOption>> options;  // a slot may be empty while it is filled
  int64_t lastTimeUseThisSkill = 0;  // the clock at the last accepted use; 0 until then
  int point = 0;
  int level = 0;
  int coolDown = 0;  // milliseconds
  int dx = 0;        // reach: half-width and half-height of the target window
  int dy = 0;
  int maxFight = 0;  // targets of one attack
  int manaUse = 0;
  int16_t skillId = 0;
  bool paintCanNotUseSkill = false;  // a use was refused by the cool-down
};

}  // namespace qel
