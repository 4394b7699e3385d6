/*
 * Steps through the zones in order on a runner thread, asking the zone NPC for each change and
 * ending in the first zone whose monster list holds a live boss. A stop request ends the walk
 * early.
 */
#include "autoplay/tasks/Auto_TimBoss.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/console/Runners.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

namespace {
constexpr const char* kFinder = "boss finder";
constexpr int kZoneNpc = 13;
}  // namespace

bool Auto_TimBoss::start() {
  if (Runners::start(kFinder, [] { Auto_TimBoss().run(); })) return true;
  std::puts("Auto_TimBoss: a boss finder runs already");
  return false;
}

bool Auto_TimBoss::liveBossHere() {
  SlotScope scope;
  const auto& mobs = GameScr::st().vMob;
  for (int i = 0; i < mobs.size(); ++i) {
    std::shared_ptr<Mob> m = mobs.elementAt(i);
    if (m && m->isBoss && m->hp >= 1 && m->status != 0) return true;
  }
  return false;
}

void Auto_TimBoss::run() {
  SlotScope scope;
  Code::noteHook("Auto_TimBoss.run");
  for (int z = 0; z < kZones; ++z) {
    if (autoStopRequested()) return;
    // The zone already stood in is searched without a request.
    if (TileMap::st().zoneID != z) {
      std::shared_ptr<Npc> npc = GameScr::npcNear(kZoneNpc);
      if (npc) {
        const Char& me = Char::gI();
        // Being 23 or more away on either axis calls for a teleport; 22 on both is close enough.
        if (std::abs(npc->cx - me.cx) >= kZoneNpcReach ||
            std::abs(npc->cy - me.cy) >= kZoneNpcReach) {
          Char::teleportTo(npc->cx, npc->cy);
        }
        // The sequence number is read before the request, so a map change that completes quickly
        // still counts for the wait.
        const uint64_t since = TileMap::mapChangeSeq();
        Service::gI().requestChangeZone(z, -1);
        TileMap::waitMapChange(since);
        if (!autoSleep(kAfterChangeMs)) return;
      }
    }
    if (liveBossHere()) return;
  }
}

}  // namespace qel
