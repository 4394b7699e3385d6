#pragma once
// The slot's skill table: every skill level of the game data by its 16-bit skill id. It exists
// from the slot's start and is never emptied; a new entry under an existing id replaces it.
#include <cstdint>
#include <memory>

#include "platform/mHashtable.h"
#include "world/Skill.h"

namespace qel {

// The slot's skill table (Skills::st()).
struct SkillsState {
  mHashtable<int16_t, std::shared_ptr<Skill>> skills;
};

// The skill table's operations.
class Skills {
 public:
  static SkillsState& st();
  // Registers the skill under its skillId.
  static void add(const std::shared_ptr<Skill>& skill);
  // The skill registered under the id, or none.
  static std::shared_ptr<Skill> get(int16_t skillId);
};

}  // namespace qel
