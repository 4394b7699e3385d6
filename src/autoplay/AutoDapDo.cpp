/*
 * Upgrades one worn piece through a state machine in which each update() pass takes one step and
 * returns. Fields carry the state between passes: itemUpgrade holds the chosen piece, numPoint
 * shows that enough crystals were counted, indexItemUpgrade that the piece is in the bag, and
 * asked_ that a request is still open. countCrystals serves twice, first as a dry run and later to
 * move the crystals out of the bag, with both counters zeroed in between.
 */
#include "autoplay/AutoDapDo.h"

#include <algorithm>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr size_t kWindowSlots = 18;

int levelCap(int level) {
  if (level >= 1 && level <= 19) return 4;
  if (level >= 20 && level <= 39) return 8;
  if (level >= 40 && level <= 49) return 12;
  if (level >= 50 && level <= 59) return 14;
  return 20;
}

int entry(const std::vector<int>& table, int level) {
  return level >= 0 && level < static_cast<int>(table.size()) ? table[static_cast<size_t>(level)]
                                                              : 0;
}

int typeOf(const std::shared_ptr<Item>& item) {
  return item && item->template_ ? item->template_->type : -1;
}

// The bag's crystals of a grade, in bag order.
std::vector<std::shared_ptr<Item>> crystalsOf(int grade) {
  // Copies are returned because countCrystals empties bag slots while it walks this list; the
  // crystals stay alive and the walk is not disturbed.
  std::vector<std::shared_ptr<Item>> out;
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag)
    if (typeOf(item) == ItemTemplate::kStone && item->template_->id == grade) out.push_back(item);
  return out;
}

}  // namespace

Upgrade1::Upgrade1(const Item& item) {
  const auto& s = GameScr::st();
  const int level = item.upgrade;
  if (item.template_) {
    const auto tables = s.upgradeTables(item);
    if (tables.points) pointUp = entry(*tables.points, level);
    if (tables.prices) yen = entry(*tables.prices, level);
  }
  maxPercent = entry(s.maxPercents, level);
}

int Upgrade1::percent(int points) const {
  // The product is made in 64 bits so that it cannot overflow an int, and the division rounds
  // down: 999 of 1000 points give 99, not 100.
  return pointUp > 0 ? static_cast<int>(100LL * points / pointUp) : 0;
}

bool AutoDapDo::isUpgradeMax(const AutoDapDo& task, const std::shared_ptr<Item>& item) {
  const ItemTemplate& t = need(need(item, "no item").template_, "item without template");
  if (t.type > ItemTemplate::kLastSmithEquipment) return false;
  if (item->upgrade >= task.maxUpgrade) return true;
  // A target above the cap ends the task before any upgrade: at template level 25 the cap is 8, so
  // maxUpgrade 10 gives true even for a piece at 0.
  return task.maxUpgrade > levelCap(t.level);
}

bool AutoDapDo::isNeedBua(const Item& item) {
  const std::shared_ptr<Item> piece = GameScr::st().itemUpGrade;
  if (!piece || !item.template_) return false;
  const int l = piece->upgrade;
  switch (item.template_->id) {
    case 242: return l >= 5 && l <= 7;
    case 284: return l >= 9 && l <= 11;
    case 285: return l == 13;
    case 475: return l == 15;
    case 1339: return l == 17;
    case 1340: return l == 19;
    default: return false;
  }
}

void AutoDapDo::stop() {
  Code::stopAuto();
  auto& s = GameScr::st();
  if (const std::shared_ptr<Item> piece = s.itemUpGrade) {
    s.indexSelect = piece->indexUI;
    GameScr::useBagItem(piece->indexUI);
  }
  indexItemUpgrade = -1;
  numPoint = slot = 0;
  asked_.reset();
  itemUpgrade.reset();
  s.itemUpGrade.reset();
  GameScr::gI().resetButton();
}

void AutoDapDo::choose() {
  for (const std::shared_ptr<Item>& piece : Char::gI().arrItemBody) {
    const int type = typeOf(piece);
    if (type < 0) continue;
    // The order of the worn slots decides, not that of the switches; with no match itemUpgrade
    // stays empty and the next pass looks again.
    if ((isVuKhi && type == 1) || (isYPhuc && piece->isTypeClothe()) ||
        (isTrangSuc && piece->isTypeAdorn())) {
      itemUpgrade = piece;
      return;
    }
  }
}

