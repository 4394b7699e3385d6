// Closing every window of the in-game screen: the working items of each window handed back to
// the bag (the stone split preview dropped), the hand-back that never overwrites another item,
// the trade's refund and cancel, the auto-play settings saved, the plain state and soft keys
// afterwards, and what closing leaves alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "peer/ItemPayloads.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "screen/GameScr_nav_support.h"
#include "ui/ChatTextField.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Item.h"

namespace qel::test {
namespace {

using S = GameScrState;
using ItemArray = std::vector<std::shared_ptr<Item>>;

// The storage key under which closing an auto-play window saves the settings; the save test also
// deletes it between closes, so that a second save would show.
constexpr const char* kSettings = "W9MaxSetting";

// Starts each test from a screen that has already been closed once with an empty send queue, so
// whatever is sent or changed later comes from the test's own calls.
class ClosingTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    screen();  // made first: the screen prints its menu position when it is made
    screen().resetButton();
    // Cleared after the close above, since closing can itself queue a request (an open trade's
    // cancel) and the tests compare the queue exactly.
    SendQueue::gI().clear();
  }
  // Returns the slot by reference, so a test can fill or empty it as well as compare it; at()
  // throws on an index outside the bag.
  static std::shared_ptr<Item>& bag(int i) { return me().arrItemBag.at(static_cast<size_t>(i)); }
  // A bag item of slot i taken out of the bag (the slot left empty).
  static std::shared_ptr<Item> takenFrom(int i) {
    // A new item, not the one the slot held before, which leaves the bag here. Its indexUI is what
    // the hand-back later reads to find the slot again.
    auto item = std::make_shared<Item>();
    item->typeUI = 3;
    item->indexUI = i;
    bag(i).reset();
    return item;
  }
};

// Where a working item sits, the bag slot it came from and what closing does with it.
enum class Fate { back, dropped, kept };
// One working item of a table row. The pointers to members name a place in the screen's state
// without binding to an object, so the table can be built before the state is seeded. Exactly one
// of array and single is set; index counts only with array.
struct Placed {
  ItemArray S::*array;  // none: a single slot
  int index;
  std::shared_ptr<Item> S::*single;
  int bagSlot;
  Fate fate;
};

Placed in(ItemArray S::*array, int index, int bagSlot, Fate fate = Fate::back) {
  return {array, index, nullptr, bagSlot, fate};
}
// The 0 only fills the unused index; the null array is what marks a single slot.
Placed one(std::shared_ptr<Item> S::*single, int bagSlot, Fate fate = Fate::back) {
  return {nullptr, 0, single, bagSlot, fate};
}

