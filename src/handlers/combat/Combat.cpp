// Attacks, hits, monsters, falls and experience, duels, ground items and pick-ups.
// Reader thread, slot lock held.
#include "handlers/Cases.h"
#include "handlers/Guards.h"
#include "handlers/combat/CombatCases.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace qel {

namespace combat {

std::shared_ptr<Mob> findMob(int id) {
  std::shared_ptr<Mob> mob;
  quietly([&] { mob = Mob::findById(id); });
  return mob;
}

std::shared_ptr<Char> ownOrInMap(int id) {
  return GameScr::findCharInMap(id);
}

void fly(const std::string& text, int x, int y, int style) {
  GameScr::startFlyText(text, x, y, 0, -2, style);
}

std::string signedText(int64_t v) {
  return v >= 1 ? "+" + std::to_string(v) : std::to_string(v);
}

int64_t plus(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int quarter(int a, int b) {
  return static_cast<int>((static_cast<int64_t>(b) - a) >> 2);
}

}  // namespace combat

namespace cases {

void combat(Controller& c, Message& m) {
  using namespace qel::combat;
  switch (m.command) {
    case 4: charAttacksMobs(m); break;
    case 60: charAttacksMobsSkill(m); break;
    case 61: charAttacksChars(m); break;
    case 62: charHitByPlayer(m); break;
    case 119: combatMode(m); break;

    case -5: mobRevives(m); break;
    case -4: mobDies(m); break;
    case -3: mobAttacksMe(m); break;
    case -2: mobAttacksChar(m); break;
    case -1: mobHit(m); break;
    case 27: charStepsToMob(m); break;
    case 51: mobHpSet(m); break;
    case 76: mobAttacksDummy(m); break;
    case 78: mobDiesDrops(m); break;
    case 85:
    case 86:
    case 89:
    case 90:
    case 91: mobFlag(m); break;
    case 87: companionAttacks(m); break;

    case 0: charFalls(m); break;
    case -11: ownFalls(m); break;
    case 72: ownFallsDebt(m); break;
    case 5: ownExp(m); break;
    case 71: ownDebtPaid(m); break;
    case -7: coinsForYen(m); break;
    case -8: yenChange(m); break;
    case 95: coinsChange(m); break;
    case 64: charJumps(m); break;

    case 66: duelStarts(m); break;
    case 67: duelEnds(m); break;
    case 68: huntedBy(m); break;
    case 69: hunting(m); break;
    case 70: huntEnds(m); break;

    case 6: itemLies(m); break;
    case -12: ownDrops(m); break;
    case 75: dummyAdded(m); break;
    case 77: dummyRemoved(m); break;
    case -6: charDrops(m); break;
    case -13: charTakes(m); break;
    case -14: ownPicksUp(m); break;
    case -15: groundItemRemoved(m); break;
    case 44: reputationTask(m); break;
    case 97: taskOrderProgress(m); break;
    case 63: optionMenu(m); break;
    default: break;
  }
}

}  // namespace cases

}  // namespace qel
