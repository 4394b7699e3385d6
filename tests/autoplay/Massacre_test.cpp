// The massacre on the manual clock set to UTC+7 times: arming and home, the status lines, the
// reputation hand-back, the cave time and token hand-overs, stone room, the PK answer and the
// hunt.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SendQueue.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TaskDanhVong.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Midnight of 2023-11-15 in UTC+7.
constexpr int64_t kMidnight = 1'699'981'200'000;

// Each case sets the level, map, clock and switches, makes the massacre the current task and runs
// single passes of its update() on the task thread. A pass is judged by the engine hooks it
// called, the requests it queued and the task that is current afterwards. Much of the state read
// is static (the hub, the cave form, the cave flags, the character's switches), so SetUp puts it
// back to a base where a pass simply hunts. A pass may hand the slot to another task, so current()
// has to run again before the next table row.
class MassacreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    skill = fightOnGround();
    TileMap::st().mapID = 22;
    TileMap::st().zoneID = 3;
    Char::st().isAChuyenMapHetQuai = false;  // no zone change of the attack step
    Char::st().isAReMap = true;
    Char::st().isALuyenDa = false;
    me().clevel = 95;
    // With isHuman set, a pass would call handleNhanBan ahead of the hunt.
    me().isHuman = false;
    me().arrItemBag.assign(10, nullptr);
    me().taskDanhVong.reset();
    me().countDanhVong = 0;
    FormHD::st() = FormHDState();
    FormHD::st().gioHD = 20;
    FormHD::st().phutHD = 30;
    FormHD::st().gioLB = 8;
    FormHD::st().phutLB = 15;
    Auto_HD::st() = Auto_HDState();
    code().isAapk = false;
    // Noon is away from both set times, the cave at 20:30 and the token at 8:15, so neither
    // interferes unless a case moves the clock.
    at(12, 0);
    before = std::make_shared<Auto_TuDanh>();
    task = code().tanSat;
    // The armed map and zone equal the current ones, so the first pass hunts instead of
    // travelling.
    task->armTask(-1, 22, 3);
    current();
  }
  static CodeState& code() { return Code::st(); }
  // The clock at the middle of that minute of the day in UTC+7.
  void at(int h, int m) { clock->set(kMidnight + h * 3'600'000LL + m * 60'000LL + 30'000); }
  // The massacre current, linked to another task.
  void current() {
    // An earlier row may have left a cave task here; putting this one back gives each hand-over
    // the same starting point.
    code().auto_ = before;
    Code::handOver(task, nullptr);
  }
  // One pass: the hooks, and the requests other than moves as "command: payload bytes".
  std::pair<std::vector<std::string>, std::vector<std::string>> pass() {
    // Both logs are emptied first, so the result belongs to this pass alone.
    hooks().clear();
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
    return {hooks(), requestLines()};
  }
  // An empty string means the pass called no hook, so it neither hunted, travelled nor revived.
  std::string firstHook() {
    const auto steps = pass().first;
    return steps.empty() ? "" : steps.front();
  }
  // The slot is used both as the place in the bag and as indexUI, so a request naming the item can
  // be predicted: a token in slot 3 gives "11: 3".
  static std::shared_ptr<Item> bagItem(int slot, int templateId) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>();
    it->template_->id = static_cast<int16_t>(templateId);
    it->indexUI = slot;
    me().arrItemBag[static_cast<size_t>(slot)] = it;
    return it;
  }
  std::shared_ptr<Skill> skill;
  std::shared_ptr<Auto> before;
  std::shared_ptr<Auto_TanSat> task;
};

// The hunt as the hook log shows it in the special maps 159 and 91; the next constant is its form
// in an ordinary map such as 22.
const std::string kHuntAll = "autoAttack:-1:-1";
const std::string kHuntByMenu = "autoAttack:-1:7";

