// What combat and targeting ask of the in-game screen: the window and bag tests and the
// stand-in of the quick attack.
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

void GameScr::gameBM() {
  ++st().quickAttacks;
}

}  // namespace qel
