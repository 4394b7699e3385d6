// The card flip's choice of a card.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace qel {

void GameScr::luckyCardChoice() {
  auto& s = st();
  if (!s.arrItemSprin.empty()) {
    s.isPaintItemInfo = false;
    s.indexCard = -1;
    s.arrItemSprin.clear();
    left = std::make_shared<Command>(mResources::t().SELECT, 1506);
  } else {
    s.indexCard = s.indexSelect;
    Service::gI().selectCard();
    GameCanvas::startWaitDlgWithoutCancel(mResources::t().PLEASEWAIT);
  }
}

}  // namespace qel
