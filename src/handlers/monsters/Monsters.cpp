// The monster family's two sub-command switches: the -28 cases (templates and souls) and the -30
// cases (fight mode, non-player character state, escort, pets, the map's time limit and the
// character updates).
#include "handlers/monsters/MonstersCases.h"

namespace qel::monsters {

bool notMap(int sub, Message& m) {
  switch (sub) {
    case -108: mobTemplate(m); return true;
    case -67: soulFromMob(m); return true;
    case -66: soulAtChar(m); return true;
    default: return false;
  }
}

bool subCommand(int sub, Message& m) {
  switch (sub) {
    case -92: fightMode(m); return true;
    case -94: npcState(m); return true;
    case -90: escortFailed(m); return true;
    case -69: ownPet(m); return true;
    case -68: charPet(m); return true;
    case -95: mapTimeLimit(m); return true;
    default: return charUpdate(sub, m);
  }
}

}  // namespace qel::monsters
