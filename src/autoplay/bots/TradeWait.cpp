/*
 * Drives an open trade through its stages: lockOwnOffer, then awaitPartnerLock, then
 * acceptAndAwaitClose. Both waits run on pollTrade, which watches the trade fields of the shared
 * GameScr state between sleeps. A closed window does not tell how the trade ended, so
 * tradeCompletedSince compares the ended count with one noted earlier and checks the last outcome.
 */
#include "autoplay/bots/TradeWait.h"

#include <algorithm>
#include <utility>

#include "autoplay/AutoThread.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"

namespace qel {

TradeWait pollTrade(int64_t stepMs, int64_t limitMs, const std::function<bool()>& met) {
  SlotScope scope;
  const int64_t start = Clock::now();
  for (;;) {
    // The window is tested before met(), so a trade that has closed reports closed even if the
    // stage fields would still satisfy the condition.
    if (!GameScr::st().isPaintTrade) return TradeWait::closed;
    if (met && met()) return TradeWait::met;
    const int64_t left = limitMs - (Clock::now() - start);
    if (left <= 0) return TradeWait::timedOut;
    // With a step of 500 and a limit of 1200 the sleeps are about 500, 500 and 200 ms; the state
    // is then tested once more before timedOut is returned.
    if (!autoSleep(std::min(stepMs, left))) return TradeWait::stopped;
  }
}

bool tradeCompletedSince(int endedBefore) {
  const GameScrState& s = GameScr::st();
  return s.tradesEnded != endedBefore && s.tradeOutcome == TradeOutcome::completed;
}

void cancelOpenTrade() {
  GameCanvas::endDlg();
  GameScr::gI().resetButton();
}

void lockOwnOffer(std::vector<std::shared_ptr<Item>> offer) {
  GameScrState& s = GameScr::st();
  s.coinTrade = 0;
  s.arrItemTradeMe = std::move(offer);
  Service::gI().tradeItemLock(0, s.arrItemTradeMe);
  s.typeTrade = 1;
}

bool awaitPartnerLock(int64_t pollMs, int64_t limitMs) {
  const GameScrState& s = GameScr::st();
  // Locked, or accepted since its lock came (both between two polls).
  const TradeWait w = pollTrade(pollMs, limitMs, [&s] {
    return s.typeTradeOrder == 1 || (s.typeTradeOrder == 2 && s.partnerLocked);
  });
  // Only a timeout cancels: after closed there is no trade left, and after stopped the trade stays
  // as it is for the caller.
  if (w == TradeWait::timedOut) cancelOpenTrade();
  return w == TradeWait::met;
}

bool acceptAndAwaitClose(int64_t pollMs, int64_t limitMs) {
  Service::gI().tradeAccept();
  GameScr::st().typeTrade = 2;
  // Without a condition the poll cannot return met, so closing is the one successful end.
  const TradeWait w = pollTrade(pollMs, limitMs);
  if (w == TradeWait::timedOut) cancelOpenTrade();
  return w == TradeWait::closed;
}

}  // namespace qel
