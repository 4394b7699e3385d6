// The loot upkeep: the pick-up filter by task, quest index, settings and lists; the worker's
// pick-up of the nearest wanted ground item; the bag clean-up's sales and throws with their
// pace; the market sale.
#include <gtest/gtest.h>

#include "autoplay/CodePhu.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "world/NClass.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Bytes = std::vector<uint8_t>;

Buf u8(int v) {
  return peer::PeerWriter().u8(v).take();
}
// Same as above with a two-byte value, the form in which a pick-up request names its ground item.
Buf i16(int v) {
  return peer::PeerWriter().i16(v).take();
}

// Base of the loot cases. Subclasses extend reset() and call this one first, so a table row starts
// from these defaults plus the subclass's own and owes nothing to the row before it.
class LootTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    // Virtual call: in a subclass it reaches the override, so the first case already has the
    // subclass's seed before a worker is started.
    reset();
  }
  // Every case of a table starts from here.
  virtual void reset() {
    // Twenty empty places. The free-place numbers in the rows count against this size: fillBag(7)
    // puts stones in places 0 to 12 and leaves 13 to 19 empty.
    me().arrItemBag.assign(20, nullptr);
    scr().vItemMap.removeAllElements();
    SendQueue::gI().clear();
    Code::st().auto_.reset();
    me().ctaskId = 0;
    me().cgender = 0;
    me().nClass = std::make_shared<NClass>();
    TileMap::st().mapID = 10;
    CharState& s = Char::st();
    // With the switches off, a row turns on just the one it is about, and a wanted item can be
    // traced to that switch.
    s.isAPickYen = s.isAPickYHM = s.isAPickYHMS = s.isAPickVPNV = s.isAPickVPSK = false;
    s.isAPickSVC = s.isAPickAll = false;
    // Lowest potion level picked up: the rows take level 30 and leave level 29.
    s.aHpMpValue = 30;
    // The stone threshold is compared with the template id plus one: id 2 counts as 3 and is
    // taken, id 1 counts as 2 and is left.
    s.aDaValue = 3;
    // An unused entry is -1 in the pick and delete lists but 0 in the throw list. The rows that
    // write a 0 by hand depend on this difference.
    code().arrItemPickUp.assign(CodeState::kItemListSlots, -1);
    code().arrItemDel.assign(CodeState::kItemListSlots, -1);
    code().arrItemThrow.assign(CodeState::kThrowSlots, 0);
    me().arrItemBody.assign(16, nullptr);
  }
};

// Which kind of task sits in the slot while a row runs. The value other is a StepTask without a
// step, so its update does nothing and just the upkeep acts.
enum class Task { none, as10, as20, traNV, other };

// Puts a new task object of that kind in the slot; none leaves it empty.
void setTask(Task k) {
  std::shared_ptr<Auto> t;
  switch (k) {
    case Task::none: break;
    case Task::as10: t = std::make_shared<Auto_AS_10>(); break;
    case Task::as20: t = std::make_shared<Auto_AS_20>(); break;
    case Task::traNV: t = std::make_shared<Auto_TraNV>(); break;
    case Task::other: t = std::make_shared<StepTask>(); break;
  }
  Code::st().auto_ = t;
}

