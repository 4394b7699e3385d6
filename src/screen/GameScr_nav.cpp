// The window navigation of the in-game screen: the personal panel's soft keys and the keys that
// refresh them, the key update's window step (the zone list, the list windows, the task
// window), the players-in-zone opener, the skill cursor, the fight stop, the item windows' cell
// count and the window actions whose whole effect is known here, the closing keys among them.
#include <any>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/MyVector.h"
#include "screen/GameScr.h"
#include "screen/GameScr_nav_kit.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

using S = GameScrState;
using ItemArray = std::vector<std::shared_ptr<Item>>;

// The nineteen shop windows the server opens by UI type, with their lists.
struct ShopWindow {
  bool S::*open;
  ItemArray S::*list;
};
// gridCellCount takes the first entry whose flag is set, so the order decides if two flags are
// ever set at once. The elite shop and the store are not here: they are checked before this table.
constexpr ShopWindow kShops[] = {
    {&S::isPaintNonNam, &S::arrItemNonNam},
    {&S::isPaintNonNu, &S::arrItemNonNu},
    {&S::isPaintAoNam, &S::arrItemAoNam},
    {&S::isPaintAoNu, &S::arrItemAoNu},
    {&S::isPaintGangTayNam, &S::arrItemGangTayNam},
    {&S::isPaintGangTayNu, &S::arrItemGangTayNu},
    {&S::isPaintQuanNam, &S::arrItemQuanNam},
    {&S::isPaintQuanNu, &S::arrItemQuanNu},
    {&S::isPaintGiayNam, &S::arrItemGiayNam},
    {&S::isPaintGiayNu, &S::arrItemGiayNu},
    {&S::isPaintLien, &S::arrItemLien},
    {&S::isPaintNhan, &S::arrItemNhan},
    {&S::isPaintNgocBoi, &S::arrItemNgocBoi},
    {&S::isPaintPhu, &S::arrItemPhu},
    {&S::isPaintWeapon, &S::arrItemWeapon},
    {&S::isPaintStack, &S::arrItemStack},
    {&S::isPaintStackLock, &S::arrItemStackLock},
    {&S::isPaintGrocery, &S::arrItemGrocery},
    {&S::isPaintGroceryLock, &S::arrItemGroceryLock},
};

// A list size raised to whole rows of `columns` cells.
int wholeRows(size_t n, int columns) {
  // With 32 items and 6 columns the rest is 2, so 32 + 6 - 2 = 36 cells; an exact multiple, zero
  // included, stays as it is. Without a column count the size is returned unrounded, which also
  // avoids a division by zero.
  const int k = static_cast<int>(n);
  if (columns < 1) return k;
  const int rest = k % columns;
  return rest == 0 ? k : k + columns - rest;
}

// The list and its setter of one window of the list-window chain; wrap: the rows wrap at
// indexRowMax instead of being kept within the list.
struct ListWindow {
  bool S::*open;
  int (*size)();
  void (*setter)(GameScr&);
  bool wrap;
  // True runs the setter again right after a tap has moved the focus. Where it is false, the soft
  // keys follow the tapped row only at the next step, when the setter runs anyway.
  bool setterOnPick;
};

template <class T>
int sizeOf(MyVector<T> S::*list) {
  return (GameScr::st().*list).size();
}

// The order is a priority: updateKeyListWindows serves the first open window and returns. The last
// two entries read the same vList, so their flags alone tell which setter applies.
const ListWindow kListWindows[] = {
    {&S::isPaintParty, [] { return sizeOf(&S::vParty); }, [](GameScr& g) { g.setPartyCommand(); },
     false, true},
    {&S::isPaintFindParty, [] { return sizeOf(&S::vPtMap); },
     [](GameScr&) { GameScr::setFindPartyCommand(); }, false, false},
    {&S::isPaintFriend, [] { return sizeOf(&S::vFriend); },
     [](GameScr& g) { g.setFriendCommand(); }, true, true},
    {&S::isPaintEnemies, [] { return sizeOf(&S::vEnemies); },
     [](GameScr& g) { g.setEnemiesCommand(); }, true, true},
    {&S::isPaintCharInMap, [] { return sizeOf(&S::vCharInMap); },
     [](GameScr& g) { g.setCharFocusCommand(); }, false, true},
    {&S::isPaintDunList, [] { return sizeOf(&S::vList); },
     [](GameScr& g) { g.setDunListCommand(); }, false, true},
    {&S::isPaintRankedList, [] { return sizeOf(&S::vList); },
     [](GameScr& g) { g.setRankedListCommand(); }, false, true},
};

}  // namespace

