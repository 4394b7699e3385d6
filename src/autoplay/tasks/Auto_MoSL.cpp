/*
 * Uses one bag item over and over on its own thread, testing the stop conditions anew under the
 * lock before each use and sleeping only after the lock is dropped.
 */
#include "autoplay/tasks/Auto_MoSL.h"

#include <algorithm>

#include "autoplay/AutoThread.h"
#include "autoplay/tasks/AutoMoAll.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

namespace {
struct OpenSpeedState {
  int64_t ms = 100;
};
}  // namespace

int64_t& Auto_MoSL::openSpeed() {
  return Slot::current().state<OpenSpeedState>().ms;
}

void Auto_MoSL::run() {
  while (true) {
    int64_t wait = 0;
    {
      SlotScope scope;
      if (done_ >= wanted_ || !item_ || !AutoMoAll::stillInBag(*item_)) return;
      if (!GameScr::isCurrent() || Char::gI().arrItemBag.empty() || Char::countBagNull() < 1)
        return;
      const int64_t speed = std::max<int64_t>(openSpeed(), 0);
      // Before the first use the full interval counts as passed, so that use goes out at once.
      const int64_t since = lastUse_ ? Clock::now() - *lastUse_ : speed;
      if (since >= speed) {
        GameScr::useBagItem(item_->indexUI);
        ++done_;
        // The sign carries the case out of the locked block: negative is a pause after a use,
        // positive the rest of a wait. At speed 0 both are 0 and no stamp is taken.
        wait = -speed;  // the pause after a use
      } else {
        wait = speed - since;
      }
    }
    if (wait < 0) {
      if (-wait > 0 && !autoSleep(-wait)) return;
      SlotScope scope;
      lastUse_ = Clock::now();
    } else if (!autoSleep(wait)) {
      return;
    }
  }
}

}  // namespace qel
