// Travel of the task base (home by map, zone and spot, the zone choice, the way off the
// special maps), the NPC runner, the transfer, and death, revive and clone handling.
#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoRunner.h"
#include "autoplay/Auto_Npc.h"
#include "autoplay/CodePhu.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Runs the task base's travel, zone, suicide, revive and clone steps against a hand-built world
// and compares the commands they queue and the place the character ends up. Steps that may wait
// run on a task thread, while the manual clock and the map-change signal decide when those waits
// end. Much of the logic keeps its timers and flags in static state, so rows reset that state or
// move the clock past the spacing before they reuse it. The revive tests build on the same fixture
// with the character dead.
constexpr int kFF = 0xFF;

class TravelTest : public EngineTest {
 protected:
  // The static Auto state is replaced as a whole, so timers and flags of an earlier test cannot
  // hold back a request here. The character starts alive on map 1, zone 0, with 30 empty bag slots
  // and no zone list.
  void SetUp() override {
    EngineTest::SetUp();
    scr().vNpc.removeAllElements();
    scr().vParty.removeAllElements();
    TileMap::st().pxw = 2000;
    TileMap::st().pxh = 1000;
    TileMap::st().mapID = 1;
    TileMap::st().zoneID = 0;
    me().cx = 500;
    me().cy = 300;
    me().cHP = me().cMaxHP = 100;
    me().arrItemBag.assign(30, nullptr);
    Auto::st() = AutoState();
    GameScr::st().zones.clear();
  }
  // Takes map coordinates, not offsets from the character.
  std::shared_ptr<Npc> npcAt(int t, int x, int y) {
    auto n = std::make_shared<Npc>();
    n->template_ = std::make_shared<NpcTemplate>();
    n->template_->npcTemplateId = t;
    n->cx = x;
    n->cy = y;
    scr().vNpc.addElement(n);
    return n;
  }
  static std::shared_ptr<Item> item(int templateId) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>();
    it->template_->id = static_cast<int16_t>(templateId);
    return it;
  }
  static std::vector<Sent> sentOf(int command) {
    std::vector<Sent> out;
    for (const Sent& s : sent()) {
      if (s.command == command) out.push_back(s);
    }
    return out;
  }
  // Commands 1 and 4 depend on how the character was moved, so they are dropped to let a test
  // compare the requests and their order exactly.
  static std::vector<int> commands() {
    std::vector<int> out;
    for (const Sent& s : sent()) {
      if (s.command != 1 && s.command != 4) out.push_back(s.command);  // moves aside
    }
    return out;
  }
};

TEST_F(TravelTest, TheAutomaticZoneChoiceFollowsTheTaskAndTheCounts) {
  // The start zone is passed over: with counts {1, 1, 1} from 0 the answer is 1. A count of -1
  // does not pass for the smallest, as {3, -1, 5, 0, 2} gives zone 3. A start of 9 in a list of
  // five is taken as 0, so the next zone is 1. For the evil beasts, 27 of 30 runs past the last
  // zone and comes out at 0.
  struct Row {
    const char* what;
    bool taThu, leastPopulated;
    std::vector<int8_t> counts;
    int from;
    std::optional<int> target;  // none: nothing asked
  } rows[] = {
      {"least populated from 4", false, true, {3, -1, 5, 0, 2}, 4, 3},
      {"least populated, ties keep the first", false, true, {1, 1, 1}, 0, 1},
      {"the next zone", false, false, {0, 0, 0, 0, 0}, 2, 3},
      {"no start zone: after the last", false, false, {0, 0, 0, 0, 0}, -1, 0},
      {"start past the list: from 0", false, false, {0, 0, 0, 0, 0}, 9, 1},
      {"evil beasts 7 of 30", true, false, std::vector<int8_t>(30, 0), 7, 10},
      {"evil beasts 27 of 30", true, false, std::vector<int8_t>(30, 0), 27, 0},
      {"one zone", false, true, {4}, 0, std::nullopt},
      {"no zone list", false, true, {}, 0, std::nullopt},
  };
  // The NPC stands on the character, so every request goes through it and carries 0xFF as its
  // second byte.
  npcAt(13, 500, 300);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Auto::st() = AutoState();
    // Past the two-second spacing of zone list requests, so that each row asks for the list again.
    clock->advance(10'000);
    SendQueue::gI().clear();
    Char::st().isADanhQuai = r.leastPopulated;
    scr().zones = r.counts;
    // The map's zone differs from every start and target in the table. A choice made from the
    // map's zone instead of the argument would show, and no target is skipped as the zone already
    // stood in.
    TileMap::st().zoneID = 6;
    std::shared_ptr<Auto> task;
    if (r.taThu) {
      task = std::make_shared<Auto_TaThu>();
    } else {
      task = std::make_shared<Auto_TanSat>();
    }
    task->zoneID = -1;
    ASSERT_TRUE(onTaskThread([&] { task->handleAutoChangeZone(r.from); }));
    // The list is asked for in every row, also when it is empty or has a single zone and no change
    // follows.
    EXPECT_EQ(sentOf(36).size(), 1u);
    if (r.target) {
      EXPECT_EQ(sentOf(28), (std::vector<Sent>{{28, {static_cast<uint8_t>(*r.target), kFF}}}));
      EXPECT_EQ(task->zoneID, *r.target);
    } else {
      EXPECT_TRUE(sentOf(28).empty());
      // With nowhere to go, the task takes over the zone it stands in, but only if there is a zone
      // list; with an empty one it stays at -1.
      EXPECT_EQ(task->zoneID, r.counts.empty() ? -1 : 6);
    }
  }
}

