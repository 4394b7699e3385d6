/*
 * Uses one bag item repeatedly until its count, the bag or the screen says stop. Each pass checks
 * everything again, because the bag can change during the pause.
 */
#include "autoplay/tasks/AutoMoAll.h"

#include "autoplay/AutoThread.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int64_t kPauseMs = 20;

}  // namespace

bool AutoMoAll::stillInBag(const Item& item) {
  const auto& bag = Char::gI().arrItemBag;
  if (!item.template_ || item.indexUI < 0 || item.indexUI >= static_cast<int>(bag.size()))
    return false;
  // Templates are compared by id, so a different object of the same template still counts as the
  // item.
  const std::shared_ptr<Item>& held = bag[static_cast<size_t>(item.indexUI)];
  return held && held->template_ && held->template_->id == item.template_->id;
}

void AutoMoAll::run() {
  for (int count = 0;; ++count) {
    {
      // The inner block frees the slot lock before the pause.
      SlotScope scope;
      // The stack is read again before each use: the bag handlers keep it.
      if (!item_ || count >= item_->quantity || !stillInBag(*item_)) return;
      if (Char::countBagNull() < 1 || Char::countEmptyBagSlots() < 1) return;
      if (!GameScr::isCurrent()) return;
      GameScr::useBagItem(item_->indexUI);
    }
    if (!autoSleep(kPauseMs)) return;
  }
}

}  // namespace qel
