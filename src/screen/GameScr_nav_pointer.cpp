// The item windows' pointer: the tab arrows of the title band, the details lines, the auto-play
// switch panel's switches and value buttons, the list picks, the slot boxes, the grids, the card
// flip, the gem slots and the sale price field; and the grid hit test they share.
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "screen/GameScr_nav_kit.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Char_switches.h"

namespace qel {

namespace {

constexpr int kBand = 30;  // the title band's height
constexpr int kLine = 30;  // the switch panel's line pitch
constexpr int kCard = 40;  // a card of the card-flip grid
constexpr int kCardsAcross = 3;

// The level menus of the switch panel's value buttons: line, captions, action ids.
struct LevelMenu {
  // The switch line the menu belongs to, compared with the loop index in switchPanelPointer.
  int line;
  // A function rather than a list, so the captions are read from the text table when the menu
  // opens.
  std::vector<std::string> (*captions)();
  // Matched to the captions by position, so both must keep the same order.
  std::vector<int> ids;
};

// Picks the entries at the given indices, in that order. Indices outside the table are skipped, so
// the result can be shorter than the request.
std::vector<std::string> pick(const std::vector<std::string>& from, std::vector<int> at) {
  std::vector<std::string> out;
  for (int i : at)
    if (i >= 0 && i < static_cast<int>(from.size())) out.push_back(from[static_cast<size_t>(i)]);
  return out;
}

const LevelMenu kLevelMenus[] = {
    {2,
     [] { return mResources::t().foodLevelNames; },
     {15130, 15131, 15132, 15133, 15134, 15135, 15136, 15137}},
    {8,
     [] {
       // These indices pair with the ids below: the third caption is entry 3 and goes with 15153.
       return pick(mResources::t().itemLevelNames, {0, 1, 3, 5, 7});
     },
     {15150, 15151, 15153, 15155, 15157}},
    {9,
     [] {
       return pick(mResources::t().stoneLevelNames, {0, 1, 2, 3, 4, 5, 6});
     },
     {15161, 15162, 15163, 15164, 15165, 15166, 15167}},
    {10,
     [] {
       return pick(mResources::t().stoneLevelNames, {3, 4, 5, 6, 7, 8, 9, 10, 11});
     },
     {15174, 15175, 15176, 15177, 15178, 15179, 151710, 151711, 151712}},
    {11,
     [] { return mResources::t().itemLevelNames; },
     {15140, 15141, 15142, 15143, 15144, 15145, 15146, 15147}},
};

bool clickRelease() {
  const auto& c = GameCanvas::st();
  return c.isPointerJustRelease && c.isPointerClick;
}

}  // namespace

// Runs the title band first, then the details, then either the switch panel or the window's
// content. Since the band may change indexMenu, the content is handled for the new tab in the same
// pass.
void GameScr::itemPointer() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  itemBandPointer();
  if (s.isPaintItemInfo) {
    if (auto p = nav::pick(s.scrInfo)) {
      s.indexRow = *p;
      s.indexTitle = 1;
    }
    // A narrow screen leaves the keys to the caller.
    if (c.w < 320) return;
  }
  if (s.isPaintAuto)
    switchPanelPointer();
  else
    itemWindowPointer();
  nav::clearInput();
}

// Any click in the band, not just one on an arrow, moves the focus to the tab row, closes the
// details and resets the list.
void GameScr::itemBandPointer() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  if (!c.isPointerJustRelease ||
      !nav::inside(s.popupX, s.popupY, s.popupX + s.popupW, s.popupY + kBand))
    return;
  if (s.isPaintItemInfo && c.w < 320) return;
  if (!c.isPointerClick) return;
  // The arrow boxes reach 45 pixels down, but the band test above ends at 30, so only 5 to 30
  // counts.
  if (nav::inside(s.gW2 - 80, s.popupY + 5, s.gW2 - 20, s.popupY + 45)) {
    s.indexSelect = 0;
    --s.indexMenu;
    updateCommandForUI();
  } else if (nav::inside(s.gW2 + 10, s.popupY + 5, s.gW2 + 70, s.popupY + 45)) {
    s.indexSelect = 0;
    ++s.indexMenu;
    updateCommandForUI();
  }
  s.indexTitle = 0;
  s.indexMenu = itemTabWrap(s.indexMenu);
  // The tab is wrapped before this, because getCurrentStoreData chooses its request by indexMenu
  // and the auction request below sends it.
  if (s.isPaintStore) getCurrentStoreData();
  if (s.isPaintAuctionBuy) {
    Service::gI().menu(0, 28, 0, s.indexMenu);
    s.indexSelect = -1;
  }
  s.isPaintItemInfo = false;
  nav::resetView(s.scrMain);
}

