// The item moves the server orders (commands 15, 16, 17, 108 and 120), per command with every
// bad slot; the bag and box sort; the stone-training results of 19 and 20; potion use.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Code.h"
#include "platform/Log.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/CharTestSupport.h"
#include "world/EffectCharPaint.h"

namespace qel {
namespace {

using test::Payload;

// Everything a move may change: the arrays with their items' slot, kind and quantity, the potion
// counters, the parts, the riding flags and the parameters.
struct Snapshot {
  // Copies of the arrays hold the same pointers, so comparing them tells which object lies in
  // which slot.
  std::vector<ItemArray> arrays;
  // Taken by value because the array copies share their items: a quantity or slot number changed
  // in place would otherwise compare equal.
  std::vector<std::tuple<int, int, int>> items;
  std::vector<int64_t> values;
  bool operator==(const Snapshot&) const = default;
};

// The tests build a server message by hand, give it straight to the handler of the own character
// and compare the state afterwards. Table tests call SetUp again for each row, so a row doesn't
// see the items moved by the one before it. Work that a handler posts for the window thread waits
// until the test runs it through the slot.
class ItemMovesTest : public test::CharModelTest {
 protected:
  // Fills bag slots 0, 1 and 4, box slots 0 and 2, worn slots 1, 2, 3 and 6, mount slots 1 and 4
  // and destiny slot 0. The slot numbers in the tests rely on this layout. It leaves isPaintBox
  // and the gender alone, so a test that needs them sets them itself.
  void SetUp() override {
    auto& c = me();
    c.arrItemBag.assign(10, nullptr);
    c.arrItemBox.assign(6, nullptr);
    c.arrItemBody.assign(16, nullptr);
    hp = put(c.arrItemBag, 0, item(tmpl(1, 16), 5));
    bagTaken = put(c.arrItemBag, 4, item(tmpl(2, 1)));
    stack = put(c.arrItemBag, 1, item(tmpl(3, 17), 2));
    mp = put(c.arrItemBox, 2, item(tmpl(4, 17), 3), 4);
    boxTaken = put(c.arrItemBox, 0, item(tmpl(5, 16), 7), 4);
    for (int s : {1, 2, 3, 6}) put(c.arrItemBody, s, item(tmpl(10 + s, s)), 5);
    mount = put(c.arrItemMounts, 4, item(tmpl(30, 33)), 41);
    saddle = put(c.arrItemMounts, 1, item(tmpl(31, 30)), 41);
    destiny = put(c.arrItemMenhCach, 0, item(tmpl(40, 27)), 42);
    // Four different values, so a part written to the wrong field shows.
    c.head = 2;
    c.wp = 3;
    c.body = 4;
    c.leg = 5;
    // The flags start set, so that a move which ends the riding shows by clearing them.
    c.isMoto = c.isWolf = c.isMotoBehind = c.isNewMount = true;
    // The counters match the bag at the start: 5 of type 16 in slot 0 and 2 of type 17 in slot 1.
    // The potions in the box are not counted.
    screen().hpPotion = 5;
    screen().mpPotion = 2;
    screen().isPaintItemInfo = true;
    keys();
  }

  // Soft keys on the in-game screen, so that a refresh shows by clearing them.
  static void keys() {
    GameScr::gI().left = std::make_shared<Command>("l", 1);
    GameScr::gI().center = std::make_shared<Command>("c", 2);
  }
  // Runs the posted work before it looks, so a check that the keys still stand must come before
  // this call. After a true result, keys() has to set them again before the next check.
  bool keysCleared() {
    slot.runPosted();
    return !GameScr::gI().left && !GameScr::gI().center;
  }

