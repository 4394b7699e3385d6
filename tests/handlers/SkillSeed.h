#pragma once
// Skills of the seeded class 0 for the skill cases, registered in the skill table.
#include <memory>
#include <vector>

#include "fixture/WorldFixture.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Skills.h"

namespace qel::test {

struct SkillSeed {
  int skillId, templateId, type, maxPoint, point;
};

// The default set: 10 template 0 (active, a point), 11 template 1 (active, no point of 5),
// 12 template 2 (passive), 13 template 3 (active, takes no points), 14 template 4 (active, a
// point of 3).
inline const std::vector<SkillSeed>& defaultSkills() {
  static const std::vector<SkillSeed> seeds = {
      {10, 0, 1, 5, 1}, {11, 1, 2, 5, 0}, {12, 2, 0, 0, 1}, {13, 3, 4, 0, 0}, {14, 4, 3, 3, 1}};
  return seeds;
}

// Adds the skills' templates to class 0 (which keeps them) and registers the skills.
inline void seedSkills(const std::vector<SkillSeed>& seeds = defaultSkills()) {
  auto& cls = need(GameScr::st().nClasss.at(0));
  for (SkillSeed s : seeds) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(s.templateId);
    t->name = "Chiêu " + std::to_string(s.templateId);
    t->type = s.type;
    t->maxPoint = s.maxPoint;
    auto k = std::make_shared<Skill>();
    k->template_ = t;
    k->skillId = static_cast<int16_t>(s.skillId);
    k->point = s.point;
    t->skills.push_back(k);
    cls.skillTemplates.push_back(t);
    Skills::add(k);
  }
}

inline std::shared_ptr<Skill> skill(int id) {
  return Skills::get(static_cast<int16_t>(id));
}

}  // namespace qel::test
