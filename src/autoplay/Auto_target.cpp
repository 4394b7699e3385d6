// Targeting of the task base: the monster choice with its scoring, and the character choice
// with the attack permission, the move to a character and the PK-list target.
#include <algorithm>
#include <cstdlib>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/forms/FormPKPlayer.h"
#include "autoplay/forms/SavePk.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kNoTargetPauseMs = 50;
constexpr int64_t kCharFocusPauseMs = 1;

// The 64-bit parameters widen int coordinates before the subtraction, so the difference cannot
// overflow.
int64_t dist(int64_t a, int64_t b) {
  return std::abs(a - b);
}

// Both the candidates and the neighbours that raise their score must pass this test, so a monster
// with hp left but status 0 or 1 counts for neither.
bool isLive(const Mob& m) {
  return m.hp >= 1 && m.status != 0 && m.status != 1;
}

// Monsters within 100 x 50 px of m (m itself included) that the same attack could hit.
int neighbours(const Mob& m, int templateFilter, int flags) {
  const auto& mobs = GameScr::st().vMob;
  int count = 0;
  for (int i = 0; i < mobs.size(); ++i) {
    const std::shared_ptr<Mob> n = elementOrNull(mobs, i);
    if (!n || !isLive(*n) || !Auto::isEligible(*n, templateFilter)) continue;
    if (!Auto::isCheckBossLevel(n->levelBoss, flags) || FormKichYen::checkKichYen(*n)) continue;
    // Both limits are inclusive and use the current positions, whereas findBestMobTarget measures
    // its distances to xFirst and yFirst.
    if (dist(n->x, m.x) <= 100 && dist(n->y, m.y) <= 50) ++count;
  }
  return count;
}

// A cluster's share of the score wraps at 16: kept as the game scores it.
int clusterScore(int count, int maxFight) {
  // For a non-negative maxFight the result stays within 0 to 15, below the 16 that one step of
  // levelBoss is worth, so a cluster cannot outrank a higher levelBoss. With maxFight 20, 15
  // neighbours give 15 and 16 give 0.
  return std::min(count, maxFight) % 16;
}

}  // namespace

// A negative filter admits every template except 225, which is refused even when the filter names
// it; 202 is refused only while its status is 8.
bool Auto::isEligible(const Mob& m, int templateFilter) {
  if (templateFilter >= 0 && m.templateId != templateFilter) return false;
  if (m.templateId == 225) return false;
  return !(m.templateId == 202 && m.status == 8);
}

// Returns the chosen monster already focused, or null. A null result may have side effects: the
// task's home map may have advanced, or a zone change may have been tried.
std::shared_ptr<Mob> Auto::findBestMobTarget(Char& me, int templateFilter, int flags,
                                             const std::shared_ptr<Char>& reference,
                                             bool leaderOrSolo) {
  SlotScope scope;
  const CodeState& code = Code::st();
  // The fixed-spot mode skips the scoring below. The position is read only after autoDanhCVT
  // returns, so the lookup uses the spot where the character stands by then.
  if (code.isADanhCVT && !code.slayPosX.isEmpty()) {
    autoDanhCVT(flags, leaderOrSolo);
    const Char& own = Char::gI();
    return findMobAt(own.cx, own.cy);
  }
  // The reference point only settles ties between equal scores; it does not limit which monsters
  // qualify.
  const int refX = reference && reference.get() != &me ? reference->cx : me.cx;
  const int refY = reference && reference.get() != &me ? reference->cy : me.cy;
  const auto& mobs = GameScr::st().vMob;
  std::shared_ptr<Mob> best;
  int bestScore = -1, bestDistance = -1;
  for (int i = 0; i < mobs.size(); ++i) {
    const std::shared_ptr<Mob> m = elementOrNull(mobs, i);
    if (!m || !isLive(*m) || !isEligible(*m, templateFilter)) continue;
    if (!isCheckBossLevel(m->levelBoss, flags) || isDangerousBossNearby(flags, m->x, m->y) ||
        isNePK(this, m->x, m->y) || FormKichYen::checkKichYen(*m))
      continue;
    // Caves use neither the score nor the attack range: each path here returns or continues before
    // reaching them. On a level 90 cave the first boss that passed the filters is taken at once.
    if (isInCave) {
      if (isLevel90Cave(mapID)) {
        if (!m->isBoss) continue;
        focusMob(m);
        return m;
      }
      if (!best || m->levelBoss < best->levelBoss || m->yFirst < best->yFirst ||
          (m->yFirst == best->yFirst && m->xFirst < best->xFirst))
        best = m;
      continue;
    }
    if (code.aAttackRangeValue != -1 &&
        Res::distance(code.PosX, code.PosY, m->xFirst, m->yFirst) > code.aAttackRangeValue)
      continue;
    const int maxFight = need(st().skill, "the task's attack skill").maxFight;
    const int score =
        m->levelBoss * 16 + clusterScore(neighbours(*m, templateFilter, flags), maxFight);
    const int d = Res::distance(refX, refY, m->xFirst, m->yFirst);
    // Starting at -1 lets a first candidate with score 0 win. For example, levelBoss 1 with a
    // cluster of 2 scores 18 and beats levelBoss 0 with a cluster of 15, however near the latter
    // is.
    if (score > bestScore || (score == bestScore && d < bestDistance)) {
      best = m;
      bestScore = score;
      bestDistance = d;
    }
  }
  if (best) {
    focusMob(best);
    return best;
  }
  // Nothing to fight: a very recent attack or an item still in reach holds back the move to the
  // next map or zone, so loot is not left behind.
  if (Clock::now() - lastAttackTime < 1) return nullptr;
  if (canPickUpItemInRange()) return nullptr;
  if (isInCave) {
    // Only the home is changed here, not the map itself. With no next map mapID stays, and the
    // spot of -1 is one that moveToMap does not walk to.
    const int next = TileMap::nextLevelMap(TileMap::st().mapID);
    if (next != -1) mapID = next;
    cx = cy = -1;
    autoSleep(kNoTargetPauseMs);
    return nullptr;
  }
  // Other party members do not change zone by themselves here.
  if (leaderOrSolo && Char::st().isAChuyenMapHetQuai) autoNextZone();
  return nullptr;
}

