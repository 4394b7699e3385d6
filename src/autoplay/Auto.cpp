// The task base: its state, the arming, the canonical pass, the message hook, the special
// monsters and the skill paints of the own attack.
#include "autoplay/Auto.h"

#include <iostream>

#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"
#include "world/Lightning.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

AutoState& Auto::st() {
  return Slot::current().state<AutoState>();
}

// ------------------------------------------------------------------ arming

void Auto::armBase() {
  SlotScope scope;
  // The base class resets run before the skill check on purpose: armWithoutSkill keeps them when
  // that check throws.
  mapID = zoneID = -1;
  cx = cy = -1;
  isInCave = false;
  auto_.reset();
  Char& me = Char::gI();
  yen = me.yen;
  cExp = me.cEXP;
  autoStartTime = Clock::now();
  isLeader = false;
  CodeState& code = Code::st();
  code.indexCVT = -1;
  code.currentZoneIndex = 0;
  std::shared_ptr<SkillTemplate> skillTemplate = Skill::templateOf(me.myskill);
  // When this throws, the home, snapshots and hub fields above are already reset, while isHuman,
  // skill and skillTemplateId in the slot's shared state keep their earlier values.
  if (!skillTemplate) throw GameError("a task armed without a selected skill");
  AutoState& s = st();
  s.isHuman = me.isHuman;
  s.skill = me.myskill;
  s.skillTemplateId = skillTemplate->id;
}

void Auto::resetAuto() {
  armBase();
  resetCheckMP();
}

void Auto::armWithoutSkill() {
  try {
    // Calls armBase directly, so a derived task's resetAuto override does not run on this path.
    armBase();
  } catch (const GameError&) {
    // The first arming steps are done; nothing here needs the skill.
  }
  resetCheckMP();
}

namespace {

// Home at the current map and zone, the own character's spot into x, y.
void homeHere(Auto& task, int& x, int& y) {
  // The spot goes through references because the callers store it differently: armHere passes the
  // task's own cx and cy, while armSellerHere passes the seller's variables and leaves cx and cy
  // at -1.
  const TileMapState& map = TileMap::st();
  const Char& me = Char::gI();
  task.mapID = map.mapID;
  task.zoneID = map.zoneID;
  x = me.cx;
  y = me.cy;
}

}  // namespace

void Auto::armHere() {
  SlotScope scope;
  // Must come before homeHere, since arming sets the home and spot back to -1. The call is
  // virtual, so a derived task's own reset takes part.
  resetAuto();
  homeHere(*this, cx, cy);
}

void Auto::armSellerHere(int& x, int& y) {
  SlotScope scope;
  armWithoutSkill();
  homeHere(*this, x, y);
  isInCave = TileMap::isHang(mapID);
}

void Auto::buildBase(int zone) {
  SlotScope scope;
  const Char& me = Char::gI();
  yen = me.yen;
  cExp = me.cEXP;
  autoStartTime = Clock::now();
  mapID = -1;
  zoneID = zone;
  cx = cy = -1;
  AutoState& s = st();
  s.skill = me.myskill;
  // Unlike armBase, a missing template is no error here: s.skill is still replaced, and
  // skillTemplateId keeps its earlier value.
  if (const std::shared_ptr<SkillTemplate> t = Skill::templateOf(me.myskill))
    s.skillTemplateId = t->id;
}

void Auto::resetCheckMP() {
  st().isCheckMP = false;
}

bool Auto::isMyCharDead() {
  const Char& me = Char::gI();
  return me.statusMe == 5 || me.statusMe == 14 || me.cHP < 1;
}

bool Auto::reviveOrGoBack() {
  if (isMyCharDead()) {
    if (Char::st().isAReMap) handleHoiSinh(true);
    // True even with "ReMap" off, so the caller skips its work for as long as the character is
    // dead.
    return true;
  }
  const TileMapState& map = TileMap::st();
  // Both map and zone must match; isInCave is not consulted, and the travel below does not depend
  // on "ReMap".
  if (map.mapID == mapID && map.zoneID == zoneID) return false;
  moveToMap(mapID, zoneID, -1, -1);
  return true;
}

void Auto::canonicalUpdate(int templateFilter, int flags, int pickExtra) {
  SlotScope scope;
  const bool reMap = Char::st().isAReMap;
  if (isMyCharDead()) {
    if (reMap) handleHoiSinh(true);
    return;
  }
  // Fires in one direction only: isHuman was clear at arming and is set now. The opposite change
  // goes on to the steps below.
  if (!st().isHuman && Char::gI().isHuman) {
    handleNhanBan();
    return;
  }
  const TileMapState& map = TileMap::st();
  // With isInCave set the zone is ignored: a task armed in zone 3 still counts as home in zone 5
  // of the same map.
  if (map.mapID == mapID && (isInCave || map.zoneID == zoneID)) {
    autoPickUpItems(pickExtra);
    autoAttack(templateFilter, flags);
    return;
  }
  if (reMap) moveToMap(mapID, zoneID, cx, cy);
}

