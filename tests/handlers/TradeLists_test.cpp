// Window item lists by UI type (33) and the market: the stand sale (102) and the stand list (103).
#include "handlers/TradeSupport.h"
#include "world/ItemStands.h"

namespace qel::test {
namespace {

using kit::PeerEntry;
using kit::PeerStand;

// Feeds raw server messages through dispatch and checks what they leave in the screen state, the
// bag, the log and the requests sent back. A window list fills the field chosen by its type byte
// and marks that type as held, which decides whether a later doOpenUI asks the server again. The
// stand messages work on the pending sale item and on the list of offers. Cut or malformed
// payloads run beside whole ones, to pin down how much state a failed read has already changed.
class TradeListsTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    addTemplate(120, 16, "Bình 120");
    addTemplate(121, 17, "Bình 121");
  }
};

TEST_F(TradeListsTest, AListReplacesTheHeldOneWhole) {
  struct Row {
    int typeUI;
    std::vector<std::shared_ptr<Item>> GameScrState::*field;
    bool locked;
  };
  // A pointer to member ties each window type to the list that must receive it, so one loop body
  // serves all rows. Only the lists of types 9 and 7 mark their items as locked.
  const Row rows[] = {{14, &GameScrState::arrItemStore, false},
                      {9, &GameScrState::arrItemGroceryLock, true},
                      {7, &GameScrState::arrItemStackLock, true},
                      {8, &GameScrState::arrItemGrocery, false},
                      {35, &GameScrState::arrItemElites, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typeUI);
    auto& field = scr().*r.field;
    // Five old items go in first, so a final size of 2 shows replacement; appending would give 7.
    field.assign(5, item(16));
    LogCapture log;
    MessagePtr m = dispatch(33, kit::windowList(r.typeUI, {{3, 120}, {7, 121}}));
    EXPECT_EQ(log.out(), "TypeI=" + std::to_string(r.typeUI) + "\n");
    EXPECT_EQ(m->reader().available(), 0u);
    ASSERT_EQ(field.size(), 2u);
    const int index[] = {3, 7};
    for (size_t i = 0; i < 2; ++i) {
      const auto& e = field[i];
      EXPECT_EQ(e->indexUI, index[i]);
      EXPECT_EQ(e->typeUI, r.typeUI);
      EXPECT_EQ(e->isLock, r.locked);
      EXPECT_EQ(e->template_, tpl(120 + static_cast<int>(i)));
    }
  }
  // Lists of other types stay as they are.
  EXPECT_TRUE(scr().arrItemNonNu.empty());
  EXPECT_FALSE(scr().itemListHeld[21]);
}

TEST_F(TradeListsTest, EmptyBadAndCutLists) {
  dispatch(33, kit::windowList(20, {}));
  EXPECT_TRUE(scr().arrItemNonNam.empty());
  EXPECT_TRUE(scr().itemListHeld[20]);  // held: not asked again
  GameScr::gI().doOpenUI(20);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(scr().isPaintNonNam);

  scr().arrItemNonNam.assign(1, item(16));
  const auto held = scr().arrItemNonNam;
  LogCapture log;
  // The count byte 0xFF reads as -1. The type is logged before the count is refused, and the old
  // list stays in place.
  dispatch(33, Buf{20, 0xFF, 1, 0, 16});
  EXPECT_EQ(log.out(), "TypeI=20\nERROR COMAND: 33\n");
  EXPECT_EQ(scr().arrItemNonNam, held);

  // Cut inside the second entry: the new list stays, the broken entry keeps its kind.
  Buf cut = kit::windowList(20, {{1, 120}, {2, 121}, {3, 16}});
  // Two bytes of type and count, three for the first entry and one of the second: index 2 is still
  // read, but its template id is gone. The list already has its full size of 3 by then, so the
  // last place stays null.
  cut.resize(2 + 3 + 1);
  dispatch(33, cut);
  ASSERT_EQ(scr().arrItemNonNam.size(), 3u);
  EXPECT_TRUE(scr().arrItemNonNam[0]->template_);
  ASSERT_TRUE(scr().arrItemNonNam[1]);
  EXPECT_EQ(scr().arrItemNonNam[1]->indexUI, 2);
  EXPECT_FALSE(scr().arrItemNonNam[1]->template_);
  EXPECT_FALSE(scr().arrItemNonNam[2]);

  // 127 entries is the longest list.
  std::vector<PeerEntry> many(127, PeerEntry{255, -1});
  // Index byte 255 must come back unsigned, and template id -1 must leave the entry without a
  // template.
  dispatch(33, kit::windowList(21, many));
  ASSERT_EQ(scr().arrItemNonNu.size(), 127u);
  EXPECT_EQ(scr().arrItemNonNu.back()->indexUI, 255);
  EXPECT_FALSE(scr().arrItemNonNu.back()->template_);
}

