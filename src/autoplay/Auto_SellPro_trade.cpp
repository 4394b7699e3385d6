// The shop bot's pass: the shop spot, the idle pass with its adverts and supplier calls, and the
// trade steps with buyers, suppliers, trusted partners and the owner.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "autoplay/AutoThread.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Every partner except a plain buyer is trusted: refuseBuyer is not applied to their trades.
enum class Kind { buyer, supplier, owner, partner };

// The bot goes back to its spot once it is this many pixels away on either axis.
constexpr int64_t kShopSpotPx = 25;

bool dialogOpen() {
  return GameCanvas::st().currentDialog != nullptr;
}

std::string money(int64_t v) {
  return TarnuUtil::numberToString(std::to_string(v));
}

}  // namespace

void Auto_SellPro::say(const std::string& text) const {
  // Silent without a partner character. endTrade clears buyerChar, so a farewell or refusal has to
  // be sent before it.
  if (buyerChar) Code::sendTradeMsg(buyerChar->cName, text);
}

void Auto_SellPro::plain(const std::string& text) const {
  if (buyerChar) Code::sendPrivateChat(buyerChar->cName, text);
}

int64_t Auto_SellPro::price() const {
  // Widened before multiplying: 100 units at 50,000,000 xu make 5,000,000,000, more than 32 bits
  // hold. currentOrder->id is the unit price.
  return currentOrder ? static_cast<int64_t>(orderQuantity) * currentOrder->id : 0;
}

void Auto_SellPro::resetAuto() {
  SlotScope scope;
  armSellerHere(shopX, shopY);  // a shop without a selected skill still sells
  // The idle time starts now, so the first supplier call comes only after the full idleMinutes.
  idleSince = Clock::now();
  endTrade();
}

void Auto_SellPro::endTrade() {
  // Remembered before the dialog closes, because the choice below depends on whether one was open
  // at the start.
  const bool dialog = dialogOpen();
  if (dialog) GameCanvas::endDlg();
  // Must be tested before tradeState is cleared. State 43 is an invitation not yet accepted, and
  // it is declined here.
  if (tradeState == 43) Service::gI().cancelInviteTrade();
  // Closing the windows cancels an open trade (one 57) and shuts its window, so that no later
  // pass cancels again.
  if (!dialog) GameScr::gI().resetButton();
  orderQuantity = 0;
  tradeState = 0;
  buyerCharId = -1;
  buyerName.reset();
  buyerChar.reset();
  currentOrder.reset();
  eventTime = inviteTime = lockTime = cancelTime = 0;
  // The flag is dropped before the request, so one split or failed order leads to one bag sort at
  // most.
  if (bagSortPending) {
    bagSortPending = false;
    Service::gI().bagSort();
  }
}

bool Auto_SellPro::hasStockInBag() {
  for (const auto& [code, entry] : st().stockTable.snapshot())
    if (entry && entry->template_ && countBagUnits(entry->template_->id) >= 1) return true;
  return false;
}

bool Auto_SellPro::hasPartnerOffer() {
  for (const std::shared_ptr<Item>& item : GameScr::st().arrItemTradeOrder)
    if (item) return true;
  return false;
}

void Auto_SellPro::update() {
  // Holds the slot lock for the pass; pauseInTrade lets it go while it waits, so trade events can
  // come in between.
  SlotScope scope;
  try {
    pass();
    failure_.clear();
  } catch (const std::exception& e) {
    // A failure stays inside update. The trade fields keep their values and the next call runs a
    // pass from there.
    failure_.print("Auto_SellPro.update", e);
  }
}

void Auto_SellPro::pass() {
  // The order of the checks matters: a dead character first gives up its trade and is revived, and
  // nothing is served away from the shop's map. In a cave the zone is not compared.
  if (isMyCharDead()) {
    endTrade();
    handleHoiSinh(true);
    return;
  }
  if (st().stockTable.size() == 0) {
    GameScr::showOwnBubble("Bạn không bán vật phẩm nào!");
    Code::stopAuto();
    return;
  }
  const TileMapState& map = TileMap::st();
  if (map.mapID != mapID || (!isInCave && map.zoneID != zoneID)) {
    moveToMap(mapID, zoneID, shopX, shopY);
    return;
  }
  if (buyerCharId == -1 && (!buyerName || buyerName->empty())) return idlePass();
  // Looked up again on every pass, since the partner may have left the map or come back.
  buyerChar = findBuyerChar();
  tradeStep();
}

