// The item windows' opener by UI type with the window lists it asks for, the trade window
// opener, the hand-back of working items to the bag and the gem roasting and extraction
// windows' placement.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

using ItemArray = std::vector<std::shared_ptr<Item>>;
using S = GameScrState;

constexpr int kKeepTab = -1;
constexpr int kWindowW = 175, kWindowH = 200;
constexpr int kTradeSlots = 12;

// How a window's items are made ready when it opens.
enum class Prep {
  none,
  ask,       // its list asked for while none of its type has arrived
  ownBox,    // the own box asked for while it is absent
  listMode,  // the store's list asked for every time
  fresh,     // the working array made anew with `slots` empty slots
};

// One window of a UI type: its flag, its tab (kKeepTab leaves the tab), its items.
struct Window {
  int typeUI;
  bool S::*open;
  int tab;
  Prep prep = Prep::none;
  ItemArray S::*items = nullptr;
  int slots = 0;
};

// The windows the server opens by UI type. No other type opens one.
const Window kWindows[] = {
    {2, &S::isPaintWeapon, 0, Prep::ask, &S::arrItemWeapon},
    {Item::kBoxUI, &S::isPaintBox, 0, Prep::ownBox},
    {6, &S::isPaintStack, 0, Prep::ask, &S::arrItemStack},
    {7, &S::isPaintStackLock, 0, Prep::ask, &S::arrItemStackLock},
    {8, &S::isPaintGrocery, 0, Prep::ask, &S::arrItemGrocery},
    {9, &S::isPaintGroceryLock, 0, Prep::ask, &S::arrItemGroceryLock},
    {10, &S::isPaintUpGrade, 0, Prep::fresh, &S::arrItemUpGrade, 18},
    {11, &S::isPaintUpPearl, 0, Prep::fresh, &S::arrItemUpPeal, 24},
    {12, &S::isPaintUpPearl, 0, Prep::fresh, &S::arrItemUpPeal, 24},
    {13, &S::isPaintSplit, 0, Prep::fresh, &S::arrItemSplit, 24},
    {14, &S::isPaintStore, 0, Prep::ask, &S::arrItemStore},
    {15, &S::isPaintStore, 1, Prep::ask, &S::arrItemBook},
    {16, &S::isPaintLien, 0, Prep::ask, &S::arrItemLien},
    {17, &S::isPaintNhan, 0, Prep::ask, &S::arrItemNhan},
    {18, &S::isPaintNgocBoi, 0, Prep::ask, &S::arrItemNgocBoi},
    {19, &S::isPaintPhu, 0, Prep::ask, &S::arrItemPhu},
    {20, &S::isPaintNonNam, 0, Prep::ask, &S::arrItemNonNam},
    {21, &S::isPaintNonNu, 0, Prep::ask, &S::arrItemNonNu},
    {22, &S::isPaintAoNam, 0, Prep::ask, &S::arrItemAoNam},
    {23, &S::isPaintAoNu, 0, Prep::ask, &S::arrItemAoNu},
    {24, &S::isPaintGangTayNam, 0, Prep::ask, &S::arrItemGangTayNam},
    {25, &S::isPaintGangTayNu, 0, Prep::ask, &S::arrItemGangTayNu},
    {26, &S::isPaintQuanNam, 0, Prep::ask, &S::arrItemQuanNam},
    {27, &S::isPaintQuanNu, 0, Prep::ask, &S::arrItemQuanNu},
    {28, &S::isPaintGiayNam, 0, Prep::ask, &S::arrItemGiayNam},
    {29, &S::isPaintGiayNu, 0, Prep::ask, &S::arrItemGiayNu},
    {31, &S::isPaintUpGrade, 0, Prep::fresh, &S::arrItemUpGrade, 18},
    {32, &S::isPaintStore, 2, Prep::ask, &S::arrItemFashion},
    {33, &S::isPaintConvert, 0, Prep::fresh, &S::arrItemConvert, 3},
    {Item::kClanShopUI, &S::isPaintStore, 3, Prep::ask, &S::arrItemClanShop},
    {35, &S::isPaintEliteShop, 0, Prep::ask, &S::arrItemElites},
    {36, &S::isPaintAuctionSale, 0},
    {Item::kStandUI, &S::isPaintAuctionBuy, kKeepTab},
    {38, &S::isPaintLatHinh, kKeepTab},
    {40, &S::isPaintAuto, kKeepTab},
    {43, &S::isPaintLuyenThach, 0, Prep::fresh, &S::arrItemUpPeal, 24},
    {44, &S::isPaintTinhLuyen, 0, Prep::fresh, &S::arrItemSplit, 24},
    {45, &S::isPaintDichChuyen, 0, Prep::fresh, &S::arrItemSplit, 24},
    {46, &S::isPaintLuyenNgoc, 0, Prep::fresh, &S::arrItemSplit, 24},
    {47, &S::isPaintSocket, 0, Prep::fresh, &S::arrItemUpGrade, 18},
    {48, &S::isPaintDelivery, 0, Prep::fresh, &S::arrItemSplit, 18},
    {49, &S::isPaintGemRoast, 0},
    {50, &S::isPaintGemExtract, 0},
    {52, &S::isPaintStore, 52, Prep::listMode},
    {53, &S::isPaintKhamNgoc, 0, Prep::fresh, &S::arrItemSplit, 24},
    {90, &S::isPaintDotPha, 0, Prep::fresh, &S::arrItemUpGrade, 18},
};