TEST_F(TradeListsTest, ATypeWithoutAListOnlyNotifies) {
  for (int t : {0, 10, 33, -5}) {
    SCOPED_TRACE(t);
    LogCapture log;
    // Only the type byte is consumed, so four of the five bytes remain. The type is signed: -5
    // travels as 251 and is logged as -5.
    MessagePtr m = dispatch(33, Buf{static_cast<uint8_t>(t), 2, 1, 0, 16});
    EXPECT_EQ(log.out(), "TypeI=" + std::to_string(t) + "\nNotifyDV\n");
    EXPECT_EQ(m->reader().available(), 4u);
  }
}

TEST_F(TradeListsTest, TheOpenerAsksForAnAbsentListOnce) {
  GameScr::gI();  // built first: the screen prints its menu position when it is made
  LogCapture log;
  dispatch(30, Buf{0x0E, 0, 0, 0, 0});
  EXPECT_EQ(log.out(), "OpenUI: 14\n");
  EXPECT_EQ(sent(), (std::vector<Sent>{{-30, {0x99, 0x0E}}}));
  // Even an empty list marks type 14 as held, so the second opening sends no request and the count
  // stays at 1.
  dispatch(33, Buf{0x0E, 0});
  dispatch(30, Buf{0x0E, 0, 0, 0, 0});
  EXPECT_EQ(sent().size(), 1u);
  // Store tabs.
  for (auto [t, tab] : {std::pair{15, 1}, std::pair{32, 2}, std::pair{34, 3}, std::pair{14, 0}}) {
    // Type 14 comes last, so tab 0 has to be set again after tab 3 and cannot pass as a leftover
    // start value.
    GameScr::gI().doOpenUI(t);
    EXPECT_EQ(scr().indexMenu, tab);
  }
}

