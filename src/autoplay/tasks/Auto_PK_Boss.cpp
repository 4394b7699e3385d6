/*
 * Looks for a boss zone by zone and fights it, one step per update() call. zoneID is the switch:
 * kSearching leads to searchStep(), a real zone to bossStep(), pickUpLoot() and drinkPotions().
 * bossStep() chooses targets and a skill, fills the shared AutoState lists and sends them.
 * lastAttackTime then decides how long a focused boss is kept and when the task hands itself back.
 * Pauses let go of the slot lock, so the map's lists may differ after one.
 */
#include "autoplay/tasks/Auto_PK_Boss.h"

#include <memory>
#include <string>

#include "autoplay/AttackKit.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

using namespace attack;

namespace {

constexpr int kHealingEffect = 21;
// Monster template passed over when bossStep() picks a new boss from the list.
constexpr int kNotHunted = 223;
constexpr int64_t kAfterReviveMs = 1000;
constexpr int64_t kAfterSkill15Ms = 2000;

// Leaves hit points out, which is enough for side targets; bossLive() adds them for the main one.
bool bossStanding(const Mob& m) {
  return m.isBoss && m.status != 0 && m.status != 1;
}

// A standing boss with hit points left.
bool bossLive(const Mob& m) {
  return m.hp >= 1 && bossStanding(m);
}

// An acceptable ground item within reach for which the bag has room.
bool takeable(const Char& me, const ItemMap& item, int freeSlots) {
  if (!item.template_ || !Auto_PK_Boss::isWantedLoot(*item.template_)) return false;
  if (Res::distance(me.cx, me.cy, item.xEnd, item.yEnd) >= Auto_PK_Boss::kPickReach) return false;
  // With three or more free slots any wanted item is taken. With two or fewer, only a stackable
  // item the bag already holds.
  if (freeSlots >= 3) return true;
  return item.template_->isUpToUp && Char::hasItem(item.template_->id);
}

}  // namespace

// kSearching as the zone sends the first living pass into the search. buildBase() is given only
// that zone, so the hunted map and the blank spot are written after it.
Auto_PK_Boss::Auto_PK_Boss(int map) {
  SlotScope scope;
  buildBase(kSearching);
  CodeState& code = Code::st();
  code.indexCVT = -1;
  code.currentZoneIndex = 0;
  st().isHuman = Char::gI().isHuman;
  st().isCheckMP = false;
  mapID = map;
  cx = cy = 0;
}

bool Auto_PK_Boss::isWantedLoot(const ItemTemplate& t) {
  const int type = t.type;
  // Equipment is settled by level before the switch, so its types never reach the default, which
  // accepts.
  if (ItemTemplate::isEquipment(type)) return t.level >= 70;
  switch (type) {
    case ItemTemplate::kHpPotion:
    case ItemTemplate::kMpPotion:
    case ItemTemplate::kYen:
    case ItemTemplate::kFirstTaskItem:
    case ItemTemplate::kBusyTaskItem:
    case ItemTemplate::kLastTaskItem: return false;
    case ItemTemplate::kStone: return t.level >= 6;
    // Refuses id 38 and items whose description opens with either spelling of the event text, as
    // starts_with() minds capitals. A name with the book prefix passes only at level 100; the rest
    // of the type passes.
    case 27:
      if (t.id == 38) return false;
      if (t.description.starts_with("Vật phẩm sự kiện") ||
          t.description.starts_with("Vật phẩm Sự kiện"))
        return false;
      if (t.name.starts_with("Sách võ công")) return t.level == 100;
      return true;
    default: return true;
  }
}

// Applies the same test as pickUpLoot() without sending anything. bossStep() asks it whether to
// stay on after the boss is gone.
bool Auto_PK_Boss::canPickUpItemInRange() {
  SlotScope scope;
  const Char& me = Char::gI();
  const int freeSlots = Char::countEmptyBagSlots();
  const auto& items = GameScr::st().vItemMap;
  for (int i = 0; i < items.size(); ++i) {
    const std::shared_ptr<ItemMap> item = items.elementAt(i);
    if (item && takeable(me, *item, freeSlots)) return true;
  }
  return false;
}

void Auto_PK_Boss::pickUpLoot() {
  SlotScope scope;
  const auto& items = GameScr::st().vItemMap;
  for (int i = 0; i < items.size(); ++i) {
    const std::shared_ptr<ItemMap> item = items.elementAt(i);
    // Free slots are counted again for each item, since an earlier pick-up may have filled one.
    // The list may also shrink during the pause; an item that slides to a passed index is left for
    // the next call.
    if (!item || !takeable(Char::gI(), *item, Char::countEmptyBagSlots())) continue;
    Service::gI().pickItem(item->itemMapID);
    autoSleep(kPickPauseMs);
  }
}

