// The fast monster attack on the manual clock: the granted square (area and whole map), the
// monsters and own states that are passed over, the jump, the focus and command 119, one
// monster per step, the pause between attacks and the index kept per map.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "handlers/HandlerTestSupport.h"
#include "screen/GameScr.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/ServerEffect.h"

namespace qel::test {
namespace {

class FastAttackTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    reset();
  }
  // The grant on a square of half side 300 around (1000, 500), the own character standing
  // there with nothing focused, no monster yet.
  static void reset() {
    auto& s = scr();
    s.vMob.removeAllElements();
    s.isFullView = true;
    s.isAllmap = false;
    s.auto_ = 1;
    s.pointCenterX = 1000;
    s.pointCenterY = 500;
    s.rangeSearch = 300;
    s.lastFastMobIndex = -1;
    s.lastFastAttackTime.reset();
    s.efs.assign(142, nullptr);
    s.efs[141] = std::make_shared<EffectCharPaint>();
    me().cx = 1000;
    me().cy = 500;
    me().cHP = 100;
    me().statusMe = 1;
    me().mobFocus.reset();
    me().npcFocus.reset();
    me().charFocus.reset();
    Effect2::st().vEffect2.removeAllElements();
  }
  static std::shared_ptr<Mob> mob(int id, int x, int y, int status = 5, int levelBoss = 0) {
    auto m = std::make_shared<Mob>();
    m->mobId = static_cast<int16_t>(id);
    m->xFirst = x;
    m->yFirst = y;
    m->status = status;
    m->levelBoss = static_cast<int16_t>(levelBoss);
    scr().vMob.addElement(m);
    return m;
  }
  // One step; the ids of the monsters it attacked (command 119).
  static std::vector<int> step() {
    std::vector<int> ids;
    for (const Sent& m : requestsOf([] { GameScr::stepFastAttack(); }))
      if (m.command == 119 && m.payload.size() == 1) ids.push_back(m.payload[0]);
    return ids;
  }
  // The focus let go, as the own character's update does once the monster is hit.
  static void releaseFocus() { me().mobFocus.reset(); }
};

TEST_F(FastAttackTest, WhatOneStepAttacks) {
  struct Case {
    const char* what;
    std::function<void()> set;
    int dx, dy, status, levelBoss;
    bool attacked;
  };
  const Case cases[] = {
      {"inside the square", [] {}, 299, -299, 5, 0, true},
      {"exactly the half side across", [] {}, 300, 0, 5, 0, false},
      {"exactly the half side down", [] {}, 0, -300, 5, 0, false},
      {"state 0", [] {}, 10, 10, 0, 0, false},
      {"state 1", [] {}, 10, 10, 1, 0, false},
      {"state 2", [] {}, 10, 10, 2, 0, true},
      {"a beast", [] {}, 10, 10, 5, 3, false},
      {"a leader", [] {}, 10, 10, 5, 2, true},
      {"own state 14", [] { me().statusMe = 14; }, 10, 10, 5, 0, false},
      {"own hit points 0", [] { me().cHP = 0; }, 10, 10, 5, 0, false},
      {"a monster focused", [] { me().mobFocus = std::make_shared<Mob>(); }, 10, 10, 5, 0, false},
      {"an NPC focused", [] { me().npcFocus = std::make_shared<Npc>(); }, 10, 10, 5, 0, false},
      {"a player focused", [] { me().charFocus = std::make_shared<Char>(); }, 10, 10, 5, 0, false},
      {"auto-fight off", [] { scr().auto_ = 0; }, 10, 10, 5, 0, false},
      // Area mode measures from the granted centre, not from the own character.
      {"the character away from the centre", [] { me().cx = 5000; }, 10, 10, 5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    c.set();
    const auto m = mob(7, 1000 + c.dx, 500 + c.dy, c.status, c.levelBoss);
    const std::vector<int> ids = step();
    EXPECT_EQ(ids, c.attacked ? std::vector<int>{7} : std::vector<int>{});
    if (!c.attacked) continue;
    EXPECT_EQ(me().cx, m->xFirst);
    EXPECT_EQ(me().cy, m->yFirst);
    EXPECT_EQ(me().cxSend, m->xFirst);
    EXPECT_EQ(me().cySend, m->yFirst);
    EXPECT_EQ(me().statusMe, 4);
    EXPECT_EQ(me().mobFocus, m);
    // The jump's effect where the character left and where it landed.
    ASSERT_EQ(Effect2::st().vEffect2.size(), 2);
    auto from = std::dynamic_pointer_cast<ServerEffect>(Effect2::st().vEffect2.elementAt(0));
    auto to = std::dynamic_pointer_cast<ServerEffect>(Effect2::st().vEffect2.elementAt(1));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(to->x, m->xFirst);
    EXPECT_EQ(to->y, m->yFirst);
    EXPECT_EQ(from->loopCount, 2);
  }
}

TEST_F(FastAttackTest, TheWholeMapIsMeasuredFromTheCharacterWithAHalfSideOf700) {
  scr().isAllmap = true;
  scr().rangeSearch = 400;  // the granted radius that made it whole-map
  scr().pointCenterX = 0;
  me().cx = 3000;
  mob(3, 3700, 500);
  mob(4, 3699, 500);
  EXPECT_EQ(step(), std::vector<int>{4});
  EXPECT_EQ(scr().rangeSearch, 700);
}

TEST_F(FastAttackTest, OneMonsterPerStepAndNoSecondAttackWithin2000Ms) {
  mob(10, 1000, 500);
  mob(11, 1010, 500);
  mob(12, 1020, 500);
  // A fresh map: the first monster at once.
  EXPECT_EQ(step(), std::vector<int>{10});
  EXPECT_TRUE(step().empty());  // still focused
  releaseFocus();
  clock.clock().advance(1999);
  EXPECT_TRUE(step().empty());
  clock.clock().advance(1);
  // The one last attacked is passed over.
  EXPECT_EQ(step(), std::vector<int>{11});
  releaseFocus();
  clock.clock().advance(2000);
  EXPECT_EQ(step(), std::vector<int>{10});
  // A map entry forgets the index: one monster on the next map is attacked.
  GameScr::resetAllvector();
  EXPECT_EQ(scr().lastFastMobIndex, -1);
  releaseFocus();
  mob(20, 1000, 500);
  clock.clock().advance(2000);
  EXPECT_EQ(step(), std::vector<int>{20});
}

TEST_F(FastAttackTest, AMissingJumpPictureDoesNotHoldTheAttackBack) {
  scr().efs.clear();
  mob(5, 1000, 500);
  EXPECT_EQ(step(), std::vector<int>{5});
  EXPECT_EQ(Effect2::st().vEffect2.size(), 0);
}

}  // namespace
}  // namespace qel::test
