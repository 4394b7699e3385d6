// Attack and skill requests.
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace qel {

// Most monsters one attack names: their count is one signed byte, and the character ids follow
// the monster ids.
static constexpr int kMaxAttackMobs = 127;

void Service::sendPlayerAttack(const MyVector<std::shared_ptr<Mob>>& mobs,
                               const MyVector<std::shared_ptr<Char>>& chars, int kind) {
  SlotScope scope;
  Char::gI().getLastTimeUseSkill = Clock::now() + 5000;
  if (kind == kNoTarget) return;
  // A list that does not read whole (an empty monster entry, an entry gone while reading)
  // abandons the attack without a word.
  try {
    std::vector<int> mobIds;
    for (int i = 0; i < mobs.size(); ++i) {
      const auto& mob = need(mobs.elementAt(i), "empty monster entry");
      if (static_cast<int>(mobIds.size()) < kMaxAttackMobs) mobIds.push_back(mob.mobId);
    }
    std::vector<std::shared_ptr<Char>> targets;
    for (int i = 0; i < chars.size(); ++i) targets.push_back(chars.elementAt(i));

    int command;
    if (!mobIds.empty() && !targets.empty()) {
      if (kind == kMobTarget)
        command = 4;
      else if (kind == kCharTarget)
        command = 73;
      else
        return;
    } else if (!mobIds.empty()) {
      command = 60;
    } else if (!targets.empty()) {
      command = 61;
    } else {
      return;
    }

    auto m = newMessage(command, kPlain);
    auto& w = m->writer();
    if (command != 60 && command != 61) w.writeByte(static_cast<int>(mobIds.size()));
    if (command != 61)
      for (int id : mobIds) w.writeByte(id);
    if (command != 60) {
      for (const auto& c : targets) {
        if (c)
          w.writeInt(c->charID);
        else if (command == 61)
          throw GameError("empty character entry");
        else
          w.writeInt(-1);
      }
    }
    send(m);
  } catch (const std::exception&) {
  }
}

void Service::sendAttackMobFast(int mobId) {
  emitByte("Service.sendAttackMobFast", 119, kPlain, mobId);
}

void Service::sendUseSkillMyBuff() {
  emitByte("Service.sendUseSkillMyBuff", 74, kPlain, Char::gI().cdir);
}

void Service::selectSkill(int skillTemplateId) {
  emitShort("Service.selectSkill", 41, kPlain, skillTemplateId);
}

}  // namespace qel
