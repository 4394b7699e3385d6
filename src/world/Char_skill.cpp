// Learnt skills and the disguise skill.
#include "net/Message.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTableSwap.h"
#include "world/SkillTemplate.h"

namespace qel {

// Templates are compared by identity, not id, so a copy with the same id finds nothing. An expired
// template locks to null and cannot match.
std::shared_ptr<Skill> Char::getSkill(const std::shared_ptr<SkillTemplate>& t) const {
  if (!t) return nullptr;
  for (int i = 0; i < vSkill.size(); ++i) {
    auto s = vSkill.elementAt(i);
    if (s && s->template_.lock() == t) return s;
  }
  return nullptr;
}

void Char::loadSkillCaiTrang(Message& msg) {
  guard("Char.loadSkillCaiTrang", [&] {
    const int v = msg.reader().readShort();
    std::shared_ptr<Skill> skill;
    if (v != -1) {
      // The lambda lets return leave both loops at the first match.
      [&] {
        for (const auto& c : GameScr::st().nClasss) {
          if (!c) continue;
          for (const auto& t : c->skillTemplates) {
            if (t && t->id == v) {
              skill = at(t->skills, 0);
              return;
            }
          }
        }
      }();
    }
    // Both places are set even when skill is null, so -1 or an unknown id clears them.
    skillCaiTrang = skill;
    GameScr::st().onScreenSkill[5] = skill;
  });
}

// Any further member that holds a skill must be rebound here too.
void Char::takeOverSkills(const SkillTableSwap& swap) {
  nClass = swap.counterpart(nClass);
  swap.rebind(vSkill);
  swap.rebind(vSkillFight);
  swap.rebind(myskill);
  swap.rebind(lastNormalSkill);
  swap.rebind(skillCaiTrang);
}

}  // namespace qel
