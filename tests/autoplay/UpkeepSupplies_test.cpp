// The supplies upkeep of the worker's pass: leaving maps 134 to 137, buying food and a travel
// item in town, each purchase after the seller's menu and answered by the server's 13.
#include <gtest/gtest.h>

#include <functional>

#include "autoplay/Auto_AS_10.h"
#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace qel::test {
namespace {

// The builders from here on give the requests the tests expect, command number first and then the
// payload bytes in wire order. runStep returns what the step sent as the same type, so one
// comparison covers the commands, the bytes and the order. The short form carries the same bytes
// as index 0, option 0.
Sent menu(int npc) {
  return {29, peer::PeerWriter().i8(0).i8(npc).i8(0).i8(0).take()};
}
Sent menu(int npc, int index, int option) {
  return {29, peer::PeerWriter().i8(0).i8(npc).i8(index).i8(option).take()};
}
// A batch names its stones by bag place, one byte each, so combine(4, 4) is command 20 with the
// bytes 4, 5, 6, 7. It can only describe stones lying side by side, which is how stones() lays
// them out.
Sent combine(int first, int n) {
  peer::PeerWriter w;
  for (int i = first; i < first + n; ++i) w.i8(i);
  return {20, w.take()};
}
Sent deposit(int slot) {
  return {17, peer::PeerWriter().i8(slot).take()};
}
Sent travel(int slot) {
  return {12, peer::PeerWriter().i8(slot).i8(5).take()};
}
const Sent kBoxAsk{-30, peer::PeerWriter().i8(-103).i8(4).take()};
const Sent kSort{-30, peer::PeerWriter().i8(-107).take()};
// The way back off set B without a zone item asks for the zone list.
const Sent kZoneList{36, {}};
// The quantity goes out as 16 bits and only from 2 up. buy(6, 1) is the two bytes 9 and 6, while
// buy(7, 2) has the quantity after them.
Sent buy(int index, int quantity) {
  peer::PeerWriter w;
  w.i8(9).i8(index);
  if (quantity >= 2) w.i16(quantity);
  return {13, w.take()};
}

// Runs the upkeep step on a second thread against the manual clock. A test arranges the shared
// game state, runStep plays the server at each wait, and the list of requests is compared as a
// whole. The state outlives a table row, so reset() must come before each row's own changes.
class SuppliesTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    reset();
  }
  // The baseline that each row alters: an empty bag of 20 places, quest 20, food buying off, 5
  // places counted as free, map 138 and only npc 4 present. With nothing changed the step already
  // buys the travel item, as the first row of the purchase table shows.
  void reset() {
    SendQueue::gI().clear();
    me().arrItemBag.assign(20, nullptr);
    me().ctaskId = 20;
    me().vEff.removeAllElements();
    Char::st().isAMuaFood = false;
    Char::st().isAFood = false;
    Char::st().aFoodValue = 70;
    Code::st().auto_ = std::make_shared<StepTask>();
    Code::st().freeBagSlots = 5;
    TileMap::st().mapID = 138;
    TileMap::st().vGo.removeAllElements();
    TileMap::st().vGo.addElement(std::make_shared<Waypoint>(0, 400, 20, 480));
    onlyNpc(4);
  }
  // Runs the step on a thread of the slot holding the slot lock. At each wait a purchase just
  // sent is answered by the server's 13; otherwise respond sees the request just sent (if any)
  // and the clock moves past the wait. The requests it sent.
  std::vector<Sent> runStep(const std::function<void(const Sent&)>& respond = nullptr) {
    startStep([] { hub().suppliesAndStorage(); });
    // Counts the requests already looked at. A wait that begins without a new request is then not
    // taken for an unanswered purchase, and respond is not called twice for one request.
    size_t seen = 0;
    // The bound of 40 rounds keeps a step that never ends from hanging the test; the check after
    // the loop then fails instead.
    for (int rounds = 0; rounds < 40 && !stepDone(); ++rounds) {
      const std::vector<Sent> now = sent();
      const bool fresh = now.size() > seen;
      seen = now.size();
      if (fresh && now.back().command == 13) {
        // The purchase is answered with no time passing, so its wait ends by the answer and not by
        // its time-out.
        advanceToNextWait(0, [&] { dispatch(13, peer::PeerWriter().i32(0).i32(0).i32(0).take()); });
      } else {
        // Ten seconds is more than the longest time-out tested below, 7,000 ms for the box, so a
        // wait that respond leaves unanswered still ends in this round.
        advanceToNextWait(10'000, [&] {
          if (fresh && respond) respond(now.back());
        });
      }
    }
    EXPECT_TRUE(finished());
    return sent();
  }
};

