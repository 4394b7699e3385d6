// The item windows' keys: the area rules of the focused window (the details lines, the auto-play
// switch panel's values, the trade grids, the card flip, the market list, the slot windows and
// the generic grid) and the title row's soft keys and tabs. The pointer half follows in
// GameScr_nav_pointer.cpp.
#include <algorithm>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "screen/GameScr_nav_kit.h"
#include "ui/Command.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Char_switches.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

using ItemArray = std::vector<std::shared_ptr<Item>>;

// Moves the focus in the item windows by key and picks the soft keys that fit it.
// updateKeyBuyItemUITitle sends the keys to itemTitleKeys when indexTitle is 0 and to itemAreaKeys
// when it is higher, then lets the pointer act. Each window shown has its own area rule, with
// itemGridKeys as the fallback for plain grids. Tab changes go through itemTabStep, which resets
// the focus and the views before itemTabLoad gets the new tab's contents.
constexpr int kMarketCategories = 11;
constexpr int kTradeCells = 12;

int heldCount(const ItemArray& items) {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [](const auto& i) { return i != nullptr; }));
}

// On tab 0 these windows have two slots at level 1, between the title at 0 and the bag grid at 2.
bool twoSlotWindow(const GameScrState& s) {
  return s.isPaintDelivery || s.isPaintSocket || s.isPaintUpGrade || s.isPaintDotPha ||
         s.isPaintConvert;
}

// The same three levels, but level 1 is a single slot, so left and right do nothing there.
bool oneSlotWindow(const GameScrState& s) {
  return s.isPaintSplit || s.isPaintTinhLuyen || s.isPaintDichChuyen || s.isPaintLuyenNgoc ||
         s.isPaintKhamNgoc;
}

// The windows whose bag grid leads up to their slots on tab 0.
bool slotsAboveGrid(const GameScrState& s) {
  return s.isPaintSocket || s.isPaintUpGrade || s.isPaintDotPha || s.isPaintSplit ||
         s.isPaintTinhLuyen || s.isPaintDichChuyen || s.isPaintConvert || s.isPaintLuyenNgoc ||
         s.isPaintKhamNgoc;
}

// The windows whose tab 1 offers no "Sort" key.
bool tabOneUnsorted(const GameScrState& s) {
  return s.isPaintStore || s.isPaintEliteShop || s.isPaintUpPearl || s.isPaintLuyenThach ||
         s.isPaintUpGrade || s.isPaintDotPha || s.isPaintConvert || s.isPaintSplit ||
         s.isPaintTinhLuyen || s.isPaintDichChuyen || s.isPaintTrade || s.isPaintAuctionBuy ||
         s.isPaintAuctionSale || s.isPaintLuyenNgoc || s.isPaintKhamNgoc || s.isPaintSocket ||
         s.isPaintDelivery || s.isPaintGemRoast || s.isPaintGemExtract || s.isPaintBox;
}

}  // namespace

// True for nine of item 455 or nine of 456, or for exactly one stone with three of a matching
// kind. One stone of id 10 passes with three of 455 but not with three of 456, which needs id 11
// or higher. Empty slots are skipped, and stoneId counts only when there is a single stone, so the
// last one seen is enough.
bool GameScr::stoneRuleHolds(const std::vector<std::shared_ptr<Item>>& slots) {
  int low = 0, mid = 0, stones = 0, stoneId = -1;
  for (const auto& item : slots) {
    if (!item || !item->template_) continue;
    const int id = item->template_->id;
    if (id == 455)
      ++low;
    else if (id == 456)
      ++mid;
    else if (item->template_->type == ItemTemplate::kStone) {
      ++stones;
      stoneId = id;
    }
  }
  return low >= 9 || mid >= 9 || (stones == 1 && stoneId >= 10 && low >= 3) ||
         (stones == 1 && stoneId >= 11 && mid >= 3);
}

void GameScr::updateKeyBuyItemUITitle() {
  auto& s = st();
  if (nav::dialogOpen() || !isPaintUI()) return;
  if (s.indexTitle >= 1)
    itemAreaKeys();
  else if (s.indexTitle == 0)
    itemTitleKeys();
  // Tested again because the keys above may have opened a menu or dialog, which must not receive
  // the same input.
  if (!nav::menuShown() && !nav::dialogOpen())
    itemPointer();
  else
    nav::clearInput();
}

