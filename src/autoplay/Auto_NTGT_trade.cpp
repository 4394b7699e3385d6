// The ring-order bot's pass: the idle duties and the dialogue with one buyer over the trade
// window, from the invitation to the hand-over, the refund or the debt.
#include <cstdio>
#include <cstdlib>

#include "autoplay/AutoThread.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Measured on each axis apart: 24 px off the spot is left alone, 25 px on either axis makes idle
// teleport back.
constexpr int64_t kSpotPx = 25;
constexpr int64_t kClanInfoWaitMs = 10'000;

bool dialogOpen() {
  return GameCanvas::st().currentDialog != nullptr;
}

std::string money(int64_t v) {
  return TarnuUtil::numberToString(std::to_string(v));
}

bool sameClan(const Char& c) {
  return c.cClanName == Char::gI().cClanName;
}

// A clan of level 1 has 5 * 1 + 45 = 50 seats, so a total of 49 leaves room and 50 does not. With
// no clan loaded the answer is false, and no newcomer is served.
bool roomInClan() {
  const std::shared_ptr<Clan> clan = Char::st().clan;
  return clan && 5 * clan->level + 45 > clan->total;
}

}  // namespace

void Auto_NTGT::say(const std::string& name, const std::string& text) const {
  Code::sendTradeMsg(name, text);
}

int32_t Auto_NTGT::priceOf(const Auto_NTGT_2& r) const {
  return r.price;
}

// Asked only for buyers who joined through an invitation; sales to members pass false to
// handOverSequence instead.
bool Auto_NTGT::expelFlag() const {
  return st().trucXuat && expelledToday < 5;
}

// A pause of the dialogue; false when the stop ended it.
bool Auto_NTGT::stepPause(int64_t ms) {
  return autoSleep(ms);
}

// Builds the head of one log entry and ends it with a line break, so that the outcome lines noted
// later follow under it. The kind tells the moment: A a completed trade, B a buyer awaiting an
// invitation who is found in the clan already, C a ring still owed to a member, any other letter
// an invitation just accepted.
std::string Auto_NTGT::block(const Auto_NTGT_2& r, char kind) const {
  std::string s = "\r\n==========" + noteTimestamp() + "==========\r\n- IG: " + r.name;
  const std::string price = money(priceOf(r)) + " xu\r\n";
  // The level text also carries the break and the label of the price line, so level + price fills
  // two lines.
  const std::string level = std::to_string(r.level) + "\r\n- Giá: ";
  switch (kind) {
    case 'A':
      s += std::string(" (") + (r.newMember ? "chưa vào gia tộc" : "thành viên cũ") +
           ")\r\n- Mua: Nhẫn cấp " + level + price;
      break;
    case 'B':
      s += std::string(" (") + (r.newMember ? "chưa vào gia tộc" : "Thành viên cũ") +
           ")\r\n- Mua: Nhẫn cấp " + level + price;
      if (r.newMember) s += "- Mời vào gia tộc: Thành công\r\n";
      break;
    case 'C': s += " (chưa vào gia tộc)\r\n- Mua: Nhẫn cấp " + level + price; break;
    default:
      s += " (chưa vào gia tộc)\r\n- Mua: Nhẫn cấp " + level + money(priceOf(r)) +
           " xu\r\n- Mời vào gia tộc: Thành công\r\n";
      break;
  }
  return s;
}

// Tries the expulsion in every case and logs its result; first selects nothing but the wording of
// the opening line.
void Auto_NTGT::expelEnding(const Auto_NTGT_2& r, bool first) {
  const bool expelled = expelMember(r.name);
  const std::string head = first ? "- Giao nhẫn: Thành công\r\n" : "- Trạng thái: Thành công\r\n";
  note(head + (expelled ? "- Trục xuất: Đã trục xuất\r\n" : "- Trục xuất: Không trục xuất\r\n"));
}

