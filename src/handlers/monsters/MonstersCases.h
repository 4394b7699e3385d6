#pragma once
// The family cases of monster templates and souls, server-added monsters, effects, other
// characters' updates, timed effects and pets.
// Each answers whether it handled the sub-command; it reads nothing from a sub-command it does
// not handle. Reader thread, slot lock held.
#include "net/Message.h"

namespace qel::monsters {

bool notMap(int sub, Message& m);      // -28 family
bool subCommand(int sub, Message& m);  // -30 family

// The cases, by topic.
void mobTemplate(Message& m);  // -28 / -108 (MobTemplates.cpp)
void soulFromMob(Message& m);  // -28 / -67 (Souls.cpp)
void soulAtChar(Message& m);   // -28 / -66
// -30 / -128, -119, -111, -112, -64, -113, -116, -117, -56, -55, -59: a character's values and
// parts; false for any other sub-command, of which it reads nothing (CharUpdates.cpp).
bool charUpdate(int sub, Message& m);
void fightMode(Message& m);     // -30 / -92
void npcState(Message& m);      // -30 / -94
void escortFailed(Message& m);  // -30 / -90
void ownPet(Message& m);        // -30 / -69 (Pets.cpp)
void charPet(Message& m);       // -30 / -68
void mapTimeLimit(Message& m);  // -30 / -95

}  // namespace qel::monsters
