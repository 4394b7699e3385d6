// Arrows, monster darts and trail sprites frame by frame.
#include <gtest/gtest.h>

#include "world/Arrow.h"
#include "world/Arrowpaint.h"
#include "world/BuNhin.h"
#include "world/Domsang.h"
#include "world/EffectPaint.h"
#include "world/EffectTestSupport.h"
#include "world/Lightning.h"
#include "world/Mob.h"
#include "world/MonsterDart.h"
#include "world/NClass.h"
#include "world/SkillPaint.h"

namespace qel {
namespace {

class ArrowTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    owner = character(1, 0, 0);
    look = std::make_shared<Arrowpaint>();
    look->imgId = {801, 802, 803};
    // The three pictures are 10, 9 and 8 wide, so the width of a painted quad tells which one was
    // used.
    icon(801, 10, 3);
    icon(802, 9, 3);
    icon(803, 8, 3);
  }
  // An arrow that ends takes itself out of owner->arr, so the tests read a null arr as the end of
  // the flight. A second call replaces the arrow before it.
  std::shared_ptr<Arrow> fire(int x, int y, int life = 10) {
    auto a = std::make_shared<Arrow>(owner, look);
    a->ax = x;
    a->ay = y;
    a->life = life;
    owner->arr = a;
    return a;
  }
  // The aim lies a quarter of the mob's height above its y. With h at 40 that is 10 pixels, so a
  // mob at (100, 110) is aimed at (100, 100).
  std::shared_ptr<Mob> focusMob(int x, int y) {
    auto m = std::make_shared<Mob>();
    m->x = x;
    m->y = y;
    m->w = m->h = 40;  // as painted
    owner->mobFocus = m;
    return m;
  }
  std::shared_ptr<Char> owner;
  std::shared_ptr<Arrowpaint> look;
};

TEST_F(ArrowTest, DirectionTable) {
  struct Case {
    int angle, direction;
  };
  // The cases sit on both sides of sector edges: 15 is still direction 0 and 16 already 1. By 350
  // the directions have wrapped to 0, and angles off the circle such as 371 and -1 give 0 as well.
  for (Case c : {Case{0, 0}, Case{15, 0}, Case{16, 1}, Case{37, 1}, Case{38, 2}, Case{90, 4},
                 Case{180, 8}, Case{270, 12}, Case{322, 14}, Case{323, 15}, Case{345, 15},
                 Case{350, 0}, Case{360, 0}, Case{370, 0}, Case{371, 0}, Case{-1, 0}})
    EXPECT_EQ(Arrow::direction(c.angle), c.direction) << c.angle;
  // Three pictures serve sixteen directions: the frame runs 0, 1, 2, 1 and repeats, and the
  // transform at the same index orients it. The two tables have to change together.
  const int frames[16] = {0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1};
  const int transforms[16] = {0, 0, 0, 7, 6, 6, 6, 2, 2, 3, 3, 4, 5, 5, 5, 1};
  for (size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(Arrow::ARROWINDEX[k], frames[k]);
    EXPECT_EQ(Arrow::TRANSFORM[k], transforms[k]);
  }
}

