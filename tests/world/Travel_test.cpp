/*
 * Checks the map-to-map travel of TileMap from request to ending: route steps over exits, menus
 * and the travel token, the waits for a map change, and the refusals. In the fixture's tests a
 * journey runs on its own thread while the test acts as the server, calling enter to store a new
 * map and raise the map-changed signal. Time comes from a manual clock, so a test lets the journey
 * reach a wait and then moves the clock by the exact pause expected. Slot state is shared between
 * the threads and is touched under the slot lock, which the test must release before a journey can
 * go on. The later tests call the exit, teleport, monitor and setting functions directly, without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/LockGame.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Npc.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

std::shared_ptr<Waypoint> exitAt(int minX, int minY, int maxX, int maxY) {
  return std::make_shared<Waypoint>(minX, minY, maxX, maxY);
}

std::shared_ptr<Npc> npc(int templateId, int x, int y, int status = 0) {
  auto n = std::make_shared<Npc>();
  n->template_ = std::make_shared<NpcTemplate>();
  n->template_->npcTemplateId = templateId;
  n->cx = x;
  n->cy = y;
  n->statusMe = status;
  return n;
}

// What the slot sent since the last call, position reports left out (command 1).
std::vector<std::string> sent() {
  std::vector<std::string> out;
  for (const auto& m : SendQueue::gI().snapshot())
    if (m->command != 1) out.push_back(test::show(m->command, m->getData()));
  // The whole queue is emptied, including the position reports left out above, so a test that
  // wants those must read the snapshot before calling this.
  SendQueue::gI().clear();
  return out;
}

// Reads the waiting notices without removing them, so a test with several cases clears the list
// before each one.
std::vector<std::string> notices() {
  std::vector<std::string> out;
  auto& list = InfoMe::st().infoWaitToShow;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.elementAt(i)->s);
  return out;
}

// A slot on the manual clock whose journeys run on a thread of the test; the test plays the
// server: it answers requests with map entries, or stays silent, and moves the clock on.
class TravelTest : public ::testing::Test {
 protected:
  // The declaration order matters: pump and trip are built from w.slot and the clock, and
  // destruction in reverse order ends them before the slot and the clock go away.
  ManualClockScope clock;
  test::WorldSlot w;
  test::WindowPump pump{w.slot};
  test::ClockedTravel trip{w.slot, clock.clock()};

  TravelTest() {
    test::SlotLock scope(w.slot);
    GameCanvas::st().bRun = true;
    Char::gI().cx = 100;
    Char::gI().cy = 100;
    enter(2, {exitAt(0, 200, 20, 260), exitAt(1180, 200, 1200, 260)});
    // enter has just switched to the game screen, so the queue, the screen and the dialog log are
    // cleared after it. Each test then sees only what its own journey causes.
    sent();
    GameCanvas::st().currentScreen.reset();
    GameCanvas::st().dialogLog.clear();
  }
  // The body of a destructor runs before the members are destroyed, so a journey still running is
  // joined while the slot, the clock and the window pump it depends on still exist.
  ~TravelTest() override { TileMap::joinJourney(w.slot); }

  // A map entry as the map-info reader finishes it: the new map, its exits and non-player
  // characters, the in-game screen unless a travel goes on elsewhere, the map-changed signal.
  void enter(int map, std::vector<std::shared_ptr<Waypoint>> exits = {},
             std::vector<std::shared_ptr<Npc>> npcs = {}) {
    test::SlotLock scope(w.slot);
    auto& s = TileMap::st();
    s.mapID = map;
    s.pxw = 1200;
    s.pxh = 480;
    s.vGo.removeAllElements();
    for (auto& e : exits) s.vGo.addElement(e);
    GameScr::st().vNpc.removeAllElements();
    for (auto& n : npcs) GameScr::st().vNpc.addElement(n);
    if (!s.isGoMap || s.mapID == s.routeTarget) {
      GameScr::gI().switchToMe();
      w.slot.runPosted();  // the screen switch, as the window thread makes it
    }
    // The signal comes last and under the same lock as the changes above, so a journey woken by it
    // finds the new map id, exits and characters together and not a mix of two maps.
    TileMap::signalMapChange();
  }

  void travel(int target) { trip.start(target); }
  void nextWait() { trip.nextWait(); }
  void pass(int ms) { trip.pass(ms); }
  bool finish() { return trip.finish(); }
  std::vector<std::string> sentNow() {
    test::SlotLock scope(w.slot);
    return sent();
  }
  int64_t elapsed(int64_t start) const { return Clock::now() - start; }
};

// An exit step pauses 10 ms before its request, while a menu step sends at once. Each arrival is
// followed by 100 ms, the pause for a setting of 1. The two exit steps and one menu step therefore
// take 10 + 100 + 100 + 10 + 100 = 320 ms of clock time.
TEST_F(TravelTest, AJourneyOverExitsAndAMenuSendsItsRequestsWithThePauses) {
  int64_t start = Clock::now();
  travel(92);  // 2 -> 1 (exit 1), 1 -> 91 (NPC 0, menu 2, option 1), 91 -> 92 (exit 0)
  pass(10);
  nextWait();
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
  enter(1, {exitAt(500, 0, 540, 30)}, {npc(0, 300, 240)});
  pass(100);
  nextWait();
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"29: 00 00 02 01"}));
  EXPECT_FALSE(GameScr::isCurrent());  // intermediate maps keep the screen
  enter(91, {exitAt(1180, 0, 1200, 479)});
  pass(100);
  pass(10);
  nextWait();
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
  enter(92);
  pass(100);
  EXPECT_TRUE(finish());
  EXPECT_EQ(elapsed(start), 10 + 100 + 100 + 10 + 100);
  test::SlotLock scope(w.slot);
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_FALSE(TileMap::st().isGoMap);
  EXPECT_EQ(TileMap::st().routeTarget, 92);
}

// The pause that follows a map change is also taken after a wait that timed out, which is why 100
// ms come on top of the 10 and the 10,000. The request is sent once and not repeated.
TEST_F(TravelTest, ASilentServerEndsTheStepAfterTenSeconds) {
  int64_t start = Clock::now();
  travel(4);
  pass(10);
  pass(10000);
  pass(100);
  EXPECT_FALSE(finish());
  EXPECT_EQ(elapsed(start), 10 + 10000 + 100);
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
  test::SlotLock scope(w.slot);
  EXPECT_FALSE(TileMap::st().isGoMap);
  EXPECT_TRUE(
      TileMap::st()
          .isWaitingMapChange);  // a wait that timed out leaves the flag for the next signal
}

// Both ways wake the waiting journey without a new map. It still takes its 100 ms pause, then
// finds it has not arrived and returns false, well before the ten seconds are over.
TEST_F(TravelTest, ARefusalOrAGateResetEndsTheJourney) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    travel(4);
    pass(10);
    nextWait();
    {
      test::SlotLock scope(w.slot);
      if (way == 0) {
        // A refused map change: the alert handler ends the travel and signals.
        TileMap::st().isGoMap = false;
        TileMap::signalMapChange();
      } else {
        LockGame::resetAllGates();
      }
    }
    pass(100);
    EXPECT_FALSE(finish());
    EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
  }
}

TEST_F(TravelTest, AMapEntryBeforeTheArrivalTestPausesOnlyAShortWhile) {
  int64_t start = Clock::now();
  travel(1);
  nextWait();  // the pause before the exit request
  enter(1);
  // nextWait has already seen this pause begin, so the clock is moved directly; pass is for a wait
  // that has yet to start. The entry came during the pause, so the ten-second wait is not served
  // and the total is 10 + 100 = 110 ms.
  clock->advance(10);
  pass(100);
  EXPECT_TRUE(finish());
  EXPECT_EQ(elapsed(start), 110);
}

TEST_F(TravelTest, ThePauseAfterAMapChangeFollowsTheSetting) {
  for (int speed : {0, 5}) {
    SCOPED_TRACE(speed);
    {
      test::SlotLock scope(w.slot);
      CodePhu::st().aSpeedNextMap = speed;
    }
    enter(2, {exitAt(0, 200, 20, 260), exitAt(1180, 200, 1200, 260)});
    int64_t start = Clock::now();
    travel(1);
    pass(10);
    nextWait();
    enter(1);
    // The setting counts in units of 100 ms, so 5 gives 500 ms and a total of 510. At 0 no pause
    // starts at all, and waiting for one here would find nothing.
    if (speed > 0) pass(speed * 100);
    EXPECT_TRUE(finish());
    EXPECT_EQ(elapsed(start), 10 + speed * 100);
  }
}

TEST_F(TravelTest, TheTravelTokenCarriesTheJourneyToMap138) {
  {
    test::SlotLock scope(w.slot);
    Char::st().isUseCL = true;
    // The empty entries and the item of another template make the search pass over them. The
    // token, template 490, lies in slot 3, and that slot is the one byte of the expected request
    // "11: 03".
    Char::gI().arrItemBag = {nullptr, test::item(1, 12), nullptr, test::item(3, 490)};
  }
  LogCapture cap;
  travel(136);
  nextWait();
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"11: 03"}));
  EXPECT_TRUE(cap.outHas("Dung co lenh"));
  enter(138, {exitAt(0, 0, 10, 10), exitAt(20, 0, 30, 10), exitAt(600, 200, 640, 260),
              exitAt(40, 0, 50, 10)});
  pass(100);
  pass(10);
  nextWait();
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
  {
    // The exit starts at x 600 on a map 1200 wide and counts as one on the right, so the character
    // stands 12 pixels before it: 600 - 12 = 588.
    test::SlotLock scope(w.slot);
    EXPECT_EQ(Char::gI().cx, 588);  // exit 2 of map 138, the one to 136
  }
  enter(136);
  pass(100);
  EXPECT_TRUE(finish());
}

// A cPk of 1 stops the journey even with a token in the bag. Buying needs the setting and at least
// 10 luong: 9 gives the notice, 10 sends the purchase to character 26, which is 1A in the request.
// Even then this journey returns false, and the token only serves a later one.
TEST_F(TravelTest, WithoutAUsableTokenTheJourneyStopsBeforeMap138) {
  struct Case {
    std::string name;
    int cPk;
    bool token, buy;
    int luong;
    std::vector<std::string> notices, sent;
  };
  for (const Case& c : std::vector<Case>{
           {"belligerent", 1, true, false, 0, {"Hiếu chiến quá cao!"}, {}},
           {"no token, no buying", 0, false, false, 50, {"Không đủ cổ lệnh!"}, {}},
           {"no token, too little luong", 0, false, true, 9, {"Không đủ cổ lệnh!"}, {}},
           {"no token, bought for the next travel", 0, false, true, 10, {}, {"29: 00 1A 00 00"}},
       }) {
    SCOPED_TRACE(c.name);
    {
      test::SlotLock scope(w.slot);
      InfoMe::st().infoWaitToShow.removeAllElements();
      Char& me = Char::gI();
      me.cPk = static_cast<int8_t>(c.cPk);
      me.luong = c.luong;
      me.arrItemBag.clear();
      if (c.token) me.arrItemBag.push_back(test::item(0, 490));
      Char::st().isUseCL = true;
      Char::st().isBuyCL = c.buy;
      GameScr::st().vNpc.removeAllElements();
      GameScr::st().vNpc.addElement(npc(26, 400, 100));
    }
    travel(136);
    if (c.buy && c.luong >= 10) pass(2000);  // the buy gate's wait
    EXPECT_FALSE(finish());
    EXPECT_EQ(sentNow(), c.sent);
    test::SlotLock scope(w.slot);
    EXPECT_EQ(notices(), c.notices);
  }
}

// On map 0 the journey takes the first character in the list, whatever its id, so 5 appears in all
// three requests and 9 in none. There is no pause before these requests, so the first wait is
// already the one for the new map.
TEST_F(TravelTest, TheFirstNonPlayerCharacterTakesTheJourneyOffMapZero) {
  enter(0, {}, {npc(5, 50, 60), npc(9, 0, 0)});
  travel(27);
  nextWait();
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"-30: 99 05", "29: 00 05 00 00", "47: 05 00"}));
  enter(27);
  pass(100);
  EXPECT_TRUE(finish());

  // A first character marked 15, or a missing travel NPC, sends nothing and ends after the wait.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    if (way == 0)
      enter(0, {}, {npc(5, 50, 60, 15)});
    else
      enter(1);
    // Map 1 needs character 0 for the step to 91, and enter(1) put no character there. In both
    // ways the step goes on to the full wait although it sent nothing.
    travel(way == 0 ? 27 : 91);
    pass(10000);
    pass(100);
    EXPECT_FALSE(finish());
    EXPECT_EQ(sentNow(), std::vector<std::string>{});
  }

  // With no non-player character at all the failure is caught.
  enter(0);
  // The empty list makes the step fail instead of wait, so the clock is not moved here. The error
  // is logged and travelTo returns false instead of letting it leave the journey thread.
  LogCapture cap;
  travel(27);
  EXPECT_FALSE(finish());
  EXPECT_TRUE(cap.errHas("TileMap.travelTo"));
}

TEST_F(TravelTest, OneRouteTravelPerSlot) {
  travel(4);
  pass(10);
  nextWait();
  {
    test::SlotLock scope(w.slot);
    // Drops the exit request of the running journey, so the check after travelTo(5) sees only what
    // that refused call sent. The refusal must also leave routeTarget at 4, or the running journey
    // would head for another map.
    sent();
    EXPECT_FALSE(TileMap::travelTo(5));
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_EQ(TileMap::st().routeTarget, 4);
    TileMap::goToMap(5);  // nothing while a route travel runs
    TileMap::nextMap(0);
    EXPECT_TRUE(GameCanvas::st().dialogLog.empty());
  }
  // The ten-second wait was already seen to start by nextWait, so only the pause after it goes
  // through pass.
  clock->advance(10000);
  pass(100);
  EXPECT_FALSE(finish());
}

// Waits (bounded) until the journey thread has posted its ending and the window thread ran it.
bool journeyEnded(Slot& slot) {
  // The log entry alone is not enough: isLoading must be cleared as well. The lock is taken anew
  // for each look, which lets the journey and the window thread work in between.
  bool ended = test::eventually([&] {
    test::SlotLock scope(slot);
    const auto& log = GameCanvas::st().dialogLog;
    return !log.empty() && log.back() == "END" && !GameCanvas::st().isLoading;
  });
  // Called with no lock held here, so the thread can take the slot lock for its last steps. After
  // the join the next case can start a journey of its own.
  TileMap::joinJourney(slot);
  return ended;
}

TEST_F(TravelTest, AJourneyThreadAlwaysClosesTheWaitDialog) {
  struct Case {
    std::string name;
    int map;
    int target;
    bool connected;
  };
  for (const Case& c : std::vector<Case>{
           {"a refused target", 2, -1, true},
           {"a failure inside the travel", 0, 27, true},
           {"the connection down", 2, -1, false},
       }) {
    SCOPED_TRACE(c.name);
    enter(c.map);
    {
      test::SlotLock scope(w.slot);
      Session_ME::gI().connected = c.connected;
      // enter has put the game screen up and the flag below is set by hand, so the later checks
      // prove that the ending itself restored the screen and cleared isLoading. With the
      // connection down the dialog still closes but the screen stays unset.
      GameCanvas::st().currentScreen.reset();
      GameCanvas::st().dialogLog.clear();
      GameCanvas::st().isLoading = true;
      TileMap::goToMap(c.target);
      // The lock is still held, so the journey's ending cannot have been logged yet and the wait
      // dialog must be the only entry.
      ASSERT_EQ(GameCanvas::st().dialogLog.size(), 1u);
      EXPECT_TRUE(GameCanvas::st().dialogLog[0].starts_with("WAITNC:"));
    }
    EXPECT_TRUE(journeyEnded(w.slot));
    test::SlotLock scope(w.slot);
    EXPECT_EQ(GameScr::isCurrent(), c.connected);
    EXPECT_FALSE(TileMap::st().journeyBusy);
    Session_ME::gI().connected = false;
  }
}

TEST_F(TravelTest, GoToMapWhileAJourneyRunsStartsNoOther) {
  // This journey starts through goToMap instead of trip.start, so the mark is set by hand, before
  // the new thread can begin its first wait.
  trip.markNow();
  {
    test::SlotLock scope(w.slot);
    TileMap::goToMap(4);
    TileMap::goToMap(5);
    TileMap::nextMap(0);
    EXPECT_EQ(GameCanvas::st().dialogLog.size(), 1u);
  }
  pass(10);
  pass(10000);
  pass(100);
  EXPECT_TRUE(journeyEnded(w.slot));
  EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
  test::SlotLock scope(w.slot);
  EXPECT_EQ(TileMap::st().routeTarget, 4);
}

TEST_F(TravelTest, NextMapUsesTheNearestExitThatExists) {
  struct Case {
    int index;
    int wantX;  // where the character stands before the request
  };
  // An index outside the list is brought to its nearest end: with two exits, 7 becomes 1 and -3
  // becomes 0. Exit 1 starts at 1180, which gives 1180 - 12 = 1168; exit 0 ends at 20, which gives
  // 20 + 12 = 32.
  for (Case c : {Case{7, 1168}, Case{1, 1168}, Case{-3, 32}, Case{0, 32}}) {
    SCOPED_TRACE(c.index);
    trip.markNow();
    {
      test::SlotLock scope(w.slot);
      Char::gI().cx = 600;
      TileMap::nextMap(c.index);
    }
    pass(10);
    EXPECT_TRUE(journeyEnded(w.slot));
    EXPECT_EQ(sentNow(), (std::vector<std::string>{"-17:"}));
    test::SlotLock scope(w.slot);
    EXPECT_EQ(Char::gI().cx, c.wantX);
    EXPECT_EQ(TileMap::st().mapID, 2);  // nextMap does not wait for the new map
  }
  // No exit at all: the failure is printed and the dialog still closes.
  enter(2);
  // The entry just above left map 2 without exits, so there is no nearest one to fall back on and
  // no request may go out.
  LogCapture cap;
  {
    test::SlotLock scope(w.slot);
    TileMap::nextMap(0);
  }
  EXPECT_TRUE(journeyEnded(w.slot));
  EXPECT_TRUE(cap.errHas("Auto_NextMap"));
  EXPECT_EQ(sentNow(), std::vector<std::string>{});
}

TEST(TravelLimits, RefusedTargetsGiveTheNoticeAndFalse) {
  test::WorldSlot w;
  test::SlotLock scope(w.slot);
  // Either end of the route can be the cause: ids outside the map table are refused as target and
  // as start, and so is 74 in both directions.
  for (auto [from, target] : {std::pair{2, 160}, {2, -1}, {2, 74}, {74, 2}, {-3, 2}, {300, 2}}) {
    InfoMe::st().infoWaitToShow.removeAllElements();
    TileMap::st().mapID = from;
    EXPECT_FALSE(TileMap::travelTo(target));
    EXPECT_EQ(notices(), (std::vector<std::string>{"Không thể chuyển map!"}));
    // The target is recorded before it is refused, so routeTarget alone does not tell that a
    // travel runs; isGoMap does.
    EXPECT_EQ(TileMap::st().routeTarget, target);
    EXPECT_FALSE(TileMap::st().isGoMap);
  }
  // The target itself: nothing sent, true.
  TileMap::st().mapID = 2;
  EXPECT_TRUE(TileMap::travelTo(2));
  EXPECT_EQ(sent(), std::vector<std::string>{});
}

TEST(TravelMonitor, WaitsEndOnASignalOrAfterTenSecondsAndLoseNothing) {
  ManualClockScope clock;
  test::WorldSlot w;
  // The result is 1 for a signal and 2 for a time-out, so a value left from before the thread
  // ended can be told apart from a time-out.
  auto waiter = [&](std::atomic<int>& out) {
    return std::thread([&] {
      SlotBinding bind(w.slot);
      out = TileMap::waitMapChange() ? 1 : 2;
    });
  };
  // Two waiters are released by one signal.
  std::atomic<int> a{0}, b{0};
  uint64_t mark = clock->waitsStarted();
  std::thread ta = waiter(a), tb = waiter(b);
  ASSERT_TRUE(clock->awaitWaiters(2));
  {
    test::SlotLock scope(w.slot);
    EXPECT_TRUE(TileMap::st().isWaitingMapChange);
    TileMap::signalMapChange();
    EXPECT_FALSE(TileMap::st().isWaitingMapChange);
  }
  ta.join();
  tb.join();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // No signal: false after 10,000 ms, the flag left set.
  mark = clock->waitsStarted();
  std::thread tc = waiter(a);
  ASSERT_TRUE(clock->awaitWaitsStarted(mark));
  clock->advance(9999);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // a still holds the 1 of the first round. A wait that ended too early would have stored 2 by
  // now, and the short real sleep gives the thread time to do so.
  EXPECT_EQ(a, 1);
  clock->advance(1);
  tc.join();
  EXPECT_EQ(a, 2);
  test::SlotLock scope(w.slot);
  EXPECT_TRUE(TileMap::st().isWaitingMapChange);
  // A signal between the request and the wait is not lost: no wait at all.
  uint64_t seq = TileMap::mapChangeSeq();
  TileMap::signalMapChange();
  // The number was read before the signal and has moved on since, so the wait returns true at
  // once. The unchanged count of started waits proves that it did not block.
  mark = clock->waitsStarted();
  EXPECT_TRUE(TileMap::waitMapChange(seq));
  EXPECT_EQ(clock->waitsStarted(), mark);
}

// The expected points follow from the edges. At the top, x is the middle, (100 + 140) / 2 = 120,
// and y lies 24 below the exit, 30 + 24 = 54. At the sides the point is 12 pixels inward at the
// lower edge: 20 + 12 = 32 and 780 - 12 = 768. An exit across the middle, such as 300 to 500 on a
// width of 800, gives its own upper left corner.
TEST(TravelExits, TheStandingPointDependsOnWhereTheExitTouchesTheMap) {
  struct Case {
    Waypoint w;
    int pxw, pxh;
    std::pair<int, int> want;
  };
  for (const Case& c : std::vector<Case>{
           {{100, 0, 140, 30}, 800, 480, {120, 54}},      // top
           {{100, 0, 140, 30}, 800, 40, {100, 0}},        // spans the middle of a low map
           {{100, 460, 140, 480}, 800, 480, {144, 432}},  // bottom
           {{0, 200, 20, 260}, 800, 480, {32, 260}},      // left
           {{780, 200, 800, 260}, 800, 480, {768, 260}},  // right
           {{300, 200, 500, 260}, 800, 480, {300, 200}},  // neither side
       }) {
    EXPECT_EQ(TileMap::exitPoint(c.w, c.pxw, c.pxh), c.want) << c.w.minX << "," << c.w.minY;
  }
}

TEST(TravelExits, TheExitWalkPlacesTheCharacterAndAsksForTheChange) {
  ManualClockScope clock;
  test::WorldSlot w;
  std::thread t;
  {
    test::SlotLock scope(w.slot);
    auto& s = TileMap::st();
    s.pxw = 800;
    s.pxh = 480;
    s.vGo.addElement(exitAt(0, 200, 20, 260));
    Char::gI().cx = 130;
    Char::gI().cy = 260;
    // With one exit in the list, 1 and -1 are both out of range. The walk must throw before it
    // sends anything, and unlike nextMap it does not fall back on the nearest exit.
    EXPECT_THROW(TileMap::walkIntoExit(1), GameError);
    EXPECT_THROW(TileMap::walkIntoExit(-1), GameError);
    EXPECT_EQ(sent(), std::vector<std::string>{});
    for (int map : {5, 115}) {
      s.mapID = map;
      Char::gI().cx = 130;
      Char::gI().cy = 260;
      // Taken before the thread exists, so its 10 ms pause cannot be missed. The thread gets no
      // further than its lock until the test releases the slot below.
      uint64_t mark = clock->waitsStarted();
      t = std::thread([&] {
        test::SlotLock inner(w.slot);
        TileMap::walkIntoExit(0);
      });
      {
        SlotUnlock unlock;
        ASSERT_TRUE(clock->awaitWaitsStarted(mark));
        clock->advance(10);
        t.join();
      }
      // The position reports are collected before sent is called, because that call empties the
      // queue. From 130 to 32 on map 5 there is one step at 80 and then the point itself, which
      // makes 2 reports.
      std::vector<std::string> moves;
      for (const auto& m : SendQueue::gI().snapshot())
        if (m->command == 1) moves.push_back(test::show(m->command, m->getData()));
      EXPECT_EQ(sent().back(), "-17:");
      EXPECT_EQ(s.mapID, map);
      EXPECT_EQ(Char::gI().cx, 32);
      EXPECT_EQ(Char::gI().cy, 260);
      // Instant placement: two 50-pixel steps then the point; maps 114 to 116: the staircase
      // (60 above the target, the steps across, then three 10-pixel steps down).
      EXPECT_EQ(moves.size(), map == 5 ? 2u : 1u + 1u + 1u + 3u + 1u) << map;
    }
  }
}

// Reports carry x and y as two hexadecimal bytes each. From 100 to 220 the steps fall at 150 (96)
// and 200 (C8), then comes the point 220 (DC), all at the target's y of 90 (5A). A distance of 49
// needs no step, and a y of -1 keeps the present 100 (64).
TEST(TravelExits, TheTeleportReportsFiftyPixelStepsThenThePoint) {
  test::WorldSlot w;
  test::SlotLock scope(w.slot);
  struct Case {
    int x, y;
    std::vector<std::string> moves;
    bool moved;
  };
  for (const Case& c : std::vector<Case>{
           {-1, -1, {}, false},
           {149, 100, {"1: 00 95 00 64"}, true},
           {220, 90, {"1: 00 96 00 5A", "1: 00 C8 00 5A", "1: 00 DC 00 5A"}, true},
           {20, -1, {"1: 00 32 00 64", "1: 00 14 00 64"}, true},
       }) {
    // A teleport stays inside the map.
    TileMap::st().pxw = 480;
    TileMap::st().pxh = 240;
    Char::gI().cx = 100;
    Char::gI().cy = 100;
    SendQueue::gI().clear();
    EXPECT_EQ(Char::teleportTo(c.x, c.y), c.moved) << c.x;
    EXPECT_EQ(test::queued(), c.moves) << c.x;
  }
}

// The signal needs three things at once: hit points at 0 or below, a waiter, and no revive in
// progress. Each of the last three cases breaks exactly one of them.
TEST(TravelMonitor, ADeadCharacterReleasesTheWaiterUnlessTheReviveRoutineWaits) {
  test::WorldSlot w;
  test::SlotLock scope(w.slot);
  struct Case {
    int hp;
    bool waiting, reviving, signalled;
  };
  for (Case c :
       {Case{0, true, false, true}, Case{-5, true, false, true}, Case{1, true, false, false},
        Case{0, false, false, false}, Case{0, true, true, false}}) {
    Char::gI().cHP = c.hp;
    // With a maximum of 0 the living case would have its 1 hit point cut to 0 and would signal
    // like a dead one.
    Char::gI().cMaxHP = 10;  // the own update caps its hit points first
    TileMap::st().isWaitingMapChange = c.waiting;
    Auto::st().isReviving = c.reviving;
    uint64_t seq = TileMap::mapChangeSeq();
    GameScr::gI().update();
    EXPECT_EQ(TileMap::mapChangeSeq() != seq, c.signalled) << c.hp << c.waiting << c.reviving;
  }
}

TEST(TravelExits, ALongTeleportPausesAfterEachStepPastTheFiftieth) {
  ManualClockScope clock;
  test::WorldSlot w;
  uint64_t mark = clock->waitsStarted();
  std::thread t([&] {
    test::SlotLock scope(w.slot);
    TileMap::st().pxw = 3000;
    TileMap::st().pxh = 240;
    Char::gI().cx = 0;
    Char::gI().cy = 100;
    Char::teleportTo(2650, 100);  // steps at 50 .. 2600: the 51st and 52nd pause 200 ms each
  });
  ASSERT_TRUE(clock->awaitWaitsStarted(mark));
  // The new mark is taken before the clock moves, because the second pause can begin as soon as
  // the first one ends. The 52 steps and the final point make the 53 reports checked at the end.
  mark = clock->waitsStarted();
  clock->advance(200);
  ASSERT_TRUE(clock->awaitWaitsStarted(mark));
  clock->advance(200);
  t.join();
  test::SlotLock scope(w.slot);
  EXPECT_EQ(SendQueue::gI().size(), 53u);
  EXPECT_EQ(Char::gI().cx, 2650);
}

// Space around the number and a plus sign are accepted, and values are held within 0 to 100, even
// one too large for an integer. Text that is empty or not wholly a number, such as "5x", gives the
// default of 1.
TEST(TravelSetting, ThePauseRecordIsClampedAndANumber) {
  struct Case {
    const char* text;
    int want;
  };
  for (Case c : {Case{"0", 0}, Case{"5", 5}, Case{" 7\n", 7}, Case{"100", 100}, Case{"101", 100},
                 Case{"99999999999999999999", 100}, Case{"-4", 0}, Case{"", 1}, Case{"abc", 1},
                 Case{"5x", 1}, Case{"+3", 3}}) {
    EXPECT_EQ(CodePhu::speedNextMapOf(c.text), c.want) << c.text;
  }
  test::TempHome home;
  Slot slot(0);
  test::SlotLock scope(slot);
  // The record is written before the slot's CodePhu state is first used here, so the stored 400 is
  // read through the same limit and becomes 100.
  RMS::saveRMS("nextmap", Bytes{'4', '0', '0'});
  EXPECT_EQ(CodePhu::st().aSpeedNextMap, 100);
}

}  // namespace
}  // namespace qel
