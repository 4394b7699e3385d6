// The item windows' opener, the window list fields by UI type and the trade window opener.

#include "net/service/Service.h"
#include "platform/Log.h"
#include "screen/GameScr.h"

namespace qel {

std::vector<std::shared_ptr<Item>>* GameScr::itemList(int typeUI) {
  auto& s = st();
  switch (typeUI) {
    case 2: return &s.arrItemWeapon;
    case 6: return &s.arrItemStack;
    case 7: return &s.arrItemStackLock;
    case 8: return &s.arrItemGrocery;
    case 9: return &s.arrItemGroceryLock;
    case 14: return &s.arrItemStore;
    case 15: return &s.arrItemBook;
    case 16: return &s.arrItemLien;
    case 17: return &s.arrItemNhan;
    case 18: return &s.arrItemNgocBoi;
    case 19: return &s.arrItemPhu;
    case 20: return &s.arrItemNonNam;
    case 21: return &s.arrItemNonNu;
    case 22: return &s.arrItemAoNam;
    case 23: return &s.arrItemAoNu;
    case 24: return &s.arrItemGangTayNam;
    case 25: return &s.arrItemGangTayNu;
    case 26: return &s.arrItemQuanNam;
    case 27: return &s.arrItemQuanNu;
    case 28: return &s.arrItemGiayNam;
    case 29: return &s.arrItemGiayNu;
    case 32: return &s.arrItemFashion;
    case 34: return &s.arrItemClanShop;
    case 35: return &s.arrItemElites;
    default: return nullptr;
  }
}

namespace {

// The open flag of a UI type's window, or none for a type that opens no window.
bool* windowFlag(GameScrState& s, int typeUI) {
  switch (typeUI) {
    case 2: return &s.gameKR;
    case 4: return &s.isPaintBox;
    case 6: return &s.gameKS;
    case 7: return &s.gameKT;
    case 8: return &s.gameKU;
    case 9: return &s.gameKV;
    case 10: case 31: return &s.isPaintUpGrade;
    case 11: case 12: return &s.isPaintUpPearl;
    case 13: return &s.isPaintSplit;
    case 14: case 15: case 32: case 34: case 52: return &s.isPaintStore;
    case 16: return &s.gameKN;
    case 17: return &s.gameKO;
    case 18: return &s.gameKP;
    case 19: return &s.gameKQ;
    case 20: return &s.gameKD;
    case 21: return &s.gameKE;
    case 22: return &s.gameKF;
    case 23: return &s.gameKG;
    case 24: return &s.gameKH;
    case 25: return &s.gameKI;
    case 26: return &s.gameKJ;
    case 27: return &s.gameKK;
    case 28: return &s.gameKL;
    case 29: return &s.gameKM;
    case 33: return &s.isPaintConvert;
    case 35: return &s.isPaintEliteShop;
    case 36: return &s.isPaintAuctionSale;
    case 37: return &s.isPaintAuctionBuy;
    case 38: return &s.isPaintLatHinh;
    case 40: return &s.isPaintAuto;
    case 43: return &s.isPaintLuyenThach;
    case 44: return &s.isPaintTinhLuyen;
    case 45: return &s.isPaintDichChuyen;
    case 46: return &s.isPaintLuyenNgoc;
    case 47: return &s.gameMM;
    case 48: return &s.gameMQ;
    case 49: return &s.gameMN;
    case 50: return &s.gameMO;
    case 53: return &s.isPaintKhamNgoc;
    case 90: return &s.isPaintDotPha;
    default: return nullptr;
  }
}

// The tab a UI type opens its window on; -1 keeps the tab.
int windowTab(int typeUI) {
  switch (typeUI) {
    case 15: return 1;
    case 32: return 2;
    case 34: return 3;
    case 52: return 52;
    case 36: case 37: case 38: case 40: return -1;
    default: return 0;
  }
}

}  // namespace

void GameScr::doOpenUI(int typeUI) {
  printLine("OpenUI: " + std::to_string(typeUI));
  auto& s = st();
  if (bool* open = windowFlag(s, typeUI)) {
    *open = true;
    if (const int tab = windowTab(typeUI); tab >= 0) s.indexMenu = tab;
  }
  if (typeUI == 36) s.itemSell.reset();
  if (typeUI == 49 || typeUI == 50) s.itemSplit.reset();
  if (itemList(typeUI) && !s.itemListHeld.at(static_cast<size_t>(typeUI)))
    Service::gI().requestItem(typeUI);
  setLCR();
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
