#pragma once
// The worker's upkeep steps on a seeded slot and the manual clock: a bag and ground items built
// by the case, item templates made on demand, the worker started and stopped, and the steps that
// pause stepped through their pauses.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "net/SendQueue.h"
#include "support/Worker.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplates.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace qel::test {

// A task whose update runs a case's step.
class StepTask : public Auto {
 public:
  void update() override {
    if (step) step();
  }
  std::function<void()> step;
};

class UpkeepTest : public HandlerTest {
 protected:
  void SetUp() override {
    previousWindow_ = Slot::windowThread();
    HandlerTest::SetUp();
    me().arrItemBag.assign(20, nullptr);
    scr().vItemMap.removeAllElements();
    SendQueue::gI().clear();
  }
  void TearDown() override {
    endRunner();
    stopWorker();
    HandlerTest::TearDown();
    Slot::setWindowThread(previousWindow_);
  }

  // A template of that id (made, or replaced, with the type, level, name and description).
  static std::shared_ptr<ItemTemplate> tmpl(int id, int type, int level = 0, bool stack = false,
                                            std::string name = "", std::string desc = "") {
    auto t = std::make_shared<ItemTemplate>(static_cast<int16_t>(id), static_cast<int8_t>(type), 2,
                                            std::move(name), std::move(desc),
                                            static_cast<int8_t>(level), 0, 0, stack);
    ItemTemplates::add(t);
    return t;
  }
  // A bag item of that template at that place.
  static std::shared_ptr<Item> bagItem(int slot, const std::shared_ptr<ItemTemplate>& t,
                                       int quantity = 1) {
    auto item = std::make_shared<Item>();
    item->template_ = t;
    item->indexUI = slot;
    item->typeUI = 3;
    item->quantity = quantity;
    me().arrItemBag[static_cast<size_t>(slot)] = item;
    return item;
  }
  static std::shared_ptr<ItemMap> ground(int id, const std::shared_ptr<ItemTemplate>& t, int x,
                                         int y) {
    auto item = std::make_shared<ItemMap>(id, t->id, x, y);
    item->template_ = t;
    scr().vItemMap.addElement(item);
    return item;
  }
  // The map's only non-player characters: one of each template, at (300, 200) and on.
  static void onlyNpcs(const std::vector<int>& templateIds) {
    scr().vNpc.removeAllElements();
    int x = 300;
    for (int id : templateIds) {
      auto npc = std::make_shared<Npc>();
      npc->template_ = std::make_shared<NpcTemplate>();
      npc->template_->npcTemplateId = id;
      npc->cx = x;
      npc->cy = 200;
      x += 40;
      scr().vNpc.addElement(npc);
    }
  }
  static void onlyNpc(int templateId) { onlyNpcs({templateId}); }

