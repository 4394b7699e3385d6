/*
 * Hunts one beast on one map and zone, with each update pass dealing with the first concern that
 * applies: time limit, death, travel, order count, then group and attack. Beast, map and zone come
 * either from the character's own order or from the caller; without an order no kill count ends
 * the hunt. Zone choice and update share the hold flag that keeps a member from attacking.
 */
#include "autoplay/tasks/Auto_TaThu.h"

#include "autoplay/AttackKit.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Party.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

// Zone 10 of the wanted map is kept, while zone 12, or a zone of another map, gives 5.
int Auto_TaThu::zoneFor(int map) {
  const TileMapState& here = TileMap::st();
  const int zone = here.mapID == map && here.zoneID % kZoneStep == 0 ? here.zoneID : kZoneStep;
  if (zone == kZoneStep) holdForGroup = false;
  return zone;
}

// The base reset is called by its qualified name, which skips the order lookup in this class's
// override.
void Auto_TaThu::armTask(int map, int beast) {
  SlotScope scope;
  Auto::resetAuto();
  taskOrder.reset();
  beastTemplateId = beast;
  mapID = map;
  zoneID = zoneFor(map);
}

void Auto_TaThu::resetAuto() {
  SlotScope scope;
  Auto::resetAuto();
  taskOrder = Char::findTaskOrder(kOrderTask);
  if (taskOrder) {
    beastTemplateId = taskOrder->killId;
    mapID = taskOrder->mapId;
    zoneID = zoneFor(mapID);
  } else {
    zoneID = kZoneStep;
    holdForGroup = false;
  }
}

void Auto_TaThu::resetCheckMP() {
  taskOrder = Char::findTaskOrder(kOrderTask);
  Auto::resetCheckMP();
}

namespace {

bool aMemberLives() {
  const auto& party = GameScr::st().vParty;
  for (int i = 0; i < party.size(); ++i) {
    const std::shared_ptr<Party> p = elementOrNull(party, i);
    if (p && p->c && p->c->cHP >= 1) return true;
  }
  return false;
}

}  // namespace

void Auto_TaThu::update() {
  SlotScope scope;
  if (mapID < 0 || Clock::now() - autoStartTime >= kHourMs) {
    Code::handBack(*this, true);
    return;
  }
  Char& me = Char::gI();
  const TileMapState& here = TileMap::st();
  const bool home = here.mapID == mapID && here.zoneID == zoneID;
  if (isMyCharDead()) {
    // With maxHp 1000 the limit is 50, so a beast at 49 is left to the living members and this
    // pass only waits.
    const std::shared_ptr<Mob> beast = me.mobFocus;
    // A living member finishes the beast; the party revives this one.
    if (Char::st().isADanhNhom && home && beast && beast->hp < beast->maxHp / 20 && aMemberLives())
      return;
    handleHoiSinh(true);
    return;
  }
  if (!home) {
    moveToMap(mapID, zoneID, cx, cy);
    return;
  }
  if (taskOrder && taskOrder->count >= taskOrder->maxCount) {
    attack::ownBubble("Xong Tà Thú");
    Code::handBack(*this, true);
    return;
  }
  const CodeState& code = Code::st();
  const bool leader = code.cNameLeader && *code.cNameLeader == me.cName;
  bool attack = true;
  if (leader) {
    const std::shared_ptr<Mob> beast = me.mobFocus;
    // At 99 hp or less of 1000 the leader pauses for a scattered group; notifyGr goes out whatever
    // the outcome of the wait.
    if (beast && beast->hp < beast->maxHp / 10 && !LockGame::isGroupGathered()) {
      Service::gI().chatParty("waitGr");
      const GateOutcome waited = LockGame::waitGroup(kGroupWaitMs);
      Service::gI().chatParty("notifyGr");
      // Stopped or reset meanwhile: the task hands back without attacking.
      if (waited == GateOutcome::cancelled) {
        Code::handBack(*this, false);
        return;
      }
    }
  } else {
    // The hold lapses after kHoldMs, so a member fights again even if nothing else lifted it.
    if (holdForGroup && Clock::now() - holdSince >= kHoldMs) holdForGroup = false;
    attack = !holdForGroup;
  }
  if (attack) autoAttack(beastTemplateId, kBeastKinds);
  drinkPotions(Char::gI());
}

}  // namespace qel