void GameScr::itemAreaKeys() {
  auto& s = st();
  const bool up = nav::pressed(nav::kUp), down = nav::pressed(nav::kDown),
             leftKey = nav::pressed(nav::kLeft), rightKey = nav::pressed(nav::kRight);
  const bool any = up || down || leftKey || rightKey;
  // Both keys are cleared first, so none belonging to the former cell is left if
  // updateCommandForUI sets no new one.
  auto refresh = [this] {
    left.reset();
    center.reset();
    updateCommandForUI();
  };
  // The details panel takes the up and down keys for its lines; on the large-screen touch
  // layout it stands beside the window, whose focus left and right still move.
  const bool besideWindow =
      GameCanvas::st().isTouchControlLargeScreen && (leftKey || rightKey) && !up && !down;
  if (s.isPaintItemInfo && !besideWindow) {
    if (nav::wrapRowKeys(s.indexRow, s.indexRowMax)) nav::scrollTo(s.scrInfo, s.indexRow);
  } else if (s.isPaintAuto) {
    if (nav::wrapRowKeys(s.indexRow, switches::kSwitchLines)) nav::scrollTo(s.scrMain, s.indexRow);
    // Left and right change the value on the focused line and never move the focus.
    if (leftKey) switches::stepValue(s.indexRow, -1);
    if (rightKey) switches::stepValue(s.indexRow, 1);
  } else if (s.isPaintTrade && s.indexMenu == 0) {
    if (!any) return;
    int& i = s.indexSelect;
    // Level 1 is the player's own grid and level 2 the other one beside it, each with 12 cells in
    // rows of three.
    const bool own = s.indexTitle == 1;
    if (rightKey) {
      // Right from the last column crosses to the same row of the other grid: own cell 5 leads to
      // cell 3 there, and left from that cell leads back to 5.
      if (own && i % 3 == 2) {
        s.indexTitle = 2;
        i -= 2;
      } else {
        // The own grid needs no wrap here, since its last cell, 11, is in the last column and was
        // handled above. The other grid wraps from 11 to 0.
        i = own ? i + 1 : (i + 1 >= kTradeCells ? 0 : i + 1);
      }
    } else if (leftKey) {
      if (!own && i % 3 == 0) {
        s.indexTitle = 1;
        i += 2;
      } else {
        i = i - 1 < 0 ? kTradeCells - 1 : i - 1;
      }
    } else if (down) {
      if (i + 3 < kTradeCells) i += 3;
    } else if (up) {
      // Up from the top row leaves the grid for the title row and starts again at cell 0.
      if (i < 3) {
        s.indexTitle = 0;
        i = 0;
      } else {
        i -= 3;
      }
    }
    refresh();
  } else if (s.isPaintLatHinh) {
    // A grid of three by three, cells 0 to 8. Left and right wrap round the whole grid, while up
    // and down stop at its edges: down from 5 gives 8, and from 6 nothing moves.
    int& i = s.indexSelect;
    if (up && i - 3 >= 0) i -= 3;
    if (down && i < 6) i += 3;
    if (leftKey) i = i - 1 < 0 ? 8 : i - 1;
    if (rightKey) i = i + 1 > 8 ? 0 : i + 1;
  } else if (s.isPaintAuctionSale && s.indexMenu == 0) {
    // The three levels, 0 to 2, are stepped without wrapping.
    if (up) s.indexTitle = std::max(s.indexTitle - 1, 0);
    if (down) s.indexTitle = std::min(s.indexTitle + 1, 2);
    updateCommandForUI();
  } else if (s.isPaintAuctionBuy) {
    const int n = static_cast<int>(s.arrItemStands.size());
    if (n > 0 && any) {
      int& i = s.indexSelect;
      if (up) {
        // Up from the first entry leaves -1, meaning no entry, and gives the focus to the title
        // row.
        if (--i == -1) s.indexTitle = 0;
      } else if (down) {
        i = i + 1 >= n ? 0 : i + 1;
      } else if (leftKey) {
        // Left and right jump five entries, and a jump past an end lands on the opposite end: of
        // 12 entries, left from 3 gives 11 and right from 8 gives 0.
        i = i - 5 < 0 ? n - 1 : i - 5;
      } else if (rightKey) {
        i = i + 5 >= n ? 0 : i + 5;
      }
      nav::scrollTo(s.scrMain, i);
      updateCommandForUI();
    }
    nav::clearInput();
  } else if (twoSlotWindow(s) && s.indexTitle == 1 && s.indexMenu == 0) {
    if (!any) return;
    if (up) {
      s.indexTitle = 0;
      s.indexSelect = 0;
    } else if (down) {
      s.indexTitle = 2;
      s.indexSelect = 0;
    } else if (leftKey) {
      // With two slots, 0 and 1, either direction switches to the other one.
      s.indexSelect = s.indexSelect - 1 < 0 ? 1 : s.indexSelect - 1;
    } else {
      s.indexSelect = s.indexSelect + 1 > 1 ? 0 : s.indexSelect + 1;
    }
    refresh();
  } else if (oneSlotWindow(s) && s.indexTitle == 1 && s.indexMenu == 0) {
    if (up || down) {
      s.indexTitle = up ? 0 : 2;
      s.indexSelect = 0;
      refresh();
    }
    nav::clearInput();
  } else if ((s.isPaintGemRoast || s.isPaintGemExtract) && s.indexMenu == 0) {
    if (up) s.indexTitle = std::max(s.indexTitle - 1, 0);
    if (down) s.indexTitle = std::min(s.indexTitle + 1, 1);
    updateCommandForUI();
  } else {
    itemGridKeys();
  }
}

