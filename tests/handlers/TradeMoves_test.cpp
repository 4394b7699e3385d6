// Item moves (15, 16, 17, 108, 120), upgrade, socketing, split and refining results (-94, 21,
// 22, 19, 20) and the titled item window (30).
#include "autoplay/AutoDapDo.h"
#include "handlers/TradeSupport.h"
#include "render/mFont.h"
#include "ui/InfoItem.h"

namespace qel::test {
namespace {

// Dispatches item messages against containers of known size and checks both ends of each move: the
// slot left, the slot filled, and the values that depend on them, such as potion counts, looks and
// riding flags. The upgrade, split and refining tests first fill the windows on the screen state,
// then check which of them the result clears and which notice it leaves. Release counts of the
// item-use gate only grow, so tests compare them with a value taken before the dispatch. The
// automatic upgrade task is covered through the same messages and through its limit check.
class TradeMovesTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    // Slots are indexes into these vectors, so their sizes set the valid range: body slot 40, used
    // below, lies outside the 16 places.
    me().arrItemBody.assign(16, nullptr);
    me().arrItemMounts.assign(5, nullptr);
    me().arrItemMenhCach.assign(3, nullptr);
    me().arrItemBox.assign(4, nullptr);
    addTemplate(700, 26, "Đá 700");
    addTemplate(701, 26, "Đá 701");
  }
  static std::string lastNotice() { return notices().empty() ? "" : notices().back(); }
  // The notice strip emptied, so that the next notice is not merged into one before it.
  static void noticesRead() { InfoMe::st() = InfoMeState{}; }
  // Gives the font of the newest waiting notice, or null when none waits. Fonts are compared by
  // address, which tells red notices from white ones.
  static const mFont* lastFont() {
    auto& q = InfoMe::st().infoWaitToShow;
    return q.size() ? q.elementAt(q.size() - 1)->f : nullptr;
  }
};

// A bag slot that the seeded world leaves empty, used as the destination of moves.
constexpr int kFree = 7;