bool Auto_PK_Boss::liveBossHere() {
  SlotScope scope;
  const auto& mobs = GameScr::st().vMob;
  for (int i = 0; i < mobs.size(); ++i) {
    const std::shared_ptr<Mob> m = mobs.elementAt(i);
    if (m && m->isBoss && m->hp >= 1 && m->status != 0) return true;
  }
  return false;
}

void drinkPotions(Char& me) {
  SlotScope scope;
  const CharState& sw = Char::st();
  if (int64_t{me.cMaxMP} * sw.aMpValue / 100 > me.cMP) me.useBagItemOfType(ItemTemplate::kMpPotion);
  // Drinks strictly below the share: 70 percent of 1000 returns at 700 and goes on at 699.
  if (int64_t{me.cMaxHP} * sw.aHpValue / 100 <= me.cHP) return;
  const int64_t nowS = Clock::now() / 1000;
  for (int i = 0; i < me.vEff.size(); ++i) {
    const std::shared_ptr<Effect> e = elementOrNull(me.vEff, i);
    if (e && e->template_ && e->template_->id == kHealingEffect &&
        int64_t{e->timeStart} + e->timeLenght - nowS >= 2)
      return;
  }
  me.useBagItemOfType(ItemTemplate::kHpPotion);
}

void Auto_PK_Boss::update() {
  SlotScope scope;
  Char& me = Char::gI();
  const CodeState& code = Code::st();
  const TileMapState& here = TileMap::st();
  const auto& party = GameScr::st().vParty;
  if (isMyCharDead()) {
    if (!Char::st().isAReMap) return;
    // Away from the boss's zone the character rises at once. In that zone it also rises when a
    // party member still has HP; with all of them down, the second loop decides by the first
    // member present.
    if (here.mapID != mapID || here.zoneID != zoneID) return handleHoiSinh(true);
    for (int i = 0; i < party.size(); ++i) {
      const std::shared_ptr<Party> p = elementOrNull(party, i);
      if (p && p->c && p->c->cHP >= 1) return handleHoiSinh(true);
    }
    for (int i = 0; i < party.size(); ++i) {
      const std::shared_ptr<Party> p = elementOrNull(party, i);
      if (!p || !p->c) continue;
      // The first present member waits dead for a reviver; anyone else rises.
      if (p->name == me.cName) return;
      return handleHoiSinh(true);
    }
    return;
  }
  // Without a leader name everyone counts as leading. Those who do not lead go to the map and stay
  // there until zoneID is set from outside this class.
  const bool leads = !code.cNameLeader || *code.cNameLeader == me.cName;
  if (zoneID == kSearching) {
    if (here.mapID != mapID) return moveToMap(mapID, kSearching, -1, -1);
    if (leads) searchStep();
    return;
  }
  if (here.mapID != mapID || here.zoneID != zoneID) return moveToMap(mapID, zoneID, cx, cy);
  bossStep();
  pickUpLoot();
  drinkPotions(me);
}

void Auto_PK_Boss::searchStep() {
  // The remainder keeps its sign: from 0 the step gives -1, which the next line turns into 29;
  // from 29 it gives 28.
  searchZone = (searchZone - 1) % kZones;
  if (searchZone < 0) searchZone = kZones - 1;
  handleChangeZone(searchZone);
  autoSleep(kSearchPauseMs);
  if (liveBossHere()) {
    Service::gI().chatParty("pkm " + std::to_string(mapID));
    // Takes the zone the character is really in, not searchZone, since the change may not have
    // gone through. Setting it ends the search, and the next update() fights.
    zoneID = TileMap::st().zoneID;
    Service::gI().chatParty("pkk " + std::to_string(zoneID));
  }
  // The counter moves only in zone 15 and is compared before it grows, so the second stay ends the
  // search. Starting from 0, that is step 45: 15 steps to the first stay and 30 more round.
  if (searchZone == kTurnZone && turnStays++ == 1) {
    Service::gI().chatParty("pke");
    Code::handBack(*this, true);
  }
}

