/*
 * Uses up one event item at a fixed map and zone. Each update pass first settles death, form,
 * position and bag room, and only then acts for its mode. Boss mode alternates between using an
 * item and fighting, depending on whether the slot's boss template is found alive, while fast mode
 * just uses the next item. Running out of items stops auto-play from either mode.
 */
#include "autoplay/tasks/Auto_VPSK.h"

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kDropPauseMs = 200, kBossUseMs = 300, kFastUseMs = 25, kBetweenDropsMs = 50;

struct VpskState {
  int bossTemplate = 0;
};

// Locked items never match, and list entries below 1 are ignored.
bool onDeleteList(const std::shared_ptr<Item>& item) {
  if (!item || item->isLock || !item->template_) return false;
  for (int16_t id : Code::st().arrItemDel)
    if (id >= 1 && id == item->template_->id) return true;
  return false;
}

}  // namespace

// The reference points into the current slot's state, so assigning through it changes the boss for
// that slot alone.
int& Auto_VPSK::vpskBossTemplate() {
  return Slot::current().state<VpskState>().bossTemplate;
}

void Auto_VPSK::armTask(int itemId, int mode) {
  armHere();
  eventItemId = itemId;
  eventMode = mode;
}

bool Auto_VPSK::hasDeletableItem() {
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag)
    if (onDeleteList(item)) return true;
  return false;
}

// The pauses let the bag and the delete list change during the walk. The bag is therefore fetched
// again for each place and its size checked, and the inner loop runs over a copy of the list. The
// shared pointer keeps the item alive through the pause.
void Auto_VPSK::dropDeletableItems() {
  const size_t n = Char::gI().arrItemBag.size();
  for (size_t k = 0; k < n; ++k) {
    const auto& bag = Char::gI().arrItemBag;  // read again after each pause
    if (k >= bag.size()) return;
    const std::shared_ptr<Item> item = bag[k];
    if (!item || !item->template_) continue;
    for (int16_t id : std::vector<int16_t>(Code::st().arrItemDel)) {
      if (id < 1 || id != item->template_->id || item->isLock) continue;
      Service::gI().throwItem(item->indexUI);
      autoSleep(kBetweenDropsMs);
    }
  }
}

std::shared_ptr<Mob> Auto_VPSK::findEventBoss() {
  std::shared_ptr<Mob> last;
  const int boss = vpskBossTemplate();
  // Walks a snapshot of the monster list and skips status 0 and 1; of several matches the last one
  // wins.
  for (const std::shared_ptr<Mob>& m : GameScr::st().vMob.snapshot())
    if (m && m->status != 0 && m->status != 1 && m->templateId == boss) last = m;
  return last;
}

void Auto_VPSK::outOfItems() {
  GameScr::chatMod("Đã hết vật phẩm cần sử dụng");
  Code::stopAuto();
}

void Auto_VPSK::update() {
  SlotScope scope;
  Char& me = Char::gI();
  const CharState& cfg = Char::st();
  if (isMyCharDead()) {
    if (cfg.isAReMap) handleHoiSinh(false);
    return;
  }
  if (cfg.isADungPT && me.isNhanban) {
    handleNhanBan();
    return;
  }
  const TileMapState& map = TileMap::st();
  if (map.mapID != mapID || map.zoneID != zoneID) {
    moveToMap(mapID, zoneID, -1, -1);
    return;
  }
  // Five free places end the pass whether or not anything could be dropped, so no item is used
  // until six are free.
  if (Char::countEmptyBagSlots() < kFreeSlots) {
    if (hasDeletableItem()) {
      dropDeletableItems();
      autoSleep(kDropPauseMs);
    }
    return;
  }
  if (eventMode == 0) {
    if (!Char::hasItem(eventItemId)) {
      outOfItems();
    } else if (!findEventBoss()) {
      // The item is looked up anew for each use, so the index sent is its current one.
      if (const std::shared_ptr<Item> item = Char::findItemById(eventItemId))
        GameScr::useBagItem(item->indexUI);
      autoSleep(kBossUseMs);
    } else {
      // The switches combine as bits, so isADanhQuai with isADanhTA gives 3; in a cave -1 replaces
      // them.
      const int flags =
          isInCave ? -1
                   : (cfg.isADanhQuai ? 1 : 0) | (cfg.isADanhTA ? 2 : 0) | (cfg.isADanhTL ? 4 : 0);
      autoAttack(vpskBossTemplate(), flags);
    }
  } else if (eventMode == 1) {
    if (const std::shared_ptr<Item> item = Char::findItemById(eventItemId)) {
      GameScr::useBagItem(item->indexUI);
      autoSleep(kFastUseMs);
    } else {
      outOfItems();
    }
  }
}

}  // namespace qel
