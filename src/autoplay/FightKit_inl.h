#pragma once
// The template of FightKit.h.
#include "screen/GameScr.h"
#include "world/Mob.h"

namespace qel::fight {

template <class Pick>
std::shared_ptr<Mob> firstMob(Pick pick) {
  const auto& mobs = GameScr::st().vMob;
  for (int i = 0; i < mobs.size(); ++i) {
    std::shared_ptr<Mob> m = elementOrNull(mobs, i);
    if (m && pick(*m)) return m;
  }
  return nullptr;
}

template <class Allowed>
void gatherTargets(MyVector<std::shared_ptr<Mob>>& into, const std::shared_ptr<Mob>& target,
                   int maxFight, Allowed allowed) {
  into.removeAllElements();
  into.addElement(target);
  const auto& mobs = GameScr::st().vMob;
  for (int i = 0; i < mobs.size() && into.size() < maxFight; ++i) {
    const std::shared_ptr<Mob> m = elementOrNull(mobs, i);
    if (!m || m == target || !allowed(*m) || !nearSpawn(*m, *target)) continue;
    into.addElement(m);
  }
}

}  // namespace qel::fight
