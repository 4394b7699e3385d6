// The trade with another player, from the invitation to its end, and the marks the trading
// bots follow it by.
#include <string>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/social/InviteFilter.h"
#include "handlers/trade/ItemRecord.h"
#include "handlers/trade/TradeCases.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel::trade {

namespace {

constexpr int kOfferSlots = 12;
constexpr int kAcceptTrade = 88810, kRefuseTrade = 88811;

template <class Bot>
bool isCurrent() {
  return std::dynamic_pointer_cast<Bot>(Code::st().auto_) != nullptr;
}

// The invitation taken by a selling bot: dropped unanswered while a buyer is recorded.
void invitationHook(TradeMarks& marks, int id, const std::string& name) {
  if (marks.partner || marks.partnerId.load() != -1 || !marks.partnerName.empty()) return;
  marks.partnerId.store(id, std::memory_order_relaxed);
  marks.partnerName = name;
  marks.markState(43);
}

// The shop bot takes an invitation only while it has no partner recorded.
void shopInvitation(int id, const std::string& name) {
  Auto_SellPro& bot = Auto_SellPro::gI();
  if (bot.buyerCharId != -1 || (bot.buyerName && !bot.buyerName->empty())) return;
  bot.buyerCharId = id;
  bot.buyerName = name;
  bot.tradeState = 43;
}

void shopEvent(int event) {
  Auto_SellPro& bot = Auto_SellPro::gI();
  if (event == 57 && (bot.tradeState == 0 || bot.tradeState == 58)) return;
  if (event != 58) bot.eventTime = Clock::now();
  // The lock is stamped as it comes: a 46 in the same read still waits from it.
  if (event == 45) bot.lockTime = bot.eventTime;
  bot.tradeState = event;
}

// The delivery bot follows 37, 45, 57 (while a trade runs) and 58.
void deliveryEvent(int event) {
  Auto_GiaoDo& bot = Auto_GiaoDo::gI();
  if (event == 46) return;
  if (event == 57 && (bot.tradeStep == 0 || bot.tradeStep == 58)) return;
  if (event != 58) bot.stepTime = Clock::now();
  bot.tradeStep = event;
}

void markEvent(TradeMarks& marks, int event) {
  if (event == 58) {
    marks.markState(58);
    return;
  }
  if (event == 57) {
    const int state = marks.readState();
    if (state == 0 || state == 58) return;  // no trade under way
  }
  marks.mark(event, Clock::now());
}

// The event of a trade message for the bot that is the current task.
void eventHook(int event) {
  if (isCurrent<Auto_GiaoDo>()) deliveryEvent(event);
  if (isCurrent<Auto_SellPro>()) shopEvent(event);
  if (isCurrent<Auto_NTGT>()) markEvent(Auto_NTGT::gI().trade, event);
}

// The server has ended the trade: what the own side still offers comes back (a cancelled
// trade), and the windows close without asking the server to cancel. The outcome is marked;
// a cancel with no window open (an invitation withdrawn) ends no trade.
void closeEndedTrade(TradeOutcome outcome) {
  auto& s = GameScr::st();
  if (s.isPaintTrade || outcome == TradeOutcome::completed) {
    s.tradeOutcome = outcome;
    ++s.tradesEnded;
  }
  if (s.isPaintTrade) GameScr::handBackTrade();
  s.isPaintTrade = false;
  GameScr::gI().resetButton();
}

}  // namespace

void tradeInvitation(Message& m) {
  const int id = m.reader().readInt();
  const std::shared_ptr<Char> inviter = GameScr::findCharById(id);
  if (!inviter) return;
  if (isCurrent<Auto_NhanDo>()) {
    Service::gI().acceptInviteTrade(id);
    return;
  }
  const std::string& name = inviter->cName;
  if (!passesInviteFilter(name)) {
    GameCanvas::endDlg();
    Service::gI().cancelInviteTrade();
    return;
  }
  if (isCurrent<Auto_SellPro>()) return shopInvitation(id, name);
  if (isCurrent<Auto_NTGT>()) return invitationHook(Auto_NTGT::gI().trade, id, name);
  if (isCurrent<Auto_Buy>()) return Auto_Buy::gI().InviteTrade(name, id);
  GameCanvas::startYesNoDlg(name + " " + mResources::t().tradeInviteSuffix, kAcceptTrade, id,
                            kRefuseTrade);
}

void tradeOpens(Message& m) {
  GameScr& gs = GameScr::gI();
  gs.tradeName = m.reader().readUTF();
  gs.openTrade();
  GameScr::st().partnerLocked = false;
  LockGame::releaseTrade();
  eventHook(37);
}

void partnerLocks(Message& m) {
  ByteReader& in = m.reader();
  auto& s = GameScr::st();
  s.typeTradeOrder = 1;
  s.partnerLocked = true;
  s.coinTradeOrder = in.readInt();
  s.arrItemTradeOrder.assign(kOfferSlots, nullptr);
  const int count = in.readByte();
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<Item>& slot = at(s.arrItemTradeOrder, i);
    slot = ItemRecord::fresh(3, i);
    Item& item = *slot;
    ItemRecord::readTemplate(in, item);
    item.isLock = false;
    if (ItemRecord::hasUpgrade(item)) item.upgrade = in.readByte();
    item.isExpires = in.readBoolean();
    item.quantity = in.readShort();
  }
  if (s.typeTrade == 1 && s.typeTradeOrder == 1)
    s.timeTrade = static_cast<int>(Clock::now() / 1000 + 5);
  eventHook(45);
}

void partnerAccepts(Message& m) {
  auto& s = GameScr::st();
  s.typeTradeOrder = 2;
  if (s.typeTrade >= 2 && s.typeTradeOrder >= 2) {
    InfoDlg::showBusy(mResources::t().PLEASEWAIT);
    LockGame::releaseTrade();
  }
  eventHook(46);
}

void tradeCancelled(Message& m) {
  GameCanvas::endDlg();
  closeEndedTrade(TradeOutcome::cancelled);
  LockGame::releaseTrade();
  eventHook(57);
}

void tradeDone(Message& m) {
  auto& s = GameScr::st();
  GameScr& gs = GameScr::gI();
  s.arrItemTradeMe.clear();
  s.arrItemTradeOrder.clear();
  const auto& t = mResources::t();
  if (s.coinTradeOrder >= 1) {
    const std::string coins = std::to_string(s.coinTradeOrder);
    addReceivedGoods(coins + " " + t.XU);
    const Char& me = Char::gI();
    GameScr::startFlyText("+" + coins, me.cx, me.cy - me.ch - 10, 0, -2, 6);
  }
  s.coinTradeOrder = 0;
  s.coinTrade = 0;
  closeEndedTrade(TradeOutcome::completed);
  Char::gI().xu = m.reader().readInt();
  InfoDlg::hide();
  if (!gs.tradeItemName.empty()) InfoMe::addNotice(t.youGotPrefix + " " + gs.tradeItemName);
  LockGame::releaseTrade();
  eventHook(58);
}

}  // namespace qel::trade
