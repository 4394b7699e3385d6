#include "autoplay/FightKit.h"

#include <cstdint>
#include <cstdlib>

#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Mob.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::fight {

namespace {

constexpr int64_t kEarlyMs = 300;

bool ownBuffSuits(const Char& me, const SkillTemplate& t, BuffRules rules) {
  const CharState& sw = Char::st();
  const int id = t.id;
  if (rules == BuffRules::normal && SkillTemplate::isClone(id) &&
      !(me.cloneChar == nullptr && sw.isADungPT))
    return false;
  if (id == 31 && !sw.isAKhienMana) return false;
  if (id == 15) {
    if (rules == BuffRules::normal && !lowHp(me)) return false;
    if (rules == BuffRules::party && sw.isADotQuai && !(lowHp(me) && me.isHuman)) return false;
  }
  if (rules == BuffRules::party && id == 6 && !me.isHuman) return false;
  return !buffStillOn(me, t);
}

bool attackSuits(const SkillTemplate& t, const std::shared_ptr<Mob>& target) {
  const int id = t.id;
  if (t.type == SkillTemplate::kMobAttack && target && target->levelBoss == 0 &&
      target->hp > target->maxHp / 2)
    return id != 4 || (Char::st().isADotQuai && lowHp(Char::gI()));
  if (id != 7 && id != 16 && id != 25 && id != 34 && id != 43) return false;
  if (!target || (target->levelBoss == 0 && target->hp < target->maxHp / 2)) return false;
  if (id == 7 || id == 16) return !target->isFire;
  if (id == 25 || id == 34) return target->isIce;
  return target->isWind;
}

}  // namespace

bool buffStillOn(const Char& me, const SkillTemplate& t) {
  const int64_t nowS = Clock::now() / 1000;
  for (int i = 0; i < me.vEff.size(); ++i) {
    const std::shared_ptr<Effect> e = elementOrNull(me.vEff, i);
    if (!e || !e->template_) continue;
    const bool same = t.id == 58 ? e->template_->type == 7 : e->template_->iconId == t.iconId;
    if (same && int64_t{e->timeStart} + e->timeLenght - nowS >= 2) return true;
  }
  return false;
}

bool anyLive() {
  return firstMob(live) != nullptr;
}

bool cooled(const Skill& s) {
  return Clock::now() - s.lastTimeUseThisSkill >= s.coolDown;
}

void markUsed(Skill& s) {
  s.lastTimeUseThisSkill = Clock::now();
}

int templateIdOf(const Skill& s) {
  return s.getTemplate().id;
}

int typeOf(const Skill& s) {
  return s.getTemplate().type;
}

void startOwnAnimation(const Skill& s) {
  if (auto paint = GameScr::sksAt(templateIdOf(s))) Char::gI().startSkillAnimation(paint, 0, true);
}

void animate(const Skill& s) {
  if (!Code::st().isABangSkill) startOwnAnimation(s);
}

bool standing(const Mob& m) {
  return m.status != 0 && m.status != 1;
}

bool live(const Mob& m) {
  return m.hp >= 1 && standing(m);
}

bool nearSpawn(const Mob& a, const Mob& b) {
  return std::abs(a.xFirst - b.xFirst) <= 100 && std::abs(a.yFirst - b.yFirst) <= 50;
}

bool lowHp(const Char& me) {
  return static_cast<int64_t>(me.cHP) < static_cast<int64_t>(me.cMaxHP) * Char::st().aHpValue / 100;
}

bool outOfReach(const Char& me, const Skill& s, const Mob& m) {
  return std::abs(me.cx - m.xFirst) > s.dx || std::abs(me.cy - m.yFirst) > s.dy;
}

void advanceStage(int& stageTemplateId, int& mapId, int& bossLevel) {
  switch (stageTemplateId) {
    case 199:
      stageTemplateId = 200;
      mapId = kLevel90Stage2;
      break;
    case 200:
      stageTemplateId = 198;
      mapId = kLevel90Stage3;
      break;
    default:
      stageTemplateId = 199;
      mapId = kLevel90Stage1;
      if (bossLevel == 0) bossLevel = 4;
      break;
  }
}

std::shared_ptr<Skill> supportPick(const Char& me, const std::shared_ptr<Mob>& target,
                                   BuffRules rules) {
  const int64_t now = Clock::now();
  for (int i = 0; i < me.vSkill.size(); ++i) {
    const std::shared_ptr<Skill> s = elementOrNull(me.vSkill, i);
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(s);
    if (!t || now - s->lastTimeUseThisSkill < int64_t{s->coolDown} - kEarlyMs) continue;
    if (t->type == SkillTemplate::kSelfBuff ? ownBuffSuits(me, *t, rules) : attackSuits(*t, target))
      return s;
  }
  return nullptr;
}

}  // namespace qel::fight
