// The work-slot crafting windows: the stone split with its preview, refining, the transfer start,
// the work-slot Start of the gem windows, gem levelling and the socketing window's Start.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_upgrade_terms.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {

namespace {

using S = GameScrState;
using ItemPtr = std::shared_ptr<Item>;
using ItemArray = std::vector<ItemPtr>;

constexpr int kTopGem = 10;
constexpr int kEssenceFirst = 455, kEssenceLast = 457;
constexpr int kRefineOption = 85, kTopRefine = 9;
constexpr int kGridSize = 24;
constexpr int kClose = 1, kCloseRecompute = 2;
constexpr int kSplitYes = 11087, kSocketYes = 342;
constexpr int64_t kStonesWasted = 251;
constexpr int kNoticeSpeed = 15;

int typeOf(const Item& item) {
  return need(item.template_, "item without template").type;
}
bool isEssence(const Item& item) {
  const int id = need(item.template_, "item without template").id;
  return id >= kEssenceFirst && id <= kEssenceLast;
}

void message(const std::string& text, int action) {
  showMessage(text, nullptr, std::make_shared<Command>(mResources::t().closeCaption, action),
              nullptr);
}

// The focused bag item (GameError for an empty slot or one outside the bag).
ItemPtr& focusedBagSlot() {
  ItemPtr& slot = at(Char::gI().arrItemBag, GameScr::st().indexSelect);
  need(slot, "no item in the focused bag slot");
  return slot;
}

// The focused bag item into `slot`, its bag slot emptied and its number kept in indexUI; an item
// that was in `slot` goes back to its own bag slot.
ItemPtr moveIn(ItemPtr& slot) {
  ItemPtr& from = focusedBagSlot();
  ItemPtr item = from, old = slot;
  item->indexUI = GameScr::st().indexSelect;
  from.reset();
  slot = item;
  if (old) GameScr::handBack(old);
  return item;
}

// The focused bag item into the first empty slot of the 24-slot grid (made when missing); the
// OK dialog "full" when none is empty.
bool intoGrid(ItemArray& grid) {
  if (grid.empty()) grid.assign(kGridSize, nullptr);
  for (ItemPtr& slot : grid)
    if (!slot) {
      moveIn(slot);
      return true;
    }
  GameCanvas::startOKDlg(mResources::t().amountFullNotice);
  return false;
}

void recompute(GameScr& scr) {
  scr.left.reset();
  scr.center.reset();
  scr.updateCommandForUI();
}

int refineLevel(const Item& item) {
  const std::shared_ptr<ItemOptions> options = item.options;
  if (!options) return -1;
  for (int i = 0; i < options->size(); ++i) {
    const std::shared_ptr<ItemOption> o = options->elementAt(i);
    if (o && o->optionTemplate && o->optionTemplate->id == kRefineOption) return o->param;
  }
  return -1;
}

// The stone value an item of `upgrade` levels took: the kind's need table up to the level (none
// for other equipment). GameError for a level past the table.
int64_t upgradeValue(const GameScrData& data, const Item& item) {
  const auto [need, coin] = data.upgradeTables(item);
  int64_t total = 0;
  if (!need) return total;
  for (int level = 0; level < item.upgrade; ++level) total += at(*need, level);
  return total;
}

// The split preview of a work item: half its upgrade value in stones, the largest first; a
// stone of no positive value is never taken. GameError past the 24 preview slots.
void buildPreview(S& s, const Item& work) {
  s.arrItemSplit.assign(kGridSize, nullptr);
  int64_t remaining = upgradeValue(s, work) / 2;
  const std::vector<int>& crystals = s.crystals;
  size_t next = 0;
  for (int64_t j = static_cast<int64_t>(crystals.size()) - 1; j >= 0;) {
    const int value = crystals[static_cast<size_t>(j)];
    if (value <= 0 || remaining < value) {
      --j;
      continue;
    }
    auto stone = std::make_shared<Item>();
    stone->typeUI = Item::kBagUI;
    stone->template_ = ItemTemplates::get(static_cast<int16_t>(j));
    stone->isLock = work.isLock;
    stone->expires = -1;
    at(s.arrItemSplit, static_cast<long long>(next++)) = stone;
    remaining -= value;
  }
}

void splitPlacement(GameScr& scr) {
  S& s = GameScr::st();
  const ItemPtr item = focusedBagSlot();
  if (!ItemTemplate::isEquipment(typeOf(*item)) || item->upgrade < 1)
    return message(mResources::t().onlyUpgradedSplitNotice, kCloseRecompute);
  moveIn(s.itemSplit);
  buildPreview(s, *item);
  recompute(scr);
}

void refinePlacement(GameScr& scr) {
  S& s = GameScr::st();
  const ItemPtr item = focusedBagSlot();
  const int type = typeOf(*item);
  const bool essence = isEssence(*item);
  if (!essence && !ItemTemplate::isEquipment(type) && !ItemTemplate::isMountItem(type))
    return message(mResources::t().notRefinableNotice, kCloseRecompute);
  if (essence) {
    if (intoGrid(s.arrItemSplit)) recompute(scr);
    return;
  }
  if (refineLevel(*item) >= kTopRefine)
    return GameCanvas::startOKDlg(mResources::t().refineMaxedNotice);
  const ItemPtr work = moveIn(s.itemSplit);
  Service::gI().requestItemInfo(work->typeUI, work->indexUI);
}

void notice(const std::string& text) {
  InfoMe::addInfo(text, kNoticeSpeed, mFont::tahoma_7_red());
}

void sendSocketing() {
  const S& s = GameScr::st();
  Service::gI().ngockham(0, s.itemUpGrade, s.itemSplit, s.arrItemUpGrade);
}

// The bound-item question of the socketing window (Yes 342, No 1).
void askSocketingLock() {
  const TextTable& t = mResources::t();
  showMessage(t.upgradeLocksQuestion, std::make_shared<Command>(t.YES, kSocketYes), nullptr,
              std::make_shared<Command>(t.NO, kClose));
}

}  // namespace

