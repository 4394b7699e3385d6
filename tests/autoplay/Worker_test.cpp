// The auto-play worker on the manual clock: the pacing of its passes, the blocks with and
// without a task, failures, the captcha hold, one worker per slot, the session close and a new
// worker at the next switch to the in-game screen, and the auto menus' rows seen by the next pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "support/Worker.h"
#include "ui/ChatManager.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

// A task whose update runs a test's step.
class ProbeTask : public Auto {
 public:
  void update() override {
    ++updates;
    if (step) step();
  }
  std::function<void()> step;
  int updates = 0;
};

class WorkerTest : public HandlerTest {
 protected:
  void SetUp() override {
    previousWindow_ = Slot::windowThread();
    HandlerTest::SetUp();
  }
  void TearDown() override {
    stop();
    HandlerTest::TearDown();
    Slot::setWindowThread(previousWindow_);  // the dispatcher's fixture named this thread
  }
  std::thread::id previousWindow_;
  // Starts the worker and waits until it sleeps after its first pass.
  void start() {
    Code::st().instance->startWorker();
    ASSERT_TRUE(awaitWorkerAsleep(slot));
  }
  // Clears isAuto, stops the worker and joins it (bounded).
  void stop() { endWorker(slot); }
  bool step(int64_t ms = 10) { return stepWorker(slot, clock.clock(), ms); }
  // Ends the worker's sleep without waiting for the next one (a pass that waits or ends).
  void wakeIntoTheNextPass() { clock->advance(code().lastSleepMs); }
  bool passes(int n) { return runWorkerPasses(slot, clock.clock(), n); }
  std::shared_ptr<ProbeTask> task() {
    auto t = std::make_shared<ProbeTask>();
    Code::st().auto_ = t;
    return t;
  }
  static CodeState& code() { return Code::st(); }
};

TEST_F(WorkerTest, APassSleepsTheRestOfTenMillisecondsAndAtLeastOne) {
  start();
  auto t = task();
  struct Row {
    int64_t passMs, sleepMs;
  };
  for (Row r : {Row{4, 6}, Row{9, 1}, Row{25, 1}, Row{0, 10}}) {
    SCOPED_TRACE(r.passMs);
    t->step = [this, r] { clock->advance(r.passMs); };
    ASSERT_TRUE(passes(1));
    t->step = nullptr;
    EXPECT_EQ(code().lastSleepMs, r.sleepMs);
    // The sleep is that long on the slot clock: a millisecond short, the worker still sleeps.
    const int64_t before = code().workerPasses;
    if (r.sleepMs > 1) {
      ASSERT_TRUE(step(r.sleepMs - 1));
      EXPECT_EQ(code().workerPasses, before);
    }
    ASSERT_TRUE(step(1));
    EXPECT_EQ(code().workerPasses, before + 1);
  }
}

TEST_F(WorkerTest, WithoutATaskOnlyTheCommonBlockRuns) {
  start();
  auto idle = std::make_shared<ProbeTask>();  // not current
  const int64_t tasks = code().taskBlocks, common = code().commonBlocks;
  ASSERT_TRUE(passes(3));
  EXPECT_EQ(code().taskBlocks, tasks);
  EXPECT_EQ(code().commonBlocks, common + 3);
  EXPECT_EQ(idle->updates, 0);
  auto t = task();
  ASSERT_TRUE(passes(2));
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(code().taskBlocks, tasks + 2);
  EXPECT_EQ(code().commonBlocks, common + 5);
}

TEST_F(WorkerTest, AFailingUpdateEndsThePassButTheCaptchaWaitAndTheSleepRun) {
  start();
  auto t = task();
  t->step = [] { throw GameError("no target"); };
  LogCapture log;
  const int64_t common = code().commonBlocks, sleeps = code().workerSleeps;
  ASSERT_TRUE(passes(3));
  EXPECT_EQ(code().commonBlocks, common);  // the rest of each pass was skipped
  EXPECT_EQ(code().workerSleeps, sleeps + 3);
  // Printed once for the three passes that failed alike.
  EXPECT_TRUE(log.errHas("no target"));
  EXPECT_TRUE(log.errHas("Code.run"));
  const std::string once = log.err();
  // A pass that ends otherwise, then the same failure: printed again with the count.
  t->step = nullptr;
  ASSERT_TRUE(passes(1));
  EXPECT_EQ(log.err(), once);
  t->step = [] { throw GameError("no target"); };
  ASSERT_TRUE(passes(1));
  EXPECT_NE(log.err(), once);
  EXPECT_TRUE(log.errHas("repeated 2 times more"));

  // With the captcha flag set, the failing pass still ends in the captcha wait.
  me().isCaptcha = true;
  wakeIntoTheNextPass();
  {
    SlotUnlock unlock;
    ASSERT_TRUE(eventually(
        [&] { return locked(slot, [] { return LockGame::isWaiting(Gate::captcha); }); }));
  }
  EXPECT_FALSE(code().workerAsleep);
  me().isCaptcha = false;
  LockGame::releaseCaptcha();
  ASSERT_TRUE(awaitWorkerAsleep(slot));
}

