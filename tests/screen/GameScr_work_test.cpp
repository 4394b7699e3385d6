// The crafting windows' working slots: every Get out and its way back to the bag, the Start and
// Get out menus, the delivery and transfer placements, the delivery request and the equipment
// and skill-key menus.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/mFont.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

using test::Key;
using test::keyOf;
using test::request;
using test::Sent;
using Entries = std::vector<Key>;
using S = GameScrState;

// Bag slots run from 0 to 29, so an item built with index kBag names the first slot outside the
// bag.
constexpr int kBag = 30;

// Makes an item that remembers its bag slot in indexUI but does not put it there: the caller
// stores it in the bag or in a working slot. Get out later reads indexUI to find the way back, so
// the index matters even while the bag slot itself is empty.
std::shared_ptr<Item> bagItem(int slot, int templateId = 1, int upgrade = 0) {
  auto item = std::make_shared<Item>();
  item->typeUI = 3;
  item->indexUI = slot;
  item->upgrade = upgrade;
  item->template_ = std::make_shared<ItemTemplate>();
  item->template_->id = static_cast<int16_t>(templateId);
  return item;
}

// The tests set the state fields by hand, fire one action id through actionPerform, then read the
// fields, the soft keys, the menu or the sent requests. The state outlives a table row, so a test
// that loops over rows calls reset before setting up the next one.
class WorkSlotsTest : public test::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    reset();
  }
  // Every working slot empty, no window open, no dialog, the soft keys empty.
  static void reset() {
    // The arrays are replaced, not just emptied, because some rows clear one or give it another
    // length: delivery shrinks arrItemSplit from 24 to 18, for example. The next row then starts
    // again from the usual lengths.
    me().arrItemBag = ItemArray(kBag);
    auto& s = scr();
    s.isPaintSplit = s.isPaintTinhLuyen = s.isPaintDichChuyen = s.isPaintLuyenNgoc = false;
    s.itemUpGrade = s.itemSplit = nullptr;
    s.typeTrade = 0;
    s.indexSelect = 0;
    canvas().currentDialog = nullptr;
    screen().left.reset();
    screen().center.reset();
    s.arrItemUpGrade = ItemArray(18);
    s.arrItemSplit = ItemArray(24);
    s.arrItemUpPeal = ItemArray(24);
    s.arrItemConvert = ItemArray(3);
    s.arrItemTradeMe = ItemArray(12);
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // Returns the requests sent while the action ran, so an empty result means the action stayed
  // local. Callers that check only the state drop the result.
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  // The item of bag slot `slot` moved into a working slot, as a placement leaves it.
  static std::shared_ptr<Item> moved(std::shared_ptr<Item>& into, int slot) {
    // The bag is left untouched, so the slot named by indexUI stays empty unless the test fills
    // it. The working slot and the returned pointer share one item, which lets a test follow that
    // very object back to the bag.
    into = bagItem(slot);
    return into;
  }
  static Entries menu() {
    // Reads whatever menu was started last; reset does not clear it, so an action must have opened
    // a menu before this is compared.
    Entries out;
    for (const auto& c : canvas().menu->menuItems->snapshot()) out.push_back(keyOf(c));
    return out;
  }
  static bool okShows(const std::string& text) {
    // The dialog holds wrapped lines, not the plain text, so the expected text is wrapped at the
    // same width: the canvas width less both paddings and 40 more. It must also be the current
    // dialog, since msgdlg may still hold the lines of an earlier notice.
    const MsgDlg& dlg = *canvas().msgdlg;
    return canvas().currentDialog == canvas().msgdlg &&
           dlg.info == mFont::tahoma_7b_white().wrapText(text, canvas().w - 2 * dlg.padLeft - 40);
  }
  static void fillBag() {
    // Template 2 instead of the default 1 sets these items apart from the one being moved.
    for (int k = 0; k < kBag; ++k) me().arrItemBag[static_cast<size_t>(k)] = bagItem(k, 2);
  }
};

