// The personal information panel's keys and pointer: its tab row, the bag grid, the skill list,
// the potential rows, the information list and the slot tables of the equipment, mount, pet and
// destiny tabs.
#include <array>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "screen/GameScr_nav_kit.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/NClass.h"

namespace qel {

namespace {

// Slots count from 0, so -1 cannot be mistaken for a target slot.
constexpr int kTabRow = -1;  // a move that leaves the slots for the tab row

// Moves of one slot: up, down, left, right.
using Moves = std::array<int, 4>;

// The sixteen equipment slots.
Moves equipmentMove(int slot) {
  // Each row gives the slot reached by up, down, left and right; from slot 0, right leads to 1 and
  // left to 15.
  if (slot == 0) return {kTabRow, 2, 15, 1};
  if (slot == 1) return {kTabRow, 3, 0, 2};
  // Slots 0 to 9 stand in two columns, even on the left and odd on the right, so up and down step
  // by 2: from slot 5, up is 3 and down is 7.
  if (slot >= 2 && slot <= 8) return {slot - 2, slot + 2, slot - 1, slot + 1};
  if (slot == 9) return {7, 15, 8, 10};
  if (slot == 10) return {8, 11, 9, 11};
  // In the bottom row up acts as left and down as right: slot 12 goes to 11 or 13.
  if (slot >= 11 && slot <= 14) return {slot - 1, slot + 1, slot - 1, slot + 1};
  // Slot 15 ends here, and so does -1, the select left by a tap on the title strip; from there
  // down or right leads to slot 0.
  return {9, 0, 14, 0};
}

// The mount and pet slots (4 the large one) and the destiny slots.
constexpr std::array<Moves, 5> kMountMoves{{
    {kTabRow, 1, 0, 4},
    {0, 2, 0, 4},
    {1, 3, 4, 2},
    {2, 0, 4, 2},
    {kTabRow, 0, 0, 2},
}};
constexpr std::array<Moves, 4> kDestinyMoves{{
    {kTabRow, 1, 0, 3},
    {0, 2, 0, 3},
    {1, 0, 3, 2},
    {kTabRow, 0, 0, 2},
}};

// The key pressed this frame among up, down, left, right (in that order of the moves), or -1.
int arrowPressed() {
  // The order must match that of Moves, because the position found here indexes the move row. With
  // two arrows pressed the earlier one wins.
  const int keys[] = {nav::kUp, nav::kDown, nav::kLeft, nav::kRight};
  for (int i = 0; i < 4; ++i)
    if (nav::pressed(keys[i])) return i;
  return -1;
}

int panelTabs() {
  return static_cast<int>(mResources::t().MENUME.size());
}

int skillCount() {
  const auto& cls = Char::gI().nClass;
  return cls ? static_cast<int>(cls->skillTemplates.size()) : 0;
}

}  // namespace

// No viewed character counts as the player's own, which opens the full range of tabs.
bool GameScr::viewsOwnChar() {
  const auto& v = st().currentCharViewInfo;
  return !v || v->charID == Char::gI().charID;
}

// An early return leaves the input untouched for other handlers; past it, the input is cleared at
// the end whether or not anything used it. indexTitle tells where the focus is: 0 is the tab row,
// anything else the area below it.
void GameScr::updateKeyInfoMe() {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu == -1 || nav::dialogOpen()) return;
  if (s.indexTitle == 0)
    panelTabKeys();
  else
    panelAreaKeys();
  // The dialog is tested again because the key handlers have run since the first test. While the
  // popup menu is shown the panel ignores the pointer, but the clearing below still happens.
  if (!nav::menuShown() && !nav::dialogOpen()) panelPointer();
  nav::clearInput();
}

