// The in-game screen's monster, soul, egg and non-player character steps of the frame and the
// scene paint's layers of them.
#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/EggMonters.h"
#include "world/Mob.h"
#include "world/MobSoul.h"
#include "world/Npc.h"

namespace qel {

// Walks lists of shared entries by index, passing over null ones, to advance them or to paint
// them. Each turn of a loop asks the list for its size again, so entries added or removed during a
// call change where the walk ends.
void GameScr::updateMonsters() {
  auto& s = st();
  for (int i = 0; i < s.vMob.size(); ++i)
    if (auto m = elementOrNull(s.vMob, i)) m->update();
  for (int i = 0; i < s.vNpc.size(); ++i)
    if (auto n = elementOrNull(s.vNpc, i)) n->pxw();
}

void GameScr::updateMobSouls() {
  auto& list = st().vMobSoul;
  for (int i = 0; i < list.size(); ++i)
    if (auto soul = elementOrNull(list, i)) soul->update();
}

void GameScr::paintMonsters(mGraphics& g) {
  auto& s = st();
  for (int i = 0; i < s.vMob.size(); ++i)
    if (auto m = elementOrNull(s.vMob, i)) m->paint(g);
  // The eggs come from Mob's state, not the screen's, and cover the monsters where they overlap.
  auto& eggs = Mob::st().vEggMonter;
  for (int i = 0; i < eggs.size(); ++i)
    if (auto e = elementOrNull(eggs, i); e && e->isInView()) e->paint(g);
  // The null test must stay first, since the camera test reads the position through the pointer.
  const auto dummies = s.vBuNhin.snapshotIf(
      [&s](const std::shared_ptr<BuNhin>& b) { return b && s.inCameraView(b->x, b->y); });
  for (const auto& b : dummies) b->paint(g);
  // Painted last, so a character here covers any monster, egg or dummy it overlaps.
  for (int i = 0; i < s.vNpc.size(); ++i)
    if (auto n = elementOrNull(s.vNpc, i)) n->paint(g);
}

void GameScr::paintMobSouls(mGraphics& g) {
  auto& list = st().vMobSoul;
  for (int i = 0; i < list.size(); ++i)
    if (auto soul = elementOrNull(list, i)) soul->paint(g);
}

}  // namespace qel
