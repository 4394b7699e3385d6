/*
 * Closes and opens windows of the in-game screen: resetButton returns items from the working slots
 * to the bag, cancels a trade and clears the flags, while openTextPopup is the common start of the
 * alert and the lucky draw. The flags and working slots sit in the current slot's GameScrState,
 * reached through st(); the soft keys and texts sit in the screen object. The lucky draw's time
 * text is worked out from its arrival stamp, and addMapMob files new monsters into the same slot
 * state.
 */
#include "screen/GameScr.h"

#include "autoplay/Auto.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

GameScrState::GameScrState()
    : pad(std::make_shared<InfoDlg>()),
      scrInfo(std::make_shared<Scroll>()),
      scrMain(std::make_shared<Scroll>()) {
  loadPictures();
}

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
  // Asking does not make the screen. The first test also keeps an empty instance from matching an
  // empty current screen.
  return s.instance && GameCanvas::st().currentScreen == s.instance;
}

namespace {

using ItemArray = std::vector<std::shared_ptr<Item>>;

// Every item of a working array back to the bag, each slot emptied (none: nothing).
void handBackAll(ItemArray& slots) {
  for (auto& slot : slots) {
    if (!slot) continue;
    // The answer is not looked at: the working slot is emptied even when the item found no place
    // in the bag.
    GameScr::handBack(slot);
    slot.reset();
  }
}

// A single working slot back to the bag and emptied.
void handBackOne(std::shared_ptr<Item>& slot) {
  if (!slot) return;
  GameScr::handBack(slot);
  slot.reset();
}

}  // namespace

void GameScr::handBackTrade() {
  auto& s = st();
  Char& me = Char::gI();
  if (me.arrItemBag.empty()) return;
  InfoDlg::hide();
  // coinTrade keeps its value, so this may run once per trade; resetButton clears isPaintTrade
  // afterwards, which stops a second close from adding the coins again.
  if (s.coinTrade >= 1) me.xu += s.coinTrade;
  handBackAll(s.arrItemTradeMe);
  // The partner's goods were never in the own bag, so they are dropped and not handed back.
  for (auto& slot : s.arrItemTradeOrder) slot.reset();
}

