// The clan member list's order, the member menus by clan role, the list-settings menus of the
// clan, friend and enemy windows, and the clan commands: questions, inputs, the member actions
// and the clan card's details.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_menu_items.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Member.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kDigits = 1;
constexpr int kNoticeLength = 180;
constexpr int kClanCardKind = 39;

// Higher first: before when b's value is greater, not before when smaller, none when equal.
std::optional<bool> higher(int b, int cur) {
  if (b == cur) return std::nullopt;
  return b > cur;
}

bool nameBefore(const Member& b, const Member& cur) {
  return u16compare(cur.name, b.name) > 0;
}

// Whether b goes before cur in the order the two list options choose.
bool goesBefore(const Member& b, const Member& cur, bool onlineFirst, bool byWeek) {
  if (onlineFirst) {
    if (!b.isOnline) return false;
    if (!cur.isOnline) return true;
  }
  if (!byWeek) {
    for (auto d : {higher(b.type, cur.type), higher(b.pointClan, cur.pointClan),
                   higher(b.pointClanWeek, cur.pointClanWeek), higher(b.level, cur.level)})
      if (d) return *d;
    return nameBefore(b, cur);
  }
  for (auto d : {higher(b.pointClanWeek, cur.pointClanWeek), higher(b.pointClan, cur.pointClan),
                 higher(b.type, cur.type)})
    if (d) return *d;
  // The level only tells equal rows apart from unequal ones: it moves no member itself.
  if (b.level != cur.level) return false;
  return nameBefore(b, cur);
}

// The member a command means: the one of the name it carries, none when that name left the
// list; the member on the selected row for a command without a name.
std::shared_ptr<Member> memberOf(const std::any& p) {
  auto& clan = GameScr::st().vClan;
  if (!p.has_value()) return GameScr::gI().gameCW();
  const std::string& name = argText(p);
  for (const auto& m : clan.snapshot())
    if (m && m->name == name) return m;
  return nullptr;
}

std::shared_ptr<Command> canvasCommand(const std::string& caption, int id, std::any p = {}) {
  return std::make_shared<Command>(caption, GameCanvas::st().instance, id, std::move(p));
}

InputDlg& inputDlg() {
  return need(GameCanvas::st().inputDlg, "no input dialog");
}