  static Snapshot snap() {
    const auto& c = me();
    Snapshot s;
    s.arrays = {c.arrItemBag, c.arrItemBox, c.arrItemBody, c.arrItemMounts, c.arrItemMenhCach};
    for (const auto& a : s.arrays)
      for (const auto& it : a)
        if (it) s.items.emplace_back(it->indexUI, it->typeUI, it->quantity);
    s.values = {
        screen().hpPotion, screen().mpPotion, c.head,         c.wp,         c.body,   c.leg,
        c.isMoto,          c.isWolf,          c.isMotoBehind, c.isNewMount, c.cspeed, c.cMaxHP,
        c.cMaxMP,          c.eff5BuffHp,      c.eff5BuffMp};
    return s;
  }

  // One refused message. prepare runs after SetUp and may take away an array that SetUp filled; by
  // default it does nothing.
  struct Bad {
    const char* name;
    Bytes payload;
    std::function<void()> prepare = [] {};
  };
  // Each bad message changes nothing, prints its trace and `line` (none: no line), refreshes
  // no keys.
  void expectRefused(int command, void (Char::*handler)(Message&), const std::vector<Bad>& table,
                     const std::string& line) {
    for (const Bad& b : table) {
      SCOPED_TRACE(b.name);
      SetUp();
      b.prepare();
      // Taken after prepare, so its changes belong to the expected state and only what the handler
      // writes counts as a difference.
      const Snapshot before = snap();
      // Opened just before the message is handled, so the output of the preparation is not part of
      // what is compared.
      LogCapture log;
      Message msg(command, b.payload);
      (me().*handler)(msg);
      EXPECT_EQ(snap(), before);
      EXPECT_EQ(log.out(), line.empty() ? "" : line + "\n");
      EXPECT_FALSE(log.err().empty());
      EXPECT_FALSE(keysCleared());
    }
  }

