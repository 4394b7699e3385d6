// The attack step of the task base: the dodge, the target, the skill, and one skill request.
#include <cstdlib>
#include <string>

#include "autoplay/AttackKit.h"
#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_AS_10.h"
#include "autoplay/Code.h"
#include "autoplay/FightKit.h"
#include "autoplay/LockGame.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/SavePk.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

// Runs one pass of the task's attack: picks a character and a monster target, dodges danger, then
// sends at most one skill request. autoAttack carries the flow and leaves early as soon as one
// step has used up the pass, for instance a party revive or a change of zone. The helpers in
// namespace attack judge single characters, pick a support skill and revive. The mobTargets and
// charTargets lists in AutoState are refilled before an attack request, and lastAttackTime is
// shared by the focus timeout and the PK item.
constexpr int64_t kDodgePauseMs = 500;
constexpr int64_t kSupportPauseMs = 500;
constexpr int64_t kRevivePauseMs = 500;
constexpr int64_t kAfterRevivePauseMs = 1;
constexpr int64_t kKeepFocusMs = 5001;
constexpr int64_t kPkItemMs = 5001;
constexpr int64_t kCharFocusMs = 1501;
constexpr int64_t kPkRequestMs = 1000;
constexpr int kBubbleFrames = 100;

}  // namespace

namespace attack {

int64_t dist(int64_t a, int64_t b) {
  return std::abs(a - b);
}

void ownBubble(const std::string& text) {
  ChatPopup::addChatPopup(text, kBubbleFrames, Char::gIPtr());
}

// The step's own PK rule: the permission without the pairing of types 4 and 5, kept so.
bool shortPkRule(const Char& me, const Char& c) {
  // The two ids of the own character count only from 0 up, so a negative id never matches anyone.
  return c.cTypePk == 3 || me.cTypePk == 3 || (c.cTypePk == 1 && me.cTypePk == 1) ||
         (me.killCharId >= 0 && me.killCharId == c.charID) ||
         (me.testCharId >= 0 && me.testCharId == c.charID) || c.killCharId == me.charID;
}

bool hittable(const Char& me, const Char& c) {
  return c.cHP >= 1 && c.statusMe != 14 && c.statusMe != 5 && c.statusMe != 15 &&
         shortPkRule(me, c) && !Code::isMyCharOrPartyMember(c.cName);
}

// Both lists share the one limit maxFight, and the main target counts too: with maxFight 3, two
// more monsters or characters fit.
int total() {
  const AutoState& s = Auto::st();
  return s.mobTargets.size() + s.charTargets.size();
}

// The first ready support skill for the target, or none.
std::shared_ptr<Skill> supportChoice(const Char& me, const std::shared_ptr<Mob>& t) {
  const CharState& sw = Char::st();
  const int64_t now = Clock::now();
  for (int i = 0; i < me.vSkillFight.size(); ++i) {
    const std::shared_ptr<Skill> s = elementOrNull(me.vSkillFight, i);
    const std::shared_ptr<SkillTemplate> tmpl = Skill::templateOf(s);
    // A skill counts as ready 300 ms early, since the caller pauses 500 ms before using it. With a
    // cooldown of 10000, one used 9700 ms ago passes here and has 10200 ms behind it after the
    // pause.
    if (!tmpl || now - s->lastTimeUseThisSkill < int64_t{s->coolDown} - 300) continue;
    const SkillTemplate& st = *tmpl;
    const int id = st.id;
    if (st.type == SkillTemplate::kSelfBuff) {
      // A clone skill is chosen only while no clone exists and isADungPT is on.
      if (SkillTemplate::isClone(id) && !(me.cloneChar == nullptr && sw.isADungPT)) continue;
      if (id == 31 && !sw.isAKhienMana) continue;
      // With isADotQuai on, skill 15 is held back until a human own character is low on HP; with
      // it off, this line lets it through.
      if (id == 15 && sw.isADotQuai && !(lowHp(me) && me.isHuman)) continue;
      if (id == 6 && !me.isHuman) continue;
      if (Auto::buffStillOn(me, st)) continue;
      return s;
    }
    // Meant for an ordinary monster above half HP, so the support skill is not spent on one that
    // is nearly dead.
    if (st.type == SkillTemplate::kMobAttack && t && t->levelBoss == 0 && t->hp > t->maxHp / 2) {
      if (id == 4 && !(sw.isADotQuai && lowHp(me))) continue;
      return s;
    }
    if (id != 7 && id != 16 && id != 25 && id != 34 && id != 43) continue;
    // These five skills need a target; an ordinary one must have at least half its HP, while one
    // with a nonzero levelBoss qualifies at any HP.
    if (!t || (t->levelBoss == 0 && t->hp < t->maxHp / 2)) continue;
    // Skills 7 and 16 go to a target that is not yet isFire, whereas 25, 34 and 43 need their
    // state to be there already.
    if ((id == 7 || id == 16) && !t->isFire) return s;
    if ((id == 25 || id == 34) && t->isIce) return s;
    if (id == 43 && t->isWind) return s;
  }
  return nullptr;
}

// Revives one dead party member per call and returns true only if the request was sent. It needs a
// living own character of class 6 and a kRevive skill off cooldown; rows without a loaded
// character are passed over.
bool reviveFirstDead(Char& own, int64_t afterMs) {
  const auto& party = GameScr::st().vParty;
  if (party.isEmpty() || !own.nClass || own.nClass->classId != 6 || own.cHP < 1) return false;
  std::shared_ptr<Skill> r;
  for (int i = 0; i < own.vSkillFight.size() && !r; ++i) {
    const std::shared_ptr<Skill> k = elementOrNull(own.vSkillFight, i);
    const std::shared_ptr<SkillTemplate> tmpl = Skill::templateOf(k);
    if (tmpl && tmpl->type == SkillTemplate::kRevive) r = k;
  }
  if (!r || !cooled(*r)) return false;
  for (int i = 0; i < party.size(); ++i) {
    const std::shared_ptr<Party> p = elementOrNull(party, i);
    if (!p || p->charId == own.charID || !p->c || p->c->cHP >= 1) continue;
    const std::shared_ptr<Char> c = p->c;
    // At 51 or more on either axis the own character jumps to the dead one first; at 50 on both it
    // stays where it is.
    if (dist(own.cx, c->cx) >= 51 || dist(own.cy, c->cy) >= 51) Char::teleportTo(c->cx, c->cy);
    autoSleep(kRevivePauseMs);
    Service::gI().buffLive(p->charId);
    markUsed(*r);
    r->paintCanNotUseSkill = true;
    startOwnAnimation(*r);
    autoSleep(afterMs);
    return true;
  }
  return false;
}

}  // namespace attack

