// The evil-beast party task on the manual clock: its zone rule and order, its ends, the death
// rule, the leader's group wait and the member's hold.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Party.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// The tests choose the character's role through Code's cNameLeader: unset for neither, "Me" for
// the leader, another name for a member. The group tests add party rows, where a null Char stands
// for someone who is not here.
class EvilBeastTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mobTemplatesUpTo(10);
    standOnGround();
    selectSkill();
    clock->advance(100'000);
    me().taskOrders.removeAllElements();
    me().cHP = me().cMaxHP = 400;
    me().cMP = me().cMaxMP = 400;
    me().statusMe = 1;
    me().arrItemBag.assign(10, nullptr);
    Char::st().isADanhNhom = true;
    GameScr::st().vParty.removeAllElements();
    Code::st().cNameLeader.reset();
    Code::st().vMember.removeAllElements();
    TileMap::st().mapID = 20;
    // Zone 5 of the armed map satisfies the zone rule, so armTask() below keeps the task where the
    // character stands and leaves no hold on.
    TileMap::st().zoneID = 5;
    task = std::make_shared<Auto_TaThu>();
    task->armTask(20, 4);
    previous = std::make_shared<Auto_TuDanh>();
    // The task to return to: a finished beast task puts this one back in auto_, which is how the
    // tests recognise an end.
    task->auto_ = previous;
    Code::st().auto_ = task;
    // 100 of 1,000 hit points is exactly a tenth, just enough that a leader does not wait for the
    // group.
    beast = mobAt(300, 240, 4, 3, false, 100, 1000);
    GameScr::st().vMob.addElement(beast);
    me().mobFocus = beast;
  }
  // The state in Code is shared, so a leader or member left here would change the role in a later
  // test.
  void TearDown() override {
    Code::st().auto_.reset();
    Code::st().cNameLeader.reset();
    Code::st().vMember.removeAllElements();
    EngineTest::TearDown();
  }
  static std::shared_ptr<Party> row(int id, const std::string& name, std::shared_ptr<Char> c) {
    auto p = std::make_shared<Party>(id, 0, name, false);
    p->c = std::move(c);
    GameScr::st().vParty.addElement(p);
    return p;
  }
  // Compares the whole hook text, so an attack logged with other values does not count.
  static bool attacked() {
    for (const std::string& h : hooks())
      if (h == "autoAttack:4:8") return true;
    return false;
  }
  static std::vector<std::string> partyLines() {
    std::vector<std::string> out;
    // The text starts after two leading bytes; a shorter payload would make this range invalid.
    for (const Sent& s : sent())
      if (s.command == -20) out.emplace_back(s.payload.begin() + 2, s.payload.end());
    return out;
  }
  // Hooks and requests are cleared first, so attacked() and partyLines() tell of this pass alone.
  void pass() {
    hooks().clear();
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
  }
  std::shared_ptr<Auto_TaThu> task;
  std::shared_ptr<Auto> previous;
  std::shared_ptr<Mob> beast;
};

TEST_F(EvilBeastTest, TheZoneIsTheCurrentOneOnlyInAMultipleOf5) {
  struct Row {
    // The character is on map 20. Zone 7 is no multiple of 5 and gives 5; zone 10 is one, but
    // armed for map 21 it gives 5 too, since the current zone counts only on the current map. Zone
    // 0 counts as a multiple.
    int map, zone, want;
  } rows[] = {{20, 0, 0}, {20, 5, 5}, {20, 10, 10}, {20, 7, 5}, {21, 10, 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.map) + " " + std::to_string(r.zone));
    TileMap::st().zoneID = r.zone;
    // Set anew for each row, so that a lifted hold can be told from one that was never on.
    task->holdForGroup = true;
    task->armTask(r.map, 9);
    EXPECT_EQ(task->zoneID, r.want);
    EXPECT_EQ(task->mapID, r.map);
    EXPECT_EQ(task->beastTemplateId, 9);
    EXPECT_EQ(task->taskOrder, nullptr);
    // Zone 5 lifts the hold.
    EXPECT_EQ(task->holdForGroup, r.want != 5);
  }
  // The own order gives the beast and the map; none leaves no map.
  auto order = std::make_shared<TaskOrder>(1, 2, 10, "Tà thú", "", 77, 20);
  // The unrelated order stands first in the list, so taking simply the first one would fail.
  me().taskOrders.addElement(std::make_shared<TaskOrder>(2, 0, 1, "Other", "", 66, 30));
  me().taskOrders.addElement(order);
  TileMap::st().zoneID = 10;
  task->resetAuto();
  EXPECT_EQ(task->taskOrder, order);
  EXPECT_EQ(task->beastTemplateId, 77);
  EXPECT_EQ(task->mapID, 20);
  EXPECT_EQ(task->zoneID, 10);
  me().taskOrders.removeAllElements();
  task->resetAuto();
  EXPECT_EQ(task->taskOrder, nullptr);
  EXPECT_EQ(task->mapID, -1);
  // Without an order the map is -1, which is not the current one, so zone 10 is not kept.
  EXPECT_EQ(task->zoneID, 5);
}

