// The hit display, the movement speed, the focus reset by kind, the class colour and element
// group, and the fixed maps.
#include <algorithm>
#include <limits>
#include <string>

#include "autoplay/Code.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Char_motion.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

// Applies a hit and shows it. For the own character the damage is subtracted and held at 0 or
// above; for others cHpNew replaces the result, so dmg then serves only the display.
void Char::showHit(int dmg, int dmgMp, bool withEffect, int effectId) {
  auto lowered = [](int v, int by) {
    return static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(v) - by, 0, std::numeric_limits<int32_t>::max()));
  };
  cHP = lowered(cHP, dmg);
  cMP = lowered(cMP, dmgMp);
  if (!me) cHP = std::max(cHpNew, 0);
  // A hit alone never ends a living character.
  if (cHP == 0 && statusMe != 5 && statusMe != 14) cHP = 1;
  if (dmg >= 1)
    GameScr::startFlyText("-" + std::to_string(dmg), cx, cy - ch, 0, -2, 0);
  else
    GameScr::startFlyText("", cx, cy - ch, 0, -2, me ? 7 : 4);
  if (dmg >= 1) attackPoseTimer = 4;
  // Without a special effect the common one-shot effect starts from its first frame, and effectId
  // is not looked at.
  if (!withEffect) {
    indexEffOneShot = 0;
    effOneShot = GameScr::efsAt(49);
    return;
  }
  switch (effectId) {
    case 114: motion::pointEffect(32, cx, cy - chh, 1); break;
    case 115: motion::pointEffect(85, cx, cy, 1); break;
    case 139: {
      auto& s = GameScr::st();
      s.shaking = 1;
      s.count = 0;
      effectOnMe(91, 2);
      break;
    }
    case 144: effectOnMe(91, 1); break;
    default: break;
  }
}

int Char::moveSpeed() const {
  const auto& code = Code::st();
  if (code.isAFakeSpeed) return code.aSpeedValue;
  return isWolf || isMoto ? cspeed + 2 : cspeed;
}

// Clears every focus except the given kind: 0 keeps the mob, 1 the non-player character, 2 the
// character, 3 the item. Any other kind changes nothing.
void Char::keepFocusKind(int kind) {
  if (kind < 0 || kind > 3) return;
  // The own character lets go of a non-player character and its speech bubble.
  if (me && kind != 1) {
    if (npcFocus) npcFocus->chatPopup.reset();
    npcFocus.reset();
  }
  if (kind != 0) mobFocus.reset();
  if (kind != 2) charFocus.reset();
  if (kind != 3) itemFocus.reset();
}

int Char::classColor() const {
  switch (elementGroup()) {
    case 1: return 0xFF0000;
    case 2: return 0x0080FF;
    case 3: return 0x719563;
    default: return 0x8B8B8B;
  }
}

// Pairs the classes 1 to 6 into groups 1 to 3; without a class the group is 0. Both classColor and
// the wolf's trail in running depend on these numbers.
int Char::elementGroup() const {
  const int classId = nClass ? nClass->classId : 0;
  if (classId == 1 || classId == 2) return 1;
  if (classId == 3 || classId == 4) return 2;
  if (classId == 5 || classId == 6) return 3;
  return 0;
}

bool Char::isNoFightMap() {
  const int mapId = TileMap::st().mapID;
  return isSchool(mapId) || isVillage(mapId);
}

}  // namespace qel