void Auto_PK_Boss::bossStep() {
  SlotScope scope;
  if (hasHealingEffect()) return;
  Char& me = Char::gI();
  const CodeState& code = Code::st();
  AutoState& s = st();
  // The character target.
  std::shared_ptr<Char> t;
  // With auto-PK on, a focus outside the party that may be attacked is kept; otherwise a new
  // target is looked up.
  if (code.isAPK) {
    const std::shared_ptr<Char> focus = me.charFocus;
    if (focus && !Code::isMember(focus->cName) && canAttackChar(me, *focus))
      t = focus;
    else
      t = findCharTarget(me);
  } else {
    t = me.charFocus;
  }
  // The boss: the focused one while it lives and was attacked lately, else the first live one.
  const int64_t now = Clock::now();
  std::shared_ptr<Mob> m;
  const std::shared_ptr<Mob> focus = me.mobFocus;
  // After 60 s without an attack the focus is dropped in favour of a fresh look through the list,
  // which may find the same boss.
  if (focus && bossLive(*focus) && now - lastAttackTime <= kKeepFocusMs) {
    m = focus;
  } else {
    const auto& mobs = GameScr::st().vMob;
    for (int i = 0; i < mobs.size() && !m; ++i) {
      const std::shared_ptr<Mob> b = elementOrNull(mobs, i);
      if (b && b->templateId != kNotHunted && bossLive(*b)) m = b;
    }
    if (m) {
      focusMob(m);
    } else {
      const int64_t idle = now - lastAttackTime;
      // With no boss left, the first 10 s pass without a decision. After that the task hands back
      // as soon as nothing is left to pick up, and past 60 s regardless: at 12 s an item in reach
      // keeps it here.
      if (idle >= kGoneMs || (idle > kLootMs && !canPickUpItemInRange())) {
        Code::handBack(*this, true);
        return;
      }
    }
  }
  if (reviveFirstDead(Char::gI(), kAfterReviveMs)) return;
  std::shared_ptr<Skill> k = s.skill;
  if (!k) return;
  // While the main skill cools down, a support skill may take its turn. Readiness is worked out
  // afterwards, for whichever skill was chosen.
  if (!cooled(*k) && Char::st().isABuff) {
    if (std::shared_ptr<Skill> support = supportChoice(Char::gI(), m)) k = support;
  }
  // Sent only when the skill has cooled down; the hunt's clock runs on either way.
  const bool ready = cooled(*k);
  auto send = [&](int kind) {
    if (!ready) return;
    Service::gI().selectSkill(templateIdOf(*k));
    if (kind == Service::kNoTarget)
      Service::gI().sendUseSkillMyBuff();
    else
      Service::gI().sendPlayerAttack(s.mobTargets, s.charTargets, kind);
  };
  Char& self = Char::gI();
  const auto& chars = GameScr::st().vCharInMap;
  const auto& mobs = GameScr::st().vMob;
  if (typeOf(*k) == SkillTemplate::kSelfBuff) {
    send(Service::kNoTarget);
  } else if (code.isAPK && t && t->cHP >= 1 && t->statusMe != 5 && t->statusMe != 14 &&
             canAttackChar(self, *t)) {
    s.mobTargets.removeAllElements();
    s.charTargets.removeAllElements();
    s.charTargets.addElement(t);
    // Side targets must lie within the skill's reach of the main target, not of the own character.
    // Characters are added first, so bosses get only the room maxFight leaves.
    for (int i = 0; i < chars.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Char> c = elementOrNull(chars, i);
      if (!c || c == t || !hittable(self, *c)) continue;
      if (dist(c->cx, t->cx) <= k->dx && dist(c->cy, t->cy) <= k->dy) s.charTargets.addElement(c);
    }
    for (int i = 0; i < mobs.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Mob> b = elementOrNull(mobs, i);
      if (!b || !bossStanding(*b)) continue;
      if (dist(b->x, t->cx) <= k->dx && dist(b->y, t->cy) <= k->dy) s.mobTargets.addElement(b);
    }
    send(Service::kCharTarget);
  } else {
    // m can be null here, while the task lingers for loot. Returning leaves lastAttackTime alone,
    // so the idle time goes on growing.
    if (!m || !m->isBoss || m->status == 0 || m->hp < 1) return;
    const int type = typeOf(*k);
    // Allows 30 px beyond the skill's reach before moving: with dx 40 it moves from an offset of
    // 71.
    if (SkillTemplate::isAttack(type) &&
        (dist(self.cx, m->xFirst) > k->dx + 30 || dist(self.cy, m->yFirst) > k->dy + 30))
      focusMob(m);
    s.mobTargets.removeAllElements();
    s.charTargets.removeAllElements();
    s.mobTargets.addElement(m);
    for (int i = 0; i < mobs.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Mob> b = elementOrNull(mobs, i);
      if (!b || b == m || !bossStanding(*b)) continue;
      // Further bosses are taken from a fixed box of 100 by 50 around the main one, whatever the
      // skill's reach.
      if (dist(b->xFirst, m->xFirst) <= 100 && dist(b->yFirst, m->yFirst) <= 50)
        s.mobTargets.addElement(b);
    }
    for (int i = 0; i < chars.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Char> c = elementOrNull(chars, i);
      if (!c || !hittable(self, *c)) continue;
      if (dist(c->cx, m->x) <= k->dx && dist(c->cy, m->y) <= k->dy) s.charTargets.addElement(c);
    }
    send(Service::kMobTarget);
  }
  // Only a skill really sent is marked as used; marking a cooling one would start its cool-down
  // over.
  if (ready) {
    markUsed(*k);
    k->paintCanNotUseSkill = true;
    animate(*k);
  }
  lastAttackTime = Clock::now();
  if (ready && templateIdOf(*k) == 15) autoSleep(kAfterSkill15Ms);
}

}  // namespace qel
