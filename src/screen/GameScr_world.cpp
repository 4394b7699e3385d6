// The in-game screen's monster, soul, egg and non-player character steps of the frame, the
// scene paint's layers of them, the dummy lookup and the quest guide's non-player character.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/EggMonters.h"
#include "world/Mob.h"
#include "world/MobSoul.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Task.h"

namespace qel {

namespace {

// The quest guide's fallback by class when the step names no character.
int classTeacher(const Char& me) {
  const int classId = me.nClass ? me.nClass->classId : 0;
  switch (classId) {
    case 0:
      return me.ctaskId == 9 ? -2 : 9;
    case 1:
    case 2:
      return 9;
    case 3:
    case 4:
      return 10;
    case 5:
    case 6:
      return 11;
    default:
      return -1;
  }
}

}  // namespace

int GameScr::gameBF() {
  const auto& s = st();
  const Char& me = Char::gI();
  if (s.tasks.empty() || me.ctaskId < 0) return -1;  // no table yet
  if (me.ctaskId >= static_cast<int>(s.tasks.size())) return -3;
  const Bytes& steps = s.tasks[static_cast<size_t>(me.ctaskId)];
  const long long k = me.taskMaint ? static_cast<long long>(me.taskMaint->index) + 1 : 0;
  if (k < 0 || k >= static_cast<long long>(steps.size())) return -1;
  const int v = steps[static_cast<size_t>(k)];
  return v != -1 ? v : classTeacher(me);
}

void GameScr::updateMonsters() {
  auto& s = st();
  for (int i = 0; i < s.vMob.size(); ++i)
    if (auto m = elementOrNull(s.vMob, i)) m->gameAA();
  for (int i = 0; i < s.vNpc.size(); ++i)
    if (auto n = elementOrNull(s.vNpc, i)) n->pxw();
}

void GameScr::updateMobSouls() {
  auto& list = st().vMobSoul;
  for (int i = 0; i < list.size(); ++i)
    if (auto soul = elementOrNull(list, i)) soul->gameAA();
}

void GameScr::paintMonsters(mGraphics& g) {
  auto& s = st();
  for (int i = 0; i < s.vMob.size(); ++i)
    if (auto m = elementOrNull(s.vMob, i)) m->gameAA(g);
  auto& eggs = Mob::st().vEggMonter;
  for (int i = 0; i < eggs.size(); ++i)
    if (auto e = elementOrNull(eggs, i); e && e->gameAA()) e->paint(g);
  for (int i = 0; i < s.vBuNhin.size(); ++i)
    if (auto b = elementOrNull(s.vBuNhin, i)) b->paint(g);
  for (int i = 0; i < s.vNpc.size(); ++i)
    if (auto n = elementOrNull(s.vNpc, i)) n->gameAA(g);
}

void GameScr::paintMobSouls(mGraphics& g) {
  auto& list = st().vMobSoul;
  for (int i = 0; i < list.size(); ++i)
    if (auto soul = elementOrNull(list, i)) soul->gameAA(g);
}

}  // namespace qel
