// The item windows' opener, the window list fields by UI type, the trade window opener and the
// gem roasting and extraction windows' placement.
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

// The 24 window lists by UI type.
struct ListField {
  int typeUI;
  ItemArray S::*list;
};
constexpr ListField kLists[] = {
    {2, &S::arrItemWeapon},      {6, &S::arrItemStack},       {7, &S::arrItemStackLock},
    {8, &S::arrItemGrocery},     {9, &S::arrItemGroceryLock}, {14, &S::arrItemStore},
    {15, &S::arrItemBook},       {16, &S::arrItemLien},       {17, &S::arrItemNhan},
    {18, &S::arrItemNgocBoi},    {19, &S::arrItemPhu},        {20, &S::arrItemNonNam},
    {21, &S::arrItemNonNu},      {22, &S::arrItemAoNam},      {23, &S::arrItemAoNu},
    {24, &S::arrItemGangTayNam}, {25, &S::arrItemGangTayNu},  {26, &S::arrItemQuanNam},
    {27, &S::arrItemQuanNu},     {28, &S::arrItemGiayNam},    {29, &S::arrItemGiayNu},
    {32, &S::arrItemFashion},    {34, &S::arrItemClanShop},   {35, &S::arrItemElites},
};

// The window a UI type opens: its open flag and its tab (-1 keeps the tab).
struct Window {
  int typeUI;
  bool S::*open;
  int tab = 0;
};
constexpr Window kWindows[] = {
    {2, &S::gameKR},
    {4, &S::isPaintBox},
    {6, &S::gameKS},
    {7, &S::gameKT},
    {8, &S::gameKU},
    {9, &S::gameKV},
    {10, &S::isPaintUpGrade},
    {31, &S::isPaintUpGrade},
    {11, &S::isPaintUpPearl},
    {12, &S::isPaintUpPearl},
    {13, &S::isPaintSplit},
    {14, &S::isPaintStore, 0},
    {15, &S::isPaintStore, 1},
    {32, &S::isPaintStore, 2},
    {34, &S::isPaintStore, 3},
    {52, &S::isPaintStore, 52},
    {16, &S::gameKN},
    {17, &S::gameKO},
    {18, &S::gameKP},
    {19, &S::gameKQ},
    {20, &S::gameKD},
    {21, &S::gameKE},
    {22, &S::gameKF},
    {23, &S::gameKG},
    {24, &S::gameKH},
    {25, &S::gameKI},
    {26, &S::gameKJ},
    {27, &S::gameKK},
    {28, &S::gameKL},
    {29, &S::gameKM},
    {33, &S::isPaintConvert},
    {35, &S::isPaintEliteShop},
    {36, &S::isPaintAuctionSale},
    {37, &S::isPaintAuctionBuy, -1},
    {38, &S::isPaintLatHinh, -1},
    {40, &S::isPaintAuto, -1},
    {43, &S::isPaintLuyenThach},
    {44, &S::isPaintTinhLuyen},
    {45, &S::isPaintDichChuyen},
    {46, &S::isPaintLuyenNgoc},
    {47, &S::gameMM},
    {48, &S::gameMQ},
    {49, &S::gameMN},
    {50, &S::gameMO},
    {53, &S::isPaintKhamNgoc},
    {90, &S::isPaintDotPha},
};

}  // namespace

ItemArray* GameScr::itemList(int typeUI) {
  for (const ListField& f : kLists)
    if (f.typeUI == typeUI) return &(st().*f.list);
  return nullptr;
}

void GameScr::doOpenUI(int typeUI) {
  printLine("OpenUI: " + std::to_string(typeUI));
  auto& s = st();
  s.indexTitle = 0;
  for (const Window& w : kWindows) {
    if (w.typeUI != typeUI) continue;
    s.*w.open = true;
    if (w.tab >= 0) s.indexMenu = w.tab;
  }
  if (typeUI == 36) {
    s.itemSell.reset();
    textField = std::make_shared<TField>();
    textField->inputType = 1;
    textField->maxTextLenght = 9;
    textField->width = 100;
    textField->height = mScreen::st().ITEM_HEIGHT + 2;
  }
  if (typeUI == 49 || typeUI == 50) s.itemSplit.reset();
  if (itemList(typeUI) && !s.itemListHeld.at(static_cast<size_t>(typeUI)))
    Service::gI().requestItem(typeUI);
  // The box asks while the own box is absent, the online shop every time.
  if ((typeUI == 4 && Char::gI().arrItemBox.empty()) || typeUI == 52)
    Service::gI().requestItem(typeUI);
  setPopupSize(175, 200);
  setLCR();
}

void GameScr::gameKO() {
  auto& s = st();
  if (!s.gameMN && !s.gameMO) return;
  try {
    auto& bag = Char::gI().arrItemBag;
    std::shared_ptr<Item>& slot = at(bag, s.indexSelect);
    const ItemTemplate& t = need(need(slot, "no item in the slot").template_, "no template");
    // Roasting takes a gem; extraction a piece of equipment.
    if (s.gameMN ? t.type != 34 : t.type < 0 || t.type > 15) return;
    if (const std::shared_ptr<Item> before = s.itemSplit) {
      const int back = before->indexUI;
      if (back >= 0 && back < static_cast<int>(bag.size()) && !bag[static_cast<size_t>(back)])
        bag[static_cast<size_t>(back)] = before;
    }
    s.itemSplit = slot;
    slot.reset();
  } catch (const std::exception&) {
    GameCanvas::startOKDlg(mResources::t().gameAC);
  }
}

void GameScr::gameAU() {
  resetButton();
  auto& s = st();
  tradeItemName.clear();
  s.typeTrade = s.typeTradeOrder = s.coinTrade = s.coinTradeOrder = 0;
  s.isPaintTrade = true;
  s.arrItemTradeMe.assign(12, nullptr);
  s.arrItemTradeOrder.assign(12, nullptr);
  s.indexMenu = 0;
}

}  // namespace qel
