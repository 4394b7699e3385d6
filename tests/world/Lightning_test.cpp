// Lightning with a seeded generator: the creator's filter, the shape of the bolt, the hops, the
// working updates on odd ticks, the reveal by seven segments and the chain of an attack's hits.
#include "world/Lightning.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "autoplay/Auto.h"
#include "world/EffectPaint.h"
#include "world/EffectTestSupport.h"
#include "world/Mob.h"
#include "world/NClass.h"

namespace qel {
namespace {

// Tests the lightning effect, mostly through create, which drops distant targets, builds one point
// list per link and adds the effect to the shared effects list. The fixture seeds the shared
// generator, so bolts can be repeated, and starts on an odd tick, so a first update does work.
// Tests then move tick and clock by hand, call update or paint directly, and read the point lists
// or the recorded quads. In a point list, follow is the index of the point that this one is joined
// to, or -1 for a root, and an index of 0 marks a spur.
class LightningTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Res::r().setSeed(20240101);
    tick(1);
  }
  static std::shared_ptr<PointList> points(std::initializer_list<std::pair<int, int>> xy) {
    auto v = std::make_shared<PointList>();
    for (auto [x, y] : xy) v->addElement(std::make_shared<EPosition>(x, y));
    return v;
  }
  static std::shared_ptr<Lightning> create(std::shared_ptr<PointList> targets, int sx, int sy,
                                           int colour = 0xFF0000) {
    Lightning::create(std::move(targets), std::make_shared<EPosition>(sx, sy), 1, colour);
    return std::dynamic_pointer_cast<Lightning>(effects().lastElement());
  }
  static std::vector<std::pair<int, int>> xy(const PointList& l) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : l.snapshot()) out.emplace_back(p->x, p->y);
    return out;
  }
};

TEST_F(LightningTest, CreatorKeepsTargetsWithinNinetyNineAcrossAndFortyNineDown) {
  // Seen from the source at (100, 100), the two kept points lie exactly 99 across and 49 up or
  // down; the other four are one pixel too far on one axis.
  auto targets = points({{199, 149}, {200, 100}, {100, 150}, {1, 51}, {0, 100}, {100, 50}});
  auto l = create(targets, 100, 100);
  EXPECT_EQ(xy(*targets), (std::vector<std::pair<int, int>>{{199, 149}, {1, 51}}));
  EXPECT_EQ(l->listPos, targets);
  EXPECT_EQ(l->list.size(), 2u);
  EXPECT_EQ(l->color, (std::array<int, 2>{0xFCFCFD, 0xFF0000}));
  EXPECT_TRUE(l->isContinue);
}

TEST_F(LightningTest, WithoutTargetsItDrawsNothingAndAsksForRemovalAtEveryUpdate) {
  auto l = create(points({{250, 100}}), 100, 100);
  EXPECT_FALSE(l->posangle);
  l->paint(g);
  EXPECT_TRUE(drawn().empty());
  tick(2);
  l->update();
  tick(3);
  l->update();
  // Both updates ask, on the even tick as well, so the same effect is queued twice and updateLists
  // has to cope with the repeat.
  EXPECT_EQ(Effect2::st().vRemoveEffect2.size(), 2);
  Effect2::updateLists();
  EXPECT_FALSE(effects().contains(l));
}