// Handles the arrows while the tab row has the focus. Left and right change the tab and reset both
// views, so that the new tab does not start at the old one's scroll position; down moves the focus
// into the area.
void GameScr::panelTabKeys() {
  auto& s = st();
  center.reset();
  left.reset();
  if (s.indexMenu == 0) left = std::make_shared<Command>(mResources::t().SORT, 110221);
  const bool own = viewsOwnChar();
  const int last = panelTabs() - 1;
  for (const int step : {-1, 1}) {
    if (!nav::pressed(step < 0 ? nav::kLeft : nav::kRight)) continue;
    s.indexSelect = 0;
    s.indexRow = -1;
    s.indexMenu += step;
    nav::resetView(s.scrMain);
    nav::resetView(s.scrInfo);
    // The player's own panel wraps over every tab. For another character the arrows cycle through
    // 3, 4 and 5: left from 3 gives 2 and so 5, right from 5 gives 6 and so 3.
    if (own)
      s.indexMenu = nav::wrap(s.indexMenu, last + 1);
    else if (step < 0 && s.indexMenu < 3)
      s.indexMenu = 5;
    else if (step > 0 && s.indexMenu >= 6)
      s.indexMenu = 3;
    // Runs after the index is brought into range, since it chooses the slot boxes by indexMenu.
    doMiniMenuInforMe();
  }
  if (nav::pressed(nav::kDown)) {
    s.indexTitle = 1;
    s.indexSelect = 0;
    s.indexRow = 0;
    nav::resetView(s.scrMain);
    nav::resetView(s.scrInfo);
  }
  setLCR();
}

// Handles the keys while the area under the tabs has the focus. The meaning of indexTitle,
// indexRow and indexSelect depends on the tab, and setting indexTitle to 0 hands the focus back to
// panelTabKeys.
void GameScr::panelAreaKeys() {
  auto& s = st();
  const bool up = nav::pressed(nav::kUp), down = nav::pressed(nav::kDown),
             leftKey = nav::pressed(nav::kLeft), rightKey = nav::pressed(nav::kRight);
  auto refresh = [this] {
    center.reset();
    left.reset();
    setLCR();
  };
  // While the details are open up and down move only through their lines, and the return keeps the
  // tab beneath from reacting to the same keys.
  if (s.isPaintItemInfo) {
    if (nav::wrapRowKeys(s.indexRow, s.indexRowMax)) nav::scrollTo(s.scrInfo, s.indexRow);
    return;
  }
  const int tab = s.indexMenu;
  // Tab 6 changes its behaviour with biJuuPage: page 1 shares the point rows of tab 2, page 2 the
  // skill keys of tab 1, and other pages fall through to the slot moves.
  const bool points = tab == 2 || (tab == 6 && s.biJuuPage == 1);
  const bool skills = tab == 1 || (tab == 6 && s.biJuuPage == 2);
  if (tab == 0) {
    const int n = static_cast<int>(Char::gI().arrItemBag.size());
    if (nav::gridKeys(s.indexSelect, s.indexTitle, n, s.columns)) {
      refresh();
      // The view scrolls by rows, not cells: cell 13 with 5 columns is row 2. The test on columns
      // avoids a division by zero.
      nav::scrollTo(s.scrMain, s.columns > 0 ? s.indexSelect / s.columns : 0);
    }
  } else if (skills) {
    if (up) {
      // Leaving the rows takes two presses of up: the first goes from row 0 to -1, the second from
      // -1 to the tab row.
      if (s.indexRow == -1)
        s.indexTitle = 0;
      else
        --s.indexRow;
      nav::scrollTo(s.scrInfo, s.indexRow);
    } else if (down) {
      s.indexRow = s.indexRow + 1 >= s.indexRowMax ? 0 : s.indexRow + 1;
      nav::scrollTo(s.scrInfo, s.indexRow);
      refresh();
    } else if (leftKey || rightKey) {
      // The row is -1 while refresh runs setLCR and becomes 0 only after the info view is reset.
      s.indexRow = -1;
      s.indexSelect = nav::wrap(s.indexSelect + (leftKey ? -1 : 1), skillCount());
      refresh();
      nav::scrollTo(s.scrMain, s.indexSelect);
      nav::resetView(s.scrInfo);
      s.indexRow = 0;
    }
  } else if (points) {
    // Here indexTitle is the point row itself, 1 to 4. Up from row 1 gives 0, which is the tab
    // row, while down from row 4 returns to 1.
    if (up) --s.indexTitle;
    if (down) s.indexTitle = s.indexTitle >= 4 ? 1 : s.indexTitle + 1;
    if (up || down) refresh();
  } else if (tab == 3) {
    // A tab step leaves the row at -1; it is raised to 0 so that the list keys start from a real
    // row.
    if (s.indexRow < 0) s.indexRow = 0;
    nav::listRowKeys(s.indexRow, s.indexTitle, s.indexRowMax);
    nav::scrollTo(s.scrMain, s.indexRow);
  } else if (tab == 4 || tab == 5 || tab == 6 || tab == 7) {
    const int k = arrowPressed();
    if (k < 0) return;
    Moves m{};
    if (tab == 4) {
      m = equipmentMove(s.indexSelect);
    } else if (tab == 7) {
      // The select can be -1 after a tap on the title strip, so it is clamped before it indexes
      // the table: -1 is treated as slot 0.
      m = kDestinyMoves[static_cast<size_t>(nav::clamp(s.indexSelect, 4))];
    } else {
      m = kMountMoves[static_cast<size_t>(nav::clamp(s.indexSelect, 5))];
    }
    const int to = m[static_cast<size_t>(k)];
    if (to == kTabRow) {
      s.indexTitle = 0;
      s.indexSelect = 0;
    } else {
      s.indexSelect = to;
    }
    if (tab == 4)
      refresh();
    else
      setLCR();
  }
}