TEST_F(WorkerTest, TheCaptchaFlagHoldsTheWorkerUntilMinusThirtyOrTheReset) {
  start();
  auto answer = [this](int flag) {
    peer::PeerWriter fields;
    fields.i32(0).i32(0).i32(0).i32(100).i32(100).u8(flag);
    dispatch(-30, family(-123, fields));
  };
  auto held = [this] {
    SlotUnlock unlock;
    return eventually(
        [&] { return locked(slot, [] { return LockGame::isWaiting(Gate::captcha); }); });
  };
  me().isCaptcha = true;
  wakeIntoTheNextPass();
  ASSERT_TRUE(held());
  const int64_t passes0 = code().workerPasses;
  clock->advance(600'000);
  EXPECT_EQ(code().workerPasses, passes0);
  // Flag 1 again: one pass, then held again; flag 0: the passes go on.
  answer(1);
  ASSERT_TRUE(awaitWorkerAsleep(slot));  // the rest of the held pass
  wakeIntoTheNextPass();
  ASSERT_TRUE(held());
  EXPECT_EQ(code().workerPasses, passes0 + 1);
  answer(0);
  ASSERT_TRUE(awaitWorkerAsleep(slot));
  ASSERT_TRUE(passes(2));
  // The reset of all gates also lets it go.
  me().isCaptcha = true;
  wakeIntoTheNextPass();
  ASSERT_TRUE(held());
  me().isCaptcha = false;
  LockGame::resetAllGates();
  ASSERT_TRUE(awaitWorkerAsleep(slot));
}

TEST_F(WorkerTest, OneWorkerPerSlotAndANewOneAfterTheClose) {
  start();
  const auto first = code().workerThread;
  const std::string name = code().workerName;
  EXPECT_TRUE(name.starts_with("Thread-"));
  Code::st().instance->startWorker();
  EXPECT_EQ(code().workerThread, first);
  EXPECT_EQ(code().workerName, name);

  // The close ends the worker in its sleep, before its next pass, with no time passing.
  const int64_t passes0 = code().workerPasses;
  Session_ME::gI().close();
  EXPECT_FALSE(code().isAuto);
  {
    SlotUnlock unlock;
    finishesWithin(20'000, "the worker's end", [this] { Code::joinWorker(slot); });
  }
  EXPECT_EQ(code().workerPasses, passes0);
  EXPECT_FALSE(code().workerRunning);

  // The next switch to the in-game screen starts a new one, numbered anew.
  GameScr::gI().switchToMe();
  EXPECT_NE(code().workerThread, first);
  EXPECT_NE(code().workerName, name);
  ASSERT_TRUE(awaitWorkerAsleep(slot));
  ASSERT_TRUE(passes(1));
}

TEST_F(WorkerTest, TheCloseEndsAGateWaitOfThePassAtOnce) {
  start();
  auto t = task();
  std::optional<GateOutcome> got;
  t->step = [&] { got = LockGame::wait(LockGame::arm(Gate::trade)); };
  wakeIntoTheNextPass();
  {
    SlotUnlock unlock;
    ASSERT_TRUE(
        eventually([&] { return locked(slot, [] { return LockGame::isWaiting(Gate::trade); }); }));
  }
  Session_ME::gI().close();
  {
    SlotUnlock unlock;
    finishesWithin(20'000, "the worker's end", [this] { Code::joinWorker(slot); });
  }
  EXPECT_EQ(got, GateOutcome::cancelled);
}

// "Tắt Auto" while the task waits for a reply: the wait ends cancelled in that same pass, the
// task is no longer current and the next pass runs the upkeep only.
TEST_F(WorkerTest, TheAutoMenusStopEndsAReplyWaitAndTheTask) {
  start();
  auto t = task();
  std::optional<GateOutcome> got;
  int64_t passAtStop = -1, passAtEnd = -1;
  t->step = [&] {
    got = LockGame::wait(LockGame::arm(Gate::trade), 35'001);
    passAtEnd = code().workerPasses;
  };
  wakeIntoTheNextPass();
  {
    SlotUnlock unlock;
    ASSERT_TRUE(
        eventually([&] { return locked(slot, [] { return LockGame::isWaiting(Gate::trade); }); }));
  }
  passAtStop = code().workerPasses;
  GameScr::gI().actionPerform(1100073, {});
  EXPECT_FALSE(code().auto_);
  {
    SlotUnlock unlock;
    ASSERT_TRUE(awaitWorkerAsleep(slot));
  }
  EXPECT_EQ(got, GateOutcome::cancelled);
  EXPECT_EQ(passAtEnd, passAtStop);
  ASSERT_TRUE(passes(2));
  EXPECT_EQ(t->updates, 1);
}

// The auto menus' rows write, on the window thread, what the task reads on the worker: each
// change is seen by the task on the worker's next pass.
TEST_F(WorkerTest, TheAutoMenusRowsReachTheTaskOnTheNextPass) {
  static constexpr int16_t kPicked = 77;
  auto item = std::make_shared<Item>();
  item->template_ = std::make_shared<ItemTemplate>(kPicked, 1, 0, "Vật", "", 0, 0, 0, false);
  Char::gI().arrItemBag = {item};
  GameScr::st().indexSelect = 0;
  GameScr::st().vItemMap.removeAllElements();  // the far pick-up then asks for nothing
  struct Row {
    const char* what;
    int id;
    std::function<bool()> read;
  };
  const Row rows[] = {
      {"far pick-up", 1100080, [] { return code().isANhatXa; }},
      {"global chat", 11000805, [] { return ChatManager::st().blockGlobalChat; }},
      {"item filter", 11000807, [] { return CodePhu::st().isLocDo; }},
      {"gem refining", 11000881, [] { return code().isALuyenNgoc; }},
      {"gain notice", 11000804, [] { return code().isAOffExpNotice; }},
      {"pick list", 1100079,
       [] {
         const auto& list = code().arrItemPickUp;
         return std::find(list.begin(), list.end(), kPicked) != list.end();
       }},
  };
  std::vector<bool> seen(std::size(rows));
  start();
  auto t = task();
  t->step = [&] {
    for (size_t i = 0; i < std::size(rows); ++i) seen[i] = rows[i].read();
  };
  struct Unhook {  // the step reads this test's locals: gone with them (under the slot lock)
    ProbeTask& task;
    ~Unhook() { task.step = nullptr; }
  } unhook{*t};
  ASSERT_TRUE(passes(1));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    const bool before = rows[i].read();
    EXPECT_EQ(seen[i], before);
    GameScr::gI().actionPerform(rows[i].id, {});
    ASSERT_NE(rows[i].read(), before);
    ASSERT_TRUE(passes(1));
    EXPECT_EQ(seen[i], !before);
  }
}

TEST_F(WorkerTest, RunningOutOfMemoryEndsTheWorkerWithItsFlagSet) {
  start();
  auto t = task();
  t->step = [] { throw std::bad_alloc(); };
  LogCapture log;
  wakeIntoTheNextPass();
  {
    SlotUnlock unlock;
    ASSERT_TRUE(eventually([&] { return !locked(slot, [] { return Code::st().workerRunning; }); }));
  }
  EXPECT_TRUE(code().isAuto);
  EXPECT_TRUE(log.errHas("bad_alloc"));
  // Not started again while the flag stays set.
  const auto worker = code().workerThread;
  Code::st().instance->startWorker();
  EXPECT_EQ(code().workerThread, worker);
}

TEST_F(WorkerTest, TheSkillIsRestoredAfterTheUpdateWhileTheCloneStateMatches) {
  start();
  auto t = task();
  auto attack = std::make_shared<Skill>();
  auto other = std::make_shared<Skill>();
  auto attackTemplate = std::make_shared<SkillTemplate>();
  auto otherTemplate = std::make_shared<SkillTemplate>();
  attackTemplate->id = 5;
  otherTemplate->id = 6;
  attack->template_ = attackTemplate;
  other->template_ = otherTemplate;
  // A skill kept from a skill table that is gone: its template is gone with it.
  auto orphan = std::make_shared<Skill>();
  orphan->template_ = std::make_shared<SkillTemplate>();
  ASSERT_EQ(Skill::templateOf(orphan), nullptr);
  struct Row {
    const char* what;
    bool meHuman, taskHuman;
    std::shared_ptr<Skill> base, current, expected;
  };
  const Row rows[] = {
      {"another template", false, false, attack, other, attack},
      {"none selected", false, false, attack, nullptr, attack},
      {"clone state differs", true, false, attack, other, other},
      {"no attack skill", false, false, nullptr, other, other},
      {"an attack skill without template", false, false, orphan, other, other},
      {"none selected, an attack skill without template", false, false, orphan, nullptr, nullptr},
      {"a selected skill without template", false, false, attack, orphan, attack},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().isHuman = r.meHuman;
    Auto::st().isHuman = r.taskHuman;
    Auto::st().skill = r.base;
    me().myskill = r.current;
    ASSERT_TRUE(passes(1));
    EXPECT_EQ(me().myskill, r.expected);
  }
}

}  // namespace
}  // namespace qel::test
