// The character paint's layers: camera, pose steps and their effects, travelling effects, one-shot
// effects, the type-7 icon and the pet attacks on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/Log.h"
#include "render/mFont.h"
#include "world/AnimationPetAttack.h"
#include "world/CharPaintTestSupport.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"
#include "world/Mob.h"
#include "world/SkillInfoPaint.h"
#include "world/SkillPaint.h"

namespace qel::test {
namespace {

// The body of a dressed character standing at (x, y) on frame 0 facing right: weapon, leg, body,
// head (standing: the head over the body).
std::vector<Shot> standingBody(int x, int y) {
  return {{401, x - 9, y - 45}, {201, x - 7, y - 7}, {301, x - 11, y - 15}, {100, x - 10, y - 32}};
}

std::shared_ptr<SkillInfoPaint> step(int status, int eff0, int dx, int dy) {
  auto s = std::make_shared<SkillInfoPaint>();
  s->status = status;
  s->effS0Id = eff0;
  s->e0dx = dx;
  s->e0dy = dy;
  return s;
}

using CharPaintEntryTest = CharPaintTest;

TEST_F(CharPaintEntryTest, TheCameraHasNoMarginButThirtyPixelsBelow) {
  struct Case {
    int x, y;
    bool painted;
  } cases[] = {{-1, 100, false}, {0, 100, true},   {400, 100, true}, {401, 100, false},
               {100, -1, false}, {100, 330, true}, {100, 331, false}};
  for (const auto& k : cases) {
    auto c = dressed(1, k.x, k.y);
    c->paint(g);
    EXPECT_EQ(!shots().empty(), k.painted) << k.x << "," << k.y;
  }
  camera(50, 20);
  auto c = dressed(1, 49, 100);
  c->paint(g);
  EXPECT_TRUE(shots().empty());
  c->cx = 450;
  c->paint(g);
  EXPECT_EQ(shots().size(), 4u);
}

TEST_F(CharPaintEntryTest, APoseOffCameraEndsAtOnceAndKeepsItsSkillEffects) {
  efsTemplate(0, 3);
  auto c = dressed(1, -50, 100);
  auto sp = std::make_shared<SkillPaint>();
  sp->skillStand = {step(0, 1, 0, 0), step(1, 0, 0, 0), step(0, 0, 0, 0)};
  c->skillPaint = sp;
  c->indexSkill = 1;
  c->hitPaints.push_back(std::make_shared<EffectPaint>());
  c->effOneShot = GameScr::efsAt(0);
  c->indexEffOneShot = 1;
  c->effTask = GameScr::efsAt(0);
  c->indexEffTask = 0;
  c->effSkill0 = GameScr::efsAt(0);
  c->indexEffSkill0 = 2;
  c->paint(g);
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(c->indexSkill, 3);
  EXPECT_FALSE(c->skillPaint);
  EXPECT_TRUE(c->hitPaints.empty());
  EXPECT_FALSE(c->effOneShot);
  EXPECT_FALSE(c->effTask);
  EXPECT_EQ(c->indexEffOneShot, -1);
  EXPECT_EQ(c->indexEffTask, -1);
  EXPECT_EQ(c->effSkill0, GameScr::efsAt(0));
  EXPECT_EQ(c->indexEffSkill0, 2);
}

TEST_F(CharPaintEntryTest, StateFifteenAndAPendingFastMoveShowNoBody) {
  auto c = dressed(1, 100, 100);
  c->statusMe = 15;
  c->paint(g);
  EXPECT_TRUE(shots().empty());
  c->statusMe = 1;
  c->moveFast = std::array<int16_t, 3>{1, 0, 0};
  c->paint(g);
  EXPECT_TRUE(shots().empty());
  c->moveFast = std::array<int16_t, 3>{0, 0, 0};
  c->paint(g);
  EXPECT_EQ(shots(), standingBody(100, 100));
}

TEST_F(CharPaintEntryTest, PoseStepsSetTheFrameAndPlayTheirEffects) {
  // Template 0: frames 900, 901, 902, each 1 right and 2 down.
  efsTemplate(0, 3, 0, 900, 1, 2);
  pics({900, 901, 902});
  for (int dir : {1, -1}) {
    auto c = dressed(1, 100, 100);
    c->cdir = dir;
    auto sp = std::make_shared<SkillPaint>();
    // Step 1 names no effect: the one of step 0 plays on with the x offset already taken; its
    // y offset was 0, so it is read again.
    sp->skillStand = {step(1, 1, 10, 0), step(0, 0, 20, 7)};
    c->castSkill(sp, 0);
    c->skillPaint = sp;
    c->indexSkill = 0;
    c->paint(g);
    EXPECT_EQ(c->cf, 1);
    auto s = shots();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), shot(900, 100 + dir * 11, 102, 3, dir == -1)) << dir;
    c->paint(g);
    EXPECT_EQ(c->cf, 0);
    s = shots();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), shot(901, 100 + dir * 11, 109, 3, dir == -1)) << dir;
    // The pose is over: the plain body; the effect waits at its last frame for the next pose.
    c->paint(g);
    EXPECT_EQ(c->indexSkill, 2);
    EXPECT_EQ(ids(shots()), ids(standingBody(100, 100)));
    EXPECT_EQ(c->effSkill0, GameScr::efsAt(0));
    EXPECT_EQ(c->indexEffSkill0, 2);
  }
}