TEST_F(LightningTest, BoltShapeOverManySeeds) {
  for (int seed = 1; seed <= 60; ++seed) {
    Res::r().setSeed(seed);
    auto targets = points({{150, 120}, {190, 90}, {190, 90}});
    auto l = create(targets, 100, 100);
    ASSERT_EQ(l->list.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const auto pts = l->list[i].snapshot();
      const EPosition& start = i == 0 ? *l->posangle : *targets->elementAt(static_cast<int>(i) - 1);
      const EPosition& target = *targets->elementAt(static_cast<int>(i));
      // Main line up to the end point, then spurs.
      size_t end = 1;
      // Lying on the target is not enough: the end point must also be joined to the point just
      // before it in the list.
      while (end < pts.size() && !(pts[end]->x == target.x && pts[end]->y == target.y &&
                                   pts[end]->follow == static_cast<int>(end) - 1))
        ++end;
      ASSERT_LT(end, pts.size()) << seed << "/" << i;
      if (i == 0) {
        EXPECT_EQ(pts[0], l->posangle);
        EXPECT_EQ(pts[0]->follow, -1);
      } else {
        EXPECT_EQ(pts[0]->follow, -1);  // the first point of a later link is a root
      }
      for (size_t k = 0; k <= end; ++k) EXPECT_EQ(pts[k]->index, -1);
      // A link adds points until one is at least this far from its start, and the end point then
      // closes the gap. The repeated last target makes a link of length zero, where reach is -20
      // and the first point already stops the line.
      const int reach = Res::distance(start.x, start.y, target.x, target.y) - 20;
      const size_t firstMain = i == 0 ? 1 : 0;
      for (size_t k = firstMain; k < end; ++k) {
        const int d = Res::distance(start.x, start.y, pts[k]->x, pts[k]->y);
        EXPECT_EQ(d >= reach, k + 1 == end) << "the link stops at its first point this far";
      }
      for (size_t k = end + 1; k < pts.size(); ++k) {
        const EPosition& s = *pts[k];
        EXPECT_EQ(s.index, 0);
        // In the link of length zero end is 1, so these two bounds allow no spur there.
        ASSERT_GE(s.follow, 1);
        ASSERT_LT(static_cast<size_t>(s.follow), end);  // never the end point
        const EPosition& anchor = *pts[static_cast<size_t>(s.follow)];
        EXPECT_GE(s.y, anchor.y);  // the lower half-plane
        const int len = Res::distance(anchor.x, anchor.y, s.x, s.y);
        EXPECT_GE(len, 3);
        EXPECT_LE(len, 15);
      }
    }
    effects().removeAllElements();
  }
}

TEST_F(LightningTest, DrawsOfTheFirstLinkComeInTheirOrder) {
  // A second generator with the same seed replays the draws: one for the step, 10 to 24 px, then
  // one angle per ray, -5 to 4 degrees off the direct line. An extra or reordered draw inside
  // create would shift the values after it.
  Random r(77);
  Res::r().setSeed(77);
  auto l = create(points({{160, 100}}), 100, 100);
  const int step = 10 + r.nextInt(15);
  const auto pts = l->list[0].snapshot();
  // Source, then the link's own first point at the source, then one ray each from k = 1.
  EXPECT_EQ(pts[1]->x, 100);
  EXPECT_EQ(pts[1]->y, 100);
  EXPECT_EQ(pts[1]->follow, 0);
  for (int k = 1; k <= 2; ++k) {  // a 60 px link with steps of 24 px at most has both
    int a = -5 + r.nextInt(10);
    if (a < 0) a += 360;
    const int d = k * step;
    EXPECT_EQ(pts[static_cast<size_t>(k) + 1]->x, 100 + ((d * Res::cosine(a)) >> 10)) << k;
    // Sine and cosine are scaled by 1024, hence the shift by 10. The minus is there because screen
    // y grows downwards, and it comes before the shift because shifting a negative number rounds
    // down: -1 >> 10 is -1, while -(1 >> 10) is 0.
    EXPECT_EQ(pts[static_cast<size_t>(k) + 1]->y, 100 + ((-(Res::sine(a) * d)) >> 10)) << k;
  }
}

TEST_F(LightningTest, SourceAtTheTargetGivesOnlyTheStartAndTheEnd) {
  auto l = create(points({{100, 100}}), 100, 100);
  const auto pts = l->list[0].snapshot();
  ASSERT_GE(pts.size(), 3u);
  EXPECT_EQ(pts[2]->follow, 1);  // the end point, joined to the link's one point
  for (size_t k = 3; k < pts.size(); ++k) EXPECT_EQ(pts[k]->follow, 1);
}