// --- Stone split and refine ---

void GameScr::placeSplitItem() {
  try {
    if (st().isPaintTinhLuyen)
      refinePlacement(*this);
    else
      splitPlacement(*this);
  } catch (const std::exception& e) {
    printBoundary("GameScr.placeSplitItem", e);
    message(mResources::t().notRefinableNotice, kCloseRecompute);
  }
}

void GameScr::startWorkItem() {
  guard("GameScr.startWorkItem", [&] {
    S& s = st();
    if (s.isPaintKhamNgoc) return;
    need(s.itemSplit, "no work item");
    Service& svc = Service::gI();
    if (s.isPaintLuyenNgoc) return svc.ngockham(1, nullptr, s.itemSplit, s.arrItemSplit);
    if (s.isPaintTinhLuyen) return svc.tinhluyen(s.itemSplit, s.arrItemSplit);
    if (s.isPaintDichChuyen) return svc.dichchuyen(s.itemSplit, s.arrItemSplit);
    const TextTable& t = mResources::t();
    const ItemPtr work = s.itemSplit;
    if (work->upgrade == 0) return message(t.splitUnupgradedNotice, kClose);
    int free = -1, stones = 0;
    for (const ItemPtr& it : Char::gI().arrItemBag) free += it == nullptr;
    for (const ItemPtr& it : s.arrItemSplit) stones += it != nullptr;
    if (stones > free) return message(t.bagFullNotice, kClose);
    showMessage(t.splitQuestion, std::make_shared<Command>(t.YES, kSplitYes, work), nullptr,
                std::make_shared<Command>(t.NO, kClose));
  });
}

void GameScr::startGemWindow() {
  guard("GameScr.startGemWindow", [&] {
    S& s = st();
    // Every request names the work item; without one nothing is asked.
    if (!s.itemSplit) return;
    Service& svc = Service::gI();
    if (s.isPaintTinhLuyen) return svc.tinhluyen(s.itemSplit, s.arrItemSplit);
    if (s.isPaintDichChuyen) return svc.dichchuyen(s.itemSplit, s.arrItemSplit);
    if (s.isPaintLuyenNgoc) return svc.ngockham(1, nullptr, s.itemSplit, s.arrItemSplit);
    if (s.isPaintGemRoast) return svc.ngockham(2, nullptr, s.itemSplit, {});
    if (s.isPaintGemExtract) return svc.ngockham(3, nullptr, s.itemSplit, {});
  });
}

// --- Gems ---

void GameScr::placeGemToLevel() {
  try {
    S& s = st();
    if (!s.isPaintLuyenNgoc) return;
    const ItemPtr item = focusedBagSlot();
    if (typeOf(*item) != ItemTemplate::kGem) return;
    if (!s.itemSplit) {
      if (item->upgrade >= kTopGem)
        return message(mResources::t().gemMaxLevelNotice, kCloseRecompute);
      moveIn(s.itemSplit);
      return;
    }
    if (intoGrid(s.arrItemSplit)) recompute(*this);
  } catch (const std::exception& e) {
    printBoundary("GameScr.placeGemToLevel", e);
    message(mResources::t().gemMaxLevelNotice, kCloseRecompute);
  }
}

void GameScr::startSocketing() {
  guard("GameScr.startSocketing", [&] {
    const S& s = st();
    const int64_t value = upgrade::stoneValue(s, s.arrItemUpGrade);
    if (!s.itemSplit) return;
    const int64_t level = s.itemSplit->upgrade;
    const auto price = upgrade::entry(s.coinUpWeapons, level);
    const auto need = upgrade::entry(s.upWeapon, level);
    if (!price || !need || *need <= 0)
      printLine("GameScr.startSocketing: level " + std::to_string(level) +
                " without a price or a positive need in the game data; left to the server");
    const Char& me = Char::gI();
    if (price && upgrade::coinsShort(*price, me.xu, me.yen))
      return notice(mResources::t().upgradeCoinsShortNotice);
    const int64_t percent = need && *need > 0 ? value * 100 / *need : 0;
    if (percent >= kStonesWasted) {
      const TextTable& t = mResources::t();
      // The mark sends the answer on to the bound-item step.
      return showMessage(t.stonesWastedQuestion,
                         std::make_shared<Command>(t.YES, kSocketYes, std::any(true)), nullptr,
                         std::make_shared<Command>(t.NO, kClose));
    }
    if (!s.itemUpGrade || s.arrItemUpGrade.empty()) return;
    if (!s.itemUpGrade->isLock) return askSocketingLock();
    sendSocketing();
  });
}

void GameScr::confirmSocketing(bool afterWaste) {
  GameCanvas::endDlg();
  guard("GameScr.confirmSocketing", [&] {
    const S& s = st();
    if (!s.itemSplit || !s.itemUpGrade || s.arrItemUpGrade.empty()) return;
    if (afterWaste && !s.itemUpGrade->isLock) return askSocketingLock();
    sendSocketing();
  });
}

}  // namespace qel