// Rebuilds the panel's soft keys from the tab, the title and the focused slot. The centre key is
// always dropped first, but the left one is cleared only in some branches: where a case breaks
// early, such as tab 0 with a title other than 1, the earlier left key stays.
void GameScr::setLCR() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  const TextTable& t = mResources::t();
  auto key = [](const std::string& caption, int id) {
    return std::make_shared<Command>(caption, id);
  };
  const int tab = s.indexMenu, title = s.indexTitle, slot = s.indexSelect;
  const bool own = viewsOwnChar();
  const bool wide = c.w >= 320, large = c.isTouchControlLargeScreen;
  center.reset();
  // With the focus on the title of these tabs there is nothing to act on. The return also skips
  // the end of the method, so the right key stays as it was.
  if (title == 0 && (tab == 1 || tab == 3 || tab == 4)) {
    left.reset();
    return;
  }
  Char& me = Char::gI();
  const std::shared_ptr<Char> viewed =
      s.currentCharViewInfo ? s.currentCharViewInfo : Char::gIPtr();
  // The own class's skill template at the focused row and the own skill of it (none when the
  // character has not learnt it).
  auto focusedSkill = [&]() -> std::pair<std::shared_ptr<SkillTemplate>, std::shared_ptr<Skill>> {
    // Both ends are checked because the slot may be -1 for no focus, or may lie beyond the class's
    // list. A learnt skill is returned only together with its template, so callers that test the
    // skill may use the template without a test of its own.
    if (slot < 0 || !me.nClass) return {};
    const auto& templates = me.nClass->skillTemplates;
    if (slot >= static_cast<int>(templates.size())) return {};
    const auto& tpl = templates[static_cast<size_t>(slot)];
    return {tpl, tpl ? me.getSkill(tpl) : nullptr};
  };
  // The mount, pet and destiny slots: Get out for the own character, View.
  auto slotKeys = [&](const ItemArray& items, int getOut, int view) {
    left.reset();
    if (title != 1 || slot < 0 || slot >= static_cast<int>(items.size()) ||
        !items[static_cast<size_t>(slot)])
      return;
    if (own) left = key(t.MOVEOUT, getOut);
    // On a large touch screen the key has no caption but still carries its action, so the centre
    // key works there too.
    center = key(large ? std::string() : t.VIEW, view);
  };
  switch (tab) {
    case 0:
      if (title != 1) break;
      // A focused bag item offers its selection, with a separate view key only on screens narrower
      // than 320. An empty cell hides the item details and offers sorting instead.
      if (getItemFocus(3)) {
        left = cmdSelect;
        if (!wide) center = cmdBagView;
      } else {
        s.isPaintItemInfo = false;
        left = cmdBagSort;
      }
      break;
    case 1:
      if (title != 1) break;
      left.reset();
      if (const auto [tpl, skill] = focusedSkill(); skill) {
        // The plus key appears only below the top level: a skill at point 9 with maxPoint 10 gets
        // it, one at 10 does not.
        if (skill->point < tpl->maxPoint) left = key(t.plusCaption, 14001);
        if (SkillTemplate::isActive(tpl->type)) center = key(t.assignCaption, 11081);
      }
      break;
    case 2:
      if (title >= 1) {
        left = key(t.plusCaption, 11084);
        center = key("", 11084);
      }
      break;
    case 3:
      left.reset();
      center = key(t.changeCaption, 110854);
      break;
    case 4:
      if (title != 1) break;
      left.reset();
      if (const auto item = getItemFocus(5)) {
        if (own) left = key(t.SELECT, 11082);
        // Large touch screens show the details at once, so they need no View key; the others wait
        // for the centre key.
        if (large)
          updateItemInfo(5, item);
        else
          center = key(t.VIEW, 11083);
      } else {
        s.isPaintItemInfo = false;
      }
      break;
    case 5: slotKeys(viewed->arrItemMounts, 1516, 1515); break;
    case 6:
      // Each page has its own key rule: page 0 acts on slots like the mounts, page 1 offers plus
      // from title 1 on, page 2 offers plus for a learnt skill below its maximum.
      if (s.biJuuPage == 0) {
        slotKeys(viewed->arrItemViThu, 508, 503);
      } else if (s.biJuuPage == 1) {
        if (title >= 1) left = key(t.plusCaption, 504);
      } else if (s.biJuuPage == 2 && title == 1) {
        left.reset();
        if (const auto [tpl, skill] = focusedSkill(); skill && skill->point < tpl->maxPoint)
          left = key(t.plusCaption, 505);
      }
      break;
    case 7: slotKeys(viewed->arrItemMenhCach, 1518, 1517); break;
    default: break;
  }
  // Only the own character's panel outside tab 6 gets its own close action; otherwise the key
  // closes all windows.
  if (tab == 6 || !own)
    right = cmdCloseAll;
  else
    right = key(t.closeCaption, 11086);
}

