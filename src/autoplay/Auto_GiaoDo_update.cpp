// The delivery bot's pass: the home zone, the receiver found, the invitation, the offer filled
// and locked, the acceptance, and the end of each trade.
#include <algorithm>
#include <cstdlib>

#include "autoplay/AutoThread.h"
#include "autoplay/Auto_GiaoDo.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/TileMap.h"

namespace qel {

// Shared way out when a trade step overruns its limit: the dialog and the trade window are closed
// first, then the trade state is cleared, so the next pass starts again from step 0.
void Auto_GiaoDo::abandonTrade() {
  GameCanvas::endDlg();
  GameScr::gI().resetButton();
  resetTrade();
}

// The checks run in a fixed order, and the first that fails ends the pass: alive, on the home map,
// receiver known. tradePass therefore runs only with a non-null receiverChar, and a receiver found
// in this pass is first used in the next one.
void Auto_GiaoDo::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    resetTrade();
    handleHoiSinh(true);
    return;
  }
  const TileMapState& map = TileMap::st();
  // Inside a cave the zone is not compared, so any zone of the home map counts as home there.
  if (map.mapID != mapID || (!isInCave && map.zoneID != zoneID)) {
    moveToMap(mapID, zoneID, -1, -1);
    return;
  }
  if (!receiverChar) {
    if (GameScr::st().isPaintTrade) {
      GameScr::gI().resetButton();
      if (tradeStep != 0) resetTrade();
    }
    receiverChar = findCharByName(receiverName);
    if (receiverChar) {
      notFoundCount = 0;
      return;
    }
    const int64_t now = Clock::now();
    if (now - notFoundTime < kNotFoundGapMs) return;
    // Tested before the increment, so the delivery ends one gap after the last of kMaxNotFound
    // notices, not together with it.
    if (notFoundCount >= kMaxNotFound) {
      resetTrade();
      return endDelivery();
    }
    ++notFoundCount;
    notFoundTime = now;
    GameScr::showOwnBubble("Không tìm thấy acc nhận đồ: " + receiverName);
    return;
  }
  tradePass();
}

// State machine over tradeStep, with stepTime as the start of the current wait. This method itself
// assigns only -37 and -45, the negated step whose lock or acceptance it has just sent, so neither
// is sent twice while an answer is awaited.
void Auto_GiaoDo::tradePass() {
  const int64_t now = Clock::now();
  const int64_t since = now - stepTime;
  GameScrState& scr = GameScr::st();
  switch (tradeStep) {
    case 0: {
      if (since < kStepLimitMs) return;
      // A receiver that never opens the window ends the delivery as one not found does.
      if (invitesUnanswered >= kMaxUnansweredInvites) {
        invitesUnanswered = 0;
        resetTrade();
        return endDelivery();
      }
      stepTime = now;
      // Looked up afresh before each invitation; a null result sends the next update back to the
      // search.
      receiverChar = findCharByName(receiverName);
      if (!receiverChar) return;
      const Char& me = Char::gI();
      if (std::abs(receiverChar->cx - me.cx) >= 61 || std::abs(receiverChar->cy - me.cy) >= 41) {
        Char::teleportTo(receiverChar->cx, receiverChar->cy);
        // The step or the receiver can change during the sleep, so both are tested again before
        // the invitation goes out.
        if (!autoSleep(2000) || tradeStep != 0 || !receiverChar) return;
      }
      ++invitesUnanswered;
      Service::gI().tradeInvite(receiverChar->charID);
      return;
    }
    case 37: {
      invitesUnanswered = 0;
      if (requestedCount < 1) {
        resetTrade();
        return endDelivery();
      }
      // Only the receiver's window is filled.
      if (!scr.isPaintTrade || scr.arrItemTradeMe.empty() ||
          GameScr::gI().tradeName != receiverName) {
        if (since >= kStepLimitMs) abandonTrade();
        return;
      }
      int count = 0;
      // One trade takes at most 12 items: a request for 30 places 12, a request for 5 places 5.
      const int most = std::min(requestedCount, 12);
      ItemArray& bag = Char::gI().arrItemBag;
      for (size_t i = 0; i < bag.size() && count < most; ++i) {
        const std::shared_ptr<Item> item = bag[i];
        if (!isGoodsItem(item, itemCodes)) continue;
        // putTradeItem takes no argument; the item is handed over through indexSelect, which must
        // be set first.
        scr.indexSelect = item->indexUI;
        GameScr::gI().putTradeItem();
        ++count;
      }
      tradeItemCount = count;
      if (!autoSleep(1000) || tradeStep != 37) return;
      // The clock is read again because now is at least the one-second sleep old, and the limit of
      // step -37 counts from here.
      stepTime = Clock::now();
      tradeStep = -37;
      scr.coinTrade = 0;
      GameScr::gI().lockTrade();
      return;
    }
    case 45:
      if (scr.typeTradeOrder >= 1) {
        if (since < 6000) return;
        stepTime = now;
        tradeStep = -45;
        GameScr::gI().acceptTrade();
      } else if (since >= kStepLimitMs) {
        abandonTrade();
      }
      return;
    case -37:
    case -45:
      if (since >= kStepLimitMs) abandonTrade();
      return;
    case 57:
      if (since >= 2001) resetTrade();
      return;
    case 58:
      // With 5 requested and 5 placed the delivery ends; with 12 placed of 30 it goes on while the
      // bag still holds goods.
      if (tradeItemCount >= requestedCount || !hasGoodsInBag(itemCodes)) {
        resetTrade();
        return endDelivery();
      }
      resetTrade();
      autoSleep(2000);
      return;
    default: return;
  }
}

}  // namespace qel