  // A step run on a thread of the slot holding the slot lock, as the worker or the travel
  // thread runs it; starts it and waits until it is in its first wait.
  void startStep(std::function<void()> step) {
    SlotUnlock unlock;
    const uint64_t started = clock->waitsStarted();
    runnerDone_ = false;
    runner_ = std::thread([this, step = std::move(step)] {
      SlotBinding bind(slot);
      SlotLock lock(slot);
      try {
        step();
      } catch (const std::exception&) {
      }
      runnerDone_ = true;
    });
    ASSERT_TRUE(
        eventually([&] { return runnerDone_.load() || clock->waitsStarted() > started; }, 20'000))
        << "no wait began";
  }
  // Runs between (test's hold kept), moves the clock (hold let go), and waits until the step is
  // in its next wait or done.
  void advanceToNextWait(int64_t ms, const std::function<void()>& between = nullptr) {
    const uint64_t started = clock->waitsStarted();
    if (between) between();
    SlotUnlock unlock;
    clock->advance(ms);
    ASSERT_TRUE(
        eventually([&] { return runnerDone_.load() || clock->waitsStarted() > started; }, 20'000));
  }
  void advanceClock(int64_t ms) {
    SlotUnlock unlock;
    clock->advance(ms);
  }
  bool stepDone() const { return runnerDone_.load(); }
  // Whether the step ended (bounded); joins it.
  bool finished() {
    SlotUnlock unlock;
    if (!eventually([&] { return runnerDone_.load(); }, 20'000)) return false;
    runner_.join();
    return true;
  }
  // A step still waiting is cancelled by the reset of all gates, then joined (bounded).
  void endRunner() {
    if (!runner_.joinable()) return;
    if (!runnerDone_.load()) LockGame::resetAllGates();
    SlotUnlock unlock;
    EXPECT_TRUE(eventually([&] { return runnerDone_.load(); }, 20'000)) << "the step did not end";
    if (runnerDone_.load())
      runner_.join();
    else
      runner_.detach();
  }
  static void fillBag(int leaveFree) {
    auto stone = tmpl(900, 3);
    auto& bag = me().arrItemBag;
    for (size_t i = 0; i + static_cast<size_t>(leaveFree) < bag.size(); ++i)
      if (!bag[i]) bagItem(static_cast<int>(i), stone);
  }
  std::shared_ptr<StepTask> task() {
    auto t = std::make_shared<StepTask>();
    Code::st().auto_ = t;
    return t;
  }
  static Code& hub() { return *Code::st().instance; }
  // Every queued private line sent as the worker sends them, 20 ms apart; then the chat lines
  // sent: private ones as "to|text", public ones as their text, the trade tag's number and a
  // trailing "# " number as NN.
  std::vector<std::string> chatLines() {
    for (int i = 0; i < 400 && Code::queuedPrivateLines() > 0; ++i) {
      clock->advance(Code::kPrivateGapMs);
      hub().privateChat();
    }
    std::vector<std::string> out;
    for (const Sent& s : sent()) {
      if (s.command != -22 && s.command != -23) continue;
      ByteReader r(reinterpret_cast<const int8_t*>(s.payload.data()), s.payload.size());
      std::string text = r.readUTF();
      if (s.command == -22) text += "|" + r.readUTF();
      text = std::regex_replace(text, std::regex("@[1-9][0-9]: "), "@NN: ");
      out.push_back(std::regex_replace(text, std::regex("# [1-9][0-9]$"), "# NN"));
    }
    return out;
  }
  static CodeState& code() { return Code::st(); }
  // A pass each second from now until ms have passed, each leaving the state at want and
  // sending nothing; the clock then at ms.
  void holdsFor(int64_t ms, const std::function<void()>& pass, const std::function<int()>& state,
                int want) {
    const int64_t from = clock->nowMs();
    for (int64_t t = 0; t < ms; t += 1000) {
      SCOPED_TRACE(t);
      clock->set(from + t);
      pass();
      EXPECT_EQ(state(), want);
      EXPECT_TRUE(commands().empty());
    }
    clock->set(from + ms);
  }
  static std::vector<int> commands() {
    std::vector<int> out;
    for (const Sent& s : sent()) out.push_back(s.command);
    return out;
  }

  void startWorker() {
    hub().startWorker();
    ASSERT_TRUE(awaitWorkerAsleep(slot));
  }
  void stopWorker() {
    {
      SlotLock lock(slot);
      if (!Code::st().workerThread) return;
      Code::st().isAuto = false;
      Code::stopWorker();
    }
    SlotUnlock unlock;
    finishesWithin(20'000, "the worker's end", [this] { Code::joinWorker(slot); });
  }
  // One pass of the worker, each of its pauses ended by moving the clock to the pause's end;
  // the requests it sent, each with the clock's time.
  struct Timed {
    int64_t at;
    Sent sent;
  };
  std::vector<Timed> passTimed() {
    std::vector<Timed> out;
    SlotUnlock unlock;
    struct Probe {
      bool asleep;
      int64_t sleeps, wakeAt, pauses, pauseUntil;
    };
    auto probe = [this] {
      return locked(slot, [] {
        const CodeState& c = Code::st();
        return Probe{c.workerAsleep, c.workerSleeps, c.workerWakeAt, c.workerPauses,
                     c.workerPauseUntil};
      });
    };
    EXPECT_TRUE(eventually([&] { return probe().asleep; }, kWorkerWaitMs));
    const Probe before = probe();
    size_t seen = locked(slot, [] { return sent().size(); });
    auto note = [&] {
      std::vector<Sent> now = locked(slot, [] { return sent(); });
      for (; seen < now.size(); ++seen) out.push_back({clock->nowMs(), now[seen]});
    };
    clock->advance(std::max<int64_t>(1, before.wakeAt - clock->nowMs()));
    int64_t handled = before.pauses;
    for (;;) {
      Probe p{};
      const bool ok = eventually(
          [&] {
            p = probe();
            return (p.asleep && p.sleeps > before.sleeps) ||
                   (p.pauseUntil != 0 && p.pauses > handled);
          },
          kWorkerWaitMs);
      EXPECT_TRUE(ok);
      note();
      if (!ok || p.asleep) break;
      handled = p.pauses;
      clock->advance(std::max<int64_t>(0, p.pauseUntil - clock->nowMs()));
    }
    return out;
  }
  std::vector<Sent> pass() {
    std::vector<Sent> out;
    for (Timed& t : passTimed()) out.push_back(t.sent);
    return out;
  }

  std::thread::id previousWindow_;
  std::thread runner_;
  std::atomic<bool> runnerDone_{false};
};

}  // namespace qel::test