// Drops the item details and then recomputes the soft keys for whatever window lies beneath.
void GameScr::closeItemInfo() {
  auto& s = st();
  const bool wide = GameCanvas::st().w >= 320;
  // A narrow screen always hides the details. From 320 wide they stay, for example on the personal
  // panel's tab 0, but go on its tabs from 1 up and on the clan window's tab 0.
  if (!wide || (s.isPaintInfoMe && s.indexMenu >= 1) || (s.isPaintClan && s.indexMenu == 0))
    s.isPaintItemInfo = false;
  s.isUpgradePreview = false;
  if (isPaintUI()) {
    updateCommandForUI();
    // Set after the refresh, so that the right key closes the windows whatever updateCommandForUI
    // left there.
    right = cmdCloseAll;
  } else {
    setLCR();
  }
}

// The order matters: closeItemInfo may replace the right key, and it is the recomputed key that
// runs, not the one shown before.
void GameScr::closeInfoAndRight() {
  closeItemInfo();
  // The local copy keeps the command alive while its own action runs, even if that action replaces
  // the right key.
  if (const std::shared_ptr<Command> key = right) key->performAction();
}

void GameScr::closeInfoAndLeft() {
  closeItemInfo();
  if (const std::shared_ptr<Command> key = left) key->performAction();
}

void GameScr::updateKeyWindows() {
  if (!nav::dialogOpen()) updateKeyZone();
  updateKeyListWindows();
  updateKeyBuyItemUITitle();
  updateKeyInfoMe();
  updateKeyClan();
  updateKeyTask();
}

void GameScr::updateKeyZone() {
  auto& s = st();
  if (!s.isPaintZone || nav::dialogOpen()) return;
  const int n = static_cast<int>(s.zones.size());
  bool moved = true;
  if (nav::pressed(nav::kLeft))
    s.indexSelect = nav::wrap(s.indexSelect - 1, n);
  else if (nav::pressed(nav::kRight))
    s.indexSelect = nav::wrap(s.indexSelect + 1, n);
  else if (nav::pressed(nav::kDown)) {
    // A move past the end is ignored, not wrapped: with 10 zones in 6 columns, down from 5 would
    // reach 11, so the focus stays.
    if (s.indexSelect + zoneColumns < n) s.indexSelect += zoneColumns;
  } else if (nav::pressed(nav::kUp)) {
    if (s.indexSelect - zoneColumns >= 0) s.indexSelect -= zoneColumns;
  } else
    moved = false;
  if (moved) {
    // The scroll works in rows: zone 13 in 6 columns is row 2. A column count not yet set gives
    // row 0 instead of a division by zero.
    nav::scrollTo(s.scrMain, s.columns > 0 ? s.indexSelect / s.columns : 0);
    nav::clearInput();
  }
  if (auto p = nav::pick(s.scrMain)) s.indexSelect = *p;
}