TEST_F(TradeMovesTest, BodyToBagAlwaysReleasesTheUseGate) {
  struct Row {
    const char* name;
    int bodySlot, gender;
    int wp, body;
    bool moved;
  };
  // The wp and body columns hold the look expected once the item is off: weapon slot 1 falls back
  // to 15, body slot 2 to 10 for gender 0 and to 1 for gender 1. The last row moves nothing, so
  // both stay at the 0 set before the dispatch.
  const Row rows[] = {
      {"weapon", 1, 1, 15, 0, true},
      {"body of gender 0", 2, 0, 0, 10, true},
      {"body of gender 1", 2, 1, 0, 1, true},
      {"slot beyond the body", 40, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    world::seed();
    me().arrItemBody.assign(16, nullptr);
    me().cgender = r.gender;
    me().wp = me().body = 0;
    // Slot 40 has no place in the vector, so the test puts no item there and leaves the handler to
    // meet the bad index.
    if (r.bodySlot < 16)
      me().arrItemBody[static_cast<size_t>(r.bodySlot)] = item(3, 1, 5, r.bodySlot);
    const int uses = releases(Gate::itemUse);
    dispatch(15, kit::bodyToBag(r.bodySlot, kFree, 33, {2, 600, 500, 1, 2}));
    EXPECT_EQ(releases(Gate::itemUse) - uses, 1);
    EXPECT_EQ(bag(kFree) != nullptr, r.moved);
    EXPECT_EQ(me().wp, r.wp);
    EXPECT_EQ(me().body, r.body);
    EXPECT_EQ(me().head, r.moved ? 33 : me().head);
    if (r.moved) {
      EXPECT_FALSE(me().arrItemBody[static_cast<size_t>(r.bodySlot)]);
      // The item was made with typeUI 5 and must be relabelled 3 when it lands in the bag.
      EXPECT_EQ(bag(kFree)->typeUI, 3);
      EXPECT_EQ(me().cMaxHP, 600);
    }
  }
  // A short message moves nothing and still releases the gate.
  world::seed();
  me().arrItemBody.assign(16, nullptr);
  me().arrItemBody[1] = item(3, 1, 5, 1);
  Buf cut = kit::bodyToBag(1, kFree, 33);
  cut.pop_back();
  const int uses = releases(Gate::itemUse);
  dispatch(15, cut);
  // The missing byte is at the very end, after both slots, so an unmoved item shows that the whole
  // message is read before anything changes.
  EXPECT_TRUE(me().arrItemBody[1]);
  EXPECT_FALSE(bag(kFree));
  EXPECT_EQ(releases(Gate::itemUse) - uses, 1);
}

TEST_F(TradeMovesTest, BoxAndBagStacksMoveTheirPotionCounts) {
  me().arrItemBox[1] = item(17, 3, 4, 1);
  const int mp = scr().mpPotion;
  dispatch(16, kit::slotPair(1, kFree));
  // The potion counter covers the bag alone: taking three out of the box adds 3, and putting them
  // back with 17 returns it to the old value.
  EXPECT_EQ(scr().mpPotion, mp + 3);
  ASSERT_TRUE(bag(kFree));
  EXPECT_EQ(bag(kFree)->typeUI, 3);
  dispatch(17, kit::slotPair(kFree, 2));
  EXPECT_EQ(scr().mpPotion, mp);
  EXPECT_FALSE(bag(kFree));
  ASSERT_TRUE(me().arrItemBox[2]);
  EXPECT_EQ(me().arrItemBox[2]->typeUI, 4);
  // Into an occupied slot the stacks merge and no second item is left.
  dispatch(16, kit::slotPair(2, world::kMpSlot));
  EXPECT_FALSE(me().arrItemBox[2]);
  // The three potions carried over join the six already in the slot.
  EXPECT_EQ(bag(world::kMpSlot)->quantity, 9);
}

TEST_F(TradeMovesTest, MountAndDestinyItemsComeBack) {
  struct Row {
    int command, slot;
    bool ridingEnds;
  };
  for (Row r : {Row{108, 4, true}, Row{108, 2, false}, Row{120, 1, false}}) {
    SCOPED_TRACE(r.command * 10 + r.slot);
    auto& from = r.command == 108 ? me().arrItemMounts : me().arrItemMenhCach;
    from[static_cast<size_t>(r.slot)] = item(29, 1, 41, r.slot);
    // Both riding flags start as true, so each row shows whether the move clears them. Only mount
    // slot 4 does; mount slot 2 and command 120 leave them alone.
    me().isMoto = me().isWolf = true;
    // The row before left its item in this slot, and an occupied destination would test something
    // else.
    bag(kFree).reset();
    dispatch(r.command, kit::slotToBag(r.slot, kFree));
    EXPECT_FALSE(from[static_cast<size_t>(r.slot)]);
    ASSERT_TRUE(bag(kFree));
    EXPECT_EQ(bag(kFree)->indexUI, kFree);
    EXPECT_EQ(me().isMoto, !r.ridingEnds);
    EXPECT_EQ(me().isWolf, !r.ridingEnds);
  }
  // Cut before the bag slot: both containers stay as they were.
  me().arrItemMenhCach[0] = item(29, 1, 41, 0);
  bag(kFree).reset();
  Buf cut = kit::slotToBag(0, kFree);
  cut.pop_back();
  dispatch(120, cut);
  EXPECT_TRUE(me().arrItemMenhCach[0]);
  EXPECT_FALSE(bag(kFree));
}

TEST_F(TradeMovesTest, UpgradeResults) {
  struct Row {
    int command, result, type;
    std::string notice;
    bool red, animated;
    int64_t expires;
  };
  // Results 5 and 6 are the socketing texts, with the level joined on without a space. The row of
  // type 30 keeps its expiry of 99, while the rows of type 1 have it set to 0.
  const Row rows[] = {
      {-94, 1, 1, "Thành công, trang bị được lên cấp 7", false, true, 0},
      {-94, 0, 30, "Thất bại, trang bị trở về cấp 7", true, false, 99},
      {21, 1, 1, "Thành công, trang bị được lên cấp 7", false, true, 0},
      {21, 0, 1, "Thất bại, trang bị trở về cấp 7", true, false, 0},
      {21, 2, 1, "Thất bại, trang bị trở về cấp 7", true, false, 0},
      {21, 5, 1, "Khảm ngọc thành công7", false, false, 0},
      {21, 6, 1, "Khảm ngọc thất bại7", true, false, 0},
  };
  addTemplate(801, 1, "Kiếm");
  addTemplate(830, 30, "Ngựa");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.command * 10 + r.result);
    auto up = item(r.type == 1 ? 801 : 830, 1, 3, 2);
    up->expires = 99;
    scr().itemUpGrade = up;
    scr().arrItemUpGrade.assign(3, item(16));
    // The split window is filled for every row, because only results 5 and 6 of command 21 may
    // empty it; the other rows must leave it alone.
    scr().itemSplit = item(3);
    scr().arrItemSplit.assign(2, item(16));
    scr().effUpok.reset();
    noticesRead();
    MessagePtr m = dispatch(r.command, kit::upgrade(r.result, 40, 50, 60, 7));
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(me().luong, 40);
    EXPECT_EQ(me().xu, 50);
    EXPECT_EQ(me().yen, 60);
    EXPECT_EQ(up->upgrade, 7);
    EXPECT_TRUE(up->isLock);
    EXPECT_EQ(up->expires, r.expires);
    EXPECT_EQ(scr().effUpok != nullptr, r.animated);
    // The places are emptied but the list keeps its length of 3.
    EXPECT_EQ(scr().arrItemUpGrade, std::vector<std::shared_ptr<Item>>(3));
    const bool socket = r.result == 5 || r.result == 6;
    EXPECT_EQ(scr().itemSplit == nullptr, r.command == 21 && socket);
    EXPECT_EQ(scr().arrItemSplit[0] == nullptr, r.command == 21 && socket);
    EXPECT_EQ(lastNotice(), r.notice);
    EXPECT_EQ(lastFont(), r.red ? &mFont::tahoma_7_red() : &mFont::tahoma_7_white());
  }
  // Without an item in the window no level is read and the text comes alone.
  scr().itemUpGrade.reset();
  noticesRead();
  // The empty last argument leaves the level out of the payload, so nothing remains unread
  // although the handler skips it.
  MessagePtr m = dispatch(-94, kit::upgrade(1, 1, 2, 3, {}));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(lastNotice(), "Thành công, trang bị được lên cấp ");
}