const Window* windowOf(int typeUI) {
  for (const Window& w : kWindows)
    if (w.typeUI == typeUI) return &w;
  return nullptr;
}

// The consignment sale window's price field: numbers, 9 characters, 100 wide, one line high.
std::shared_ptr<TField> priceField() {
  auto tf = std::make_shared<TField>();
  tf->inputType = 1;
  tf->maxTextLenght = 9;
  tf->width = 100;
  tf->height = 2 + mScreen::st().ITEM_HEIGHT;
  return tf;
}

}  // namespace

ItemArray* GameScr::itemList(int typeUI) {
  const Window* w = windowOf(typeUI);
  return w && w->prep == Prep::ask ? &(st().*w->items) : nullptr;
}

void GameScr::doOpenUI(int typeUI) {
  printLine("OpenUI: " + std::to_string(typeUI));
  auto& s = st();
  const Window* w = windowOf(typeUI);
  // A window takes the personal panel's place: the panel closes as every window closes, so that
  // its tab, focus and keys do not stay over the window.
  if (w && s.isPaintInfoMe) resetButton();
  s.indexTitle = 0;
  right = cmdCloseAll;
  if (w) {
    s.*w->open = true;
    if (typeUI == 11 || typeUI == 12) s.isCoinUpPearl = typeUI == 11;
    if (typeUI == 31) s.isGoldUpgrade = true;
    if (w->tab != kKeepTab) s.indexMenu = w->tab;
    switch (w->prep) {
      case Prep::ask:
        // Only a type with a list reads the marks, which cover the list types.
        if (!s.itemListHeld.at(static_cast<size_t>(typeUI))) Service::gI().requestItem(typeUI);
        break;
      case Prep::ownBox:
        if (Char::gI().arrItemBox.empty()) Service::gI().requestItem(typeUI);
        break;
      case Prep::listMode: Service::gI().requestItem(typeUI); break;
      case Prep::fresh: (s.*w->items).assign(static_cast<size_t>(w->slots), nullptr); break;
      case Prep::none: break;
    }
    if (typeUI == 49 || typeUI == 50) s.itemSplit.reset();
    if (typeUI == 36) {
      s.itemSell.reset();
      textField = priceField();
    }
    if (typeUI == 38) {
      s.arrItemSprin.clear();
      s.indexTitle = 1;
      updateCommandForUI();
    }
    if (typeUI == 40) {
      s.indexTitle = 1;
      s.indexRow = 0;
      updateCommandForUI();
    }
    if (typeUI == Item::kStandUI) updateCommandForUI();
  }
  setPopupSize(kWindowW, kWindowH);
  // The item-making window's nine slots, for every type.
  const int X = s.popupX, Y = s.popupY, W = s.popupW, K = s.indexSize;
  const int M = X + W / 2 - K / 2 + 1;
  gemSlotX = {X + 74, X + 4, M, X + 4, X + 74, M, X + 4, X + 74, M};
  gemSlotY = {Y + K + 38,     Y + 34,         Y + 34,         Y + 3 * K + 32, Y + 3 * K + 32,
              Y + 3 * K + 32, Y + 4 * K + 44, Y + 4 * K + 44, Y + 4 * K + 44};
}

void GameScr::selectGemServiceItem() {
  auto& s = st();
  if (!s.isPaintGemRoast && !s.isPaintGemExtract) return;
  try {
    auto& bag = Char::gI().arrItemBag;
    std::shared_ptr<Item>& slot = at(bag, s.indexSelect);
    const ItemTemplate& t = need(need(slot, "no item in the slot").template_, "no template");
    // Roasting takes a gem; extraction a piece of equipment.
    if (s.isPaintGemRoast ? t.type != ItemTemplate::kGem : !ItemTemplate::isEquipment(t.type))
      return;
    std::shared_ptr<Item> chosen = slot;
    slot.reset();
    if (const std::shared_ptr<Item> before = s.itemSplit) handBack(before);
    s.itemSplit = chosen;
  } catch (const std::exception&) {
    GameCanvas::startOKDlg(mResources::t().gemNotCuttableNotice);
  }
}

void GameScr::openTrade() {
  try {
    resetButton();
    auto& s = st();
    tradeItemName.clear();
    s.typeTrade = s.typeTradeOrder = s.coinTrade = s.coinTradeOrder = 0;
    s.isPaintTrade = true;
    s.arrItemTradeMe.assign(kTradeSlots, nullptr);
    s.arrItemTradeOrder.assign(kTradeSlots, nullptr);
    s.indexMenu = 0;
    setPopupSize(kWindowW, kWindowH);
    right = cmdCloseAll;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    printBoundary("GameScr.openTrade", e);
  }
}

bool GameScr::handBack(const std::shared_ptr<Item>& item) {
  if (!item) return false;
  auto& bag = Char::gI().arrItemBag;
  const int n = static_cast<int>(bag.size());
  const int home = item->indexUI;
  if (home < 0 || home >= n) return false;
  std::shared_ptr<Item>& own = bag[static_cast<size_t>(home)];
  if (!own || own == item) {
    own = item;
    return true;
  }
  // Another item arrived in its slot meanwhile: that one stays.
  for (int i = 0; i < n; ++i) {
    std::shared_ptr<Item>& free = bag[static_cast<size_t>(i)];
    if (free) continue;
    free = item;
    item->indexUI = i;
    printLine("handBack: bag slot " + std::to_string(home) + " taken, item to slot " +
              std::to_string(i));
    return true;
  }
  printLine("handBack: bag full, item of slot " + std::to_string(home) + " left out");
  return false;
}

}  // namespace qel