void GameScr::itemGridKeys() {
  auto& s = st();
  const int n = gridCellCount(), c = s.columns;
  int& i = s.indexSelect;
  if (nav::pressed(nav::kLeft)) {
    i = i - 1 < 0 ? n - 1 : i - 1;
  } else if (nav::pressed(nav::kRight)) {
    i = i + 1 >= n ? 0 : i + 1;
  } else if (nav::pressed(nav::kDown)) {
    // Down moves only if a cell lies directly below: with 10 cells in 6 columns, 3 goes to 9 but 4
    // stays.
    if (i + c <= n - 1) i += c;
  } else if (nav::pressed(nav::kUp)) {
    if (i >= 0 && i < c) {
      // On tab 0 of these windows the slots stand between the grid and the title, so up stops
      // there first.
      if (slotsAboveGrid(s) && s.indexMenu == 0) {
        s.indexTitle = 1;
      } else {
        s.indexTitle = 0;
      }
      i = 0;
    } else if (i - c >= 0) {
      i -= c;
    }
  } else {
    // Without a direction key the soft keys and the scroll position stay untouched.
    return;
  }
  left.reset();
  center.reset();
  updateCommandForUI();
  // The view scrolls by rows, so cell 13 of 6 columns gives row 2; the test avoids a division by
  // zero when no columns are set.
  nav::scrollTo(s.scrMain, c > 0 ? i / c : 0);
}

