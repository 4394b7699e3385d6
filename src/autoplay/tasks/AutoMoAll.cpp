#include "autoplay/tasks/AutoMoAll.h"

#include "autoplay/AutoThread.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

namespace {

constexpr int64_t kPauseMs = 20;

}  // namespace

void AutoMoAll::run() {
  for (int count = 0;; ++count) {
    {
      SlotScope scope;
      // The stack is read again before each use: the bag handlers keep it.
      if (!item_ || count >= item_->quantity) return;
      if (Char::countBagNull() < 1 || Char::countEmptyBagSlots() < 1) return;
      if (!GameScr::isCurrent()) return;
      Service::gI().useItem(item_->indexUI);
    }
    if (!autoSleep(kPauseMs)) return;
  }
}

}  // namespace qel
