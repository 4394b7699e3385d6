// The reader thread changes the map's monsters and characters and starts other characters'
// skills while the window thread runs the updates (target choice, attack timing and hits) and
// the auto-play worker reads the own targets, every one under the slot lock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "world/Mob.h"
#include "world/MoveTestSupport.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"

namespace qel {
namespace {

std::shared_ptr<SkillPaint> pose(int frames) {
  auto p = std::make_shared<SkillPaint>();
  p->id = 1;
  p->skillStand.resize(static_cast<size_t>(frames));
  p->skillfly.resize(static_cast<size_t>(frames));
  return p;
}

TEST(CombatThreadsTest, TheReaderChangesTheWorldWhileTheWindowFightsAndTheWorkerReads) {
  test::TempHome home;
  ManualClockScope clock;
  Slot slot(0);
  test::WindowThreadScope window;
  auto skillTemplate = std::make_shared<SkillTemplate>();
  {
    test::SlotLock lock(slot);
    test::drawMap({std::string(40, '.'), std::string(40, '.'), std::string(40, '#')});
    test::setCanvasSize(400, 120);
    auto& s = GameScr::st();
    for (int i = 0; i < 10; ++i) s.efs.push_back(std::make_shared<EffectCharPaint>());
    skillTemplate->type = 1;
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skill->dx = 80;
    skill->dy = 40;
    skill->maxFight = 4;
    skillTemplate->skills.push_back(skill);
    for (int i = 0; i < 4; ++i) {
      auto c = std::make_shared<Char>();
      c->charID = -2 - i;
      c->cx = 120 + 30 * i;
      c->cy = 48;
      c->statusMe = 1;
      c->cHP = c->cMaxHP = 1000;
      s.vCharInMap.addElement(c);
    }
    Char& me = Char::gI();
    me.cx = 100;
    me.cy = 48;
    me.statusMe = 1;
    me.cHP = me.cMaxHP = 1000;
    me.myskill = skill;
  }
  constexpr int kRounds = 300;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    nameThread("reader");
    SlotBinding bind(slot);
    for (int k = 0; k < kRounds; ++k) {
      test::SlotLock lock(slot);
      auto& s = GameScr::st();
      if (k % 3 == 0) {
        auto m = std::make_shared<Mob>();
        m->x = 90 + (k * 13) % 60;
        m->y = 48;
        m->status = 3;
        m->mobId = static_cast<int16_t>(k);
        s.vMob.addElement(m);
      } else if (k % 3 == 1 && s.vMob.size() > 2) {
        s.vMob.removeElementAt(0);
      } else if (!s.vMob.isEmpty()) {
        s.vMob.elementAt(s.vMob.size() - 1)->status = k % 2;
      }
      // Another character's skill starts, with the targets the server reported.
      auto c = s.vCharInMap.elementAt(k % s.vCharInMap.size());
      c->mobFocus = s.vMob.isEmpty() ? nullptr : s.vMob.elementAt(0);
      c->attMobs = s.vMob.snapshot();
      c->castSkill(pose(3 + k % 4), 0);
      // The own character starts one of its own now and then.
      if (k % 5 == 0 && !Char::gI().skillPaint) Char::gI().castSkill(pose(3), 0);
    }
    done = true;
  });
  std::atomic<int> seen{0};  // reads of a set target (how many depends on the timing)
  std::thread worker([&] {
    nameThread("auto");
    SlotBinding bind(slot);
    while (!done) {
      {
        test::SlotLock lock(slot);
        const Char& me = Char::gI();
        if (me.mobFocus || me.charFocus) seen.fetch_add(1);
      }
      std::this_thread::yield();
    }
  });
  int round = 0;
  while (!done && round < 100'000) {
    {
      test::SlotLock lock(slot);
      GameScr::updateChars();
      // The painter advances every animation's frame.
      Char::gI().indexSkill++;
      for (const auto& c : GameScr::st().vCharInMap.snapshot()) c->indexSkill++;
      SendQueue::gI().clear();
    }
    clock->advance(50);
    ++round;
  }
  test::finishesWithin(60'000, "the reader", [&] { reader.join(); });
  test::finishesWithin(60'000, "the worker", [&] { worker.join(); });
  test::locked(slot, [&] {
    // The characters refer to each other and to the monsters; the references go with the test.
    for (const auto& c : GameScr::st().vCharInMap.snapshot()) {
      c->mobFocus.reset();
      c->attMobs.reset();
      c->hitPaints.clear();
    }
    Char::gI().hitPaints.clear();
  });
}

}  // namespace
}  // namespace qel