void GameScr::updateKeyListWindows() {
  auto& s = st();
  if (s.isPaintAuctionBuy) {
    if (auto p = nav::pick(s.scrMain)) {
      const int n = static_cast<int>(s.arrItemStands.size());
      // A tap past the last stand clears the focus to -1 and leaves the title alone; the commands
      // are recomputed in both cases.
      s.indexSelect = *p >= n ? -1 : *p;
      if (s.indexSelect >= 0) s.indexTitle = 1;
      updateCommandForUI();
    }
    return;
  }
  for (const ListWindow& w : kListWindows) {
    if (!(s.*w.open)) continue;
    const int n = w.size();
    // An empty party moves nothing and refreshes no key.
    if (!(w.open == &S::isPaintParty && n == 0)) {
      const bool down = nav::pressed(nav::kDown), up = nav::pressed(nav::kUp);
      if (w.wrap) {
        // With indexRowMax 5, down from row 4 gives 0 and up from row 0 gives 4. A focus of -1
        // left by a tap past the end goes to 0 on down and to 4 on up.
        if (down) s.indexRow = s.indexRow + 1 >= s.indexRowMax ? 0 : s.indexRow + 1;
        if (up) s.indexRow = s.indexRow - 1 < 0 ? s.indexRowMax - 1 : s.indexRow - 1;
      } else {
        if (down) s.indexRow = nav::clamp(s.indexRow + 1, n);
        if (up) s.indexRow = nav::clamp(s.indexRow - 1, n);
      }
      if (down || up) nav::scrollTo(s.scrMain, s.indexRow);
      // Runs at every step while the window is open, not only after a key, so the soft keys also
      // follow a list that changes under the focus.
      w.setter(*this);
    }
    // Taps are left to a dialog or popup menu lying over the window. The arrow keys above have no
    // such test.
    if (!nav::dialogOpen() && !nav::menuShown()) {
      if (auto p = nav::pick(s.scrMain)) {
        // The size is asked for again because the setter may have run since n was read. On an
        // empty list even row 0 is past the end and gives -1.
        s.indexRow = *p >= w.size() ? -1 : *p;
        if (w.setterOnPick) w.setter(*this);
      }
    }
    nav::clearInput();
    return;
  }
}

void GameScr::updateKeyTask() {
  auto& s = st();
  if (!s.isPaintTask) return;
  if (s.indexTitle == 0) {
    if (nav::pressed(nav::kDown)) {
      s.indexTitle = 1;
      // No row is focused in the step that enters the list; the next step turns -1 into row 0
      // before it reads the row keys.
      s.indexRow = -1;
      nav::resetView(s.scrMain);
      nav::resetView(s.scrInfo);
    }
  } else {
    if (s.indexRow < 0) s.indexRow = 0;
    nav::listRowKeys(s.indexRow, s.indexTitle, s.indexRowMax);
    nav::scrollTo(s.scrMain, s.indexRow);
  }
  if (auto p = nav::pick(s.scrMain)) {
    s.indexRow = *p;
    s.indexTitle = 1;
  }
}

void GameScr::openCharInMap() {
  auto& s = st();
  const auto& c = GameCanvas::st();
  // Must come first: it closes the open windows, and the flag, size and right key set below belong
  // to the new one.
  resetButton();
  if (cLastFocusID >= 1) {
    s.indexRow = Char::getIndexChar(cLastFocusID);
  } else {
    s.indexRow = 0;
    cLastFocusID = -1;
  }
  s.isPaintCharInMap = true;
  windowKeyLock = true;
  if (c.w == 128 || c.h < 209) {
    s.popupW = 126;
    s.popupH = 160;
    s.popupX = s.gW2 - 63;
  } else {
    s.popupW = 175;
    s.popupH = 200;
    s.popupX = s.gW2 - 87;
  }
  // Centres the window vertically; at width 128 the height is 160, so the 80 is its half as well.
  s.popupY = c.w == 128 ? s.gH2 - 80 : s.gH2 - s.popupH / 2;
  if (c.h < 251) s.popupY -= 10;
  if (c.isTouchControlLargeScreen && !isSmallUI() && isCurrent()) {
    s.popupW = 310;
    s.popupX = s.gW / 2 - 155;
  }
  // The limits build on one another: -10 is the floor for low screens, 0 from a height of 209, and
  // 10 at exactly 208. With gH2 at 104 and a height of 209, the top is 104 - 100 - 10 = -6 and is
  // raised to 0.
  if (s.popupY < -10) s.popupY = -10;
  if (c.h >= 209 && s.popupY < 0) s.popupY = 0;
  if (c.h == 208 && s.popupY < 10) s.popupY = 10;
  right = cmdCloseAll;
}

