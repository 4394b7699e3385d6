// The fast attack from the recorded spots and the move to the next zone.
#include <algorithm>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kFastAttackPauseMs = 50;

}  // namespace

void Auto::autoDanhCVT(int flags, bool leaderOrSolo) {
  SlotScope scope;
  Code::noteHook("autoDanhCVT:" + std::to_string(flags) + ":" +
                 std::to_string(leaderOrSolo ? 1 : 0));
  CodeState& code = Code::st();
  // One cycle: each spot recorded when the call began is tried at most once.
  const int spots = code.slayPosX.size();
  for (int tried = 0; tried < spots; ++tried) {
    // The lists may change during a pause (the console edits them): a lost spot starts over
    // at 0, and the walk reads their sizes again for every spot.
    const int n = std::min(code.slayPosX.size(), code.slayPosY.size());
    if (n == 0) return;
    if (code.indexCVT < 0 || code.indexCVT >= n) code.indexCVT = 0;
    const int x = code.slayPosX.elementAt(code.indexCVT);
    const int y = code.slayPosY.elementAt(code.indexCVT);
    if (!isDangerousBossNearby(flags, x, y) && !isNePK(this, x, y)) {
      const std::shared_ptr<Mob> target = findMobAt(x, y);
      if (target && !isDangerousBossNearby(flags, target->x, target->y)) {
        Char& me = Char::gI();
        lastCharX = me.cx;
        lastCharY = me.cy;
        Char::teleportTo(x, y);
        Char::gI().mobFocus = target;
        Service::gI().sendAttackMobFast(target->mobId);
        autoSleep(kFastAttackPauseMs);
        return;
      }
    }
    if (++code.indexCVT >= code.slayPosX.size()) {
      code.indexCVT = 0;
      if (Char::st().isAChuyenMapHetQuai && leaderOrSolo) autoNextZone();
    }
  }
}

void Auto::autoNextZone() {
  SlotScope scope;
  Code::noteHook("autoNextZone");
  CodeState& code = Code::st();
  if (!code.isADanhCK) {
    handleAutoChangeZone(TileMap::st().zoneID);
    return;
  }
  // An empty zone list leaves everything as it is.
  if (code.zoneList.empty()) return;
  const int n = static_cast<int>(code.zoneList.size());
  code.currentZoneIndex = ((code.currentZoneIndex + 1) % n + n) % n;
  zoneID = code.zoneList[static_cast<size_t>(code.currentZoneIndex)];
  handleChangeZone(zoneID);
  if (isLeaderInParty()) Service::gI().chatParty("khu " + std::to_string(zoneID));
}

}  // namespace qel