TEST_F(TradeListsTest, AnItemSentToTheStandLeavesTheBag) {
  struct Row {
    const char* name;
    int slot;
    bool pending;  // a sale item was already set
    bool leaves;
    int hp;
  };
  const Row rows[] = {
      {"HP stack of 5", world::kHpSlot, false, true, -5},
      {"gear", world::kGearSlot, false, true, 0},
      {"empty slot, nothing pending", 7, false, false, 0},
      {"empty slot, a pending item", 7, true, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    world::seed();
    InfoMe::st().infoWaitToShow.removeAllElements();
    scr().hpPotion = 0;
    scr().isPaintAuctionSale = true;
    if (r.pending) {
      scr().itemSell = bag(world::kMpSlot);
    }
    // With a pending item the message names the empty slot 7, yet the item leaves from its own
    // slot, so that slot is the one to check.
    const int from = r.pending ? world::kMpSlot : r.slot;
    dispatch(102, kit::standSent(r.slot, 777));
    EXPECT_EQ(me().xu, 777);
    EXPECT_EQ(scr().hpPotion, r.hp);
    EXPECT_FALSE(scr().itemSell);
    if (r.leaves) {
      EXPECT_FALSE(bag(from));
    }
    EXPECT_EQ(scr().isPaintAuctionSale, !r.leaves);
    EXPECT_EQ(notices().size(), r.leaves ? 1u : 0u);
    if (r.leaves) {
      EXPECT_EQ(notices().back(), "Vật phẩm đã được gởi bán vào gian hàng");
    }
    EXPECT_EQ(dialogs().back(), "END");
  }
  LogCapture log;
  // This index is one past the last bag slot. The money stays at 777 from the rows above, so a
  // refused message does not deliver its amount of 1.
  dispatch(102, kit::standSent(world::kBagSize, 1));
  EXPECT_EQ(log.out(), "ERROR COMAND: 102\n");
  EXPECT_EQ(me().xu, 777);
}

TEST_F(TradeListsTest, ClosingTheWindowsPutsAPendingSaleItemBack) {
  auto pending = bag(world::kGearSlot);
  bag(world::kGearSlot).reset();
  scr().itemSell = pending;
  // Only the open sale window hands its item back.
  GameScr::gI().resetButton();
  EXPECT_EQ(scr().itemSell, pending);
  EXPECT_FALSE(bag(world::kGearSlot));
  scr().isPaintAuctionSale = true;
  GameScr::gI().resetButton();
  EXPECT_EQ(bag(world::kGearSlot), pending);
  EXPECT_FALSE(scr().itemSell);
  // A place outside the bag takes nothing.
  pending->indexUI = 99;
  scr().itemSell = pending;
  scr().isPaintAuctionSale = true;
  GameScr::gI().resetButton();
  EXPECT_FALSE(scr().itemSell);
  // Opening the sale window starts with no item.
  scr().itemSell = pending;
  GameScr::gI().doOpenUI(36);
  EXPECT_FALSE(scr().itemSell);
  EXPECT_TRUE(scr().isPaintAuctionSale);
}

TEST_F(TradeListsTest, TheStandListArrivesAndOpensTheAuctionWindow) {
  clock->set(5'000'000);
  GameScr::gI();  // built first: the screen prints its menu position when it is made
  LogCapture log;
  // The clock stands at 5,000,000 ms and timeStart is kept in seconds, hence 5000. Quantity 0xFFFF
  // must read as 65535, not -1. Template 999 was not added, so the second stand stays in the list
  // with an item that has no template.
  MessagePtr m = dispatch(103, kit::standList(2, {PeerStand{41, 90, 0xFFFF, "Bình", 500, 120},
                                                  PeerStand{42, 10, 1, "", 1, 999}}));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(log.out(), "OpenUI: 37\n");
  EXPECT_TRUE(scr().isPaintAuctionBuy);
  EXPECT_EQ(scr().indexMenu, 2);
  ASSERT_EQ(scr().arrItemStands.size(), 2u);
  const ItemStands& a = *scr().arrItemStands[0];
  EXPECT_EQ(a.item->itemId, 41);
  EXPECT_EQ(a.item->quantity, 65535);
  EXPECT_EQ(a.seller, "Bình");
  EXPECT_EQ(a.price, 500);
  EXPECT_EQ(a.timeEnd, 90);
  EXPECT_EQ(a.timeStart, 5000);
  EXPECT_EQ(a.item->template_, tpl(120));
  EXPECT_FALSE(scr().arrItemStands[1]->item->template_);

  dispatch(103, kit::standList(0, {}));
  EXPECT_TRUE(scr().arrItemStands.empty());

  // Counts that are negative or more than the bytes left can hold are refused untouched.
  dispatch(103, kit::standList(0, {PeerStand{}}));
  for (int32_t n : {-1, 2, 0x7FFFFFFF}) {
    SCOPED_TRACE(n);
    peer::PeerWriter w;
    w.i8(1).i32(n).bytes(Buf(18, 0));
    LogCapture failed;
    dispatch(103, w.take());
    EXPECT_EQ(failed.out(), "ERROR COMAND: 103\n");
    EXPECT_EQ(scr().arrItemStands.size(), 1u);
    // The list accepted before came with tab 0, so a 1 here shows that the tab byte is applied
    // before the count is refused; only the stands themselves are kept.
    EXPECT_EQ(scr().indexMenu, 1);
  }
}

}  // namespace
}  // namespace qel::test
