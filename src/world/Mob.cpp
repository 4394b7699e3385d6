#include "world/Mob.h"

#include "screen/GameScr.h"

namespace qel {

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

}  // namespace qel