// True means the ring was handed over. The ring is first looked for without spending; only when
// that fails does the bot contribute, buy one and try again. The results of the contribution and
// the purchase are not examined here, the second hand-over alone decides. On false the caller must
// see that the ring stays recorded as owed.
bool Auto_NTGT::handOverSequence(const std::shared_ptr<Auto_NTGT_2>& r, bool flag, bool skipFirst) {
  // Levels count from 1 and indexes from 0: a level 3 ring has index 2.
  const int index = r->level - 1;
  if (!skipFirst && handOverRing(r->name, index)) return true;
  say(r->name, "Hãy chờ mình đi mua nhẫn đừng đi đâu nhé!");
  payContribution(index, flag, priceOf(*r));
  buyRing(index);
  return handOverRing(r->name, index);
}

void Auto_NTGT::closeTrade() {
  // Closing the windows cancels a running trade.
  if (dialogOpen())
    GameCanvas::endDlg();
  else
    GameScr::gI().resetButton();
}

// Brings the dialogue back to rest, whatever step it was in. Debts and pending orders live in the
// book and are untouched; only the reference to the current order is dropped. Clearing both the
// partner's id and name matters, as update keeps calling tradePass while either is set.
void Auto_NTGT::endTrade() {
  // Must run before the state is zeroed below, because the decline depends on still reading 43.
  closeTrade();
  // A bot invitation shows no dialog: it is declined either way.
  if (trade.readState() == 43) Service::gI().cancelInviteTrade();
  trade.time.store(0);
  trade.lockStamp.store(0);
  trade.markState(0);
  trade.partnerId.store(-1);
  trade.partnerName.clear();
  trade.partner.reset();
  order.reset();
}

// The id takes precedence, and the name serves only while the id is -1. The result is null when
// the buyer is not found, so callers have to check it.
std::shared_ptr<Char> Auto_NTGT::findTradePartner() const {
  const int id = trade.partnerId.load();
  if (id == -1) {
    if (trade.partnerName.empty()) return nullptr;
    return GameScr::findCharByName(trade.partnerName);
  }
  Char& me = Char::gI();
  if (me.charID == id) return me.shared_from_this();
  return GameScr::findCharById(id);
}

// Slots may be null, so the size of the list says nothing about whether an item was offered.
bool Auto_NTGT::hasPartnerOffer() {
  for (const auto& item : GameScr::st().arrItemTradeOrder)
    if (item) return true;
  return false;
}

// One pass runs through a row of conditions, and the first one unmet ends it, so the next pass
// starts again from the top. Death comes first because it also breaks off a trade; the trade
// itself is served only on the home map and zone.
void Auto_NTGT::update() {
  SlotScope scope;
  try {
    Char& me = Char::gI();
    if (isMyCharDead()) {
      endTrade();
      handleHoiSinh(true);
      return;
    }
    if (me.ctypeClan < 3) {
      GameScr::gI().doInfo();
      GameCanvas::startOKDlg("Bạn phải là trưởng tộc hoặc phó tộc!");
      return;
    }
    if (!clanLoaded) {
      // Both gates are armed before the request goes out, so that a quick answer is not missed. If
      // neither opens within the limit, clanLoaded stays false and the next pass asks again.
      const GateTicket ring = LockGame::arm(Gate::ring);
      const GateTicket info = LockGame::arm(Gate::clanInfo);
      Service::gI().requestClanInfo();
      if (eitherWait(ring, info, kClanInfoWaitMs)) {
        clanLoaded = true;
        if (const std::shared_ptr<Clan> clan = Char::st().clan) {
          // Only the levels the clan has reached are for sale: with 10 prices and an itemLevel of
          // 4 the first 4 are kept. A negative level counts as 0 and gives an empty list, which
          // still passes the check for sellablePrices.
          const size_t n = std::min<size_t>(st().giaNTGT.size(), std::max(0, clan->itemLevel));
          sellablePrices = std::vector<int32_t>(st().giaNTGT.begin(), st().giaNTGT.begin() + n);
        }
      } else {
        GameScr::showOwnBubble("Lỗi tải dữ liệu gia tộc");
      }
      return;
    }
    if (!sellablePrices) {
      GameCanvas::startOKDlg("Có lỗi xảy ra!");
      return;
    }
    const TileMapState& map = TileMap::st();
    if (map.mapID != mapID || map.zoneID != zoneID) {
      moveToMap(mapID, zoneID, spotX, spotY);
      return;
    }
    if (trade.partnerId.load() != -1 || !trade.partnerName.empty()) return tradePass();
    idle();
    failure_.clear();
  } catch (const std::exception& e) {
    failure_.print("Auto_NTGT.update", e);
  }
}

