#include "screen/GameScr.h"

#include "autoplay/Auto.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

GameScrState& GameScr::st() {
  return Slot::current().state<GameScrState>();
}

GameScr& GameScr::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<GameScr>();
  return *s.instance;
}

bool GameScr::isCurrent() {
  auto& s = st();
  return s.instance && GameCanvas::st().currentScreen == s.instance;
}

void GameScr::resetButton() {
  auto& s = st();
  if (s.isPaintTrade) Service::gI().cancelTrade();
  if (s.itemSell) {
    // The pending sale item goes back to its bag slot (a slot the bag lacks takes nothing).
    auto& bag = Char::gI().arrItemBag;
    const int i = s.itemSell->indexUI;
    if (i >= 0 && i < static_cast<int>(bag.size())) bag[static_cast<size_t>(i)] = s.itemSell;
    s.itemSell.reset();
  }
  for (bool* open :
       {&s.isPaintTrade, &s.isPaintAlert, &s.isPaintInfoMe, &s.isPaintVXMM, &s.isPaintMessage,
        &s.isPaintItemInfo, &s.isPaintStore, &s.isPaintEliteShop, &s.gameKR, &s.gameKD, &s.gameKE,
        &s.gameKF, &s.gameKG, &s.gameKH, &s.gameKI, &s.gameKJ, &s.gameKK, &s.gameKL, &s.gameKM,
        &s.gameKN, &s.gameKO, &s.gameKP, &s.gameKQ, &s.gameKS, &s.gameKT, &s.gameKU, &s.gameKV,
        &s.isPaintUpGrade, &s.isPaintDotPha, &s.isPaintConvert, &s.isPaintUpPearl,
        &s.isPaintLuyenThach, &s.isPaintSplit, &s.isPaintTinhLuyen, &s.isPaintDichChuyen,
        &s.isPaintLuyenNgoc, &s.isPaintKhamNgoc, &s.gameMM, &s.gameMN, &s.gameMO, &s.gameMQ,
        &s.isPaintBox, &s.isPaintAuctionBuy, &s.isPaintAuctionSale, &s.isPaintLatHinh,
        &s.isPaintAuto, &s.isPaintPickItem, &s.isPaintDelItem, &s.isPaintThrowItem})
    *open = false;
  closeSocialWindows();
  s.isPaintClan = s.gameHV = s.gameHX = s.gameHZ = s.gameMC = false;
  s.gameKA = false;
  windowKeyLock = false;
  zoneItemIndex = -1;
  // The screen's own soft keys: "Menu" and "Focus".
  left = menu;
  center.reset();
  right = cmdFocus;
}

void GameScr::gameAA(const std::string& title, const std::string& text, int kind) {
  auto& s = st();
  s.isPaintAlert = true;
  textsTitle = title;
  texts = {text};
  // The alert window's lines, one per line of the text.
  alertLines.removeAllElements();
  for (const std::string& line : splitKeepEmpty(text, "\n")) alertLines.addElement(line);
}

void GameScr::gameAA(const std::string& text1, int n1, const std::string& text2, int n2,
                     const std::string& text3, int n3, const std::string& text4,
                     const std::string& text5, int8_t flag) {
  st().isPaintVXMM = true;
  textsTitle = text1;
  texts = {text1, text2, text3, text4, text5};
  vxmmValues = {n1, n2, n3};
  vxmmFlag = flag;
}

void GameScr::fieldAA(const std::shared_ptr<Mob>& mob, int index) {
  Auto::addMob(mob);
  st().vMob.addElement(mob);
}

}  // namespace qel