// Calls the filter directly on the test's thread, with no worker and no ground item: the answer
// depends on the template, the character, the bag, the map and the settings alone.
TEST_F(LootTest, ThePickUpFilterFollowsTheTaskTheQuestTheSettingsAndTheList) {
  struct Row {
    const char* name;
    Task task;
    int id, type, level;
    std::string itemName, desc;
    std::function<void()> arrange;
    bool want;
  };
  // Takes a pointer to one switch and returns an arrangement that turns it on when the row runs.
  // Setting it while the table is being built would be undone by reset().
  auto set = [](bool CharState::*f) { return [f] { Char::st().*f = true; }; };
  // Arrangement for the quest rows: the quest index, the upgrade of the weapon worn at body slot 1
  // (-1 wears none) and the number of bag places left free.
  auto quest = [](int index, int weaponUpgrade, int free) {
    return [index, weaponUpgrade, free] {
      me().ctaskId = index;
      if (weaponUpgrade >= 0) {
        auto w = std::make_shared<Item>();
        w->template_ = tmpl(20, 1);
        w->upgrade = weaponUpgrade;
        me().arrItemBody[1] = w;
      }
      fillBag(free);
    };
  };
  auto none = [] {};
  // Quest 12 with seven places free, the fewest at which these rows still take an item, so the
  // gender alone decides between ids 124 and 125.
  auto gender = [&](int g) {
    return [&, g] {
      quest(12, 0, 7)();
      me().cgender = g;
    };
  };
  const std::vector<Row> rows = {
      // The level-20 quest chain: potions of level 10 and yen whatever the rest says.
      {"as20 hp potion level 10", Task::as20, 30, 16, 10, "", "", quest(14, 0, 0), true},
      {"as20 mp potion level 10", Task::as20, 31, 17, 10, "", "", quest(14, 0, 0), true},
      {"as20 potion level 11", Task::as20, 32, 16, 11, "", "", quest(12, 0, 20), false},
      {"as20 yen", Task::as20, 12, 19, 0, "", "", quest(14, -1, 0), true},
      {"as20 six free", Task::as20, 5, 26, 0, "", "", quest(12, 0, 6), false},
      {"as20 quest 13 upgrade 0", Task::as20, 5, 26, 0, "", "", quest(13, 0, 7), true},
      {"as20 quest 13 upgrade 1", Task::as20, 5, 26, 0, "", "", quest(13, 1, 7), true},
      {"as20 quest 13 upgrade 2", Task::as20, 5, 26, 0, "", "", quest(13, 2, 7), false},
      {"as20 quest 13 no weapon", Task::as20, 5, 26, 0, "", "", quest(13, -1, 7), false},
      {"as20 quest 13 stone id 0", Task::as20, 0, 26, 0, "", "", quest(13, 0, 7), false},
      {"as20 quest 13 other", Task::as20, 174, 27, 0, "", "", quest(13, 0, 7), false},
      {"as20 quest 14 stone", Task::as20, 5, 26, 0, "", "", quest(14, 0, 20), false},
      {"as20 quest 12 stone", Task::as20, 5, 26, 0, "", "", quest(12, 0, 7), true},
      {"as20 quest 12 item 174", Task::as20, 174, 27, 0, "", "", quest(12, 0, 7), true},
      {"as20 quest 12 item 174 held", Task::as20, 174, 27, 0, "", "",
       [&] {
         // Replaces the stone at place 0, so eight places stay free and the refusal comes from
         // already holding 174, not from lack of room.
         quest(12, 0, 8)();
         bagItem(0, tmpl(174, 27));
       },
       false},
      {"as20 quest 12 jade 125 gender 0", Task::as20, 125, 27, 0, "", "", gender(0), true},
      {"as20 quest 12 jade 124 gender 0", Task::as20, 124, 27, 0, "", "", gender(0), false},
      {"as20 quest 12 jade 124 gender 1", Task::as20, 124, 27, 0, "", "", gender(1), true},
      {"as20 ignores pick all", Task::as20, 77, 3, 0, "", "",
       [&] {
         quest(12, 0, 20)();
         Char::st().isAPickAll = true;
       },
       false},
      // The rest of the quest family: yen only.
      {"as10 yen", Task::as10, 12, 19, 0, "", "", none, true},
      {"as10 potion", Task::as10, 30, 16, 10, "", "", set(&CharState::isAPickAll), false},
      {"traNV yen", Task::traNV, 12, 19, 0, "", "", none, true},
      {"traNV stone", Task::traNV, 5, 26, 0, "", "", set(&CharState::isAPickYHMS), false},
      // By type.
      {"potion at the level", Task::other, 30, 16, 30, "", "", set(&CharState::isAPickYHM), true},
      {"potion below the level", Task::other, 30, 17, 29, "", "", set(&CharState::isAPickYHM),
       false},
      {"potion switch off", Task::none, 30, 16, 40, "", "", none, false},
      {"yen on", Task::none, 12, 19, 0, "", "", set(&CharState::isAPickYen), true},
      {"yen off", Task::none, 12, 19, 0, "", "", set(&CharState::isAPickAll), false},
      {"stone at the value", Task::none, 2, 26, 0, "", "", set(&CharState::isAPickYHMS), true},
      {"stone below the value", Task::none, 1, 26, 0, "", "", set(&CharState::isAPickYHMS), false},
      {"task item", Task::none, 60, 24, 0, "", "", set(&CharState::isAPickVPNV), true},
      {"task item off", Task::none, 60, 25, 0, "", "", set(&CharState::isAPickAll), false},
      {"event item", Task::none, 70, 27, 0, "x", "Vật phẩm sự kiện mùa hè",
       set(&CharState::isAPickVPSK), true},
      {"event item capital", Task::none, 70, 27, 0, "x", "Vật phẩm Sự kiện",
       set(&CharState::isAPickVPSK), true},
      {"event item off", Task::none, 70, 27, 0, "x", "Vật phẩm sự kiện",
       set(&CharState::isAPickAll), false},
      {"skill book", Task::none, 71, 27, 0, "Sách võ công 1", "", set(&CharState::isAPickSVC),
       true},
      {"skill book off", Task::none, 71, 27, 0, "Sách võ công 1", "", set(&CharState::isAPickAll),
       false},
      {"item 38 on map 136", Task::none, 38, 27, 0, "", "",
       [&] {
         TileMap::st().mapID = 136;
         Char::st().isAPickAll = true;
       },
       false},
      {"item 38 on map 139", Task::none, 38, 27, 0, "", "",
       [&] {
         TileMap::st().mapID = 139;
         Char::st().isAPickAll = true;
       },
       true},
      {"type 27 on the list", Task::none, 72, 27, 0, "", "", [&] { Code::addPickItem(72); }, true},
      // The pick list, then pick all.
      {"listed", Task::none, 80, 3, 0, "", "", [&] { Code::addPickItem(80); }, true},
      {"not listed", Task::none, 81, 3, 0, "", "", [&] { Code::addPickItem(80); }, false},
      {"pick all", Task::none, 81, 3, 0, "", "", set(&CharState::isAPickAll), true},
      {"entry 0 never listed", Task::none, 0, 3, 0, "", "", [&] { code().arrItemPickUp[0] = 0; },
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    setTask(r.task);
    r.arrange();
    // Made after the arrangement, because tmpl() replaces a template of the same id: the row's own
    // type, level and texts are the ones registered last.
    auto t = tmpl(r.id, r.type, r.level, false, r.itemName, r.desc);
    EXPECT_EQ(Code::canPickUpItem(*t), r.want);
  }
}

// Runs the pick-up through the real worker. The character stands at (500, 300), so an item's
// distance is read off its x; ids 80 and 83 are listed, 81 is not, and yen is on.
class PickUpTest : public LootTest {
 protected:
  void reset() override {
    LootTest::reset();
    me().cx = 500;
    me().cy = 300;
    code().isANhatXa = true;
    Char::st().isAPickYen = true;
    Code::addPickItem(80);
    Code::addPickItem(83);
  }
  // The ground ids asked for in one pass.
  std::vector<int> picked() {
    // Steps the worker through one pass and decodes the requests, high byte first. A request with
    // another command fails the case, and the size check keeps the two reads inside the payload.
    std::vector<int> out;
    for (const Sent& s : pass()) {
      EXPECT_EQ(s.command, -14);
      if (s.payload.size() == 2) out.push_back((s.payload[0] << 8) | s.payload[1]);
    }
    return out;
  }
};

TEST_F(PickUpTest, TheNearestWantedItemStrictlyWithinAHundredPixels) {
  auto wanted = tmpl(80, 3), other = tmpl(81, 3), yen = tmpl(12, 19);
  auto stack = tmpl(83, 3, 0, true);
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<int> want;
  };
  // Besides distance, the rows pin the room rule: with two places free just yen or a stackable
  // item already in the bag is asked for, with three free an unstackable one is too.
  const std::vector<Row> rows = {
      {"99 px", [&] { ground(1, wanted, 599, 300); }, {1}},
      {"100 px", [&] { ground(1, wanted, 600, 300); }, {}},
      {"60 and 80 diagonal: 100", [&] { ground(1, wanted, 560, 380); }, {}},
      {"nearer of two",
       [&] {
         ground(1, wanted, 550, 300);
         ground(2, wanted, 520, 300);
       },
       {2}},
      {"equal distances keep the earlier",
       [&] {
         ground(1, wanted, 530, 300);
         ground(2, wanted, 470, 300);
       },
       {1}},
      {"an unwanted nearer one is passed over",
       [&] {
         ground(1, other, 505, 300);
         ground(2, wanted, 530, 300);
       },
       {2}},
      {"two free: unstackable skipped",
       [&] {
         fillBag(2);
         ground(1, wanted, 505, 300);
       },
       {}},
      {"two free: yen",
       [&] {
         fillBag(2);
         ground(1, wanted, 505, 300);
         ground(2, yen, 520, 300);
       },
       {2}},
      {"two free: stackable held",
       [&] {
         // fillBag() skips occupied places, so the held stack stays at place 0 and two places
         // remain free.
         bagItem(0, stack, 3);
         fillBag(2);
         ground(1, stack, 505, 300);
       },
       {1}},
      {"two free: stackable not held",
       [&] {
         fillBag(2);
         ground(1, stack, 505, 300);
       },
       {}},
      {"three free",
       [&] {
         fillBag(3);
         ground(1, wanted, 505, 300);
       },
       {1}},
      {"class 1 takes 218",
       [&] {
         // 218 is not on the pick list, so it is the class that lets it through.
         me().nClass = std::make_shared<NClass>();
         me().nClass->classId = 1;
         ground(1, tmpl(218, 3), 505, 300);
       },
       {1}},
      {"class 2 leaves 218",
       [&] {
         me().nClass = std::make_shared<NClass>();
         me().nClass->classId = 2;
         ground(1, tmpl(218, 3), 505, 300);
       },
       {}},
      {"switch off",
       [&] {
         code().isANhatXa = false;
         ground(1, wanted, 505, 300);
       },
       {}},
  };
  // One worker serves the whole table. It moves on only when pass() advances the manual clock, so
  // the reset and arrangement of a row happen while it sleeps.
  startWorker();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    r.arrange();
    EXPECT_EQ(picked(), r.want);
  }
}