// Runs only when no trade partner is known, so an open dialog or trade window is a leftover and
// can be closed.
void Auto_NTGT::idle() {
  if (dialogOpen()) {
    GameCanvas::endDlg();
    if (trade.readState() == 43) Service::gI().cancelInviteTrade();
  }
  if (GameScr::st().isPaintTrade) GameScr::gI().resetButton();
  Char& me = Char::gI();
  if (spotX != -1 && spotY != -1 &&
      (std::abs(me.cx - spotX) >= kSpotPx || std::abs(me.cy - spotY) >= kSpotPx)) {
    Char::teleportTo(spotX, spotY);
    // The other duties wait for a pass that begins on the spot.
    return;
  }
  Auto_NTGTState& s = st();
  rollDay();
  // The comparison is strict: a contribution of 1,000 xu needs at least 1,001 in hand. The flag is
  // set before sending, so an exception on the way does not lead to a second contribution.
  if (s.tuGopXu >= 1 && !contributedToday && s.tuGopXu < me.xu) {
    contributedToday = true;
    Service::gI().inputCoinClan(s.tuGopXu);
    RMS::trySaveRMS(contributionKey(), Bytes{static_cast<int8_t>(counterDay)});
  }
  const int64_t now = Clock::now();
  // Widened before multiplying, so the product is computed in 64 bits.
  const int64_t life = static_cast<int64_t>(kOrderMinutes) * 60000;
  NtgtTable& pending = book().pendingOrders;
  // The expired keys are gathered first and removed afterwards, so the table is not changed while
  // it is being searched.
  for (const std::string& key : pending.keysWhere(
           [&](const std::string&, const auto& r) { return r && now - r->orderTime > life; }))
    pending.remove(key);
  if (s.autoChat && !autoChatLines.empty() && now - lastChatTime > s.quangNghiChat) {
    lastChatTime = now;
    // Wraps the index at the time of use, which also covers a list that has become shorter: with 3
    // lines, index 3 starts again at 0.
    if (chatIndex >= static_cast<int>(autoChatLines.size()) || chatIndex < 0) chatIndex = 0;
    Code::sendPublicChat(autoChatLines[static_cast<size_t>(chatIndex)]);
    ++chatIndex;
  }
  Code::castSkillOnSelf();
}

// Needs trade.partner and order set by invitation; without an order the next pass in state -43
// would end the trade.
void Auto_NTGT::accept() {
  const std::shared_ptr<Char> buyer = trade.partner;
  if (!stepPause(1000)) return;
  // Marked before sending, so the 10,001 ms limit of state -43 counts from here and not from the
  // invitation.
  trade.mark(-43, Clock::now());
  Service::gI().acceptInviteTrade(buyer->charID);
}

void Auto_NTGT::help() {
  // Copied before the pause, so the text does not depend on the partner still being set
  // afterwards.
  const std::string name = trade.partner->cName;
  if (!stepPause(1000)) return;
  queueHelpLines(name);
  endTrade();
}

// A paid order whose buyer cannot get the ring: refunded at his next trade.
void Auto_NTGT::refund(const std::shared_ptr<Auto_NTGT_2>& r) {
  // Status 1 reverses the trade: in state 37 the bot puts in the price, and refuseOffer no longer
  // asks the buyer for xu.
  r->status = 1;
  putDebt(3, r);
}

// Too few xu for a purchase, or any item offered: told, and the dialogue ends.
bool Auto_NTGT::refuseOffer(const Char& buyer) {
  const int32_t price = priceOf(*order);
  // For a price of 500, an offer of 499 is refused while 500 or more passes. A refund skips this
  // test, but items are turned down in both kinds of trade.
  if (order->status != 1 && price > GameScr::st().coinTradeOrder) {
    say(buyer.cName, "Bạn cần phải giao dịch " + money(price) + " xu.");
    return true;
  }
  if (!hasPartnerOffer()) return false;
  say(buyer.cName, "Không thêm vật phẩm vào giao dịch này. Please!");
  return true;
}

