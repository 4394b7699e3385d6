// Monster souls (-28 / -67 and -66). Reader thread, slot lock held.
#include "handlers/monsters/MonstersCases.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobSoul.h"

namespace qel::monsters {

// The monster id is one unsigned byte and comes before the character id; an unknown monster ends
// the case with the character id unread.
void soulFromMob(Message& m) {
  ByteReader& in = m.reader();
  auto mob = Mob::findById(in.readUnsignedByte());
  if (!mob) return;
  auto c = GameScr::findCharInMap(in.readInt());
  if (!c) return;
  GameScr::st().vMobSoul.addElement(std::make_shared<MobSoul>(mob->x, mob->y, c));
}

void soulAtChar(Message& m) {
  auto c = GameScr::findCharInMap(m.reader().readInt());
  if (!c) return;
  // This soul gets only the character's coordinates of the moment, not the character itself.
  GameScr::st().vMobSoul.addElement(std::make_shared<MobSoul>(c->cx, c->cy));
}

}  // namespace qel::monsters
