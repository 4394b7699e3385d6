/*
 * Carries skills and classes kept from a replaced table over to the current one: the constructor
 * indexes the current templates by id, counterpart looks up one object, and rebind applies that to
 * a kept skill list. The template index is built once, so a template added to the table afterwards
 * is not found.
 */
#include "world/SkillTableSwap.h"

#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {

SkillTableSwap::SkillTableSwap(const std::vector<std::shared_ptr<NClass>>& current)
    : current_(current) {
  // A template id names one skill of the game: the first class that has it holds it.
  for (const std::shared_ptr<NClass>& c : current_) {
    if (!c) continue;
    for (const std::shared_ptr<SkillTemplate>& t : c->skillTemplates)
      if (t) templates_.emplace(t->id, t);
  }
}

std::shared_ptr<Skill> SkillTableSwap::counterpart(const std::shared_ptr<Skill>& kept) const {
  const std::shared_ptr<SkillTemplate> was = Skill::templateOf(kept);
  if (!was) return nullptr;
  const auto it = templates_.find(was->id);
  if (it == templates_.end()) return nullptr;
  for (const std::shared_ptr<Skill>& s : it->second->skills)
    if (s && s->point == kept->point) return s;
  return nullptr;
}

std::shared_ptr<NClass> SkillTableSwap::counterpart(const std::shared_ptr<NClass>& kept) const {
  // The class id is the index into the table; an empty slot there also gives none.
  if (!kept || kept->classId < 0 || static_cast<size_t>(kept->classId) >= current_.size())
    return nullptr;
  return current_[static_cast<size_t>(kept->classId)];
}

void SkillTableSwap::rebind(MyVector<std::shared_ptr<Skill>>& list) const {
  auto lock = list.lock();
  // From the last index down, a removal shifts only entries already handled, so none is skipped.
  for (int i = list.size() - 1; i >= 0; --i) {
    if (std::shared_ptr<Skill> s = counterpart(list.elementAt(i)))
      list.setElementAt(s, i);
    else
      list.removeElementAt(i);
  }
}

}  // namespace qel
