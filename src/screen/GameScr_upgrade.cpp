// The upgrade, breakthrough, socketing and conversion windows: putting the focused bag item into
// them, the Start checks of the upgrade and the destiny-item upgrade, the bound-item question
// and the requests.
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
#include "world/ItemTemplate.h"

namespace qel {

namespace {

using S = GameScrState;
using ItemPtr = std::shared_ptr<Item>;
using ItemArray = std::vector<ItemPtr>;

constexpr int kLowestLevel = 10;  // template level the upgrade window starts at
constexpr int kConversionItems[] = {269, 270, 271, 1341};
constexpr int64_t kStonesWasted = 251, kGemsWasted = 101;
// The waste question's answers, both handled by the canvas.
constexpr int kNoAnswer = 8882, kUpgradeAnyway = 88815, kDestinyAnyway = 88915;
constexpr int kLockYes = 11063, kCloseDialog = 1;
constexpr int kNoticeSpeed = 15;

const char* const kDestinyOnly = "Chỉ có thể chọn mệnh cách và tinh quang ngọc";
const char* const kGemsWastedQuestion =
    "Nhiều Tinh quang ngọc quá sẽ bị lãng phí. Bạn có chắc chắn muốn nâng cấp?";

// The item in the focused bag slot (none for an empty one; GameError outside the bag).
ItemPtr& focusedBagSlot() {
  return at(Char::gI().arrItemBag, GameScr::st().indexSelect);
}

// The focused bag item into `slot`: its bag slot emptied, its number kept in indexUI; the item
// that was in `slot` handed back to its own bag slot. False, with nothing moved, when that item
// cannot go back.
bool moveIn(ItemPtr& slot) {
  const int from = GameScr::st().indexSelect;
  ItemPtr& bagSlot = focusedBagSlot();
  ItemPtr item = bagSlot, old = slot;
  item->indexUI = from;
  bagSlot.reset();
  if (old && !GameScr::handBack(old)) {
    bagSlot = item;
    return false;
  }
  slot = item;
  return true;
}

// A placement's end: left and centre cleared, the command bar recomputed.
void placed(GameScr& scr) {
  scr.left.reset();
  scr.center.reset();
  scr.updateCommandForUI();
}

void moveInAndRecompute(GameScr& scr, ItemPtr& slot) {
  if (moveIn(slot)) placed(scr);
}

// The focused item into the first empty material slot; "full" when there is none.
void placeMaterial(GameScr& scr) {
  for (ItemPtr& slot : GameScr::st().arrItemUpGrade)
    if (!slot) return moveInAndRecompute(scr, slot);
  refuseInWindow(mResources::t().amountFullNotice);
}

// A stone or an upgrade insurance among the materials; false for another kind. A second
// insurance takes the place of the first, the keys left as they are.
bool placeStoneOrInsurance(GameScr& scr, int type) {
  if (type == upgrade::kInsuranceType) {
    for (ItemPtr& slot : GameScr::st().arrItemUpGrade)
      if (slot && slot->template_ && slot->template_->type == upgrade::kInsuranceType) {
        moveIn(slot);
        return true;
      }
  } else if (type != ItemTemplate::kStone) {
    return false;
  }
  placeMaterial(scr);
  return true;
}

const ItemTemplate& focusedTemplate(const ItemPtr& item) {
  return need(item->template_, "bag item without template");
}

// The upgrade window's placement.
void placeForUpgrade(GameScr& scr, const ItemPtr& item) {
  const ItemTemplate& t = focusedTemplate(item);
  const TextTable& tx = mResources::t();
  if (ItemTemplate::isEquipment(t.type)) {
    if (t.level < kLowestLevel || !ItemTemplate::isSmithEquipment(t.type))
      return refuseInWindow(tx.notUpgradableNotice);
    if (item->upgrade >= item->getUpMax()) return refuseInWindow(tx.upgradeMaxedNotice);
    return moveInAndRecompute(scr, GameScr::st().itemUpGrade);
  }
  if (!placeStoneOrInsurance(scr, t.type)) refuseInWindow(tx.onlyUpgradeItemsNotice);
}

// The breakthrough window's placement.
void placeForBreakthrough(GameScr& scr, const ItemPtr& item) {
  const ItemTemplate& t = focusedTemplate(item);
  if (ItemTemplate::isDestinyItem(t.type)) {
    if (item->upgrade >= item->getUpMaxMenhCach())
      return refuseInWindow(mResources::t().upgradeMaxedNotice);
    return moveInAndRecompute(scr, GameScr::st().itemUpGrade);
  }
  if (t.id == upgrade::kDestinyGem) return placeMaterial(scr);
  refuseInWindow(kDestinyOnly);
}

// Runs a placement on the focused bag item; an empty bag slot places nothing.
template <class F>
void withFocusedItem(const char* boundary, F&& place) {
  guard(boundary, [&] {
    const ItemPtr item = focusedBagSlot();
    if (item) place(item);
  });
}

void notice(const std::string& text) {
  InfoMe::addInfo(text, kNoticeSpeed, mFont::tahoma_7_red());
}

// The figures a Start found no game data for; one line names them all.
struct Missing {
  std::string names;
  void add(const char* name) { names += (names.empty() ? " " : ", ") + std::string(name); }
  void print(const char* what, int level) const {
    if (!names.empty())
      printLine(std::string(what) + ": level " + std::to_string(level) + " without" + names +
                " in the game data; left to the server");
  }
};

}  // namespace

// --- Placements ---

void GameScr::placeUpgradeItem() {
  withFocusedItem("GameScr.placeUpgradeItem", [&](const ItemPtr& item) {
    if (st().isPaintDotPha)
      placeForBreakthrough(*this, item);
    else
      placeForUpgrade(*this, item);
  });
}

void GameScr::placeSocketItem() {
  withFocusedItem("GameScr.placeSocketItem", [&](const ItemPtr& item) {
    const int type = focusedTemplate(item).type;
    if (type == ItemTemplate::kGem) return moveInAndRecompute(*this, st().itemSplit);
    if (ItemTemplate::isEquipment(type)) return moveInAndRecompute(*this, st().itemUpGrade);
    if (!placeStoneOrInsurance(*this, type)) refuseInWindow(mResources::t().onlyUpgradeItemsNotice);
  });
}

void GameScr::placeConvertItem() {
  withFocusedItem("GameScr.placeConvertItem", [&](const ItemPtr& item) {
    const ItemTemplate& t = focusedTemplate(item);
    if (ItemTemplate::isEquipment(t.type)) return putInConvertSlot(item->upgrade >= 1 ? 0 : 1);
    for (const int id : kConversionItems)
      if (t.id == id) return putInConvertSlot(2);
    refuseInWindow(mResources::t().onlyConvertItemsNotice);
  });
}

void GameScr::putInConvertSlot(int slot) {
  guard("GameScr.putInConvertSlot", [&] {
    if (!focusedBagSlot()) return;
    moveInAndRecompute(*this, at(st().arrItemConvert, slot));
  });
}

// --- Start and the requests ---

void GameScr::startUpgrade() {
  guard("GameScr.startUpgrade", [&] {
    S& s = st();
    const Item& main = need(s.itemUpGrade, "nothing to upgrade");
    const auto terms = upgrade::equipmentTerms(s, main, s.arrItemUpGrade, s.isGoldUpgrade);
    const Char& me = Char::gI();
    Missing missing;
    bool coinsShort = false, goldShort = false;
    int64_t percent = 0;
    if (terms.kind) {
      if (terms.cost)
        coinsShort = upgrade::coinsShort(*terms.cost, me.xu, me.yen);
      else
        missing.add("a coin cost");
      if (terms.percent)
        percent = *terms.percent;
      else
        missing.add("a stone need");
    }
    if (s.isGoldUpgrade) {
      if (terms.gold)
        goldShort = *terms.gold > me.luong;
      else
        missing.add("a gold cost");
    }
    missing.print("GameScr.startUpgrade", main.upgrade);
    const TextTable& tx = mResources::t();
    if (coinsShort) return notice(tx.upgradeCoinsShortNotice);
    if (goldShort) return notice(tx.upgradeGoldShortNotice);
    if (percent >= kStonesWasted)
      return GameCanvas::startYesNoDlg(tx.stonesWastedQuestion, kUpgradeAnyway, {}, kNoAnswer);
    upgradeOrAskLock();
  });
}

void GameScr::upgradeOrAskLock() {
  guard("GameScr.upgradeOrAskLock", [&] {
    const S& s = st();
    const ItemPtr main = s.itemUpGrade;
    if (need(main, "nothing to upgrade").isLock) {
      Service::gI().upgradeItem(main, s.arrItemUpGrade, s.isGoldUpgrade);
      return;
    }
    const TextTable& tx = mResources::t();
    showMessage(tx.upgradeLocksQuestion, std::make_shared<Command>(tx.YES, kLockYes), nullptr,
                std::make_shared<Command>(tx.NO, kCloseDialog));
  });
}

void GameScr::sendUpgrade() {
  GameCanvas::endDlg();
  guard("GameScr.sendUpgrade", [&] {
    const S& s = st();
    need(s.itemUpGrade, "nothing to upgrade");
    Service::gI().upgradeItem(s.itemUpGrade, s.arrItemUpGrade, s.isGoldUpgrade);
  });
}

void GameScr::checkUpgradeItemMenhCach() {
  guard("GameScr.checkUpgradeItemMenhCach", [&] {
    const S& s = st();
    const Item& main = need(s.itemUpGrade, "nothing to upgrade");
    const auto terms = upgrade::destinyTerms(s, main, s.arrItemUpGrade);
    const Char& me = Char::gI();
    Missing missing;
    bool coinsShort = false;
    if (terms.cost)
      coinsShort = upgrade::coinsShort(*terms.cost, me.xu, me.yen);
    else
      missing.add("a coin cost");
    if (!terms.percent) missing.add("a gem need");
    missing.print("GameScr.checkUpgradeItemMenhCach", main.upgrade);
    if (coinsShort) return notice(mResources::t().upgradeCoinsShortNotice);
    if (terms.percent.value_or(0) >= kGemsWasted)
      return GameCanvas::startYesNoDlg(kGemsWastedQuestion, kDestinyAnyway, {}, kNoAnswer);
    sendUpgradeMenhCach();
  });
}

void GameScr::sendUpgradeMenhCach() {
  guard("GameScr.sendUpgradeMenhCach", [&] {
    const S& s = st();
    need(s.itemUpGrade, "nothing to upgrade");
    Service::gI().upgradeItemMenhCach(s.itemUpGrade, s.arrItemUpGrade);
  });
}

void GameScr::startConvert() {
  GameCanvas::endDlg();
  guard("GameScr.startConvert", [&] {
    const ItemArray& slots = st().arrItemConvert;
    const auto index = [&](int k) { return need(at(slots, k), "conversion slot empty").indexUI; };
    const int source = index(0), target = index(1), converter = index(2);
    Service::gI().doConvertUpgrade(source, target, converter);
  });
}

}  // namespace qel
