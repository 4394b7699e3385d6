// The least forms of the menu actions and item operations that the window navigation calls:
// the personal panel's tab opener, the clan member of a row, the focused bag or equipment item
// and its details (asked at most once every 2,000 ms while missing), the chosen card and the
// store's tab request.
#include <algorithm>
#include <memory>

#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/MyVector.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Member.h"

namespace qel {

namespace {

// The wait before an item's details missing still are asked for again.
constexpr int64_t kDetailsRetryMs = 2000;

}  // namespace

void GameScr::doMiniMenuInforMe() {
  auto& s = st();
  s.isPaintInfoMe = true;
  setPopupSize(175, 200);
  setLCR();
  const int x = s.popupX, y = s.popupY, k = s.indexSize;
  if (s.indexMenu >= 5 && s.indexMenu <= 7) {
    s.xstart = x + 5;
    s.ystart = y + 35;
  }
  if (s.indexMenu == 5 || s.indexMenu == 6) {
    infoSlotX = {x + 10, x + 10, x + 136, x + 136, x + k + 17};
    infoSlotY = {y + 70, y + 105, y + 70, y + 105, y + 65};
  } else if (s.indexMenu == 7) {
    infoSlotX = {x + k + 17, x + k + 17, x + 126 - k, x + 126 - k};
    infoSlotY = {y + 50, y + 95, y + 50, y + 95};
  } else {
    infoSlotX.clear();
    infoSlotY.clear();
  }
  right = std::make_shared<Command>(mResources::t().gameFE, 11060);
}

std::shared_ptr<Member> GameScr::gameCW() {
  return elementOrNull(st().vClan, st().indexRow);
}

void GameScr::gameKU() {}

std::shared_ptr<Item> GameScr::getItemFocus(int kind) {
  const auto& s = st();
  int i = s.indexSelect;
  if (i < 0) return nullptr;
  const ItemArray* items = nullptr;
  if (kind == 3) {
    items = &Char::gI().arrItemBag;
  } else if (kind == 5 && s.currentCharViewInfo) {
    items = &s.currentCharViewInfo->arrItemBody;
    i += s.indextabTrangbi;
  }
  return items && i >= 0 && i < static_cast<int>(items->size()) ? (*items)[static_cast<size_t>(i)]
                                                               : nullptr;
}

void GameScr::updateItemInfo(int typeUI, const std::shared_ptr<Item>& item) {
  if (!item) return;
  auto& s = st();
  s.isPaintItemInfo = true;
  s.indexRow = 0;
  if (item->expires != 0) return;
  const auto& viewed = s.currentCharViewInfo;
  if (!viewed || viewed->charID == Char::gI().charID)
    Service::gI().requestItemInfo(typeUI, item->indexUI);
  else
    Service::gI().requestItemPlayer(viewed->charID, item->indexUI);
}

void GameScr::gameHQ() {
  auto& s = st();
  if (!getItemFocus(3)) return;
  s.indexTitle = 1;
  Service::gI().requestItemInfo(3, s.indexSelect);
}

void GameScr::askItemDetails(const std::shared_ptr<Item>& item, int typeUI, int index,
                             bool missing) {
  if (!item) return;
  auto& asked = st().detailsAsked;
  std::erase_if(asked, [](const GameScrState::DetailsAsked& a) { return a.item.expired(); });
  auto it = std::find_if(asked.begin(), asked.end(), [&](const GameScrState::DetailsAsked& a) {
    return a.item.lock() == item && a.typeUI == typeUI && a.index == index;
  });
  if (!missing) {
    if (it != asked.end()) asked.erase(it);
    return;
  }
  const int64_t now = Clock::now();
  if (it != asked.end()) {
    if (now - it->at < kDetailsRetryMs) return;
    it->at = now;
  } else {
    asked.push_back({item, typeUI, index, now});
  }
  Service::gI().requestItemInfo(typeUI, index);
}

void GameScr::gameDY() {
  auto& s = st();
  s.indexCard = s.indexSelect;
}

void GameScr::getCurrentStoreData() {
  int typeUI = -1;
  switch (st().indexMenu) {
    case 0: typeUI = 14; break;
    case 1: typeUI = 15; break;
    case 2:
    case 52: typeUI = 32; break;
    case 3: typeUI = 34; break;
    default: return;
  }
  Service::gI().requestItem(typeUI);
}

}  // namespace qel
