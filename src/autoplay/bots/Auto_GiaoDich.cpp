/*
 * Hands the items over in repeated passes. A pass of update moves to the partner or invites, and
 * once the trade window shows the partner's name, trade carries the exchange through to its end.
 * The bag is corrected after a completed trade, which is what lets a later pass find the remaining
 * items or report that none is left.
 */
#include "autoplay/bots/Auto_GiaoDich.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "autoplay/bots/TradeWait.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int kOfferSlots = 12;
constexpr int64_t kLockPollMs = 100, kClosePollMs = 200;

}  // namespace

Auto_GiaoDich::Auto_GiaoDich(std::string partnerName, int itemTemplateId)
    : partnerName(std::move(partnerName)), itemTemplateId(itemTemplateId) {}

std::vector<std::shared_ptr<Item>> Auto_GiaoDich::buildOffer(int n, int templateId) {
  // The offer has twelve places whatever is found: three matching items fill the first three and
  // leave nine null.
  std::vector<std::shared_ptr<Item>> offer(kOfferSlots);
  const int most = std::min(n, kOfferSlots);
  int filled = 0;
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag) {
    if (filled >= most) break;
    if (!item || item->isLock || !item->template_ || item->template_->id != templateId) continue;
    offer[static_cast<size_t>(filled++)] = item;
  }
  return offer;
}

void Auto_GiaoDich::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    if (Char::st().isAReMap) handleHoiSinh(true);
    return;
  }
  // Locked items never leave: the task is done once no unlocked one is left.
  if (!Char::findUnlockedItem(itemTemplateId)) {
    GameScr::showOwnBubble("Đã giao dịch hết vp");
    return;
  }
  if (const std::shared_ptr<Char> partner = GameScr::findCharByName(partnerName)) {
    const Char& me = Char::gI();
    const int64_t now = Clock::now();
    // Measured on each axis by itself: 50 px off counts as near, 51 brings a teleport. A pass that
    // teleports sends no invitation.
    if (std::abs(partner->cx - me.cx) >= kNearPx || std::abs(partner->cy - me.cy) >= kNearPx) {
      Char::teleportTo(partner->cx, partner->cy);
    } else if (now - lastInviteTime >= kInviteGapMs) {
      Service::gI().tradeInvite(partner->charID);
      lastInviteTime = now;
    }
  }
  // Only the partner's window is traded in; anyone else's is left alone.
  if (!GameScr::st().isPaintTrade || GameScr::gI().tradeName != partnerName) return;
  trade();
}

void Auto_GiaoDich::trade() {
  GameScrState& s = GameScr::st();
  // Read before the lock, so that an earlier trade's completion isn't taken for this one's.
  const int endedBefore = s.tradesEnded;
  // An upper bound; buildOffer stops earlier when fewer bag slots match.
  const int n = std::min(Char::countItemQuantity(itemTemplateId), kOfferSlots);
  std::vector<std::shared_ptr<Item>> offer = buildOffer(n, itemTemplateId);
  lockOwnOffer(offer);
  if (!awaitPartnerLock(kLockPollMs, kTradeLimitMs)) return;
  // Here running out of time is the wanted result: the window has to stay open for the full 1,000
  // ms after the partner's lock before the accept goes out.
  if (pollTrade(kLockPollMs, kLockSettleMs) != TradeWait::timedOut) return;
  if (!acceptAndAwaitClose(kClosePollMs, kTradeLimitMs) || !tradeCompletedSince(endedBefore))
    return;
  // Given away: the server sends no bag update for the own offer.
  ItemArray& bag = Char::gI().arrItemBag;
  for (const std::shared_ptr<Item>& item : offer) {
    if (!item || item->indexUI < 0 || item->indexUI >= static_cast<int>(bag.size())) continue;
    std::shared_ptr<Item>& slot = bag[static_cast<size_t>(item->indexUI)];
    // Cleared just when the slot still holds the very item offered; one that was refilled during
    // the waits keeps its new content.
    if (slot == item) slot.reset();
  }
}

}  // namespace qel