void AutoDapDo::countCrystals(const Upgrade1& plan, std::vector<std::shared_ptr<Item>>* take) {
  // The window holds 18 items: a charm taken leaves one place fewer for the crystals.
  const int places =
      take ? std::min<int>(maxSlot, static_cast<int>(kWindowSlots - take->size())) : maxSlot;
  auto& bag = Char::gI().arrItemBag;
  for (int grade = 0; grade < kCrystalGrades; ++grade) {
    const int points = entry(GameScr::st().crystals, grade);
    for (const std::shared_ptr<Item>& crystal : crystalsOf(grade)) {
      // Tested before each crystal, so the last one may overshoot: with pointUp 100, maxPercent 45
      // and crystals of 20 points, counting goes on at 20 and 40 and stops at 60.
      if (plan.percent(numPoint) >= plan.maxPercent || slot >= places) return;
      numPoint += points;
      ++slot;
      if (take) {
        take->push_back(crystal);
        const int at = crystal->indexUI;
        if (at >= 0 && at < static_cast<int>(bag.size())) bag[static_cast<size_t>(at)].reset();
      }
    }
  }
}

void AutoDapDo::upgradeStep(const Upgrade1& plan) {
  auto& s = GameScr::st();
  auto& bag = Char::gI().arrItemBag;
  std::vector<std::shared_ptr<Item>> list;
  if (isProtect) {
    for (const std::shared_ptr<Item>& item : bag) {
      if (!item || !isNeedBua(*item)) continue;
      s.indexSelect = item->indexUI;
      list.push_back(item);
      if (item->indexUI >= 0 && item->indexUI < static_cast<int>(bag.size()))
        bag[static_cast<size_t>(item->indexUI)].reset();
      // One charm is enough, and item may now refer to a bag slot that was just emptied, so it
      // must not be read again.
      break;
    }
  }
  countCrystals(plan, &list);
  if (s.arrItemUpGrade.size() < kWindowSlots) s.arrItemUpGrade.resize(kWindowSlots);
  // Places left from an earlier request are cleared first; a charm and at most 17 crystals fit the
  // 18 places, so the copy stays in range.
  std::fill(s.arrItemUpGrade.begin(), s.arrItemUpGrade.end(), nullptr);
  std::copy(list.begin(), list.end(), s.arrItemUpGrade.begin());
  if (s.itemUpGrade) {
    // The gate is armed before the request goes out, so that the answer cannot arrive ahead of the
    // ticket update() waits on.
    asked_ = LockGame::arm(Gate::upgrade);
    askedAt_ = Clock::now();
    Service::gI().upgradeItem(s.itemUpGrade, s.arrItemUpGrade, isCanThan);
  }
  numPoint = slot = 0;
}

void AutoDapDo::update() {
  const int64_t now = Clock::now();
  if (now - timeDelay < kPassMs) return;
  timeDelay = now;
  if (GameCanvas::st().currentDialog) {
    GameCanvas::endDlg();
    return;
  }
  if (asked_) {
    if (!LockGame::outcome(*asked_) && now - askedAt_ < kAnswerMs) return;
    asked_.reset();
  }
  if (!itemUpgrade) {
    choose();
    return;
  }
  if (isUpgradeMax(*this, itemUpgrade)) {
    Code::stopAuto();
    return;
  }
  const Upgrade1 plan(*itemUpgrade);
  // A level without points in the tables cannot be planned: the piece goes back on.
  if (plan.pointUp <= 0) {
    stop();
    return;
  }
  if (plan.yen > Char::gI().yen) {
    Code::stopAuto();
    return;
  }
  // A dry run that reaches the chance leaves numPoint set, so the next pass skips this block and
  // acts; one that falls short stops the task.
  if (plan.percent(numPoint) < plan.maxPercent) {
    countCrystals(plan, nullptr);
    if (plan.percent(numPoint) < plan.maxPercent) {
      numPoint = slot = 0;
      stop();
    }
    return;
  }
  // Cleared so that upgradeStep's own count starts from nothing instead of ending at once, and so
  // that the next pass counts the bag afresh.
  numPoint = slot = 0;
  Char& me = Char::gI();
  if (indexItemUpgrade == -1) {
    const int at = itemUpgrade->indexUI;
    if (at >= 0 && at < static_cast<int>(me.arrItemBody.size()) &&
        me.arrItemBody[static_cast<size_t>(at)]) {
      GameScr::st().indexSelect = at;
      // The index stays -1 until the answer calls setItemUpgrade; until then later passes ask
      // again while the body slot is still filled.
      Service::gI().itemBodyToBag(at);
    }
    return;
  }
  const int map = TileMap::st().mapID;
  if (!isVillageOrTokenMap(map)) {
    Code::travelToTownByItem();
    return;
  }
  if (!GameScr::isPaintUI()) {
    GameScr::moveToNPC(kUpgradeNpc);
    GameScr::gI().doOpenUI(isCanThan ? 31 : 10);
    // The piece moves from the bag into the window's place, which isNeedBua and upgradeStep read;
    // the request itself waits for a later pass that finds the window open.
    GameScr::st().itemUpGrade = itemUpgrade;
    const int at = itemUpgrade->indexUI;
    if (at >= 0 && at < static_cast<int>(me.arrItemBag.size()))
      me.arrItemBag[static_cast<size_t>(at)].reset();
    return;
  }
  upgradeStep(plan);
}

}  // namespace qel