TEST_F(PickUpTest, TheSameItemIsAskedAgainOnlyAfterFiveHundredMilliseconds) {
  auto wanted = tmpl(80, 3);
  startWorker();
  ground(7, wanted, 510, 300);
  std::vector<Timed> first = passTimed();
  ASSERT_EQ(first.size(), 1u);
  const int64_t askedAt = first[0].at;
  // A second item is asked in the next pass while the first still lies there.
  ground(8, wanted, 520, 300);
  EXPECT_EQ(picked(), std::vector<int>{8});
  // Then nothing until 500 ms after the first request.
  std::vector<Timed> later;
  // Each passTimed() moves the clock by at least 1 ms, so the 2,000 ms limit ends the loop even if
  // the item is never asked for again.
  while (later.empty()) {
    ASSERT_LT(clock->nowMs(), askedAt + 2000);
    later = passTimed();
  }
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].sent.payload, i16(7));  // the nearer one
  EXPECT_GE(later[0].at, askedAt + Code::kPickAgainMs);
  // The request goes out in the first pass that finds the item due, so it may come a little after
  // the 500 ms; 80 ms is the allowance.
  EXPECT_LT(later[0].at, askedAt + Code::kPickAgainMs + 80);
}

// Cases for the clean-up of the bag. The switch is set again on each reset because the base does
// not touch it and one row turns it off.
class CleanUpTest : public LootTest {
 protected:
  void reset() override {
    LootTest::reset();
    CodePhu::st().isLocDo = true;
    setTask(Task::other);
  }
};