// Rebuilds the keys from nothing on each call. Later rules overwrite earlier ones, so their order
// decides which caption wins.
void GameScr::itemTitleKeys() {
  auto& s = st();
  left.reset();
  center.reset();
  // The card window has neither title keys nor tabs to step through.
  if (s.isPaintLatHinh) return;
  const TextTable& t = mResources::t();
  auto key = [](const std::string& caption, int id) {
    return std::make_shared<Command>(caption, id);
  };
  const int tab = s.indexMenu;
  if (s.isPaintBox && s.svTitle.empty()) {
    if (tab == 0) left = key(t.MENU, 11115);
    if (tab == 1) left = key(t.MENU, 11116);
  }
  if (s.isPaintTrade && tab == 1 && s.typeTrade == 0) left = cmdTradeSendMoney;
  if (tab == 1 && !tabOneUnsorted(s)) left = key(t.SORT, 110221);
  if ((s.isPaintTinhLuyen || s.isPaintDichChuyen) && tab == 1) {
    const auto& bag = Char::gI().arrItemBag;
    // The index may lie outside the bag or point at an empty cell, so both are ruled out before a
    // Select key is offered.
    const bool held = s.indexSelect >= 0 && s.indexSelect < static_cast<int>(bag.size()) &&
                      bag[static_cast<size_t>(s.indexSelect)];
    if (held) {
      left = key(t.SELECT, s.isPaintTinhLuyen ? 11106 : 1606);
    } else {
      left.reset();
      // With no item in the cell there is nothing left for the details to show.
      s.isPaintItemInfo = false;
    }
  }
  if (tab == 0) {
    if (s.isPaintLuyenThach && stoneRuleHolds(s.arrItemUpPeal)) left = key(t.BEGIN, 1600);
    if (s.isPaintUpPearl && heldCount(s.arrItemUpPeal) >= 2) left = key(t.BEGIN, 11062);
    const bool materials = heldCount(s.arrItemUpGrade) >= 1;
    // Both keys start the same action; the center one has no caption.
    auto start = [&](int id) {
      center = key("", id);
      left = key(t.BEGIN, id);
    };
    if (s.isPaintUpGrade && s.itemUpGrade && materials) start(110981);
    if (s.isPaintDotPha && s.itemUpGrade && materials) start(110982);
    if (s.isPaintSocket && s.itemUpGrade && s.itemSplit && materials) start(341);
    // Selling needs an item, some text in the input field and at least 5000 xu.
    if (s.isPaintAuctionSale && s.itemSell && textField && !textField->text.empty() &&
        Char::gI().xu >= 5000)
      left = key(t.SALE, 15002);
    if (s.isPaintConvert) {
      // Every slot must be filled, and a list without slots does not count as full.
      const bool full = !s.arrItemConvert.empty() &&
                        heldCount(s.arrItemConvert) == static_cast<int>(s.arrItemConvert.size());
      left = full ? key(t.BEGIN, 140131) : nullptr;
    }
    if (s.isPaintSplit && s.itemSplit && s.itemSplit->upgrade >= 1) left = key(t.BEGIN, 11105);
    if (s.isPaintTrade && s.typeTrade == 0) left = cmdTradeLock;
    // Accepting is offered only at stage 1, with typeTradeOrder at 1 or more, and once the clock
    // divided by 1000 has reached timeTrade.
    if (s.isPaintTrade && s.typeTrade == 1 && s.typeTradeOrder >= 1 &&
        Clock::now() / 1000 >= s.timeTrade)
      left = cmdTradeAccept;
  }
  // Enters the area at its first cell with no details row, and then replaces the title's keys with
  // those of that cell.
  if (nav::pressed(nav::kDown)) {
    s.indexTitle = 1;
    s.indexSelect = 0;
    s.indexRow = -1;
    nav::resetView(s.scrMain);
    nav::resetView(s.scrInfo);
    updateCommandForUI();
  }
  if (nav::pressed(nav::kLeft)) itemTabStep(-1);
  if (nav::pressed(nav::kRight)) itemTabStep(1);
}

int GameScr::itemTabWrap(int tab) {
  auto& s = st();
  if (s.isPaintAuctionBuy) return nav::wrap(tab, kMarketCategories);
  // These windows have a single tab, so any step leads back to it.
  if (s.isPaintEliteShop || s.isPaintAuto) return 0;
  // The store's four tabs, the clan store the last (the server's tab 52 steps to tab 0).
  if (s.isPaintStore) return nav::wrap(tab, 4);
  return nav::wrap(tab, 2);
}

void GameScr::itemTabLoad() {
  auto& s = st();
  if (s.isPaintAuctionBuy) {
    Service::gI().menu(0, 28, 0, s.indexMenu);
    // The former category's entries go at once, so they cannot be chosen while the new ones are
    // awaited.
    s.arrItemStands.clear();
    s.arrItemStandsHeld = false;
    // Replaces the 0 set by itemTabStep: no entry is chosen in the emptied list.
    s.indexSelect = -1;
  }
  if (s.isPaintStore) getCurrentStoreData();
  // Requested only while the list is empty, so items already received are kept.
  if (s.isPaintEliteShop && s.indexMenu == 0 && s.arrItemElites.empty())
    Service::gI().requestItem(35);
}

void GameScr::itemTabStep(int step) {
  auto& s = st();
  s.indexSelect = 0;
  s.indexRow = -1;
  nav::resetView(s.scrMain);
  nav::resetView(s.scrInfo);
  s.indexMenu = itemTabWrap(s.indexMenu + step);
  left.reset();
  center.reset();
  // Comes last because it reads the new indexMenu and may overwrite the indexSelect reset above.
  itemTabLoad();
}

}  // namespace qel