void Auto_SellPro::idlePass() {
  if (dialogOpen()) {
    GameCanvas::endDlg();
    if (tradeState == 43) Service::gI().cancelInviteTrade();
  }
  if (GameScr::st().isPaintTrade) GameScr::gI().resetButton();
  Char& me = Char::gI();
  // A coordinate of -1 means that no spot is set, and the bot sells where it stands. After a
  // teleport the rest waits for the next pass.
  if (shopX != -1 && shopY != -1 &&
      (std::abs(me.cx - shopX) >= kShopSpotPx || std::abs(me.cy - shopY) >= kShopSpotPx)) {
    Char::teleportTo(shopX, shopY);
    return;
  }
  Code::castSkillOnSelf();
  Auto_SellProState& s = st();
  const int64_t now = Clock::now();
  // A supplier is called only when all three hold: there is one, more than idleMinutes have gone
  // by (30 means over 1,800,000 ms) and the last call is at least 60,001 ms old. Otherwise the
  // pass goes to the adverts.
  if (s.supplierNames.isEmpty() || now - idleSince <= static_cast<int64_t>(s.idleMinutes) * 60000 ||
      now - lastSupplierCall < kSupplierGapMs) {
    postAdvert();
    return;
  }
  // With fewer than 3 free slots there would be no room to offer after the two held back, so the
  // idle time starts anew.
  if (countFreeBagSlots() < 3) {
    idleSince = now;
    return;
  }
  if (supplierIndex < 0 || supplierIndex >= s.supplierNames.size()) supplierIndex = 0;
  const std::string name = s.supplierNames.elementAt(supplierIndex);
  if (name.empty()) return;
  // Back at the supplier the round began with, so everyone was asked. With two suppliers: index 0
  // is called and marked as the start, then index 1, then the index wraps to 0, the mark matches,
  // and the idle time starts again.
  if (cycleStart == supplierIndex) {
    cycleStart = -1;
    idleSince = now;
    return;
  }
  lastSupplierCall = now;
  // A start beyond the end of a shortened list could never be met again, so it is set anew.
  if (cycleStart == -1 || cycleStart >= s.supplierNames.size()) cycleStart = supplierIndex;
  ++supplierIndex;
  Code::sendPrivateChat(name, callLine(countFreeBagSlots() - 2));
}

// A pause of the pass on the slot clock, the slot lock let go; false when the stop ended it or a
// trade event came meanwhile (the next pass takes that one).
static bool pauseInTrade(Auto_SellPro& bot, int64_t ms) {
  // Read before the lock is let go. After the pause a different value means that another step took
  // over, and the caller must return without touching the trade.
  const int before = bot.tradeState;
  if (!autoSleep(ms)) return false;
  return bot.tradeState == before;
}