// Selects a line through the list's pick, then tests the switch and value boxes directly, in the
// list's own coordinates.
void GameScr::switchPanelPointer() {
  auto& s = st();
  auto& c = GameCanvas::st();
  if (auto p = nav::pick(s.scrMain); p && *p != s.indexRow) {
    s.indexTitle = 1;
    s.indexRow = *p;
    updateCommandForUI();
  }
  // A click on a box acts on the press: the flip lets the pointer up, and the list takes the
  // release; a value box's prompt or menu takes it instead, and the list lets go of the press.
  if (!c.isPointerClick || !(c.isPointerDown || c.isPointerJustRelease) || !s.scrMain) return;
  Scroll& list = *s.scrMain;
  const int rx = c.px - list.xPos + list.cmx, ry = c.py - list.yPos + list.cmy;
  for (int k = 0; k < switches::kSwitchLines; ++k) {
    bool* on = switches::switchAt(k);
    // A line without a switch has neither box.
    if (!on) continue;
    if (rx >= 16 && rx <= 32 && ry >= 5 + kLine * k && ry <= 21 + kLine * k) {
      switches::flip(k);
      // clearInput does not touch isPointerDown, so it is dropped here to keep a held press from
      // flipping the switch again on the next pass.
      c.isPointerDown = false;
    }
    // The value box works only while its switch is on. It spans 131 to 161 and the switch box 16
    // to 32, so one press cannot hit both.
    if (!*on || rx < 131 || rx > 161 || ry < 2 + kLine * k || ry > 22 + kLine * k) continue;
    const TextTable& t = mResources::t();
    if (k == 0 || k == 1) {
      if (c.inputDlg)
        c.inputDlg->show(t.autoPercentPrompt, std::make_shared<Command>(t.OK, k == 0 ? 1511 : 1512),
                         1);
      c.isPointerDown = false;
      list.letGo();
      continue;
    }
    for (const LevelMenu& m : kLevelMenus) {
      if (m.line != k || !c.menu) continue;
      const std::vector<std::string> captions = m.captions();
      auto items = std::make_shared<CommandList>();
      // Stops at the shorter of the two lists, so no caption is shown without an id.
      for (size_t i = 0; i < captions.size() && i < m.ids.size(); ++i)
        items->addElement(std::make_shared<Command>(captions[i], m.ids[i]));
      c.menu->show(items);
      // Follows show, since isPointerDown is left set here, unlike in the prompt branch, and the
      // press that opened the menu may still be held.
      c.menu->guardOpeningPress();
      list.letGo();
    }
  }
}

// Ignores a pick of the item already selected, because a held press is reported repeatedly. With
// emptyKeys the old commands and the details are dropped before updateCommandForUI runs; without
// it they are left to that call.
void GameScr::itemListPick(bool emptyKeys) {
  auto& s = st();
  auto p = nav::pick(s.scrMain);
  if (!p || *p == s.indexSelect) return;
  s.indexTitle = 1;
  s.indexSelect = *p;
  if (emptyKeys) {
    left.reset();
    center.reset();
    s.isPaintItemInfo = false;
  }
  updateCommandForUI();
}

