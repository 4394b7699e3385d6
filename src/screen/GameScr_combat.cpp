// What combat and targeting ask of the in-game screen: the window and bag tests, the bag's potion
// counts and the fast monster attack.
#include <cstdlib>
#include <memory>
#include <vector>

#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/ServerEffect.h"

namespace qel {

namespace {

constexpr int kWholeMapRange = 700;           // the half side of the square in whole-map mode
constexpr int kJumpEffect = 141;              // played where the character leaves and lands
constexpr int64_t kFastAttackPauseMs = 2000;  // at most one fast attack in this time

// The jump's picture; a missing effect template leaves it out and the attack goes on.
void jumpEffect(int x, int y) {
  try {
    ServerEffect::playAt(kJumpEffect, x, y, 2);
  } catch (const GameError&) {
  }
}

}  // namespace

bool GameScr::isBagFull() {
  const auto& bag = Char::gI().arrItemBag;
  for (auto it = bag.rbegin(); it != bag.rend(); ++it)
    if (!*it) return false;
  return !bag.empty();
}

void GameScr::countPotions(int type, int amount) {
  auto& s = st();
  if (type == ItemTemplate::kHpPotion) s.hpPotion += amount;
  if (type == ItemTemplate::kMpPotion) s.mpPotion += amount;
}

void GameScr::stepFastAttack() {
  auto& s = st();
  ++s.quickAttacks;
  Char& me = Char::gI();
  const std::vector<std::shared_ptr<Mob>> mobs = s.vMob.snapshot();
  const int n = static_cast<int>(mobs.size());
  std::vector<int> dx(mobs.size(), 0), dy(mobs.size(), 0);
  for (int i = 0; i < n; ++i) {
    const Mob* m = mobs[static_cast<size_t>(i)].get();
    if (i == s.lastFastMobIndex || !m) continue;
    if (s.isAllmap) {
      dx[static_cast<size_t>(i)] = std::abs(m->xFirst - me.cx);
      dy[static_cast<size_t>(i)] = std::abs(m->yFirst - me.cy);
      s.rangeSearch = kWholeMapRange;
    } else {
      dx[static_cast<size_t>(i)] = std::abs(m->xFirst - s.pointCenterX);
      dy[static_cast<size_t>(i)] = std::abs(m->yFirst - s.pointCenterY);
    }
  }
  if (s.auto_ != 1) return;
  if (me.mobFocus || me.npcFocus || me.charFocus || me.statusMe == 14 || me.cHP < 1) return;
  const int64_t now = Clock::now();
  if (s.lastFastAttackTime && now - *s.lastFastAttackTime < kFastAttackPauseMs) return;
  for (int i = 0; i < n; ++i) {
    const std::shared_ptr<Mob>& m = mobs[static_cast<size_t>(i)];
    if (i == s.lastFastMobIndex || !m) continue;
    if (dx[static_cast<size_t>(i)] >= s.rangeSearch || dy[static_cast<size_t>(i)] >= s.rangeSearch)
      continue;
    if (me.mobFocus) continue;
    if (m->status == 0 || m->status == 1 || m->levelBoss == 3) continue;
    jumpEffect(me.cx, me.cy);
    me.cx = me.cxSend = m->xFirst;
    me.cy = me.cySend = m->yFirst;
    me.statusMe = 4;
    me.mobFocus = m;
    jumpEffect(me.cx, me.cy);
    Service::gI().sendAttackMobFast(m->mobId);
    s.lastFastMobIndex = i;
    s.lastFastAttackTime = now;
  }
}

}  // namespace qel