  // Held outside the arrays as well, so an item that a merge takes out of them stays alive and can
  // still be looked for by its pointer.
  std::shared_ptr<Item> hp, bagTaken, stack, mp, boxTaken, mount, saddle, destiny;
};

// The five parameters come first, in the order speed, maximum HP, maximum MP and the two buff
// values, then the two slots and the head as a 16-bit value.
Bytes bodyToBag(int body, int bag, int head = 77) {
  return Payload().params(3, 1000, 400, 12, 13).u8(body).u8(bag).s16(head).bytes();
}

TEST_F(ItemMovesTest, BodyToBagPutsTheItemInItsBagSlotAndTheDefaultPart) {
  struct Case {
    int body, gender, bag;
    int16_t wp, bodyPart, leg;
  };
  // The parts start as wp 3, body 4 and leg 5, and only the one belonging to the emptied slot
  // changes. Slot 2 gives body 10 for gender 0 and 1 for gender 1, slot 6 gives leg 9 or 0, slot 1
  // gives wp 15 for both, and slot 3 changes none.
  const Case cases[] = {
      {2, 0, 2, 3, 10, 5}, {2, 1, 2, 3, 1, 5},  {6, 0, 2, 3, 4, 9},
      {6, 1, 2, 3, 4, 0},  {1, 0, 2, 15, 4, 5}, {1, 1, 2, 15, 4, 5},
      {3, 0, 2, 3, 4, 5},  {3, 0, 4, 3, 4, 5},  // a taken bag slot is replaced
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "body " << k.body << " gender " << k.gender);
    SetUp();
    screen().isPaintBox = true;
    me().cgender = k.gender;
    // Taken before the call, because the handler empties the worn slot.
    auto it = me().arrItemBody[static_cast<size_t>(k.body)];
    Message msg(15, bodyToBag(k.body, k.bag));
    me().itemBodyToBag(msg);
    EXPECT_EQ(me().arrItemBody[static_cast<size_t>(k.body)], nullptr);
    EXPECT_EQ(me().arrItemBag[static_cast<size_t>(k.bag)], it);
    EXPECT_EQ(it->indexUI, k.bag);
    EXPECT_EQ(it->typeUI, 3);
    EXPECT_EQ(me().head, 77);
    EXPECT_EQ((std::vector<int>{me().wp, me().body, me().leg}),
              (std::vector<int>{k.wp, k.bodyPart, k.leg}));
    EXPECT_EQ(
        (std::vector<int>{me().cspeed, me().cMaxHP, me().cMaxMP, me().eff5BuffHp, me().eff5BuffMp}),
        (std::vector<int>{3, 1000, 400, 12, 13}));
    // The keys are rebuilt on the window thread, not by the reader.
    EXPECT_TRUE(GameScr::gI().left);
    EXPECT_TRUE(keysCleared());
  }
}

// isPaintBox is not set here. The item still moves, and isPaintItemInfo, which SetUp turns on, is
// not enough to bring a refresh.
TEST_F(ItemMovesTest, BodyToBagRefreshesKeysOnlyWithAnItemWindowOpen) {
  Message msg(15, bodyToBag(2, 2));
  me().itemBodyToBag(msg);
  EXPECT_EQ(me().arrItemBag[2]->indexUI, 2);
  EXPECT_FALSE(keysCleared());
}

TEST_F(ItemMovesTest, BodyToBagHandsTheItemToTheUpgradeTaskOnly) {
  auto& code = Code::st();
  struct Case {
    const char* name;
    std::shared_ptr<Auto> task;
    bool handed;
  };
  // The handler must tell the upgrade task by the object itself: another running Auto gets
  // nothing.
  const Case cases[] = {{"no task", nullptr, false},
                        {"another task", std::make_shared<Auto>(), false},
                        {"the upgrade task", code.aDapDo, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    // The upgrade task is one object used by all three rows, so what an earlier row handed over is
    // wiped first.
    code.aDapDo->setItemUpgrade(nullptr, -1);
    code.auto_ = k.task;
    auto it = me().arrItemBody[6];
    Message msg(15, bodyToBag(6, 8));
    me().itemBodyToBag(msg);
    EXPECT_EQ(code.aDapDo->itemUpgrade, k.handed ? it : nullptr);
    EXPECT_EQ(code.aDapDo->indexItemUpgrade, k.handed ? 8 : -1);
  }
  // Leaves no task running when the test ends.
  code.auto_.reset();
}

TEST_F(ItemMovesTest, BodyToBagRefusesEveryBadSlotBeforeWriting) {
  // With the window open a refresh would show, so the unchanged keys in each row come from the
  // refusal. SetUp, called again for each row, keeps this flag.
  screen().isPaintBox = true;
  // Several rows carry five good parameters and go wrong only later, in a slot or in the missing
  // head. Since the snapshot includes speed, HP and MP, the handler has to read and check the
  // whole message before its first write.
  expectRefused(15, &Char::itemBodyToBag,
                {{"body slot past the worn array", bodyToBag(16, 2)},
                 {"body slot 255", bodyToBag(255, 2)},
                 {"empty body slot", bodyToBag(5, 2)},
                 {"bag slot past the bag", bodyToBag(2, 10)},
                 {"bag slot 255", bodyToBag(2, 255)},
                 {"no head value", Payload().params(3, 1, 1, 1, 1).u8(2).u8(2).cut(0)},
                 {"ends in the parameter block", Payload().u8(3).i32(1000).cut(1)},
                 {"no worn array", bodyToBag(2, 2), [] { me().arrItemBody.clear(); }},
                 {"no bag", bodyToBag(2, 2), [] { me().arrItemBag.clear(); }}},
                "Char.itemBodyToBag()");
}

TEST_F(ItemMovesTest, BoxToBagMovesOrMergesAndCountsPotions) {
  // Into an empty bag slot: the stack moves and the MP potions count.
  Message in(16, Payload().u8(2).u8(2).bytes());
  me().itemBoxToBag(in);
  EXPECT_EQ(me().arrItemBox[2], nullptr);
  EXPECT_EQ(me().arrItemBag[2], mp);
  EXPECT_EQ(std::make_pair(mp->indexUI, mp->typeUI), std::make_pair(2, 3));
  // The 3 potions moved join the 2 already counted.
  EXPECT_EQ(screen().mpPotion, 5);
  EXPECT_TRUE(keysCleared());
  // Onto a bag stack: the quantities merge and the moved object is held nowhere.
  keys();
  // The box slot comes first in the message, then the bag slot. The stacks are of different
  // templates, 5 and 3, and still merge: the handler follows the server's order and doesn't
  // compare kinds.
  Message merge(16, Payload().u8(0).u8(1).bytes());
  me().itemBoxToBag(merge);
  EXPECT_EQ(me().arrItemBox[0], nullptr);
  EXPECT_EQ(me().arrItemBag[1], stack);
  EXPECT_EQ(stack->quantity, 9);
  // The counter follows the type of the moved item, not that of the stack it joins: 7 of type 16
  // raise the HP count from 5 to 12, although the stack in slot 1 is of type 17.
  EXPECT_EQ(screen().hpPotion, 12);
  EXPECT_TRUE(keysCleared());
  // An empty box slot moves nothing and only refreshes.
  keys();
  const Snapshot before = snap();
  Message none(16, Payload().u8(5).u8(3).bytes());
  me().itemBoxToBag(none);
  EXPECT_EQ(snap(), before);
  EXPECT_TRUE(keysCleared());
}

TEST_F(ItemMovesTest, BoxToBagRefusesEveryBadSlotBeforeWriting) {
  // An empty box slot alone is accepted, but together with bag slot 200 it is refused, so the bag
  // slot must be checked before the handler finds that there is nothing to move. Slots 6 and 10
  // are the first ones past the 6 box and 10 bag slots.
  expectRefused(16, &Char::itemBoxToBag,
                {{"box slot past the box", Payload().u8(6).u8(2).bytes()},
                 {"bag slot past the bag", Payload().u8(2).u8(10).bytes()},
                 {"empty box slot, bad bag slot", Payload().u8(5).u8(200).bytes()},
                 {"no bag slot", Payload().u8(2).bytes()},
                 {"empty message", Bytes{}},
                 {"no box", Payload().u8(2).u8(2).bytes(), [] { me().arrItemBox.clear(); }}},
                "Char.itemBoxToBag()");
}

TEST_F(ItemMovesTest, BagToBoxMovesOrMergesAndCountsPotions) {
  // Five HP potions into an empty box slot.
  Message store(17, Payload().u8(0).u8(3).bytes());
  // Here the bag slot comes first and the box slot second, the reverse of command 16.
  me().itemBagToBox(store);
  EXPECT_EQ(me().arrItemBag[0], nullptr);
  EXPECT_EQ(me().arrItemBox[3], hp);
  EXPECT_EQ(std::make_pair(hp->indexUI, hp->typeUI), std::make_pair(3, 4));
  EXPECT_EQ(screen().hpPotion, 0);
  EXPECT_TRUE(keysCleared());
  // Taken back, they count again.
  Message back(16, Payload().u8(3).u8(0).bytes());
  // The same object returns to slot 0, so the count goes from 0 back to 5.
  me().itemBoxToBag(back);
  EXPECT_EQ(screen().hpPotion, 5);
  // Onto a box stack.
  keys();
  Message merge(17, Payload().u8(1).u8(0).bytes());
  me().itemBagToBox(merge);
  EXPECT_EQ(me().arrItemBag[1], nullptr);
  // The 2 from bag slot 1 join the 7 in box slot 0. As they are of type 17, it is the MP count
  // that falls, from 2 to 0.
  EXPECT_EQ(boxTaken->quantity, 9);
  EXPECT_EQ(screen().mpPotion, 0);
  // Only the quantity passes to the box stack; the moved object itself must not lie in any box
  // slot.
  for (const auto& it : me().arrItemBox) EXPECT_NE(it, stack);
  EXPECT_TRUE(keysCleared());
  // An empty bag slot changes no array and only refreshes.
  keys();
  const Snapshot before = snap();
  Message none(17, Payload().u8(3).u8(4).bytes());
  me().itemBagToBox(none);
  EXPECT_EQ(snap(), before);
  EXPECT_TRUE(keysCleared());
}

TEST_F(ItemMovesTest, BagToBoxRefusesEveryBadSlotBeforeWriting) {
  expectRefused(17, &Char::itemBagToBox,
                {{"box slot past the box", Payload().u8(0).u8(6).bytes()},
                 {"box slot 255", Payload().u8(0).u8(255).bytes()},
                 {"bag slot past the bag", Payload().u8(10).u8(3).bytes()},
                 {"no box slot", Payload().u8(0).bytes()},
                 {"no box", Payload().u8(0).u8(3).bytes(), [] { me().arrItemBox.clear(); }}},
                "Char.itemBagToBox()");
}

// The layout of bodyToBag without the head. The speed -1 and the buff value -5 are negative, so a
// reader that took them as unsigned would fail the test.
Bytes slotToBag(int from, int bag) {
  return Payload().params(-1, 2000, 600, -5, 6).u8(from).u8(bag).bytes();
}

TEST_F(ItemMovesTest, MountAndDestinyItemsComeBackToTheBag) {
  struct Case {
    const char* name;
    int command, from;
    bool ridingAfter;
  };
  // Mount slot 4 holds the mount, and taking it off clears the four riding flags. Mount slot 1 and
  // the destiny item leave them set.
  const Case cases[] = {{"the mount itself", 108, 4, false},
                        {"another mount slot", 108, 1, true},
                        {"a destiny item", 120, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    // A reference, so the check after the call sees the slot that the handler emptied.
    ItemArray& src = k.command == 108 ? me().arrItemMounts : me().arrItemMenhCach;
    auto it = src[static_cast<size_t>(k.from)];
    Message msg(k.command, slotToBag(k.from, 4));
    if (k.command == 108)
      me().itemMountToBag(msg);
    else
      me().itemMenhCachToBag(msg);
    EXPECT_EQ(src[static_cast<size_t>(k.from)], nullptr);
    // Bag slot 4 was taken in SetUp; the returning item replaces what was there.
    EXPECT_EQ(me().arrItemBag[4], it);
    EXPECT_EQ(std::make_pair(it->indexUI, it->typeUI), std::make_pair(4, 3));
    for (bool flag : {me().isMoto, me().isWolf, me().isMotoBehind, me().isNewMount})
      EXPECT_EQ(flag, k.ridingAfter);
    EXPECT_EQ(
        (std::vector<int>{me().cspeed, me().cMaxHP, me().cMaxMP, me().eff5BuffHp, me().eff5BuffMp}),
        (std::vector<int>{-1, 2000, 600, -5, 6}));
    // SetUp had this open, so the move itself closes the item details.
    EXPECT_FALSE(screen().isPaintItemInfo);
    slot.runPosted();  // the key rebuild runs on the window thread
  }
}

TEST_F(ItemMovesTest, MountAndDestinyReturnsRefuseEveryBadSlotBeforeWriting) {
  const std::vector<Bad> bad = {
      {"source slot 255", slotToBag(255, 2)},
      {"empty source slot", slotToBag(2, 2)},
      {"bag slot past the bag", slotToBag(0, 10)},
      {"no bag slot", Payload().params(1, 1, 1, 1, 1).u8(0).bytes()},
      {"ends in the parameter block", Payload().u8(1).i32(5).bytes()},
  };
  // These two handlers write no line of their own to the output, only the trace to the error
  // stream, hence the empty text.
  expectRefused(108, &Char::itemMountToBag, bad, "");
  // The upper bounds are tested apart because the arrays differ in length: slot 4 is a good mount
  // slot but lies past the destiny items.
  expectRefused(108, &Char::itemMountToBag, {{"mount slot 5", slotToBag(5, 2)}}, "");
  expectRefused(120, &Char::itemMenhCachToBag, bad, "");
  expectRefused(120, &Char::itemMenhCachToBag, {{"destiny slot 4", slotToBag(4, 2)}}, "");
}

TEST_F(ItemMovesTest, TheSortMergesStacksAndClosesTheGaps) {
  auto potion = tmpl(50, 16, 0, true);
  auto sword = tmpl(51, 1);
  auto& bag = me().arrItemBag;
  bag.assign(9, nullptr);
  auto p0 = put(bag, 0, item(potion, 3));
  auto p2 = put(bag, 2, item(potion, 4));
  p2->isLock = true;
  auto s3 = put(bag, 3, item(sword));
  auto p5 = put(bag, 5, item(potion, 2));
  auto p7 = put(bag, 7, item(potion, 1));
  p7->isExpires = true;
  me().bagSort();
  // The open potions in slots 0 and 5 merge into the first, 3 + 2 = 5. The locked stack of 4 and
  // the expiring one of 1 stay separate, and the rest move up in their old order.
  EXPECT_EQ(bag, (ItemArray{p0, p2, s3, p7, nullptr, nullptr, nullptr, nullptr, nullptr}));
  EXPECT_EQ((std::vector<int>{p0->quantity, p2->quantity, s3->quantity, p7->quantity}),
            (std::vector<int>{5, 4, 1, 1}));
  // The items' own slot numbers must follow the move, since they are kept apart from the array
  // positions.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bag[i]->indexUI, static_cast<int>(i));
    EXPECT_EQ(bag[i]->typeUI, 3);
  }
  // Two stacks of one template where one is locked never merge; the box sorts by the same rule.
  auto& box = me().arrItemBox;
  box.assign(4, nullptr);
  auto b1 = put(box, 1, item(potion, 6), 4);
  auto b3 = put(box, 3, item(potion, 8), 4);
  b3->isLock = true;
  me().boxSort();
  EXPECT_EQ(box, (ItemArray{b1, b3, nullptr, nullptr}));
  EXPECT_EQ(std::make_pair(b1->quantity, b3->quantity), std::make_pair(6, 8));
  // Moving from slots 1 and 3 to 0 and 1 renumbers the items in the box too.
  EXPECT_EQ(std::make_pair(b1->indexUI, b3->indexUI), std::make_pair(0, 1));
  EXPECT_EQ(b1->typeUI, 4);
}

TEST_F(ItemMovesTest, SortsLeaveEmptyAndUnstackableArraysAndRefuseAMissingBox) {
  auto& bag = me().arrItemBag;
  bag.assign(3, nullptr);
  me().bagSort();
  EXPECT_EQ(bag, ItemArray(3));
  // The first two have the same template id but no stacking flag, so they stay two items.
  auto a = put(bag, 0, item(tmpl(60, 1)));
  auto b = put(bag, 1, item(tmpl(60, 1)));
  auto c = put(bag, 2, item(tmpl(61, 1)));
  me().bagSort();
  EXPECT_EQ(bag, (ItemArray{a, b, c}));
  me().arrItemBox.clear();
  LogCapture log;
  // Without a box the sort prints its line and a trace and returns; no exception reaches the
  // caller.
  me().boxSort();
  EXPECT_EQ(log.out(), "Char.boxSort()\n");
  EXPECT_FALSE(log.err().empty());
}

// Adds the stone window to the item layout. A result empties the window, puts the received stone
// in entry 0, takes over the money and queues a notice, and the tests remove one of the things
// this needs at a time to see which steps still happen.
class StoneTest : public ItemMovesTest {
 protected:
  void SetUp() override {
    ItemMovesTest::SetUp();
    screen().arrItemUpPeal.assign(24, nullptr);
    // A stone left from before, so that a window which was not emptied shows in slot 5.
    screen().arrItemUpPeal[5] = item(tmpl(70, 26));
    // Sixty entries, enough for the success effect, which is taken from index 53.
    for (int i = 0; i < 60; ++i) screen().efs.push_back(std::make_shared<EffectCharPaint>());
    // The notices are built from these names, and a failure needs the name of the next stone as
    // well.
    tmpl(4, 26, 0, false, "Đá 4");
    tmpl(5, 26, 0, false, "Đá 5");
    me().xu = 11;
    me().yen = 22;
  }
  // The money follows the flags: one value, the coins (xu), for command 19, and two, yen before
  // xu, for command 20. The second argument of readStoneTrainingResult goes with it, true for 19
  // and false for 20.
  static Bytes result(int outcome, int slot, int id, int locked, int expires,
                      std::vector<int32_t> money) {
    Payload p;
    p.u8(outcome).u8(slot).s16(id).u8(locked).u8(expires);
    for (int32_t m : money) p.i32(m);
    return p.bytes();
  }
  // The newest waiting notice, or an empty text when none waits.
  static std::string notice() {
    auto& w = InfoMe::st().infoWaitToShow;
    return w.size() ? w.lastElement()->s : "";
  }
};

TEST_F(StoneTest, ASuccessShowsTheStoneAndTheCoins) {
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    mResources::setLanguage(lang);
    SetUp();
    // The stone window has to be open for its keys to be recomputed at the end of this test.
    screen().isPaintLuyenThach = true;
    Message msg(19, result(1, 7, 5, 1, 0, {-5}));
    me().readStoneTrainingResult(msg, true);
    const auto& win = screen().arrItemUpPeal;
    ASSERT_TRUE(win[0]);
    for (size_t i = 1; i < win.size(); ++i) EXPECT_EQ(win[i], nullptr);
    EXPECT_EQ(win[0]->template_, ItemTemplates::get(5));
    // Slot 7 from the message becomes the stone's own slot number, while the stone is shown in
    // entry 0 of the window.
    EXPECT_EQ((std::vector<int>{win[0]->indexUI, win[0]->quantity, win[0]->typeUI}),
              (std::vector<int>{7, 1, 3}));
    EXPECT_TRUE(win[0]->isLock);
    EXPECT_FALSE(win[0]->isExpires);
    // The value in the message is the new total and is not added: 11 becomes -5, not 6. The yen
    // stays, as command 19 doesn't carry it.
    EXPECT_EQ(me().xu, -5);
    EXPECT_EQ(me().yen, 22);
    EXPECT_EQ(screen().effUpok, screen().efs[53]);
    EXPECT_EQ(screen().indexEff, 0);
    EXPECT_EQ(notice(), lang == 0 ? "Luyện đá thành công, bạn nhận được Đá 5"
                                  : "Stone train successful, you get Đá 5");
    // The window's keys recomputed on the window thread: the new stone's in its focused slot.
    slot.runPosted();
    const GameScr& bar = GameScr::gI();
    EXPECT_EQ(bar.left ? bar.left->idAction : 0, 111071);
    EXPECT_EQ(bar.center ? bar.center->idAction : 0, 1602);
  }
  // The language outlasts the loop, so it is set back to 0 for the tests that follow.
  mResources::setLanguage(0);
}

TEST_F(StoneTest, AFailureNamesTheAimedStone) {
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    mResources::setLanguage(lang);
    SetUp();
    // The stone received is 4, and the notice names 5 as the one aimed at: the id after the
    // received one.
    Message msg(20, result(0, 2, 4, 0, 1, {300, 400}));
    me().readStoneTrainingResult(msg, false);
    EXPECT_EQ(screen().arrItemUpPeal[0]->template_, ItemTemplates::get(4));
    EXPECT_TRUE(screen().arrItemUpPeal[0]->isExpires);
    EXPECT_EQ(std::make_pair(me().yen, me().xu), std::make_pair(int64_t{300}, int64_t{400}));
    EXPECT_EQ(notice(), lang == 0 ? "Luyện Đá 5 thất bại, bạn nhận được Đá 4"
                                  : "Train Đá 5 failure, you get Đá 4");
    EXPECT_EQ(InfoMe::st().infoWaitToShow.lastElement()->speed, 25);
    EXPECT_FALSE(keysCleared());  // no item window open
  }
  mResources::setLanguage(0);
}