TEST_F(TravelTest, AZoneChangeIsSpacedAndOnlyTheGroupLeaderOrTheLoneTaskMakesIt) {
  npcAt(13, 500, 300);
  Char::st().isADanhQuai = false;
  // Equal counts make zone 1 the answer from zone 0 on every call. No map entry arrives in this
  // test, so the map stays in zone 0 and the same request can be repeated.
  scr().zones = {1, 1, 1};
  auto task = std::make_shared<Auto_TanSat>();
  // A group member leaves zones to the leader.
  task->isLeader = true;
  Code::st().cNameLeader = "Trưởng";
  ASSERT_TRUE(onTaskThread([&] { task->handleAutoChangeZone(0); }));
  EXPECT_TRUE(commands().empty());
  // The leader changes zone; a party led by another sends no "khu".
  Code::st().cNameLeader = me().cName;
  // The clock must move between two changes, because one that follows the last by less than 2 ms
  // is dropped.
  clock->advance(10);
  ASSERT_TRUE(onTaskThread([&] { task->handleAutoChangeZone(0); }));
  EXPECT_EQ(sentOf(28), (std::vector<Sent>{{28, {1, kFF}}}));
  EXPECT_TRUE(sentOf(22).empty());
  // Led by the own character (the party's first row): "khu 1" as party chat.
  SendQueue::gI().clear();
  // The party's first row with the own id is what makes the character the leader in the party's
  // sense; the leader's name alone did not.
  scr().vParty.addElement(std::make_shared<Party>(me().charID, 0, me().cName, false));
  clock->advance(10);
  ASSERT_TRUE(onTaskThread([&] { task->handleAutoChangeZone(0); }));
  ASSERT_EQ(sentOf(28).size(), 1u);
  // The assertion before this has found a zone request, so the list is not empty when its last
  // command is read.
  std::vector<int> cmds = commands();
  EXPECT_EQ(cmds.back(), -20) << "party chat last";
  // Under 2 ms after a change: nothing.
  SendQueue::gI().clear();
  // Puts the last change 1 ms back, just inside the 2 ms limit.
  Auto::st().lastZoneChangeTime = Clock::now() - 1;
  ASSERT_TRUE(onTaskThread([&] { task->handleAutoChangeZone(0); }));
  EXPECT_TRUE(sentOf(28).empty());
}

TEST_F(TravelTest, AOneZoneMapIsAskedForItsListAtMostEveryTwoSeconds) {
  npcAt(13, 500, 300);
  scr().zones = {7};
  auto task = std::make_shared<Auto_TanSat>();
  // The counts add up, as the queue is not cleared between steps. By the advances alone, the
  // second and third calls come 1000 and 1998 ms after the first request and add nothing; the
  // fourth comes at 2098 ms and asks again.
  struct Step {
    int64_t advance;
    size_t asked;
  } steps[] = {{10, 1}, {1000, 1}, {998, 1}, {100, 2}};
  for (const Step& s : steps) {
    clock->advance(s.advance);
    ASSERT_TRUE(onTaskThread([&] { task->handleAutoChangeZone(-1); }));
    EXPECT_EQ(sentOf(36).size(), s.asked) << s.advance;
    EXPECT_TRUE(sentOf(28).empty());
  }
}

