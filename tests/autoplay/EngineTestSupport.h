#pragma once
// Fixture of the task-base tests: the dispatcher's seeded world on the manual clock, a selected
// skill of the own character, monsters placed at a spawn point, characters of the map, and a
// task thread of the slot whose pauses on the slot clock the test ends.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/HandlerTestSupport.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/MoveTestSupport.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {

class EngineTest : public HandlerTest {
 protected:
  // The dispatcher's fixture names the test thread the window thread: named back afterwards,
  // for the tests after these in the program.
  void SetUp() override {
    previousWindow_ = Slot::windowThread();
    HandlerTest::SetUp();
  }
  void TearDown() override {
    if (thread_.joinable()) finishTaskThread();
    HandlerTest::TearDown();
    Slot::setWindowThread(previousWindow_);
  }

  // The own character's selected skill, of template templateId, with its reach and cost.
  std::shared_ptr<Skill> selectSkill(int templateId = 7, int manaUse = 10, int dx = 60,
                                     int dy = 40) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(templateId);
    t->type = 1;
    templates_.push_back(t);
    auto s = std::make_shared<Skill>();
    s->template_ = t;
    s->manaUse = manaUse;
    s->dx = dx;
    s->dy = dy;
    me().myskill = s;
    return s;
  }
  // An 80 x 30 cell map with ground along row 10, the own character "Me" (id 1) standing on it
  // at (200, 240) without a class, the monster and character lists empty.
  static void standOnGround() {
    std::vector<std::string> rows(30, std::string(80, '.'));
    rows[10] = std::string(80, '#');
    drawMap(rows);
    me().cx = 200;
    me().cy = 240;
    me().charID = 1;
    me().cName = "Me";
    me().nClass.reset();
    GameScr::st().vMob.removeAllElements();
    GameScr::st().vCharInMap.removeAllElements();
  }
  // A live monster of template templateId spawned (and standing) at (x, y).
  static std::shared_ptr<Mob> mobAt(int x, int y, int templateId = 1, int levelBoss = 0,
                                    bool isBoss = false, int hp = 100, int maxHp = 100) {
    return std::make_shared<Mob>(0, false, false, false, false, false, templateId, 0, hp, 1, maxHp,
                                 x, y, 5, levelBoss, isBoss, false);
  }
  // A character of the map (not listed) at (x, y) in PK type typePk.
  static std::shared_ptr<Char> charAt(int x, int y, int typePk = 3, int id = 3001) {
    auto c = std::make_shared<Char>();
    c->charID = id;
    c->cName = "Người " + std::to_string(id);
    c->cx = x;
    c->cy = y;
    c->cHP = c->cMaxHP = 100;
    c->cTypePk = static_cast<int8_t>(typePk);
    return c;
  }
  // Monster templates up to id `upTo`, the pictures counted as asked for.
  static void mobTemplatesUpTo(int upTo) {
    auto& table = Mob::st().arrMobTemplate;
    while (static_cast<int>(table.size()) <= upTo) {
      auto t = std::make_shared<MobTemplate>();
      t->mobTemplateId = static_cast<int16_t>(table.size());
      t->imgs.emplace();
      table.push_back(t);
    }
  }

  // A fight on the ground: monster templates to 10, the own selected skill 7 (reach 60 x 40,
  // three targets) as the tasks' skill, an empty skill bar, the own character alive and
  // unfocused.
  std::shared_ptr<Skill> fightOnGround() {
    mobTemplatesUpTo(10);
    standOnGround();
    std::shared_ptr<Skill> s = selectSkill(7, 10, 60, 40);
    s->maxFight = 3;
    Auto::st() = AutoState();
    Auto::st().skill = s;
    GameScr::st().onScreenSkill = {};
    me().cHP = me().cMaxHP = 100;
    me().charFocus.reset();
    return s;
  }
  // The requests sent, moves (1 and 4) aside, as "command: payload bytes".
  static std::vector<std::string> requestLines() {
    std::vector<std::string> out;
    for (const Sent& s : sent()) {
      if (s.command == 1 || s.command == 4) continue;
      std::string line = std::to_string(s.command) + ":";
      for (uint8_t b : s.payload) line += " " + std::to_string(static_cast<int8_t>(b));
      out.push_back(line);
    }
    return out;
  }

  // An effect of template templateId (with that icon) on the own character, leftS seconds left.
  static std::shared_ptr<Effect> ownEffect(int templateId, int iconId, int64_t leftS) {
    auto& templates = Effect::st().effTemplates;
    if (static_cast<int>(templates.size()) <= templateId) templates.resize(templateId + 1);
    auto t = std::make_shared<EffectTemplate>();
    t->id = static_cast<int8_t>(templateId);
    t->iconId = iconId;
    templates[templateId] = t;
    auto e = std::make_shared<Effect>(templateId, 0, 0, 0);
    e->timeStart = static_cast<int32_t>(Clock::now() / 1000);
    e->timeLenght = static_cast<int32_t>(leftS);
    me().vEff.addElement(e);
    return e;
  }

  // The bubble over the own character, its lines joined by blanks ("" when none).
  static std::string bubble() { return ownBubble(); }

  // Runs f on a task thread of the slot and returns at once; f's pauses wait on the slot clock.
  void startTaskThread(std::function<void()> f) {
    done_ = false;
    SlotUnlock unlock;
    const uint64_t waits = clock->waitsStarted();
    thread_ = std::thread([this, f = std::move(f)] {
      SlotBinding bind(slot);
      {
        SlotScope scope(slot);
        f();
      }
      done_ = true;
    });
    // Either it ends or it enters a pause.
    eventually([&] { return done_ || clock->waitsStarted() > waits; }, 20'000);
  }
  bool taskThreadDone() const { return done_; }
  // Ends the pauses of the task thread until it is done (bounded), then joins it.
  bool finishTaskThread() {
    SlotUnlock unlock;
    const bool ended = eventually(
        [&] {
          if (!done_) clock->advanceWaiting(50);
          return done_.load();
        },
        20'000);
    if (!ended) clock->advance(600'000);
    thread_.join();
    return ended;
  }
  // Runs f on a task thread and checks that it ends exactly when ms of slot clock have passed.
  void expectPauseOf(int64_t ms, std::function<void()> f) {
    startTaskThread(std::move(f));
    EXPECT_FALSE(taskThreadDone());
    {
      SlotUnlock unlock;
      clock->advance(ms - 1);
      EXPECT_FALSE(eventually([&] { return done_.load(); }, 50));
      clock->advance(1);
      EXPECT_TRUE(eventually([&] { return done_.load(); }, 20'000));
    }
    finishTaskThread();
  }
  // f on a task thread, to its end.
  bool onTaskThread(std::function<void()> f) {
    startTaskThread(std::move(f));
    return finishTaskThread();
  }

 private:
  std::thread::id previousWindow_;
  std::vector<std::shared_ptr<SkillTemplate>> templates_;
  std::thread thread_;
  std::atomic<bool> done_{false};
};

}  // namespace qel::test
