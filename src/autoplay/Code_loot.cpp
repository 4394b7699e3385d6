// The loot upkeep of the worker's pass: the pick-up filter, the bag clean-up, the market sale
// and the pick-up.
#include <string_view>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Res.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The cast also accepts classes derived from Auto_AS_10, and gives false when no task is set.
bool isQuestFamily(const Auto* task) {
  return dynamic_cast<const Auto_AS_10*>(task) != nullptr;
}

// The rules of the level-20 quest chain.
bool questChainPicks(const ItemTemplate& t) {
  // These are accepted before the bag check, so a nearly full bag does not stop them.
  if ((ItemTemplate::isPotion(t.type) && t.level == 10) || t.type == ItemTemplate::kYen)
    return true;
  if (Char::countBagNull() < 7) return false;
  Char& me = Char::gI();
  // At task 13 only stones are wanted, and only while the item in body cell 1 exists and has an
  // upgrade below 2.
  if (me.ctaskId == 13) {
    if (t.type != ItemTemplate::kStone || t.id < 1) return false;
    const ItemArray& body = me.arrItemBody;
    return body.size() > 1 && body[1] && body[1]->upgrade < 2;
  }
  if (me.ctaskId > 13) return false;
  if (t.type == ItemTemplate::kStone && t.id >= 1) return true;
  if (t.id == 174) return !Char::hasItem(174);
  // One of the two ids is chosen by gender, and it is refused once the character has one.
  const int jade = me.cgender == 1 ? 124 : 125;
  if (t.id == jade) return !Char::hasItem(jade);
  return false;
}

// Entries of 0 and below are skipped, so an item with template id 0 passes only through
// isAPickAll.
bool onPickList(const ItemTemplate& t) {
  for (int16_t id : Code::st().arrItemPickUp)
    if (id > 0 && id == t.id) return true;
  return Char::st().isAPickAll;
}

// Asks at most once per gap for the same bag item object.
bool dueAgain(std::optional<int64_t>& askedAt, int64_t now) {
  // The time is set only when a request is allowed, so refused calls do not push the next one
  // further away.
  if (askedAt && now - *askedAt < Code::kBagAskGapMs) return false;
  askedAt = now;
  return true;
}

}  // namespace

// A running quest task decides first and the player's settings are then ignored. Auto_AS_20 is
// tested before the wider family, so its own rules win. With no task, the item type picks the
// setting that applies.
bool Code::canPickUpItem(const ItemTemplate& t) {
  const Auto* task = st().auto_.get();
  if (dynamic_cast<const Auto_AS_20*>(task)) return questChainPicks(t);
  if (isQuestFamily(task)) return t.type == ItemTemplate::kYen;
  const CharState& set = Char::st();
  switch (t.type) {
    case ItemTemplate::kHpPotion:
    // With aHpMpValue at 30, potions of level 30 and above are taken.
    case ItemTemplate::kMpPotion: return set.isAPickYHM && set.aHpMpValue <= t.level;
    case ItemTemplate::kYen: return set.isAPickYen;
    // With aDaValue at 5, stones with ids from 4 up are taken.
    case ItemTemplate::kStone: return set.isAPickYHMS && t.id >= set.aDaValue - 1;
    case ItemTemplate::kFirstTaskItem:
    case ItemTemplate::kBusyTaskItem:
    case ItemTemplate::kLastTaskItem: return set.isAPickVPNV;
    // Event items and skill books are settled by their own switches, so being on the pick list
    // does not help them while the switch is off. The prefix test is case-sensitive, hence the two
    // spellings.
    case 27: {
      if (t.description.starts_with("Vật phẩm sự kiện") ||
          t.description.starts_with("Vật phẩm Sự kiện"))
        return set.isAPickVPSK;
      if (t.name.starts_with("Sách võ công")) return set.isAPickSVC;
      const int map = TileMap::st().mapID;
      // On maps 134 to 138 item 38 is refused even when listed or when everything is picked.
      if (map >= 134 && map <= 138 && t.id == 38) return false;
      return onPickList(t);
    }
    default: return onPickList(t);
  }
}