// The order of the tests matters: the plain list windows react alike on every tab, the auction
// list and the card grid come next, and any other window on a tab but 0 is treated as a list. The
// work windows below are therefore reached only on tab 0.
void GameScr::itemWindowPointer() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  const int tab = s.indexMenu, size = s.indexSize;
  if (s.isPaintEliteShop || s.isPaintStore || s.isPaintBox || s.isPaintPickItem ||
      s.isPaintDelItem || s.isPaintThrowItem || s.isPaintNonNam || s.isPaintNonNu ||
      s.isPaintAoNam || s.isPaintAoNu || s.isPaintGangTayNam || s.isPaintGangTayNu ||
      s.isPaintQuanNam || s.isPaintQuanNu || s.isPaintGiayNam || s.isPaintGiayNu || s.isPaintLien ||
      s.isPaintNhan || s.isPaintNgocBoi || s.isPaintPhu || s.isPaintWeapon || s.isPaintStack ||
      s.isPaintStackLock || s.isPaintGrocery || s.isPaintGroceryLock) {
    itemListPick(true);
    return;
  }
  if (s.isPaintAuctionBuy) return;
  if (s.isPaintLatHinh) {
    if (clickRelease() &&
        nav::inside(s.xstart, s.ystart, s.xstart + 3 * kCard, s.ystart + 3 * kCard)) {
      // The hit test uses px and py while the card comes from pxLast and pyLast, so both ends of
      // the range are checked. Offsets of 85 and 50 give column 2, row 1, hence card 5.
      const int col = (c.pxLast - s.xstart) / kCard, row = (c.pyLast - s.ystart) / kCard;
      // The grid's right and bottom edges lie past the last card: they focus none.
      if (col >= 0 && col < kCardsAcross && row >= 0 && row < kCardsAcross) {
        s.indexSelect = col + kCardsAcross * row;
        s.indexTitle = 1;
        updateCommandForUI();
        viewCardPrize();
      }
    }
    return;
  }
  if (tab != 0) {
    // On these tabs only the delivery window has its commands and details cleared by a pick.
    itemListPick(s.isPaintDelivery);
    return;
  }
  if (s.isPaintTrade) {
    // The two trade grids are told apart by region, 1 on the left and 2 on the right, which
    // becomes indexTitle.
    workGridPointer(s.popupX + 4, s.popupY + 45, 1, 3, 4);
    workGridPointer(s.popupX + s.popupW - 3 * size - 3, s.popupY + 45, 2, 3, 4);
  } else if (s.isPaintUpPearl || s.isPaintLuyenThach) {
    workGridPointer(s.popupX + 4, s.popupY + 33, 1, 6, 4);
  } else if (s.isPaintSplit || s.isPaintTinhLuyen || s.isPaintDichChuyen || s.isPaintLuyenNgoc) {
    // No release is required here, so the slot takes the focus as soon as the pointer is down on
    // it.
    if (nav::inside(s.popupX + 74, s.ystart - size - 3, s.popupX + 74 + size, s.ystart - 3)) {
      s.indexTitle = 1;
      s.indexSelect = 0;
      updateCommandForUI();
    }
    workGridPointer(s.popupX + 4, s.popupY + 65, 2, 6, 4);
  } else if (s.isPaintUpGrade || s.isPaintConvert || s.isPaintSocket || s.isPaintDotPha) {
    if (!c.isPointerJustRelease) return;
    for (int slot = 0; slot < 2; ++slot) {
      // The two boxes are 29 pixels wide, from 45 to 74 and from 100 to 129.
      const int x0 = s.popupX + (slot == 0 ? 45 : 100);
      if (nav::inside(x0, s.popupY + 32, x0 + 29, s.popupY + 61)) {
        s.indexTitle = 1;
        s.indexSelect = slot;
        updateCommandForUI();
      }
    }
    // Limits the grid to the part of the popup between the slots and the bottom 25 pixels.
    if (nav::inside(s.popupX, s.popupY + 65, s.popupX + s.popupW, s.popupY + s.popupH - 25))
      workGridPointer(s.popupX, s.popupY + 65, 2, 6, 3);
  } else if (s.isPaintDelivery) {
    itemListPick(true);
  } else if (s.isPaintGemRoast || s.isPaintGemExtract || s.isPaintAuctionSale) {
    if (!clickRelease()) return;
    if (nav::inside(s.popupX + 75, s.popupY + 69, s.popupX + 75 + size, s.popupY + 69 + size)) {
      s.indexTitle = 1;
      updateCommandForUI();
    } else if (s.isPaintAuctionSale && textField &&
               nav::inside(textField->x, textField->y, textField->x + textField->width,
                           textField->y + textField->height)) {
      // Title 2 stands for the text field, as title 1 does for the item slot.
      s.indexTitle = 2;
      if (!textField->isFocus) textField->isFocus = true;
      updateCommandForUI();
    }
  } else if (s.isPaintKhamNgoc) {
    if (!clickRelease()) return;
    for (int i = 0; i < static_cast<int>(gemSlotX.size()); ++i) {
      const int x = gemSlotX[static_cast<size_t>(i)], y = gemSlotY[static_cast<size_t>(i)];
      // A tap outside the boxes keeps the previous gemSlot. gemSlotY is read with the index of
      // gemSlotX, so it must be at least as long.
      if (nav::inside(x, y, x + size, y + size)) gemSlot = i;
    }
  }
}

// Focuses a grid and selects the cell under the pointer. The region goes to indexTitle as soon as
// the pointer is inside, but the cell changes only for a click. Windows not named in the test
// below are ignored.
void GameScr::workGridPointer(int x, int y, int region, int columnCount, int rowCount) {
  auto& s = st();
  const auto& c = GameCanvas::st();
  if (!(s.isPaintUpPearl || s.isPaintLuyenThach || s.isPaintTinhLuyen || s.isPaintDichChuyen ||
        s.isPaintSplit || s.isPaintTrade || s.isPaintUpGrade || s.isPaintDotPha ||
        s.isPaintConvert || s.isPaintAuctionSale || s.isPaintLuyenNgoc || s.isPaintKhamNgoc ||
        s.isPaintSocket || s.isPaintGemRoast || s.isPaintGemExtract))
    return;
  // Runs before the hit test, so it happens on each call for these windows even when the pointer
  // is elsewhere.
  resetScrMain();
  const int size = s.indexSize;
  if (!nav::inside(x, y, x + columnCount * size, y + rowCount * size)) return;
  s.indexTitle = region;
  if (!c.isPointerClick) return;
  // Without a cell size or a grid width no cell can be told.
  if (size >= 1 && s.columns >= 1) {
    // Column plus row times the grid's width: with size 28 and 6 columns, offsets of 60 and 30
    // give 2 + 1 * 6 = 8.
    const int slot = (c.pxLast - x) / size + (c.pyLast - y) / size * columnCount;
    // The edges count as inside, so a tap on the bottom edge can give a row too many: slot 24 with
    // 6 columns and 4 rows is refused, and the old selection stays.
    if (slot / s.columns < s.rows) s.indexSelect = slot;
  }
  left.reset();
  center.reset();
  // A trade grid has 3 by 4 cells, 0 to 11; a selection outside them, such as -1, becomes the last
  // cell.
  if (s.isPaintTrade && (s.indexSelect < 0 || s.indexSelect > 11)) s.indexSelect = 11;
  updateCommandForUI();
}

}  // namespace qel
