// Travel of the task base: home by map, zone and spot, the zone NPC and the zone items, the
// zone choice, and the way off the special maps.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kZoneNpc = 13;
constexpr int kZoneNpcAbsent = 15;  // the NPC's status while it is away
constexpr int kZoneNpcReach = 23;
constexpr int kNpcDistance = 400;  // kept from the zone NPC on the special maps
constexpr int64_t kDyingWaitMs = 5;
constexpr int64_t kZoneChangeSpacingMs = 2;
constexpr int64_t kZoneListWaitMs = 2000;
constexpr int kTaThuGroup = 5;

bool zoneItemMap(int map) {
  return map == 99 || map == 103 || (map >= 134 && map <= 137);
}

}  // namespace

std::optional<int> Auto::locateZoneNpc(bool pauseAfterTeleport) {
  SlotScope scope;
  std::shared_ptr<Npc> npc = GameScr::npcNear(kZoneNpc);
  if (npc && npc->statusMe != kZoneNpcAbsent) {
    const Char& me = Char::gI();
    if (std::abs(npc->cx - me.cx) >= kZoneNpcReach || std::abs(npc->cy - me.cy) >= kZoneNpcReach) {
      Char::teleportTo(npc->cx, npc->cy);
      if (pauseAfterTeleport) autoSleep(1);
    }
    return -1;
  }
  if (!zoneItemMap(TileMap::st().mapID)) return std::nullopt;
  for (int id : kTravelItems) {
    int index = Char::findItemIndexById(id);
    if (index >= 0) return index;
  }
  return std::nullopt;
}

void Auto::handleTuSat() {
  SlotScope scope;
  Char& me = Char::gI();
  if (std::any_of(kTravelItems.begin(), kTravelItems.end(), Char::hasItem)) {
    // The last row of the map: the teleport refuses a point outside it.
    Char::teleportTo(me.cx, TileMap::st().pxh - 1);
  } else {
    std::shared_ptr<Npc> npc = GameScr::npcNear(kZoneNpc);
    if (npc && std::abs(npc->cx - me.cx) <= kNpcDistance &&
        std::abs(npc->cy - me.cy) <= kNpcDistance) {
      Char::teleportTo(npc->cx <= kNpcDistance ? npc->cx + kNpcDistance : npc->cx - kNpcDistance,
                       npc->cy);
    }
    Service::gI().openUIZone();
  }
  const int64_t start = Clock::now();
  while (Char::gI().cHP >= 1 && Clock::now() - start < kDyingWaitMs) {
    if (!autoSleep(1)) break;
  }
}

void Auto::handleChangeZone(int zone) {
  SlotScope scope;
  if (zone < 0 || TileMap::st().zoneID == zone) return;
  std::optional<int> item = locateZoneNpc(true);
  if (!item) return;
  AutoState& s = st();
  const int64_t now = Clock::now();
  if (now < s.lastZoneChangeTime) return;
  Service::gI().requestChangeZone(zone, *item);
  TileMap::selectTileSet();
  s.lastZoneChangeTime = now;
  autoSleep(1);
}

namespace {

// The zone to go to from cur among the counts (at least two zones).
int chooseZone(const Auto& task, const std::vector<int8_t>& counts, int cur) {
  const int n = static_cast<int>(counts.size());
  if (dynamic_cast<const Auto_TaThu*>(&task)) return (cur / kTaThuGroup + 1) * kTaThuGroup % n;
  if (!Char::st().isADanhQuai) return (cur + 1) % n;
  // The least populated other zone, walking on from cur; -1 counts as the worst.
  int best = -1;
  for (int k = 1; k < n; ++k) {
    const int z = (cur + k) % n;
    if (best < 0 || counts[static_cast<size_t>(best)] == -1 ||
        counts[static_cast<size_t>(z)] < counts[static_cast<size_t>(best)]) {
      best = z;
    }
  }
  return best;
}

}  // namespace

void Auto::handleAutoChangeZone(int zone) {
  SlotScope scope;
  const CodeState& code = Code::st();
  if (isLeader && code.cNameLeader && *code.cNameLeader != Char::gI().cName) return;
  AutoState& s = st();
  std::optional<int> item = locateZoneNpc(true);
  if (!item) {
    zoneID = TileMap::st().zoneID;
    s.lastZoneChangeTime = Clock::now();
    return;
  }
  const int64_t now = Clock::now();
  if (now - s.lastZoneChangeTime < kZoneChangeSpacingMs || now < s.zoneListRetryTime) return;
  GateTicket ticket = LockGame::arm(Gate::zoneList);
  Service::gI().openUIZone();
  LockGame::wait(ticket, kZoneListWaitMs);
  const std::vector<int8_t> counts = GameScr::st().zones;
  const int n = static_cast<int>(counts.size());
  // No zone list at all: no change.
  if (n == 0) return;
  if (n < 2) {
    // No other zone: this one is home, and the list is not asked for again at once.
    zoneID = TileMap::st().zoneID;
    s.lastZoneChangeTime = Clock::now();
    s.zoneListRetryTime = s.lastZoneChangeTime + kZoneListWaitMs;
    return;
  }
  const int cur = zone >= 0 && zone < n ? zone : zone >= n ? 0 : n - 1;
  const int target = chooseZone(*this, counts, cur);
  const uint64_t seq = TileMap::mapChangeSeq();
  Service::gI().requestChangeZone(target, *item);
  zoneID = target;
  TileMap::waitMapChange(seq);
  if (isLeaderInParty()) Service::gI().chatParty("khu " + std::to_string(target));
  s.lastZoneChangeTime = Clock::now();
  autoSleep(1);
}

void Auto::moveToMap(int map, int zone, int x, int y) {
  SlotScope scope;
  Code::noteHook("moveToMap:" + std::to_string(map) + ":" + std::to_string(zone) + ":" +
                 std::to_string(x) + ":" + std::to_string(y));
  // A map below 0 (no cave for the level) is no place to go.
  if (map < 0) return;
  if (!isSealedMap(map) && isSealedMap(TileMap::st().mapID)) {
    handleTuSat();
    return;
  }
  if (TileMap::st().mapID != map) {
    if (!TileMap::travelTo(map)) {
      if (map >= 134 && map <= 138) autoSleep(1);
      return;
    }
    autoSleep(1);
  }
  CodeState& code = Code::st();
  if (zone == -1 && code.isADanhCK && !code.zoneList.empty()) {
    code.currentZoneIndex = 0;
    zoneID = code.zoneList.front();
    handleChangeZone(zoneID);
  } else if (zone == -1) {
    handleAutoChangeZone(-1);
  } else if (zone >= 0) {
    handleChangeZone(zone);
  }
  const Char& me = Char::gI();
  if (TileMap::st().zoneID != zoneID || x < 1 || y < 1) return;
  if (x == me.cx || y == me.cy) return;
  if (dynamic_cast<Auto_TuDanh*>(this) || dynamic_cast<Auto_PK_Boss*>(this)) {
    Char::teleportTo(x, y);
  } else {
    focusMob(findMobAt(x, y));
  }
}

}  // namespace qel