// A template without a name prints "null", while one that does not exist is left out of the line.
// The reputation count is 21 minus the tasks left: 3 left shows 18/20, and 0 left shows 21/20.
TEST_F(MassacreTest, TheStatusLineInItsThreeForms) {
  Mob::st().arrMobTemplate[4]->name = "Heo Rừng";
  Mob::st().arrMobTemplate[5]->name = "";
  struct Row {
    int mob;
    bool forReputation;
    int left;  // reputation tasks left today
    const char* line;
  } rows[] = {
      {-1, false, 0, "Tàn sát"},
      {4, false, 0, "Tàn sát Heo Rừng"},
      {5, false, 0, "Tàn sát null"},
      {99, false, 0, "Tàn sát"},
      {-1, true, 0, "Tàn Sát: ALL - Auto Danh Vọng 21/20"},
      {0, true, 3, "Tàn Sát: Bù Nhìn - Auto Danh Vọng 18/20"},
  };
  for (const Row& r : rows) {
    task->mobTemplateId = r.mob;
    task->isAutoDV = r.forReputation;
    me().countDanhVong = r.left;
    EXPECT_EQ(task->toString(), r.line);
  }
}

// Maps 159 and 91 count as home whatever the zone. Map 22 in zone 5 is not home for a task armed
// for zone 3, so the pass travels. The last row has the right zone but the wrong map and travels
// as well.
TEST_F(MassacreTest, ASpecialMapIsHomeInAnyZoneAnOrdinaryOneInItsZone) {
  struct Row {
    int armMap, armZone, map, zone;
    std::string first;
  } rows[] = {
      {159, 3, 159, 5, kHuntAll},
      {91, 3, 91, 0, kHuntAll},
      {22, 3, 22, 5, "moveToMap:22:3:-1:-1"},
      {22, 3, 22, 3, kHuntByMenu},
      {159, 3, 22, 3, "moveToMap:159:3:-1:-1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.armMap) + " / " + std::to_string(r.map) + ":" +
                 std::to_string(r.zone));
    task->armTask(-1, r.armMap, r.armZone);
    current();
    EXPECT_EQ(task->isInCave, r.armMap == 159 || r.armMap == 91);
    TileMap::st().mapID = r.map;
    TileMap::st().zoneID = r.zone;
    EXPECT_EQ(firstHook(), r.first);
  }
  // Travel does not wait for "ReMap".
  Char::st().isAReMap = false;
  // The task is still armed for 159 from the last row, so being on map 1 has to cause travel.
  TileMap::st().mapID = 1;
  EXPECT_EQ(firstHook(), "moveToMap:159:3:-1:-1");
}

// Without a zone argument the start takes the current zone, 3, or -1 when isATsMapTrong is on. A
// start without the reputation argument must also clear isAutoDV, or a plain hunt would inherit
// the hand-back of an earlier reputation run.
TEST_F(MassacreTest, TheStartersAimTheTaskAndTheConsoleStartIsNoReputationRun) {
  Char::st().isATsMapTrong = true;
  task->isAutoDV = true;
  Code::startTanSat(4, 22);
  EXPECT_EQ(code().auto_, task);
  EXPECT_EQ(task->zoneID, -1);
  EXPECT_EQ(task->mobTemplateId, 4);
  EXPECT_FALSE(task->isAutoDV);
  Char::st().isATsMapTrong = false;
  Code::startTanSat(-1, 159);
  EXPECT_EQ(task->zoneID, 3);
  EXPECT_TRUE(task->isInCave);
  Code::startTanSat(-1, 30, 2, true);
  EXPECT_TRUE(task->isAutoDV);
  EXPECT_EQ(task->mapID, 30);
  EXPECT_EQ(task->zoneID, 2);
}

TEST_F(MassacreTest, AReputationRunHandsBackWhenTheCountIsReached) {
  task->isAutoDV = true;
  // This local hides the fixture's member of the same name.
  const auto before = std::make_shared<Auto_TanSat>();  // the task "adv" was typed in
  code().aDanhVong->auto_ = before;
  EXPECT_EQ(firstHook(), "");  // no reputation quest: nothing
  EXPECT_EQ(code().auto_, task);
  // At 19 of 20 the hunt still goes on; reaching 20 ends it at the start of the next pass, before
  // any attack.
  me().taskDanhVong = std::make_shared<TaskDanhVong>(7, "", 19, 20);
  EXPECT_EQ(firstHook(), kHuntByMenu);
  me().taskDanhVong->count = 20;
  const auto [steps, requests] = pass();
  EXPECT_TRUE(steps.empty());  // no attack
  EXPECT_EQ(code().auto_, code().aDanhVong);
  // Linking the reputation task to the massacre would lose the task that was running before it and
  // send the slot back to a finished hunt.
  EXPECT_EQ(code().aDanhVong->auto_, before) << "its own return task, not the massacre";
  EXPECT_EQ(requests, std::vector<std::string>{"36:"});  // off the map by the zone list
}