// Each row puts marked items in their working places, raises the window flags, closes once, and
// then looks at both ends: the bag slot and the working place.
TEST_F(ClosingTest, EachWindowHandsItsWorkingItemsBack) {
  struct Row {
    const char* name;
    std::vector<bool S::*> open;
    std::vector<Placed> items;
  };
  // Bag slots never repeat within a row, so two items cannot compete for one. The fate depends on
  // which windows are open, not on the array alone: arrItemSplit[0] from bag slot 9 is dropped
  // with only isPaintSplit up, but goes back when isPaintTinhLuyen is up too.
  const Row rows[] = {
      {"stone training",
       {&S::isPaintUpPearl},
       {in(&S::arrItemUpPeal, 0, 6), in(&S::arrItemUpPeal, 5, 8)}},
      {"essence upgrade", {&S::isPaintLuyenThach}, {in(&S::arrItemUpPeal, 1, 9)}},
      {"upgrade: slot 7 and stones",
       {&S::isPaintUpGrade},
       {one(&S::itemUpGrade, 7), in(&S::arrItemUpGrade, 0, 6), in(&S::arrItemUpGrade, 3, 10)}},
      {"breakthrough",
       {&S::isPaintDotPha},
       {one(&S::itemUpGrade, 7), in(&S::arrItemUpGrade, 2, 8)}},
      {"socketing",
       {&S::isPaintSocket},
       {one(&S::itemUpGrade, 7), one(&S::itemSplit, 6), in(&S::arrItemUpGrade, 1, 9)}},
      {"quest delivery",
       {&S::isPaintDelivery},
       {in(&S::arrItemUpGrade, 0, 6), in(&S::arrItemSplit, 4, 8)}},
      {"consignment sale", {&S::isPaintAuctionSale}, {one(&S::itemSell, 7)}},
      {"conversion",
       {&S::isPaintConvert},
       {in(&S::arrItemConvert, 0, 6), in(&S::arrItemConvert, 1, 7), in(&S::arrItemConvert, 2, 8)}},
      {"stone split: the preview dropped",
       {&S::isPaintSplit},
       {one(&S::itemSplit, 7), in(&S::arrItemSplit, 0, 9, Fate::dropped),
        in(&S::arrItemSplit, 1, 10, Fate::dropped)}},
      {"refine", {&S::isPaintTinhLuyen}, {one(&S::itemSplit, 7), in(&S::arrItemSplit, 0, 9)}},
      {"transfer", {&S::isPaintDichChuyen}, {one(&S::itemSplit, 7), in(&S::arrItemSplit, 3, 9)}},
      {"gem levelling",
       {&S::isPaintLuyenNgoc},
       {one(&S::itemSplit, 7), in(&S::arrItemSplit, 0, 9)}},
      {"item making", {&S::isPaintKhamNgoc}, {one(&S::itemSplit, 6), in(&S::arrItemSplit, 8, 11)}},
      {"split and refine: the refine's items all back",
       {&S::isPaintSplit, &S::isPaintTinhLuyen},
       {one(&S::itemSplit, 7), in(&S::arrItemSplit, 0, 9)}},
      {"gem polishing", {&S::isPaintGemRoast}, {one(&S::itemSplit, 7)}},
      {"gem extraction", {&S::isPaintGemExtract}, {one(&S::itemSplit, 7)}},
      {"closed windows keep their items",
       {&S::isPaintBox},
       {one(&S::itemUpGrade, 7, Fate::kept), one(&S::itemSell, 8, Fate::kept),
        in(&S::arrItemSplit, 0, 9, Fate::kept)}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    world::seed();
    auto& s = scr();
    // Empty working places for every row, so nothing from the row before can be handed back. 24
    // entries cover the highest index used, 8.
    s.itemUpGrade = s.itemSplit = s.itemSell = nullptr;
    for (ItemArray* a : {&s.arrItemUpPeal, &s.arrItemUpGrade, &s.arrItemSplit, &s.arrItemConvert})
      a->assign(24, nullptr);
    // Runs parallel to r.items, and keeps a dropped item alive so that it can still be compared
    // after the close.
    std::vector<std::shared_ptr<Item>> items;
    for (const Placed& p : r.items) {
      // The bag slot is empty from here on, so finding the item there afterwards proves that
      // closing put it back.
      items.push_back(takenFrom(p.bagSlot));
      if (p.array)
        (s.*p.array)[static_cast<size_t>(p.index)] = items.back();
      else
        s.*p.single = items.back();
    }
    for (bool S::*f : r.open) s.*f = true;
    screen().resetButton();
    for (size_t i = 0; i < items.size(); ++i) {
      const Placed& p = r.items[i];
      SCOPED_TRACE(p.bagSlot);
      const std::shared_ptr<Item> left =
          p.array ? (s.*p.array)[static_cast<size_t>(p.index)] : s.*p.single;
      // Pointers are compared, so an equal copy would not pass. Back means in the bag and gone
      // from the window, dropped means in neither, kept means still in the window with the bag
      // slot empty.
      EXPECT_EQ(bag(p.bagSlot), p.fate == Fate::back ? items[i] : nullptr);
      EXPECT_EQ(left, p.fate == Fate::kept ? items[i] : nullptr);
    }
    for (bool S::*f : r.open) EXPECT_FALSE(s.*f);
    // Handing items back is local: none of these windows tells the server that it closed.
    EXPECT_TRUE(sent().empty());
  }
}

// Calls handBack directly for each state of the target slot, then repeats the taken-slot case
// through a real close.
TEST_F(ClosingTest, AHandBackNeverOverwritesAnotherItem) {
  struct Row {
    const char* name;
    int indexUI;
    int occupant;  // 0: slot 7 empty, 1: the item itself there, 2: another item, 3: bag full
    bool inBag;
    int slot;  // where it is, and its indexUI afterwards
    std::string printed;
  };
  // A taken slot 7 sends the item to free slot 6 and rewrites its indexUI to 6; with no free slot
  // it stays out and keeps 7. An index outside the bag, at either end, is refused without a log
  // line.
  const Row rows[] = {
      {"its slot empty", 7, 0, true, 7, ""},
      {"already in its slot", 7, 1, true, 7, ""},
      {"another item arrived there", 7, 2, true, 6, "handBack: bag slot 7 taken, item to slot 6\n"},
      {"the bag full", 7, 3, false, 7, "handBack: bag full, item of slot 7 left out\n"},
      {"a slot past the bag", world::kBagSize, 0, false, world::kBagSize, ""},
      {"a negative slot", -1, 0, false, -1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    world::seed();
    auto item = std::make_shared<Item>();
    item->indexUI = r.indexUI;
    const auto other = std::make_shared<Item>();
    if (r.occupant == 1) bag(7) = item;
    // Case 3 passes here too, so slot 7 holds the other item before the loop fills the remaining
    // gaps.
    if (r.occupant >= 2) bag(7) = other;
    if (r.occupant == 3)
      for (auto& slot : me().arrItemBag)
        if (!slot) slot = std::make_shared<Item>();
    // Taken after the slots are arranged, so the expected bag is this copy with at most one slot
    // changed.
    const ItemArray before = me().arrItemBag;
    LogCapture log;
    EXPECT_EQ(GameScr::handBack(item), r.inBag);
    EXPECT_EQ(log.out(), r.printed);
    EXPECT_EQ(item->indexUI, r.slot);
    ItemArray want = before;
    // Only on success: the refused rows have slots such as -1, which would index outside the
    // vector.
    if (r.inBag) want[static_cast<size_t>(r.slot)] = item;
    EXPECT_EQ(me().arrItemBag, want);  // nothing else moved
  }
  // Closing takes the same road: the upgrade item finds its slot taken.
  world::seed();
  // The order matters: taking the item empties slot 7, and only then does another item move in, as
  // when the bag changes while the window is open.
  auto up = takenFrom(7);
  const auto arrived = std::make_shared<Item>();
  bag(7) = arrived;
  scr().itemUpGrade = up;
  scr().isPaintUpGrade = true;
  screen().resetButton();
  EXPECT_EQ(bag(7), arrived);
  EXPECT_EQ(bag(6), up);
  EXPECT_EQ(up->indexUI, 6);
  // Without a bag nothing is handed back and the slot keeps its item.
  me().arrItemBag.clear();
  // The item still says slot 6, which an empty bag does not have. The window must keep its
  // pointer, or the item would be lost.
  scr().itemSell = up;
  scr().isPaintAuctionSale = true;
  screen().resetButton();
  EXPECT_EQ(scr().itemSell, up);
}

TEST_F(ClosingTest, TheTradeIsRefundedAndCancelledOnce) {
  auto& s = scr();
  dispatch(37, kit::tradeOpen("Bình"));
  me().xu = 1000;
  // Coins already put into the trade, so the refund makes 1000 + 500 = 1500.
  s.coinTrade = 500;
  const auto a = takenFrom(7), b = takenFrom(9);
  s.arrItemTradeMe[0] = a;
  s.arrItemTradeMe[4] = b;
  // The partner's item: closing clears it from the window, and it must not reach the player's bag.
  s.arrItemTradeOrder[1] = std::make_shared<Item>();
  s.typeTrade = 1;
  s.typeTradeOrder = 2;
  auto& box = InfoDlg::st();
  box.isShow = box.isLock = true;
  box.title = "Xin chờ";
  SendQueue::gI().clear();
  screen().resetButton();
  EXPECT_EQ(me().xu, 1500);
  // A single request, command 57 with no payload.
  EXPECT_EQ(sent(), (std::vector<Sent>{{57, {}}}));
  EXPECT_EQ(bag(7), a);
  EXPECT_EQ(bag(9), b);
  // Twelve null entries: the arrays are emptied but keep their size.
  EXPECT_EQ(s.arrItemTradeMe, ItemArray(12));
  EXPECT_EQ(s.arrItemTradeOrder, ItemArray(12));
  EXPECT_FALSE(box.isShow || box.isLock);
  EXPECT_EQ(box.title, "");
  EXPECT_EQ(s.typeTrade, 0);
  EXPECT_EQ(s.typeTradeOrder, 0);
  EXPECT_EQ(s.coinTrade, 500);  // refunded, not reset
  // Closed again: nothing open, nothing handed back, no second cancel.
  SendQueue::gI().clear();
  // coinTrade is still 500, so a refund that looked only at the amount would now give 2000. The
  // closed trade is what prevents it.
  screen().resetButton();
  EXPECT_EQ(me().xu, 1500);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ClosingTest, TheAutoPlayWindowsSaveTheSettingsOnce) {
  for (bool S::*list :
       {&S::isPaintAuto, &S::isPaintPickItem, &S::isPaintDelItem, &S::isPaintThrowItem}) {
    // Removes any earlier record, so the one loaded below can only come from this close.
    RMS::deleteRMS(kSettings);
    scr().isPaintAuto = true;  // the value picker with one list beside it: one save
    scr().*list = true;
    Char::st().aHpValue = 321;
    screen().resetButton();
    // The expected bytes come from the same writer, so this checks that the current settings are
    // saved whole, not what their format is.
    ByteWriter w;
    Char::st().writeAutoSettings(w);
    const auto saved = RMS::loadRMS(kSettings, RMS::Kind::data);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, w.bytes());
    // With the record gone and the flags down, a second close must not create it again.
    RMS::deleteRMS(kSettings);
    screen().resetButton();
    EXPECT_FALSE(RMS::loadRMS(kSettings, RMS::Kind::data));
  }
}

TEST_F(ClosingTest, ThePlainStateAfterwardsAndWhatStays) {
  auto& s = scr();
  auto& c = canvas();
  GameScr& gs = screen();
  // Everything a window leaves behind: the players in the zone opened (with the key lock), more.
  gs.openCharInMap();
  // These flags must fall, as must isGoldUpgrade below; the group after that must survive the
  // close.
  s.isPaintStore = s.isPaintInfoMe = s.isPaintCharInMap = s.isPaintAlert = s.isChatTabMenu =
      s.needsClanMembers = true;
  s.isGoldUpgrade = true;
  s.isCoinUpPearl = s.isUpgradePreview = s.isSkillBarCursor = s.isViewClanMemOnline =
      s.isViewClanWeekFirst = true;
  // Each value differs from the one expected afterwards, so a field that closing skipped cannot
  // pass by chance.
  s.indexMenu = 3;
  s.indexSelect = 5;
  s.indexRow = 2;
  s.indexRowMax = 9;
  s.indexTitle = 2;
  gs.zoneItemIndex = 4;
  gs.infoSlotX = gs.infoSlotY = {1, 2};
  s.svTitle = "Rương";
  s.arrItemWeapon = ItemArray(3);
  s.arrItemSprin = {5};
  gs.tradeName = "Bình";
  s.coinTradeOrder = 7;
  c.menu->showMenu = true;
  ChatTextField& chat = ChatTextField::gI();
  chat.isShow = true;
  chat.tfChat->setText("chào");
  chat.center = std::make_shared<Command>("", 8000);
  // Remembered to show that closing leaves the chat line's left command the same object while it
  // removes the center one.
  const auto chatLeft = chat.left;
  Scroll& scroll = *s.scrMain;
  scroll.xPos = 5;
  scroll.yPos = 6;
  scroll.cmtoX = scroll.cmtoY = scroll.cmx = scroll.cmy = scroll.cmdx = scroll.cmdy = 3;
  scroll.width = scroll.height = scroll.cmxLim = scroll.cmyLim = 40;
  const auto field = gs.textField = std::make_shared<TField>();
  s.popupX = 11;
  gs.resetButton();
  for (bool open : {s.isPaintStore, s.isPaintInfoMe, s.isPaintCharInMap, s.isPaintAlert,
                    s.isChatTabMenu, s.needsClanMembers, s.isGoldUpgrade, gs.windowKeyLock})
    EXPECT_FALSE(open);
  // isViewClanInvite is not set in this test: it has to be true beforehand and stay so.
  for (bool kept : {s.isCoinUpPearl, s.isUpgradePreview, s.isSkillBarCursor, s.isViewClanMemOnline,
                    s.isViewClanWeekFirst, s.isViewClanInvite})
    EXPECT_TRUE(kept);
  // indexRow and zoneItemIndex go to -1, since 0 is a valid row; the others return to 0.
  EXPECT_EQ((std::array<int, 6>{s.indexMenu, s.indexSelect, s.indexRow, s.indexRowMax, s.indexTitle,
                                gs.zoneItemIndex}),
            (std::array<int, 6>{0, 0, -1, 0, 0, -1}));
  EXPECT_TRUE(gs.infoSlotX.empty() && gs.infoSlotY.empty());
  EXPECT_EQ(s.svTitle, "Rương");
  EXPECT_EQ(s.arrItemWeapon.size(), 3u);
  EXPECT_EQ(s.arrItemSprin.size(), 1u);
  EXPECT_EQ(gs.tradeName, "Bình");
  EXPECT_EQ(s.coinTradeOrder, 7);
  EXPECT_EQ(gs.textField, field);
  EXPECT_EQ(s.popupX, 11);
  EXPECT_FALSE(c.menu->showMenu);
  EXPECT_FALSE(chat.isShow);
  EXPECT_EQ(chat.tfChat->text, "");
  EXPECT_FALSE(chat.center);
  EXPECT_EQ(chat.left, chatLeft);
  // The list keeps its position, 5 and 6, while its offsets, targets, size and limits all return
  // to 0.
  EXPECT_EQ((std::array<int, 12>{scroll.xPos, scroll.yPos, scroll.cmtoX, scroll.cmtoY, scroll.cmx,
                                 scroll.cmy, scroll.cmdx, scroll.cmdy, scroll.width, scroll.height,
                                 scroll.cmxLim, scroll.cmyLim}),
            (std::array<int, 12>{5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ClosingTest, TheSoftKeysAndTheExhaustedKey) {
  struct Row {
    int hp, status;
    bool small, exhausted;
    std::string caption;
  };
  // The row order matters, because all rows share one cmdDead: once the small-screen row has
  // emptied its caption, the last row finds it empty even with the flag off. Zero or negative hp,
  // or status 5 or 14 at 80 hp, brings the key up; 80 hp with status 1 does not.
  const Row rows[] = {
      {0, 1, false, true, "Kiệt sức"},
      {80, 5, false, true, "Kiệt sức"},
      {80, 14, false, true, "Kiệt sức"},
      {80, 1, false, false, "Kiệt sức"},
      {-3, 3, false, true, "Kiệt sức"},
      // A small touch screen empties the caption for good.
      {0, 1, true, true, ""},
      {0, 1, false, true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.hp << " " << r.status << " " << r.small);
    me().cHP = r.hp;
    me().statusMe = r.status;
    canvas().isTouchControlSmallScreen = r.small;
    screen().center = std::make_shared<Command>("x", 1);
    screen().resetButton();
    EXPECT_EQ(keyOf(screen().left), (Key{"Menu", 11000}));
    EXPECT_EQ(keyOf(screen().right), (Key{"Focus", 11001}));
    EXPECT_EQ(screen().center, r.exhausted ? screen().cmdDead : nullptr);
    // Checked in every row, also where the key is not shown, since the command exists either way.
    EXPECT_EQ(keyOf(screen().cmdDead), (Key{r.caption, 11038}));
  }
}

}  // namespace
}  // namespace qel::test
