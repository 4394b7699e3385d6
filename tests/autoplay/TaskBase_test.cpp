// The task base: arming, the start and the hand-back of tasks, the canonical pass and the status
// lines of the task classes.
#include <atomic>
#include <optional>
#include <tuple>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Auto_AS_10.h"
#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/bots/AutoDatVXMM.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_GiaoDich.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "autoplay/tasks/Auto_DanTre.h"
#include "autoplay/tasks/Auto_DanhHeo.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "autoplay/tasks/Auto_VPSK.h"
#include "platform/GameError.h"
#include "support/Worker.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// A task that counts the runs of its own MP-check reset and runs a test's step as its pass.
class ProbeTask : public Auto {
 public:
  // Counts the call and still runs the base version, so tests can tell a reset made through this
  // method from a flag cleared directly: both leave isCheckMP false, but the counter moves for the
  // first alone.
  void resetCheckMP() override {
    ++checkResets;
    Auto::resetCheckMP();
  }
  // Without a step the pass does nothing, so a probe can be the current task of a running worker
  // without side effects.
  void update() override {
    if (step) step();
  }
  std::string toString() const override { return "Thử"; }
  std::function<void()> step;
  int checkResets = 0;
};

class TaskBaseTest : public EngineTest {
 protected:
  static CodeState& code() { return Code::st(); }
  // Sets where the game says the player is. Arming a seller and starting a task without a given
  // map take their home from these values.
  static void at(int map, int zone, int x, int y) {
    TileMap::st().mapID = static_cast<int16_t>(map);
    TileMap::st().zoneID = zone;
    me().cx = x;
    me().cy = y;
  }
};