// At 0 HP the revival is the first step, and with "ReMap" off the pass does nothing at all. Once
// alive, isHuman brings handleNhanBan before the hunt.
TEST_F(MassacreTest, DeathAndCloneComeFirst) {
  me().cHP = 0;
  EXPECT_EQ(firstHook(), "handleHoiSinh:1");
  Char::st().isAReMap = false;
  EXPECT_EQ(firstHook(), "");
  me().cHP = 100;
  me().isHuman = true;
  EXPECT_EQ(firstHook(), "handleNhanBan");
}

// The set time is 20:30 and must match to the minute. Level 95 gets a second chance an hour later,
// at 21:30, and each of the two starts clears the flag of the other hour. Level 50 has the first
// time alone and leaves the flags as they are. With the chest switch on, level 95 goes to the
// party task, and just at 20:30.
TEST_F(MassacreTest, TheCaveTimeHandsOverToTheBracketsCaveTask) {
  enum Next { kMassacre, kCave, kParty };
  struct Row {
    const char* what;
    bool caveSwitch;
    int level;
    bool chest;
    int h, m;
    Next next;
    bool first, second;  // the run flags after the pass (both start true)
  } rows[] = {
      {"level 95 at 20:30", true, 95, false, 20, 30, kCave, true, false},
      {"level 95 an hour later", true, 95, false, 21, 30, kCave, false, true},
      {"level 95 at 20:31", true, 95, false, 20, 31, kMassacre, true, true},
      {"level 95 at 22:30", true, 95, false, 22, 30, kMassacre, true, true},
      {"level 95 with the chest at 20:30", true, 95, true, 20, 30, kParty, true, true},
      {"level 95 with the chest an hour later", true, 95, true, 21, 30, kMassacre, true, true},
      {"level 50 at 20:30", true, 50, false, 20, 30, kCave, true, true},
      {"level 50 an hour later", true, 50, false, 21, 30, kMassacre, true, true},
      {"level 29 at 20:30: no cave", true, 29, false, 20, 30, kMassacre, true, true},
      {"switch off", false, 95, false, 20, 30, kMassacre, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FormHD::st().isAAutoHangDong = r.caveSwitch;
    FormHD::st().isAAutoLayRuong = r.chest;
    me().clevel = r.level;
    // Both start true, so a flag found false was cleared by this row's pass.
    Auto_HD::st().isFirstHourRun = Auto_HD::st().isSecondHourRun = true;
    at(r.h, r.m);
    current();
    const std::string first = firstHook();
    // Indexed by Next, so the order here must stay that of the enum.
    const std::shared_ptr<Auto> next[] = {task, code().auto_hd, code().auto_hd_9x};
    EXPECT_EQ(code().auto_, next[r.next]);
    // A pass that hands over calls no hook, so the hunt and the cave task do not both act in it.
    EXPECT_EQ(first, r.next == kMassacre ? kHuntByMenu : "");
    if (r.next != kMassacre) {
      EXPECT_EQ(code().auto_->auto_, task);
    }
    EXPECT_EQ(Auto_HD::st().isFirstHourRun, r.first);
    EXPECT_EQ(Auto_HD::st().isSecondHourRun, r.second);
  }
}

// Using the token and entering are separate steps: the pass at 8:15 sends the use and goes on
// hunting, and a later pass hands over once isTokenEntry is set.
TEST_F(MassacreTest, TheTokenIsUsedOnceAtItsMinuteAndAnEntryHandsOver) {
  FormHD::st().isAAutoLenhBai = true;
  at(8, 15);
  EXPECT_EQ(pass().second, std::vector<std::string>{});  // no token: the hunt goes on
  bagItem(3, Auto_TanSat::kToken);
  // Still the minute in which the pass without a token ran, so that pass must not have counted as
  // the day's use.
  at(8, 15);
  auto [steps, requests] = pass();
  EXPECT_EQ(requests, std::vector<std::string>{"11: 3"});
  EXPECT_EQ(steps.front(), kHuntByMenu);
  clock->advance(1000);
  EXPECT_EQ(pass().second, std::vector<std::string>{});  // the same minute
  // The token is still in the bag here, so it is the minute that keeps it from being used again.
  at(8, 16);
  EXPECT_EQ(pass().second, std::vector<std::string>{});
  // The server confirmed an entry.
  struct Row {
    int level;
    bool chest;
    bool party;
  } rows[] = {{95, false, false}, {95, true, true}, {60, true, false}};
  // The clock stays at 8:16, so the entry flag causes these hand-overs, not the cave time. The
  // party task needs both level 95 and the chest switch; level 60 with the chest goes to the
  // ordinary cave task.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    me().clevel = r.level;
    FormHD::st().isAAutoLayRuong = r.chest;
    Auto_HD::st().isTokenEntry = true;
    Auto_HD::st().isFirstHourRun = true;
    current();
    EXPECT_EQ(firstHook(), "");
    EXPECT_EQ(code().auto_, r.party ? std::shared_ptr<Auto>(code().auto_hd_9x)
                                    : std::shared_ptr<Auto>(code().auto_hd));
    EXPECT_TRUE(Auto_HD::st().isFirstHourRun);
  }
}

