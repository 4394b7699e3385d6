// The own character's automatic HP potion, food, buff, MP potion and revival of a chosen
// character, switched by the auto-play settings and run by the per-frame update.
#include <cstdint>
#include <cstdlib>

#include "autoplay/Auto_AS_10.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

bool dyingOrDead(const Char& c) {
  return c.statusMe == 5 || c.statusMe == 14;
}

// Whether the value is below percent % of max, computed in 64 bits.
bool below(int value, int max, int percent) {
  return value < static_cast<int64_t>(max) * percent / 100;
}

// Whether an effect of the character has a template matching pred.
template <class Pred>
bool anyEffect(const Char& c, Pred pred) {
  for (int i = 0; i < c.vEff.size(); ++i) {
    auto e = c.vEff.elementAt(i);
    if (e && e->template_ && pred(*e->template_)) return true;
  }
  return false;
}

// The bag index of the first item of the type that pred accepts by its template, or -1.
template <class Pred>
int firstInBag(const Char& c, int type, Pred pred) {
  for (size_t i = 0; i < c.arrItemBag.size(); ++i) {
    const auto& it = c.arrItemBag[i];
    if (it && it->template_ && it->template_->type == type && pred(*it->template_))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void Char::autoUse() {
  const auto& cs = st();
  const bool noTask = !Code::st().auto_;
  if (cs.isAHP && noTask) autoHp();
  if (cs.isAFood || dynamic_cast<const Auto_AS_10*>(Code::st().auto_.get())) autoFood();
  if (cs.isABuff && noTask) autoBuff();
  if (cs.isAMP && noTask) autoMp();
  if (cs.isAResuscitate) autoRevive();
}

void Char::autoHp() {
  const int64_t now = Clock::now();
  if (!below(cHP, cMaxHP, st().aHpValue) || now - lastUseHP <= 5000 || dyingOrDead(*this) ||
      cHP < 1)
    return;
  if (vEff.isEmpty()) {
    // An HP potion the own level allows, as the quick potion key takes.
    const int lv = clevel;
    if (firstInBag(*this, ItemTemplate::kHpPotion,
                   [lv](const ItemTemplate& t) { return t.level <= lv; }) < 0)
      return;
  } else if (anyEffect(*this, [](const EffectTemplate& t) { return t.type == 17; })) {
    return;  // healing already runs
  }
  GameScr::useHpPotion();
  lastUseHP = now;
}

void Char::autoFood() {
  if (GameCanvas::st().gameTick % 10 != 0 || GameScr::isPaintPopup() || dyingOrDead(*this) ||
      cHP < 1)
    return;
  if (anyEffect(*this, [](const EffectTemplate& t) { return t.type == 0; })) return;
  const int level = st().aFoodValue;
  const int i = firstInBag(*this, ItemTemplate::kFood,
                           [level](const ItemTemplate& t) { return t.level == level; });
  if (i >= 0) GameScr::useBagItem(i);
}

void Char::autoBuff() {
  const int64_t now = Clock::now();
  if (TileMap::st().isGoMap || dyingOrDead(*this) || cHP < 1 || now - lastTimeUseSkill <= 500)
    return;
  for (int i = 0; i < vSkill.size(); ++i) {
    auto s = vSkill.elementAt(i);
    auto t = s ? s->template_.lock() : nullptr;
    if (!t || SkillTemplate::isClone(t->id) || t->type != SkillTemplate::kSelfBuff) continue;
    if (now - s->lastTimeUseThisSkill < s->coolDown) continue;
    const int icon = t->iconId;
    if (anyEffect(*this, [icon](const EffectTemplate& e) { return e.iconId == icon; })) continue;
    GameScr::useSkill(s, true, false);
    Service::gI().sendUseSkillMyBuff();
    saveLoadPreviousSkill();
    lastTimeUseSkill = now;
    return;
  }
}

void Char::autoMp() {
  if (below(cMP, cMaxMP, st().aMpValue) && GameCanvas::st().gameTick % 4 == 0 &&
      !dyingOrDead(*this) && cHP >= 1)
    GameScr::useMpPotion();
}

void Char::autoRevive() {
  auto& cs = st();
  // Only the class that revives; without a class record the revival stays off.
  if (!nClass || nClass->classId != 6 || cs.aCID < 1 || dyingOrDead(*this)) return;
  if (cs.reviveFarCID != cs.aCID) {
    cs.reviveFarNoticed = false;
    cs.reviveFarCID = cs.aCID;
  }
  auto target = GameScr::findCharById(cs.aCID);
  if (!target) return;
  if (target->cHP >= 1 && !dyingOrDead(*target) && !cs.isAFocusDie) {
    cs.reviveFarNoticed = false;  // revived, or never down
    return;
  }
  std::shared_ptr<Skill> skill;
  for (int i = 0; i < vSkill.size() && !skill; ++i) {
    auto s = vSkill.elementAt(i);
    auto t = s ? s->template_.lock() : nullptr;
    if (t && t->type == SkillTemplate::kRevive) skill = s;
  }
  if (!skill) return;
  const auto& code = Code::st();
  const int64_t rx = code.isAFakeWidth ? code.aWidthValue : skill->dx;
  const int64_t ry = code.isAFakeHeight ? code.aHeightValue : skill->dy;
  if (rx > std::llabs(static_cast<int64_t>(cx) - target->cx) &&
      ry > std::llabs(static_cast<int64_t>(cy) - target->cy)) {
    myskill = skill;
    GameScr::reviveChar(cs.aCID);
    cs.isAFocusDie = false;
    cs.reviveFarNoticed = false;
    saveLoadPreviousSkill();
  } else if (!cs.reviveFarNoticed) {
    InfoMe::addInfo(mResources::t().healTooFarNotice, 20, mFont::tahoma_7_yellow());
    cs.reviveFarNoticed = true;
  }
}

}  // namespace qel
