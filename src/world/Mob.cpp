#include "world/Mob.h"

#include <cmath>
#include <cstdint>

#include "platform/Slot.h"
#include "screen/GameScr.h"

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

std::shared_ptr<MobTemplate> Mob::mobTemplate() const {
  const auto& t = st().arrMobTemplate;
  return templateId >= 0 && templateId < static_cast<int>(t.size())
             ? t[static_cast<size_t>(templateId)]
             : nullptr;
}

std::shared_ptr<Mob> Mob::gameAA(int mobId) {
  auto& list = GameScr::st().vMob;
  for (int i = 0; i < list.size(); ++i)
    if (auto m = elementOrNull(list, i); m && m->mobId == mobId) return m;
  return nullptr;
}

void Mob::gameAA() {
  MainObject::gameAA(1, status);
}

void Mob::gameAA(mGraphics& g) {
  MainObject::gameAB(g, x, y, 0);
  MainObject::gameAA(g, x, y, 0);
}

int Mob::gameAA(int x1, int y1, int x2, int y2) {
  const __int128 dx = static_cast<int64_t>(x1) - x2, dy = static_cast<int64_t>(y1) - y2;
  const __int128 n = dx * dx + dy * dy;
  auto r = static_cast<__int128>(std::sqrt(static_cast<long double>(n)));
  while (r > 0 && r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r > INT32_MAX ? INT32_MAX : static_cast<int>(r);
}

bool Mob::gameAD() const {
  const auto& s = GameScr::st();
  if (x < s.cmx || x > s.cmx + s.gW || y < s.cmy || y > s.cmy + s.gH + 30) return false;
  if (status == 8 && (templateId == 175 || templateId == 179 || templateId == 202)) return false;
  return status != 0;
}

}  // namespace qel