void GameScr::resetButton() {
  auto& s = st();
  Char& me = Char::gI();
  // The flags as they are on entry decide every hand-back and the cancel.
  const bool trade = s.isPaintTrade;
  // Without a bag the hand-backs and the settings save are skipped, but the flags are still
  // cleared and an open trade is still cancelled.
  if (!me.arrItemBag.empty()) {
    if (s.isPaintUpPearl || s.isPaintLuyenThach) handBackAll(s.arrItemUpPeal);
    // Several windows share these working slots. Each hand-back empties what it returns, so a
    // later branch naming the same array finds nothing to return twice.
    if (s.isPaintUpGrade || s.isPaintDotPha) {
      handBackOne(s.itemUpGrade);
      handBackAll(s.arrItemUpGrade);
    }
    if (s.isPaintSocket) {
      handBackOne(s.itemUpGrade);
      handBackOne(s.itemSplit);
      handBackAll(s.arrItemUpGrade);
    }
    if (s.isPaintDelivery) handBackAll(s.arrItemUpGrade);
    if (s.isPaintAuctionSale) handBackOne(s.itemSell);
    if (s.isPaintConvert) handBackAll(s.arrItemConvert);
    const bool fromBag =
        s.isPaintTinhLuyen || s.isPaintDichChuyen || s.isPaintLuyenNgoc || s.isPaintKhamNgoc;
    if (s.isPaintSplit || fromBag) {
      handBackOne(s.itemSplit);
      // The stone split window's slots hold the client's preview of the pieces, no bag item.
      if (fromBag)
        handBackAll(s.arrItemSplit);
      else
        for (auto& slot : s.arrItemSplit) slot.reset();
    }
    if (s.isPaintDelivery) handBackAll(s.arrItemSplit);
    if (trade) handBackTrade();
    if (s.isPaintAuto || s.isPaintDelItem || s.isPaintPickItem || s.isPaintThrowItem)
      Char::st().saveAutoSettings();
    if (s.isPaintGemRoast || s.isPaintGemExtract) handBackOne(s.itemSplit);
  }
  if (trade) Service::gI().cancelTrade();
  if (const auto& menu = GameCanvas::st().menu) menu->showMenu = false;
  ChatTextField& chat = ChatTextField::gI();
  if (chat.tfChat) chat.tfChat->setText("");
  chat.isShow = false;
  chat.center.reset();

  // A window flag missing from both lists stays set after a close, so a new window needs its flag
  // added to one of them.
  for (bool* open :
       {&s.isChatTabMenu,     &s.isGoldUpgrade,    &windowKeyLock,       &s.isPaintZone,
        &s.isPaintAuto,       &s.isPaintInfoMe,    &s.isPaintItemInfo,   &s.isPaintTask,
        &s.isPaintParty,      &s.isPaintMessage,   &s.isPaintClan,       &s.isPaintLatHinh,
        &s.needsClanMembers,  &s.isPaintCharInMap, &s.isPaintFindParty,  &s.isPaintFriend,
        &s.isPaintAuctionBuy, &s.isPaintDunList,   &s.isPaintRankedList, &s.isPaintEnemies,
        &s.isPaintAlert,      &s.isPaintVXMM})
    *open = false;
  s.typeTrade = 0;
  for (bool* open :
       {&s.isPaintStore,       &s.isPaintEliteShop,  &s.isPaintNonNam,     &s.isPaintNonNu,
        &s.isPaintAoNam,       &s.isPaintAoNu,       &s.isPaintGangTayNam, &s.isPaintGangTayNu,
        &s.isPaintQuanNam,     &s.isPaintQuanNu,     &s.isPaintGiayNam,    &s.isPaintGiayNu,
        &s.isPaintLien,        &s.isPaintNhan,       &s.isPaintNgocBoi,    &s.isPaintPhu,
        &s.isPaintWeapon,      &s.isPaintStack,      &s.isPaintStackLock,  &s.isPaintGrocery,
        &s.isPaintGroceryLock, &s.isPaintUpGrade,    &s.isPaintDotPha,     &s.isPaintAuctionSale,
        &s.isPaintConvert,     &s.isPaintDichChuyen, &s.isPaintTinhLuyen,  &s.isPaintSplit,
        &s.isPaintTrade,       &s.isPaintLuyenThach, &s.isPaintUpPearl,    &s.isPaintBox,
        &s.isPaintSocket,      &s.isPaintLuyenNgoc,  &s.isPaintKhamNgoc,   &s.isPaintPickItem,
        &s.isPaintDelItem,     &s.isPaintThrowItem,  &s.isPaintDelivery,   &s.isPaintGemRoast,
        &s.isPaintGemExtract})
    *open = false;

  s.indexMenu = s.indexSelect = 0;
  // Code that needs a bag slot kept across the close has to set this after resetButton returns.
  zoneItemIndex = -1;
  s.indexRow = -1;
  s.indexRowMax = s.indexTitle = 0;
  s.typeTradeOrder = 0;

  left = menu;
  right = cmdFocus;
  infoSlotX.clear();
  infoSlotY.clear();
  center.reset();
  // The centre key was just cleared, so a character that is down gets cmdDead put back here.
  if (me.cHP < 1 || me.statusMe == 14 || me.statusMe == 5) {
    // On a small touch screen the exhausted key loses its caption for good.
    if (GameCanvas::st().isTouchControlSmallScreen) cmdDead->caption.clear();
    center = cmdDead;
  }
  resetScrMain();
}

// Leaves other windows open and the soft keys untouched; the caller sets its keys and texts
// afterwards.
void GameScr::openTextPopup(bool GameScrState::*flag) {
  auto& s = st();
  InfoDlg::hide();
  s.*flag = true;
  windowKeyLock = true;
  s.indexRow = 0;
  setPopupSize(175, 200);
}