TEST_F(SuppliesTest, FoodAndTheTravelItemAreBoughtByTheirRules) {
  // Food is type 18, and its level is what counts as held: food(30) is template 630 of level 30,
  // which meets a wanted food value of 30.
  auto food = [](int level) { return tmpl(600 + level, 18, level); };
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<Sent> want;
  };
  const std::vector<Row> rows = {
      {"map 138, no travel item", [] {}, {menu(4), buy(6, 1)}},
      {"map 138 with item 35", [] { bagItem(0, tmpl(35, 20)); }, {}},
      {"map 138, 1 free place", [] { Code::st().freeBagSlots = 1; }, {}},
      {"no seller on the map", [] { onlyNpc(5); }, {}},
      {"food 50",
       [] {
         // Values up to 50 lead to a purchase here and 51 to none. The index sent to the seller
         // follows the value: 20 gives 2, 30 gives 3 and 50 gives 7.
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 50;
         TileMap::st().mapID = 10;
       },
       {menu(4), buy(7, 2)}},
      {"food 30",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 30;
         TileMap::st().mapID = 27;
       },
       {menu(4), buy(3, 2)}},
      {"food 51",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 51;
         TileMap::st().mapID = 10;
       },
       {}},
      {"food of the level held",
       [&] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 30;
         TileMap::st().mapID = 10;
         bagItem(2, food(30));
       },
       {}},
      {"under a food effect",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 30;
         TileMap::st().mapID = 10;
         auto& table = Effect::st().effTemplates;
         auto t = std::make_shared<EffectTemplate>();
         // The id is the table's size before the push, which is the index the new template is
         // about to get. Reading the size after the push would give an id one too high.
         t->id = static_cast<int8_t>(table.size());
         t->type = 0;
         table.push_back(t);
         // The effect lasts 60,000 ms from second 0. While it is there one piece of food is bought
         // instead of two.
         me().vEff.addElement(std::make_shared<Effect>(t->id, 0, 60'000, 0));
       },
       {menu(4), buy(3, 1)}},
      {"quest task at quest 8",
       [] {
         // In the quest rows the food value stays at the baseline 70, so the index comes from the
         // quest number: 0 at quest 8, 1 at quest 12, and no purchase at quest 3.
         Char::st().isAMuaFood = true;
         Code::st().auto_ = std::make_shared<Auto_AS_10>();
         me().ctaskId = 8;
         TileMap::st().mapID = 10;
       },
       {menu(4), buy(0, 2)}},
      {"quest task at quest 12",
       [] {
         Char::st().isAMuaFood = true;
         Code::st().auto_ = std::make_shared<Auto_TraNV>();
         me().ctaskId = 12;
         TileMap::st().mapID = 10;
       },
       {menu(4), buy(1, 2)}},
      {"quest task at quest 3",
       [] {
         Char::st().isAMuaFood = true;
         Code::st().auto_ = std::make_shared<Auto_AS_10>();
         me().ctaskId = 3;
         TileMap::st().mapID = 10;
       },
       {}},
      {"food and the travel item on 138",
       [] {
         // Both needs at once: food goes first, and the seller's menu is opened again before the
         // second purchase.
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 20;
       },
       {menu(4), buy(2, 2), menu(4), buy(6, 1)}},
      {"another map",
       [] {
         Char::st().isAMuaFood = true;
         TileMap::st().mapID = 50;
       },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The order matters, since reset() would wipe out what the row arranges.
    reset();
    r.arrange();
    EXPECT_EQ(runStep(), r.want);
  }
}

// The upkeep's purchases put up no wait dialog: the player's screen stays free while the worker
// shops, each purchase answered by the server alone.
TEST_F(SuppliesTest, PurchasesPutUpNoWaitDialog) {
  Char::st().isAMuaFood = true;
  Char::st().aFoodValue = 20;
  // Emptied first, so that dialogs left by the set-up or an earlier test do not count against the
  // purchases.
  GameCanvas::st().dialogLog.clear();
  GameCanvas::st().currentDialog.reset();
  EXPECT_EQ(runStep(), (std::vector<Sent>{menu(4), buy(2, 2), menu(4), buy(6, 1)}));
  // The log holds each dialog put up, and "END" for each taken down.
  for (const std::string& entry : GameCanvas::st().dialogLog) EXPECT_EQ(entry, "END");
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
}