TEST_F(StoneTest, AMissingTemplateKeepsTheStoneOutAndTheMoneyIn) {
  LogCapture log;
  // Template 99 doesn't exist. The old stone is still cleared from the window and both money
  // values are read, but no notice is queued.
  Message missing(20, result(1, 2, 99, 0, 0, {1, 2}));
  me().readStoneTrainingResult(missing, false);
  EXPECT_EQ(screen().arrItemUpPeal, ItemArray(24));
  EXPECT_EQ(std::make_pair(me().yen, me().xu), std::make_pair(int64_t{1}, int64_t{2}));
  EXPECT_FALSE(log.err().empty());
  EXPECT_EQ(notice(), "");
  // The aimed stone missing: the window and money stand, no notice.
  Message aimedMissing(19, result(0, 2, 5, 0, 0, {9}));
  me().readStoneTrainingResult(aimedMissing, true);
  EXPECT_EQ(screen().arrItemUpPeal[0]->template_, ItemTemplates::get(5));
  EXPECT_EQ(me().xu, 9);
  EXPECT_EQ(notice(), "");
  // Cut short: the window is emptied, the money unread.
  Message cut(19, result(1, 2, 5, 0, 0, {}));
  me().readStoneTrainingResult(cut, true);
  // The window is emptied before the money is read, so a message ending in between leaves no
  // stone, and the coins keep the 9 of the previous message.
  EXPECT_EQ(screen().arrItemUpPeal, ItemArray(24));
  EXPECT_EQ(me().xu, 9);
  // No window: nothing changes.
  screen().arrItemUpPeal.clear();
  Message noWindow(19, result(1, 2, 5, 0, 0, {3}));
  me().readStoneTrainingResult(noWindow, true);
  EXPECT_EQ(me().xu, 9);
}

