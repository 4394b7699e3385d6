// The cave task on the manual clock set to times of day in UTC+7: the brackets, the pick-up of
// the nearest item, the party and the level-90 run with its ends.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_HD.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/forms/FormHD.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Runs the cave task one update at a time, on a clock the tests set themselves, and checks which
// engine steps, server requests, bubbles and flags come out. The fixture builds a task `task` and
// an earlier task `before`; Auto_HD::start() makes the first current and links it to the second,
// and the tests of a run's end look for `before` to be current again. The stage flags live in
// Auto_HD::st() and the settings in FormHD::st(), outside the task object, so a test with a table
// of rows must put back whatever its previous row changed. A typical test arms the run, sets the
// map, the clock and the flags, calls pass() and compares the recorded steps.
constexpr int64_t kDayMs = 86'400'000;

class CaveTaskTest : public EngineTest {
 protected:
  // The defaults keep special cases out of the way: noon lies far from the configured hour of 20,
  // and pointPB is 10 because a count of 0 on a stage map restarts the run, while 61 or more can
  // stop the attacks of stage 3. The task is stored in auto_hd so that Auto_HD::start() arms this
  // very object.
  void SetUp() override {
    EngineTest::SetUp();
    standOnGround();
    selectSkill();
    me().clevel = 35;
    me().arrItemBag.assign(10, nullptr);
    scr().vItemMap.removeAllElements();
    scr().vParty.removeAllElements();
    Char::st().isAPickYen = true;
    Char::st().isAReMap = true;
    form() = FormHDState{};
    form().gioHD = 20;
    form().phutHD = 30;
    Auto_HD::st() = Auto_HDState{};
    Char::st().pointPB = 10;
    at(12, 0);
    before = std::make_shared<Auto>();
    task = std::make_shared<Auto_HD>();
    Code::st().auto_hd = task;
  }
  static FormHDState& form() { return FormHD::st(); }
  static Auto_HDState& flags() { return Auto_HD::st(); }
  // The manual clock at hh:mm in UTC+7 of some day.
  void at(int hour, int minute, int day = 0) {
    // Turns a UTC+7 time of day into UTC milliseconds by subtracting seven hours: at(12, 0) is
    // 05:00 UTC of day 20,000. Hours before 7 fall on the previous UTC day but keep their local
    // date, so a test that crosses midnight has to pass day 1 to move the clock forward.
    clock->set((20'000 + day) * kDayMs + (hour * 60 + minute) * 60'000LL - 7 * 3'600'000LL);
  }
  static void onMap(int map) { TileMap::st().mapID = static_cast<int16_t>(map); }
  // Armed and current, linked to `before`.
  void startLevel90Run() {
    // The level comes first because start() chooses the home map by level, and `before` must be
    // current at that moment to become the link. Setting it again also lets a loop arm the run
    // anew after the task was left current by the row before.
    me().clevel = 95;
    Code::st().auto_ = before;
    Auto_HD::start();
  }
  // Places an item relative to the character, so dx is also its distance when dy is 0. The item's
  // id is what a pick-up request carries; the template id is a different number (100 + id), so the
  // two can't be confused in an expectation.
  static std::shared_ptr<ItemMap> ground(int id, int type, int dx, int dy = 0) {
    auto it = std::make_shared<ItemMap>(id, 0, me().cx + dx, me().cy + dy);
    it->template_ = std::make_shared<ItemTemplate>(
        static_cast<int16_t>(100 + id), static_cast<int8_t>(type), 0, "vật", "", 0, 0, 0, false);
    scr().vItemMap.addElement(it);
    return it;
  }
  static void party(int rows) {
    scr().vParty.removeAllElements();
    for (int i = 0; i < rows; ++i)
      scr().vParty.addElement(std::make_shared<Party>(i + 1, 0, "P" + std::to_string(i), false));
  }
  // The engine steps and requests of one pass on a task thread (pauses run out).
  struct Pass {
    std::vector<std::string> steps;
    std::vector<Sent> requests;
  };
  Pass pass() {
    // Hooks and queued requests of earlier calls are dropped first, so the result belongs to this
    // one update. Hooks with other prefixes are left out of the steps; a test that needs another
    // kind of hook has to add its prefix here.
    hooks().clear();
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
    Pass p;
    for (const std::string& h : hooks())
      if (h.starts_with("autoAttack") || h.starts_with("moveToMap") ||
          h.starts_with("autoPickUpItems") || h.starts_with("handleHoiSinh"))
        p.steps.push_back(h);
    p.requests = sent();
    return p;
  }
  static std::vector<int> commands(const std::vector<Sent>& list) {
    std::vector<int> out;
    for (const Sent& s : list) out.push_back(s.command);
    return out;
  }
  // High byte first, the way the id stands in the request: 4 becomes 00 04.
  static Buf shortOf(int v) { return Buf{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}; }

  std::shared_ptr<Auto> before;
  std::shared_ptr<Auto_HD> task;
};

// Rows sit on both sides of the bracket edges: 29 has no cave (-1) and an empty label, 30 starts
// map 91, 39 still has it and 40 goes to 94. The label is one fixed text per bracket, so levels 30
// and 39 both show "35".
TEST_F(CaveTaskTest, LevelBrackets) {
  struct Row {
    int level, map;
    const char* label;
  };
  for (Row r : {Row{1, -1, ""}, Row{29, -1, ""}, Row{30, 91, "35"}, Row{35, 91, "35"},
                Row{39, 91, "35"}, Row{40, 94, "45"}, Row{59, 105, "55"}, Row{60, 114, "65"},
                Row{70, 125, "75"}, Row{89, 125, "75"}, Row{90, 157, "95"}, Row{150, 157, "95"}}) {
    SCOPED_TRACE(r.level);
    me().clevel = r.level;
    EXPECT_EQ(Auto_HD::bracketCave(), r.map);
    EXPECT_EQ(Auto_HD::bracketLabel(), r.label);
    EXPECT_EQ(task->toString(), std::string("Auto hang động ") + r.label);
  }
}

// The result is a whole number rounded down: (1000, 1000) is about 1414.2 away and gives 1414. A
// distance of 1 gives 0, so neighbours one pixel apart count as being on the same spot, while 2 is
// exact again.
TEST_F(CaveTaskTest, IntegerDistance) {
  struct Row {
    int x1, y1, x2, y2, d;
  };
  for (Row r : {Row{5, 5, 5, 5, 0}, Row{0, 0, 1, 0, 0} /* the root's first step */,
                Row{0, 0, 3, 4, 5}, Row{10, 0, 0, 0, 10}, Row{0, 0, 0, -115, 115},
                Row{0, 0, 114, 0, 114}, Row{0, 0, 2, 0, 2}, Row{0, 0, 1000, 1000, 1414}}) {
    SCOPED_TRACE(testing::Message() << r.x2 << "," << r.y2);
    EXPECT_EQ(Auto_HD::integerDistance(r.x1, r.y1, r.x2, r.y2), r.d);
  }
}

TEST_F(CaveTaskTest, PicksTheNearestEligibleItemBelow115TwiceOver) {
  struct Row {
    const char* name;
    std::vector<int> dx;  // yen at these offsets, ids 1, 2, ...
    int picked;           // 0: none
  };
  for (const Row& r :
       {Row{"equal distances: the earlier", {40, -40}, 1}, Row{"the nearer later one", {80, 30}, 2},
        Row{"115 px never", {115}, 0}, Row{"114 px", {114}, 1}}) {
    SCOPED_TRACE(r.name);
    scr().vItemMap.removeAllElements();
    for (size_t i = 0; i < r.dx.size(); ++i) ground(static_cast<int>(i) + 1, 19, r.dx[i]);
    std::vector<Sent> want;
    // A successful pick sends the same request twice, hence two equal entries; with nothing in
    // reach the list stays empty. The ids follow the order of dx, so for {80, 30} the nearer item
    // is id 2.
    if (r.picked) want.assign(2, Sent{-14, shortOf(r.picked)});
    EXPECT_EQ(requestsOf([] { Auto_HD::pickNearestItem(); }), want);
  }
  // A full bag takes yen only; a filtered-out item is passed over for a farther one.
  scr().vItemMap.removeAllElements();
  me().arrItemBag.assign(2, nullptr);
  // With the yen switch off even an item 10 px away is left alone; switching it on is enough for
  // the same item to be asked for.
  Char::st().isAPickYen = false;
  ground(1, 19, 10);
  EXPECT_TRUE(requestsOf([] { Auto_HD::pickNearestItem(); }).empty());
  Char::st().isAPickYen = true;
  EXPECT_EQ(requestsOf([] { Auto_HD::pickNearestItem(); }).size(), 2u);
  EXPECT_TRUE(Auto_HD::isYenOnGround());
  scr().vItemMap.removeAllElements();
  // An item of type 3 lies on the ground but doesn't count as yen, so the check goes by the
  // template's type and not by whether the list is empty.
  ground(1, 3, 10);
  EXPECT_FALSE(Auto_HD::isYenOnGround());
}

// Arming resets the progress of the stages but not isFirstHourRun or lastDoneTime, which outlive a
// restart. The second start() happens while the task is already current; linking to the current
// task then would make it its own predecessor, and it could never hand back.
TEST_F(CaveTaskTest, ArmingHomesAtTheBracketsCaveAndClearsTheStages) {
  flags().isStage2Done = flags().isStage3Loot = flags().isTokenEntry = true;
  flags().isFirstHourRun = true;
  task->lastDoneTime = 77;
  Code::st().auto_ = before;
  Auto_HD::start();
  EXPECT_EQ(Code::st().auto_, task);
  EXPECT_EQ(task->auto_, before);
  EXPECT_EQ(task->mapID, 91);
  EXPECT_EQ(task->zoneID, -2);
  EXPECT_EQ(task->isInCave, TileMap::isHang(91));
  EXPECT_FALSE(flags().isStage2Done || flags().isStage3Loot || flags().isTokenEntry);
  EXPECT_TRUE(flags().isFirstHourRun);
  EXPECT_EQ(task->lastDoneTime, 77);
  // Started again while current: keeps its link.
  Auto_HD::start();
  EXPECT_EQ(task->auto_, before);
}

TEST_F(CaveTaskTest, BelowTheLevel90CaveHuntsAtHomeElseTravels) {
  Auto_HD::start();
  onMap(1);
  EXPECT_EQ(pass().steps, std::vector<std::string>{"moveToMap:91:-2:-1:-1"});
  onMap(91);
  // At home the order matters: items are picked up before the attack step.
  task->isInCave = true;
  EXPECT_EQ(pass().steps, (std::vector<std::string>{"autoPickUpItems:-1", "autoAttack:-1:-1"}));
  // With nothing to attack the cave chain moved the home on.
  task->mapID = 91;
  task->isInCave = false;
  // With these switches, and isInCave off, the second argument of autoAttack becomes 5 instead of
  // the -1 seen above.
  Char::st().isADanhQuai = true;
  Char::st().isADanhTA = false;
  Char::st().isADanhTL = true;
  EXPECT_EQ(pass().steps, (std::vector<std::string>{"autoPickUpItems:-1", "autoAttack:-1:5"}));
  // Below level 30 it shows its status and idles.
  me().clevel = 29;
  Auto_HD::start();
  EXPECT_TRUE(pass().steps.empty());
  EXPECT_EQ(task->toString(), "Auto hang động ");
  // Dead: the revive step only.
  me().clevel = 35;
  me().cHP = 0;
  EXPECT_EQ(pass().steps, std::vector<std::string>{"handleHoiSinh:1"});
}

// Command 83 is the request to leave. The group setting keeps the party at level 35 but not at 65,
// and a list of one row is no party to leave.
TEST_F(CaveTaskTest, LeavesThePartyPaced) {
  struct Row {
    int level;
    bool asGroup;
    int rows;
    bool leaves;
  };
  for (Row r : {Row{35, false, 2, true}, Row{35, true, 2, false}, Row{65, true, 2, true},
                Row{65, false, 1, false}, Row{95, false, 3, true}}) {
    SCOPED_TRACE(testing::Message() << r.level << " " << r.asGroup << " " << r.rows);
    me().clevel = r.level;
    form().isAAutoTheoNhom = r.asGroup;
    form().isAAutoLayRuong = true;  // level 90: nothing after the party step
    party(r.rows);
    Auto_HD::start();
    // Without this the pacing of the previous row could hold back the request of this one.
    flags().lastOutPartyTime = 0;
    onMap(r.level >= 90 ? 157 : 1);
    const std::vector<int> got = commands(pass().requests);
    EXPECT_EQ(std::count(got.begin(), got.end(), 83), r.leaves ? 1 : 0);
  }
  // The server keeps the party: asked again only 2,001 ms on.
  me().clevel = 95;
  party(2);
  flags().lastOutPartyTime = 0;
  auto outs = [&] {
    const std::vector<int> got = commands(pass().requests);
    return std::count(got.begin(), got.end(), 83);
  };
  EXPECT_EQ(outs(), 1);
  // The later times are counted from the moment the task itself recorded. The wait has to be
  // exceeded: at exactly 2,000 ms nothing is sent.
  const int64_t first = flags().lastOutPartyTime;
  clock->set(first + 2000);
  EXPECT_EQ(outs(), 0);
  clock->set(first + 2001);
  EXPECT_EQ(outs(), 1);
}

// Checked both away from the cave and inside it: neither travel nor attack nor request. The party
// list is empty here, so no request to leave is expected either.
TEST_F(CaveTaskTest, Level90WithTheChestSwitchDoesNothingMore) {
  form().isAAutoLayRuong = true;
  startLevel90Run();
  for (int map : {1, 157}) {
    onMap(map);
    Pass p = pass();
    EXPECT_TRUE(p.steps.empty());
    EXPECT_TRUE(p.requests.empty());
  }
}

TEST_F(CaveTaskTest, StageOneAttacksPicksTheYenThenIsDone) {
  startLevel90Run();
  onMap(1);
  EXPECT_EQ(pass().steps, std::vector<std::string>{"moveToMap:157:-2:-1:-1"});
  onMap(157);
  EXPECT_EQ(pass().steps, std::vector<std::string>{"autoAttack:199:-1"});
  // An empty ground doesn't finish the stage as long as no yen has been seen; the task just
  // attacks again.
  EXPECT_EQ(pass().steps, std::vector<std::string>{"autoAttack:199:-1"});
  ground(4, 19, 20);
  // Two passes are needed to finish: the first sees the yen and sets isStage1Loot, the second
  // finds it gone and sets isStage1Done. Ending on an empty ground alone would close the stage
  // before anything had dropped.
  expectPauseOf(250, [&] { task->update(); });
  EXPECT_TRUE(flags().isStage1Loot);
  EXPECT_FALSE(flags().isStage1Done);
  scr().vItemMap.removeAllElements();
  expectPauseOf(250, [&] { task->update(); });
  EXPECT_TRUE(flags().isStage1Done);
  // Stage 2 next.
  EXPECT_EQ(pass().steps, std::vector<std::string>{"moveToMap:158:-2:-1:-1"});
  onMap(158);
  EXPECT_EQ(pass().steps, std::vector<std::string>{"autoAttack:200:-1"});
}

TEST_F(CaveTaskTest, YenIsPickedTwiceOnAStage) {
  startLevel90Run();
  onMap(157);
  ground(4, 19, 20);
  EXPECT_EQ(pass().requests, std::vector<Sent>(2, Sent{-14, shortOf(4)}));
}

// The restart takes effect within the same pass: the flags of stage 1 fall, the home goes back
// from 158 to 157 and the travel step already names 157. On map 1 the finished stage 1 is kept, so
// the way leads on to 158.
TEST_F(CaveTaskTest, AccumulationZeroOnAStageMapStartsOver) {
  startLevel90Run();
  flags().isStage1Done = flags().isStage1Loot = true;
  task->mapID = 158;
  onMap(158);
  Char::st().pointPB = 0;
  EXPECT_EQ(pass().steps, std::vector<std::string>{"moveToMap:157:-2:-1:-1"});
  EXPECT_FALSE(flags().isStage1Done || flags().isStage1Loot);
  EXPECT_EQ(task->mapID, 157);
  // Off the stage maps a count of 0 changes nothing.
  flags().isStage1Done = true;
  onMap(1);
  EXPECT_EQ(pass().steps, std::vector<std::string>{"moveToMap:158:-2:-1:-1"});
  EXPECT_TRUE(flags().isStage1Done);
}

// For hour 20 the window still holds at 21:29 and is over at 21:30; for hour 23 it runs past
// midnight, with 0:10 inside and 0:30 outside. Inside it a count of 60 still attacks and 61 stops
// with the bubble. Stopping this way doesn't mark stage 3 as done.
TEST_F(CaveTaskTest, StageThreeWindow) {
  struct Row {
    int gio, hour, minute, count;
    bool attacks;
    const char* bubble;
  };
  for (Row r : {Row{20, 21, 30, 100, true, ""},  // outside: attacks whatever the count
                Row{20, 20, 10, 60, true, ""},   // inside, count below 61
                Row{20, 21, 29, 61, false, "Xong 3 boss!!"},
                Row{23, 0, 10, 70, false, "Xong 3 boss!!"},  // after midnight, still inside
                Row{23, 0, 30, 70, true, ""}}) {
    SCOPED_TRACE(testing::Message() << r.hour << ":" << r.minute);
    me().chatPopup.reset();
    form().gioHD = r.gio;
    startLevel90Run();
    flags().isStage1Done = flags().isStage2Done = true;
    // A zero here lets the bubble show at once, whatever time an earlier row left behind.
    task->lastDoneTime = 0;
    onMap(159);
    Char::st().pointPB = r.count;
    at(r.hour, r.minute);
    const std::vector<std::string> steps = pass().steps;
    EXPECT_EQ(steps == std::vector<std::string>{"autoAttack:198:-1"}, r.attacks);
    EXPECT_EQ(bubble(), r.bubble);
    EXPECT_FALSE(flags().isStage3Done);
  }
}

// The run ends in minutes 30 to 59 of hours 22 and 23, and not at 22:29, 23:10 or 21:45. On stage
// map 158 it goes on even at 22:40.
TEST_F(CaveTaskTest, SecondHourRunEndsByTheClockOffTheStageMaps) {
  struct Row {
    int hour, minute, map;
    bool ends;
  };
  for (Row r : {Row{22, 30, 1, true}, Row{22, 59, 1, true}, Row{23, 30, 1, true},
                Row{23, 59, 1, true}, Row{23, 10, 1, false}, Row{22, 29, 1, false},
                Row{21, 45, 1, false}, Row{22, 40, 158, false}}) {
    SCOPED_TRACE(testing::Message() << r.hour << ":" << r.minute << " on " << r.map);
    startLevel90Run();
    flags().isSecondHourRun = true;
    onMap(r.map);
    at(r.hour, r.minute);
    // The reset counter carries over from row to row, so the test compares against its value just
    // before the pass; an ending adds exactly one.
    const int resets = LockGame::st().resets;
    pass();
    EXPECT_EQ(Code::st().auto_, r.ends ? before : std::shared_ptr<Auto>(task));
    EXPECT_EQ(LockGame::st().resets, resets + (r.ends ? 1 : 0));
  }
}

// Hour 23 is run as well as 20 because its next hour is 0, on the following day.
TEST_F(CaveTaskTest, FirstHourRunNoticesEvery30SecondsThenEndsAtMinuteOne) {
  for (int gio : {20, 23}) {
    SCOPED_TRACE(gio);
    form().gioHD = gio;
    startLevel90Run();
    flags().isFirstHourRun = true;
    flags().isStage1Done = flags().isStage2Done = flags().isStage3Done = true;
    task->lastDoneTime = 0;
    onMap(157);
    at(gio, 50);
    // The old bubble is removed before each check, otherwise it would pass for a new one. The
    // notice returns at 30,000 ms after the last, not at 29,999.
    me().chatPopup.reset();
    EXPECT_TRUE(pass().requests.empty());
    EXPECT_EQ(bubble(), "Xong 3 boss");
    me().chatPopup.reset();
    clock->advance(29'999);
    pass();
    EXPECT_EQ(bubble(), "");
    clock->advance(1);
    pass();
    EXPECT_EQ(bubble(), "Xong 3 boss");
    EXPECT_EQ(Code::st().auto_, task);
    // Minute 1 of the next hour: the attack on the own character, then the previous task.
    at((gio + 1) % 24, 1, gio == 23 ? 1 : 0);
    const std::vector<Sent> got = pass().requests;
    ASSERT_EQ(commands(got), std::vector<int>{61});
    EXPECT_EQ(Code::st().auto_, before);
    EXPECT_FALSE(flags().isFirstHourRun);
  }
}

// With all three stages done the second-hour run ends even on stage map 159 and at 21:40, where
// the clock rule alone wouldn't end it. The update runs on its own thread so the state can be
// examined in the middle of its pause.
TEST_F(CaveTaskTest, SecondHourRunHandsBackThenReconnects) {
  startLevel90Run();
  flags().isSecondHourRun = true;
  flags().isStage1Done = flags().isStage2Done = flags().isStage3Done = true;
  onMap(159);
  at(21, 40);
  auto& dialogs = GameCanvas::st().dialogLog;
  dialogs.clear();
  startTaskThread([&] { task->update(); });
  {
    // The slot is given up only inside this block, letting the task thread run while the clock
    // stops 1 ms short of the second. The checks that follow hold the slot again.
    SlotUnlock unlock;
    clock->advance(999);
  }
  // Handed back at once, the reconnect a second later.
  EXPECT_EQ(Code::st().auto_, before);
  EXPECT_TRUE(flags().isSecondHourRun);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(finishTaskThread());
  EXPECT_FALSE(flags().isSecondHourRun);
  EXPECT_NE(std::find(dialogs.begin(), dialogs.end(),
                      "OK:Không thể kết nối đến Máy Chủ. Hãy thử lại sau!!!"),
            dialogs.end());
}

}  // namespace
}  // namespace qel::test
