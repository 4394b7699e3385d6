// The menu actions that the window navigation calls: the personal panel's tab opener, the clan
// member of a row and the store's tab request.
#include <memory>

#include "net/service/Service.h"
#include "platform/MyVector.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Member.h"

namespace qel {

// Needs indexMenu settled beforehand, as the tab decides the boxes built here. infoSlotX and
// infoSlotY are what panelSlotTap tests, and they are derived from the popup's position, so they
// are filled after setPopupSize. Tabs outside 5 to 7 leave the old boxes in place.
void GameScr::doMiniMenuInforMe() {
  auto& s = st();
  s.isPaintInfoMe = true;
  setPopupSize(175, 200);
  setLCR();
  const std::shared_ptr<Char> viewed = s.currentCharViewInfo;
  if (s.indexMenu == 3 && viewed && viewed->charID == Char::gI().charID)
    Service::gI().viewInfo(viewed->cName, 0);
  const int x = s.popupX, y = s.popupY, k = s.indexSize;
  if (s.indexMenu >= 5 && s.indexMenu <= 7) {
    s.xstart = x + 5;
    s.ystart = y + 35;
  }
  if (s.indexMenu == 5 || s.indexMenu == 6) {
    // The fifth entry is the large slot, which panelSlotTap gives a box of 84 by 75 instead of
    // indexSize.
    infoSlotX = {x + 10, x + 10, x + 136, x + 136, x + k + 17};
    infoSlotY = {y + 70, y + 105, y + 70, y + 105, y + 65};
  } else if (s.indexMenu == 7) {
    infoSlotX = {x + k + 17, x + k + 17, x + 126 - k, x + 126 - k};
    infoSlotY = {y + 50, y + 95, y + 50, y + 95};
  }
  right = std::make_shared<Command>(mResources::t().closeCaption, 11060);
}

std::shared_ptr<Member> GameScr::selectedClanMember() {
  return elementOrNull(st().vClan, st().indexRow);
}

void GameScr::getCurrentStoreData() {
  int typeUI = -1;
  switch (st().indexMenu) {
    case 0: typeUI = 14; break;
    case 1: typeUI = 15; break;
    case 2:
    case 52: typeUI = 32; break;
    case 3: typeUI = Item::kClanShopUI; break;
    // An unlisted tab returns here, so the initial -1 is never sent as a request.
    default: return;
  }
  Service::gI().requestItem(typeUI);
}

}  // namespace qel