// One step of the dialogue per pass. A positive state is an event still to be answered; once
// answered, the pass marks its negative, and that case only watches the time limit. Limits count
// from trade.time unless a case uses its own stamp.
void Auto_NTGT::tradePass() {
  rollDay();
  // Looked up anew in each pass, so it becomes null once the buyer can no longer be found; most
  // states then end the trade.
  trade.partner = findTradePartner();
  const std::shared_ptr<Char> buyer = trade.partner;
  GameScrState& scr = GameScr::st();
  const int state = trade.readState();
  const int64_t now = Clock::now();
  const int64_t since = now - trade.time.load();
  const bool ready = buyer && order;
  switch (state) {
    case 43: return invitation();
    case -43:
      if (!ready || since >= 10001) endTrade();
      return;
    case 37: {
      if (!ready) return endTrade();
      if (!scr.isPaintTrade || scr.arrItemTradeOrder.empty()) {
        if (since >= 10001) endTrade();
        return;
      }
      // Only the buyer's own window is served.
      if (!GameScr::gI().tradeName.empty() && GameScr::gI().tradeName != buyer->cName)
        return endTrade();
      if (order->status == 1) {
        const int32_t price = priceOf(*order);
        // The refund cannot be paid, so the whole task stops. Debt 3 is removed only in completed,
        // hence it stays recorded.
        if (price > Char::gI().xu) {
          endTrade();
          Code::stopAuto();
          return;
        }
        // Has to be set before lockTrade, after which the offer is fixed.
        scr.coinTrade = price;
      }
      if (!stepPause(1000)) return;
      trade.mark(-37, Clock::now());
      GameScr::gI().lockTrade();
      return;
    }
    case -37:
      if (!ready) return endTrade();
      if (since < 60000) return;
      Code::sendPrivateChat(buyer->cName, "Bạn không khóa giao dịch?");
      return endTrade();
    case 45: {
      if (!ready) return endTrade();
      if (scr.typeTradeOrder < 1) {
        if (since >= 10001) endTrade();
        return;
      }
      // The offer is judged before the bot locks its own side, and once more in state 46 before it
      // accepts.
      if (refuseOffer(*buyer)) return endTrade();
      if (scr.typeTrade == 0) {
        if (!stepPause(1000)) return;
        GameScr::gI().lockTrade();
      }
      // Read again because the pause above may have taken a second; this stamp starts the 6,000 ms
      // wait of state 46.
      const int64_t t = Clock::now();
      trade.lockStamp.store(t);
      trade.mark(-45, t);
      return;
    }
    case -45:
      if (!ready) return endTrade();
      if (since < 30001) return;
      say(buyer->cName, "Bạn không đồng ý giao dịch?");
      return endTrade();
    case 46: {
      if (!ready) return endTrade();
      // Accepted only 6,000 ms after a lock of this trade.
      const int64_t locked = trade.lockStamp.load();
      // A stamp of 0 means this trade has not been locked, since endTrade clears it. With a lock
      // at 10,000 ms the earliest acceptance is at 16,000 ms.
      if (scr.typeTradeOrder < 2 || locked == 0 || now - locked < 6000) {
        if (since >= 10001) endTrade();
        return;
      }
      if (refuseOffer(*buyer)) return endTrade();
      trade.mark(-46, Clock::now());
      GameScr::gI().acceptTrade();
      return;
    }
    case -46:
      if (!order) return endTrade();
      // Counted from the lock, not from the acceptance. When the buyer is out of view there is no
      // wait, and the closing begins at once.
      if (buyer && now - trade.lockStamp.load() < 10001) return;
      if (buyer) say(buyer->cName, "Có lỗi xảy ra!");
      // Both sides have accepted: the server may complete the trade before the cancel reaches
      // it, and a completion then still settles this order.
      closeTrade();
      trade.mark(kAwaitingEnd, now);
      return;
    case kAwaitingEnd:
      if (since >= kTradeEndWaitMs) endTrade();
      return;
    case 57:
      // The order is kept for 5 seconds more before endTrade drops it.
      cancelStamp = now;
      trade.markState(-57);
      return;
    case -57:
      if (now - cancelStamp >= 5000) endTrade();
      return;
    case 58: return completed();
    default:
      // After endTrade the time is 0, so a partner left in an unlisted state is dropped at once
      // rather than after three minutes.
      if (since > 180000) endTrade();
      return;
  }
}