TEST_F(TravelTest, AGivenZoneIsAskedOfTheNpcOrAZoneItemWithoutWaiting) {
  // The limit for walking up to the NPC is 22 px on each axis. A zone that is not asked for moves
  // nobody either: the NPC 300 px away leaves x at 500. By item, the second byte is the bag index,
  // here 2.
  struct Row {
    const char* what;
    int zone, npcDx, npcDy, map;
    std::vector<int> bag;
    std::vector<Sent> want;
    int x;
  } rows[] = {
      {"22 px: no teleport", 3, 22, 22, 1, {}, {{28, {3, kFF}}}, 500},
      {"23 px on one axis: teleport", 3, 23, 0, 1, {}, {{28, {3, kFF}}}, 523},
      {"the zone it stands in", 0, 300, 0, 1, {}, {}, 500},
      {"zone -1 is never asked", -1, 300, 0, 1, {}, {}, 500},
      {"no NPC, map 103, item 37", 2, -1, 0, 103, {0, 0, 37}, {{28, {2, 2}}}, 500},
      {"no NPC, another map", 2, -1, 0, 1, {37}, {}, 500},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scr().vNpc.removeAllElements();
    SendQueue::gI().clear();
    clock->advance(10);
    me().cx = 500;
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    me().arrItemBag.assign(30, nullptr);
    for (size_t i = 0; i < r.bag.size(); ++i) {
      if (r.bag[i]) me().arrItemBag[i] = item(r.bag[i]);
    }
    // A negative offset means no NPC on the map, which leaves only the items.
    if (r.npcDx >= 0) npcAt(13, 500 + r.npcDx, 300 + r.npcDy);
    // No map entry is signalled, so the call has to return by itself; the zone runner, by
    // contrast, stays until the entry.
    ASSERT_TRUE(onTaskThread([&] { Auto::handleChangeZone(r.zone); }));
    EXPECT_EQ(sentOf(28), r.want);
    EXPECT_EQ(me().cx, r.x);
  }
}

