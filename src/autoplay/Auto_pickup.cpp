// Loot on the ground: whether any is worth picking up in range, and the collection.
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Checks the ground for loot worth taking and collects it. canPickUpItemInRange only answers yes
// or no, while autoPickUpItems first gathers all candidates in vItemPick, then teleports to each,
// asks for it and waits for the answer. At the end it takes the own character back to its starting
// place and restores the monster focus.
constexpr int kMinFreeSlots = 3;
constexpr int kQuestClass = 1;
constexpr int kQuestItem = 218;
constexpr int kTries = 4;
constexpr int64_t kReturnPauseMs = 500;

bool questItem(const ItemTemplate& t) {
  const Char& me = Char::gI();
  return me.nClass && me.nClass->classId == kQuestClass && t.id == kQuestItem;
}

// A stackable template whose stack the bag holds already.
bool joinsAStack(const ItemTemplate& t) {
  return t.isUpToUp && Char::hasItem(t.id);
}

bool inRange(const ItemMap& it) {
  // A negative range means no limit; otherwise the distance must be strictly below it, so a range
  // of 0 admits nothing.
  const int range = Code::st().aPickUpRangeValue;
  if (range < 0) return true;
  const Char& me = Char::gI();
  return Mob::distance(me.cx, me.cy, it.xEnd, it.yEnd) < range;
}

}  // namespace

bool Auto::canPickUpItemInRange() {
  SlotScope scope;
  if (dynamic_cast<const Auto_TaThu*>(this) || Code::st().isANhatXa) return false;
  auto& ground = GameScr::st().vItemMap;
  for (int k = 0; k < ground.size(); ++k) {
    std::shared_ptr<ItemMap> it = ground.elementAt(k);
    if (!it || it->cantPickUp || !it->template_) continue;
    const ItemTemplate& t = *it->template_;
    const bool wanted =
        questItem(t) || t.type == ItemTemplate::kYen ||
        (Code::canPickUpItem(t) && (Char::countEmptyBagSlots() >= kMinFreeSlots || joinsAStack(t)));
    if (wanted && inRange(*it) && !isNePK(this, it->x, it->y)) return true;
  }
  return false;
}

void Auto::autoPickUpItems(int extraTemplateId) {
  SlotScope scope;
  Code::noteHook("autoPickUpItems:" + std::to_string(extraTemplateId));
  if (Code::st().isANhatXa || hasHealingEffect()) return;
  AutoState& s = st();
  s.vItemPick.removeAllElements();
  // In a cave -1 accepts all monster levels. Outside, the switches are added up as bits:
  // isADanhQuai with isADanhTL gives 5, and from 4 up the boss test always answers false.
  int flags = -1;
  if (!isInCave) {
    const CharState& sw = Char::st();
    flags = (sw.isADanhQuai ? 1 : 0) + (sw.isADanhTA ? 2 : 0) + (sw.isADanhTL ? 4 : 0);
  }
  auto& ground = GameScr::st().vItemMap;
  for (int k = 0; k < ground.size(); ++k) {
    std::shared_ptr<ItemMap> it = ground.elementAt(k);
    if (!it || it->cantPickUp || !it->template_) continue;
    const ItemTemplate& t = *it->template_;
    if (!questItem(t)) {
      const bool wanted = Code::canPickUpItem(t) || t.id == extraTemplateId;
      // Fewer than three free slots still leave room for kYen and for items that join a stack in
      // the bag.
      const bool room = Char::countEmptyBagSlots() >= kMinFreeSlots ||
                        t.type == ItemTemplate::kYen || joinsAStack(t);
      if (!wanted || !room) continue;
    }
    if (isDangerousBossNearby(flags, it->xEnd, it->yEnd) || isNePK(this, it->xEnd, it->yEnd)) {
      continue;
    }
    if (inRange(*it)) s.vItemPick.addElement(it);
  }
  // With nothing to collect, the return comes before any teleport or pause.
  if (s.vItemPick.isEmpty()) return;

  Char& me = Char::gI();
  // Place and focus are saved before the first teleport, because the loop changes the own
  // position.
  const int backX = me.cx, backY = me.cy;
  const std::shared_ptr<Mob> focus = me.mobFocus;
  bool abandoned = false;
  for (int k = 0; k < s.vItemPick.size(); ++k) {
    std::shared_ptr<ItemMap> it = s.vItemPick.elementAt(k);
    autoSleep(1);
    Char::teleportTo(it->xEnd, TileMap::groundTopNear(it->xEnd, it->yEnd));
    Char::gI().itemFocus = it;
    for (int tries = 0; tries < kTries; ++tries) {
      // Ends the tries once the item is gone or marked, before another request is sent for it.
      if (it->status == 2 || it->cantPickUp) break;
      // Armed first: an answer that comes before the wait ends it at once.
      GateTicket ticket = LockGame::arm(Gate::pickUp);
      Service::gI().pickItem(it->itemMapID);
      if (LockGame::waitPickUp(ticket)) break;
      // A wait without success is repeated up to four times, but a stop request, a dangerous
      // character nearby or the own death ends the whole round.
      if (autoStopRequested() || isNePK(this, Char::gI().cx, Char::gI().cy) || Char::gI().cHP < 1) {
        abandoned = true;
        break;
      }
    }
    if (abandoned) break;
    // Marked after a success and after four failed tries alike, so the next round passes it over.
    // An abandoned item stays unmarked and can be tried again.
    it->cantPickUp = true;
    it->timeTryPickUp = Clock::now();
  }
  autoSleep(kReturnPauseMs);
  Char::teleportTo(backX, backY);
  Char::gI().mobFocus = focus;
}

}  // namespace qel
