// The steps that the combat topic's cases share (attacks, hits, monsters, falls and experience,
// duels, ground items and pick-ups). Reader thread, slot lock held.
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

}  // namespace qel
