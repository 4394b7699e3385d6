// The soft keys of the cave review, the clan battle result and the card flip.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace qel {

void GameScr::resultAction(int idAction) {
  auto& s = st();
  switch (idAction) {
    case 1000:
      Service::gI().rewardPB();
      resetButton();
      break;
    case 2000:
      Service::gI().rewardCT();
      resetButton();
      break;
    case 1506:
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
      break;
    default:
      break;
  }
}

}  // namespace qel
