// The in-game screen's match list choice and the pet-attack clearing action.
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/AnimationPetAttack.h"
#include "world/DunItem.h"

namespace qel {

void GameScr::gameFZ() {
  auto& s = st();
  if (auto row = std::dynamic_pointer_cast<DunItem>(elementOrNull(s.vList, s.indexSelect)))
    Service::gI().requestMatchInfo(row->id);
}

void GameScr::gameGZ() {
  st().animationPetAttacks.removeAllElements();
}

}  // namespace qel
