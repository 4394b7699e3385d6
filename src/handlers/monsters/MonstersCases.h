#pragma once
// The family cases of monster templates and souls, other characters' updates, non-player
// characters, escorts, pets and the map's time limit; the tables of the not-map (-28) and
// sub-command (-30) families name them. Reader thread, slot lock held.
#include "net/Message.h"

namespace qel::monsters {

// The cases, by topic.
void mobTemplate(Message& m);  // -28 / -108 (MobTemplates.cpp)
void soulFromMob(Message& m);  // -28 / -67 (Souls.cpp)
void soulAtChar(Message& m);   // -28 / -66
// A character of the map, by the id each starts with (none ends the case), gets its values and
// parts (CharUpdates.cpp):
void charLevel(Message& m);     // -30 / -128: hit points, maximum and level
void charHpAndMax(Message& m);  // -30 / -119, -59: hit points and maximum
void charHp(Message& m);        // -30 / -111: hit points
void charBuffs(Message& m);     // -30 / -112: hit points, maximum and the two buff values
void charHead(Message& m);      // -30 / -64: the buffs, then the head
void charLeg(Message& m);       // -30 / -113: the buffs, then the legs
void charBody(Message& m);      // -30 / -116: the buffs, then the body
void charWeapon(Message& m);    // -30 / -117: the buffs, then the weapon
void charCoat(Message& m);      // -30 / -56: hit points and maximum, then the coat
void charGlove(Message& m);     // -30 / -55: hit points and maximum, then the gloves
void fightMode(Message& m);     // -30 / -92
void npcState(Message& m);      // -30 / -94
void escortFailed(Message& m);  // -30 / -90
void ownPet(Message& m);        // -30 / -69 (Pets.cpp)
void charPet(Message& m);       // -30 / -68
void mapTimeLimit(Message& m);  // -30 / -95

}  // namespace qel::monsters
