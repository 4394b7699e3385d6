// The refining upkeep: the refine list's requests by level, stones and yên, the refine marker,
// the stone fusing, the stone-level check and the reader's rebind of the list, also under
// threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "autoplay/UpkeepFixture.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"

namespace qel::test {
namespace {

// A request of bag indexes, one byte each.
Sent slotsOf(int command, const std::vector<int>& slots) {
  peer::PeerWriter w;
  for (int s : slots) w.u8(s);
  return {command, w.take()};
}
// The first index is the item to refine, the rest are its stones from the highest slot down. The
// comparison covers the order too.
Sent refine(const std::vector<int>& slots) {
  return slotsOf(111, slots);
}
Sent fuse(const std::vector<int>& slots) {
  return slotsOf(110, slots);
}

class RefineTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    reset();
  }
  // Called again for each table row, since SetUp runs only once per test. The yen is ample, so it
  // limits a request only where a row lowers it, and both fusing switches are off, so a step sends
  // refine requests alone unless a test turns one on.
  void reset() {
    me().arrItemBag.assign(30, nullptr);
    me().yen = 100'000'000;
    code().vItemTinhLuyen.removeAllElements();
    Char::st().isALuyenTTT = Char::st().isALuyenTTC = false;
    SendQueue::gI().clear();
  }
  // A bag item at the slot with that refine level (-1: no refine option).
  std::shared_ptr<Item> gear(int slot, int level) {
    // The unrelated option 3 comes first, so the refine option has to be found by its id and not
    // by its position. Calling this again for the same slot puts a new object there.
    auto item = bagItem(slot, tmpl(600, 1));
    item->options = std::make_shared<ItemOptions>();
    auto other = std::make_shared<ItemOptionTemplate>(3, "x", 0);
    item->options->addElement(std::make_shared<ItemOption>(other, 5));
    if (level >= 0) setLevel(*item, level);
    return item;
  }
  // Changes option 85 in place when the item has one, so a test can raise the level of an object
  // that is already listed; otherwise the option is appended.
  static void setLevel(Item& item, int level) {
    auto t85 = std::make_shared<ItemOptionTemplate>(85, "tl", 0);
    for (int k = 0; k < item.options->size(); ++k)
      if (item.options->elementAt(k)->optionTemplate->id == 85) {
        item.options->elementAt(k)->param = level;
        return;
      }
    item.options->addElement(std::make_shared<ItemOption>(t85, level));
  }
  void stones(int id, std::vector<int> slots) {
    auto t = tmpl(id, 26);
    for (int s : slots) bagItem(s, t);
  }
  // The list shares the object with the bag, until a test puts another object in that slot.
  void listed(const std::shared_ptr<Item>& item) { code().vItemTinhLuyen.addElement(item); }
  // Runs one refining step on the test's own thread. The queue is emptied first, so the result
  // holds this step's requests alone, and the free places are counted anew because the fusing
  // depends on them.
  std::vector<Sent> step() {
    SendQueue::gI().clear();
    code().freeBagSlots = Char::countBagNull();
    hub().refining();
    return sent();
  }
};

TEST_F(RefineTest, ARequestNeedsTheLevelsStonesAndYenAndTakesTheHighestSlots) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<Sent> want;
    std::vector<int> emptied;
    int listLeft;
  };
  // In these rows level 0 takes three stones of 455, level 3 four of 456 and level 8 nine of 457.
  // An item that lacks stones or yen stays listed for a later step; one at level 9 or without a
  // refine level is removed.
  const std::vector<Row> rows = {
      {"empty list", [] {}, {}, {}, 0},
      {"level 3 with 3 stones",
       [&] {
         listed(gear(2, 3));
         stones(456, {8, 11, 14});
       },
       {},
       {},
       1},
      {"level 3 with 5 stones: the 4 highest",
       [&] {
         // Of the five stones the top four, 17, 14, 11 and 8, are used, and the one in slot 5 is
         // left over.
         listed(gear(2, 3));
         stones(456, {5, 8, 11, 14, 17});
       },
       {refine({2, 17, 14, 11, 8})},
       {17, 14, 11, 8},
       1},
      {"other stones do not count",
       [&] {
         listed(gear(2, 3));
         stones(455, {5, 8, 11, 14, 17});
       },
       {},
       {},
       1},
      {"yen equal to the cost",
       [&] {
         listed(gear(2, 0));
         stones(455, {4, 5, 6});
         // Exactly 150,000 yen is enough for level 0; the next row has one yen less and sends
         // nothing.
         me().yen = 150000;
       },
       {refine({2, 6, 5, 4})},
       {4, 5, 6},
       1},
      {"yen below the cost",
       [&] {
         listed(gear(2, 0));
         stones(455, {4, 5, 6});
         me().yen = 149999;
       },
       {},
       {},
       1},
      {"level 8",
       [&] {
         listed(gear(2, 8));
         stones(457, {10, 11, 12, 13, 14, 15, 16, 17, 18});
         me().yen = 12243035;
       },
       {refine({2, 18, 17, 16, 15, 14, 13, 12, 11, 10})},
       {10, 18},
       1},
      {"level 9 leaves",
       [&] {
         listed(gear(2, 9));
         stones(457, {10, 11, 12, 13, 14, 15, 16, 17, 18});
       },
       {},
       {},
       0},
      {"no refine level leaves, the next is refined",
       [&] {
         // Dropping the first entry does not use up the step: the item in slot 3 is asked for in
         // the same call.
         listed(gear(2, -1));
         listed(gear(3, 0));
         stones(455, {4, 5, 6});
       },
       {refine({3, 6, 5, 4})},
       {},
       1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    r.arrange();
    EXPECT_EQ(step(), r.want);
    // The used places are empty as soon as the request is queued, without an answer, so the next
    // request cannot name the same stones.
    for (int s : r.emptied) EXPECT_EQ(me().arrItemBag[static_cast<size_t>(s)], nullptr) << s;
    EXPECT_EQ(code().vItemTinhLuyen.size(), r.listLeft);
  }
}

