// The focused item of a window by UI type, the item details panel with its requests (asked at
// most once every 2,000 ms while the details are missing), the selections that lead to it (the
// bag slot, a window's slot, the own trade offer, the card flip's prize), and the item actions
// carried out here: the windows' View keys, the stall entry's details and the item-bound Buy menu.
#include <algorithm>
#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MyVector.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplates.h"

namespace qel {

namespace {

using S = GameScrState;
using ItemArray = std::vector<std::shared_ptr<Item>>;

// The wait before a request for details still missing goes again.
constexpr int64_t kDetailsRetryMs = 2000;
// The details panel's size; 18 higher unless on a small touch screen.
constexpr int kPanelSize = 120, kPanelExtra = 18;

// The working arrays read by UI type; the shop and store lists are GameScr::itemList's.
ItemArray* workArray(S& s, int typeUI) {
  switch (typeUI) {
    case 10:
    case 47: return &s.arrItemUpGrade;
    case 11:
    case 43: return &s.arrItemUpPeal;
    case 44:
    case 45:
    case 46:
    case 48: return &s.arrItemSplit;
    case 52: return &s.arrItemFashion;
    default: return GameScr::itemList(typeUI);
  }
}

std::shared_ptr<Item> slotAt(const ItemArray& items, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(items.size())) return nullptr;
  return items[static_cast<size_t>(index)];
}

// The windows whose items are asked for by their own container first.
bool asksOwnContainerFirst(const S& s) {
  return s.isPaintTinhLuyen || s.isPaintDichChuyen || s.isPaintLuyenNgoc || s.isPaintKhamNgoc ||
         s.isPaintSocket || s.isPaintGemExtract || s.isPaintGemRoast;
}

void sendDetailsRequest(const DetailsRequest& r) {
  Service& service = Service::gI();
  switch (r.command) {
    case 94: service.requestItemPlayer(r.first, r.index); break;
    case 104: service.requestItemAuction(r.first); break;
    default: service.requestItemInfo(r.first, r.index); break;
  }
}

}  // namespace

std::shared_ptr<Item> GameScr::getItemFocus(int typeUI) {
  try {
    S& s = st();
    const int i = s.indexSelect;
    if (i < 0) return nullptr;
    switch (typeUI) {
      case 3: return slotAt(Char::gI().arrItemBag, i);
      case 4: return slotAt(Char::gI().arrItemBox, i);
      case 5: {
        const auto& viewed = s.currentCharViewInfo;
        if (!viewed) return nullptr;
        return slotAt(viewed->arrItemBody, static_cast<int64_t>(i) + s.indextabTrangbi);
      }
      default: {
        const ItemArray* items = workArray(s, typeUI);
        return items ? slotAt(*items, i) : nullptr;
      }
    }
  } catch (const std::exception& e) {
    printBoundary("GameScr.getItemFocus", e);
    return nullptr;
  }
}

void GameScr::askItemDetails(const std::shared_ptr<Item>& item, const DetailsRequest& request,
                             bool missing) {
  if (!item) return;
  auto& asked = st().detailsAsked;
  std::erase_if(asked, [](const S::DetailsAsked& a) { return a.item.expired(); });
  auto it = std::find_if(asked.begin(), asked.end(), [&](const S::DetailsAsked& a) {
    return a.request == request && a.item.lock() == item;
  });
  if (!missing) {
    if (it != asked.end()) asked.erase(it);
    return;
  }
  const int64_t now = Clock::now();
  if (it != asked.end()) {
    // A clock set back counts as the wait being over.
    if (now >= it->at && now - it->at < kDetailsRetryMs) return;
    it->at = now;
  } else {
    asked.push_back({item, request, now});
  }
  sendDetailsRequest(request);
}

void GameScr::askItemDetails(const std::shared_ptr<Item>& item, int typeUI, int index,
                             bool missing) {
  askItemDetails(item, DetailsRequest{42, typeUI, index, false}, missing);
}

void GameScr::updateItemInfo(int typeUI, const std::shared_ptr<Item>& item) {
  if (!item) return;
  S& s = st();
  auto& c = GameCanvas::st();
  // The item the open panel already shows keeps its place in the panel.
  const bool shown = s.isPaintItemInfo && infoItem == item;
  infoItem = item;
  if (!shown) {
    s.inforW = kPanelSize;
    s.inforH = kPanelSize + (c.isTouchControlSmallScreen ? 0 : kPanelExtra);
  }
  s.isPaintItemInfo = true;
  if (!shown) {
    if (const auto& scroll = s.scrInfo)
      scroll->cmx = scroll->cmy = scroll->cmtoX = scroll->cmtoY = 0;
    s.indexRow = 0;
  }
  const bool missing = item->expires == 0;
  if (asksOwnContainerFirst(s))
    askItemDetails(item, DetailsRequest{42, item->typeUI, item->indexUI, false}, missing);
  if (s.isPaintAuctionBuy) {
    askItemDetails(item, DetailsRequest{104, item->itemId, 0, true}, missing);
  } else if (viewsOwnChar()) {
    // The panel not opened yet shows nobody: the own character then.
    askItemDetails(item, DetailsRequest{42, typeUI, item->indexUI, true}, missing);
  } else {
    askItemDetails(item, DetailsRequest{94, s.currentCharViewInfo->charID, item->indexUI, true},
                   missing);
  }
  if (typeUI == Item::kBodyUI) Char::gI().refreshActiveOptions();
  if (c.isTouchControlSmallScreen || (s.isPaintInfoMe && s.indexMenu >= 1 && s.indexMenu <= 3) ||
      (s.isPaintClan && s.indexMenu == 0)) {
    center = cmdCloseInfo;
    left.reset();
    right.reset();
  }
  if (shown) return;
  // The key or tap that led here acts no further.
  c.keyHold.fill(false);
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

void GameScr::viewBagItem() {
  S& s = st();
  if (s.indexTitle != 1) return;
  updateItemInfo(3, getItemFocus(3));
  if (GameCanvas::st().isTouchControlLargeScreen && cmdUse)
    left = std::make_shared<Command>(cmdUse->caption, 11040);
}

void GameScr::viewWindowItem(int typeUI) {
  if (st().indexSelect < 0) return;
  const std::shared_ptr<Item> item = getItemFocus(typeUI);
  if (!item) return;
  updateItemInfo(item->typeUI, item);
}

void GameScr::viewTradeItem() {
  const S& s = st();
  const int i = s.indexSelect;
  if (i < 0 || i >= static_cast<int>(s.arrItemTradeMe.size())) return;
  // Offered items are bag items: asked for as bag slots.
  updateItemInfo(3, s.arrItemTradeMe[static_cast<size_t>(i)]);
}

void GameScr::viewCardPrize() {
  const S& s = st();
  const int i = s.indexSelect;
  if (i < 0 || i >= static_cast<int>(s.arrItemSprin.size())) return;
  std::shared_ptr<ItemTemplate> t = ItemTemplates::get(s.arrItemSprin[static_cast<size_t>(i)]);
  if (!t) return;
  auto prize = std::make_shared<Item>();
  prize->template_ = std::move(t);
  updateItemInfo(38, prize);
}

void GameScr::itemBuyMenu(const std::shared_ptr<Item>& item) {
  const TextTable& t = mResources::t();
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>(t.buyCaption, 110921, std::any(item)));
  items->addElement(std::make_shared<Command>(t.buyManyCaption, 110922, std::any(item)));
  if (const auto& menu = GameCanvas::st().menu) menu->show(items);
}

}  // namespace qel