TEST_F(LightningTest, SourceHopsAlongTheChainAndTheLastTargetKeepsItsLink) {
  auto targets = points({{130, 100}, {160, 100}, {190, 100}});
  auto l = create(targets, 100, 100);
  // Kept now, because the hop takes this target out of the list and makes it the new source.
  auto first = targets->elementAt(0);
  l->update();  // the first working update always hops
  EXPECT_EQ(l->posangle, first);
  EXPECT_EQ(targets->size(), 2);
  EXPECT_EQ(l->list.size(), 2u);
  EXPECT_EQ(l->list[0].elementAt(0), first);
  for (int t = 2; t <= 5; ++t) {  // 4 frames, well within 310 ms
    clock->advance(16);
    tick(t);
    l->update();
  }
  EXPECT_EQ(targets->size(), 2);
  // The four frames took 64 ms, so this brings the time since the first hop to exactly 310 ms,
  // when the next one is due.
  clock->advance(310 - 64);
  tick(7);
  l->update();
  EXPECT_EQ(targets->size(), 1);
  clock->advance(1000);
  tick(9);
  l->update();
  EXPECT_EQ(targets->size(), 1);  // one target never hops
}

TEST_F(LightningTest, WorksOnOddTicksAndEndsAtTheFifthWorkingUpdate) {
  auto l = create(points({{140, 110}}), 100, 100);
  auto source = l->posangle;
  int working = 0;
  // Across the wrap from 10000 to 0 the odd ticks are 9999, 1, 3, 5 and 7, so the fifth working
  // update falls on the last entry.
  for (int t : {9998, 9999, 10000, 0, 1, 2, 3, 4, 5, 6, 7}) {
    tick(t);
    auto before = l->list[0].snapshot();
    l->update();
    // The snapshots hold pointers, so a rebuilt link counts as changed even if its coordinates
    // come out the same.
    const bool worked = l->list[0].snapshot() != before;
    EXPECT_EQ(worked, t % 2 == 1) << t;
    working += worked;
    EXPECT_EQ(l->posangle, source);
    // The fifth working update takes the effect out of the list at once, without a call to
    // updateLists.
    EXPECT_EQ(effects().contains(l), working < 5) << t;
  }
  EXPECT_EQ(l->tick, 5);
  EXPECT_EQ(l->aa, 7);
}

TEST_F(LightningTest, PaintRevealsSevenSegmentsMoreEachTime) {
  auto l = std::make_shared<Lightning>();
  l->listPos = points({{400, 10}});
  l->list.assign(1, PointList());
  for (int k = 0; k <= 30; ++k) {
    auto p = std::make_shared<EPosition>(10 + 10 * k, 10);
    p->follow = static_cast<int8_t>(k - 1);
    l->list[0].addElement(p);
  }
  // One segment's far end leaves the view: counted, not drawn.
  l->list[0].elementAt(5)->x = -50;
  // aa stays seven ahead of the segments counted until it reaches 35, which covers the 30 there
  // are, so the last paint leaves it unchanged.
  for (auto [segments, aa] :
       std::vector<std::pair<int, int>>{{7, 14}, {14, 21}, {21, 28}, {28, 35}, {30, 35}}) {
    l->paint(g);
    EXPECT_EQ(l->aa, aa);
    // Segment 5 ends at the moved point and segment 6 starts there, so both go undrawn once
    // counted: the first paint counts 7 and draws 5, which makes 15 quads at three per segment.
    const int drawnSegments = segments - (segments >= 6 ? 2 : segments >= 5 ? 1 : 0);
    EXPECT_EQ(static_cast<int>(drawn().size()), 3 * drawnSegments) << segments;
  }
  EXPECT_EQ(l->cou, 5);
  EXPECT_EQ(l->listPos->elementAt(0)->cou, 1);  // only the paint that reached the list's end
}