void ask(const std::string& text, int yes, std::any p = {}) {
  const TextTable& t = mResources::t();
  showMessage(text, std::make_shared<Command>(t.YES, yes, std::move(p)), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

// The online-only item of the list-settings menus, its caption showing what choosing it does.
void addOnlineOnly(MenuItems& items) {
  const TextTable& t = mResources::t();
  items.add(textAt(t.gameSV, 0) + ": " + (GameScr::st().isViewClanMemOnline ? t.gameBR : t.gameBQ),
            140071);
}

void addInvitation(MenuItems& items, const std::string& name) {
  const TextTable& t = mResources::t();
  const int map = TileMap::st().mapID;
  if (map == 98 || map == 104)
    items.add(textAt(t.gameSV, 7), 140096, name);
  else
    items.add(textAt(t.gameSV, 6), 140095, name);
}

// The list back at its top with the option flipped, then sorted again.
void flipListOption(bool GameScrState::*option) {
  auto& s = GameScr::st();
  s.indexRow = 0;
  s.indexSelect = 0;
  scrollToTop(s.scrMain);
  s.*option = !(s.*option);
  GameScr::gameAY();
}

}  // namespace

void GameScr::gameAY() {
  auto& s = st();
  auto& clan = s.vClan;
  const bool onlineFirst = s.isViewClanMemOnline, byWeek = s.gameHS;
  // One run under the list's lock: a refill on another thread waits for the order to finish.
  auto lock = clan.lock();
  for (int i = 0; i < clan.size() - 1; ++i) {
    std::shared_ptr<Member> cur = clan.elementAt(i);
    for (int j = i + 1; j < clan.size(); ++j) {
      std::shared_ptr<Member> b = clan.elementAt(j);
      if (!cur || !b || !goesBefore(*b, *cur, onlineFirst, byWeek)) continue;
      clan.setElementAt(b, i);
      clan.setElementAt(cur, j);
      cur = b;
    }
  }
}

void GameScr::gameES() {
  const std::shared_ptr<Member> m = gameCW();
  if (!m) return;
  const TextTable& t = mResources::t();
  const Char& me = Char::gI();
  MenuItems items;
  if (me.ctypeClan == 4) {
    if (m->type == 2 || m->type == 3)
      items.add(t.gameTP, 140093, m->name);
    else if (m->type != 4)
      items.add(t.gameTO, 14009, m->name);
    if (m->type != 4) {
      addInvitation(items, m->name);
      items.add(t.gameTQ, 140094, m->name);
    }
    items.add(t.gameBV, 14007);
  } else {
    if (me.ctypeClan == 3 && m->type != 4 && m->name != me.cName) {
      items.add(t.gameTQ, 140094, m->name);
      addInvitation(items, m->name);
    }
    items.add(t.gameBV, 14007);
    items.add(textAt(t.gameSV, 1), 14008, m->name);
  }
  items.show();
}

void GameScr::gameEQ(const std::any& p) {
  const std::shared_ptr<Member> m = memberOf(p);
  if (!m) return;
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(textAt(t.gameST, 1), 140091, m->name);
  items.add(textAt(t.gameST, 2), 140092, m->name);
  items.show();
}

void GameScr::gameEH() {
  MenuItems items;
  addOnlineOnly(items);
  items.add(mResources::t().gameSW, 140072);
  items.show();
}

void GameScr::gameEJ() {
  MenuItems items;
  items.add(mResources::t().gameTB, 110441);
  addOnlineOnly(items);
  items.show();
}

void GameScr::gameEI() {
  MenuItems items;
  addOnlineOnly(items);
  items.show();
}

void GameScr::gameER() {
  auto& s = st();
  if (s.indexRow < 0 || s.indexRow >= s.vClan.size()) return;
  const std::shared_ptr<Member> m = gameCW();
  if (!m || m->name.empty()) return;
  Service::gI().viewInfo(m->name, 0);
  s.isPaintClan = false;
  resetButton();
}

void GameScr::askLeaveClan() {
  ask(mResources::t().gamePG, 140081);
}

void GameScr::clanCoinInput() {
  const TextTable& t = mResources::t();
  inputDlg().show(t.gameUI, canvasCommand(t.ACCEPT, 88833), kDigits);
}

void GameScr::clanNoticeInput() {
  const TextTable& t = mResources::t();
  InputDlg& dlg = inputDlg();
  need(dlg.tfInput, "no input field").maxTextLenght = kNoticeLength;
  dlg.show(t.gameUG, canvasCommand(t.ACCEPT, 88832), TField::kAnyText);
}

void GameScr::clanWithdrawInput() {
  const TextTable& t = mResources::t();
  inputDlg().show(t.gameUH, canvasCommand(t.ACCEPT, 88834), TField::kAnyText);
}

void GameScr::clanItemSendInput() {
  const TextTable& t = mResources::t();
  inputDlg().show(t.gameVX, canvasCommand(t.OK, 88843, st().indexSelect), TField::kAnyText);
}

void GameScr::flipClanOnlineOnly() {
  flipListOption(&GameScrState::isViewClanMemOnline);
}

void GameScr::flipClanWeekSort() {
  flipListOption(&GameScrState::gameHS);
}

void GameScr::changeMemberRole(const std::any& p, int rank) {
  if (const std::shared_ptr<Member> m = memberOf(p)) Service::gI().changeClanType(m->name, rank);
}

void GameScr::inviteToTerritory(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) Service::gI().inviteClanDun(m->name);
}

void GameScr::askDismissMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) ask(mResources::t().gamePE, 1400931, m->name);
}

void GameScr::askExpelMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) ask(mResources::t().gamePF, 1400941, m->name);
}

void GameScr::clanWarMenu(const std::any& p) {
  const std::shared_ptr<Member> m = memberOf(p);
  if (!m) return;
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.gameVU, 1400961, m->name);
  items.add(t.gameVV, 1400962);
  items.show();
}

void GameScr::dismissMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) {
    Service::gI().changeClanType(m->name, 0);
    GameCanvas::endDlg();
  }
}

void GameScr::expelMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) {
    Service::gI().moveOutClan(m->name);
    GameCanvas::endDlg();
  }
}

void GameScr::inviteToClanWar(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) Service::gI().inviteClanBattlefield(m->name);
}

void GameScr::clanCardDetails() {
  auto item = std::make_shared<Item>();
  item->template_ = ItemTemplates::get(0);
  item->expires = -1;
  updateItemInfo(kClanCardKind, item);
}

}  // namespace qel
