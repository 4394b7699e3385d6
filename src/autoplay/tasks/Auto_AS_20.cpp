/*
 * Carries a character through quests 9 to 16, choosing the action from the quest id and step
 * index. Earlier quests go to the base chain, plain hunts are rows handed to perform, and the rest
 * have a method each. These methods work in stages: a call that has to travel, farm or buy first
 * does that and returns, and a later call reads the state again and goes on. zoneID carries the
 * zone choice between calls.
 */
#include "autoplay/tasks/Auto_AS_20.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// One row per class choice: the map to go to, the NPC and its menu entry, then the weapon to wait
// for and the book to use. Choice 2 goes to map 1, opens NPC 9 with entry 1, waits for item 114
// and uses book 49 if the bag holds it.
struct ClassRow {
  int school, master, sub, weapon, book;
};
// By class choice.
constexpr ClassRow kClasses[] = {{0, 0, 0, 0, -1},    {1, 9, 0, 94, 40},    {1, 9, 1, 114, 49},
                                 {72, 10, 0, 99, 58}, {72, 10, 1, 109, 67}, {27, 11, 0, 105, 76},
                                 {27, 11, 1, 119, 85}};
// By the own class id.
constexpr int kBook15[] = {-1, 41, 50, 59, 68, 77, 86};
// Indexed by class id, not by choice. Entries 1 to 6 repeat the weapon column of kClasses, so the
// two tables must change together.
constexpr int kClassWeapon[] = {194, 94, 114, 99, 109, 105, 119};
constexpr int kUpgradeMap = 22, kUpgradeNpc = 6, kFarmMap = 46, kWeaponFarm = 4;
constexpr int kStoneIds = 4;

constexpr int kZoneNpc = 13, kNpcGap = 23, kHiddenNpc = 15;
constexpr int kHopItem = -1;
constexpr int kItem212 = 212, kPickTries = 5, kFreeForNew = 3;
constexpr int kKeepZone = -2;

using A = QuestAct;
// The rows of quests 9 to 16 that are plain hunts.
const QuestStep kHunts[] = {
    {10, 0, 0, A::hunt, 28, -1, 5},  {10, 1, 1, A::hunt, 4, -1, 6},
    {10, 2, 2, A::hunt, 46, -1, 7},  {11, 0, 0, A::hunt, 28, -1, -1},
    {12, 0, 0, A::hunt, 3, -1, -1},  {12, 4, -1, A::hunt, 4, -1, -1},
    {13, 0, 0, A::hunt, 4, -1, -1},  {14, 0, 0, A::hunt, 29, -1, -1},
    {15, 0, 0, A::hunt, 8, -1, -1},  {16, 0, 0, A::hunt, 8, -1, -1},
    {16, 1, 1, A::hunt, 63, -1, 23}, {16, 2, 2, A::hunt, 47, -1, 24},
};

// An index outside the table reads as 0, so a level without an entry adds no points or price.
int at(const std::vector<int>& table, int i) {
  return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
}

int classIdOf(const Char& me) {
  return me.nClass ? me.nClass->classId : 0;
}