// Looks the buyer up in the book and serves the first record found: a refund owed, a pending
// order, a paid order awaiting the clan invitation (debt 1), a ring owed (debt 2). Refunds are
// debt 3. Only refunds and pending orders need the trade window; rings are handed over outside it,
// so those branches close with endTrade.
void Auto_NTGT::invitation() {
  const std::shared_ptr<Char> buyer = trade.partner;
  if (!buyer) return endTrade();
  const std::string name = buyer->cName;
  const bool noClan = buyer->cClanName.empty();
  const bool same = !noClan && sameClan(*buyer);
  if (std::shared_ptr<Auto_NTGT_2> r = findRefundOwed(name)) {
    order = r;
    order->status = 1;
    return accept();
  }
  if (std::shared_ptr<Auto_NTGT_2> r = findPendingOrder(name)) {
    order = r;
    Auto_NTGTState& s = st();
    std::string refusal;
    // Members of the own clan skip the limits below, which apply to outsiders alone. With banMax
    // at 3, an outsider is accepted while ringsToday is 2 and refused at 3.
    if (same) {
      r->status = 0;
      return accept();
    }
    if (!noClan)
      refusal = "Bạn đang ở gia tộc khác không thể mua NTGT của gia tộc mình!";
    else if (s.chiBanThanhVien)
      refusal = "Mình chỉ bán nhẫn cho thành viên trong gia tộc!";
    else if (!roomInClan())
      refusal = "Gia tộc mình đã full thành viên. Bạn quay lại sau nhé";
    else if (s.banMax > ringsToday) {
      r->status = 0;
      return accept();
    } else {
      refusal = "Mỗi ngày mình chỉ bán " + std::to_string(s.banMax) +
                " nhẫn cho người ngoài gia tộc. Mai quay lại nhé!";
    }
    say(name, refusal);
    // A refused order is gone, so the buyer has to place a new one.
    book().pendingOrders.remove(name);
    return endTrade();
  }
  if (std::shared_ptr<Auto_NTGT_2> r = findAwaitingJoin(name)) {
    if (same) {
      removeDebt(1, name);
      note(block(*r, 'B'));
      if (handOverSequence(r, false, false)) {
        expelEnding(*r, true);
      } else {
        putDebt(2, r);
        note("- Giao nhẫn: Đang chờ...\r\n");
      }
      return endTrade();
    }
    if (!noClan) {
      // Gone to another clan: his xu come back.
      removeDebt(1, name);
      refund(r);
      say(name, "Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!");
      note("- Trả lại xu: Đang chờ...\r\n");
      return endTrade();
    }
    if (!roomInClan()) {
      removeDebt(1, name);
      say(name, "Gia tộc mình đã full thành viên. Hãy nhận lại xu!");
      refund(r);
      // Unlike the buyer in another clan, who must invite again, this one gets his xu in the
      // present trade: refund has set status 1, and accept goes on with it.
      order = r;
      return accept();
    }
    const Invite answer = invite(buyer, false);
    // Debt 1 stays in the book here, so his next trade leads to a new invitation without a new
    // payment.
    if (answer == Invite::timedOut) {
      say(name, "Bạn không đồng ý vào gia tộc. Không thể nhận nhẫn!");
      stepPause(100);
      say(name, "Giao dịch lại với Bot để Bot trả nhẫn (ko mất thêm phí)");
      return endTrade();
    }
    removeDebt(1, name);
    if (answer == Invite::cannotJoin) {
      say(name, "Bạn mới rời gia tộc chưa đến 1 ngày không thể vào lại gia tộc. Hãy nhận lại xu!");
      refund(r);
      order = r;
      return accept();
    }
    note(block(*r, 'D'));
    if (handOverSequence(r, expelFlag(), false)) {
      expelEnding(*r, true);
    } else {
      putDebt(2, r);
      note("- Giao nhẫn: Đang chờ...\r\n");
    }
    return endTrade();
  }
  if (std::shared_ptr<Auto_NTGT_2> r = findRingOwed(name)) {
    if (same) {
      note(block(*r, 'C'));
      if (handOverSequence(r, false, false)) {
        // Removed only after the ring is handed over, so a failure leaves the debt for another
        // trade.
        removeDebt(2, name);
        note("- Giao nhẫn: Thành công\r\n- Trục xuất: Không trục xuất\r\n");
      } else {
        note("- Giao nhẫn: Thất bại (có lỗi xảy ra)\r\n");
      }
      return endTrade();
    }
    if (!noClan) {
      removeDebt(2, name);
      refund(r);
      say(name, "Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!");
      note("- Trả lại xu: Đang chờ...\r\n");
      return endTrade();
    }
  }
  help();
}

