// Attack timing, the own character's automatic upkeep and its automatic focus. Not built yet:
// the per-frame update calls them at their places and they do nothing.
#include "world/Char.h"

namespace qel {

void Char::gameBJ() {}

bool Char::attacksTwice() const {
  return false;
}

void Char::autoUse() {}

void Char::gameCL() {}

}  // namespace qel
