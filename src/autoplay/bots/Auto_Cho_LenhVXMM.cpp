/*
 * Holds the character at the map and zone where the task was armed: it revives when allowed, goes
 * back when elsewhere, and otherwise attacks.
 */
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"

#include "platform/Slot.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

void Auto_Cho_LenhVXMM::m() {
  SlotScope scope;
  // Saved across resetAuto, so the spot outlasts the reset.
  const int x = cx, y = cy;
  resetAuto();
  mapID = TileMap::st().mapID;
  zoneID = TileMap::st().zoneID;
  cx = x, cy = y;
}

void Auto_Cho_LenhVXMM::update() {
  SlotScope scope;
  const CharState& sw = Char::st();
  if (isMyCharDead()) {
    if (sw.isAReMap) handleHoiSinh(true);
    return;
  }
  const TileMapState& map = TileMap::st();
  if (map.mapID != mapID || (!isInCave && map.zoneID != zoneID)) {
    moveToMap(mapID, zoneID, cx, cy);
    return;
  }
  // A bit sum: the first and third switches on give 1 + 4 = 5.
  const int flags =
      isInCave ? -1 : (sw.isADanhQuai ? 1 : 0) + (sw.isADanhTA ? 2 : 0) + (sw.isADanhTL ? 4 : 0);
  autoAttack(-1, flags);
}

}  // namespace qel
