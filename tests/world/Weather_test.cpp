// Weather over the map (falling flags and snow) and pet attack animations, frame by frame with
// a seeded generator.
#include <gtest/gtest.h>

#include "world/AnimateEffect.h"
#include "world/AnimationPetAttack.h"
#include "world/EffectTestSupport.h"
#include "world/Mob.h"

namespace qel {
namespace {

class WeatherTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Res::r().setSeed(99);
  }
  static std::vector<std::shared_ptr<Position>> particles(const AnimateEffect& e) {
    return e.list.snapshot();
  }
  // The frame of a strip of frames of height h that a quad shows.
  static int frameOf(const Recorded& q, int h, int frames) {
    float v = std::min({q.v[0].v, q.v[1].v, q.v[2].v, q.v[3].v});
    return static_cast<int>(v * h * frames + 0.5f) / h;
  }
};

TEST_F(WeatherTest, FlagsAreAlwaysTenAndSnowTakesItsCount) {
  for (int count : {0, 3, 50}) {
    AnimateEffect flags(1, 1, count);
    EXPECT_EQ(flags.number, 10);
    EXPECT_EQ(flags.list.size(), 10);
  }
  for (int count : {0, -5}) {
    AnimateEffect snow(3, 1, count);
    EXPECT_EQ(snow.list.size(), 0);
    snow.update();
    snow.paint(g);
    EXPECT_TRUE(drawn().empty());
  }
  camera(600, 40);
  AnimateEffect snow(3, 1, 40);
  ASSERT_EQ(snow.list.size(), 40);
  for (const auto& p : particles(snow)) {
    EXPECT_EQ(p->x % 50, 0);
    EXPECT_GE(p->x, (600 - 20) * 10);
    EXPECT_LE(p->x, (600 - 20 + kViewW + 35) * 10);
    EXPECT_GE(p->y, (40 - 20) * 10);
    EXPECT_LT(p->y, (40 - 20 + kViewH) * 10);
    EXPECT_GE(p->layer, 0);
    EXPECT_LE(p->layer, 2);
    EXPECT_TRUE(p->phaseLimit == 16 || p->phaseLimit == 20 || p->phaseLimit == 24);
    EXPECT_TRUE(p->v == -1 || p->v == 0);
    EXPECT_LT(p->phase, p->phaseLimit);
  }
  // Any other type holds particles that are neither moved nor drawn.
  AnimateEffect other(2, 1, 5);
  auto before = particles(other)[0]->y;
  other.update();
  other.paint(g);
  EXPECT_EQ(particles(other)[0]->y, before);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(WeatherTest, FlagFrameIsTheFifthOfItsPhase) {
  AnimateEffect flags(1, 1, 10);
  auto p = particles(flags)[0];
  p->phaseLimit = 20;
  p->phase = 0;
  p->x = 200 * 10;
  p->y = 100 * 10;
  p->v = 0;
  p->layer = 3;
  std::vector<int> frames;
  for (int i = 0; i < 7; ++i) {
    flags.paint(g);
    auto q = drawn();
    ASSERT_EQ(q.size(), 10u);
    EXPECT_EQ(q[0].bounds().w, 16);
    EXPECT_EQ(q[0].bounds().h, 10);
    frames.push_back(frameOf(q[0], 10, 4));
    flags.update();
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(p->y, 107 * 10);
  // A whole cycle comes back to phase 0.
  for (int i = 0; i < 13; ++i) flags.update();
  EXPECT_EQ(p->phase, 0);
}

TEST_F(WeatherTest, FlagsLeavingTheViewComeBackNearItsTop) {
  camera(1000, 500);
  AnimateEffect flags(1, 1, 10);
  auto drift = particles(flags)[0], fall = particles(flags)[1];
  drift->v = -1;
  drift->x = (1000 - kViewW / 2) * 10;  // at cmx - hw: the next step takes it past
  drift->y = 600 * 10;
  fall->layer = 1;
  fall->x = 1100 * 10;
  fall->y = (500 + kViewH - 2 * 40) * 10;  // at the fall limit of layer 1
  flags.update();
  for (const auto& p : {drift, fall}) {
    EXPECT_GE(p->x, (1000 - 20) * 10);
    EXPECT_GE(p->y, (500 - kViewH / 2) * 10);
    EXPECT_LT(p->y, (500 - kViewH / 2 + kViewH) * 10);
  }
  EXPECT_EQ(drift->v, -1);  // drift and phase stay
}

TEST_F(WeatherTest, SnowParallaxWrapAndLayers) {
  camera(600, 0);
  AnimateEffect snow(3, 1, 3);
  auto ps = particles(snow);
  for (int layer = 0; layer < 3; ++layer) {
    ps[static_cast<size_t>(layer)]->layer = layer;
    ps[static_cast<size_t>(layer)]->y = 100 * 10;
    ps[static_cast<size_t>(layer)]->x = 850 * 10;
  }
  ps[1]->x = 500 * 10;
  snow.update();
  // Falls and drifts by its layer; layer 2 has no parallax, layer 1 is pushed by 100 px and
  // layer 0 by 200 px, and they wrap to stay over the view.
  EXPECT_EQ(ps[2]->y, 1000 + 15);
  EXPECT_EQ(ps[2]->x, 8500 + 6);
  EXPECT_EQ(ps[1]->x, 5000 + 4);                       // 100 + 500 >= 600 - 10
  EXPECT_EQ(ps[0]->x, 8500 + 2 - (kViewW + 20) * 10);  // 200 + 850 > 600 + 400 + 10
  ps[1]->x = 480 * 10;
  snow.update();
  EXPECT_EQ(ps[1]->x, 4800 + 4 + (kViewW + 20) * 10);  // 100 + 480 < 600 - 10
  for (int i = 0; i < 200; ++i) {
    snow.update();
    for (const auto& p : ps) {
      const int parallax = ((2 - p->layer) * 600 * 20) / 120;
      EXPECT_GE(parallax + p->x / 10, 600 - 10);
      EXPECT_LE(parallax + p->x / 10, 600 + kViewW + 10);
    }
  }
  // Layer 0 is not drawn; the others are drawn mirrored with their layer's frame.
  for (int layer = 0; layer < 3; ++layer) {
    ps[static_cast<size_t>(layer)]->layer = layer;
    ps[static_cast<size_t>(layer)]->x = 700 * 10;
    ps[static_cast<size_t>(layer)]->y = 50 * 10;
  }
  snow.paint(g);
  auto q = drawn();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].bounds().x, 100 + 700 - 600);  // layer 1, shifted by 100
  EXPECT_EQ(q[1].bounds().x, 700 - 600);
  EXPECT_EQ(frameOf(q[0], 5, 3), 1);
  EXPECT_EQ(frameOf(q[1], 5, 3), 2);
  EXPECT_TRUE(mirrored(q[0]));
  // The paint works in screen space and leaves the view's clip set.
  EXPECT_EQ(g.getTranslateX(), 0);
  EXPECT_EQ(context.clipY, -200);
  EXPECT_EQ(context.clipH, kViewH + 200);
}

