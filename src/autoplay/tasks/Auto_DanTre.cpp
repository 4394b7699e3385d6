/*
 * Runs one escort step per update() call under the slot lock: revival, travel, quest check,
 * fetching the companion, closing the gap, then at most one skill and the potions. An early return
 * leaves the rest to the next call. passSkill() picks the skill, update() fills the target lists
 * in the shared AutoState, and useSkill() sends those lists, so they must be set before it is
 * called. Skill cool-downs are stamped on the Skill itself, potion times on the task.
 */
#include "autoplay/tasks/Auto_DanTre.h"

#include <cstdlib>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Strictly below the share, worked in 64 bits so that max * percent cannot overflow. The division
// rounds down: max 999 at 50 percent gives 499, so 498 is below and 499 is not.
bool below(int value, int max, int percent) {
  return int64_t{value} < int64_t{max} * percent / 100;
}

int distance(int x1, int y1, int x2, int y2) {
  return Res::distance(x1, y1, x2, y2);
}

// Tests a box, each axis on its own, not a round distance; an offset equal to dx or dy is still in
// reach.
bool outOfReach(const Char& me, int x, int y, const Skill& k) {
  return std::abs(me.cx - x) > k.dx || std::abs(me.cy - y) > k.dy;
}

// Type 3 on either side is enough, while type 1 must be on both. The >= 0 tests keep an unset,
// negative id from matching anyone.
bool hostile(const Char& me, const Char& c) {
  return c.cTypePk == 3 || me.cTypePk == 3 || (c.cTypePk == 1 && me.cTypePk == 1) ||
         (me.killCharId >= 0 && c.charID == me.killCharId) ||
         (me.testCharId >= 0 && c.charID == me.testCharId);
}

// Compares icons, not effect ids: passSkill() hands in a skill template's icon to learn whether
// that buff is already on.
bool hasEffectIcon(const Char& me, int iconId) {
  for (int i = 0; i < me.vEff.size(); ++i) {
    const std::shared_ptr<Effect> e = elementOrNull(me.vEff, i);
    if (e && e->template_ && e->template_->iconId == iconId) return true;
  }
  return false;
}

// The healing effect with 2 s or more left.
bool healingOn(const Char& me) {
  // Effect times are in seconds, the clock in ms. Start 100 and length 10 still count at 108 (2 s
  // left), but not at 109.
  const int64_t nowS = Clock::now() / 1000;
  for (int i = 0; i < me.vEff.size(); ++i) {
    const std::shared_ptr<Effect> e = elementOrNull(me.vEff, i);
    if (e && e->template_ && e->template_->id == Auto_DanTre::kHealEffect &&
        int64_t{e->timeStart} + e->timeLenght - nowS >= 2)
      return true;
  }
  return false;
}

// The first character of the map hostile to me and nearer than the guard radius to the kid.
std::shared_ptr<Char> hostileNear(const Char& me, const Char& kid) {
  const auto& chars = GameScr::st().vCharInMap;
  for (int i = 0; i < chars.size(); ++i) {
    std::shared_ptr<Char> c = elementOrNull(chars, i);
    if (!c || c->statusMe == 5 || c->statusMe == 14 || c->statusMe == 15) continue;
    // The radius is measured from the companion, so the character returned may lie outside the
    // skill's reach; update() closes that gap before attacking.
    if (hostile(me, *c) && distance(c->cx, c->cy, kid.cx, kid.cy) < Auto_DanTre::kGuard) return c;
  }
  return nullptr;
}

// The first living monster nearer than the guard radius to the kid.
std::shared_ptr<Mob> mobNear(const Char& kid) {
  const auto& mobs = GameScr::st().vMob;
  for (int i = 0; i < mobs.size(); ++i) {
    std::shared_ptr<Mob> m = elementOrNull(mobs, i);
    if (!m || m->hp < 1 || m->status == 0 || m->status == 1) continue;
    if (distance(m->x, m->y, kid.cx, kid.cy) < Auto_DanTre::kGuard) return m;
  }
  return nullptr;
}

// The cast makes no run-time check, so escortChar must hold a Char or nothing; null stays null.
std::shared_ptr<Char> companion(const Char& me) {
  return std::static_pointer_cast<Char>(me.escortChar);
}

}  // namespace

Auto_DanTre::Auto_DanTre() {
  SlotScope scope;
  buildBase(TileMap::st().zoneID);
}

// The caller's pointer keeps c alive through the pause, even if it leaves the map's list
// meanwhile.
void Auto_DanTre::moveOntoChar(const std::shared_ptr<Char>& c) {
  if (!c) return;
  SlotScope scope;
  Char::teleportTo(c->cx, c->cy);
  Char::gI().charFocus = c;
  autoSleep(kFocusPauseMs);
}