TEST_F(TaskBaseTest, ArmingClearsTheHomeAndTakesTheSnapshots) {
  auto skill = selectSkill(9);
  auto task = std::make_shared<ProbeTask>();
  auto before = std::make_shared<ProbeTask>();
  // The fields are filled with values that differ from the cleared ones, so the checks below
  // cannot pass on a field that arming left alone.
  task->mapID = 5, task->zoneID = 3, task->cx = 70, task->cy = 80;
  task->isInCave = task->isLeader = true;
  task->auto_ = before;
  task->pkScanTime = 11, task->pkStepTime = 12;
  code().indexCVT = 4;
  code().currentZoneIndex = 2;
  Auto::st().isCheckMP = true;
  me().yen = 500;
  me().cEXP = 7000;
  // The player is a clone at this moment, and arming must store that as a snapshot; the canonical
  // pass later compares it with the current state.
  me().isHuman = false;
  clock->advance(1234);

  // Arming does three things that the checks follow: it clears home and link, copies gains, start
  // time, human state and skill, and resets the MP check through the overridable method.
  task->resetAuto();
  EXPECT_EQ(task->mapID, -1);
  EXPECT_EQ(task->zoneID, -1);
  EXPECT_EQ(task->cx, -1);
  EXPECT_EQ(task->cy, -1);
  EXPECT_FALSE(task->isInCave);
  EXPECT_FALSE(task->isLeader);
  EXPECT_EQ(task->auto_, nullptr);
  EXPECT_EQ(task->yen, 500);
  EXPECT_EQ(task->cExp, 7000);
  EXPECT_EQ(task->autoStartTime, Clock::now());
  EXPECT_EQ(task->pkScanTime, 11);  // the PK step's stamps outlive arming
  EXPECT_EQ(task->pkStepTime, 12);
  EXPECT_EQ(code().indexCVT, -1);
  EXPECT_EQ(code().currentZoneIndex, 0);
  EXPECT_FALSE(Auto::st().isHuman);
  EXPECT_EQ(Auto::st().skill, skill);
  EXPECT_EQ(Auto::st().skillTemplateId, 9);
  EXPECT_EQ(task->checkResets, 1);  // the task's own reset
  EXPECT_FALSE(Auto::st().isCheckMP);

  // Armed again later, the gains start from zero.
  me().yen = 9000;
  me().cEXP = 9999;
  clock->advance(60'000);
  // The second arming overwrites the first snapshots: 9000 and 9999 replace 500 and 7000, so gains
  // counted against them begin again from this moment.
  task->resetAuto();
  EXPECT_EQ(task->yen, 9000);
  EXPECT_EQ(task->cExp, 9999);
  EXPECT_EQ(task->autoStartTime, Clock::now());
}

TEST_F(TaskBaseTest, ArmingWithoutASelectedSkillFailsAndTheStartMakesNothingCurrent) {
  auto kept = selectSkill(3);
  auto current = std::make_shared<ProbeTask>();
  code().auto_ = current;
  Auto::st().skill = kept;
  // The skill stored by the task base is left in place while the player's own selection is gone,
  // so the failure comes from the missing selection and must not touch the stored one.
  me().myskill.reset();
  me().yen = 42;
  auto task = std::make_shared<ProbeTask>();
  task->mapID = 8;
  // Arming is not atomic. The home is cleared and the yen is copied before the skill is read, and
  // the MP check comes after it, so the exception leaves the first part done and the counter at 0.
  EXPECT_THROW(task->resetAuto(), GameError);
  EXPECT_EQ(task->mapID, -1);  // the steps before the skill are done
  EXPECT_EQ(task->yen, 42);
  EXPECT_EQ(Auto::st().skill, kept);
  EXPECT_EQ(task->checkResets, 0);

  // The start arms the task before it changes the current one, so an exception from arming leaves
  // the running task in place and the new one unlinked.
  EXPECT_THROW(Code::startTask(task), GameError);
  EXPECT_EQ(code().auto_, current);
  EXPECT_EQ(task->auto_, nullptr);

  // In the chain A -> B -> C, B's failed start leaves A current and B linked to C.
  auto a = std::make_shared<ProbeTask>(), b = std::make_shared<ProbeTask>(),
       c = std::make_shared<ProbeTask>();
  a->auto_ = b;
  b->auto_ = c;
  code().auto_ = a;
  EXPECT_THROW(Code::startTask(b), GameError);
  EXPECT_EQ(code().auto_, a);
  EXPECT_EQ(a->auto_, b);
  // A successful arming clears this link, yet after a failed start it must still lead to c;
  // otherwise a later hand-back from b could not return there.
  EXPECT_EQ(b->auto_, c);
}

// A seller needs no skill, so its arming takes map, zone and position without the exception that
// the base arming raises when none is selected.
TEST_F(TaskBaseTest, ASellerIsArmedAtTheCurrentSpotWithOrWithoutASkill) {
  struct Row {
    const char* what;
    int map, zone, x, y;
    bool skill, cave;
  };
  const Row rows[] = {
      {"town, a skill selected", 10, 2, 120, 96, true, false},
      {"cave map, no skill", 92, 4, 300, 48, false, true},
      {"town, no skill", 22, 0, 5, 7, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.skill)
      selectSkill();
    else
      me().myskill.reset();
    at(r.map, r.zone, r.x, r.y);
    Auto::st().isCheckMP = true;
    auto task = std::make_shared<ProbeTask>();
    // The flag starts as the opposite of the expected value, so the check proves that arming sets
    // it from the map in both directions.
    task->isInCave = !r.cave;
    // The position comes back through these two arguments; the start value -1 occurs in no row, so
    // a position that was not written would show.
    int x = -1, y = -1;
    ASSERT_NO_THROW(task->armSellerHere(x, y));
    EXPECT_EQ(task->mapID, r.map);
    EXPECT_EQ(task->zoneID, r.zone);
    EXPECT_EQ(task->isInCave, r.cave);
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
    EXPECT_EQ(task->cx, -1);  // the base's spot is not the seller's
    EXPECT_EQ(task->checkResets, 1);
    EXPECT_FALSE(Auto::st().isCheckMP);
  }
  // Both sellers keep the spot they were armed at as their own place.
  me().myskill.reset();
  at(92, 3, 210, 64);
  auto ring = std::make_shared<Auto_NTGT>();
  auto shop = std::make_shared<Auto_SellPro>();
  // Both classes are armed through their own resetAuto, which works although the skill was cleared
  // above.
  ring->resetAuto();
  shop->resetAuto();
  // Comparing tuples checks the whole place at once: the task's map, zone and cave flag together
  // with the spot kept in the class's own fields.
  EXPECT_EQ(std::tuple(ring->mapID, ring->zoneID, ring->isInCave, ring->spotX, ring->spotY),
            std::tuple(92, 3, true, 210, 64));
  EXPECT_EQ(std::tuple(shop->mapID, shop->zoneID, shop->isInCave, shop->shopX, shop->shopY),
            std::tuple(92, 3, true, 210, 64));
}

// There are two forms of the start. Without arguments the home is the current place, spot
// included; with a map and zone the spot stays -1, because no position there is known.
TEST_F(TaskBaseTest, AStartHomesTheTaskLinksItAndMakesItCurrent) {
  selectSkill();
  struct Row {
    const char* what;
    std::optional<std::pair<int, int>> given;
    int map, zone, x, y;
  } rows[] = {
      {"where it stands", std::nullopt, 10, 2, 120, 96},
      {"a given map and zone", std::pair{44, 7}, 44, 7, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    at(10, 2, 120, 96);
    auto previous = std::make_shared<ProbeTask>();
    code().auto_ = previous;
    // The flag is raised before the start so that finding it false afterwards means the start
    // cleared it.
    Auto::st().isCheckMP = true;
    auto task = std::make_shared<ProbeTask>();
    if (r.given)
      Code::startTask(task, r.given->first, r.given->second);
    else
      Code::startTask(task);
    EXPECT_EQ(code().auto_, task);
    EXPECT_EQ(task->auto_, previous);
    EXPECT_EQ(task->mapID, r.map);
    EXPECT_EQ(task->zoneID, r.zone);
    EXPECT_EQ(task->cx, r.x);
    EXPECT_EQ(task->cy, r.y);
    EXPECT_FALSE(Auto::st().isCheckMP);
    EXPECT_EQ(task->checkResets, 0);  // cleared directly, not by the task's own reset
  }
}

TEST_F(TaskBaseTest, ATaskStartedWhileCurrentKeepsItsLink) {
  selectSkill();
  auto first = std::make_shared<ProbeTask>();
  auto task = std::make_shared<ProbeTask>();
  code().auto_ = first;
  Code::startTask(task);
  at(11, 4, 300, 72);
  // The second start refreshes the home to map 11 and x = 300 but leaves the link to first.
  // Linking to the current task here would make the task its own predecessor, and a hand-back
  // would never leave it.
  Code::startTask(task);
  EXPECT_EQ(code().auto_, task);
  EXPECT_EQ(task->auto_, first);  // never itself
  EXPECT_EQ(task->mapID, 11);
  EXPECT_EQ(task->cx, 300);
  // Nothing before: it stays without a link.
  auto alone = std::make_shared<ProbeTask>();
  code().auto_.reset();
  Code::startTask(alone);
  // With no predecessor a repeated start must also not invent one: the current task is the task
  // itself, and the link stays empty.
  Code::startTask(alone);
  EXPECT_EQ(alone->auto_, nullptr);
}

TEST_F(TaskBaseTest, AHandBackResetsTheGatesOfAWaitingWorkerAndMakesThePreviousCurrent) {
  selectSkill();
  auto previous = std::make_shared<ProbeTask>();
  auto task = std::make_shared<ProbeTask>();
  code().auto_ = previous;
  Code::startTask(task);
  std::optional<GateOutcome> outcome;
  // This runs on the worker thread. It arms the trade gate and blocks until the gate is answered
  // or cancelled; the check on outcome makes it wait just once, so later passes return at once.
  task->step = [&] {
    if (!outcome) outcome = LockGame::wait(LockGame::arm(Gate::trade));
  };
  Code::st().instance->startWorker();
  {
    // The test thread gives up the slot while it polls, otherwise the worker could not run its
    // pass. The condition takes the slot again for the moment it reads the gate.
    SlotUnlock unlock;
    ASSERT_TRUE(eventually(
        [&] { return locked(slot, [] { return LockGame::isWaiting(Gate::trade); }); }, 20'000));
  }

  // Not current: nothing happens.
  ProbeTask stranger;
  // A task that is not current gets false and must not cancel the gate that the current task is
  // waiting on, even though it asks for the reset.
  EXPECT_FALSE(Code::handBack(stranger, true));
  EXPECT_TRUE(LockGame::isWaiting(Gate::trade));

  // The reset wakes the blocked worker, and the previous task becomes current in the same call.
  // The worker needs the slot to go on, so its outcome can be read only after the slot is released
  // below.
  EXPECT_TRUE(Code::handBack(*task, true));
  EXPECT_EQ(code().auto_, previous);
  {
    SlotUnlock unlock;
    EXPECT_TRUE(
        eventually([&] { return locked(slot, [&] { return outcome.has_value(); }); }, 20'000));
  }
  // The waiting step learns that it was cancelled, so it can tell a hand-back from an answer to
  // its trade.
  EXPECT_EQ(outcome, GateOutcome::cancelled);
  EXPECT_FALSE(Code::handBack(*task, false));  // handed back already

  // Without the reset an armed gate stays armed.
  Code::startTask(task);
  // This gate is armed by the test itself and no thread waits on it, which is enough to see
  // whether a hand-back without the reset leaves it alone.
  LockGame::arm(Gate::sell);
  EXPECT_TRUE(Code::handBack(*task, false));
  EXPECT_TRUE(LockGame::isWaiting(Gate::sell));
  EXPECT_EQ(code().auto_, previous);

  // The order matters: the auto switch goes off, the worker is told to stop, and the slot is
  // released before the join. Joining with the slot held could wait for a worker that is itself
  // waiting for the slot.
  code().isAuto = false;
  Code::stopWorker();
  SlotUnlock unlock;
  finishesWithin(20'000, "the worker's end", [this] { Code::joinWorker(slot); });
}

// The rows compare the hooks called in one pass, in order. Reviving comes before going home, going
// home before pick-up and attack, and with ReMap off the rows that are away or dead do nothing.
TEST_F(TaskBaseTest, TheCanonicalPassChoosesItsStep) {
  selectSkill();
  // The attack step runs for real: with no monster it would also leave for the next zone.
  GameScr::st().vMob.removeAllElements();
  Char::st().isAChuyenMapHetQuai = false;
  struct Row {
    const char* what;
    bool started;  // by the start routine (home 10, 2 at 120, 96); else armed by resetAuto
    int map, zone;
    bool cave, reMap;
    int status, hp;
    // The first value is the human state when the task is armed, the second the state during the
    // pass. Only false followed by true counts as a clone that came back; a clone that is still
    // one fights on as usual.
    bool armedHuman, humanNow;
    std::vector<std::string> steps;
    // clang-format off
  } rows[] = {
      {"armed only: never at home",   false, 10, 2, false, true,  6,  300, true,  true,  {"moveToMap:-1:-1:-1:-1"}},
      {"at home",                     true,  10, 2, false, true,  6,  300, true,  true,  {"autoPickUpItems:-1", "autoAttack:-1:-1"}},
      {"another zone",                true,  10, 5, false, true,  6,  300, true,  true,  {"moveToMap:10:2:120:96"}},
      {"another zone of a cave",      true,  10, 5, true,  true,  6,  300, true,  true,  {"autoPickUpItems:-1", "autoAttack:-1:-1"}},
      {"away without ReMap",          true,  11, 2, false, false, 6,  300, true,  true,  {}},
      {"another zone without ReMap",  true,  10, 5, false, false, 6,  300, true,  true,  {}},
      {"dead",                        true,  10, 2, false, true,  14, 300, true,  true,  {"handleHoiSinh:1"}},
      {"dying with full HP",          true,  10, 2, false, true,  5,  500, true,  true,  {"handleHoiSinh:1"}},
      {"no HP",                       true,  10, 2, false, true,  6,  0,   true,  true,  {"handleHoiSinh:1"}},
      {"dead without ReMap",          true,  10, 2, false, false, 14, 300, true,  true,  {}},
      {"a clone came back",           true,  10, 2, false, true,  6,  300, false, true,  {"handleNhanBan", "moveToMap:22:-2:-1:-1"}},
      {"armed as a clone, still one", true,  10, 2, false, true,  6,  300, false, false, {"autoPickUpItems:-1", "autoAttack:-1:-1"}},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The player is put at home and in good health before arming, since the start takes its home
    // and snapshots now. The row's map, zone, status and HP are applied afterwards, to make the
    // pass see a change.
    at(10, 2, 120, 96);
    me().isHuman = r.armedHuman;
    me().statusMe = 6;
    me().cHP = 300;
    auto task = std::make_shared<Auto_TuDanh>();
    if (r.started)
      Code::startTask(task);
    else
      task->resetAuto();
    // The cave flag has to be set after the start, because arming clears it.
    task->isInCave = r.cave;
    Char::st().isAReMap = r.reMap;
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    TileMap::st().zoneID = r.zone;
    me().statusMe = r.status;
    me().cHP = r.hp;
    me().isHuman = r.humanNow;
    // Steps logged while arming are dropped, so the list compared below comes from this one pass.
    hooks().clear();
    // The steps wait on the slot clock; the fight-in-place pass is the canonical one.
    ASSERT_TRUE(onTaskThread([&] { task->update(); }));
    // The whole list is compared, so an extra step, a missing one or a changed order fails the
    // row.
    EXPECT_EQ(hooks(), r.steps);
  }
  // A task's own filter, flags and extra item.
  at(10, 2, 120, 96);
  me().statusMe = 6;
  auto task = std::make_shared<Auto_TuDanh>();
  Code::startTask(task);
  hooks().clear();
  // The arguments are the monster filter, the flags and the extra item, in that order: 221 goes to
  // the pick-up step, 69 and 1 to the attack. The plain pass above shows -1 in the same places.
  ASSERT_TRUE(onTaskThread([&] { task->canonicalUpdate(69, 1, 221); }));
  EXPECT_EQ(hooks(), (std::vector<std::string>{"autoPickUpItems:221", "autoAttack:69:1"}));
}

TEST_F(TaskBaseTest, EveryTaskClassShowsItsStatusLine) {
  // Each object is newly built and not armed by the test, so lines with counters show their
  // initial values, such as 0/20 for the daily quests.
  const std::pair<std::shared_ptr<Auto>, const char*> rows[] = {
      {std::make_shared<Auto_TuDanh>(), "Tự đánh"},
      {std::make_shared<Auto_TanSat>(), "Tàn sát"},
      {std::make_shared<Auto_PK_Nguoi>(), "Auto đánh người(Di chuyển)"},
      {std::make_shared<Auto_HD>(), "Auto hang động "},
      {std::make_shared<Auto_HD_9x>(), "Auto HD 9x"},
      {std::make_shared<Auto_HD_9x_Thuong>(), "Hang 9x Lvl 0"},
      {std::make_shared<Auto_TaThu>(), "Auto Tà Thú"},
      {std::make_shared<Auto_Buff>(), "Buff Xa"},
      {std::make_shared<Auto_PK_Boss>(), "PK Boss"},
      {std::make_shared<Auto_Cho_Boss>(3), "Chờ boss 3"},
      {std::make_shared<Auto_DanhHeo>(), "Đánh Heo"},
      {std::make_shared<Auto_Buy>(), "Auto Buy"},
      {std::make_shared<Auto_SellPro>(), "Auto bán hàng"},
      {std::make_shared<Auto_NTGT>(), "Auto NTGT"},
      {std::make_shared<AutoDatVXMM>(), "Auto Đặt Vxmm"},
      {std::make_shared<Auto_GiaoDich>(), "Auto Giao Dịch"},
      {std::make_shared<Auto_GiaoDo>(), "Auto giao hàng"},
      {std::make_shared<Auto_NhanDo>(), "Auto Nhận Đồ"},
      {std::make_shared<Auto_ThueBot_VXMM>(), "Auto đặt bot"},
      {std::make_shared<Auto_Cho_LenhVXMM>(), "Auto chờ lệnh"},
      {std::make_shared<Auto_NVHN>(), "Auto Nhiệm vụ hằng ngày: 0/20"},
      {std::make_shared<AutoDanhVong>(), "Auto Danh Vọng: Bật - 21/20"},
      {std::make_shared<AutoDapDo>(), "Auto Đập Đồ"},
      {std::make_shared<AutoLatHinh>(),
       "Tự động lật hình - Số lượng: 0 - Ô lật: Ngẫu nhiên - Thời gian chờ: 1000"},
      {std::make_shared<Auto_DanTre>(), "Dẫn trẻ"},
      {std::make_shared<Auto_VPSK>(), "Auto vpsk"},
      {std::make_shared<Auto_AS_10>(), "Auto Nhiệm Vụ 10"},
      {std::make_shared<Auto_AS_20>(), "Auto Nhiệm Vụ 20"},
      {std::make_shared<Auto_TraNV>(), "Trả NV"},
  };
  // The count is fixed at compile time, so adding or removing a row means changing this number as
  // well.
  static_assert(std::size(rows) == 29);
  for (const auto& [task, line] : rows) {
    EXPECT_EQ(task->toString(), line);
    // A new instance holds zeros; the escort, quest-chain and pig-hunting tasks are built armed
    // (no home map), the normal level-9x cave homed on its first stage, the receiving task at
    // the current map.
    const bool armed = dynamic_cast<const Auto_DanTre*>(task.get()) ||
                       dynamic_cast<const Auto_AS_10*>(task.get()) ||
                       dynamic_cast<const Auto_DanhHeo*>(task.get());
    const bool cave = dynamic_cast<const Auto_HD_9x_Thuong*>(task.get());
    const bool here = dynamic_cast<const Auto_NhanDo*>(task.get());
    // The conditions are tried from left to right: the cave stage 157 first, then -1 for tasks
    // built armed, then the current map, and 0 for the rest.
    EXPECT_EQ(task->mapID, cave ? 157 : armed ? -1 : here ? TileMap::st().mapID : 0);
    EXPECT_EQ(task->auto_, nullptr);
  }
}

TEST_F(TaskBaseTest, AnOwnAttackOnMonstersIsCountedByTheHookAndByTheDispatcher) {
  // The second argument is the skill's MP cost, and 30 is chosen so that one charge and two
  // charges give different results.
  selectSkill(7, 30);
  Code::startTask(Code::st().tuDanh);
  me().cMP = 100;
  LogCapture quiet;
  // One own attack costs twice: the hook takes 30 and the dispatcher takes 30, so 100 falls to 40.
  // Removing either count would leave 70.
  dispatch(60, peer::PeerWriter().i32(world::kOwnId).i8(0).u8(0).take());
  EXPECT_EQ(me().cMP, 40);  // each lowers the estimate until the server's next MP update
  // Another's attack, or no task: the own MP stays.
  dispatch(60, peer::PeerWriter().i32(world::kOtherId).i8(0).u8(0).take());
  Code::st().auto_.reset();
  // This is an own attack again, but with no current task nothing is charged and the value stays
  // at 40.
  dispatch(61, peer::PeerWriter().i32(world::kOwnId).i8(0).i32(world::kOtherId).take());
  EXPECT_EQ(me().cMP, 40);
}

}  // namespace
}  // namespace qel::test
