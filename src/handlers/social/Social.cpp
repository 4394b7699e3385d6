// NPC menus and quests, party, friends, challenges, prompts, player panel, rankings, task orders.
// Reader thread, slot lock held.
#include "handlers/Cases.h"

namespace qel::cases {

void social(Controller& c, Message& m) {
  switch (m.command) {
    case 100:
      Controller::readMatchList(m);
      break;
    default:
      break;
  }
}

}  // namespace qel::cases