TEST_F(WeatherTest, SnowWithoutItsPictureDrawsNothing) {
  auto& s = AnimateEffect::st();
  s.imgTuyet.reset();
  s.imgSnow.reset();
  AnimateEffect snow(3, 1, 5);
  snow.update();
  snow.paint(g);
  EXPECT_TRUE(drawn().empty());
}

class PetAttackTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (int id = 3; id <= 13; ++id) icon(id, id, 2);  // width names the image
    master = character(1, 0, 0);
    victim = character(2, 100, 80);
  }
  std::shared_ptr<AnimationPetAttack> attack(int start, int end, int speed, bool onTop = false) {
    return std::make_shared<AnimationPetAttack>(victim, master, start, end, speed, 0, 0, 0, onTop);
  }
  std::vector<int> images(const std::function<bool()>& step, int most) {
    std::vector<int> out;
    for (int i = 0; i < most; ++i) {
      const bool on = step();
      auto q = drawn();
      if (!on) break;
      out.push_back(q.empty() ? 0 : static_cast<int>(q[0].bounds().w));
    }
    return out;
  }
  std::shared_ptr<Char> master, victim;
};

TEST_F(PetAttackTest, EachImageForItsTicksThenTheEnd) {
  auto a = attack(10, 12, 2);
  EXPECT_EQ(images([&] { return a->paint(g); }, 10), (std::vector<int>{10, 11, 11, 12, 12}));
  EXPECT_EQ(a->countTick, 6);
  for (int speed : {0, -3}) {
    auto b = attack(10, 12, speed);
    EXPECT_EQ(images([&] { return b->paint(g); }, 10), (std::vector<int>{11, 12})) << speed;
  }
}