TEST_F(TradeMovesTest, TheUpgradeTaskStopsAtItsLevel) {
  auto task = std::make_shared<AutoDapDo>();
  task->maxUpgrade = 8;
  Code::st().auto_ = task;
  Code::st().aDapDo = task;
  addTemplate(802, 1, "Kiếm", 25);  // level 25: cap 8
  // Level 7 must run first, since reaching 8 removes the running task from Code. One result thus
  // leaves item, slot and window as they were, and the next one clears them all.
  for (int level : {7, 8}) {
    SCOPED_TRACE(level);
    SendQueue::gI().clear();
    auto up = item(802, 1, 3, 4);
    scr().itemUpGrade = up;
    // The task remembers bag slot 4, which is the slot sent with command 11 when it stops;
    // afterwards its index is back at -1.
    task->setItemUpgrade(up, 4);
    task->numPoint = 3;
    scr().isPaintUpGrade = true;
    const bool stops = level == 8;
    noticesRead();
    dispatch(21, kit::upgrade(1, 0, 0, 0, level));
    EXPECT_EQ(Code::st().auto_ == nullptr, stops);
    EXPECT_EQ(scr().itemUpGrade == nullptr, stops);
    EXPECT_EQ(task->indexItemUpgrade, stops ? -1 : 4);
    EXPECT_EQ(task->numPoint, stops ? 0 : 3);
    EXPECT_EQ(scr().isPaintUpGrade, !stops);
    if (stops) {
      // The item is put to use from its slot; closing the windows then sets the focus back.
      EXPECT_EQ(scr().indexSelect, 0);
      EXPECT_EQ(sent(), (std::vector<Sent>{{11, {4}}}));
      // The notice keeps the level the item had.
      EXPECT_EQ(lastNotice(), "Thành công, trang bị được lên cấp 8");
    } else {
      EXPECT_TRUE(sent().empty());
    }
  }
}

TEST_F(TradeMovesTest, TheUpgradeLimitsByTemplateLevel) {
  struct Row {
    int type, level, upgrade, max;
    bool done;
  };
  // The check is true once the item has reached the wanted level, or when that level is above the
  // cap for its template. At template level 10 the cap is 4, so wanting 5 is done at once and
  // wanting 4 is not; at level 30 the cap is 8. The type 10 row stays false even with upgrade 20
  // against a wanted 5.
  const Row rows[] = {
      {1, 10, 0, 5, true},   {1, 10, 0, 4, false},   {1, 30, 0, 8, false},  {1, 30, 0, 9, true},
      {1, 45, 0, 12, false}, {1, 55, 0, 15, true},   {1, 60, 0, 20, false}, {1, 0, 0, 21, true},
      {1, 60, 20, 20, true}, {10, 10, 20, 5, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level * 100 + r.max);
    addTemplate(803, r.type, "x", r.level);
    AutoDapDo task;
    task.maxUpgrade = r.max;
    auto it = item(803);
    it->upgrade = r.upgrade;
    EXPECT_EQ(AutoDapDo::isUpgradeMax(task, it), r.done);
  }
  AutoDapDo task;
  // A null item is an error, not an answer of false.
  EXPECT_THROW(AutoDapDo::isUpgradeMax(task, nullptr), GameError);
}