TEST_F(CharPaintEntryTest, TravellingEffectsShowTheHitOnce) {
  efsTemplate(0, 2, 0, 920);
  efsTemplate(49, 1, 0, 930);
  pics({920, 921});
  struct Case {
    const char* name;
    int mobTemplate;  // -1: a character target
    int hp;
    int charId;
    bool splash, hurt;
  } cases[] = {
      {"monster", 5, 10, 0, true, true},      {"monster 98", 98, 10, 0, false, true},
      {"monster 99", 99, 10, 0, false, true}, {"dead monster", 5, 0, 0, true, false},
      {"character", -1, 0, 5, true, true},    {"negative id", -1, 0, -5, true, false},
  };
  for (const auto& k : cases) {
    GameScr::resetSplashes();
    auto c = dressed(1, 100, 100);
    c->cdir = -1;
    auto e = std::make_shared<EffectPaint>();
    e->effCharPaint = GameScr::efsAt(0);
    std::shared_ptr<Mob> m;
    std::shared_ptr<Char> t;
    if (k.mobTemplate >= 0) {
      m = std::make_shared<Mob>();
      m->templateId = k.mobTemplate;
      m->hp = k.hp;
      m->status = 2;
      m->x = 150;
      m->y = 120;
      m->h = 20;
      e->eMob = m;
    } else {
      t = character(k.charId, 150, 120, false);
      t->charID = k.charId;
      e->eChar = t;
    }
    c->hitPaints = {e};
    c->paint(g);
    auto s = shots();
    ASSERT_FALSE(s.empty()) << k.name;
    EXPECT_EQ(s.back(), shot(920, 150, 120, 33)) << k.name;
    const auto& sp = GameScr::st();
    EXPECT_EQ(sp.splashState[0] == 0, k.splash) << k.name;
    // At half the target's height: 20 for the monster, 32 for the character.
    const int half = m ? 10 : 16;
    if (k.splash) {
      EXPECT_EQ((std::array{sp.splashX[0], sp.splashY[0], sp.splashDir[0]}),
                (std::array{150, 120 - half, -1}))
          << k.name;
    }
    if (m) {
      EXPECT_EQ(m->status == 7 && m->hurtTimer == 4, k.hurt) << k.name;
      EXPECT_EQ(m->injureBy, c) << k.name;
    } else {
      EXPECT_EQ(
          t->attackPoseTimer == 4 && t->indexEffOneShot == 0 && t->effOneShot == GameScr::efsAt(49),
          k.hurt)
          << k.name;
    }
    // The hit shows once; the last frame empties the element.
    GameScr::resetSplashes();
    c->paint(g);
    EXPECT_EQ(shots().back().id, 921) << k.name;
    EXPECT_EQ(GameScr::st().splashState[0], -1) << k.name;
    EXPECT_FALSE(c->hitPaints[0]) << k.name;
  }
}

TEST_F(CharPaintEntryTest, OneShotEffectsAdvanceOnEvenTicksAndTheTypeSevenIconByCount) {
  efsTemplate(0, 2, 0, 910, 3, -4);
  pics({910, 911});
  auto c = dressed(1, 100, 100);
  c->effOneShot = GameScr::efsAt(0);
  c->indexEffOneShot = 0;
  const int expected[] = {910, 910, 911, 911, -1};
  for (int t = 1; t <= 5; ++t) {
    tick(t);
    c->paint(g);
    auto s = shots();
    const bool shown = expected[t - 1] >= 0;
    EXPECT_EQ(s.size(), shown ? 5u : 4u) << t;
    if (shown) {
      EXPECT_EQ(s.back(), shot(expected[t - 1], 103, 96, 3)) << t;
    }
  }
  EXPECT_EQ(c->indexEffOneShot, -1);
  EXPECT_FALSE(c->effOneShot);

  pics({1366, 1367, 1368, 1369, 1370});
  struct Case {
    int count, tick, id;
  } cases[] = {{0, 0, 1366}, {1, 0, 1366}, {2, 0, 1367}, {3, 0, 1367},
               {4, 0, 1368}, {7, 0, 1368}, {8, 0, 1369}, {8, 1, 1370}};
  c->stunnedThisFrame = true;
  for (const auto& k : cases) {
    c->count = k.count;
    tick(k.tick);
    c->paint(g);
    auto s = shots();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), shot(k.id, 100, 100 - c->chh, 3)) << k.count << " " << k.tick;
  }
}

