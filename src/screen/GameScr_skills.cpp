// The own character's level from its experience and the order of its fight skills.
#include <algorithm>

#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

void askShortcuts() {
  Service& s = Service::gI();
  for (const char* key : {"KSkill", "OSkill", "CSkill"}) s.loadRMS(key);
}

int templateId(const std::shared_ptr<Skill>& skill) {
  std::shared_ptr<SkillTemplate> t = skill ? skill->template_.lock() : nullptr;
  return t ? t->id : 0;
}

}  // namespace

void GameScr::setLevel_Exp(int64_t exp, bool setLevel) {
  int level = 0;
  for (int64_t need : st().exps) {
    if (exp < need) break;
    exp -= need;
    ++level;
  }
  Char& me = Char::gI();
  if (setLevel) me.clevel = level;
  me.cExpR = exp;
}

void GameScr::gameAZ() {
  auto& list = Char::gI().vSkillFight;
  std::vector<std::shared_ptr<Skill>> skills = list.snapshot();
  std::stable_sort(skills.begin(), skills.end(),
                   [](const auto& a, const auto& b) { return templateId(a) < templateId(b); });
  auto lock = list.lock();
  if (list.size() != static_cast<int>(skills.size())) return;  // changed meanwhile: left as is
  for (size_t i = 0; i < skills.size(); ++i) list.setElementAt(skills[i], static_cast<int>(i));
}

void GameScr::loadSkillShortcut() {
  askShortcuts();
}

void GameScr::loadSkillShortcutNhanban() {
  askShortcuts();
}

}  // namespace qel