void Auto_SellPro::tradeStep() {
  // A positive state asks for a step now; its negative, set when the step is done, waits for the
  // partner and ends the trade on a timeout. The usual sale runs 1, -1, 37, -37, 45, -45, 46, -46,
  // 58. Both times here are taken before any pause, so steps after a pause read the clock again.
  const int state = tradeState;
  const int64_t now = Clock::now();
  const int64_t since = now - eventTime;
  // Only the cancel states go on to the switch without a partner, as they never touch buyerChar.
  // The other cases use it unchecked. In state 1 serveOrder tells the absent buyer where to come.
  if (!buyerChar) {
    if (state == 57 || state == -57) {
      // the cancel is timed below as usual
    } else if (state == 1) {
      return serveOrder();
    } else {
      if (state == 58) bagSortPending = false;
      return endTrade();
    }
  }
  Kind kind = Kind::buyer;
  if (buyerChar) {
    const std::string& name = buyerChar->cName;
    // The first match wins, so an owner who is also on the supplier list is treated as the owner.
    // Only the room message in state 43 asks for the supplier list by itself.
    if (isOwner(name))
      kind = Kind::owner;
    else if (isSupplier(name))
      kind = Kind::supplier;
    else if (isPartner(name))
      kind = Kind::partner;
  }
  const bool trusted = kind != Kind::buyer;
  GameScrState& scr = GameScr::st();
  switch (state) {
    case 43: {
      // A supplier is told the room first, then treated as a trusted partner.
      if (isSupplier(buyerChar->cName))
        plain("@cmdmax $" + std::to_string(countFreeBagSlots() - 2) + "# " +
              std::to_string(Code::randomz(10, 99)));
      if (!pauseInTrade(*this, 1000)) return;
      if (trusted) {
        eventTime = Clock::now();
        tradeState = -43;
        Service::gI().acceptInviteTrade(buyerChar->charID);
        return;
      }
      // A buyer does not start a trade by inviting: he gets the price list. The state is still 43
      // here, so endTrade declines the invitation.
      sendPriceList(buyerChar->cName);
      return endTrade();
    }
    case -43:
      if (since >= 10001) endTrade();
      return;
    case 1: return serveOrder();
    case -1:
      if (since >= 35000) {
        say("Bạn không đồng ý lời mời giao dịch?");
        endTrade();
      }
      return;
    case 37: {
      // The trade window is not ready yet; later passes look again until 35,001 ms after the
      // event.
      if (!scr.isPaintTrade || scr.arrItemTradeOrder.empty()) {
        if (since >= 35001) endTrade();
        return;
      }
      // Only the partner's window is served.
      if (stripNameTags(GameScr::gI().tradeName) != stripNameTags(buyerChar->cName))
        return endTrade();
      if (kind == Kind::owner) {
        const int64_t xu = Char::gI().xu;
        // The offer is a 32-bit number: of 3,000,000,000 xu only 2,147,483,647 go into this trade.
        scr.coinTrade = static_cast<int>(std::clamp<int64_t>(xu, 0, kMaxCoinOffer));
        eventTime = now;
        tradeState = -37;
        return;
      }
      // Suppliers and partners are offered nothing. The bot waits for their lock and sets its own
      // in lockAndWait.
      if (trusted) {
        eventTime = now;
        tradeState = -37;
        return;
      }
      return putGoods();
    }
    case -37:
      if (since >= 60000) {
        plain("Bạn không khóa giao dịch?");
        endTrade();
      }
      return;
    case 45:
      if (scr.typeTradeOrder < 1) {
        if (since >= 10001) endTrade();
        return;
      }
      // Checked on the partner's locked offer and again in state 46 before accepting. refuseBuyer
      // has already ended the trade when it returns true.
      if (!trusted && refuseBuyer()) return;
      return lockAndWait();
    case -45:
      if (since >= 30001) {
        say("Bạn không đồng ý giao dịch?");
        endTrade();
      }
      return;
    case 46:
      // Accepted only 6,000 ms after a lock of this trade.
      if (scr.typeTradeOrder < 2 || lockTime == 0 || now - lockTime < 6000) {
        if (since >= 16001) endTrade();
        return;
      }
      if (!trusted && refuseBuyer()) return;
      return acceptTrade();
    case -46:
      // Counted from the lock, not from the acceptance: accepted 6,000 ms after the lock, the
      // trade has about 10 seconds left.
      if (now - lockTime >= 16001) endTrade();
      return;
    case 57:
      // A cancelled trade is kept for about two seconds before its fields are cleared, timed by
      // cancelTime and not by eventTime.
      cancelTime = now;
      tradeState = -57;
      return;
    case -57:
      if (now - cancelTime >= 2001) endTrade();
      return;
    case 58:
      // After a completed trade the sort asked for by a split is dropped, so endTrade does not
      // send it.
      bagSortPending = false;
      if (kind == Kind::supplier) {
        // A supplier who has just delivered puts off the next call by the full gap.
        lastSupplierCall = now;
      } else if (kind == Kind::buyer) {
        if (!hasStockInBag() && countFreeBagSlots() >= 3) advanceRestock();
        say("Cám ơn bạn đã mua hàng. Lần sau lại quay lại nhé!");
      }
      return endTrade();
    default: return;
  }
}

bool Auto_SellPro::refuseBuyer() {
  // Paying more than the price is accepted. The price is read before endTrade clears the order.
  if (price() > GameScr::st().coinTradeOrder) {
    say("Bạn cần phải giao dịch " + money(price()) + " xu.");
  } else if (hasPartnerOffer()) {
    say("Chỉ giao dịch xu. Please!");
  } else {
    return false;
  }
  endTrade();
  return true;
}