TEST_F(EvilBeastTest, TheTaskEndsWithoutMapAfterAnHourAndAtTheOrdersCount) {
  struct Row {
    const char* what;
    int map;
    int64_t age;
    int count;  // of 10; -1 no order
    bool ends;
    const char* bubble;
  } rows[] = {
      {"no map", -1, 0, -1, true, ""},
      {"3,599,999 ms", 20, 3'599'999, -1, false, ""},
      {"an hour", 20, 3'600'000, -1, true, ""},
      {"9 of 10", 20, 0, 9, false, ""},
      {"10 of 10", 20, 0, 10, true, "Xong Tà Thú"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Code::st().auto_ = task;
    task->mapID = r.map;
    task->zoneID = 5;
    // Moves the start back instead of the clock forward: 3,599,999 ms still goes on, 3,600,000
    // ends.
    task->autoStartTime = Clock::now() - r.age;
    task->taskOrder.reset();
    if (r.count >= 0) task->taskOrder = std::make_shared<TaskOrder>(1, r.count, 10, "", "", 4, 20);
    // The bubble of an earlier row would otherwise be read as this row's.
    me().chatPopup.reset();
    pass();
    EXPECT_EQ(Code::st().auto_ == previous, r.ends);
    // The pass that ends the task makes no attack any more.
    EXPECT_EQ(attacked(), !r.ends);
    EXPECT_EQ(bubble(), r.bubble);
  }
}

TEST_F(EvilBeastTest, ADeadMemberNextToADyingBeastWaitsWhileAMemberLives) {
  struct Row {
    const char* what;
    // The limit is a twentieth: 50 of 1,000 no longer counts as dying, 49 does.
    int beastHp;  // of 1000
    bool mateAlive, group;
    bool waits;
  } rows[] = {
      {"beast at 49, a mate alive", 49, true, true, true},
      {"beast at 50", 50, true, true, false},
      {"no mate alive", 49, false, true, false},
      {"group play off", 49, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().cHP = 0;
    beast->hp = r.beastHp;
    Char::st().isADanhNhom = r.group;
    GameScr::st().vParty.removeAllElements();
    row(1, "Me", Char::gIPtr());
    auto mate = charAt(260, 240, 0, 7);
    mate->cHP = r.mateAlive ? 50 : 0;
    row(7, "Binh", mate);
    pass();
    bool revived = false;
    for (const std::string& h : hooks()) revived = revived || h == "handleHoiSinh:1";
    // Waiting shows as the absence of the revival hook, so each row that does not wait must revive
    // in this very pass.
    EXPECT_EQ(revived, !r.waits);
    EXPECT_FALSE(attacked());
  }
}

TEST_F(EvilBeastTest, AMemberHoldsUntilNotifiedOr120001MsAndStillDrinks) {
  Code::st().cNameLeader = "An";
  // 100 MP of 400 is 25 percent and so below 30. Read as points, 100 would be above it and no
  // potion would be due.
  Char::st().aMpValue = 30;
  me().clevel = 10;
  auto mp = std::make_shared<Item>();
  mp->template_ = std::make_shared<ItemTemplate>();
  mp->template_->type = 17;
  me().arrItemBag[0] = mp;
  me().cMP = 100;
  struct Row {
    int64_t held;
    bool attacks;
  } rows[] = {{0, false}, {120'000, false}, {120'001, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.held);
    task->holdForGroup = true;
    // Backdated like this, the hold still stands at exactly 120,000 ms and is dropped one
    // millisecond later.
    task->holdSince = Clock::now() - r.held;
    pass();
    EXPECT_EQ(attacked(), r.attacks);
    EXPECT_EQ(task->holdForGroup, !r.attacks);
    int potions = 0;
    for (const Sent& s : sent()) potions += s.command == 11;
    EXPECT_EQ(potions, 1);
  }
}

TEST_F(EvilBeastTest, TheLeaderWaitsForTheGroupUnderATenthOfTheBeast) {
  Code::st().cNameLeader = "Me";
  Code::st().vMember.addElement("Binh");
  row(1, "Me", Char::gIPtr());
  // Binh is in the party but has no Char, which is what keeps the leader waiting.
  auto binh = row(7, "Binh", nullptr);
  auto binhChar = charAt(220, 240, 0, 7);
  // A tenth exactly: no wait.
  beast->hp = 100;
  pass();
  EXPECT_TRUE(partyLines().empty());
  EXPECT_TRUE(attacked());

  enum End { gathered, timeOut, reset };
  struct Row {
    const char* what;
    End end;
    // Milliseconds on the manual clock from the start of the wait. A reset ends it without the
    // clock moving.
    int64_t endsAt;
    bool attacks;
  } rows[] = {
      {"gathered at the first poll", gathered, 2'000, true},
      {"never gathered", timeOut, 200'000, true},
      {"all gates reset", reset, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    beast->hp = 99;
    me().mobFocus = beast;
    // The gathered row filled this in, and the next wait would end at its first poll.
    binh->c.reset();
    hooks().clear();
    SendQueue::gI().clear();
    // The update blocks while it waits for the group, so it runs on its own thread and the test
    // moves the clock beside it.
    startTaskThread([&] { task->update(); });
    EXPECT_EQ(partyLines(), (std::vector<std::string>{"waitGr"}));
    const int64_t start = Clock::now();
    if (r.end == reset) {
      LockGame::resetAllGates();
    } else {
      // Polls 2,000 ms apart, each one waited for.
      SlotUnlock unlock;
      // For the time-out this makes 99 steps, up to 198,000 ms. The 1,999 and the final 1 below
      // bring it to 200,000. The gathered row skips the loop.
      for (int64_t t = 2'000; t < r.endsAt; t += 2'000) {
        // Counted before the advance, so the check below sees the next poll's wait begin.
        // Advancing earlier could move the clock while nobody waits on it, and the sum would be
        // off.
        const uint64_t waits = clock->waitsStarted();
        clock->advance(2'000);
        ASSERT_TRUE(eventually([&] { return clock->waitsStarted() > waits; }, 20'000));
      }
      clock->advance(1'999);
      // One millisecond before the due time the task must still be waiting; the 50 is how long the
      // test watches for a wrong early end.
      EXPECT_FALSE(eventually([&] { return taskThreadDone(); }, 50));
    }
    // Put in before the last millisecond, so the poll at 2,000 ms already finds him.
    if (r.end == gathered) binh->c = binhChar;
    {
      SlotUnlock unlock;
      if (r.end != reset) clock->advance(1);
      EXPECT_TRUE(eventually([&] { return taskThreadDone(); }, 20'000));
    }
    ASSERT_TRUE(finishTaskThread());
    EXPECT_EQ(Clock::now() - start, r.endsAt);
    // The members are told to go on however the wait ends, even by a reset, so they are not left
    // holding.
    EXPECT_EQ(partyLines(), (std::vector<std::string>{"waitGr", "notifyGr"}));
    EXPECT_EQ(attacked(), r.attacks);
    // A reset ends the task; after a time-out it keeps the beast.
    EXPECT_EQ(Code::st().auto_ == task, r.end != reset);
  }
}

}  // namespace
}  // namespace qel::test