TEST_F(CleanUpTest, SalesAndThrowsFollowTheListsTheSwitchAndTheTask) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<Sent> want;
  };
  // Both requests carry the bag place, not the template id.
  auto sale = [](int slot) { return Sent{14, u8(slot)}; };
  auto toss = [](int slot) { return Sent{-12, u8(slot)}; };
  auto sword = [] { return tmpl(40, 1); };
  const std::vector<Row> rows = {
      {"sold",
       [&] {
         bagItem(3, sword());
         Code::addDelItem(40);
       },
       {sale(3)}},
      {"switch off: nothing",
       [&] {
         CodePhu::st().isLocDo = false;
         bagItem(3, sword());
         Code::addDelItem(40);
         Code::addThrowItem(40);
       },
       {}},
      {"upgrade 1 never sold",
       [&] {
         // Two items of template 40 that differ in upgrade alone, so the one request shows that
         // the upgrade protects the first.
         bagItem(3, sword())->upgrade = 1;
         bagItem(4, sword());
         Code::addDelItem(40);
       },
       {sale(4)}},
      {"delete entry 0 matches template 0",
       [&] {
         bagItem(2, tmpl(0, 3));
         code().arrItemDel[5] = 0;
       },
       {sale(2)}},
      {"throw entry 0 matches nothing",
       [&] {
         bagItem(2, tmpl(0, 3));
         code().arrItemThrow[5] = 0;
       },
       {}},
      {"on both lists: sold then thrown, bag order",
       [&] {
         // Place 6 is filled and listed before place 1, yet the sale of place 1 comes first: the
         // order follows the bag, neither the list nor the time of adding. The item on both lists
         // gets both requests, the throw last.
         bagItem(6, sword());
         bagItem(1, tmpl(41, 3));
         Code::addDelItem(40);
         Code::addDelItem(41);
         Code::addThrowItem(40);
       },
       {sale(1), sale(6), toss(6)}},
      {"reputation task: nothing",
       [&] {
         setTask(Task::other);
         // This task has no value in the Task enum, so it is installed directly.
         Code::st().auto_ = std::make_shared<AutoDanhVong>();
         bagItem(3, sword());
         Code::addDelItem(40);
         Code::addThrowItem(40);
       },
       {}},
      {"quest family: neither sold nor thrown",
       [&] {
         setTask(Task::traNV);
         bagItem(3, sword());
         Code::addDelItem(40);
         Code::addThrowItem(40);
       },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    r.arrange();
    SendQueue::gI().clear();
    Code::handleDelItem();
    EXPECT_EQ(sent(), r.want);
  }
}

