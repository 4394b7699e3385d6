// The small popup menus of the screen's windows: revive, the travel item's villages, the trade
// window's two sides, the pet tab's pages and the clan window's role key.
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {

// The same row of travelPlaceNames whose first text captions the 11053 entry of the travel menu.
constexpr int kVillageRow = 3;

void show(const std::shared_ptr<CommandList>& items) {
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

std::shared_ptr<Command> plain(const std::string& caption, int id) {
  return std::make_shared<Command>(caption, id);
}

}  // namespace

void GameScr::reviveMenu() {
  const TextList& names = mResources::t().deadMenuTexts;
  auto items = std::make_shared<CommandList>();
  // Entry 0 of the text list is not used as a choice; entries 1 to 3 pair with the three ids in
  // order.
  items->addElement(plain(at(names, 1), 110381));
  items->addElement(plain(at(names, 2), 110382));
  items->addElement(plain(at(names, 3), 110383));
  show(items);
}

void GameScr::villageMenu(const std::shared_ptr<Item>& item) {
  const TextList& villages = at(mResources::t().travelPlaceNames, kVillageRow);
  auto items = std::make_shared<CommandList>();
  // Entry 0 is the row's own caption, so the places start at 1: a row of four texts gives three
  // commands. They share one id and one item and differ only in caption and position.
  for (size_t i = 1; i < villages.size(); ++i)
    items->addElement(std::make_shared<Command>(villages[i], 110531, item));
  show(items);
}

void GameScr::tradeBagMenu() {
  auto items = std::make_shared<CommandList>();
  items->addElement(cmdTradePutItem);
  items->addElement(cmdTradeSendMoney);
  show(items);
}

// With typeTrade 0 the menu holds take-out and lock. With 1 it holds accept alone, and only once
// typeTradeOrder is at least 1 and timeTrade has been reached; before that, and with 2, the list
// is empty. Clock::now() is divided by 1000 to match the unit of timeTrade.
void GameScr::tradeOfferMenu() {
  const auto& s = st();
  auto items = std::make_shared<CommandList>();
  // The take-out leaves a locked or accepted offer as it is, so the menu leaves it out then.
  if (s.typeTrade != 1 && s.typeTrade != 2) items->addElement(cmdTradeGetOut);
  if (s.typeTrade == 0)
    items->addElement(cmdTradeLock);
  else if (s.typeTrade == 1 && s.typeTradeOrder >= 1 && s.timeTrade <= Clock::now() / 1000)
    items->addElement(cmdTradeAccept);
  show(items);
}

// Offers the two pages other than the open one: page 0 gets 5021 and 5022, page 1 gets 502 and
// 5022, page 2 gets 502 and 5021.
void GameScr::biJuuMenu() {
  const auto& s = st();
  const TextTable& t = mResources::t();
  const std::string& skills = at(t.MENUME, 1);
  auto items = std::make_shared<CommandList>();
  if (s.biJuuPage == 0) {
    items->addElement(plain(t.potentialPointsTitle, 5021));
    items->addElement(plain(skills, 5022));
  } else if (s.biJuuPage == 1) {
    items->addElement(plain(at(t.MENUME, s.indexMenu), 502));
    items->addElement(plain(skills, 5022));
  } else if (s.biJuuPage == 2) {
    items->addElement(plain(at(t.MENUME, s.indexMenu), 502));
    items->addElement(plain(t.potentialPointsTitle, 5021));
  }
  // Close is added only beside page entries, so any other page number leaves the list empty.
  if (!items->isEmpty()) items->addElement(cmdCloseAll);
  show(items);
}

// Only roles 3 and 4 get entries. Role 4 with indexTitle 1 sees all five: 140044, 140041, 140042,
// 140043 and 11000665. Role 3 under another title sees three, without 140044 and 140043.
void GameScr::clanManageMenu() {
  const auto& s = st();
  const TextTable& t = mResources::t();
  const int role = Char::gI().ctypeClan;
  auto items = std::make_shared<CommandList>();
  if (role == 3 || role == 4) {
    if (s.indexTitle == 1) items->addElement(plain(at(t.clanMenuTexts, 8), 140044));
    items->addElement(plain(at(t.clanMenuTexts, 2), 140041));
    items->addElement(plain(at(t.clanMenuTexts, 5), 140042));
    if (role == 4) items->addElement(plain(at(t.clanMenuTexts, 4), 140043));
    // The caption names the state the choice leads to, not the current one: while isViewClanInvite
    // is true it ends in offWord.
    items->addElement(plain(
        at(t.charMenuTexts, 10) + ": " + (s.isViewClanInvite ? t.offWord : t.onWord), 11000665));
  }
  show(items);
}

}  // namespace qel