void Auto_SellPro::serveOrder() {
  if (!buyerChar) {
    if (buyerName && !buyerName->empty()) {
      const TileMapState& map = TileMap::st();
      Code::sendTradeMsg(*buyerName, "Hãy đến " + map.mapName + " khu " +
                                         std::to_string(map.zoneID) + " để giao dịch!");
    }
    return endTrade();
  }
  if (!currentOrder || !currentOrder->template_) return;
  const ItemTemplate& t = *currentOrder->template_;
  const int64_t onHand = countBagUnits(t.id);
  if (onHand == 0) {
    if (!hasStockInBag() && countFreeBagSlots() >= 3) advanceRestock();
    say("Mình đã hết hàng, bạn quay lại sau nhé!");
    return endTrade();
  }
  // The reply is itself a valid order line, so the buyer can send it back as it stands.
  if (orderQuantity > onHand) {
    const std::string n = std::to_string(onHand);
    say("Mình chỉ còn " + n + " vật phẩm, nếu cần hãy chat: mua " + n + " " + currentOrder->name);
    return endTrade();
  }
  // The goods must lie in one stack of exactly the ordered size. For an order of 30 with stacks of
  // 50 and 20, 30 are split off the 50. Stacks of 20 and 20 pass the count above but have none to
  // split, so the order fails and a bag sort is asked for.
  if (t.isUpToUp && findStackSlot(t.id, orderQuantity) == -1) {
    int from = -1;
    for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag)
      if (item && !item->isLock && item->template_ && item->template_->id == t.id &&
          item->quantity > orderQuantity) {
        from = item->indexUI;
        break;
      }
    if (from == -1) {
      plain("Lỗi chọn vật phẩm. Hãy thử lại!");
      bagSortPending = true;
      return endTrade();
    }
    const int amount = orderQuantity;
    const GateOutcome o =
        LockGame::ask(Gate::sell, kSplitWaitMs, [&] { Service::gI().inputNumSplit(from, amount); });
    // A cancelled wait leaves the state at 1, and a later pass can try again. Any other outcome is
    // judged by looking for the new stack in the bag.
    if (o == GateOutcome::cancelled) return;
    if (findStackSlot(t.id, orderQuantity) == -1) {
      plain("Lỗi chọn vật phẩm. Hãy thử lại!");
      return endTrade();
    }
    // If the sale falls through, endTrade has the bag sorted after the split; a completed sale
    // clears the flag.
    bagSortPending = true;
  }
  const Char& me = Char::gI();
  // Near enough is up to 60 pixels across and 40 up or down.
  if (std::abs(me.cx - buyerChar->cx) >= 61 || std::abs(me.cy - buyerChar->cy) >= 41) {
    if (!Char::teleportToGround(buyerChar->cx, buyerChar->cy)) {
      say("Hãy đứng ở nơi dễ giao dịch");
      return endTrade();
    }
  }
  say("Bạn mua (" + std::to_string(orderQuantity) + ") " + t.name + " cần phải trả " +
      money(price()) + " xu.");
  // Gives the buyer 3 seconds to read the price before the invitation. pauseInTrade compares only
  // the state, so buyerChar is checked apart before its id is used.
  if (!pauseInTrade(*this, 3000)) return;
  if (!buyerChar) return;
  tradeState = -1;
  eventTime = inviteTime = Clock::now();
  Service::gI().tradeInvite(buyerChar->charID);
}

void Auto_SellPro::putGoods() {
  // Needs currentOrder with its template; state 37 leads here only for a plain buyer.
  const ItemTemplate& t = *currentOrder->template_;
  GameScrState& scr = GameScr::st();
  if (t.isUpToUp) {
    const int slot = findStackSlot(t.id, orderQuantity);
    if (slot == -1) {
      plain("Lỗi chọn vật phẩm 2");
      return endTrade();
    }
    scr.indexSelect = slot;
    GameScr::gI().putTradeItem();
  } else {
    const int most = std::min(orderQuantity, kMaxUnstacked);
    int put = 0;
    ItemArray& bag = Char::gI().arrItemBag;
    // Puts in one item per round until the ordered number or the limit of 12 is reached, passing
    // over locked and other items.
    for (size_t i = 0; i < bag.size() && put < most; ++i) {
      const std::shared_ptr<Item> item = bag[i];
      if (!item || item->isLock || !item->template_ || item->template_->id != t.id) continue;
      scr.indexSelect = static_cast<int>(i);
      GameScr::gI().putTradeItem();
      ++put;
    }
  }
  // The lock follows a second after the goods. If the trade changed meanwhile, nothing is locked.
  if (!pauseInTrade(*this, 1000)) return;
  tradeState = -37;
  eventTime = Clock::now();
  GameScr::gI().lockTrade();
}

void Auto_SellPro::lockAndWait() {
  // A buyer's trade was already locked in putGoods. For the owner, suppliers and partners the
  // bot's own lock is still open and is set here.
  if (GameScr::st().typeTrade == 0) {
    if (!pauseInTrade(*this, 1000)) return;
    GameScr::gI().lockTrade();
  }
  tradeState = -45;
  // lockTime starts the 6,000 ms that state 46 waits before accepting, so it is taken after the
  // pause and the lock.
  eventTime = lockTime = Clock::now();
}

void Auto_SellPro::acceptTrade() {
  tradeState = -46;
  eventTime = Clock::now();
  GameScr::gI().acceptTrade();
}

void Auto_SellPro::advanceRestock() {
  const int64_t now = Clock::now();
  const int64_t elapsed = now - idleSince;
  // With five minutes or more since idleSince, the base 0 makes the next supplier call due at
  // once.
  if (elapsed >= kRestockMs) {
    idleSince = 0;
    return;
  }
  // Sets the base so that the idle time runs out five minutes after the old idleSince. With 30
  // idle minutes and 120,000 ms elapsed, the call becomes due in 180,000 ms instead of 28 minutes.
  idleSince = now - static_cast<int64_t>(st().idleMinutes) * 60000 + (kRestockMs - elapsed);
}

}  // namespace qel