// Runs on map 135 alone. Leaving is recognised by command -17 being the last request sent;
// whatever went out before it is not compared.
TEST_F(SuppliesTest, MapsOneThirtyFourToSevenAreLeftShortOfTravelItemsOrFood) {
  struct Row {
    const char* name;
    bool token, foodOn;
    bool leaves;
  };
  for (const Row r : {Row{"no travel item", false, false, true},
                      {"item 35, food wanted", true, true, true},
                      {"item 35, food off", true, false, false}}) {
    SCOPED_TRACE(r.name);
    reset();
    TileMap::st().mapID = 135;
    if (r.token) bagItem(0, tmpl(35, 20));
    // Both food switches move together here. With item 35 in the bag, the wish for food that is
    // not held is the only reason left to leave.
    Char::st().isAFood = Char::st().isAMuaFood = r.foodOn;
    Char::st().aFoodValue = 20;
    std::vector<int> cmds;
    for (const Sent& s : runStep()) cmds.push_back(s.command);
    // The emptiness check comes first because back() on an empty vector is undefined, and the row
    // that stays may send nothing.
    EXPECT_EQ(!cmds.empty() && cmds.back() == -17, r.leaves);
  }
}

// The stones' part of the step: on set A with 5 free places, the stone master, box keeper and
// seller on the map, stones up to level 11 (limit 12), every level priced 100 yen.
class StorageTest : public SuppliesTest {
 protected:
  void SetUp() override {
    SuppliesTest::SetUp();
    // The templates must exist before arrange() and the rows run, because stones() looks them up
    // by id and does not create them.
    for (int level = 0; level < 12; ++level) tmpl(level, 26);
    tmpl(35, 20);
    tmpl(37, 20);
    arrange();
  }
  void arrange() {
    // Comes first because it sets map 138 and npc 4 alone, which the lines below replace.
    reset();
    TileMap::st().mapID = 10;
    onlyNpcs({4, 5, 6});
    Char::st().isALuyenDa = true;
    Char::st().aLuyenDaValue = 12;
    // The rows price a level at 1,000,001, one yen more than this, to make it unpayable.
    me().yen = 1'000'000;
    scr().coinUpCrystals.assign(12, 100);
    me().arrItemBox.assign(10, nullptr);
  }
  // Fills n neighbouring places from first on. The level doubles as the template id, so a stone of
  // level 3 is template 3.
  static void stones(int level, int first, int n) {
    for (int i = first; i < first + n; ++i)
      bagItem(i, ItemTemplates::get(static_cast<int16_t>(level)));
  }
  static int templateAt(int slot) {
    const auto& item = me().arrItemBag[static_cast<size_t>(slot)];
    // An empty place and an item without a template both read as -1.
    return item && item->template_ ? item->template_->id : -1;
  }
  // The server's combining answer: the stone made, at that bag place.
  void combined(int templateId, int slot) {
    // The answer carries the bag place before the template id, the reverse of this helper's
    // parameters.
    dispatch(20,
             peer::PeerWriter().i8(1).i8(slot).i16(templateId).u8(0).u8(0).i32(1000).i32(0).take());
  }
};