// Upgraded items are never matched, whatever the list says. Id 0 counts as an entry here, unlike
// in the pick and throw lists.
bool Code::isItemInListDel(const std::shared_ptr<Item>& item) {
  if (isQuestFamily(st().auto_.get())) return false;
  if (!item || !item->template_ || item->upgrade >= 1) return false;
  for (int16_t id : st().arrItemDel)
    if (id >= 0 && id == item->template_->id) return true;
  return false;
}

void Code::handleDelItem() {
  if (!CodePhu::st().isLocDo) return;
  CodeState& code = st();
  if (dynamic_cast<const AutoDanhVong*>(code.auto_.get())) return;
  const int64_t now = Clock::now();
  // Copies of the bag: a request may not change what the sweep walks.
  const ItemArray bag = Char::gI().arrItemBag;
  // The list test must stand before dueAgain, which stamps the item. The copied array still points
  // to the bag's own items, so the stamps last into the next pass.
  for (const auto& item : bag)
    if (isItemInListDel(item) && dueAgain(item->saleAskedAt, now))
      Service::gI().saleItem(item->indexUI, 1);
  // For this family isItemInListDel has already refused each sale; this return keeps the throw
  // list from being applied too.
  if (isQuestFamily(code.auto_.get())) return;
  for (const auto& item : bag) {
    if (!item || !item->template_) continue;
    bool listed = false;
    for (int16_t id : code.arrItemThrow) listed = listed || (id > 0 && id == item->template_->id);
    if (listed && dueAgain(item->throwAskedAt, now)) Service::gI().throwItem(item->indexUI);
  }
}

void Code::bagCleanUp() {
  handleDelItem();
}

void Code::marketSale() {
  CodeState& code = st();
  // Passes are spaced by at least 2001 ms, counted from the end of the last one. The same pass
  // refreshes the free-cell count that pickUp works from.
  if (Clock::now() - code.lastSaleTime < 2001) return;
  auto& ids = code.marketItemIds;
  auto& prices = code.marketPrices;
  // The two lists are paired by index, so an entry is removed from both and k stays put. With
  // prices 4000 and 6000, the first goes, 6000 slides to index 0 and is handled next.
  for (int k = 0; k < ids.size() && k < prices.size();) {
    const int id = ids.elementAt(k), price = prices.elementAt(k);
    if (price < 5000) {
      ids.removeElementAt(k);
      prices.removeElementAt(k);
      continue;
    }
    if (std::shared_ptr<Item> item = Char::findUnlockedItem(id))
      Service::gI().sendToSaleItem(item, price);
    ++k;
  }
  code.freeBagSlots = Char::countBagNull();
  code.lastSaleTime = Clock::now();
}

// Asks for at most one item per call: the nearest one that is wanted, has room and was not asked
// for lately.
void Code::pickUp() {
  CodeState& code = st();
  if (!code.isANhatXa) return;
  Char& me = Char::gI();
  const bool pickerClass = me.nClass && me.nClass->classId == 1;
  const int free = code.freeBagSlots;
  const int64_t now = Clock::now();
  auto& ground = GameScr::st().vItemMap;
  std::shared_ptr<ItemMap> best;
  // The starting value doubles as the reach: items at distance 100 or more are refused. On a tie
  // the earlier item stays chosen.
  int bestDistance = 100;
  for (int i = 0; i < ground.size(); ++i) {
    std::shared_ptr<ItemMap> item = ground.elementAt(i);
    if (!item || !item->template_) continue;
    const int d = Res::distance(me.cx, me.cy, item->x, item->y);
    if (d >= bestDistance) continue;
    // An item asked for within the gap is passed over, which lets the next nearest have its turn
    // instead of repeating one request.
    if (item->autoPickAskedAt && now - *item->autoPickAskedAt < kPickAgainMs) continue;
    const ItemTemplate& t = *item->template_;
    // With fewer than three free cells, only yen and items with isUpToUp set that the character
    // already has still count as having room.
    const bool room =
        free >= 3 || t.type == ItemTemplate::kYen || (t.isUpToUp && Char::hasItem(t.id));
    // Class 1 wants item 218 whatever the filter answers, but the room rule still applies to it.
    const bool wanted = canPickUpItem(t) || (pickerClass && t.id == 218);
    if (!wanted || !room) continue;
    best = item;
    bestDistance = d;
  }
  if (!best) return;
  Service::gI().pickItem(best->itemMapID);
  best->autoPickAskedAt = now;
  pause(50);  // a stop ends the pause only
}

}  // namespace qel
