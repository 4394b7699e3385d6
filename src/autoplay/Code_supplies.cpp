// The supplies and storage upkeep of the worker's pass: leaving maps 134 to 137 short of travel
// items or food, buying food and a travel item in town, and with a nearly full bag combining
// stones, storing the finished ones and sorting the bag. A purchase, combining or deposit whose
// non-player character is not on the map is not sent.
#include <algorithm>
#include <functional>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_AS_10.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kSeller = 4;
constexpr int kBoxKeeper = 5;
constexpr int kStoneMaster = 6;
constexpr size_t kCombineSlots = 24;
constexpr int64_t kCombineWaitMs = 2000;

int mapNow() {
  return TileMap::st().mapID;
}
bool hasTravelItem() {
  return std::any_of(kTravelItems.begin(), kTravelItems.end(), Char::hasItem);
}

bool underFoodEffect() {
  auto& effects = Char::gI().vEff;
  for (int i = 0; i < effects.size(); ++i) {
    std::shared_ptr<Effect> e = effects.elementAt(i);
    if (e && e->template_ && e->template_->type == 0) return true;
  }
  return false;
}

// Thrown inside the step when a wait was cancelled (session close, reset of all gates) or the
// stop ended a pause: nothing more is sent this pass.
struct StepEnded {};
void goOn(GateOutcome o) {
  if (o == GateOutcome::cancelled) throw StepEnded{};
}

// Asks for a map change, then waits for it (at most 10,000 ms); the reset of all gates or the
// stop during the wait ends the step.
void awaitMap(const std::function<void()>& ask) {
  const uint64_t since = TileMap::mapChangeSeq();
  const uint64_t resets = LockGame::st().resets;
  ask();
  TileMap::waitMapChange(since);
  if (LockGame::st().resets != resets || autoStopRequested()) throw StepEnded{};
}

// The seller's menu, then one purchase of shop 9 and its answer; false when the seller is absent.
bool buyFromSeller(int index, int quantity) {
  if (!GameScr::npcNear(kSeller)) return false;
  goOn(LockGame::ask(Gate::buy, [&] {
    GameScr::doMenuNpc(kSeller, 0, 0);
    Service::gI().buyItemNoWait(9, index, quantity);
  }));
  return true;
}

// The batch size for level L: 1, 4 or 16; 1 when level L cannot be paid. Prices in 64 bits; a
// level the table does not hold cannot be paid.
int batchSize(int level, int limit, int stones, int64_t yen) {
  const std::vector<int>& prices = GameScr::st().coinUpCrystals;
  int n = 1;
  for (int c = level;; ++c) {
    if (c >= limit - 1) break;
    if (c < 0 || static_cast<size_t>(c) >= prices.size() ||
        static_cast<int64_t>(prices[static_cast<size_t>(c)]) > yen)
      break;
    if (4 * n > stones || n >= 16) break;
    n *= 4;
  }
  return n;
}

// Puts the combining array's slot 0 back into the bag at its own place; a place outside the bag
// (the server's) is refused with one printed line.
void placeResult() {
  const auto& window = GameScr::st().arrItemUpPeal;
  std::shared_ptr<Item> result = window.empty() ? nullptr : window[0];
  if (!result) return;
  ItemArray& bag = Char::gI().arrItemBag;
  const int at = result->indexUI;
  if (at < 0 || static_cast<size_t>(at) >= bag.size()) {
    printLine("Code.combine: result place " + std::to_string(at) + " outside the bag");
    return;
  }
  bag[static_cast<size_t>(at)] = result;
}