void GameScr::openAlert(const std::string& title, const std::string& text, bool compact) {
  auto& s = st();
  openTextPopup(&GameScrState::isPaintAlert);
  // Has to follow openTextPopup, which sets the height: 200 becomes 140. The popup's top is not
  // moved.
  if (compact) s.popupH -= 60;
  right = std::make_shared<Command>(mResources::t().closePopupCaption, kCloseAlert);
  left.reset();
  center.reset();
  textsTitle = title;
  // The wrap follows the width really set: 145 for a popup 175 wide, 96 for the small 126 one.
  texts = mFont::tahoma_7().wrapText(text, s.popupW - 30);
}

void GameScr::showLuckyDraw(const std::string& title, int seconds, const std::string& pot,
                            int percent, const std::string& decimals, int players,
                            const std::string& closing, const std::string& stake, int8_t type) {
  auto& s = st();
  openTextPopup(&GameScrState::isPaintVXMM);
  const TextTable& t = mResources::t();
  left.reset();
  center = std::make_shared<Command>(t.joinDrawCaption, 1701);
  right = std::make_shared<Command>(t.closePopupCaption, 1702);
  textsTitle = title;
  timeVXMM = seconds;
  totalXu = pot;
  percentWin = percent;
  percentWinDecimals = decimals;
  numPlayer = players;
  winnerInfo = closing;
  xuJoin = stake;
  s.typeVXMM = type;
  // With no stake this is empty, which leaves a blank line in the body.
  const std::string own = stake.empty() ? std::string() : t.luckyDrawStakeLabel + stake + t.XU;
  const std::string body = "c3" + pot + "\n" + t.luckyDrawPlayersLabel + std::to_string(players) +
                           "\n" + own + "\n\nc0" + closing;
  texts = mFont::tahoma_7().wrapText(body, s.popupW - 30);
  // Stamped before the text below, which counts from this moment.
  timeReceiveVXMM = Clock::now();
  timeLeftVXMM = timeLeftText(timeReceiveVXMM, timeVXMM);
  isWaitVXMM = false;
}

int64_t GameScr::secondsLeft(int64_t arrival, int seconds) {
  // Widened to 64 bits before the multiplication, so a large count of seconds can't overflow. The
  // division drops the fraction: 59,999 ms left gives 59, and a time long past gives a negative
  // number.
  return (arrival + 1000 * static_cast<int64_t>(seconds) - Clock::now()) / 1000;
}

std::string GameScr::timeLeftText(int64_t arrival, int seconds) {
  const int64_t left = secondsLeft(arrival, seconds);
  if (left < 1) return "";
  char buf[32];
  // Minutes are not split into hours: 3,725 seconds reads "62:05".
  if (left < 60)
    std::snprintf(buf, sizeof buf, "%02llds", static_cast<long long>(left));
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(left / 60),
                  static_cast<long long>(left % 60));
  return buf;
}

void GameScr::addMapMob(const std::shared_ptr<Mob>& mob, int index) {
  // Not loaded yet: the monster asks for its template itself.
  std::shared_ptr<MobTemplate> t = mob->mobTemplate();
  // A monster whose template is missing keeps its place and direction and skips the template list,
  // but still joins vMob.
  if (t && t->type != 0) {
    mob->dir = index % 3 == 0 ? -1 : 1;
    // Spreads monsters by +10 down to -9 pixels: index 0 moves 10 right and faces -1, index 25
    // moves 5 right and faces 1.
    mob->x = mob->x - index % 20 + 10;
  }
  Auto::addMob(mob);
  if (t) {
    const int id = mob->templateId;
    const bool excluded =
        mob->isBoss || ((id == 202 || id == 175 || id == 179) && mob->status == 8);
    auto& list = st().mobTemplateList;
    // Held over both the search and the add, so no other thread can list the same template in
    // between.
    auto lk = list.lock();
    bool listed = false;
    for (int i = 0; i < list.size() && !listed; ++i) {
      // Compared by id, so a second object for the same template also counts as listed.
      listed = list.elementAt(i)->mobTemplateId == t->mobTemplateId;
    }
    if (!excluded && !listed) list.addElement(t);
  }
  st().vMob.addElement(mob);
}

}  // namespace qel