TEST_F(CleanUpTest, AnItemIsSoldAndThrownOncePerPaceUntilANewObjectTakesItsPlace) {
  auto sword = tmpl(40, 1);
  bagItem(3, sword);
  Code::addDelItem(40);
  Code::addThrowItem(40);
  // Totals since the queue was last cleared, so the expected pairs grow through the case. Any
  // command other than 14 counts as a throw, so a stray request would show up too.
  auto count = [] {
    int sales = 0, throws = 0;
    for (const Sent& s : sent()) (s.command == 14 ? sales : throws) += 1;
    return std::pair(sales, throws);
  };
  // Passes run at 0, 10, ... 1,990 ms and the first alone sends. The loop leaves the clock at
  // 2,000, and the pass after one more millisecond sends again.
  for (int i = 0; i < 200; ++i) {
    hub().bagCleanUp();
    clock->advance(10);
  }
  EXPECT_EQ(count(), std::pair(1, 1));  // 2,000 ms
  clock->advance(1);
  hub().bagCleanUp();
  EXPECT_EQ(count(), std::pair(2, 2));
  // The server's bag update: a new object in the place is asked at once.
  bagItem(3, sword);
  // The clock has not moved since the last pass, so the new pair of requests is due to the new
  // object, not to elapsed time.
  hub().bagCleanUp();
  EXPECT_EQ(count(), std::pair(3, 3));
}

TEST_F(LootTest, TheMarketSaleDropsLowPricesOffersTheRestAndRecountsTheBag) {
  setTask(Task::other);
  auto gem = tmpl(50, 3), pearl = tmpl(51, 3);
  // The locked gem lies first in the bag; the offer for id 50 must pass over it and name place 5.
  bagItem(2, gem)->isLock = true;
  bagItem(5, gem);
  bagItem(7, pearl);
  auto& ids = code().marketItemIds;
  auto& prices = code().marketPrices;
  // Ids and prices are parallel lists matched by index. The two prices of 4,999 stand next to each
  // other, so a sweep that stepped on after a removal would miss the second.
  for (auto [id, price] : std::vector<std::pair<int, int>>{
           {50, 4999}, {51, 4999}, {50, 5000}, {60, 9000}, {51, 123456}}) {
    ids.addElement(id);
    prices.addElement(price);
  }
  code().lastSaleTime = clock->nowMs() - 2000;
  // No count can be -1, so the 17 expected later proves that the sweep recounted.
  code().freeBagSlots = -1;
  hub().marketSale();
  EXPECT_TRUE(sent().empty());  // 2,000 ms is not yet due
  clock->advance(1);
  hub().marketSale();
  auto offer = [](int slot, int price) {
    return Sent{102, peer::PeerWriter().u8(slot).i32(price).take()};
  };
  EXPECT_EQ(sent(), (std::vector<Sent>{offer(5, 5000), offer(7, 123456)}));
  // Id 60 stays listed though the bag holds none of it: a missing item just gives no offer, while
  // a price below 5,000 removes the entry from both lists.
  EXPECT_EQ(ids.snapshot(), (std::vector<int>{50, 60, 51}));
  EXPECT_EQ(prices.snapshot(), (std::vector<int>{5000, 9000, 123456}));
  // Twenty places less three items; the locked gem takes up a place too.
  EXPECT_EQ(code().freeBagSlots, 17);
  EXPECT_EQ(code().lastSaleTime, clock->nowMs());
  // Offered again at the next due sweep; a price list shorter than the ids ends the sweep.
  prices.removeElementAt(2);
  SendQueue::gI().clear();
  clock->advance(2001);
  hub().marketSale();
  // Prices are now 5,000 and 9,000 against ids 50, 60 and 51, so the sweep stops before index 2
  // and the pearl is not offered.
  EXPECT_EQ(sent(), (std::vector<Sent>{offer(5, 5000)}));
}

}  // namespace
}  // namespace qel::test