TEST_F(TravelTest, TheSpecialMapsAreLeftByTheBottomEdgeOrAwayFromTheZoneNpc) {
  // Without item 35 the character is put 400 px from the NPC: 900 - 400 is 500, but 300 - 400
  // would lie off the map, so it becomes 700. At 401 px it is far enough already. With the item, y
  // becomes 999, the last row of a map 1000 high, and x is kept.
  struct Row {
    const char* what;
    int bagItem, npcX, meX;
    int x, y;
    bool asksZones;
  } rows[] = {
      {"item 35: the bottom edge", 35, 300, 250, 250, 999, false},
      {"the NPC at 300: to 700", 0, 300, 50, 700, 300, true},
      {"the NPC at 900: to 500", 0, 900, 800, 500, 300, true},
      {"the NPC 401 px away: stays", 0, 300, 701, 701, 300, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scr().vNpc.removeAllElements();
    SendQueue::gI().clear();
    me().arrItemBag.assign(30, nullptr);
    if (r.bagItem) me().arrItemBag[4] = item(r.bagItem);
    me().cx = r.meX;
    me().cy = 300;
    npcAt(13, r.npcX, 300);
    ASSERT_TRUE(onTaskThread([] { Auto::handleTuSat(); }));
    EXPECT_EQ(me().cx, r.x);
    EXPECT_EQ(me().cy, r.y);
    EXPECT_EQ(sentOf(36).size(), r.asksZones ? 1u : 0u);
  }
  // The wait for the death lasts 5 ms while alive.
  me().arrItemBag.assign(30, nullptr);
  expectPauseOf(5, [] { Auto::handleTuSat(); });
}

TEST_F(TravelTest, HomeTravelGoesByMapThenZoneThenSpot) {
  // From map 145 to home 20, the zone list request comes from leaving the special map, and nothing
  // more is done in that call. Home 140 from the same map skips that step. Zone -2 means any zone
  // will do, while -1 lets the task choose, which begins with the zone list.
  struct Row {
    const char* what;
    int at, home, zone;
    bool tuDanh;
    std::vector<int> want;  // request commands, moves aside
  } rows[] = {
      {"home 20 from 145: the way off only", 145, 20, 0, false, {36}},
      {"home 140 from 145: travels", 145, 140, 0, false, {}},
      {"a map below 0: nothing", 1, -1, 0, false, {}},
      {"zone -2: no zone change", 1, 1, -2, false, {}},
      {"zone 3", 1, 1, 3, false, {28}},
      {"zone -1: the zone list", 1, 1, -1, false, {36}},
  };
  npcAt(13, 500, 300);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SendQueue::gI().clear();
    // More than the two seconds between list requests, since several rows expect one.
    clock->advance(3000);
    TileMap::st().mapID = static_cast<int16_t>(r.at);
    auto task = std::make_shared<Auto_TanSat>();
    task->zoneID = r.zone;
    ASSERT_TRUE(onTaskThread([&] { task->moveToMap(r.home, r.zone, -1, -1); }));
    EXPECT_EQ(commands(), r.want);
  }
  // The spot: the fixed-spot task teleports there once in its zone.
  TileMap::st().mapID = 1;
  // Map and zone already match the task, so only the last stage, the spot, is left to do.
  TileMap::st().zoneID = 2;
  auto tuDanh = std::make_shared<Auto_TuDanh>();
  tuDanh->zoneID = 2;
  ASSERT_TRUE(onTaskThread([&] { tuDanh->moveToMap(1, 2, 640, 320); }));
  EXPECT_EQ(me().cx, 640);
  EXPECT_EQ(me().cy, 320);
  // The zone-list mode with an empty list acts as without it.
  Code::st().isADanhCK = true;
  Code::st().zoneList.clear();
  SendQueue::gI().clear();
  clock->advance(3000);
  ASSERT_TRUE(onTaskThread([&] { tuDanh->moveToMap(1, -1, -1, -1); }));
  EXPECT_EQ(sentOf(36).size(), 1u);
  // With zones listed: the first one.
  Code::st().zoneList = {4, 5};
  // The first entry is both asked for and stored in the task, so later calls have a fixed zone.
  SendQueue::gI().clear();
  ASSERT_TRUE(onTaskThread([&] { tuDanh->moveToMap(1, -1, -1, -1); }));
  EXPECT_EQ(sentOf(28), (std::vector<Sent>{{28, {4, kFF}}}));
  EXPECT_EQ(tuDanh->zoneID, 4);
  // An unreadable first entry is never asked for.
  Code::st().zoneList = {-1, 5};
  SendQueue::gI().clear();
  ASSERT_TRUE(onTaskThread([&] { tuDanh->moveToMap(1, -1, -1, -1); }));
  EXPECT_TRUE(sentOf(28).empty());
  // The fixture's own setup does not touch this flag, so it is cleared here.
  Code::st().isADanhCK = false;
}