void GameScr::stepSkillBarCursor() {
  auto& s = st();
  const auto& bar = s.onScreenSkill;
  const int n = static_cast<int>(bar.size());
  int filled = 0;
  for (const auto& k : bar) filled += k != nullptr;
  // With fewer than two skills on the bar there is nothing to step between.
  if (filled < 2) return;
  if (!s.isSkillBarCursor || skillBarSlot == -1) {
    s.isSkillBarCursor = true;
    const auto& mine = Char::gI().myskill;
    // The first step starts from the skill in use, so the cursor lands on the slot after it. There
    // is no break: if the skill sits in two slots, the later one counts. If it is in none, the old
    // slot stays, and -1 becomes 0 below.
    for (int i = 0; i < n; ++i)
      if (mine && bar[static_cast<size_t>(i)] == mine) skillBarSlot = i;
  }
  ++skillBarSlot;
  // An empty slot sends the cursor back to 0 instead of being skipped: on a bar of A, B, empty, C
  // the steps go 0, 1, 0. Slot 0 may itself be empty, which useSkillBarSkill checks.
  if (skillBarSlot < 0 || skillBarSlot >= n || !bar[static_cast<size_t>(skillBarSlot)])
    skillBarSlot = 0;
  center = std::make_shared<Command>("", 11059);
}

void GameScr::stopAutoFight() {
  st().auto_ = 0;
  standFireToggle = false;
  Char::gI().standFire = false;
}

// Counts the grid cells of the open window. Later matches override earlier ones: shop list, then
// box, then bag, then the fixed sizes of the working windows.
int GameScr::gridCellCount() {
  auto& s = st();
  int n = 0;
  try {
    const ItemArray* shop = nullptr;
    if (s.isPaintEliteShop) {
      shop = &s.arrItemElites;
    } else if (s.isPaintStore) {
      switch (s.indexMenu) {
        case 1: shop = &s.arrItemBook; break;
        case 2:
        case 52: shop = &s.arrItemFashion; break;
        default: shop = &s.arrItemStore; break;
      }
    } else {
      for (const ShopWindow& w : kShops)
        if (s.*w.open) {
          shop = &(s.*w.list);
          break;
        }
    }
    // Rounded up so that the last row is complete; 32 items in 6 columns give 36 cells.
    if (shop) n = wholeRows(shop->size(), s.columns);
    Char& me = Char::gI();
    if (s.isPaintBox) n = static_cast<int>(me.arrItemBox.size());
    // Outside the store, tab 1 counts the bag, even if a shop list or the box was counted before.
    if (s.indexMenu == 1 && !s.isPaintStore) n = static_cast<int>(me.arrItemBag.size());
  } catch (const std::exception& e) {
    // After a failure n keeps the value reached so far, and the minimum at the end still gives a
    // usable grid.
    printBoundary("GameScr.gridCellCount", e);
  }
  if ((s.isPaintUpPearl || s.isPaintLuyenThach || s.isPaintSplit || s.isPaintTinhLuyen ||
       s.isPaintDichChuyen || s.isPaintLuyenNgoc || s.isPaintKhamNgoc) &&
      s.indexMenu == 0)
    return 24;
  if ((s.isPaintSocket || s.isPaintUpGrade || s.isPaintDotPha || s.isPaintConvert) &&
      s.indexMenu == 0)
    return 18;
  // Short or empty lists still show 30 cells.
  return std::max(n, 30);
}

void GameScr::useSkillBarSkill() {
  const auto& bar = st().onScreenSkill;
  // The slot may be -1 before the cursor's first use, or beyond a bar that has since become
  // shorter; an empty slot does nothing.
  if (skillBarSlot >= 0 && skillBarSlot < static_cast<int>(bar.size()))
    if (const auto& k = bar[static_cast<size_t>(skillBarSlot)]) useSkill(k, false, true);
}

}  // namespace qel
