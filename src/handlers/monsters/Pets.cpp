// Characters' pet monsters and the map's time limit (-30). Reader thread, slot lock held.
#include "handlers/monsters/MonstersCases.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace qel::monsters {

namespace {

// A template id and a boss flag: below 1 the pet goes, else a new pet 40 pixels above c.
void setPet(ByteReader& in, Char& c) {
  const int templateId = in.readShort();
  const bool isBoss = in.readUnsignedByte() != 0;
  if (templateId < 1) {
    c.mobMe = nullptr;
    return;
  }
  auto pet = std::make_shared<Mob>(-1, false, false, false, false, false, templateId, 1, 0, 0, 0,
                                   static_cast<int16_t>(c.cx), static_cast<int16_t>(c.cy - 40), 4,
                                   0, isBoss, false);
  pet->status = 5;
  c.mobMe = pet;
}

}  // namespace

void ownPet(Message& m) {
  setPet(m.reader(), Char::gI());
}

void charPet(Message& m) {
  ByteReader& in = m.reader();
  auto c = GameScr::findCharInMap(in.readInt());
  if (c) setPet(in, *c);
}

void mapTimeLimit(Message& m) {
  GameScr& s = GameScr::gI();
  s.timeLengthMap = m.reader().readInt();
  s.timeStartMap = static_cast<int>(Clock::now() / 1000);
}

}  // namespace qel::monsters
