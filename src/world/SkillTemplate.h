#pragma once
// A skill of a class with its levels, and the skill kinds and ids the combat code tells apart.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/Skill.h"

namespace qel {

// A skill of a class with its levels.
class SkillTemplate {
 public:
  // The kinds of `type`, numbered by the server (asserted below).
  enum Type : int {
    kPassive,    // never used nor put on a key
    kAttack,     // an ordinary attack
    kSelfBuff,   // a buff on oneself
    kMobAttack,  // an attack never aimed at a character
    kRevive,     // for dying or dead characters
  };
  // The active kinds, kAttack to kRevive: the ones a player uses.
  static constexpr bool isActive(int type) { return type >= kAttack && type <= kRevive; }
  // The two attack kinds, which want their target within reach.
  static constexpr bool isAttack(int type) { return type == kAttack || type == kMobAttack; }
  // The clone skills, template ids 67 to 72 of the server's data.
  static constexpr bool isClone(int templateId) { return templateId >= 67 && templateId <= 72; }

  int8_t id = 0;  // sent when the skill is chosen; its paint's index in GameScr sks
  std::string name;
  int maxPoint = 0;  // 0 when the skill takes no points
  int type = kPassive;
  int iconId = 0;
  std::vector<std::string> description;        // the wrapped lines
  std::vector<std::shared_ptr<Skill>> skills;  // one per level, lowest first; a slot may be empty
};

static_assert(SkillTemplate::kPassive == 0 && SkillTemplate::kAttack == 1 &&
              SkillTemplate::kSelfBuff == 2 && SkillTemplate::kMobAttack == 3 &&
              SkillTemplate::kRevive == 4);

}  // namespace qel