// Combines the stones of each level below the finished grade at the stone master, in batches
// the character can pay for; ends at the first level it cannot.
void combine() {
  if (!GameScr::npcNear(kStoneMaster)) return;
  goOn(LockGame::ask(Gate::itemUse, [] { GameScr::doMenuNpc(kStoneMaster, 1, 1); }));
  const int limit = Char::st().aLuyenDaValue;
  for (int level = 0; level < limit - 1; ++level) {
    MyVector<std::shared_ptr<Item>> stones = Char::getListItemByID(level);
    while (stones.size() >= 4) {
      const int n = batchSize(level, limit, stones.size(), Char::gI().yen);
      if (n == 1) {
        GameCanvas::endDlg();
        return;
      }
      ItemArray window(kCombineSlots);
      ItemArray& bag = Char::gI().arrItemBag;
      for (int k = 0; k < n; ++k) {
        std::shared_ptr<Item> stone = stones.elementAt(0);
        window[static_cast<size_t>(k)] = stone;
        const int at = stone->indexUI;
        if (at >= 0 && static_cast<size_t>(at) < bag.size() &&
            bag[static_cast<size_t>(at)] == stone)
          bag[static_cast<size_t>(at)] = nullptr;
        stones.removeElementAt(0);
      }
      GameScr::st().arrItemUpPeal = window;
      Service::gI().crystalCollectLock(window);
      goOn(LockGame::waitAnyRelease(kCombineWaitMs));
      placeResult();
    }
  }
  GameCanvas::endDlg();
}

// Moves each finished stone into the box while it has room, asking for the box first when its
// contents were never received.
void store() {
  if (!GameScr::npcNear(kBoxKeeper)) return;
  if (Char::gI().arrItemBox.empty())
    goOn(LockGame::ask(Gate::sell, [] { Service::gI().requestItem(Item::kBoxUI); }));
  GameScr::doMenuNpc(kBoxKeeper, 0, 0);
  int room = Char::countEmptyBoxSlots();
  const int finished = Char::st().aLuyenDaValue - 1;
  const ItemArray bag = Char::gI().arrItemBag;
  for (size_t i = 0; i < bag.size() && room >= 1; ++i) {
    const std::shared_ptr<Item>& item = bag[i];
    if (!item || !item->template_ || item->template_->id != finished) continue;
    Service::gI().itemBagToBox(static_cast<int>(i));
    --room;
  }
}

// Leaves a school for a village by a travel item, bought when none is held.
void travelFromSchool() {
  std::shared_ptr<Item> item;
  for (const int id : kTravelItems)
    if (!item) item = Char::findItemById(id);
  if (!item) {
    if (buyFromSeller(6, 1) && !Code::pause(100)) throw StepEnded{};
    item = Char::findItemById(kSoldTravelItem);
  }
  if (!item) return;
  awaitMap([&] { Service::gI().useItemChangeMap(item->indexUI, 5); });
}

}  // namespace

bool Code::travelToTownByItem() {
  try {
    const uint64_t since = TileMap::mapChangeSeq();
    travelFromSchool();
    return TileMap::mapChangeSeq() != since;
  } catch (const StepEnded&) {
    return false;
  }
}

namespace {

void supplies() {
  CodeState& code = Code::st();
  const CharState& set = Char::st();
  const int free = code.freeBagSlots;
  const bool as10 = dynamic_cast<const Auto_AS_10*>(code.auto_.get()) != nullptr;
  const int map = mapNow();
  if (map >= 134 && map <= 137) {
    const bool leave = !hasTravelItem() || (set.isAFood && set.isAMuaFood && set.aFoodValue < 51 &&
                                            free >= 2 && Code::countFoodItems(set.aFoodValue) == 0);
    if (leave) awaitMap([] { TileMap::walkIntoExit(0); });
  }
  if (!isVillageOrTokenMap(mapNow()) && !isSchool(mapNow())) return;
  if (set.isAMuaFood && free >= 2 && Char::gI().ctaskId >= 4) {
    const int level = as10 ? (Char::gI().ctaskId < 9 ? 1 : 10) : set.aFoodValue;
    if (level < 51 && Code::countFoodItems(level) == 0)
      buyFromSeller(level == 50 ? 7 : level / 10, underFoodEffect() ? 1 : 2);
  }
  if (mapNow() == kTokenMap && free >= 2 && !hasTravelItem()) buyFromSeller(6, 1);

  if (free >= 10 || as10 || !set.isALuyenDa || Char::gI().ctaskId < 10 || free < 1 ||
      !Code::checkLuyenDa())
    return;
  const bool fromSchool = isSchool(mapNow());
  if (fromSchool) travelFromSchool();
  if (isVillageOrTokenMap(mapNow())) combine();
  store();
  if (fromSchool) Auto::handleTuSat();
  code.freeBagSlots = Char::countEmptyBagSlots();
  Service::gI().bagSort();
}

}  // namespace

void Code::suppliesAndStorage() {
  try {
    supplies();
  } catch (const StepEnded&) {
  }
}

}  // namespace qel