// The list of names restricts targets only in mode 1; any other mode admits everyone.
bool Auto::canAttack(const Char&, const Char& c) {
  if (FormPKPlayer::st().seDanhMode != 1) return true;
  return FormListPk::isPK(c.cName);
}

bool Auto::canAttackChar(const Char& me, const Char& c) {
  if (c.statusMe == 14 || c.statusMe == 5 || c.statusMe == 15) return false;
  // Type 3 on either side is enough, type 1 must be on both, and types 4 and 5 oppose each other
  // in either direction.
  if (c.cTypePk == 3 || me.cTypePk == 3) return true;
  if (c.cTypePk == 1 && me.cTypePk == 1) return true;
  if ((c.cTypePk == 5 && me.cTypePk == 4) || (c.cTypePk == 4 && me.cTypePk == 5)) return true;
  // The tests for 0 or more keep a negative id from counting as a match. The last rule is the
  // reverse case: the other character has the own one as its kill target.
  if (me.killCharId >= 0 && me.killCharId == c.charID) return true;
  if (me.testCharId >= 0 && me.testCharId == c.charID) return true;
  return c.killCharId >= 0 && c.killCharId == me.charID;
}

// The search window and the distances are centred on the given character, but reach and attack
// permission are those of the own character.
std::shared_ptr<Char> Auto::findCharTarget(Char& center) {
  SlotScope scope;
  const Char& me = Char::gI();
  const auto [dx, dy, extra] = ownReach();
  const int64_t x = center.cx, y = center.cy;
  std::shared_ptr<Char> best;
  int64_t bestDistance = 0;
  const auto& chars = GameScr::st().vCharInMap;
  for (int i = 0; i < chars.size(); ++i) {
    const std::shared_ptr<Char> c = elementOrNull(chars, i);
    if (!c) continue;
    // With dx 60 and a centre at x 500, cx from 430 to 570 passes; vertically the margin is extra
    // instead of 10.
    if (c->cx < x - dx - 10 || c->cx > x + dx + 10 || c->cy < y - dy - extra ||
        c->cy > y + dy + extra)
      continue;
    if (c->cHP < 1 || c->statusMe == 14 || c->statusMe == 5 || !canAttackChar(me, *c)) continue;
    if (Code::isMyCharOrPartyMember(c->cName) || FormListKoPk::isKoPK(c->cName)) continue;
    // The larger axis difference counts: 30 across and 40 down is 40. On a tie the earlier
    // character in the list stays.
    const int64_t d = std::max(dist(x, c->cx), dist(y, c->cy));
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  // Written even when nothing was found, so an earlier focus does not outlive the search.
  center.charFocus = best;
  return best;
}

void Auto::focusChar(const std::shared_ptr<Char>& c) {
  SlotScope scope;
  const Char& target = need(c, "the character to focus");
  // A long teleport pauses with the slot lock released: the own character is read after it.
  Char::teleportTo(target.cx, TileMap::groundTopNear(target.cx, target.cy));
  Char::gI().charFocus = c;
  autoSleep(kCharFocusPauseMs);
}

// Takes the first match in list order, not the nearest, and neither focuses it nor moves to it.
std::shared_ptr<Char> Auto::findPkListTarget(Char& me, int flags) {
  SlotScope scope;
  const auto& chars = GameScr::st().vCharInMap;
  for (int i = 0; i < chars.size(); ++i) {
    const std::shared_ptr<Char> c = elementOrNull(chars, i);
    if (!c || c->cHP < 1 || c->statusMe == 14 || c->statusMe == 5) continue;
    if (isDangerousBossNearby(flags, c->cx, c->cy) || isNePK(this, c->cx, c->cy)) continue;
    if (Code::isMyCharOrPartyMember(c->cName) || !SavePk::isPK(c->cName)) continue;
    // While the own cPk is below 15 any listed player will do; from 15 on, only one of type 1 or
    // one whose kill target is the own character.
    if (c->cTypePk == 1 || c->killCharId == me.charID || me.cPk < 15) return c;
  }
  return nullptr;
}

}  // namespace qel
