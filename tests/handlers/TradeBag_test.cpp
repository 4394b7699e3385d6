// The own bag, box and money: 8, 9, 10, 11, 13, 14 and 31.
#include "handlers/TradeSupport.h"
#include "ui/InfoDlg.h"

namespace qel::test {
namespace {

using kit::PeerBagItem;

// Feeds the server's bag, box and money messages through dispatch and checks what each one leaves
// in the bag, the potion counts, the balances, the notices and the dialogs. Gate releases are
// counted as a difference against a reading taken just before the message. Table tests call
// world::seed() for each row, so that one row's stacks and counts do not leak into the next.
// Failing messages are recognised by their "ERROR COMAND" log line, and the checks after it show
// which writes had already happened.
class TradeBagTest : public TradeTest {};

constexpr int kFree = 7;  // an empty bag slot of the fixture

TEST_F(TradeBagTest, AnItemArrivesInABagSlot) {
  struct Row {
    const char* name;
    Buf payload;
    int quantity, upgrade;
    bool notice;
    int hp, tickets;
  };
  const int hp0 = scr().hpPotion;
  // hp0 is read once, so the expected counts hold only because each row seeds the world again;
  // otherwise the 3 potions of the first row would be added to the second. FF FF is read unsigned
  // here and gives 65535.
  const Row rows[] = {
      {"potions", kit::bagItem(kFree, {16, true, {}, false, 3}), 3, 0, true, hp0 + 3, 0},
      {"ends after the expiry flag", kit::bagItem(kFree, {16, false, {}, true, {}}), 1, 0, true,
       hp0 + 1, 0},
      {"quantity FF FF", kit::bagItem(kFree, {16, false, {}, false, 0xFFFF}), 65535, 0, true,
       hp0 + 65535, 0},
      {"gear has a level", kit::bagItem(kFree, {3, false, 6, false, 1}), 1, 6, true, hp0, 0},
      {"type 34 has a level", kit::bagItem(kFree, {34, false, 2, false, 1}), 1, 2, true, hp0, 0},
      {"type 20 is silent", kit::bagItem(kFree, {20, false, {}, false, 4}), 4, 0, false, hp0, 0},
      {"flip tickets", kit::bagItem(kFree, {340, false, {}, false, 2}), 2, 0, true, hp0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    world::seed();
    scr().numSprinLeft = 0;
    // Notices wait in a list, and the check below expects exactly one or none, so older ones must
    // go first.
    InfoMe::st().infoWaitToShow.removeAllElements();
    const int sells = releases(Gate::sell);
    MessagePtr m = dispatch(8, r.payload);
    // Nothing may be left unread: a remaining byte would mean that a field of this kind of item
    // was skipped.
    EXPECT_EQ(m->reader().available(), 0u);
    const auto& it = bag(kFree);
    ASSERT_TRUE(it);
    EXPECT_EQ(it->typeUI, 3);
    EXPECT_EQ(it->indexUI, kFree);
    EXPECT_EQ(it->quantity, r.quantity);
    EXPECT_EQ(it->upgrade, r.upgrade);
    EXPECT_EQ(scr().hpPotion, r.hp);
    EXPECT_EQ(scr().numSprinLeft, r.tickets);
    EXPECT_EQ(notices().size(), r.notice ? 1u : 0u);
    if (r.notice) {
      EXPECT_EQ(notices().back(), "Bạn nhận được " + it->template_->name);
    }
    // The type that gives no notice does not release the sell gate either.
    EXPECT_EQ(releases(Gate::sell) - sells, r.notice ? 1 : 0);
  }
}

TEST_F(TradeBagTest, WhileTradingArrivalsNameTheReceivedGoodsOnly) {
  scr().isPaintTrade = true;
  GameScr::gI().tradeItemName.clear();
  const int sells = releases(Gate::sell);
  dispatch(8, kit::bagItem(kFree, {16, false, {}, false, 1}));
  dispatch(9, kit::bagMore(world::kMpSlot, 2));
  // 8 fills a new slot with template 16 and 9 raises a stack of template 17; both add their name
  // to the same text, joined by a comma.
  EXPECT_EQ(GameScr::gI().tradeItemName, "Vật 16, Vật 17");
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(releases(Gate::sell), sells);
}

TEST_F(TradeBagTest, AnArrivalThatFailsKeepsTheNewSlotAndStops) {
  struct Row {
    const char* name;
    Buf payload;
    bool stored;
  };
  // A slot outside the bag fails before anything is stored; kBagSize is the first index past the
  // end. The other two rows fail after the item is in its slot, so it stays there half read. The
  // gate and the notice come later and are not reached.
  const Row rows[] = {
      {"slot outside the bag", kit::bagItem(world::kBagSize, {}), false},
      {"negative slot", kit::bagItem(-1, {}), false},
      {"missing template", kit::bagItem(kFree, {999, false, {}, false, 1}), true},
      {"cut before the lock", Buf{kFree, 0, 16}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    world::seed();
    const int sells = releases(Gate::sell);
    LogCapture log;
    dispatch(8, r.payload);
    EXPECT_TRUE(log.outHas("ERROR COMAND: 8"));
    EXPECT_EQ(bag(kFree) != nullptr, r.stored);
    EXPECT_EQ(releases(Gate::sell), sells);
    EXPECT_TRUE(notices().empty());
  }
}

TEST_F(TradeBagTest, MoreOfAStackUsesAnUnsignedSlot) {
  // 9 reads slot byte C8 as 200, 10 as -56: both beyond the bag, so the bag is made larger.
  me().arrItemBag.resize(201);
  // The stack starts at 3, so 4 more make 7, and the message without an amount makes 8.
  bag(200) = item(17, 3, 3, 200);
  const int mp = scr().mpPotion;
  dispatch(9, kit::bagMore(200, 4));
  EXPECT_EQ(bag(200)->quantity, 7);
  EXPECT_EQ(scr().mpPotion, mp + 4);
  EXPECT_EQ(dialogs().back(), "END");
  EXPECT_EQ(notices().back(), "Bạn nhận được Vật 17");

  dispatch(9, kit::bagMore(200, {}));  // no amount: 1
  EXPECT_EQ(bag(200)->quantity, 8);

  LogCapture log;
  dispatch(10, kit::bagSlot(200));
  EXPECT_TRUE(log.outHas("ERROR COMAND: 10"));
  EXPECT_TRUE(bag(200));
}

TEST_F(TradeBagTest, EmptyingASlotLowersThePotionCountsUnclamped) {
  scr().hpPotion = 2;
  dispatch(10, kit::bagSlot(world::kHpSlot));  // a stack of 5
  EXPECT_FALSE(bag(world::kHpSlot));
  // The count was set to 2 on purpose, below the stack of 5: 2 - 5 = -3, with no stop at zero.
  EXPECT_EQ(scr().hpPotion, -3);

  // With a window open its left and centre keys go; without one every window closes and the
  // screen's own keys come back.
  GameScr& gs = GameScr::gI();
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    scr().isPaintBox = open;
    const auto kept = std::make_shared<Command>("x", 1);
    gs.left = gs.right = kept;
    // The second round takes the next slot, because the first has emptied kMpSlot and emptying an
    // empty slot fails, as the end of this test shows.
    dispatch(10, kit::bagSlot(world::kMpSlot + (open ? 0 : 1)));
    EXPECT_EQ(gs.left, open ? nullptr : gs.menu);
    EXPECT_EQ(gs.right, open ? kept : gs.cmdFocus);
  }

  LogCapture log;
  const int mp = scr().mpPotion;
  dispatch(10, kit::bagSlot(kFree));
  EXPECT_TRUE(log.outHas("ERROR COMAND: 10"));
  EXPECT_EQ(scr().mpPotion, mp);
}

TEST_F(TradeBagTest, UsingAnItemReadsTheValuesAndReleasesTheUseGate) {
  struct Row {
    int slot;
    bool hidesInfo;
  };
  // The values are applied and the gate is released even for kFree, which holds no item. The
  // dialog is shown beforehand so that the one row that hides it can be told apart.
  for (Row r : {Row{world::kBoxSlot, true}, Row{kFree, false}, Row{world::kHpSlot, false}}) {
    SCOPED_TRACE(r.slot);
    world::seed();
    InfoDlg::st().isShow = true;
    InfoDlg::st().title = "busy";
    const int uses = releases(Gate::itemUse);
    MessagePtr m = dispatch(11, kit::bagUse(r.slot, {3, 900, 800, 11, 12}));
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(InfoDlg::st().isShow, !r.hidesInfo);
    EXPECT_EQ(me().cspeed, 3);
    EXPECT_EQ(me().cMaxHP, 900);
    EXPECT_EQ(me().cMaxMP, 800);
    EXPECT_EQ(me().eff5BuffHp, 11);
    EXPECT_EQ(me().eff5BuffMp, 12);
    EXPECT_EQ(releases(Gate::itemUse) - uses, 1);
  }
  // Worn gear goes onto the body.
  world::seed();
  me().arrItemBody = ItemArray(16);
  dispatch(11, kit::bagUse(world::kGearSlot));
  ASSERT_TRUE(me().arrItemBody.at(3));
  // An item's typeUI follows the place that holds it: 5 on the body, 3 in the bag and 4 in the
  // box.
  EXPECT_EQ(me().arrItemBody.at(3)->typeUI, 5);
}

TEST_F(TradeBagTest, MoneyAfterAPurchaseReleasesTheBuyGateAndClosesTheDialog) {
  const int buys = releases(Gate::buy);
  dispatch(13, kit::money(-5, 70000, 12));
  // The balances replace the old ones and are signed, so -5 is kept as it is.
  EXPECT_EQ(me().xu, -5);
  EXPECT_EQ(me().yen, 70000);
  EXPECT_EQ(me().luong, 12);
  EXPECT_EQ(releases(Gate::buy) - buys, 1);
  EXPECT_EQ(dialogs().back(), "END");
}

TEST_F(TradeBagTest, ASaleLowersTheStackAndEmptiesTheSlotItCameFrom) {
  struct Row {
    const char* name;
    std::optional<int> amount;
    int left;
    bool emptied;
  };
  // From a stack of 5: selling 2 leaves 3, a missing amount counts as 1 and leaves 4, and 9 leaves
  // -4. The slot is emptied at zero or below.
  for (Row r : {Row{"part", 2, 3, false}, Row{"no amount", {}, 4, false},
                Row{"whole stack", 5, 0, true}, Row{"more than held", 9, -4, true}}) {
    SCOPED_TRACE(r.name);
    world::seed();
    scr().hpPotion = 5;
    // This shared pointer keeps the item alive, so its quantity can still be read once the slot is
    // empty.
    auto sold = bag(world::kHpSlot);
    sold->indexUI = world::kMpSlot;  // a stale place must not empty another slot
    const int sells = releases(Gate::sell);
    dispatch(14, kit::sale(world::kHpSlot, 4321, r.amount));
    EXPECT_EQ(me().yen, 4321);
    EXPECT_EQ(sold->quantity, r.left);
    EXPECT_EQ(scr().hpPotion, r.left);
    EXPECT_EQ(bag(world::kHpSlot) == nullptr, r.emptied);
    EXPECT_TRUE(bag(world::kMpSlot));
    EXPECT_EQ(releases(Gate::sell) - sells, 1);
    EXPECT_EQ(dialogs().back(), "END");
  }
  // An empty slot: the yen is kept, nothing else happens.
  LogCapture log;
  // The yen is written before the slot is looked at, which is why 99 stays although the message
  // fails.
  const int sells = releases(Gate::sell);
  dispatch(14, kit::sale(kFree, 99, 1));
  EXPECT_TRUE(log.outHas("ERROR COMAND: 14"));
  EXPECT_EQ(me().yen, 99);
  EXPECT_EQ(releases(Gate::sell), sells);
}

TEST_F(TradeBagTest, TheStorageBoxIsReplacedWhole) {
  const int sells = releases(Gate::sell);
  MessagePtr m = dispatch(31, kit::box(-2, {PeerBagItem{16, true, {}, false, 0xFFFF}, std::nullopt,
                                            PeerBagItem{3, false, 9, true, 1}}));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(me().xuInBox, -2);
  const auto& box = me().arrItemBox;
  ASSERT_EQ(box.size(), 3u);
  ASSERT_TRUE(box[0]);
  EXPECT_EQ(box[0]->quantity, -1);  // signed here
  EXPECT_TRUE(box[0]->isLock);
  EXPECT_EQ(box[0]->typeUI, 4);
  EXPECT_FALSE(box[1]);
  ASSERT_TRUE(box[2]);
  // The index follows the position in the message, so the gap at 1 still counts.
  EXPECT_EQ(box[2]->indexUI, 2);
  EXPECT_EQ(box[2]->upgrade, 9);
  EXPECT_TRUE(box[2]->isExpires);
  EXPECT_EQ(releases(Gate::sell) - sells, 1);

  // An empty box is a valid answer: the old items go and the gate is released again.
  dispatch(31, kit::box(0, {}));
  EXPECT_TRUE(me().arrItemBox.empty());
  EXPECT_EQ(releases(Gate::sell) - sells, 2);

  // A missing template stops the box there: later slots stay empty, the gate stays shut.
  LogCapture log;
  dispatch(31, kit::box(0, {PeerBagItem{999, false, {}, false, 1},
                            PeerBagItem{16, false, {}, false, 1}}));
  EXPECT_TRUE(log.outHas("ERROR COMAND: 31"));
  // The array gets its full size before the items are read, and an item is stored before its
  // template is looked up. That is why slot 0 is filled and slot 1 exists but is empty.
  ASSERT_EQ(me().arrItemBox.size(), 2u);
  EXPECT_TRUE(me().arrItemBox[0]);
  EXPECT_FALSE(me().arrItemBox[1]);
  EXPECT_EQ(releases(Gate::sell) - sells, 2);
}

}  // namespace
}  // namespace qel::test