// ------------------------------------------------------------------ the message hook

void Auto::processTypeCmd() {
  if (typeCmd != 60 && typeCmd != 61) return;
  try {
    Char& me = Char::gI();
    const std::shared_ptr<Skill> skill = me.myskill;
    if (!skill) return;
    const int32_t attacker = need(dataInputStream, "message reader").readInt();
    if (attacker != me.charID) return;
    // The comparison is strict: at a cost of 20, 21 MP becomes 1, but exactly 20 MP stays 20.
    if (me.cMP > skill->manaUse) me.cMP -= skill->manaUse;
  } catch (const std::exception& e) {
    printBoundary("Auto.processTypeCmd", e);
  }
}

// ------------------------------------------------------------------ special monsters

namespace {

// A chief's boss level from its HP against its template's (0: not a chief). In 64 bits, so a
// large template HP cannot wrap into a match.
int chiefLevel(const Mob& mob, int64_t templateHp) {
  const int64_t maxHp = mob.maxHp;
  // With a template HP of 500, a maximum of 5,000 gives level 1 and 50,000 gives level 2. Template
  // 89 is level 2 at any other HP.
  if (maxHp == 10 * templateHp) return 1;
  if (maxHp == 100 * templateHp) return 2;
  if (mob.templateId == 89) return 2;
  return 0;
}

}  // namespace

void Auto::addMob(const std::shared_ptr<Mob>& mob) {
  if (!mob) return;
  // A boss skips every test in this block, so it is listed even with 0 HP.
  if (!mob->isBoss) {
    if (mob->hp == 0 || mob->levelBoss == 3) return;
    // A monster without a template is no chief: there is nothing to compare its HP with.
    std::shared_ptr<MobTemplate> t = mob->mobTemplate();
    // Ordinary HP rules a monster out even when its levelBoss is already 1 or 2.
    if (!t || mob->maxHp == t->hp) return;
    if (mob->levelBoss != 1 && mob->levelBoss != 2) {
      const int level = chiefLevel(*mob, t->hp);
      if (level == 0) return;
      mob->levelBoss = static_cast<int16_t>(level);
    }
  }
  auto& list = st().vMob;
  // Held over both the test and the insertion, so two threads adding the same monster cannot list
  // it twice.
  auto lock = list.lock();
  if (!list.contains(mob)) list.addElement(mob);
}

// ------------------------------------------------------------------ skill paints

void Auto::applySkillPaint(const std::shared_ptr<SkillPaint>& paint) {
  AutoState& s = st();
  const auto& mobs = s.mobTargets;
  const auto& chars = s.charTargets;
  if (mobs.isEmpty() && chars.isEmpty()) return;
  const int id = need(paint, "the skill paint").id;
  // Paint ids count from 1 and the effect list from 0: id 5 takes entry 4, and 0 or less has no
  // effect.
  std::shared_ptr<EffectCharPaint> effect = id >= 1 ? GameScr::efsAt(id - 1) : nullptr;
  if (!effect) {
    if (s.badPaintIds.insert(id).second)
      std::cerr << "Auto.applySkillPaint: no hit effect for skill paint " << id << "\n";
    return;
  }
  // The total is fixed here while the loops read the sizes afresh; the filled < n test keeps a
  // list that grows meanwhile from writing past the end.
  const size_t n = static_cast<size_t>(mobs.size()) + static_cast<size_t>(chars.size());
  std::vector<std::shared_ptr<EffectPaint>> hits(n);
  size_t filled = 0;
  for (int i = 0; i < mobs.size() && filled < n; ++i) {
    auto hit = std::make_shared<EffectPaint>();
    hit->effCharPaint = effect;
    hit->eMob = elementOrNull(mobs, i);
    hits[filled++] = std::move(hit);
  }
  for (int j = 0; j < chars.size() && filled < n; ++j) {
    auto hit = std::make_shared<EffectPaint>();
    hit->effCharPaint = effect;
    hit->eChar = elementOrNull(chars, j);
    hits[filled++] = std::move(hit);
  }
  // A list that shrank meanwhile leaves the tail empty: the entries made are the result.
  hits.resize(filled);
  applySkillPaint(std::move(hits));
}

void Auto::applySkillPaint(std::vector<std::shared_ptr<EffectPaint>> hits) {
  Char& me = Char::gI();
  // The lightning reads the hits, so it has to come before the move below empties the vector.
  if (hits.size() >= 2 && hits[0]) Lightning::fromHits(hits, me.classColor());
  me.hitPaints = std::move(hits);
}

}  // namespace qel