// A one-shot effect without the frame it is at (no frames, past its frames, a missing frame)
// ends quietly; the rest of the character still paints.
TEST_F(CharPaintEntryTest, OneShotEffectsWithoutTheirFrameEnd) {
  pics({1366});
  struct Case {
    const char* name;
    int frames, index;
    bool missingFirst;
  } cases[] = {{"no frames", 0, 0, false},
               {"past the frames", 2, 5, false},
               {"a missing frame", 2, 0, true}};
  for (const auto& k : cases) {
    efsTemplate(0, k.frames);
    if (k.missingFirst) GameScr::st().efs[0]->arrEfInfo[0].reset();
    auto c = dressed(1, 100, 100);
    c->effOneShot = GameScr::efsAt(0);
    c->indexEffOneShot = k.index;
    c->effTask = GameScr::efsAt(0);
    c->indexEffTask = k.index;
    c->stunnedThisFrame = true;
    c->count = 0;
    tick(0);
    EXPECT_NO_THROW(c->paint(g)) << k.name;
    EXPECT_FALSE(c->effOneShot) << k.name;
    EXPECT_FALSE(c->effTask) << k.name;
    EXPECT_EQ(c->indexEffOneShot, -1) << k.name;
    EXPECT_EQ(c->indexEffTask, -1) << k.name;
    auto s = shots();
    ASSERT_FALSE(s.empty()) << k.name;
    EXPECT_EQ(s.back(), shot(1366, 100, 100 - c->chh, 3)) << k.name;
  }
}

TEST_F(CharPaintEntryTest, PetAttacksOnTopPlayOnceAndTheStopHidesThoseBefore) {
  pics({3, 4, 5, 6, 29830});
  auto c = dressed(1, 100, 100);
  auto target = character(2, 140, 130);
  auto a = std::make_shared<AnimationPetAttack>(target, c, 3, 5, 2, 0, 0, 0, true);
  c->effectAttack.addElement(a);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    c->paintEffAttack(g, 1);
    for (const auto& s : shots()) {
      seen.push_back(s.id);
      EXPECT_EQ(s, shot(s.id, 140, 105, 3));
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 4, 5, 5}));
  EXPECT_TRUE(c->effectAttack.isEmpty());

  // Walked from the last: the stop at 29830 hides the first on layer 0, not on layer 1.
  auto first = std::make_shared<AnimationPetAttack>(target, c, 3, 5, 1, 0, 0, 0, true);
  auto stop = std::make_shared<AnimationPetAttack>(target, c, 29830, 29840, 1, 0, 0, 0, true);
  c->effectAttack.addElement(first);
  c->effectAttack.addElement(stop);
  c->paintEffAttack(g, 0);
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(first->countTick, 0);
  c->cdir = -1;
  c->paintEffAttack(g, 1);
  auto s = shots();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0], shot(4, 140, 105, 3, true));
  // A tick speed of 0 counts as 1.
  first->tickSpeed = 0;
  c->effectAttack.removeElement(stop);
  c->paintEffAttack(g, 1);
  EXPECT_EQ(ids(shots()), std::vector<int>{5});
}

TEST_F(CharPaintEntryTest, AHitWithoutFramesEndsAndTheOthersPaint) {
  efsTemplate(0, 2, 0, 920);
  pics({920, 921});
  auto c = dressed(1, 100, 100);
  auto target = std::make_shared<Mob>();
  target->x = 150;
  target->y = 120;
  auto hit = [&](std::shared_ptr<EffectCharPaint> paint, int index) {
    auto e = std::make_shared<EffectPaint>();
    e->effCharPaint = std::move(paint);
    e->index = index;
    e->eMob = target;
    return e;
  };
  c->hitPaints = {hit(std::make_shared<EffectCharPaint>(), 0), hit(nullptr, 0),
                  hit(GameScr::efsAt(0), 5), hit(GameScr::efsAt(0), 0)};
  ASSERT_NO_THROW(c->paint(g));
  EXPECT_FALSE(c->hitPaints[0]);
  EXPECT_FALSE(c->hitPaints[1]);
  EXPECT_FALSE(c->hitPaints[2]);
  ASSERT_TRUE(c->hitPaints[3]);
  auto s = shots();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back(), shot(920, 150, 120, 33));
  c->paint(g);  // its last frame ends it
  EXPECT_FALSE(c->hitPaints[3]);
}