TEST_F(ArrowTest, SnapsWithinFourPixelsAndEndsWithTheAttack) {
  // The attack's chain lightning shows that setAttack ran.
  owner->nClass = std::make_shared<NClass>();
  auto first = std::make_shared<EffectPaint>(), second = std::make_shared<EffectPaint>();
  first->eChar = character(2, 100, 100, false);
  second->eChar = character(3, 120, 100, false);
  owner->hitPaints = {first, second};
  owner->skillPaint = std::make_shared<SkillPaint>();  // the attack in progress
  focusMob(102, 110);                                  // aim (102, 100)
  auto a = fire(100, 100);
  a->update();
  EXPECT_FALSE(owner->arr);
  EXPECT_EQ(a->ax, 0);
  EXPECT_EQ(effects().size(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<Lightning>(effects().elementAt(0)));
}

TEST_F(ArrowTest, ApproachesByAHalfOrAQuarter) {
  focusMob(100, 110);
  auto a = fire(0, 100);
  a->update();  // (0 + 100) >= 60: a quarter
  EXPECT_EQ(a->ax, 25);
  EXPECT_EQ(a->adx, 0);
  // The sum compared with 60 keeps its sign, so a flight to the left takes the half step though
  // 100 pixels remain: 200 - 50 = 150.
  auto b = fire(200, 100);
  b->update();  // (0 - 100) < 60: a half
  EXPECT_EQ(b->ax, 150);
  // The y step's choice reads the x distance before the x step.
  auto c = fire(60, 0);
  c->update();
  EXPECT_EQ(c->ax, 60 + ((4 * 40) >> 4));  // (100 - 0) + 40 >= 60: a quarter
  EXPECT_EQ(c->ay, (4 * 100) >> 4);        // (100 - 60) + 100 >= 60
  EXPECT_TRUE(owner->arr);
}

TEST_F(ArrowTest, EndsWithoutFocusOrWhenItsLifeRunsOut) {
  auto a = fire(0, 0);
  a->update();
  EXPECT_FALSE(owner->arr);
  // Ten quarter steps still leave more than 50 pixels to the mob, so the end at the tenth update
  // comes from the life of 10 and not from arriving.
  focusMob(1000, 1000);
  auto b = fire(0, 0);
  for (int i = 0; i < 9; ++i) b->update();
  EXPECT_TRUE(owner->arr);
  b->update();
  EXPECT_FALSE(owner->arr);
  // A focused character is aimed at a quarter of its height above its feet.
  owner->mobFocus.reset();
  owner->charFocus = character(4, 50, 80, false);
  auto c = fire(0, 0);
  c->update();
  EXPECT_EQ(c->ayTo, 72);
}

TEST_F(ArrowTest, PaintPicksTheArtFrameAndTransformOfItsDirection) {
  auto a = fire(50, 50);
  a->axTo = 50;
  a->ayTo = 50;  // at the aim point: angle 270, direction 12
  a->paint(g);
  auto q = drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().w, 3);  // image 801 (10 x 3) turned a quarter
  EXPECT_EQ(q[0].bounds().h, 10);
  // The offset is (100, -40) and y grows downwards, so the arrow points up. Direction 1 takes
  // frame 1 with transform 0, which leaves image 802 unturned.
  a->axTo = 150;
  a->ayTo = 10;  // up and right, about 22 degrees: direction 1
  a->paint(g);
  q = drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().w, 9);
}

class DartTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    target = character(1, 500, 200);
    // These go with the 30 and 70 that fire passes on: 100 less 30 is 70, the same as cHpNew, and
    // 50 less 70 has to stop at 0.
    target->cHP = 100;
    target->cMP = 50;
    target->cHpNew = 70;  // another character shows the hit points the server sent with the hit
  }
  std::shared_ptr<MonsterDart> fire(int x, int y, bool boss = false, int level = 10,
                                    int idBoss = 0) {
    // The new dart goes to the end of the effects, so it is read back from there.
    MonsterDart::fire(x, y, boss, level, idBoss, 30, 70, target);
    return std::dynamic_pointer_cast<MonsterDart>(effects().lastElement());
  }
  std::shared_ptr<Char> target;
};

TEST_F(DartTest, StartingDirections) {
  // A boss dart starts out pointing at its target, here straight below. Since y runs downwards, 90
  // is down, with vx 0 and vy 256.
  auto boss = fire(500, 100, true);
  EXPECT_EQ(boss->angle, 90);
  EXPECT_EQ(boss->vx, 0);
  EXPECT_EQ(boss->vy, 256);
  // Other darts start on an upward slant towards the target's side: 240 from its right, 300 from
  // its left. Equal x counts as left.
  EXPECT_EQ(fire(501, 100)->angle, 240);
  EXPECT_EQ(fire(499, 100)->angle, 300);
  EXPECT_EQ(fire(500, 100)->angle, 300);
  auto dummy = std::make_shared<BuNhin>("", 0, 0);
  MonsterDart::fire(0, 0, dummy);
  auto d = std::dynamic_pointer_cast<MonsterDart>(effects().lastElement());
  EXPECT_EQ(d->angle, 180);
  EXPECT_EQ(d->vx, -256);
  EXPECT_EQ(d->vy, 0);
  EXPECT_EQ(d->typeAtt, 1);
  EXPECT_EQ(MonsterDart::sharedLevel(), 10);  // the dummy's creator leaves it
}

