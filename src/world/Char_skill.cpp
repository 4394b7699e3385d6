#include "net/Message.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/NClass.h"

namespace qel {

void Char::loadSkillCaiTrang(Message& msg) {
  guard("Char.loadSkillCaiTrang", [&] {
    int id = msg.reader().readShort();
    std::shared_ptr<Skill> skill;
    bool found = id == -1;
    for (const auto& c : GameScr::st().nClasss) {
      for (size_t j = 0; c && !found && j < c->skillTemplates.size(); ++j) {
        const auto& t = c->skillTemplates[j];
        if (t && t->id == id) {
          skill = at(t->skills, 0);
          found = true;
        }
      }
    }
    skillCaiTrang = skill;
    GameScr::st().onScreenSkill[5] = skill;
  });
}

}  // namespace qel
