// What combat and targeting ask of the in-game screen: the window and bag tests, the quick
// potion keys and stand-ins of the skill use and the quick attack.
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

bool GameScr::gameAI() {
  const auto& bag = Char::gI().arrItemBag;
  for (auto it = bag.rbegin(); it != bag.rend(); ++it)
    if (!*it) return false;
  return !bag.empty();
}

void GameScr::gameAX() {
  Char::gI().gameAE(16);
}

void GameScr::gameAW() {
  Char::gI().gameAE(17);
}

void GameScr::gameAA(const std::shared_ptr<Skill>& skill, int, int) {
  st().skillsUsed.push_back(skill);
  Char::gI().myskill = skill;
}

void GameScr::gameAG(int charId) {
  st().skillTargets.push_back(charId);
}

void GameScr::gameBM() {
  ++st().quickAttacks;
}

}  // namespace qel