// Handles a tap on the title strip first, then the open details, then the tab's own content. The
// tab is read again after the strip, so the content handled belongs to the tab just chosen.
void GameScr::panelPointer() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  const bool own = viewsOwnChar();
  const int last = panelTabs() - 1;
  // The title strip: an arrow steps the tab, any tap reloads it.
  if (c.isPointerJustRelease && c.isPointerClick &&
      nav::inside(s.popupX, s.popupY, s.popupX + s.popupW, s.popupY + titleStripHeight) &&
      !(s.isPaintItemInfo && c.w < 320)) {
    // These boxes lie within the outer strip test, so both must hold for an arrow to count.
    if (nav::inside(s.gW2 - 90, s.popupY + 5, s.gW2 - 30, s.popupY + 45)) {
      s.indexSelect = 0;
      --s.indexMenu;
    } else if (nav::inside(s.gW2 + 20, s.popupY + 5, s.gW2 + 80, s.popupY + 45)) {
      s.indexSelect = 0;
      ++s.indexMenu;
    }
    s.isPaintItemInfo = false;
    nav::resetView(s.scrMain);
    nav::resetView(s.scrInfo);
    if (own)
      s.indexMenu = nav::wrap(s.indexMenu, last + 1);
    else if (s.indexMenu < 3)
      s.indexMenu = last;
    else if (s.indexMenu > last)
      s.indexMenu = 3;
    // The focus goes to the area with nothing selected, replacing the 0 set by the arrows above.
    s.indexTitle = 1;
    s.indexSelect = -1;
    doMiniMenuInforMe();
  }
  if (s.isPaintItemInfo) {
    if (auto p = nav::pick(s.scrInfo)) {
      s.indexRow = *p;
      s.indexTitle = 1;
    }
    // On a small touch screen the pointer stops at the details; elsewhere the tab beside them
    // still gets it.
    if (c.isTouchControlSmallScreen) return;
  }
  const int tab = s.indexMenu;
  if (tab == 0) {
    if (auto p = nav::pick(s.scrMain)) {
      // The pick repeats while the press is held, so the commands are rebuilt only when the cell
      // changes.
      if (*p != s.indexSelect) {
        s.indexSelect = *p;
        center.reset();
        left.reset();
        if (c.isTouchControlSmallScreen) {
          setLCR();
        } else if (getItemFocus(3)) {
          viewBagItem();
        } else {
          s.isPaintItemInfo = false;
          left = cmdBagSort;
        }
      }
      s.indexTitle = 1;
    }
  } else if (tab == 1) {
    if (auto p = nav::pick(s.scrMain)) {
      if (*p != s.indexSelect) {
        // A pick beyond the class's last skill selects none.
        s.indexSelect = *p >= skillCount() ? -1 : *p;
        center.reset();
        left.reset();
        setLCR();
        nav::resetView(s.scrInfo);
        s.indexRow = 0;
      }
      s.indexTitle = 1;
    } else if (auto q = nav::pick(s.scrInfo)) {
      s.indexRow = *q;
    }
  } else if (tab == 3) {
    if (auto p = nav::pick(s.scrMain)) s.indexRow = *p;
  } else if (tab == 2 || (tab == 6 && s.biJuuPage == 1)) {
    if (nav::tapped(s.popupX + 5, s.popupY + 52, s.popupX + s.popupW - 5, s.popupY + 182)) {
      // Rows are 32 pixels high and start 52 below the popup's top: a tap 70 pixels into the box
      // gives 70 / 32 + 1 = 3.
      const int r = (c.py - s.popupY - 52) / 32 + 1;
      // The box's last three pixel rows lie below the fourth point row: they pick none.
      if (r >= 1 && r <= 4) {
        // The first tap on a row selects it; a further tap on the same row opens the menu for
        // adding points.
        if (r == lastPointRow) {
          if (tab == 2) {
            const TextTable& t = mResources::t();
            auto items = std::make_shared<CommandList>();
            items->addElement(std::make_shared<Command>(t.plusCaption, 11064));
            items->addElement(std::make_shared<Command>(t.plusManyCaption, 11065));
            if (const auto& menu = c.menu) menu->show(items);
          } else {
            biJuuPointMenu();
          }
        } else {
          s.indexTitle = r;
          lastPointRow = r;
          setLCR();
        }
      }
    }
  } else if (tab == 4) {
    if (c.isPointerJustRelease) {
      s.indexTitle = 1;
      // The size is a divisor below, so it is kept at 1 or more.
      const int size = s.indexSize > 0 ? s.indexSize : 1;
      int hit = -1;
      if (nav::inside(s.popupX + 4, s.popupY + 35, s.popupX + 4 + size, s.popupY + 165))
        hit = (c.py - s.popupY - 35) / size * 2;
      if (nav::inside(s.popupX + s.popupW - 30, s.popupY + 35, s.popupX + s.popupW - 30 + size,
                      s.popupY + 165))
        hit = (c.pyLast - s.popupY - 35) / size * 2 + 1;
      if (nav::inside(s.popupX + 4, s.popupY + 165, s.popupX + s.popupW - 4, s.popupY + 165 + size))
        hit = (c.pxLast - s.popupX - 4) / size + 10;
      if (hit >= 0) {
        s.indexSelect = hit;
        center.reset();
        left.reset();
        setLCR();
      }
    }
  } else if (tab == 5 || tab == 7 || (tab == 6 && s.biJuuPage == 0)) {
    panelSlotTap();
  }
}

