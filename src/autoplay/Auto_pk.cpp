// The PK list: the characters of the map that are dangerous to the own character.
#include <cstdlib>

#include "autoplay/Auto.h"
#include "autoplay/LockGame.h"
#include "world/Char.h"

namespace qel {

void Auto::updateCharPK(const std::shared_ptr<Char>& c) {
  if (!c) return;
  const Char& me = Char::gI();
  if (c.get() == &me) return;
  const bool dangerous = c->cTypePk == 3 || c->killCharId == me.charID;
  auto& list = st().vCharPK;
  bool added = false;
  {
    auto lock = list.lock();
    if (!list.contains(c)) {
      if (!dangerous) return;
      list.addElement(c);
      added = true;
    } else if (!dangerous) {
      list.removeElement(c);
    }
  }
  // A flagged player close by: the pick-up step stops waiting for its answer.
  if (added && LockGame::isWaiting(Gate::pickUp) && std::abs(int64_t{me.cx} - c->cx) < 301 &&
      std::abs(int64_t{me.cy} - c->cy) < 301)
    LockGame::releasePickUp();
}

void Auto::charLeftMap(const std::shared_ptr<Char>& c) {
  if (c) st().vCharPK.removeElement(c);
}

}  // namespace qel
