// The focus reset by kind, the class colour and element group, and the fixed maps.
#include "world/Char.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

void Char::gameAO(int kind) {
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

int Char::gameAT() const {
  switch (elementGroup()) {
    case 1:
      return 0xFF0000;
    case 2:
      return 0x0080FF;
    case 3:
      return 0x719563;
    default:
      return 0x8B8B8B;
  }
}

int Char::elementGroup() const {
  const int classId = nClass ? nClass->classId : 0;
  if (classId == 1 || classId == 2) return 1;
  if (classId == 3 || classId == 4) return 2;
  if (classId == 5 || classId == 6) return 3;
  return 0;
}

bool Char::gameCO() {
  switch (TileMap::st().mapID) {
    case 1:
    case 10:
    case 17:
    case 22:
    case 27:
    case 32:
    case 38:
    case 43:
    case 48:
    case 72:
      return true;
    default:
      return false;
  }
}

}  // namespace qel