TEST_F(DartTest, TurnRule) {
  struct Case {
    int angle, dx, dy, after;
  };
  // dx and dy lead from the dart to its target. A far goal more than 15 degrees off is approached
  // by 15 a call, the shorter way round. The last case heads for 315 from 10, so it steps to -5,
  // kept as 355.
  for (Case c : {Case{0, 100, 10, 6},     // within 15: straight onto it
                 Case{350, 100, 10, 5},   // 6 - 350 = -344: 15 its way, through 0
                 Case{0, 0, 100, 15},     // 90 off but far
                 Case{0, 0, 60, 0},       // 90 off within 64 px
                 Case{0, -40, 40, 0},     // 135 off within 64 px
                 Case{0, -80, -80, 345},  // 225 off: the other way
                 Case{200, 100, 0, 215},  // -200 off: up
                 Case{10, 100, -100, 355}}) {
    MonsterDart d;
    d.angle = c.angle;
    d.turn(c.dx, c.dy);
    EXPECT_EQ(d.angle, c.after) << c.angle << " to " << c.dx << "," << c.dy;
  }
}

TEST_F(DartTest, HitsByItsThirtyFirstUpdate) {
  auto d = fire(0, 0);
  int n = 0;
  // A hit takes the dart out of the effects. The limit of 100 makes a dart that never lands fail
  // the count instead of hanging the test.
  while (effects().contains(d) && n < 100) {
    d->update();
    ++n;
  }
  EXPECT_EQ(n, 31);
  EXPECT_EQ(target->cHP, 70);
  EXPECT_EQ(target->cMP, 0);
  // A dart at a dummy hits by its 61st.
  auto dummy = std::make_shared<BuNhin>("", 0, 0);
  dummy->x = 1000;
  MonsterDart::fire(0, 0, dummy);
  auto e = std::dynamic_pointer_cast<MonsterDart>(effects().lastElement());
  for (n = 0; effects().contains(e) && n < 100; ++n) e->update();
  EXPECT_EQ(n, 61);
  EXPECT_TRUE(dummy->isInjure);
}

TEST_F(DartTest, DyingTargetPullsTheDartHalfway) {
  auto d = fire(100, 200);
  // Half of the way from 100 to 500 ends at 300; the homing before the pull and the move after it
  // shift that a little. With status 1 the same dart stays below 120.
  target->statusMe = 14;
  d->update();
  // Homed first, then pulled half of what was left, then moved by its velocity.
  EXPECT_GT(d->x, 290);
  EXPECT_LT(d->x, 320);
  target->statusMe = 1;
  auto e = fire(100, 200);
  e->update();
  EXPECT_LT(e->x, 120);
}

TEST_F(DartTest, LevelIsSharedByEveryDart) {
  auto low = fire(0, 0, false, 20);
  auto high = fire(0, 0, false, 120);
  // Firing the second dart set the shared level to 120, so this one, fired at 20, leaves the
  // sprite and paints the picture of level 120.
  low->update();
  ASSERT_GE(MonsterDart::st().vDomsang.size(), 1);
  EXPECT_EQ(MonsterDart::st().vDomsang.lastElement()->typeEff, 2);
  low->paint(g);
  auto q = drawn();
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0].bounds().w, 31);
  EXPECT_EQ(q[0].bounds().h, 23);
  struct Tier {
    int level, type, w;
  };
  // The levels stand at the tier edges: 51 to 100 gives type 5, 31 to 50 type 4, 1 to 30 type 3.
  // Types 3 and 4 come with equally wide pictures, so typeEff tells those two apart.
  for (Tier t : {Tier{100, 5, 14}, Tier{51, 5, 14}, Tier{50, 4, 8}, Tier{31, 4, 8}, Tier{30, 3, 8},
                 Tier{1, 3, 8}}) {
    MonsterDart::st().vDomsang.removeAllElements();
    fire(0, 0, false, t.level);
    high->update();
    EXPECT_EQ(MonsterDart::st().vDomsang.elementAt(0)->typeEff, t.type) << t.level;
    high->paint(g);
    q = drawn();
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q[0].bounds().w, t.w) << t.level;
  }
  MonsterDart::st().vDomsang.removeAllElements();
  fire(0, 0, false, 0);
  high->update();
  EXPECT_EQ(MonsterDart::st().vDomsang.size(), 0);
  high->paint(g);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(DartTest, TrailSpritesAgeAndLeaveWithoutSkippingTheirNeighbour) {
  for (auto [type, ageings] : std::vector<std::pair<int, int>>{{0, 4}, {2, 8}, {5, 8}, {1, 8}}) {
    Domsang s(0, 0, type);
    int n = 1;
    while (!s.age()) ++n;
    EXPECT_EQ(n, ageings) << type;
  }
  auto& trail = MonsterDart::st().vDomsang;
  auto ending = std::make_shared<Domsang>(0, 0, 0), next = std::make_shared<Domsang>(0, 0, 0),
       young = std::make_shared<Domsang>(0, 0, 3);
  ending->frame = 3;
  next->frame = 3;
  // The two ending sprites are neighbours. Removing the first moves the second into its index,
  // where a loop that simply goes on would pass it over and leave it in the trail.
  for (auto& s : {young, ending, next}) trail.addElement(s);
  auto d = fire(0, 0, false, 0);  // adds no sprite of its own
  d->update();
  EXPECT_EQ(trail.snapshot(), (std::vector<std::shared_ptr<Domsang>>{young}));
  EXPECT_EQ(young->dem, 1);
}

