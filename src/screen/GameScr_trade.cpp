// The own side of a trade (offering bag items and coins, locking, accepting) and the box
// window's coin menus with the amount checks shared by storing, withdrawing and the trade.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

namespace {

constexpr int kNumberInput = 1;  // the input dialog's number entry

InputDlg& inputDlg() {
  return need(GameCanvas::st().inputDlg, "no input dialog");
}

void refuse(const std::string& text) {
  refuseInWindow(text);
}

void showTwoEntries(const std::string& first, int firstId, const std::string& second,
                    int secondId) {
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>(first, firstId));
  items->addElement(std::make_shared<Command>(second, secondId));
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

void askCoins(int acceptId) {
  const TextTable& t = mResources::t();
  inputDlg().show(t.INPUT_COIN, std::make_shared<Command>(t.ACCEPT, acceptId), kNumberInput);
}

// The typed amount of coins when it may move: blank, not a decimal integer (blanks around
// included) or below 1 close the dialog; a balance of 0 or one below the amount shows the
// refusal in place of the dialog. None in every such case.
std::optional<int> coinAmount(int64_t balance, const std::string& refusal) {
  const std::string text = need(inputDlg().tfInput, "no input field").text;
  if (trim(text).empty()) {
    GameCanvas::endDlg();
    return std::nullopt;
  }
  int n = 0;
  try {
    n = parseInt(text);
  } catch (const GameError&) {
    GameCanvas::endDlg();
    return std::nullopt;
  }
  if (n < 1) {
    GameCanvas::endDlg();
    return std::nullopt;
  }
  if (balance == 0 || n > balance) {
    GameCanvas::startOKDlg(refusal);
    return std::nullopt;
  }
  return n;
}

}  // namespace

void GameScr::putTradeItem() {
  GameScrState& s = st();
  ItemArray& bag = Char::gI().arrItemBag;
  const int i = s.indexSelect;
  if (i < 0 || i >= static_cast<int>(bag.size()) || s.arrItemTradeMe.empty()) return;
  std::shared_ptr<Item>& from = bag[static_cast<size_t>(i)];
  if (!from) return;
  const TextTable& t = mResources::t();
  if (from->isLock) {
    refuse(t.onlyUnlockedNotice);
    return;
  }
  for (auto& slot : s.arrItemTradeMe) {
    if (slot) continue;
    slot = std::move(from);
    from.reset();
    left.reset();
    center.reset();
    updateCommandForUI();
    return;
  }
  refuse(t.tradeFullNotice);
}

void GameScr::actionCoinTrade() {
  askCoins(110361);
}

void GameScr::lockTrade() {
  GameScrState& s = st();
  Service::gI().tradeItemLock(s.coinTrade, s.arrItemTradeMe);
  s.typeTrade = 1;
  // Locked second: the wait before accepting starts now (else the partner's lock starts it).
  if (s.typeTradeOrder == 1) s.timeTrade = static_cast<int>(Clock::now() / 1000 + 5);
  left = cmdTradeAccept;
}

void GameScr::acceptTrade() {
  GameScrState& s = st();
  Service::gI().tradeAccept();
  s.typeTrade = 2;
  if (s.typeTradeOrder >= 2) InfoDlg::showBusy(mResources::t().PLEASEWAIT);
}

void GameScr::boxMenu() {
  const TextTable& t = mResources::t();
  showTwoEntries(t.SORT, 11048, t.withdrawCoinsCaption, 11049);
}

void GameScr::boxBagMenu() {
  const TextTable& t = mResources::t();
  showTwoEntries(t.SORT, 110221, t.depositCoinsCaption, 11050);
}

void GameScr::actionCoinIn() {
  askCoins(11043);
}

void GameScr::actionCoinOut() {
  askCoins(11042);
}

void GameScr::storeBoxCoins() {
  if (const auto n = coinAmount(Char::gI().xu, mResources::t().depositCoinsShortNotice)) {
    Service::gI().boxCoinIn(*n);
    GameCanvas::endDlg();
  }
}

void GameScr::withdrawBoxCoins() {
  if (const auto n = coinAmount(Char::gI().xuInBox, mResources::t().withdrawCoinsShortNotice)) {
    Service::gI().boxCoinOut(*n);
    GameCanvas::endDlg();
  }
}

void GameScr::addTradeCoins() {
  const std::string& refusal = mResources::t().sendCoinsShortNotice;
  const auto n = coinAmount(Char::gI().xu, refusal);
  if (!n) return;
  GameScrState& s = st();
  // The offer is 32 bits: an amount that would carry it past its largest value is refused.
  if (static_cast<int64_t>(s.coinTrade) + *n > INT32_MAX) {
    GameCanvas::startOKDlg(refusal);
    return;
  }
  s.coinTrade += *n;
  Char::gI().xu -= *n;
  GameCanvas::endDlg();
}

}  // namespace qel