TEST_F(PetAttackTest, PlacementFacingAndEnds) {
  auto a = attack(10, 12, 1);
  master->cdir = 1;
  a->paint(g);
  auto q = drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().x, 100 - 11 / 2);  // image 11, centred
  EXPECT_EQ(q[0].bounds().w, 11);
  EXPECT_EQ(q[0].bounds().y + 1, 80 - 25);
  EXPECT_FALSE(mirrored(q[0]));
  master->cdir = -1;
  a->paint(g);
  EXPECT_TRUE(mirrored(drawn().at(0)));
  auto m = std::make_shared<Mob>();
  m->x = 40;
  m->y = 60;
  AnimationPetAttack onMob(m, master, 10, 12, 1, 0, 0, 0, false);
  onMob.paint(g);
  EXPECT_EQ(drawn().at(0).bounds().y + 1, 60 - 25);
  // A map change or a missing target or master ends it.
  Char::st().ischangingMap = true;
  EXPECT_FALSE(attack(10, 12, 1)->paint(g));
  Char::st().ischangingMap = false;
  AnimationPetAttack noTarget(nullptr, master, 10, 12, 1, 0, 0, 0, false);
  EXPECT_FALSE(noTarget.paint(g));
  auto orphan = attack(10, 12, 1);
  GameScr::st().vCharInMap.removeElement(master);
  master.reset();
  EXPECT_FALSE(orphan->paint(g));
}

TEST_F(PetAttackTest, OnTopAnimationsOfACharacter) {
  auto top = attack(3, 5, 2, true), plain = attack(9, 9, 1, false);
  master->effectAttack.addElement(plain);
  master->effectAttack.addElement(top);
  EXPECT_EQ(images(
                [&] {
                  master->paintEffAttack(g, 1);
                  return master->effectAttack.contains(top);
                },
                10),
            (std::vector<int>{3, 4, 4, 5, 5}));
  EXPECT_EQ(plain->countTick, 0);  // not on top: neither played nor removed
  EXPECT_TRUE(master->effectAttack.contains(plain));
  // Layer 0 stops at an animation starting at 29830, hiding the ones before it.
  auto hidden = attack(3, 5, 1, true), marker = attack(29830, 29840, 1, true);
  master->effectAttack.removeAllElements();
  master->effectAttack.addElement(hidden);
  master->effectAttack.addElement(marker);
  master->paintEffAttack(g, 0);
  EXPECT_EQ(marker->countTick, 0);
  EXPECT_EQ(hidden->countTick, 0);
  master->paintEffAttack(g, 1);
  EXPECT_EQ(hidden->countTick, 1);
  // A character target is drawn 25 above its feet, a monster at its position.
  master->effectAttack.removeAllElements();
  master->effectAttack.addElement(attack(5, 9, 1, true));
  master->paintEffAttack(g, 1);
  EXPECT_EQ(drawn().at(0).bounds().y + 1, 80 - 25);
  auto m = std::make_shared<Mob>();
  m->x = 40;
  m->y = 60;
  master->effectAttack.removeAllElements();
  master->effectAttack.addElement(
      std::make_shared<AnimationPetAttack>(m, master, 5, 9, 1, 0, 0, 0, true));
  master->paintEffAttack(g, 1);
  EXPECT_EQ(drawn().at(0).bounds().y + 1, 60);
}

}  // namespace
}  // namespace qel