TEST_F(DartTest, BossDartPicturesByPhase) {
  // The width id % 40 + 2 points to the painted picture: 1380 is 22 wide, 1382 is 24. Ids a
  // multiple of 40 apart get equal widths.
  for (int id : {1299, 1307, 1379, 1380, 1382, 1399, 1400, 1401, 1402, 1459, 1461})
    icon(id, id % 40 + 2, 2);
  struct Case {
    int idBoss, tick, image;  // -1: nothing
  };
  for (Case c : {Case{114, 3, 1299}, Case{114, 4, 1307}, Case{114, 7, 1299}, Case{115, 5, 1380},
                 Case{115, 12, 1382}, Case{115, 16, -1}, Case{116, 15, 1402}, Case{116, 16, -1},
                 Case{116, 17, 1399}, Case{139, 9, 1461}, Case{144, 0, 1459}, Case{163, 6, 1380},
                 Case{117, 0, -1}}) {
    tick(c.tick);
    auto d = fire(50, 50, true, 0, c.idBoss);
    d->paint(g);
    auto q = drawn();
    if (c.image < 0) {
      EXPECT_TRUE(q.empty()) << c.idBoss << "@" << c.tick;
      continue;
    }
    ASSERT_EQ(q.size(), 1u) << c.idBoss << "@" << c.tick;
    EXPECT_EQ(q[0].bounds().w, c.image % 40 + 2) << c.idBoss << "@" << c.tick;
  }
}

TEST_F(DartTest, TrailKindsDrawFromTheirPictures) {
  struct Case {
    int type, frame;
    bool drawn;
    float x, y, w, h;
  };
  // From (10, 20), type 0 puts its top left corner on the position, type 1 stands on it with its
  // bottom centre, and types 2 to 5 are moved by 20 and 4.
  for (Case c : {Case{0, 5, true, 10, 20, 3, 3}, Case{0, 6, false, 0, 0, 0, 0},
                 Case{1, 0, true, 0, 0, 20, 20}, Case{2, 3, true, 30, 24, 14, 15},
                 Case{3, 0, true, 30, 24, 8, 8}, Case{4, 0, true, 30, 24, 8, 8},
                 Case{5, 0, true, 30, 24, 14, 14}, Case{5, 4, false, 0, 0, 0, 0},
                 Case{6, 0, false, 0, 0, 0, 0}}) {
    Domsang s(10, 20, c.type);
    s.frame = c.frame;
    s.paint(g);
    auto q = drawn();
    ASSERT_EQ(q.size(), c.drawn ? 1u : 0u) << c.type << "/" << c.frame;
    if (!c.drawn) continue;
    EXPECT_EQ(q[0].bounds().x, c.x) << c.type;
    EXPECT_EQ(q[0].bounds().y, c.y) << c.type;
    EXPECT_EQ(q[0].bounds().w, c.w) << c.type;
    EXPECT_EQ(q[0].bounds().h, c.h) << c.type;
  }
}

}  // namespace
}  // namespace qel