// Tests the boxes that doMiniMenuInforMe laid out for this tab, so they must belong to the current
// indexMenu. A hit selects the slot and, except on a small touch screen, also performs its center
// command.
void GameScr::panelSlotTap() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  if (!c.isPointerJustRelease) return;
  // The shorter list sets the bound, so both can be indexed with i.
  const int n = static_cast<int>(std::min(infoSlotX.size(), infoSlotY.size()));
  for (int i = 0; i < n; ++i) {
    const int x = infoSlotX[static_cast<size_t>(i)], y = infoSlotY[static_cast<size_t>(i)];
    const int w = i == 4 ? 84 : s.indexSize, h = i == 4 ? 75 : s.indexSize;
    if (!c.isPointerClick || !nav::inside(x, y, x + w, y + h)) continue;
    s.indexTitle = 1;
    s.indexSelect = i;
    // Comes before center is read below, so that the command performed follows the new selection.
    setLCR();
    if (c.isTouchControlSmallScreen) continue;
    const auto& viewed = s.currentCharViewInfo ? s.currentCharViewInfo : Char::st().myChar;
    if (i == 4) {
      if (center) actionPerform(center->idAction, center->p);
      continue;
    }
    const ItemArray* items = nullptr;
    if (viewed)
      items = s.indexMenu == 5   ? &viewed->arrItemMounts
              : s.indexMenu == 6 ? &viewed->arrItemViThu
                                 : &viewed->arrItemMenhCach;
    // A box may have no entry in the item list, so the index is checked before the pointer is
    // tested. An empty slot closes the details.
    const bool held = items && s.indexSelect < static_cast<int>(items->size()) &&
                      (*items)[static_cast<size_t>(s.indexSelect)];
    if (held) {
      if (center) actionPerform(center->idAction, center->p);
    } else {
      s.isPaintItemInfo = false;
    }
  }
}

}  // namespace qel