// Each Get out on its own slot: the item back in its bag slot, that slot alone emptied.
TEST_F(WorkSlotsTest, EveryGetOutTakesItsOwnSlotBack) {
  // The slot is a function returning a reference, so one accessor can place the item before the
  // action and read the slot again after it.
  struct Case {
    const char* what;
    int id;
    int focus;
    std::function<std::shared_ptr<Item>&(S&)> slot;
  };
  // Builds the accessor for one index of an array member. The written return type is needed: a
  // plain auto return would drop the reference and hand out a copy, and moved could not write into
  // the slot.
  auto entry = [](ItemArray S::*a, size_t k) {
    return [a, k](S& s) -> std::shared_ptr<Item>& { return (s.*a)[k]; };
  };
  auto one = [](std::shared_ptr<Item> S::*m) {
    return [m](S& s) -> std::shared_ptr<Item>& { return s.*m; };
  };
  // The focus goes into indexSelect. Conversion shows the two ways of choosing a slot: 14014 takes
  // the focused index 1, while 140151 empties index 2 although the focus is 0.
  const Case cases[] = {
      {"grid of the refine window", 1605, 4, entry(&S::arrItemSplit, 4)},
      {"delivery focused slot", 402, 3, entry(&S::arrItemSplit, 3)},
      {"stone training slot", 111071, 7, entry(&S::arrItemUpPeal, 7)},
      {"upgrade material slot 17", 111001, 17, entry(&S::arrItemUpGrade, 17)},
      {"upgrade main slot", 11034, 0, one(&S::itemUpGrade)},
      {"conversion first row", 14014, 1, entry(&S::arrItemConvert, 1)},
      {"conversion second row with focus 0", 140151, 0, entry(&S::arrItemConvert, 2)},
      {"own trade offer", 11037, 5, entry(&S::arrItemTradeMe, 5)},
      {"socketing gem", 339, 0, one(&S::itemSplit)},
      {"socketing main", 340, 0, one(&S::itemUpGrade)},
      {"socketing material slot 5", 343, 5, entry(&S::arrItemUpGrade, 5)},
      {"work slot", 11035, 0, one(&S::itemSplit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& s = scr();
    // Neighbours in every working slot stay where they are.
    s.itemUpGrade = bagItem(20);
    // These neighbours show a Get out that reaches too far. Index 6 is used because no row works
    // on it. Where the tested slot already has a neighbour, as in the single slots and the
    // conversion rows, moved replaces it.
    s.itemSplit = bagItem(21);
    for (size_t k = 0; k < 3; ++k) s.arrItemConvert[k] = bagItem(22);
    s.arrItemUpGrade[6] = s.arrItemSplit[6] = s.arrItemUpPeal[6] = s.arrItemTradeMe[6] =
        bagItem(23);
    const auto item = moved(c.slot(s), 9);
    s.indexSelect = c.focus;
    // A known command in the left key acts as a marker: it must be gone afterwards, which shows
    // that the action renewed the soft keys.
    screen().left = screen().cmdCloseAll;
    EXPECT_TRUE(act(c.id).empty());
    EXPECT_EQ(c.slot(s), nullptr);
    EXPECT_EQ(me().arrItemBag[9], item);
    EXPECT_EQ(item->indexUI, 9);
    // Counts filled entries over the five arrays. Seven neighbours were set: three in conversion
    // and index 6 of the other four. Action 1605 fills and empties index 4, leaving 7; 14014
    // empties one of the three conversion entries, leaving 6; 11035 also clears arrItemSplit[6],
    // leaving 6.
    int left = 0;
    for (const auto* a : {&s.arrItemUpGrade, &s.arrItemSplit, &s.arrItemUpPeal, &s.arrItemConvert,
                          &s.arrItemTradeMe})
      for (const auto& it : *a) left += it != nullptr;
    // The work slot's Get out empties the grid of a window that keeps none.
    EXPECT_EQ(left, 7 - (c.id == 14014 || c.id == 140151 ? 1 : 0) - (c.id == 11035 ? 1 : 0));
    EXPECT_EQ(s.itemUpGrade != nullptr, c.id != 11034 && c.id != 340);
    EXPECT_EQ(s.itemSplit != nullptr, c.id != 339 && c.id != 11035);
    EXPECT_NE(keyOf(screen().left), keyOf(screen().cmdCloseAll));
  }
}

// The way back to the bag shared by every Get out.
TEST_F(WorkSlotsTest, GetOutNeverOverwritesAnotherItem) {
  // landsIn is the bag slot expected to receive the item, or -1 when it has to stay in the working
  // slot.
  struct Case {
    const char* what;
    int there;  // 0 empty, 1 the item itself, 2 another item, 3 bag full
    int landsIn;
  };
  const Case cases[] = {
      {"own slot free", 0, 9},
      {"the same item there", 1, 9},
      {"another item there", 2, 0},
      {"bag full", 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    const auto item = moved(scr().arrItemSplit[2], 9);
    // The order counts: fillBag also writes slot 9, and the other item then replaces that entry,
    // so the bag stays full while slot 9 holds an object the test can recognise.
    if (c.there == 3) fillBag();
    const auto other = bagItem(9, 2);
    if (c.there == 1) me().arrItemBag[9] = item;
    if (c.there >= 2) me().arrItemBag[9] = other;
    scr().indexSelect = 2;
    act(1605);
    // With no free slot the item must stay where it was, or it would be lost, and the player gets
    // a notice.
    if (c.landsIn < 0) {
      EXPECT_EQ(scr().arrItemSplit[2], item);
      EXPECT_TRUE(okShows(mResources::t().bagFullNotice));
    } else {
      EXPECT_EQ(scr().arrItemSplit[2], nullptr);
      EXPECT_EQ(me().arrItemBag[static_cast<size_t>(c.landsIn)], item);
      // The index follows the item. With slot 9 taken by another item, it lands in the first free
      // slot, 0, and its indexUI changes from 9 to 0; a stale 9 would point at the other item.
      EXPECT_EQ(item->indexUI, c.landsIn);
    }
    if (c.there >= 2) {
      EXPECT_EQ(me().arrItemBag[9], other);
    }
  }
}

// Refused Get outs must leave the offer, the bag, the work slot and even the left key as they
// were, unlike a successful one, which renews the keys.
TEST_F(WorkSlotsTest, GetOutThatChangesNothing) {
  struct Case {
    const char* what;
    int id;
    std::function<void(S&)> set;
  };
  // The bounds are tested just past their ends: focus 3 on the three conversion entries, focus -1,
  // and bag slot 30 of a bag ending at 29.
  const Case cases[] = {
      {"empty slot", 1605, [](S&) {}},
      {"missing array", 111071, [](S& s) { s.arrItemUpPeal.clear(); }},
      {"focus outside the array", 14014, [](S& s) { s.indexSelect = 3; }},
      {"negative focus", 111001, [](S& s) { s.indexSelect = -1; }},
      {"bag slot outside the bag", 11035, [](S& s) { s.itemSplit = bagItem(kBag); }},
      {"offer after the lock", 11037, [](S& s) { s.typeTrade = 1; }},
      {"offer after the accept", 11037, [](S& s) { s.typeTrade = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& s = scr();
    // The offer sits under focus 0 and its bag slot 8 is free, so in the two trade rows only
    // typeTrade stands in the way of the Get out. The row's own changes come after, so that they
    // win.
    s.arrItemTradeMe[0] = bagItem(8);
    s.indexSelect = 0;
    c.set(s);
    // Copies taken after the row's setup. The arrays hold shared pointers, so comparing them
    // checks that the same objects are in the same places, not just equal items.
    const auto work = s.itemSplit;
    const ItemArray offer = s.arrItemTradeMe, bag = me().arrItemBag;
    screen().left = screen().cmdCloseAll;
    EXPECT_TRUE(act(c.id).empty());
    EXPECT_EQ(s.arrItemTradeMe, offer);
    EXPECT_EQ(me().arrItemBag, bag);
    EXPECT_EQ(s.itemSplit, work);
    EXPECT_EQ(screen().left, screen().cmdCloseAll);
  }
}

// The work item always returns to the bag, but the grid depends on the open window: stone split
// drops its grid entries, while refine and transfer keep theirs.
TEST_F(WorkSlotsTest, WorkSlotGetOutEmptiesThePreviewOnly) {
  struct Case {
    const char* what;
    bool S::*open;
    bool keepsGrid;
  };
  const Case cases[] = {
      {"stone split", &S::isPaintSplit, false},
      {"refine", &S::isPaintTinhLuyen, true},
      {"transfer", &S::isPaintDichChuyen, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& s = scr();
    s.*c.open = true;
    const auto work = moved(s.itemSplit, 4);
    s.arrItemSplit[0] = bagItem(5);
    s.arrItemSplit[1] = bagItem(6);
    act(11035);
    EXPECT_EQ(me().arrItemBag[4], work);
    EXPECT_EQ(s.arrItemSplit[0] != nullptr, c.keepsGrid);
    EXPECT_EQ(me().arrItemBag[5], nullptr);  // the grid is never handed back here
    // The keys left by the action are saved, cleared and computed again by updateCommandForUI.
    // Equal results show that the action had already brought them up to date with the emptied
    // slot.
    const Key left = keyOf(screen().left), center = keyOf(screen().center);
    screen().left.reset();
    screen().center.reset();
    screen().updateCommandForUI();
    EXPECT_EQ(left, keyOf(screen().left));
    EXPECT_EQ(center, keyOf(screen().center));
  }
}

TEST_F(WorkSlotsTest, StartAndGetOutMenus) {
  const std::string out = mResources::t().MOVEOUT, start = mResources::t().BEGIN;
  struct Case {
    const char* what;
    int id;
    std::function<void(S&)> set;
    Entries entries;
    // Points at the screen's own command when the menu reuses it as its first entry; null when the
    // entry is made for this menu.
    std::shared_ptr<Command> GameScr::*prebuilt;  // the Get out entry reused, or none
  };
  auto main = [](S& s) { s.itemUpGrade = bagItem(1); };
  auto stone17 = [](S& s) { s.arrItemUpGrade[17] = bagItem(2); };
  // Start depends on what is placed. An upgrade material offers it only with a main item present,
  // yet the main slot's menu looks only for a stone: 11117 offers it with no main item. Socketing
  // also needs the gem. Delivery offers its hand-over even when empty, and offers Get out for an
  // item in slot 11 while the focus is on 0.
  const Case cases[] = {
      {"upgrade material, no main item", 11100, stone17, {{out, 111001}}, nullptr},
      {"upgrade material with both",
       11100,
       [&](S& s) { main(s), stone17(s); },
       {{out, 111001}, {start, 110981}},
       nullptr},
      {"breakthrough material with both",
       11118,
       [&](S& s) { main(s), stone17(s); },
       {{out, 111001}, {start, 110982}},
       nullptr},
      {"upgrade main, no stones", 11098, main, {{out, 11034}}, &GameScr::cmdGetOutMain},
      {"upgrade main, stone in 17",
       11098,
       [&](S& s) { main(s), stone17(s); },
       {{out, 11034}, {start, 110981}},
       &GameScr::cmdGetOutMain},
      {"breakthrough main, stone in 17",
       11117,
       stone17,
       {{out, 11034}, {start, 110982}},
       &GameScr::cmdGetOutMain},
      {"socketing gem slot without gem",
       338,
       [&](S& s) { main(s), stone17(s); },
       {{out, 339}},
       &GameScr::cmdSocketGemOut},
      {"socketing main without gem",
       344,
       [&](S& s) { main(s), stone17(s); },
       {{out, 340}},
       &GameScr::cmdSocketMainOut},
      {"socketing material with all",
       345,
       [&](S& s) { main(s), stone17(s), s.itemSplit = bagItem(3); },
       {{out, 343}, {start, 341}},
       &GameScr::cmdSocketStoneOut},
      {"essence upgrade, one item anywhere",
       1601,
       [](S& s) { s.arrItemUpPeal[23] = bagItem(4); },
       {{out, 111071}, {start, 1600}},
       nullptr},
      {"stone training, empty", 11107, [](S&) {}, {{out, 111071}}, nullptr},
      {"stone training, one stone",
       11107,
       [](S& s) { s.arrItemUpPeal[9] = bagItem(4); },
       {{out, 111071}, {start, 11062}},
       nullptr},
      {"refine with work item",
       11103,
       [](S& s) { s.isPaintTinhLuyen = true, s.itemSplit = bagItem(5); },
       {{out, 11035}, {start, 111031}},
       &GameScr::cmdGetOutWork},
      {"work slot empty, grid full",
       11103,
       [](S& s) {
         // All 24 grid entries are filled and the work slot is empty: the grid alone does not
         // bring up Start.
         s.isPaintLuyenNgoc = true;
         for (auto& it : s.arrItemSplit) it = bagItem(6);
       },
       {{out, 11035}},
       &GameScr::cmdGetOutWork},
      {"stone split starts with its question",
       11103,
       [](S& s) { s.isPaintSplit = true, s.itemSplit = bagItem(5); },
       {{out, 11035}, {start, 11105}},
       &GameScr::cmdGetOutWork},
      {"transfer grid, filled slot",
       1604,
       [](S& s) { s.arrItemSplit[0] = bagItem(6); },
       {{out, 1605}, {start, 11105}},
       nullptr},
      {"transfer grid, empty slot", 1604, [](S&) {}, {{start, 11105}}, nullptr},
      {"conversion full",
       14013,
       [](S& s) {
         // All three entries are needed for Start; the test with a gap below shows the menu
         // without it.
         for (auto& it : s.arrItemConvert) it = bagItem(7);
       },
       {{out, 14014}, {start, 140131}},
       &GameScr::cmdGetOutConvert},
      {"delivery, every slot empty",
       401,
       [](S& s) { s.arrItemSplit = ItemArray(18); },
       {{"Giao đồ", 403}},
       nullptr},
      {"delivery, one item",
       401,
       [](S& s) { s.arrItemSplit = ItemArray(18), s.arrItemSplit[11] = bagItem(8); },
       {{out, 402}, {"Giao đồ", 403}},
       &GameScr::cmdDeliveryOut},
      {"equipment", 11082, [](S&) {}, {{"Cất vào hành trang", 110821}}, nullptr},
      {"skill key",
       11081,
       [](S&) {},
       {{"Gán phím tắt", 110811}, {"Gán vào 5 ô đánh", 110812}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& s = scr();
    // Applied after reset because a row may replace an array with one of another length.
    c.set(s);
    EXPECT_TRUE(act(c.id).empty());
    EXPECT_EQ(menu(), c.entries);
    // Compares the command objects themselves, as a new command with the same caption and id would
    // look alike. Rows without a prebuilt one fall back to cmdGetOutMain, because a null member
    // pointer must not be dereferenced, and then expect a mismatch.
    const auto first = canvas().menu->menuItems->snapshot().front();
    EXPECT_EQ(first == screen().*(c.prebuilt ? c.prebuilt : &GameScr::cmdGetOutMain),
              c.prebuilt != nullptr);
    // Entries of their own are made anew each time.
    const auto last = canvas().menu->menuItems->snapshot().back();
    // Opening the menu again gives the same last entry only when a prebuilt Get out stands alone.
    // With Start behind it, the last entry is a new object. Holding the old pointer keeps that
    // object alive, so a new one cannot reuse its address.
    act(c.id);
    EXPECT_EQ(canvas().menu->menuItems->snapshot().back() == last,
              c.entries.size() == 1 && c.prebuilt != nullptr);
  }
}

// Entries 0 and 2 are filled and 1 is empty. Get out is still offered for the focused entry 0,
// Start is not, and the left key is emptied instead of keeping its earlier command.
TEST_F(WorkSlotsTest, ConversionWithAGapClearsTheLeftKey) {
  scr().arrItemConvert[0] = bagItem(1);
  scr().arrItemConvert[2] = bagItem(2);
  screen().left = screen().cmdCloseAll;
  act(14013);
  EXPECT_EQ(menu(), (Entries{{mResources::t().MOVEOUT, 14014}}));
  EXPECT_EQ(screen().left, nullptr);
}

TEST_F(WorkSlotsTest, TransferPlacements) {
  auto& bag = me().arrItemBag;
  scr().arrItemSplit.clear();  // made by the first crystal
  for (int k = 0; k < 21; ++k) bag[static_cast<size_t>(k)] = bagItem(k, 454);
  // For this action indexSelect names a bag slot. The grid has 24 entries but takes only 20
  // crystals: bag slots 0 to 19 go in, and the 21st crystal stays in bag[20] with a notice.
  for (int k = 0; k < 21; ++k) {
    scr().indexSelect = k;
    EXPECT_TRUE(act(1606).empty());
  }
  ASSERT_EQ(scr().arrItemSplit.size(), 24u);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(scr().arrItemSplit[static_cast<size_t>(k)]->indexUI, k);
  EXPECT_NE(bag[20], nullptr);
  EXPECT_TRUE(okShows(mResources::t().amountFullNotice));
  // Get out of one crystal brings it back; another takes its place.
  scr().indexSelect = 7;
  // Here the focus 7 means a grid entry, while in the placement below 20 means a bag slot. Taking
  // one out leaves 19 crystals, so the one refused before now fits and lands in the freed entry 7,
  // not at the end.
  act(1605);
  EXPECT_EQ(bag[7]->indexUI, 7);
  const auto crystal = bag[20];
  scr().indexSelect = 20;
  act(1606);
  EXPECT_EQ(scr().arrItemSplit[7], crystal);
  EXPECT_EQ(bag[20], nullptr);

  // Drops the earlier notice so that the next one checked has to come from the next placement.
  canvas().currentDialog = nullptr;
  // The items differ only in upgrade, on both sides of the limit: 11 is refused with a notice, 12
  // is accepted.
  bag[25] = bagItem(25, 9, 11);
  bag[26] = bagItem(26, 9, 12);
  bag[27] = bagItem(27, 9, 12);
  scr().indexSelect = 25;
  EXPECT_TRUE(act(1606).empty());
  EXPECT_TRUE(okShows(mResources::t().notTransferableNotice));
  EXPECT_EQ(scr().itemSplit, nullptr);
  // Kept before the placements, since each of them empties its bag slot.
  const auto first = bag[26], second = bag[27];
  scr().indexSelect = 26;
  EXPECT_EQ(act(1606), (std::vector<Sent>{request(42, {3, 26})}));
  EXPECT_EQ(scr().itemSplit, first);
  screen().left = screen().cmdCloseAll;
  scr().indexSelect = 27;
  // Placing a second item swaps: the first returns to bag[26], the second leaves bag[27] for the
  // work slot. The request is sent again with the new bag slot, 27 instead of 26.
  EXPECT_EQ(act(1606), (std::vector<Sent>{request(42, {3, 27})}));
  EXPECT_EQ(scr().itemSplit, second);
  EXPECT_EQ(bag[26], first);
  EXPECT_EQ(bag[27], nullptr);
  EXPECT_EQ(screen().left, screen().cmdCloseAll);  // not recomputed
  // An empty bag slot is caught.
  scr().indexSelect = 28;
  EXPECT_TRUE(act(1606).empty());
  EXPECT_EQ(scr().itemSplit, second);
}

TEST_F(WorkSlotsTest, DeliveryPlacesAndHandsOver) {
  auto& bag = me().arrItemBag;
  scr().arrItemSplit = ItemArray(18);
  // A hand-over with 18 empty slots still sends its request, with an empty payload.
  EXPECT_EQ(act(403), (std::vector<Sent>{request(126, {})}));
  canvas().currentDialog = nullptr;
  for (int k = 0; k < 19; ++k) bag[static_cast<size_t>(k)] = bagItem(k);
  scr().arrItemSplit[1] = bagItem(29);
  // Eighteen tries meet seventeen free slots. Bag slot 0 goes to slot 0, then slot 1 is skipped,
  // so bag slot 1 goes to 2 and so on up to 16 in 17. Bag slot 17 finds no room and stays.
  for (int k = 0; k < 18; ++k) {
    scr().indexSelect = k;
    act(400);
  }
  // Slot 1 was taken: bag slots 0 to 16 fill the others, no kind tested.
  EXPECT_EQ(scr().arrItemSplit[0]->indexUI, 0);
  EXPECT_EQ(scr().arrItemSplit[2]->indexUI, 1);
  EXPECT_EQ(scr().arrItemSplit[17]->indexUI, 16);
  EXPECT_EQ(bag[16], nullptr);
  EXPECT_NE(bag[17], nullptr);
  scr().indexSelect = 18;
  const auto kept = bag[18];
  EXPECT_TRUE(act(400).empty());
  EXPECT_EQ(bag[18], kept);
  // A full delivery grid refuses silently, unlike the transfer grid, which shows a notice.
  EXPECT_EQ(canvas().currentDialog, nullptr);

  ItemArray slots(18);
  slots[0] = bagItem(4);
  slots[2] = bagItem(11);
  scr().arrItemSplit = slots;
  // The payload lists the bag slots of the filled entries in order and skips the gaps: entries 0
  // and 2 give 4 and 11. The items stay placed after sending.
  EXPECT_EQ(act(403), (std::vector<Sent>{request(126, {4, 11})}));
  EXPECT_EQ(scr().arrItemSplit, slots);
  // An array of length zero differs from one with empty slots: nothing is sent at all.
  scr().arrItemSplit.clear();
  EXPECT_TRUE(act(403).empty());
  // Without slots the delivery menu has nothing to show.
  canvas().menu->showMenu = false;
  act(401);
  EXPECT_FALSE(canvas().menu->showMenu);
}

TEST_F(WorkSlotsTest, PutInInventoryNamesTheBodySlot) {
  scr().indextabTrangbi = 16;
  scr().indexSelect = 3;
  // The slot sent is the tab's offset plus the focus: 16 + 3 = 19.
  EXPECT_EQ(act(110821), (std::vector<Sent>{request(15, {19})}));
}

}  // namespace
}  // namespace qel