TEST_F(RefineTest, AnItemIsAskedAgainOnlyAfterItsLevelRoseOrTwoSeconds) {
  auto item = gear(2, 0);
  listed(item);
  // The fifteen stones cover all three requests: two at level 0 take three each, one at level 1
  // takes five, and slots 10 to 13 remain.
  stones(455, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
  EXPECT_EQ(step(), std::vector<Sent>{refine({2, 24, 23, 22})});
  EXPECT_TRUE(item->refinePending);
  // The stale level: held for 2,000 ms, then cleared in one pass and asked in the next.
  for (int k = 0; k < 199; ++k) {
    clock->advance(10);
    ASSERT_TRUE(step().empty()) << k;
  }
  clock->advance(10);
  EXPECT_TRUE(step().empty());
  EXPECT_FALSE(item->refinePending);
  clock->advance(10);
  EXPECT_EQ(step(), std::vector<Sent>{refine({2, 21, 20, 19})});
  // The level seen higher clears the marker at once.
  clock->advance(10);
  // Raising the level on the same object plays the part of the answer. The next request then comes
  // 20 ms after the last one instead of after two seconds.
  setLevel(*item, 1);
  EXPECT_TRUE(step().empty());
  clock->advance(10);
  EXPECT_EQ(step(), std::vector<Sent>{refine({2, 18, 17, 16, 15, 14})});
}

TEST_F(RefineTest, StonesFuseByNineWithTheFreePlacesRecounted) {
  struct Row {
    const char* name;
    int stone, count;
    bool ttt, ttc;
    int leaveFree;
    size_t requests;
  };
  // The first switch governs stone 455 and the second 456. Eight stones are too few, and nine are
  // not fused when the bag has no free place.
  const std::vector<Row> rows = {
      {"18 of 455", 455, 18, true, false, 5, 2},
      {"8 of 455", 455, 8, true, false, 5, 0},
      {"9 of 456", 456, 9, false, true, 5, 1},
      {"455 with the switch off", 455, 9, false, true, 5, 0},
      {"no free place", 455, 9, true, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    std::vector<int> slots;
    for (int k = 0; k < r.count; ++k) slots.push_back(k);
    stones(r.stone, slots);
    // Comes after the stones, so that they count as taken places and exactly leaveFree places stay
    // empty.
    fillBag(r.leaveFree);
    Char::st().isALuyenTTT = r.ttt;
    Char::st().isALuyenTTC = r.ttc;
    std::vector<Sent> out = step();
    ASSERT_EQ(out.size(), r.requests);
    if (r.requests > 0) {
      // The first request takes the nine highest slots: with 18 stones in slots 0 to 17 it names
      // 17 down to 9.
      EXPECT_EQ(out[0], fuse({r.count - 1, r.count - 2, r.count - 3, r.count - 4, r.count - 5,
                              r.count - 6, r.count - 7, r.count - 8, r.count - 9}));
      // Each request adds nine to the count at once: 5 free places and two requests give 5 + 2 * 9
      // = 23.
      EXPECT_EQ(code().freeBagSlots, r.leaveFree + static_cast<int>(r.requests) * 9);
    }
  }
}

// The refining and the stone fusing put up no wait dialog: the player's screen stays free while
// the worker's requests go.
TEST_F(RefineTest, RefiningAndFusingPutUpNoWaitDialog) {
  // Gives both parts work in a single step: the level 0 item uses the 455 stones, while the nine
  // 456 stones are fused. The refine request is queued first.
  listed(gear(2, 0));
  stones(455, {4, 5, 6});
  stones(456, {10, 11, 12, 13, 14, 15, 16, 17, 18});
  fillBag(5);
  Char::st().isALuyenTTC = true;
  GameCanvas::st().dialogLog.clear();
  GameCanvas::st().currentDialog.reset();
  EXPECT_EQ(step(),
            (std::vector<Sent>{refine({2, 6, 5, 4}), fuse({18, 17, 16, 15, 14, 13, 12, 11, 10})}));
  // The log holds each dialog put up, and "END" for each taken down.
  for (const std::string& entry : GameCanvas::st().dialogLog) EXPECT_EQ(entry, "END");
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
}

TEST_F(RefineTest, TheStoneLevelCheckCountsStacksBelowTheLimitLessOne) {
  struct Row {
    const char* name;
    int limit, stone, quantity;
    bool stack;
    bool want;
  };
  // The template id serves as the stone's level. It has to be below the limit less one, so limit 5
  // admits level 3 but not 4, and limit 1 does not even admit level 0. Four stones are needed; an
  // unstackable item counts as one whatever its quantity says.
  const std::vector<Row> rows = {
      {"limit 1", 1, 0, 4, true, false},
      {"a stack of 4 of level 2", 5, 2, 4, true, true},
      {"a stack of 3", 5, 2, 3, true, false},
      {"level 3 under limit 5", 5, 3, 4, true, true},
      {"level 4 under limit 5", 5, 4, 4, true, false},
      {"unstackable counts 1 per slot", 5, 1, 9, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    Char::st().aLuyenDaValue = r.limit;
    bagItem(3, tmpl(r.stone, 26, 0, r.stack), r.quantity);
    EXPECT_EQ(Code::checkLuyenDa(), r.want);
  }
  reset();
  Char::st().aLuyenDaValue = 5;
  // Four single stones in separate slots add up to the required four, so no single stack has to be
  // that large.
  for (int s : {1, 2, 3, 4}) bagItem(s, tmpl(1, 26), 1);
  EXPECT_TRUE(Code::checkLuyenDa());
}

TEST_F(RefineTest, TheRebindKeepsRefinableEntriesOnTheFreshObjects) {
  auto keep = gear(1, 2), nine = gear(2, 4), none = gear(3, 5), gone = gear(4, 1), far = gear(5, 1);
  // Place 99 lies outside the bag of 30, so there is no fresh object to look up and the entry is
  // kept as it is.
  far->indexUI = 99;
  keep->refinePending = true;
  for (auto& i : {keep, nine, none, gone, far}) listed(i);
  auto fresh = gear(1, 3);  // the server's new object in place 1
  fresh->refinePending = false;
  // The new object in place 2 is at level 9, which removes its entry, just as the emptied place 4
  // does. Five entries thus become three.
  gear(2, 9);
  gear(3, -1);
  me().arrItemBag[4] = nullptr;
  Code::refreshTinhLuyenList();
  auto list = code().vItemTinhLuyen.snapshot();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], fresh);
  // The marker set on the old object does not pass to the new one, so the item is not held back by
  // a request made for its predecessor.
  EXPECT_FALSE(list[0]->refinePending);
  EXPECT_EQ(list[1], me().arrItemBag[3]);  // no refine level: kept for the step to drop
  EXPECT_EQ(list[2], far);
}

// The reader thread changes the bag and rebinds the list while worker passes run on the same slot.
// The test asks for progress and for entries that are never null, not for particular requests.
TEST_F(RefineTest, TheReaderRebindsTheListWhileTheWorkerWalksIt) {
  constexpr int kRounds = 300;
  task();
  Char::st().isALuyenTTT = true;
  for (int s = 0; s < 6; ++s) listed(gear(s, s % 3));
  startWorker();
  std::atomic<bool> done{false};
  std::atomic<int> rounds{0};
  std::thread reader([&] {
    SlotBinding bind(slot);
    for (int round = 0; round < kRounds && !done; ++round) {
      {
        // The bag changes and the rebind happen under one hold of the slot's lock, so the worker
        // does not see the bag changed but the list not yet rebound.
        SlotLock lock(slot);
        const int s = round % 6;
        if (round % 5 == 0)
          me().arrItemBag[static_cast<size_t>(s)] = nullptr;
        else
          gear(s, round % 10);
        // New entries in slots 6 to 11 keep the list supplied, as emptied places and items at
        // level 9 remove others.
        if (round % 3 == 0) listed(gear((round % 6) + 6, round % 4));
        stones(455, {20, 21, 22, 23, 24, 25, 26, 27, 28});
        Code::refreshTinhLuyenList();
      }
      rounds = round + 1;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  bool ran = true;
  // Ends when the reader has done its rounds, when a pass fails, or after 400 passes, so a stuck
  // worker cannot hang the test.
  for (int k = 0; k < 400 && rounds < kRounds && ran; ++k)
    ran = runWorkerPasses(slot, clock.clock(), 1);
  done = true;
  {
    // The reader needs the slot's lock in each round, so joining it while this thread held the
    // lock would deadlock. Setting done beforehand lets it stop early.
    SlotUnlock unlock;
    reader.join();
  }
  EXPECT_TRUE(ran);
  EXPECT_GT(code().workerPasses, 10);
  for (const auto& e : code().vItemTinhLuyen.snapshot()) ASSERT_NE(e, nullptr);
}

}  // namespace
}  // namespace qel::test