TEST_F(StoneTest, AMissingUpgradeEffectLeavesOnlyTheEffectOut) {
  // Cuts off index 53, where the success effect is looked up.
  screen().efs.resize(50);
  LogCapture log;
  Message msg(19, result(1, 7, 5, 0, 0, {8}));
  me().readStoneTrainingResult(msg, true);
  EXPECT_EQ(screen().effUpok, nullptr);
  EXPECT_TRUE(screen().arrItemUpPeal[0]);
  EXPECT_EQ(me().xu, 8);
  EXPECT_NE(notice(), "");
}

TEST_F(ItemMovesTest, PotionUseTakesTheFirstPotionTheLevelAllows) {
  auto& bag = me().arrItemBag;
  bag.assign(6, nullptr);
  // The third argument is the level needed: 50 in slot 1 and 10 in slot 3 for type 16, and 1 in
  // slot 4 for type 17.
  put(bag, 1, item(tmpl(80, 16, 50)));
  put(bag, 3, item(tmpl(81, 16, 10)));
  put(bag, 4, item(tmpl(82, 17, 1)));
  struct Case {
    int level, type;
    bool used;
    std::vector<std::string> requests;
  };
  // Slots are tried from the front, and a level equal to the one needed is enough. At level 30
  // slot 1 is passed over and slot 3 requested, at 50 slot 1 is taken, and at 9 neither fits, so
  // nothing is sent.
  const Case cases[] = {
      {30, 16, true, {"11: 3"}}, {50, 16, true, {"11: 1"}}, {10, 16, true, {"11: 3"}},
      {9, 16, false, {}},        {0, 17, false, {}},        {1, 17, true, {"11: 4"}},
      {99, 18, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "level " << k.level << " type " << k.type);
    me().clevel = k.level;
    EXPECT_EQ(me().useBagItemOfType(k.type), k.used);
    EXPECT_EQ(sent(), k.requests);
  }
  EXPECT_EQ(bag[1]->indexUI, 1);  // nothing changes before the server answers
  // With no bag at all the call reports false and sends nothing.
  bag.clear();
  EXPECT_FALSE(me().useBagItemOfType(16));
  EXPECT_EQ(sent(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qel