void Auto_DanTre::update() {
  SlotScope scope;
  Char& me = Char::gI();
  if (me.cHP < 1) {
    handleHoiSinh(true);
    return;
  }
  // The quest is judged only after this test, so the task ends on its map and nowhere else.
  if (TileMap::st().mapID != kMap) {
    moveToMap(kMap, zoneID, -1, -1);
    return;
  }
  const std::shared_ptr<Task> quest = me.taskMaint;
  // The size is cast before the subtraction, so an empty list gives -1 and ends the task instead
  // of wrapping round. With 5 counts, index 3 goes on and index 4 ends it.
  if (me.ctaskId != kQuest || !quest ||
      quest->index >= static_cast<int>(quest->counts.size()) - 1) {
    LockGame::resetAllGates();
    CodeState& code = Code::st();
    // Clears the current task only while it is still this one, so a successor stays in place. The
    // reset may drop the last reference, hence no member is touched afterwards.
    if (code.auto_.get() == this) code.auto_.reset();
    return;
  }
  std::shared_ptr<Char> kid = companion(me);
  if (!kid) {
    GameScr::doMenuNpc(kNpc, 0, 0);
    autoSleep(kNpcPauseMs);
    return;
  }
  if (distance(me.cx, me.cy, kid->cx, kid->cy) >= kLeash) moveOntoChar(kid);
  const std::shared_ptr<Skill> k = passSkill(me);
  // The dereferences of k below rely on templateOf() giving nothing for a null skill. Without a
  // template the pass still reaches the potions.
  if (const std::shared_ptr<SkillTemplate> t = Skill::templateOf(k)) {
    AutoState& s = st();
    if (t->type == SkillTemplate::kSelfBuff) {
      useSkill(*k, Service::kNoTarget);
    } else if (const std::shared_ptr<Char> c = hostileNear(me, *kid)) {
      if (outOfReach(me, c->cx, c->cy, *k)) moveOntoChar(c);
      // Both lists are shared and keep their old entries, so each is emptied before the single new
      // target goes in.
      s.mobTargets.removeAllElements();
      s.charTargets.removeAllElements();
      s.charTargets.addElement(c);
      useSkill(*k, Service::kCharTarget);
    } else if (const std::shared_ptr<Mob> m = mobNear(*kid)) {
      if (outOfReach(me, m->x, m->y, *k)) focusMob(m);
      s.mobTargets.removeAllElements();
      s.charTargets.removeAllElements();
      s.mobTargets.addElement(m);
      useSkill(*k, Service::kMobTarget);
    }
  }
  potions(Char::gI());
}

// Prefers the healing buff when auto-buff is on, HP is under its share and the buff's icon is not
// among the effects; otherwise gives the task's own skill. Cool-down is left to useSkill(), so a
// pass that picks a cooling heal sends nothing.
std::shared_ptr<Skill> Auto_DanTre::passSkill(Char& me) {
  if (!Char::st().isABuff || !below(me.cHP, me.cMaxHP, Char::st().aHpValue)) return st().skill;
  for (int i = 0; i < me.vSkillFight.size(); ++i) {
    const std::shared_ptr<Skill> k = elementOrNull(me.vSkillFight, i);
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(k);
    if (!t || t->type != SkillTemplate::kSelfBuff || t->id != kHealSkill) continue;
    if (hasEffectIcon(me, t->iconId)) continue;
    autoSleep(kHealPauseMs);
    return k;
  }
  return st().skill;
}

void Auto_DanTre::useSkill(Skill& k, int kind) {
  const int64_t now = Clock::now();
  if (now - k.lastTimeUseThisSkill < k.coolDown) return;
  const int id = k.getTemplate().id;
  Service& service = Service::gI();
  if (kind == Service::kNoTarget) {
    service.sendUseSkillMyBuff();
  } else {
    // Selects only on a change: two attacks in a row with one skill select it once. The starting
    // -1 makes the first attack select.
    if (id != selectedSkillId) service.selectSkill(id);
    selectedSkillId = id;
    AutoState& s = st();
    service.sendPlayerAttack(s.mobTargets, s.charTargets, kind);
  }
  k.lastTimeUseThisSkill = now;
  k.paintCanNotUseSkill = true;
  if (!Code::st().isABangSkill) {
    if (auto paint = GameScr::sksAt(id)) Char::gI().castSkill(paint, 0);
  }
}

void Auto_DanTre::potions(Char& me) {
  const CharState& sw = Char::st();
  const int64_t now = Clock::now();
  // Each potion kind has its own time stamp, so drinking MP does not hold back HP. The stamp is
  // set whatever the bag holds, which limits attempts to one a second.
  if (below(me.cMP, me.cMaxMP, sw.aMpValue) && now - lastMpPotion >= kPotionGapMs) {
    lastMpPotion = now;
    me.useBagItemOfType(ItemTemplate::kMpPotion);
  }
  Char& own = Char::gI();
  if (below(own.cHP, own.cMaxHP, sw.aHpValue) && !healingOn(own) &&
      now - lastHpPotion >= kPotionGapMs) {
    lastHpPotion = now;
    own.useBagItemOfType(ItemTemplate::kHpPotion);
  }
}

}  // namespace qel