TEST_F(TradeMovesTest, SplitPiecesArriveInTheBag) {
  addTemplate(810, 1, "A");
  addTemplate(811, 2, "B");
  auto split = item(3);
  split->isLock = true;
  split->upgrade = 9;
  split->expires = 5;
  scr().itemSplit = split;
  scr().arrItemSplit.assign(2, item(16));
  const int uses = releases(Gate::itemUse);
  // Each pair is a bag slot and a template id. The pieces come as single locked items with expiry
  // -1, and the notice joins their names with a comma.
  dispatch(22, kit::split({{8, 810}, {9, 811}}));
  EXPECT_EQ(lastNotice(), "Trang bị đã được tách, bạn nhận được A, B");
  for (int s : {8, 9}) {
    ASSERT_TRUE(bag(s));
    EXPECT_EQ(bag(s)->quantity, 1);
    EXPECT_EQ(bag(s)->expires, -1);
    EXPECT_TRUE(bag(s)->isLock);
    EXPECT_EQ(bag(s)->typeUI, 3);
  }
  // The item that was split stays but loses its levels: upgrade goes from 9 to 0 and expiry from 5
  // to 0.
  EXPECT_EQ(split->upgrade, 0);
  EXPECT_EQ(split->expires, 0);
  EXPECT_FALSE(scr().arrItemSplit[0]);
  EXPECT_TRUE(scr().effUpok);
  EXPECT_EQ(releases(Gate::itemUse) - uses, 1);

  noticesRead();
  dispatch(22, kit::split({}));
  EXPECT_EQ(lastNotice(), "Trang bị đã được tách, bạn nhận được ");
  EXPECT_EQ(releases(Gate::itemUse) - uses, 2);

  // A slot beyond the bag stops at that piece; the pieces before it stay.
  LogCapture log;
  // Slot 8 still holds a piece from the first split, so it is emptied to show that the new piece
  // really arrives.
  bag(8).reset();
  dispatch(22, kit::split({{8, 810}, {50, 811}}));
  EXPECT_TRUE(log.outHas("ERROR COMAND: 22"));
  EXPECT_TRUE(bag(8));
  // The gate is released after the last piece, so a message that fails midway leaves the count at
  // 2.
  EXPECT_EQ(releases(Gate::itemUse) - uses, 2);
}

TEST_F(TradeMovesTest, RefiningReadsItsMoneyVariant) {
  scr().arrItemUpPeal.assign(3, item(16));
  // Command 19 carries one amount, which goes to xu; command 20 carries two, yen and then xu. Zero
  // bytes left over shows that each variant reads exactly its own fields.
  MessagePtr m = dispatch(19, kit::refine(1, 6, 700, true, false, {}, 1234));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(me().xu, 1234);
  EXPECT_EQ(lastNotice(), "Luyện đá thành công, bạn nhận được Đá 700");
  m = dispatch(20, kit::refine(0, 6, 700, false, true, 77, 88));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(me().yen, 77);
  EXPECT_EQ(me().xu, 88);
  // On failure the notice names two stones: the one tried for, 701, is the template id after the
  // one received, 700.
  EXPECT_EQ(lastNotice(), "Luyện Đá 701 thất bại, bạn nhận được Đá 700");
  ASSERT_TRUE(scr().arrItemUpPeal[0]);
  // The resulting stone goes into the first place of the refining window and keeps the bag slot 6
  // from the message.
  EXPECT_EQ(scr().arrItemUpPeal[0]->indexUI, 6);
}

TEST_F(TradeMovesTest, ATitledWindowOpensAndReleasesTheUseGate) {
  const int uses = releases(Gate::itemUse);
  LogCapture log;
  dispatch(30, kit::titledWindow(14, "", ""));
  EXPECT_TRUE(log.outHas("OpenUI: 14\n"));
  EXPECT_TRUE(scr().isPaintStore);
  EXPECT_EQ(sent(), (std::vector<Sent>{{-30, {0x99, 0x0E}}}));
  EXPECT_EQ(releases(Gate::itemUse) - uses, 1);

  // An empty list is enough to mark type 14 as held before the window opens again, this time with
  // its texts set.
  dispatch(33, kit::windowList(14, {}));
  dispatch(30, kit::titledWindow(14, "Cửa hàng", "Mua"));
  EXPECT_EQ(sent().size(), 1u);  // the list is held: not asked again
  EXPECT_EQ(scr().svTitle, "Cửa hàng");
  EXPECT_EQ(scr().svAction, "Mua");
}

}  // namespace
}  // namespace qel::test
