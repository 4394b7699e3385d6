// The danger tests and the monster focus of the task base.
#include <algorithm>
#include <cstdlib>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Decides where it is too dangerous to stand and which monster to go for. The boss and PK tests
// compare a given point with the lists vMob and vCharPK, and the boss test also prunes vMob as it
// walks it. findMobAt looks for the nearest monster within the reach given by ownReach, and
// focusMob moves the own character to a monster, recording the old and new positions for a later
// return.
constexpr int64_t kFocusPauseMs = 10;

int64_t dist(int64_t a, int64_t b) {
  return std::abs(a - b);
}

struct Correction {
  int map, x, y, tx, ty;
};

// Spawn points whose monsters are reached from a better point next to them.
constexpr Correction kCorrections[] = {
    {35, 1428, 528, 1452, 552}, {35, 1284, 528, 1308, 552}, {35, 1836, 648, 1812, 672},
    {37, 876, 408, 900, 432},   {37, 900, 408, 900, 432},   {37, 828, 360, 852, 384},
    {37, 852, 360, 852, 384},   {37, 924, 624, 924, 648},   {37, 876, 624, 924, 648},
    {37, 732, 600, 756, 600},   {37, 756, 576, 756, 600},
};

}  // namespace

// Each level has its own bit: flags 5 (1 + 4) accepts levels 0 and 2. Negative flags accept
// everything, even a level the switch does not know.
bool Auto::isCheckBossLevel(int levelBoss, int flags) {
  if (flags < 0) return true;
  switch (levelBoss) {
    case 0: return (flags & 1) != 0;
    case 1: return (flags & 2) != 0;
    case 2: return (flags & 4) != 0;
    case 3: return (flags & 8) != 0;
    default: return false;
  }
}

bool Auto::isDangerousBossNearby(int flags, int x, int y) {
  // From here on, nonnegative flags are 0 to 3 and lack bit 4, so a level 2 monster is then always
  // tested.
  if (flags >= 4) return false;
  SlotScope scope;
  const bool beastOrInPlace =
      dynamic_cast<const Auto_TaThu*>(this) || dynamic_cast<const Auto_TuDanh*>(this);
  // Negative flags that ask for levels 1 and 2 leave the boss flag untested.
  const bool allWanted = flags < 0 && (flags & 2) && (flags & 4);
  auto& list = st().vMob;
  for (int i = 0; i < list.size();) {
    const std::shared_ptr<Mob> m = elementOrNull(list, i);
    if (!m) {
      ++i;
      continue;
    }
    if (m->levelBoss == 0 || m->hp < 1 || m->status == 0) {
      // The entry is compared again under the lock, since the list may have changed since it was
      // read. The index stays put because the next entry slides into this place.
      auto lock = list.lock();
      if (i < list.size() && list.elementAt(i) == m) list.removeElementAt(i);
      continue;
    }
    bool tested;
    // Level 3 counts as a danger unless the task is one of the two kinds above. For the rest,
    // flags 3 ignore a level 1 monster without isBoss, and flags -1 leave only level 3 to be
    // tested.
    if (m->levelBoss == 3)
      tested = !beastOrInPlace;
    else
      tested = (m->isBoss && !allWanted) || (m->levelBoss == 2 && !(flags & 4)) ||
               (m->levelBoss == 1 && !(flags & 2));
    if (tested && dist(x, m->xFirst) <= 200 && dist(y, m->yFirst) <= 100) return true;
    ++i;
  }
  return false;
}

bool Auto::isNePK(const Auto* task, int x, int y) {
  SlotScope scope;
  if (!Char::st().isANePk || dynamic_cast<const Auto_TaThu*>(task)) return false;
  const auto& list = st().vCharPK;
  for (int i = 0; i < list.size(); ++i) {
    const std::shared_ptr<Char> c = elementOrNull(list, i);
    // Dead characters stay on the list but are no threat; the others count up to 300 away on both
    // axes, the distance updateCharPK uses too.
    if (!c || c->cHP < 1 || c->statusMe == 14 || c->statusMe == 5) continue;
    if (dist(x, c->cx) < 301 && dist(y, c->cy) < 301) return true;
  }
  return false;
}

Auto::Reach Auto::ownReach() {
  const Char& me = Char::gI();
  const CodeState& code = Code::st();
  Reach r;
  if (const std::shared_ptr<Skill> skill = me.myskill) {
    // The configured width and height replace the skill's own only when a skill is set; without
    // one, the defaults of Reach remain.
    r.dx = code.isAFakeWidth ? code.aWidthValue : skill->dx;
    r.dy = code.isAFakeHeight ? code.aHeightValue : skill->dy;
  }
  const int classId = me.nClass ? me.nClass->classId : -1;
  r.extra = classId == 0 || classId == 1 || classId == 3 || classId == 5 ? 40 : 0;
  return r;
}

std::shared_ptr<Mob> Auto::findMobAt(int x, int y) {
  SlotScope scope;
  const auto [rx, ry, bonus] = ownReach();
  // The box reaches further up than down. For x 500, y 300, rx 60, ry 40 and bonus 40 it spans 430
  // to 570 across and 220 to 330 down.
  const int64_t left = x - rx - 10, right = x + rx + 10;
  const int64_t top = y - ry - bonus, bottom = y + std::min<int64_t>(ry, 30);
  std::shared_ptr<Mob> best;
  int64_t bestReach = 0;
  const auto& mobs = GameScr::st().vMob;
  for (int i = 0; i < mobs.size(); ++i) {
    const std::shared_ptr<Mob> m = elementOrNull(mobs, i);
    if (!m || m->hp < 1 || m->status == 0 || m->status == 1) continue;
    if (m->x < left || m->x > right || m->y < top || m->y > bottom) continue;
    // The larger of the two axis distances decides: 30 across and 40 down gives 40 and beats 50
    // across and 10 down. On a tie the earlier entry stays.
    const int64_t reach = std::max(dist(y, m->y), dist(x, m->x));
    if (!best || reach < bestReach) {
      best = m;
      bestReach = reach;
    }
  }
  return best;
}

void Auto::focusMob(const std::shared_ptr<Mob>& m) {
  if (!m) return;
  SlotScope scope;
  int tx = m->xFirst, ty = m->yFirst;
  const int map = TileMap::st().mapID;
  for (const Correction& c : kCorrections) {
    if (c.map == map && c.x == tx && c.y == ty) {
      tx = c.tx;
      ty = c.ty;
      break;
    }
  }
  // A long teleport pauses with the slot lock released: the own character is read after it.
  const bool moved = Char::teleportToGround(tx, ty);
  Char& me = Char::gI();
  if (!moved) {
    // Without a focus the next attack pass has to choose again; the saved positions are left as
    // they were.
    me.mobFocus.reset();
    return;
  }
  // The position of the previous focus moves into lastCharX and lastCharY before the new one is
  // stored; autoAttack returns there after a dodge.
  lastCharX = cx;
  lastCharY = cy;
  cx = me.cx;
  cy = me.cy;
  me.mobFocus = m;
  autoSleep(kFocusPauseMs);
}

}  // namespace qel
