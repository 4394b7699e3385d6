// The in-game screen's match list choice.
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/DunItem.h"

namespace qel {

void GameScr::viewMatchInfo() {
  auto& s = st();
  // The list's selected row; a row outside the list gives none and nothing is sent.
  if (auto row = std::dynamic_pointer_cast<DunItem>(elementOrNull(s.vList, s.indexRow)))
    Service::gI().requestMatchInfo(row->id);
}

}  // namespace qel