TEST_F(TravelTest, TheNpcRunnerRepeatsTheChoiceAndTheTransferNeedsTwentyPieces) {
  npcAt(33, 560, 300);
  // The arguments are the number of repeats and the two menu choices; the NPC is walked to first,
  // which the x of 560 shows.
  Auto_Npc::start(3, 1, 2);
  {
    SlotUnlock unlock;
    ASSERT_TRUE(eventually(
        [&] {
          clock->advanceWaiting(20);
          return liveAutoRunners() == 0;
        },
        20'000));
  }
  EXPECT_EQ(me().cx, 560);
  // Both commands are gathered into one list to check their order as well: the menu is opened
  // once, before the three choices.
  std::vector<Sent> menu;
  for (const Sent& s : sent()) {
    if (s.command == 40 || s.command == 29) menu.push_back(s);
  }
  EXPECT_EQ(menu,
            (std::vector<Sent>{
                {40, {0, 33}}, {29, {0, 33, 1, 2}}, {29, {0, 33, 1, 2}}, {29, {0, 33, 1, 2}}}));

  // Nineteen pieces send nothing. With 25, one message goes out with the first twenty, and those
  // at indexes 21 to 25 stay in the bag.
  struct Row {
    int crystals;
    size_t sent;
  } rows[] = {{19, 0}, {20, 1}, {25, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.crystals);
    SendQueue::gI().clear();
    me().arrItemBag.assign(30, nullptr);
    auto target = item(100);
    target->indexUI = 0;
    me().arrItemBag[0] = target;
    for (int i = 0; i < r.crystals; ++i) {
      auto crystal = item(454);
      crystal->indexUI = i + 1;
      crystal->quantity = 1;
      me().arrItemBag[static_cast<size_t>(i + 1)] = crystal;
    }
    AutoDichChuyen::doAction(target);
    std::vector<Sent> got = sentOf(112);
    ASSERT_EQ(got.size(), r.sent);
    if (r.sent) {
      // The payload begins with the bag index of the target, then lists those of the pieces in bag
      // order.
      Buf want = {0};
      for (int i = 1; i <= 20; ++i) want.push_back(static_cast<uint8_t>(i));
      EXPECT_EQ(got[0].payload, want);
    }
  }
}

// Starts each test with a dead character, 0 HP and state 14, that fights in a group; the gold
// revive is off unless a row turns it on.
class ReviveTest : public TravelTest {
 protected:
  void SetUp() override {
    TravelTest::SetUp();
    me().cHP = 0;
    me().statusMe = 14;
    CodePhu::st().isAHSLuong = false;
    Char::st().isADanhNhom = true;
  }
  // Other members get a character of their own with class and HP, which is how a living healer can
  // be told from a dead one. The own row has none.
  void member(int charId, int cls, int hp) {
    auto p = std::make_shared<Party>(charId, cls, "Bạn " + std::to_string(charId), false);
    if (charId != me().charID) {
      p->c = charAt(100, 100, 0, charId);
      p->c->cHP = hp;
      p->c->nClass = std::make_shared<NClass>();
      p->c->nClass->classId = cls;
    }
    scr().vParty.addElement(p);
  }
};

TEST_F(ReviveTest, TheDeadWaitForALivingHealerOrGoToTownOrRiseWithGold) {
  // Only a living member of class 6 is worth waiting for: two dead ones, or a living one of class
  // 2, lead to town at once. Command -9 is the return to town and -10 the revive in place, which
  // needs at least 1 luong.
  struct Row {
    const char* what;
    std::vector<std::pair<int, int>> members;  // class, HP (the own character first)
    bool wait, hsl;
    int luong;
    int want;  // -9 or -10
  } rows[] = {
      {"own and dead members: town at once", {{6, 0}, {6, 0}}, true, false, 5, -9},
      {"a living member of class 2: town", {{2, 50}}, true, false, 5, -9},
      {"hsl with 1 luong: up in place", {}, true, true, 1, -10},
      {"hsl with 0 luong: town", {}, true, true, 0, -9},
      {"no wait asked: town", {{6, 50}}, false, false, 0, -9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Auto::st() = AutoState();
    scr().vParty.removeAllElements();
    SendQueue::gI().clear();
    member(me().charID, 1, 0);
    int id = 5000;
    for (auto [cls, hp] : r.members) member(++id, cls, hp);
    CodePhu::st().isAHSLuong = r.hsl;
    me().luong = r.luong;
    // Set beforehand so that the checks below show the revive clearing the flag and the list of
    // targets.
    Auto::st().isCheckMP = true;
    Auto::st().vMob.addElement(mobAt(1, 1));
    ASSERT_TRUE(onTaskThread([&] { Auto::handleHoiSinh(r.wait); }));
    EXPECT_EQ(commands(), std::vector<int>{r.want});
    EXPECT_FALSE(Auto::st().isReviving);
    EXPECT_FALSE(Auto::st().isCheckMP);
    EXPECT_EQ(Auto::st().vMob.size(), 0);
  }
}

TEST_F(ReviveTest, ALivingHealerIsAwaitedTwoHundredMillisecondsOnce) {
  member(me().charID, 1, 0);
  member(5001, 6, 80);
  // Called directly, because beginning the wait only notes it and returns; the task is expected to
  // call again.
  Auto::handleHoiSinh(true);
  EXPECT_EQ(ownBubble(), "Chờ hồi sinh!");
  EXPECT_TRUE(Auto::st().isWaitingRevive);
  EXPECT_TRUE(commands().empty());
  // Removed so that a second announcement during the same wait would be noticed.
  me().chatPopup.reset();
  clock->advance(199);
  Auto::handleHoiSinh(true);
  EXPECT_TRUE(commands().empty());
  EXPECT_FALSE(me().chatPopup);
  clock->advance(1);
  // The 200 ms are now up, counted from the first call. This call goes to town, which waits for a
  // map, so it runs on the task thread.
  ASSERT_TRUE(onTaskThread([] { Auto::handleHoiSinh(true); }));
  EXPECT_EQ(commands(), std::vector<int>{-9});
  EXPECT_FALSE(me().chatPopup);
}

TEST_F(ReviveTest, TheReturnToTownWaitsForTheMapAtMostTenSeconds) {
  // Runs one return to town and ends its wait either by a map entry or by the clock. Without an
  // entry it must still be waiting after 9,999 ms and be done 1 ms later.
  auto waitOf = [&](bool entry) {
    SendQueue::gI().clear();
    startTaskThread([] { Auto::handleHoiSinh(false); });
    EXPECT_TRUE(Auto::st().isReviving);
    {
      // The slot is released in this block so that the task thread can go on, and held again
      // before that thread is finished and the flag read.
      SlotUnlock unlock;
      if (entry) {
        TileMap::signalMapChange();
      } else {
        clock->advance(9'999);
        EXPECT_FALSE(eventually([&] { return taskThreadDone(); }, 50));
        clock->advance(1);
      }
      EXPECT_TRUE(eventually([&] { return taskThreadDone(); }, 20'000));
    }
    finishTaskThread();
    EXPECT_FALSE(Auto::st().isReviving);
  };
  waitOf(true);
  waitOf(false);
  // The reset of all gates ends the wait too.
  startTaskThread([] { Auto::handleHoiSinh(false); });
  LockGame::resetAllGates();
  // Read before the thread is finished, so the reset itself has to bring the flag down.
  EXPECT_FALSE(Auto::st().isReviving);
  finishTaskThread();
}

TEST_F(ReviveTest, ACloneStateIsSettledOnMapTwentyTwo) {
  // Undoes the dead state of the fixture, since this step belongs to a living character.
  me().cHP = 100;
  me().statusMe = 1;
  // Elsewhere: the travel there, no zone change.
  TileMap::st().mapID = 5;
  auto task = std::make_shared<Auto_TanSat>();
  ASSERT_TRUE(onTaskThread([&] { task->handleNhanBan(); }));
  // Zone -2 asks for no zone change and the two -1 values give no spot, so only the map counts.
  EXPECT_EQ(hooks().back(), "moveToMap:22:-2:-1:-1");
  // On map 22 with no clone skill ready: 200 ms and nothing sent.
  TileMap::st().mapID = 22;
  SendQueue::gI().clear();
  expectPauseOf(200, [&] { task->handleNhanBan(); });
  EXPECT_TRUE(commands().empty());
  // With a companion: the NPC's choice.
  npcAt(12, 520, 300);
  // What matters is that the pointer is set; the value it holds is arbitrary.
  me().cloneChar = std::make_shared<int>(1);
  ASSERT_TRUE(onTaskThread([&] { task->handleNhanBan(); }));
  EXPECT_EQ(sentOf(29), (std::vector<Sent>{{29, {0, 12, 3, 0}}}));
  // Cleared so that the next case goes by the skill and not by the NPC.
  me().cloneChar.reset();
  // A clone skill whose cool-down is over.
  SendQueue::gI().clear();
  // Last used at 0 with a cool-down of 1000, the skill is ready once the clock has moved 5000 ms
  // on. It is made the only one in the fight list, so nothing else can be picked.
  auto ready = selectSkill(68);
  ready->coolDown = 1000;
  ready->lastTimeUseThisSkill = 0;
  clock->advance(5000);
  me().vSkillFight.removeAllElements();
  me().vSkillFight.addElement(ready);
  ASSERT_TRUE(onTaskThread([&] { task->handleNhanBan(); }));
  EXPECT_EQ(commands(), (std::vector<int>{41, 74}));
}

}  // namespace
}  // namespace qel::test
