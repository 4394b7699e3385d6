#include "autoplay/Auto.h"

#include "platform/Slot.h"
#include "world/Char.h"
#include "world/EffectPaint.h"
#include "world/Lightning.h"
#include "world/Mob.h"

namespace qel {

AutoState& Auto::st() {
  return Slot::current().state<AutoState>();
}

void Auto::processTypeCmd() {}

void Auto::resetCheckMP() {
  st().isCheckMP = false;
}

void Auto::applySkillPaint(const std::shared_ptr<SkillPaint>& paint) {
  st().appliedPaints.push_back(paint);
}

void Auto::applySkillPaint(std::vector<std::shared_ptr<EffectPaint>> hits) {
  Char& me = Char::gI();
  if (hits.size() >= 2 && hits[0]) Lightning::fromHits(hits, me.gameAT());
  me.gameKI = std::move(hits);
}

void Auto::addMob(const std::shared_ptr<Mob>& mob) {
  if (!mob) return;
  bool special = mob->isBoss || (mob->hp != 0 && (mob->levelBoss == 1 || mob->levelBoss == 2));
  if (!special) return;
  auto& list = st().vMob;
  auto lock = list.lock();
  if (!list.contains(mob)) list.addElement(mob);
}

void Auto::updateCharPK(const std::shared_ptr<Char>& c) {
  if (!c || c == Char::st().myChar) return;
  auto& list = st().vCharPK;
  auto lock = list.lock();
  if (c->cTypePk == 3) {
    if (!list.contains(c)) list.addElement(c);
  } else {
    list.removeElement(c);
  }
}

}  // namespace qel