// Settles the order after the server reports the trade complete. The name comes from the order, as
// the buyer may be out of view by now.
void Auto_NTGT::completed() {
  // The local copy keeps the order alive after endTrade resets the member.
  const std::shared_ptr<Auto_NTGT_2> r = order;
  if (!r) return endTrade();
  const std::shared_ptr<Char> buyer = trade.partner;
  const std::string name = r->name;
  note(block(*r, 'A'));
  if (r->status == 1) {
    // Done only now, so a refund trade that was broken off leaves the debt standing.
    removeDebt(3, name);
    say(name, "Cám ơn bạn ủng hộ. Hãy quay lại mua vào lúc khác bạn nhé!");
    note("- Trả lại xu: Đã trả lại xu\r\n- Lý do: Ko thể mời vào gia tộc\r\n");
    return endTrade();
  }
  note("- Trạng thái: Đã nhận được xu\r\n");
  book().pendingOrders.remove(name);
  if (!buyer) {
    // Paid but out of view: the ring is owed (a newcomer waits for his invitation).
    putDebt(r->newMember ? 1 : 2, r);
    note(r->newMember ? "- Mời vào gia tộc: Đang chờ...\r\n" : "- Giao nhẫn: Đang chờ...\r\n");
    return endTrade();
  }
  if (!buyer->cClanName.empty() && sameClan(*buyer)) {
    if (handOverSequence(r, false, false)) {
      note("- Giao nhẫn: Thành công\r\n- Trục xuất: Không trục xuất\r\n");
    } else {
      putDebt(2, r);
      note("- Giao nhẫn: Đang chờ...\r\n");
    }
    return endTrade();
  }
  if (!buyer->cClanName.empty()) {
    refund(r);
    say(name, "Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!");
    note("- Trả lại xu: Đang chờ...\r\n");
    return endTrade();
  }
  // Owed from here on: a restart during the invitation's wait keeps the paid order.
  putDebt(1, r);
  const Invite answer = invite(buyer, true);
  if (answer == Invite::timedOut) {
    say(name, "Bạn không đồng ý vào gia tộc. Không thể nhận nhẫn!");
    stepPause(100);
    say(name, "Giao dịch lại với Bot để Bot trả nhẫn (ko mất thêm phí)");
    note("- Mời vào gia tộc: Đang chờ...\r\n");
    return endTrade();
  }
  removeDebt(1, name);
  if (answer == Invite::cannotJoin) {
    say(name, "Bạn không thể vào gia tộc trong 24h. Hãy giao dịch lại với mình để nhận lại xu!");
    refund(r);
    note("- Mời vào gia tộc: Thất bại\r\n- Trả lại xu: Đang chờ...\r\n");
    return endTrade();
  }
  note("- Mời vào gia tộc: Thành công\r\n");
  // A ring at hand is given at once; handOverSequence below is then told to skip this same attempt
  // and goes straight to buying.
  if (handOverRing(name, r->level - 1)) {
    expelEnding(*r, false);
    return endTrade();
  }
  if (handOverSequence(r, expelFlag(), true)) {
    expelEnding(*r, true);
  } else {
    putDebt(2, r);
    note("- Giao nhẫn: Đang chờ...\r\n");
  }
  endTrade();
}

}  // namespace qel
