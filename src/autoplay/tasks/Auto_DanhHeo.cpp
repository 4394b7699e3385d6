/*
 * Makes one hunting pass per update() call under the slot lock: revival, quest test, travel,
 * attack, pick-up, then potions. The early returns leave the later steps to the next call, and the
 * quest is tested anew on each living pass, so the task stops itself once the step is over.
 */
#include "autoplay/tasks/Auto_DanhHeo.h"

#include <cstdint>

#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The quest is 20 and short of its last step; an absent record counts as another quest.
bool onQuestStep(const Char& me) {
  if (me.ctaskId != Auto_DanhHeo::kQuest || !me.taskMaint) return false;
  // Signed, so an empty list gives a limit of -1 and counts as finished; an unsigned 0 - 1 would
  // wrap to a huge limit. With 4 names, index 2 goes on and 3 stops.
  const int64_t steps = static_cast<int64_t>(me.taskMaint->subNames.size());
  return me.taskMaint->index < steps - 1;
}

// An effect of template 21 with 2 s or more left.
bool healing(const Char& me) {
  const int64_t nowS = Clock::now() / 1000;
  for (int i = 0; i < me.vEff.size(); ++i) {
    const std::shared_ptr<Effect> e = elementOrNull(me.vEff, i);
    if (!e || !e->template_ || e->template_->id != Auto_DanhHeo::kHealEffect) continue;
    if (int64_t{e->timeStart} + e->timeLenght - nowS >= 2) return true;
  }
  return false;
}

}  // namespace

Auto_DanhHeo::Auto_DanhHeo() {
  SlotScope scope;
  buildBase(-1);
  AutoState& s = st();
  s.isHuman = Char::gI().isHuman;
  s.isCheckMP = false;
}

void Auto_DanhHeo::update() {
  SlotScope scope;
  Char& me = Char::gI();
  if (me.cHP < 1) {
    handleHoiSinh(true);
    return;
  }
  if (!onQuestStep(me)) {
    Code::stopAuto();
    return;
  }
  if (TileMap::st().mapID != kMap) {
    moveToMap(kMap, -2, -1, -1);
    return;
  }
  autoAttack(kMob, -1);
  autoPickUpItems(kItem);
  Char& now = Char::gI();
  if (int64_t{now.cMaxMP} / 2 > now.cMP) now.useBagItemOfType(ItemTemplate::kMpPotion);
  // Under three quarters, in 64 bits: with a maximum of 1000 it drinks at 749, not at 750.
  if (3 * int64_t{now.cMaxHP} / 4 > now.cHP && !healing(now))
    now.useBagItemOfType(ItemTemplate::kHpPotion);
}

}  // namespace qel