TEST_F(LightningTest, SpursHaveTheCoreColourOnly) {
  auto l = std::make_shared<Lightning>();
  l->color = {0x111111, 0x222222};
  l->list.assign(1, PointList());
  auto a = std::make_shared<EPosition>(10, 10), b = std::make_shared<EPosition>(30, 10),
       spur = std::make_shared<EPosition>(20, 20);
  a->follow = -1;
  b->follow = 0;
  spur->follow = 0;
  spur->index = 0;
  for (auto& p : {a, b, spur}) l->list[0].addElement(p);
  l->paint(g);
  auto q = drawn();
  // The main segment takes three quads, the core at x = 10 and the second colour one pixel to
  // either side; the spur adds a single one.
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].bounds().x, 10);
  EXPECT_EQ(q[1].bounds().x, 9);
  EXPECT_EQ(q[2].bounds().x, 11);
  // Colours are drawn as colour textures.
  EXPECT_EQ(q[1].texture, q[2].texture);
  EXPECT_NE(q[0].texture, q[1].texture);
  EXPECT_EQ(q[3].texture, q[0].texture);
}

TEST_F(LightningTest, ChainOfAnAttacksHitEntries) {
  auto hit = [](std::shared_ptr<Mob> m, std::shared_ptr<Char> c) {
    auto e = std::make_shared<EffectPaint>();
    e->eMob = std::move(m);
    e->eChar = std::move(c);
    return e;
  };
  auto mob = [](int x, int y) {
    auto m = std::make_shared<Mob>();
    m->x = x;
    m->y = y;
    return m;
  };
  auto& me = Char::gI();
  me.nClass = std::make_shared<NClass>();
  struct Colour {
    int classId, rgb;
  };
  for (Colour c :
       {Colour{1, 0xFF0000}, Colour{2, 0xFF0000}, Colour{3, 0x0080FF}, Colour{4, 0x0080FF},
        Colour{5, 0x719563}, Colour{6, 0x719563}, Colour{0, 0x8B8B8B}, Colour{7, 0x8B8B8B}}) {
    me.nClass->classId = c.classId;
    EXPECT_EQ(me.classColor(), c.rgb);
  }
  me.nClass->classId = 3;
  // Entry 0 gives the source and entries 1 to 6 the targets. Entries 2 and 3 hold no target but
  // still use up their places, so four targets remain. Entry 7 is just 50 px from the source, so
  // the limit on entries drops it, not the distance filter.
  std::vector<std::shared_ptr<EffectPaint>> hits = {
      hit(mob(100, 100), character(1, 0, 0, false)),
      hit(nullptr, character(2, 110, 100, false)),
      hit(nullptr, nullptr),
      nullptr,
      hit(mob(120, 100), nullptr),
      hit(mob(130, 100), nullptr),
      hit(mob(140, 100), nullptr),
      hit(mob(150, 100), nullptr),  // entry 7: past the six targets
  };
  Auto::applySkillPaint(hits);
  auto l = std::dynamic_pointer_cast<Lightning>(effects().lastElement());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->color[1], 0x0080FF);
  EXPECT_EQ(l->posangle->x, 100);  // entry 0's monster before its character
  EXPECT_EQ(xy(*l->listPos),
            (std::vector<std::pair<int, int>>{{110, 100}, {120, 100}, {130, 100}, {140, 100}}));
  EXPECT_EQ(me.hitPaints, hits);
  effects().removeAllElements();
  // An entry 0 without a target puts the source at (0, 0).
  Lightning::fromHits({hit(nullptr, nullptr), hit(mob(120, 100), nullptr)}, 1);
  auto fallback = std::dynamic_pointer_cast<Lightning>(effects().lastElement());
  EXPECT_EQ(fallback->posangle, nullptr);  // 120 px away from (0, 0): filtered out
  // Fewer than two entries or an empty first entry make no lightning.
  Lightning::fromHits({hit(mob(1, 1), nullptr)}, 1);
  Lightning::fromHits({nullptr, hit(mob(1, 1), nullptr)}, 1);
  EXPECT_EQ(effects().size(), 1);
  me.nClass.reset();
  EXPECT_EQ(me.classColor(), 0x8B8B8B);  // grey without a class
}

}  // namespace
}  // namespace qel