// Each row compares the requests and then the listed bag places. Only the answers given by respond
// change the bag from the server's side: kSort is expected as a request, but nothing here reorders
// the bag after it. An empty bag list means the places are not checked.
TEST_F(StorageTest, StonesAreCombinedStoredAndTheBagSorted) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::function<void(const Sent&)> respond;
    std::vector<Sent> want;
    std::vector<std::pair<int, int>> bag;  // (slot, template id or -1) afterwards
  };
  const std::vector<Row> rows = {
      {"17 stones of level 0: one batch of 16",
       [] { stones(0, 0, 17); },
       [this](const Sent& s) {
         // Sixteen stones of level 0 make one of level 2, since four make one of the next level
         // and four of those one more. The seventeenth stone stays at place 16.
         if (s.command == 20) combined(2, 0);
       },
       {menu(6, 1, 1), combine(0, 16), menu(5, 0, 0), kSort},
       {{0, 2}, {1, -1}, {15, -1}, {16, 0}}},
      {"4 of level 0, 16 yen short for level 1: one batch of 4",
       [] {
         stones(0, 0, 17);
         // The second price is out of reach, so the sixteen stones go as four batches of four for
         // level 1. None is answered, and each batch leaves its first stone where it was: place 0
         // holds a stone again and place 1 is empty.
         scr().coinUpCrystals[1] = 1'000'001;
       },
       nullptr,
       {menu(6, 1, 1), combine(0, 4), combine(4, 4), combine(8, 4), combine(12, 4), menu(5, 0, 0),
        kSort},
       {{0, 0}, {1, -1}, {4, 0}, {16, 0}}},
      {"7 stones of level 2 unpayable",
       [] {
         stones(2, 0, 7);
         // A price is looked up by the level of the stones put in: seven stones of level 2 depend
         // on entry 2. The stone master's menu is still opened, but no batch follows.
         scr().coinUpCrystals[2] = 1'000'001;
       },
       nullptr,
       {menu(6, 1, 1), menu(5, 0, 0), kSort},
       {{0, 2}, {6, 2}}},
      {"a level missing from the price table",
       [] {
         stones(3, 0, 4);
         // Leaves entries 0 to 2, so level 3 has no price. The step must treat that as not
         // combinable and not read past the end.
         scr().coinUpCrystals.resize(3);
       },
       nullptr,
       {menu(6, 1, 1), menu(5, 0, 0), kSort},
       {{0, 3}}},
      {"2 box places for 5 finished stones",
       [] {
         // Stones of level 11 are finished under the limit of 12. Five lie at places 3 to 7 but
         // only box places 0 and 1 are free, so just the first two are deposited.
         stones(11, 3, 5);
         stones(0, 10, 4);
         me().yen = 0;
         me().arrItemBox.assign(10, nullptr);
         for (size_t i = 2; i < 10; ++i) me().arrItemBox[i] = std::make_shared<Item>();
       },
       nullptr,
       {menu(6, 1, 1), menu(5, 0, 0), deposit(3), deposit(4), kSort},
       {}},
      {"the box never received",
       [] {
         stones(0, 0, 4);
         me().yen = 0;
         // A box of size zero stands for one that has not arrived, unlike ten empty places. The
         // step asks for it, and when no answer comes it still goes on to the box keeper and the
         // sorting.
         me().arrItemBox.clear();
       },
       nullptr,
       {menu(6, 1, 1), kBoxAsk, menu(5, 0, 0), kSort},
       {}},
      {"neither stone master nor box keeper",
       [] {
         stones(0, 0, 8);
         stones(11, 8, 2);
         onlyNpc(4);
       },
       nullptr,
       {kSort},
       {{0, 0}, {8, 11}}},
      {"from set B by item 37, then combining in town",
       [] {
         TileMap::st().mapID = 1;
         stones(0, 0, 4);
         bagItem(19, ItemTemplates::get(35));
         // Item 37 is used although item 35 is held too: the travel request names place 18, not
         // 19.
         bagItem(18, ItemTemplates::get(37));
       },
       [](const Sent& s) {
         // Only the travel request is answered. The combining that follows in town runs into its
         // time-out.
         if (s.command != 12) return;
         TileMap::st().mapID = 10;
         TileMap::signalMapChange();
       },
       {travel(18), menu(6, 1, 1), combine(0, 4), menu(5, 0, 0), kSort},
       {}},
      {"set B without a travel item: one bought, no travel, no combining",
       [] {
         // The purchase does not lead to travel in this same step, so the four stones stay
         // uncombined.
         TileMap::st().mapID = 1;
         stones(0, 0, 4);
       },
       nullptr,
       {menu(4), buy(6, 1), menu(5, 0, 0), kZoneList, kSort},
       {{0, 0}}},
      {"FREE 10",
       [] {
         // From here on the rows expect no request at all. Most keep the 17 stones that give a
         // batch in the first row and change one condition, so the silence is due to that
         // condition.
         stones(0, 0, 17);
         Code::st().freeBagSlots = 10;
       },
       nullptr,
       {},
       {}},
      {"a quest task",
       [] {
         stones(0, 0, 17);
         Code::st().auto_ = std::make_shared<Auto_AS_20>();
       },
       nullptr,
       {},
       {}},
      {"quest 9",
       [] {
         stones(0, 0, 17);
         me().ctaskId = 9;
       },
       nullptr,
       {},
       {}},
      {"combining off",
       [] {
         stones(0, 0, 17);
         Char::st().isALuyenDa = false;
       },
       nullptr,
       {},
       {}},
      {"3 stones of a level", [] { stones(0, 0, 3); }, nullptr, {}, {}},
      {"another map",
       [] {
         stones(0, 0, 17);
         TileMap::st().mapID = 50;
       },
       nullptr,
       {},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    arrange();
    r.arrange();
    EXPECT_EQ(runStep(r.respond), r.want);
    // Places are checked after the step has ended, when the worker thread no longer changes the
    // bag.
    for (auto [slot, id] : r.bag) EXPECT_EQ(templateAt(slot), id) << "bag place " << slot;
  }
}