// Returns the position in the bag array of the first match, which holds only until the bag
// changes.
std::optional<int> bagIndexOf(int templateId) {
  const auto& bag = Char::gI().arrItemBag;
  for (size_t i = 0; i < bag.size(); ++i) {
    if (bag[i] && bag[i]->template_ && bag[i]->template_->id == templateId)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// Sold after joining: equipment, potions and item 23; never the class weapon, which a slow
// answer may still leave in the bag.
bool sold(const ItemTemplate& t, int classWeapon) {
  if (t.id == classWeapon) return false;
  return t.type <= ItemTemplate::kLastSmithEquipment || ItemTemplate::isPotion(t.type) ||
         t.id == 23;
}

}  // namespace

bool Auto_AS_20::isChainDone(Char& me) {
  return me.clevel >= kLastLevel;
}

int Auto_AS_20::chooseZone(const std::vector<int8_t>& populations, int zone) {
  const int n = static_cast<int>(populations.size());
  if (n == 0) return -1;
  // The cast comes before the range checks: 200 becomes -56 and so starts at the last zone, while
  // a start past the end becomes 0.
  int start = static_cast<int8_t>(zone);
  if (start < 0) {
    start = n - 1;
  } else if (start >= n) {
    start = 0;
  }
  int best = -1, most = 0;
  // The walk goes once round the list and leaves out the start itself. With populations 5, 19, 20,
  // 0 and zone 3 it sees 5, then 19, refuses 20 as full, and returns zone 1. A list of one zone
  // gives -1.
  for (int i = (start + 1) % n; i != start; i = (i + 1) % n) {
    const int players = populations[static_cast<size_t>(i)];
    if (players > most && players < kFullZone) {
      best = i;
      most = players;
    }
  }
  return best;
}

void Auto_AS_20::playQuestStep(Char& me, int map, int npc) {
  const int quest = me.ctaskId;
  if (quest < kLastQuest) {
    Auto_AS_10::playQuestStep(me, map, npc);
    return;
  }
  const std::shared_ptr<Task> record = me.taskMaint;
  if (!record) return;
  const int step = record->index;
  if (quest == 9) {
    if (classIdOf(me) != 0) {
      perform({9, 0, -1, A::hunt, 28, -1, -1}, map, npc);
    } else {
      joinClass();
    }
    return;
  }
  if (quest == 13) {
    const auto& body = me.arrItemBody;
    const std::shared_ptr<Item> weapon = body.size() > 1 ? body[1] : nullptr;
    // A worn weapon below +2 is upgraded before any step of quest 13 is played. An empty weapon
    // slot does not hold the quest up.
    if (weapon && weapon->upgrade < 2) {
      upgrade(1, -1, kWeaponFarm, true);
      return;
    }
  }
  // There is no return after this, so the quest step is still played in the same call.
  if (quest == 14) learnBook();
  // The table is searched first; the branches below handle steps that have no row in it.
  if (const QuestStep* row = findStep(kHunts, std::size(kHunts), quest, step)) {
    perform(*row, map, npc);
    return;
  }
  if (quest == 11 && step == 1) {
    greetAndHop();
  } else if (quest == 14 && step == 1) {
    collect212();
  } else if (quest == 14 && step == 2) {
    if (TileMap::st().mapID == 40) {
      autoAttack(15, 1);
      autoPickUpItems(213);
    } else {
      moveToMap(40, -1, -1, -1);
    }
  } else if (quest == 12 && step >= 1 && step <= 3) {
    const int cls = classIdOf(me);
    // A class id outside 0 to 6 gives -1 instead of reading past the table. The template matters
    // just when body slot 1 is empty, since upgrade prefers the worn item.
    const int weapon = cls >= 0 && cls < 7 ? kClassWeapon[cls] : -1;
    if (step == 1) upgrade(1, weapon, kFarmMap, false);
    if (step == 2) upgrade(9, 174, kFarmMap, false);
    if (step == 3) upgrade(8, me.cgender == 1 ? 124 : 125, kFarmMap, false);
  } else if (quest == 13 && step >= 1) {
    // Step 1 duels on map 56, step 2 on map 0 and later steps on map 73.
    duel(step == 1 ? 56 : step == 2 ? 0 : 73, map, npc);
  } else if (quest == 15 && step >= 1) {
    if (TileMap::st().mapID == map) {
      LockGame::ask(Gate::quest, [npc] { GameScr::doMenuNpc(npc, 0, 0); });
      handleTuSat();
    } else {
      moveToMap(map, kKeepZone, -1, -1);
    }
  }
}

void Auto_AS_20::joinClass() {
  if (variant <= 0 || variant >= static_cast<int>(std::size(kClasses))) {
    GameScr::showOwnBubble("Hãy vào lớp!");
    LockGame::resetAllGates();
    CodeState& code = Code::st();
    // The current task is cleared only if it is still this one, so a task started meanwhile stays.
    // The reset may release the last owner, so no member is touched after it here.
    if (code.auto_.get() == this) code.auto_.reset();
    return;
  }
  const ClassRow& c = kClasses[variant];
  if (TileMap::st().mapID != c.school) {
    moveToMap(c.school, kKeepZone, -1, -1);
    return;
  }
  GameScr::doMenuNpc(5, 1, 0);
  {
    const auto& bag = Char::gI().arrItemBag;
    for (size_t i = 0; i < bag.size(); ++i) {
      // The copied pointer keeps the item alive even if using it empties the slot.
      const std::shared_ptr<Item> item = bag[i];
      if (item && item->template_ && (item->template_->type == 27 || item->template_->type == 22))
        GameScr::useBagItem(static_cast<int>(i));
    }
  }
  if (!autoSleep(kStepPauseMs)) return;
  {
    // The body is read after the pause, since answers may have changed it while the lock was free.
    const auto& body = Char::gI().arrItemBody;
    const std::shared_ptr<Item> worn = body.size() > 1 ? body[1] : nullptr;
    if (worn && worn->template_) {
      const int type = worn->template_->type;
      LockGame::ask(Gate::itemUse, [type] { Service::gI().sendAttackMobFast(type); });
    }
  }
  GameScr::doMenuNpc(c.master, 1, c.sub);
  if (!autoSleep(kStepPauseMs)) return;
  // The class weapon, looked for every second for at most 30 s.
  const int64_t start = Clock::now();
  // Wearing the weapon and selling the old gear both come after this wait, so a timeout or a stop
  // leaves the method before either happens.
  while (!Char::hasItem(c.weapon)) {
    if (Clock::now() - start >= kWeaponWaitMs || !autoSleep(kStepPauseMs)) return;
  }
  // Each position is looked up right before its use, as using one item may change the bag.
  if (std::optional<int> book = bagIndexOf(c.book)) GameScr::useBagItem(*book);
  if (std::optional<int> weapon = bagIndexOf(c.weapon)) GameScr::useBagItem(*weapon);
  if (!autoSleep(kStepPauseMs)) return;
  GameScr::doMenuNpc(4, 0, 0);
  {
    const auto& bag = Char::gI().arrItemBag;
    for (size_t i = 0; i < bag.size(); ++i) {
      const std::shared_ptr<Item> item = bag[i];
      // A recorded quantity of 0 is sent as 1.
      if (item && item->template_ && sold(*item->template_, c.weapon))
        Service::gI().saleItem(static_cast<int>(i), std::max(1, item->quantity));
    }
  }
  // Sorting waits until the loop is over, because the sales name bag positions.
  LockGame::ask(Gate::sell, [] { Service::gI().bagSort(); });
}

void Auto_AS_20::greetAndHop() {
  {
    const auto& chars = GameScr::st().vCharInMap;
    for (int i = 0; i < chars.size(); ++i) {
      const std::shared_ptr<Char> c = elementOrNull(chars, i);
      // The insert both tests and records the name, so a character met again in another zone is
      // skipped.
      if (!c || !greeted.insert(c->cName).second) continue;
      Service::gI().requestForgetPass(c->cName);
    }
  }
  const std::shared_ptr<Npc> npc = GameScr::npcNear(kZoneNpc);
  // Without a usable zone NPC nothing is sent, and zoneID is set back to the zone the character is
  // really in.
  if (!npc || npc->statusMe == kHiddenNpc) {
    zoneID = TileMap::st().zoneID;
    return;
  }
  const Char& me = Char::gI();
  // Being 23 or more away on one axis is enough to teleport; 22 on both is near enough.
  if (std::abs(me.cx - npc->cx) >= kNpcGap || std::abs(me.cy - npc->cy) >= kNpcGap)
    Char::teleportTo(npc->cx, npc->cy);
  // The zone list is requested and waited for before chooseZone reads the populations.
  LockGame::ask(Gate::zoneList, [] { Service::gI().openUIZone(); });
  zoneID = chooseZone(GameScr::st().zones, zoneID);
  // The sequence number is read before the request, so a map change that comes at once is not
  // missed by the wait.
  const uint64_t seq = TileMap::mapChangeSeq();
  Service::gI().requestChangeZone(zoneID, kHopItem);
  TileMap::waitMapChange(seq);
  autoSleep(kHopPauseMs);
}

void Auto_AS_20::learnBook() {
  Char& me = Char::gI();
  const int cls = classIdOf(me);
  // The range check guards the table lookup below. Class id 0 passes it, but its entry is -1 and
  // is refused afterwards.
  if (me.clevel < kBookLevel || cls < 0 || cls >= static_cast<int>(std::size(kBook15))) return;
  const std::optional<int> book = bagIndexOf(kBook15[cls]);
  if (kBook15[cls] < 0 || !book) return;
  GameScr::showOwnBubble("Học sách kĩ năng");
  GameScr::useBagItem(*book);
  autoSleep(kStepPauseMs);
}

void Auto_AS_20::collect212() {
  if (TileMap::st().mapID != 29 || TileMap::st().zoneID != zoneID) {
    moveToMap(29, zoneID, -1, -1);
    return;
  }
  const Char& me = Char::gI();
  const int range = Code::st().aPickUpRangeValue;
  // A bag that already holds item 212 passes even with fewer than three free slots.
  const bool roomy = Char::countEmptyBagSlots() >= kFreeForNew || Char::hasItem(kItem212);
  std::shared_ptr<ItemMap> best;
  int64_t bestD = 0;
  const auto& items = GameScr::st().vItemMap;
  for (int i = 0; roomy && i < items.size(); ++i) {
    const std::shared_ptr<ItemMap> it = elementOrNull(items, i);
    if (!it || !it->template_ || it->template_->id != kItem212 || tried.count(it)) continue;
    // Distances are compared squared, in 64 bits. With a range of 100, an item 60 across and 80
    // down gives 10,000 and is refused, as the limit itself is excluded. A negative range switches
    // the limit off.
    const int64_t dx = it->x - me.cx, dy = it->y - me.cy;
    const int64_t d = dx * dx + dy * dy;
    if (range >= 0 && d >= int64_t{range} * range) continue;
    if (!best || d < bestD) {
      best = it;
      bestD = d;
    }
  }
  if (!best) {
    // Zones run from 0 to 29: 29 wraps to 0, and -1 from a failed zone choice also becomes 0.
    zoneID = (zoneID + 1) % kZones;
    return;
  }
  Char::teleportTo(best->x, best->y);
  // The gate is armed before the request goes out, so a quick answer still finds its ticket.
  const GateTicket ticket = LockGame::arm(Gate::pickUp);
  Service::gI().pickItem(best->itemMapID);
  // The request is sent once; the loop only prolongs the wait, by up to five timeouts in all.
  for (int k = 0; k < kPickTries; ++k) {
    if (LockGame::wait(ticket) != GateOutcome::timedOut) break;
  }
  // Recorded whatever the outcome, so an item that could not be picked up does not hold the task
  // in place. The set keeps weak pointers ordered by owner: it does not keep ground items alive,
  // and a later item is not mistaken for an expired one.
  tried.insert(best);
}

int Auto_AS_20::neededPoints(int entry, bool truncate) {
  // Integer halving drops an odd unit: 25 gives 24. Halves up to 127 fit a signed byte, so entries
  // up to 255 come out the same with or without truncation.
  const int half = entry / 2;
  return (truncate ? static_cast<int8_t>(half) : half) * 2;
}

void Auto_AS_20::upgrade(int bodySlot, int bagTemplate, int farmMap, bool weaponToTwo) {
  Char& me = Char::gI();
  const std::shared_ptr<Item> worn =
      static_cast<int>(me.arrItemBody.size()) > bodySlot ? me.arrItemBody[bodySlot] : nullptr;
  std::shared_ptr<Item> item = worn;
  if (!item) {
    if (std::optional<int> i = bagIndexOf(bagTemplate)) item = me.arrItemBag[*i];
  }
  if (!item) {
    // With nothing worn and nothing in the bag, the item itself is hunted first, on the weapon map
    // and not on farmMap.
    perform({12, 0, -1, QuestAct::hunt, kWeaponFarm, bagTemplate, -1}, -1, -1);
    return;
  }
  const int level = item->upgrade;
  const auto [points, prices] = GameScr::st().upgradeTables(*item);
  // Missing tables count as 0 points and price 0. The doubled half covers two attempts: an entry
  // of 200 asks for 200, and each attempt loads stones up to 100.
  const int needed = points ? neededPoints(at(*points, level), !weaponToTwo) : 0;
  const int64_t price = prices ? at(*prices, level) : 0;
  // Twice the price matches kUpgradeAttempts: at a price of 5,000 the character needs 10,000 yen
  // before it travels to the upgrade map.
  if (needed > Char::countStonePoints() || 2 * price > me.yen) {
    perform({12, 0, -1, QuestAct::hunt, farmMap, 1, -1}, -1, -1);
    return;
  }
  if (TileMap::st().mapID != kUpgradeMap) {
    moveToMap(kUpgradeMap, kKeepZone, -1, -1);
    return;
  }
  if (worn && worn->template_) {
    const int slot = worn->template_->type;
    LockGame::ask(Gate::itemUse, [slot] { Service::gI().itemBodyToBag(slot); });
  }
  LockGame::ask(Gate::itemUse, [] { GameScr::doMenuNpc(kUpgradeNpc, 0, 0); });
  GameScrState& g = GameScr::st();
  g.itemUpGrade = item;
  const std::vector<int>& stonePoints = g.upClothe;
  // Both attempts work on the level read at the start; any change of level ends the loop.
  for (int attempt = 0; attempt < kUpgradeAttempts && item->upgrade == level; ++attempt) {
    g.arrItemUpGrade.assign(kStoneSlots, nullptr);
    int total = 0;
    size_t next = 0;
    auto& bag = Char::gI().arrItemBag;
    // Stones are taken in bag order until half the needed points are reached, the 18 slots are
    // full or the bag ends. For a half of 100, stones worth 40 each stop at three, with a total of
    // 120.
    for (size_t i = 0; i < bag.size() && next < kStoneSlots && total < needed / 2; ++i) {
      const std::shared_ptr<Item> stone = bag[i];
      if (!stone || !stone->template_ || stone->template_->type != ItemTemplate::kStone ||
          stone->template_->id >= kStoneIds)
        continue;
      // The stone moves from the bag to the upgrade slots, so it is not held in both places.
      bag[i] = nullptr;
      g.arrItemUpGrade[next++] = stone;
      total += at(stonePoints, stone->template_->id);
    }
    // The answer empties the stone slots; at most five requests for one attempt.
    for (int k = 0; k < kUpgradeRequests && !g.arrItemUpGrade.empty() && g.arrItemUpGrade[0]; ++k) {
      if (!autoSleep(kUpgradePauseMs)) return;
      // The request works on a copy, because the answer may empty the shared slots while the gate
      // is waiting.
      const std::vector<std::shared_ptr<Item>> stones = g.arrItemUpGrade;
      LockGame::ask(Gate::itemUse,
                    [item, stones] { Service::gI().upgradeItem(item, stones, false); });
    }
  }
  g.itemUpGrade.reset();
  // The index is read only now, since a worn item was moved to the bag above.
  GameScr::useBagItem(item->indexUI);
  // The quest wait applies only when the level rose and the upgrade belongs to a quest step.
  if (item->upgrade > level && !weaponToTwo) LockGame::waitQuest();
}

void Auto_AS_20::duel(int target, int map, int npc) {
  Char& me = Char::gI();
  const TileMapState& tm = TileMap::st();
  if (tm.mapID != target) {
    // Away from the target map each call does one thing: travel to the quest map, fill up potions,
    // or ask the NPC for the duel. With 4 potions, 6 more cost 1,800 yen; with less yen the duel
    // goes ahead without buying.
    const int count = GameScr::st().hpPotion;
    if (tm.mapID != map) {
      moveToMap(map, kKeepZone, -1, -1);
    } else if (count < kPotionStock && int64_t{kPotionStock - count} * kPotionPrice <= me.yen) {
      LockGame::ask(Gate::buy, [count] {
        GameScr::doMenuNpc(3, 0, 0);
        Service::gI().buyItem(7, 1, kPotionStock - count);
      });
    } else {
      // Read before the menu and task requests, so that the wait also notices a change that
      // happens at once.
      const uint64_t seq = TileMap::mapChangeSeq();
      GameScr::doMenuNpc(npc, 0, 0);
      Service::gI().getTask(npc, 0);
      TileMap::waitMapChange(seq);
    }
    return;
  }
  // Potions are used strictly below half and only while alive: 49 of 100 drinks, 50 does not.
  if (me.cHP >= 1 && me.cHP < me.cMaxHP / 2) me.useBagItemOfType(ItemTemplate::kHpPotion);
  if (me.cHP >= 1 && me.cMP < me.cMaxMP / 2) me.useBagItemOfType(ItemTemplate::kMpPotion);
  const std::shared_ptr<Char> c = elementOrNull(GameScr::st().vCharInMap, 0);
  const std::shared_ptr<Skill> k = st().skill;
  const std::shared_ptr<SkillTemplate> t = Skill::templateOf(k);
  if (!c || !t) return;
  if (std::abs(me.cx - c->cx) > k->dx || std::abs(me.cy - c->cy) > k->dy) {
    // An opponent at or beyond the right edge is approached at 50 inside the map width.
    if (c->cx >= tm.pxw) {
      Char::teleportTo(tm.pxw - 50, c->cy);
    } else {
      Char::teleportTo(c->cx, c->cy);
    }
  }
  AutoState& s = st();
  // The target lists are shared state, so they are emptied first and hold just the opponent when
  // sent.
  s.mobTargets.removeAllElements();
  s.charTargets.removeAllElements();
  s.charTargets.addElement(c);
  Service::gI().sendPlayerAttack(s.mobTargets, s.charTargets, Service::kMobTarget);
  if (Clock::now() - k->lastTimeUseThisSkill < k->coolDown) return;
  k->lastTimeUseThisSkill = Clock::now();
  k->paintCanNotUseSkill = true;
  if (auto paint = GameScr::sksAt(t->id)) Char::gI().castSkill(paint, 0);
}

}  // namespace qel