// The limit is five free slots of ten. With one extra item six are taken and four free, so the
// pass leaves; with none, five are free and the hunt goes on. Maps 134 and 138 are both inside the
// excepted range, and 139 is outside.
TEST_F(MassacreTest, StonesWaitingLeaveTheMapForRoomExceptOn134To138) {
  Char::st().isALuyenDa = true;
  Char::st().aLuyenDaValue = 5;
  for (int i = 0; i < 4; ++i) bagItem(i, 0);  // four stones of level 0
  bagItem(4, 50);
  struct Row {
    int map;
    int filled;  // slots beyond the first five
    bool leaves;
  } rows[] = {{22, 1, true}, {22, 0, false}, {134, 1, false}, {138, 1, false}, {139, 1, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map);
    // The filler of the previous row would otherwise count against this one.
    for (int i = 5; i < 10; ++i) me().arrItemBag[static_cast<size_t>(i)].reset();
    for (int i = 0; i < r.filled; ++i) bagItem(5 + i, 50);
    // Armed for the row's own map, so that travel does not come before the check for room.
    task->armTask(-1, r.map, 3);
    current();
    TileMap::st().mapID = r.map;
    const auto [steps, requests] = pass();
    // Leaving replaces the hunt: no hook is called and the one request is 36.
    EXPECT_EQ(steps.empty(), r.leaves);
    EXPECT_EQ(requests == std::vector<std::string>{"36:"}, r.leaves);
  }
}

TEST_F(MassacreTest, ThreatsAreAnsweredByOnePlayerKillPass) {
  auto add = [](int id, int typePk, int x = 230) {
    auto c = charAt(x, 240, typePk, id);
    GameScr::st().vCharInMap.addElement(c);
    return c;
  };
  add(5, 0);
  add(6, 3)->isNhanban = true;
  // Neither counts as a threat: 5 has type 0 and no target, and 6 is a clone, even though its type
  // is 3.
  EXPECT_EQ(Auto_TanSat::findHostileChar(), nullptr);
  // Type 0 again, but its killCharId names the own character, which is enough to make it a threat.
  add(7, 0)->killCharId = me().charID;
  add(8, 1);
  EXPECT_EQ(Auto_TanSat::findHostileChar()->charID, 7);
  GameScr::st().onScreenSkill[0] = skill;
  EXPECT_EQ(firstHook(), kHuntByMenu);  // the answer is off
  code().isAapk = true;
  // The answer takes the place of the hunt in this pass. In the attack request each id takes four
  // bytes, high byte first: 7, the one in focus, then the clone 6. Characters 5 and 8 are not in
  // it.
  const auto [steps, requests] = pass();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(me().charFocus->charID, 7);
  // Beside the threat, the clone in slaughter mode may be hit; type 1 only by another type 1.
  EXPECT_EQ(requests, (std::vector<std::string>{"41: 0 7", "61: 0 0 0 7 0 0 0 6"}));
}

}  // namespace
}  // namespace qel::test
