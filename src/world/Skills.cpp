/*
 * Works on the hash table of whichever slot is current at the call; adding a null skill does
 * nothing.
 */
#include "world/Skills.h"

#include "platform/Slot.h"

namespace qel {

SkillsState& Skills::st() {
  return Slot::current().state<SkillsState>();
}

void Skills::add(const std::shared_ptr<Skill>& skill) {
  if (skill) st().skills.put(skill->skillId, skill);
}

std::shared_ptr<Skill> Skills::get(int16_t skillId) {
  return st().skills.get(skillId);
}

}  // namespace qel
