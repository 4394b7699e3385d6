/*
 * Runs the slot's effect lists: a purge of the effects marked for removal, the update walks, and
 * paint passes that share one walk. The purge comes first in updateLists(), so an effect marked
 * earlier is taken out of vEffect2 before that list is updated.
 */
#include "world/Effect2.h"

#include "platform/Slot.h"
#include "ui/ChatPopup.h"

namespace qel {

namespace {

void paintWalk(EffectList& list, mGraphics& g, bool chatPopupsOnly) {
  for (int i = 0; i < list.size(); ++i) {
    auto e = elementOrNull(list, i);
    // An empty entry ends the whole pass, unlike an effect of another type, which is just skipped.
    if (!e) break;
    if (chatPopupsOnly && !dynamic_cast<ChatPopup*>(e.get())) continue;
    e->paint(g);
  }
}

}  // namespace

Effect2State& Effect2::st() {
  return Slot::current().state<Effect2State>();
}

void Effect2::purge() {
  auto& s = st();
  // Going from the last entry down keeps the remaining indices valid while entries are removed.
  for (int i = s.vRemoveEffect2.size() - 1; i >= 0; --i) {
    auto e = elementOrNull(s.vRemoveEffect2, i);
    if (e) s.vEffect2.removeElement(e);
    if (i < s.vRemoveEffect2.size()) s.vRemoveEffect2.removeElementAt(i);
  }
}

void Effect2::updateWalk(EffectList& list) {
  walkOnce(list, [](const auto& e) { e->update(); });
}

void Effect2::updateLists() {
  auto& s = st();
  purge();
  updateWalk(s.vEffect2);
  updateWalk(s.vEffect2Outside);
  updateWalk(s.vAnimateEffect);
}

void Effect2::paintChatPopups(mGraphics& g) {
  paintWalk(st().vEffect2, g, true);
}

void Effect2::paintAnimateEffects(mGraphics& g) {
  paintWalk(st().vAnimateEffect, g, false);
}

void Effect2::paintOutside(mGraphics& g) {
  paintWalk(st().vEffect2Outside, g, false);
}

void Effect2::resetLists() {
  auto& s = st();
  s.vEffect2.removeAllElements();
  s.vAnimateEffect.removeAllElements();
  s.vEffect2Outside.removeAllElements();
}

// The effect must be owned by a shared_ptr, or shared_from_this() throws.
void Effect2::removeFromEffect2() {
  st().vEffect2.removeElement(shared_from_this());
}

}  // namespace qel