using namespace attack;

bool Auto::buffStillOn(const Char& me, const SkillTemplate& t) {
  return fight::buffStillOn(me, t);
}

void Auto::autoAttack(int templateFilter, int flags) {
  Code::noteHook("autoAttack:" + std::to_string(templateFilter) + ":" + std::to_string(flags));
  SlotScope scope;
  if (hasHealingEffect()) return;
  Char& me = Char::gI();
  CodeState& code = Code::st();
  CharState& sw = Char::st();
  AutoState& s = st();
  const auto& party = GameScr::st().vParty;
  std::shared_ptr<Char> reference;
  if (isLeader && !party.isEmpty())
    if (const std::shared_ptr<Party> first = elementOrNull(party, 0)) reference = first->c;
  // True for whoever may decide on a zone change: a task without isLeader, no leader name set, or
  // the named leader itself with its group in the party. Other members get false and do not move
  // on by themselves.
  bool leaderOrSolo = !isLeader || !code.cNameLeader;
  if (!leaderOrSolo) leaderOrSolo = me.cName == *code.cNameLeader && LockGame::isGroupInParty();

  // The target character.
  std::shared_ptr<Char> tc;
  if (code.isAPK) {
    const std::shared_ptr<Char> focus = me.charFocus;
    // The current focus wins if it is outside the party and either on the PK list or open to
    // attack; only otherwise is a new character searched, PK list first.
    if (focus && !Code::isMyCharOrPartyMember(focus->cName) &&
        (SavePk::isPK(focus->cName) || canAttackChar(me, *focus))) {
      tc = focus;
    } else {
      tc = findPkListTarget(me, flags);
      if (!tc) tc = findCharTarget(me);
    }
  } else {
    tc = me.charFocus;
  }
  const bool inList = tc && SavePk::isPK(tc->cName);
  // Undoes the PK type asked for further down once no target character is left; the flag keeps the
  // reset from being sent on every pass.
  if (!tc && pkTurnedOn) {
    Service::gI().changePk(0);
    pkTurnedOn = false;
  }
  // The PK-point item.
  if (code.isAPK && me.cPk >= 5 && Clock::now() - lastAttackTime >= kPkItemMs) {
    const std::shared_ptr<Item> item = Char::findItemById(257);
    if (item && item->template_ && item->template_->id == 257) GameScr::useBagItem(item->indexUI);
    // Stamped even if the item was not found, so the search runs at most once per 5001 ms. The
    // stamp also renews the kept monster focus, which is timed by the same field.
    lastAttackTime = Clock::now();
  }
  // Only a negative index gets in here. Once autoDanhCVT has a spot to try, it sets the index to 0
  // or more, and later passes go on to the normal attack.
  if (code.isADanhCVT && !code.slayPosX.isEmpty() && code.indexCVT < 0) {
    autoDanhCVT(flags, leaderOrSolo);
    return;
  }
  // The dodge.
  bool dodged = false;
  {
    const std::shared_ptr<Mob> focus = me.mobFocus;
    // The spot of the focused monster is tested as well as the own one, because a boss may stand
    // near the target and still be out of range of the own character.
    if (isDangerousBossNearby(flags, me.cx, me.cy) || isNePK(this, me.cx, me.cy) ||
        (focus && isDangerousBossNearby(flags, focus->x, focus->y))) {
      autoSleep(kDodgePauseMs);
      ownBubble("Né");
      if (sw.isAChuyenMapHetQuai && leaderOrSolo) {
        autoNextZone();
        return;
      }
      dodged = true;
    }
  }
  // The monster target: the kept focus while it lives, else a new choice.
  std::shared_ptr<Mob> t;
  if (!dodged) {
    const std::shared_ptr<Mob> focus = Char::gI().mobFocus;
    if (focus && fight::live(*focus) && isEligible(*focus, templateFilter) &&
        isCheckBossLevel(focus->levelBoss, flags) && !FormKichYen::checkKichYen(*focus) &&
        Clock::now() - lastAttackTime < kKeepFocusMs)
      t = focus;
  }
  if (!t) {
    t = findBestMobTarget(Char::gI(), templateFilter, flags, reference, leaderOrSolo);
    // After a dodge with no new target, the own character goes back to the position focusMob
    // saved; values below 1 mean nothing usable was saved.
    if (!t && dodged && lastCharX >= 1 && lastCharY >= 1) Char::teleportTo(lastCharX, lastCharY);
  }
  Char& own = Char::gI();
  // The healer's party revive.
  if (sw.isASanTaTl && reviveFirstDead(own, kAfterRevivePauseMs)) return;
  // The elite hunt over the special monsters.
  if (sw.isASanTaTl && !isInCave && (!t || (t->levelBoss == 0 && (flags & 6) != 0))) {
    for (int i = 0; i < s.vMob.size(); ++i) {
      const std::shared_ptr<Mob> m = elementOrNull(s.vMob, i);
      if (!m || m->hp < 1 || m->status == 0 || m->status == 1) continue;
      if (isDangerousBossNearby(flags, m->x, m->y) || isNePK(this, m->x, m->y)) continue;
      if (!isEligible(*m, templateFilter)) continue;
      if (((flags & 2) && m->levelBoss == 1) || ((flags & 4) && m->levelBoss == 2)) {
        focusMob(m);
        t = m;
        break;
      }
    }
  }
  std::shared_ptr<Skill> k = s.skill;
  if (!k) return;
  // The main skill has priority: a support skill is looked for only while it cools down, and then
  // takes its place for the rest of this pass.
  if (!cooled(*k) && (sw.isABuff || dynamic_cast<const Auto_AS_20*>(this))) {
    if (std::shared_ptr<Skill> support = supportChoice(Char::gI(), t)) {
      autoSleep(kSupportPauseMs);
      k = support;
    }
  }
  Char& self = Char::gI();
  // A self buff needs no target, so it is settled before the target lists are touched.
  if (typeOf(*k) == SkillTemplate::kSelfBuff) {
    if (!cooled(*k)) {
      k->paintCanNotUseSkill = true;
    } else {
      markUsed(*k);
      Service::gI().selectSkill(templateIdOf(*k));
      Service::gI().sendUseSkillMyBuff();
      animate(*k);
    }
    lastAttackTime = Clock::now();
    return;
  }
  const auto& chars = GameScr::st().vCharInMap;
  const auto& mobs = GameScr::st().vMob;
  const bool ranged = SkillTemplate::isAttack(typeOf(*k));
  int kind;
  if (code.isAPK && tc && tc->cHP >= 1 && tc->statusMe != 5 && tc->statusMe != 14 &&
      (inList || canAttackChar(self, *tc))) {
    // The extra 30 is slack: with dx 60, a jump is due from 91 away. It happens at most every 1501
    // ms, and the attack goes on either way.
    if (ranged && (dist(self.cx, tc->cx) > k->dx + 30 || dist(self.cy, tc->cy) > k->dy + 30) &&
        Clock::now() - charFocusTime >= kCharFocusMs) {
      focusChar(tc);
      charFocusTime = Clock::now();
    }
    // A target that neither hunts the own character nor has type 3 calls for the own PK type to be
    // 3. The flag is set here so that the type is put back to 0 later.
    if (tc->killCharId != Char::gI().charID && tc->cTypePk != 3) {
      pkTurnedOn = true;
      // Asked only while the own type is not yet 3, at most once a second.
      if (Char::gI().cTypePk != 3 && Clock::now() - pkRequestTime >= kPkRequestMs) {
        Service::gI().changePk(3);
        pkRequestTime = Clock::now();
      }
    }
    s.mobTargets.removeAllElements();
    s.charTargets.removeAllElements();
    // The main target goes in first, so the limit can cut off only the extra ones around it.
    s.charTargets.addElement(tc);
    const Char& me2 = Char::gI();
    for (int i = 0; i < chars.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Char> c = elementOrNull(chars, i);
      if (!c || c == tc || !hittable(me2, *c)) continue;
      if (dist(c->cx, tc->cx) <= k->dx && dist(c->cy, tc->cy) <= k->dy) s.charTargets.addElement(c);
    }
    for (int i = 0; i < mobs.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Mob> m = elementOrNull(mobs, i);
      if (!m || m->status == 0 || m->status == 1) continue;
      if (dist(m->x, tc->cx) > k->dx || dist(m->y, tc->cy) > k->dy) continue;
      if (!isCheckBossLevel(m->levelBoss, flags)) continue;
      if (templateFilter == -1 || templateFilter == m->templateId) s.mobTargets.addElement(m);
    }
    kind = Service::kCharTarget;
  } else {
    if (!t) return;
    if (templateFilter != -1 && templateFilter != t->templateId) return;
    if (!isCheckBossLevel(t->levelBoss, flags)) return;
    if (ranged &&
        (dist(self.cx, t->xFirst) > k->dx + 30 || dist(self.cy, t->yFirst) > k->dy + 30)) {
      // Dropping the focus forces a fresh choice on the next pass; without it the same unreachable
      // monster would be kept until the timeout.
      self.mobFocus.reset();
      return;
    }
    s.mobTargets.removeAllElements();
    s.charTargets.removeAllElements();
    s.mobTargets.addElement(t);
    for (int i = 0; i < mobs.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Mob> m = elementOrNull(mobs, i);
      if (!m || m == t || m->status == 0 || m->status == 1) continue;
      // Extra monsters are gathered by spawn point, within 100 by 50 of the target's, while extra
      // characters below are measured from where the target now stands.
      if (dist(m->xFirst, t->xFirst) > 100 || dist(m->yFirst, t->yFirst) > 50) continue;
      if (!isCheckBossLevel(m->levelBoss, flags)) continue;
      if (templateFilter == -1 || templateFilter == m->templateId) s.mobTargets.addElement(m);
    }
    for (int i = 0; i < chars.size() && total() < k->maxFight; ++i) {
      const std::shared_ptr<Char> c = elementOrNull(chars, i);
      if (!c || !hittable(self, *c)) continue;
      if (dist(c->cx, t->x) <= k->dx && dist(c->cy, t->y) <= k->dy) s.charTargets.addElement(c);
    }
    kind = Service::kMobTarget;
  }
  if (!cooled(*k)) {
    k->paintCanNotUseSkill = true;
    // Waiting for the cooldown counts as attacking: the stamp keeps the focus from timing out
    // during a long cooldown.
    lastAttackTime = Clock::now();
    return;
  }
  markUsed(*k);
  // The skill is selected before the attack is sent, because the attack request itself carries
  // only the targets and their kind.
  Service::gI().selectSkill(templateIdOf(*k));
  Service::gI().sendPlayerAttack(s.mobTargets, s.charTargets, kind);
  animate(*k);
  lastAttackTime = Clock::now();
}

}  // namespace qel
