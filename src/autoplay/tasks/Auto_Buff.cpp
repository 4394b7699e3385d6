/*
 * Keeps a healer at its place and casts on party members by teleporting to them and back. Each
 * update handles its own death first, then its place, then its skills, and ends with at most one
 * remote cast. Reviving comes before buffing: the leader is buffed only when revive returns false.
 */
#include "autoplay/tasks/Auto_Buff.h"

#include <memory>

#include "autoplay/AttackKit.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

using namespace attack;

namespace {

bool healer(const Char& me) {
  return me.nClass && me.nClass->classId == Auto_Buff::kHealerClass;
}

void used(Skill& s) {
  markUsed(s);
  s.paintCanNotUseSkill = true;
  startOwnAnimation(s);
}

}  // namespace

std::string Auto_Buff::toString() const {
  if (buffSwitch && reviveSwitch) return "Buff HS Xa";
  if (!buffSwitch && reviveSwitch) return "HSinh Xa";
  return "Buff Xa";
}

void Auto_Buff::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    handleHoiSinh(true);
    return;
  }
  const TileMapState& here = TileMap::st();
  // On maps where isHang holds the zone is not compared, so a different zone there does not start
  // a move.
  if (here.mapID != mapID || (!TileMap::isHang(mapID) && here.zoneID != zoneID)) {
    moveToMap(mapID, zoneID, -1, -1);
    return;
  }
  Code::handleUseSkill();
  if (revive()) return;
  buffLeader();
}

bool Auto_Buff::revive() {
  Char& me = Char::gI();
  const auto& party = GameScr::st().vParty;
  if (!reviveSwitch || party.size() < 2 || !healer(me)) return false;
  // Within the gap revive returns false, so buffing the leader goes on meanwhile.
  if (Clock::now() - lastReviveTime < kReviveGapMs) return false;
  std::shared_ptr<Skill> skill;
  for (int i = 0; i < me.vSkill.size() && !skill; ++i) {
    const std::shared_ptr<Skill> k = elementOrNull(me.vSkill, i);
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(k);
    if (t && t->type == SkillTemplate::kRevive) skill = k;
  }
  if (!skill) return false;
  for (int i = 0; i < party.size(); ++i) {
    const std::shared_ptr<Party> p = elementOrNull(party, i);
    // Members without a loaded character are skipped, as there is no position to teleport to.
    if (!p || p->charId == me.charID || !p->c || p->c->cHP >= 1) continue;
    // The pointer is held through the pauses below, during which the party list may change.
    const std::shared_ptr<Char> member = p->c;
    const int backX = me.cx, backY = me.cy;
    Char::teleportTo(member->cx, member->cy);
    autoSleep(kReviveLookMs);
    // Somebody else revived it meanwhile.
    if (member->cHP >= 1 && member->statusMe != 14 && member->statusMe != 5) {
      // Nothing was cast, so lastReviveTime stays as it was and another member can be tried in the
      // next update.
      Char::teleportTo(backX, backY);
      return true;
    }
    lastReviveTime = Clock::now();
    Service::gI().buffLive(p->charId);
    used(*skill);
    autoSleep(kAfterCastMs);
    Char::teleportTo(backX, backY);
    return true;
  }
  return false;
}

bool Auto_Buff::buffLeader() {
  Char& me = Char::gI();
  const auto& party = GameScr::st().vParty;
  if (!buffSwitch || !isMemberInParty() || party.isEmpty() || !healer(me)) return false;
  const std::shared_ptr<Party> first = elementOrNull(party, 0);
  const std::shared_ptr<Char> leader = first ? first->c : nullptr;
  if (!leader) return false;
  // Computed in 64 bits, as a large maximum times the percentage could overflow an int. With a
  // maximum of 1,000 and a value of 70, the leader is low at 699 but not at 700.
  const bool leaderLow = int64_t{leader->cHP} < int64_t{leader->cMaxHP} * Char::st().aHpValue / 100;
  std::shared_ptr<Skill> skill;
  for (int i = 0; i < me.vSkill.size() && !skill; ++i) {
    const std::shared_ptr<Skill> k = elementOrNull(me.vSkill, i);
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(k);
    if (!t || !cooled(*k) || t->type != SkillTemplate::kSelfBuff || SkillTemplate::isClone(t->id))
      continue;
    // The heal is passed over while the leader is well, and the search goes on to the next ready
    // buff.
    if (t->id == kHealSkill && !leaderLow) continue;
    skill = k;
  }
  if (!skill) return false;
  const int backX = me.cx, backY = me.cy;
  Char::teleportTo(leader->cx, leader->cy);
  // The skill must be selected first, since the buff request names none.
  Service::gI().selectSkill(templateIdOf(*skill));
  Service::gI().sendUseSkillMyBuff();
  used(*skill);
  autoSleep(kAfterCastMs);
  Char::teleportTo(backX, backY);
  return true;
}

}  // namespace qel
