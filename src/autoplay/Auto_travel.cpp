// Travel of the task base: the zone NPC and the zone items.
#include <cstdlib>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kZoneNpc = 13;
constexpr int kZoneNpcAbsent = 15;  // the NPC's status while it is away
constexpr int kZoneNpcReach = 23;
constexpr int kZoneItems[] = {37, 35};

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
  for (int id : kZoneItems) {
    int index = Char::findItemIndexById(id);
    if (index >= 0) return index;
  }
  return std::nullopt;
}

}  // namespace qel