TEST_F(CharPaintEntryTest, TheNameIsDrawnOverTheBodysPictures) {
  // 24 x 24 part pictures at zero offsets: the weapon reaches from 45 above the feet, across
  // the name's line at its place above the head.
  auto c = dressed(1, 100, 200);
  for (const auto& p : GameScr::st().parts)
    if (p)
      for (const auto& i : p->pi)
        if (i) pics({i->id}, 24, 24);
  c->paintName = true;
  c->cName = "Ann";
  batch.clear();
  c->paint(g);
  const std::vector<Recorded> items = batch.items;
  const auto name = std::find_if(items.begin(), items.end(), [](const Recorded& r) {
    return r.kind == Recorded::Kind::text && r.text == "Ann";
  });
  ASSERT_NE(name, items.end());
  EXPECT_EQ(name->y, 200 - (37 + mFont::tahoma_7().fontHeight));
  const auto body = standingBody(100, 200);
  ASSERT_EQ(ids(shots()), ids(body));
  // Every part picture came before the name.
  for (auto it = name; it != items.end(); ++it)
    for (const auto& [id, img] : pics_)
      EXPECT_FALSE(it->kind == Recorded::Kind::quad && img->texture && it->texture == img->texture)
          << "picture " << id << " drawn over the name";
}

TEST_F(CharPaintEntryTest, AFailedSectionIsPrintedOnceAndTheOtherLayersGoOn) {
  efsTemplate(0, 2, 0, 910);
  pics({910});
  auto c = dressed(1, 100, 100);
  c->effOneShot = GameScr::efsAt(0);
  c->indexEffOneShot = 0;
  auto sp = std::make_shared<SkillPaint>();
  sp->skillStand = {step(0, 77, 0, 0)};  // no effect template 77
  c->skillPaint = sp;
  tick(1);  // the one-shot effect stays on its frame
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    c->paint(g);
    EXPECT_EQ(ids(shots()), std::vector<int>{910}) << i;  // the one-shot effect still plays
  }
  EXPECT_EQ(c->indexSkill, 0);  // the failed step is not advanced
  c->skillPaint.reset();
  c->paint(g);
  sp->skillStand = {step(0, 77, 0, 0)};
  c->skillPaint = sp;
  c->paint(g);
  std::string out = log.out();
  size_t n = 0;
  for (size_t p = out.find("loi paint charskill"); p != std::string::npos;
       p = out.find("loi paint charskill", p + 1))
    ++n;
  EXPECT_EQ(n, 2u);  // once, and once again after a paint that succeeded
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// Restores the shown slot.
struct ShownSlotScope {
  explicit ShownSlotScope(int k) : before(QEL::shownSlot()) { QEL::setShownSlot(k); }
  ~ShownSlotScope() { QEL::setShownSlot(before); }
  int before;
};

TEST_F(CharPaintEntryTest, AHiddenSlotStepsTheOwnPoseEndsOthersAndDropsItsPetAttacks) {
  pics({3, 4, 5});
  Char& me = ownDressed(100, 100);
  auto other = dressed(2, 150, 100);
  auto pose = [] {
    auto sp = std::make_shared<SkillPaint>();
    sp->skillStand = {step(0, 0, 0, 0), step(1, 0, 0, 0), step(0, 0, 0, 0)};
    return sp;
  };
  for (Char* c : {&me, other.get()}) {
    c->skillPaint = pose();
    c->indexSkill = 0;
    c->effectAttack.addElement(
        std::make_shared<AnimationPetAttack>(other, other, 3, 5, 1, 0, 0, 0, true));
  }
  {
    ShownSlotScope hidden(slot.number() + 1);
    GameScr::gI().update();
    // The own pose steps on without a paint (the update strikes at its hit step); another
    // character's pose ends as off camera.
    EXPECT_TRUE(me.skillPaint);
    EXPECT_EQ(me.indexSkill, 1);
    for (int i = 0; i < 4; ++i) GameScr::gI().update();
  }
  // The own pose ran to its end; the other's was ended at once.
  EXPECT_FALSE(me.skillPaint);
  EXPECT_EQ(other->indexSkill, 3);
  for (Char* c : {&me, other.get()}) {
    EXPECT_FALSE(c->skillPaint);
    EXPECT_TRUE(c->effectAttack.isEmpty());
  }
  // Shown again: nothing is ended by the update, and the paint plays as before.
  ShownSlotScope shown(slot.number());
  me.skillPaint = pose();
  me.indexSkill = 0;
  me.effectAttack.addElement(
      std::make_shared<AnimationPetAttack>(other, other, 3, 5, 1, 0, 0, 0, true));
  GameScr::gI().update();
  EXPECT_TRUE(me.skillPaint);
  EXPECT_EQ(me.effectAttack.size(), 1);
  me.paint(g);
  EXPECT_EQ(me.indexSkill, 1);
  me.paintEffAttack(g, 1);
  EXPECT_EQ(ids(shots()).back(), 4);
}

}  // namespace
}  // namespace qel::test
