#pragma once
// The combat topic's cases, one per command, and the steps several of them share. Each reads its
// payload from the message in order. Reader thread, slot lock held.
#include <memory>
#include <string>

#include "handlers/Controller.h"

namespace qel {

class Char;
class ItemMap;
class Mob;

namespace combat {

// Attacks, hits and combat modes (Attacks.cpp).
void charAttacksMobs(Message& m);       // 4
void charAttacksMobsSkill(Message& m);  // 60
void charAttacksChars(Message& m);      // 61
void charHitByPlayer(Message& m);       // 62
void combatMode(Message& m);            // 119

// Monster messages (Mobs.cpp).
void mobRevives(Message& m);        // -5
void mobDies(Message& m);           // -4
void mobAttacksMe(Message& m);      // -3
void mobAttacksChar(Message& m);    // -2
void mobHit(Message& m);            // -1
void charStepsToMob(Message& m);    // 27
void mobHpSet(Message& m);          // 51
void mobAttacksDummy(Message& m);   // 76
void mobDiesDrops(Message& m);      // 78
void mobDisabled(Message& m);       // 85
void mobHeld(Message& m);           // 86
void mobBurning(Message& m);        // 89
void mobFrozen(Message& m);         // 90
void mobWindBound(Message& m);      // 91
void companionAttacks(Message& m);  // 87

// Falls, experience and currency (Falls.cpp).
void charFalls(Message& m);     // 0
void ownFalls(Message& m);      // -11
void ownFallsDebt(Message& m);  // 72
void ownExp(Message& m);        // 5
void ownDebtPaid(Message& m);   // 71
void coinsForYen(Message& m);   // -7
void yenChange(Message& m);     // -8
void coinsChange(Message& m);   // 95
void charJumps(Message& m);     // 64

// Duels and hunts (Duels.cpp).
void duelStarts(Message& m);  // 66
void duelEnds(Message& m);    // 67
void huntedBy(Message& m);    // 68
void hunting(Message& m);     // 69
void huntEnds(Message& m);    // 70

// Ground items, dummies, pick-ups, task progress and the option menu (Ground.cpp, Tasks.cpp).
void itemLies(Message& m);           // 6
void ownDrops(Message& m);           // -12
void dummyAdded(Message& m);         // 75
void dummyRemoved(Message& m);       // 77
void charDrops(Message& m);          // -6
void charTakes(Message& m);          // -13
void ownPicksUp(Message& m);         // -14
void groundItemRemoved(Message& m);  // -15
void reputationTask(Message& m);     // 44
void taskOrderProgress(Message& m);  // 97
void optionMenu(Message& m);         // 63

// --- Shared steps ---

// The monster of that id (searched from the list's end); none also when the search fails.
std::shared_ptr<Mob> findMob(int id);
// The own character for its id, else the map's character of that id, or none.
std::shared_ptr<Char> ownOrInMap(int id);
// Starts a flying text 0, -2 at (x, y).
void fly(const std::string& text, int x, int y, int style);
// "+" and the value when it is 1 or more, else the value alone.
std::string signedText(int64_t v);
// a + b wrapping around in 64 bits.
int64_t plus(int64_t a, int64_t b);
// A quarter of the distance from a to b, taken toward minus infinity.
int quarter(int a, int b);
// Puts the item on the map: it replaces the map's item of its id (and the own focus on it), else
// it is appended.
void placeGroundItem(const std::shared_ptr<ItemMap>& item);

}  // namespace combat
}  // namespace qel