// Place 20 is one past the last of the 20 places. The answer still ends the wait and uses up the
// batch, so no stone returns to place 0 as it does after a time-out.
TEST_F(StorageTest, TheCombiningResultOutsideTheBagIsNotPlaced) {
  stones(0, 0, 4);
  startStep([] { hub().suppliesAndStorage(); });
  advanceToNextWait(2000);  // the stone master's menu
  EXPECT_EQ(sent().back(), combine(0, 4));
  advanceToNextWait(2000, [&] { combined(1, 20); });
  EXPECT_TRUE(finished());
  for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(templateAt(slot), -1) << slot;
}

// Each wait of the step ends at its answer, at its time-out on the slot clock, or at once at the
// reset of all gates of a session's close (nothing more is sent then).
TEST_F(StorageTest, EachWaitEndsByItsAnswerItsTimeOutOrTheSessionClose) {
  enum class End { answer, timeOut, close };
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<int64_t> before;  // clock moves that reach the wait
    Sent waitingOn;
    End end;
    int64_t at;  // ms into the wait when it ends
    std::function<void()> answer;
  };
  auto buyAnswer = [this] { dispatch(13, peer::PeerWriter().i32(0).i32(0).i32(0).take()); };
  // Arms and releases the trade gate, which has nothing to do with stones. The combining wait is
  // expected to end at this release too.
  auto otherRelease = [] {
    LockGame::arm(Gate::trade);
    LockGame::release(Gate::trade);
  };
  auto travelItem = [] {
    TileMap::st().mapID = 138;
    // With combining off, the purchase is the step's only business, so its wait is the first one
    // reached and no clock moves are needed before it.
    Char::st().isALuyenDa = false;
  };
  auto batch = [] { stones(0, 0, 4); };
  auto box = [] {
    stones(0, 0, 4);
    // Without yen no batch goes out, so the wait after the stone master's menu is the one for the
    // box.
    me().yen = 0;
    me().arrItemBox.clear();
  };
  const std::vector<Row> rows = {
      {"buy answered at 300 ms", travelItem, {}, buy(6, 1), End::answer, 300, buyAnswer},
      {"buy unanswered", travelItem, {}, buy(6, 1), End::timeOut, 2000, nullptr},
      {"buy, session close", travelItem, {}, buy(6, 1), End::close, 10, nullptr},
      {"combining, another gate's release",
       batch,
       {2000},
       combine(0, 4),
       End::answer,
       700,
       otherRelease},
      {"combining unanswered", batch, {2000}, combine(0, 4), End::timeOut, 2000, nullptr},
      {"combining, session close", batch, {2000}, combine(0, 4), End::close, 10, nullptr},
      {"box unanswered", box, {2000}, kBoxAsk, End::timeOut, 7000, nullptr},
      {"box, session close", box, {2000}, kBoxAsk, End::close, 10, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    arrange();
    r.arrange();
    startStep([] { hub().suppliesAndStorage(); });
    for (int64_t ms : r.before) advanceToNextWait(ms);
    ASSERT_FALSE(stepDone());
    ASSERT_EQ(sent().back(), r.waitingOn);
    const size_t sentBefore = sent().size();
    // A step may end one wait and start the next without finishing, so the number of waits started
    // is compared as well as stepDone().
    const uint64_t waits = clock->waitsStarted();
    // For a time-out the clock stops 1 ms short, at 1,999 of 2,000 ms for a purchase. The wait
    // must still hold there and end with the last millisecond below.
    advanceClock(r.end == End::timeOut ? r.at - 1 : r.at);
    EXPECT_EQ(clock->waitsStarted(), waits);
    EXPECT_FALSE(stepDone());
    switch (r.end) {
      case End::answer: advanceToNextWait(0, r.answer); break;
      case End::timeOut: advanceToNextWait(1); break;
      case End::close: advanceToNextWait(0, [] { LockGame::resetAllGates(); }); break;
    }
    // After an answer or a time-out the step may finish or go on to another wait; after the close
    // it must finish outright.
    EXPECT_TRUE(r.end == End::close ? stepDone() : stepDone() || clock->waitsStarted() > waits);
    if (r.end == End::close) {
      EXPECT_EQ(sent().size(), sentBefore);
    }
    // A step that went on to another wait is still running here and has to be ended before the
    // next row rearranges the state it reads.
    endRunner();
    // Made a std::string because comparing two const char pointers would compare addresses, not
    // text.
    if (r.name == std::string("combining unanswered")) {
      EXPECT_EQ(templateAt(0), 0) << "the batch's first stone back in its place";
    }
  }
}

}  // namespace
}  // namespace qel::test
