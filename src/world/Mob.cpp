#include "world/Mob.h"

#include "platform/Slot.h"

namespace qel {

namespace {
bool startsAsleep(int templateId) {
  return templateId == 168 || templateId == 175 || templateId == 177 || templateId == 179 ||
         templateId == 202;
}
}  // namespace

MobState& Mob::st() {
  return Slot::current().state<MobState>();
}

Mob::Mob(int16_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
         int templateId, int sys, int hp, int level, int maxHp, int x, int y, int status,
         int levelBoss, bool isBoss, bool addedByServer)
    : mobId(mobId),
      templateId(templateId),
      isDisable(isDisable),
      isDontMove(isDontMove),
      isFire(isFire),
      isIce(isIce),
      isWind(isWind),
      sys(sys),
      hp(hp),
      maxHp(maxHp),
      level(level),
      x(x),
      y(y),
      xFirst(x),
      yFirst(y),
      status(startsAsleep(templateId) ? 8 : status),
      levelBoss(levelBoss),
      isBoss(isBoss) {}

}  // namespace qel
