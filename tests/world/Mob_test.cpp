// The monster record: construction, the template image request, lookups, the distance, the
// drawable test and the operations that start attacks, deaths and hit effects.
#include "world/Effect2.h"
#include "world/EggMonters.h"
#include "world/MobTestSupport.h"
#include "world/ServerEffect.h"

namespace qel {
namespace {

class MobModelTest : public test::MobTest {
 protected:
  // Template ids of the image requests queued since the last call.
  static std::vector<int> imageRequests() {
    std::vector<int> ids;
    // Polling empties the shared queue, so messages of other kinds are dropped here too and a
    // second call sees just what was queued after this one.
    while (auto m = SendQueue::gI().pollFirst()) {
      ByteReader in(m->getData());
      // The command is tested first, so the payload of another message is never read. In a match
      // the byte -108 comes first and the template id follows as a short; reading in another order
      // would give a wrong id.
      if (m->command == -28 && in.readByte() == -108) ids.push_back(in.readShort());
    }
    return ids;
  }
};

// Every template is registered before the first monster is built, because the constructor looks
// its template up and throws when there is none.
TEST_F(MobModelTest, ConstructionDefaultsAndHiddenTemplates) {
  for (int id : {100, 168, 175, 177, 179, 202, 176}) tmpl(id);
  for (int id : {100, 168, 175, 177, 179, 202, 176}) {
    SCOPED_TRACE(id);
    // Arguments that are easy to swap get different values: hp 40, level 250, maxHp 90, x 120, y
    // 80. Level 250 also lies above the signed byte range, where it would read back as -6.
    Mob m(3, true, false, true, false, true, id, 2, 40, 250, 90, 120, 80, 5, 2, false, true);
    // The five hidden templates start in status 8 although 5 is passed in. 176 lies between two of
    // them by number, yet it keeps the 5 like the ordinary 100.
    const bool hidden = id != 100 && id != 176;
    EXPECT_EQ(m.status, hidden ? 8 : 5);
    EXPECT_EQ((std::vector<int>{m.x, m.y, m.xFirst, m.yFirst, m.hp, m.maxHp, m.level, m.levelBoss,
                                m.sys, m.dir, m.dirV, m.bossStep, m.bobIndex}),
              (std::vector<int>{120, 80, 120, 80, 40, 90, 250, 2, 2, 1, 1, 0, -1}));
    EXPECT_TRUE(m.isBusyAttackSomeOne && m.isDisable && m.isFire && m.isWind && m.removeWhenDie);
    EXPECT_FALSE(m.injureThenDie || m.isDontMove || m.isIce);
    // The wait belongs to the shared Mob state, not to one monster. It must lie from 2000 to 3499
    // after each construction.
    EXPECT_GE(Mob::st().timewait, 2000);
    EXPECT_LT(Mob::st().timewait, 3500);
  }
  // A template the table does not hold fails the construction.
  EXPECT_THROW(Mob(0, false, false, false, false, false, 150, 0, 1, 1, 1, 0, 0, 2, 0, false, false),
               GameError);
  // A negative id must be refused as well, before it can serve as an index into the table.
  EXPECT_THROW(Mob(0, false, false, false, false, false, -1, 0, 1, 1, 1, 0, 0, 2, 0, false, false),
               GameError);
}

TEST_F(MobModelTest, TemplateImagesAreAskedForOncePerTemplate) {
  auto& t = tmpl(120);
  // Null pictures mean that nobody has asked yet. The first monster leaves an empty list in their
  // place, which tells "asked, still waiting" from "not asked", so the list must not be put back
  // to null while the answer is pending.
  t.imgs.reset();
  tmpl(121).imgs.reset();
  tmpl(122);  // pictures already there
  // Nine monsters in mixed order must queue two requests: one for 120, one for 121, and none for
  // 122, whose pictures are present.
  for (int i = 0; i < 3; ++i) {
    mob(120);
    mob(121);
    mob(122);
  }
  EXPECT_EQ(imageRequests(), (std::vector<int>{120, 121}));
  ASSERT_TRUE(t.imgs);
  EXPECT_TRUE(t.imgs->empty());
  // Neither update nor paint of a monster waiting for its pictures does anything.
  auto m = mob(120, 200, 288, 5);
  step(*m, 3);
  EXPECT_EQ(std::make_pair(m->x, m->status), std::make_pair(200, 5));
}

TEST_F(MobModelTest, EggTemplateMakesAnEggAndItsOwner) {
  tmpl(202);
  auto first = mob(202, 100, 200);
  ASSERT_EQ(Mob::st().vEggMonter.size(), 1);
  auto egg = Mob::st().vEggMonter.elementAt(0);
  EXPECT_EQ(Mob::st().egg, egg);
  // The egg starts 100 above its owner: a monster at y 200 gives an egg at y 100, with the same x.
  EXPECT_EQ(std::make_pair(egg->x, egg->y), std::make_pair(100, 100));
  EXPECT_EQ(EggMonters::ownerEgg(), first.get());
  auto second = mob(202, 300, 250);
  EXPECT_EQ(Mob::st().vEggMonter.size(), 2);
  // The newest egg and the newest owner replace the earlier ones in the shared state, while the
  // first egg stays in the list.
  EXPECT_NE(Mob::st().egg, egg);
  EXPECT_EQ(EggMonters::ownerEgg(), second.get());
  // The owner that goes leaves the eggs without one.
  screen().vMob.removeAllElements();
  // The screen's list was emptied first, so this releases the last reference to the older monster.
  // It is no longer the owner, so the owner stays as it was; the owner lookup must turn null only
  // once the second monster is gone.
  first.reset();
  EXPECT_EQ(EggMonters::ownerEgg(), second.get());
  second.reset();
  EXPECT_EQ(EggMonters::ownerEgg(), nullptr);
}

// Ids and levels may repeat, and the monster added last wins: a and c share id 4, so c is found; a
// and b share level 7, so b is found. No match gives null.
TEST_F(MobModelTest, LookupsSearchFromTheEnd) {
  tmpl(100);
  auto a = mob(100, 0, 0, 2, 4);
  a->level = 7;
  auto b = mob(100, 0, 0, 2, 5);
  b->level = 7;
  auto c = mob(100, 0, 0, 2, 4);
  EXPECT_EQ(Mob::findById(4), c);
  EXPECT_EQ(Mob::findById(5), b);
  EXPECT_EQ(Mob::findById(6), nullptr);
  EXPECT_EQ(Mob::findByLevel(7), b);
  EXPECT_EQ(Mob::findByLevel(8), nullptr);
}

// The result is a whole number that can fall one short: points 8 apart give 7, and points 1 apart
// give 0, so 0 does not prove that two points are equal. A gap of 100,000 squares to
// 10,000,000,000, which does not fit in 32 bits.
TEST_F(MobModelTest, Distance) {
  struct Row {
    int x1, y1, x2, y2, d;
  };
  for (const Row& r :
       std::vector<Row>{{0, 0, 0, 0, 0},
                        {0, 0, 3, 4, 5},
                        {10, 10, 13, 14, 5},
                        {0, 0, 8, 0, 7},
                        // The halved steps truncate twice and stop when two differ by less than 2.
                        {0, 0, 100'000, 0, 99'999},
                        {0, 100'000, 0, 0, 99'999},
                        {-50'000, 0, 50'000, 0, 99'999},
                        {0, 0, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(r.x2) + "," + std::to_string(r.y2));
    EXPECT_EQ(Mob::distance(r.x1, r.y1, r.x2, r.y2), r.d);
  }
  // The far corners of the coordinate range give a finite distance.
  EXPECT_GT(Mob::distance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 0);
}

// A monster that is not framed needs a frame from 0 to 2 here, as three pictures are registered. A
// framed one passes even with frame 50, but status 0 rules out both kinds.
TEST_F(MobModelTest, DrawableRules) {
  for (int id : {100, 175, 176, 179, 202}) tmpl(id, 1, 3);
  struct Row {
    const char* name;
    int templateId, status, frame, x, y;
    bool isBoss, drawable;
  };
  for (const Row& r : std::vector<Row>{
           {"ordinary in view", 100, 2, 0, 100, 100, false, true},
           {"gone", 100, 0, 0, 100, 100, false, false},
           {"frame past the pictures", 100, 2, 3, 100, 100, false, false},
           {"negative frame", 100, 2, -1, 100, 100, false, false},
           {"left of the camera", 100, 2, 0, -1, 100, false, false},
           {"right of the view", 100, 2, 0, 481, 100, false, false},
           {"below the view and margin", 100, 2, 0, 100, 391, false, false},
           {"within the bottom margin", 100, 2, 0, 100, 390, false, true},
           {"176 frame 0", 176, 2, 0, 100, 100, false, false},
           {"176 frame 1", 176, 2, 1, 100, 100, false, false},
           {"176 frame 2", 176, 2, 2, 100, 100, false, true},
           {"175 hidden", 175, 8, 0, 100, 100, false, false},
           {"179 hidden", 179, 8, 0, 100, 100, false, false},
           {"202 hidden", 202, 8, 0, 100, 100, false, false},
           {"100 hidden", 100, 8, 0, 100, 100, false, true},
           {"framed, any frame", 100, 2, 50, 100, 100, true, true},
           {"framed, gone", 100, 0, 0, 100, 100, true, false},
       }) {
    SCOPED_TRACE(r.name);
    auto m = mob(r.templateId, r.x, r.y, r.status, 0, r.isBoss);
    // Set again after construction, since the constructor may replace the status it is given with
    // 8.
    m->status = r.status;
    m->frame = r.frame;
    EXPECT_EQ(m->isDrawable(), r.drawable);
  }
  // Status 2 and the default frame leave the unknown template as the reason for refusal. The test
  // has to answer false here, not throw as the constructor does.
  Mob none;
  none.templateId = 999;
  none.status = 2;
  EXPECT_FALSE(none.isDrawable());
}

// 187, 209 and 100 keep the step 0 that construction gives; the other templates enter their attack
// at a later step. Templates built hidden, such as 168 and 179, must also leave status 8 for 3.
TEST_F(MobModelTest, AttackStartsAtTheTemplatesFirstStep) {
  struct Row {
    int templateId, bossStep;
  };
  tickTo(3, 5);
  for (const Row& r : std::vector<Row>{{181, 3},
                                       {194, 3},
                                       {168, 6},
                                       {179, 6},
                                       {169, 2},
                                       {182, 2},
                                       {170, 4},
                                       {193, 4},
                                       {174, 8},
                                       {187, 0},
                                       {175, 7},
                                       {209, 0},
                                       {100, 0}}) {
    SCOPED_TRACE(r.templateId);
    tmpl(r.templateId);
    auto m = mob(r.templateId);
    // Leftovers from an earlier action: the start of an attack has to clear them, or the new
    // attack would begin with old counters and an old target kind.
    m->p1 = m->p2 = 9;
    m->targetKind = 1;
    m->startAttack(Char::gIPtr());
    EXPECT_EQ(m->bossStep, r.bossStep);
    EXPECT_EQ((std::vector<int>{m->status, m->p1, m->p2, m->targetKind}),
              (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(m->cFocus, Char::gIPtr());
    EXPECT_TRUE(m->isBusyAttackSomeOne);
  }
}

TEST_F(MobModelTest, DeathStartsAtOnceOrAfterTheHurt) {
  tmpl(100);
  // The manual clock is fixed so that the recorded start of the death can be compared exactly with
  // 5,000.
  clock->set(5'000);
  auto m = mob(100);
  m->dir = -1;
  m->startDying();
  EXPECT_EQ((std::vector<int64_t>{m->hp, m->status, m->p1, m->p2, m->p3, m->timeStartDie}),
            (std::vector<int64_t>{0, 1, -5, 4, 0, 5'000}));
  auto hurt = mob(100);
  // In status 7 the hurt is still running. The hp drops to 0 at once, but the status stays 7 and
  // injureThenDie records that the death has to follow.
  hurt->status = 7;
  hurt->injureBy = Char::gIPtr();
  hurt->startDying();
  EXPECT_EQ(std::make_pair(hurt->status, hurt->hp), std::make_pair(7, 0));
  EXPECT_TRUE(hurt->injureThenDie);
}

TEST_F(MobModelTest, HitEffectsByTemplate) {
  auto other = std::make_shared<Char>();
  struct Row {
    int templateId, effect;
    bool onOwn;
    int loops;
  };
  for (const Row& r : std::vector<Row>{{140, 110, true, 2},
                                       {163, 121, true, 1},
                                       {165, 126, false, 1},
                                       {166, 103, false, 1},
                                       {115, 81, true, 1},
                                       {139, 91, true, 1},
                                       {160, 124, true, 1},
                                       {100, -1, false, 0}}) {
    SCOPED_TRACE(r.templateId);
    tmpl(r.templateId);
    auto& list = Effect2::st().vEffect2;
    // The effect list is shared between rows; without this the size check would count effects from
    // the row before.
    list.removeAllElements();
    auto m = mob(r.templateId);
    // The focus is a character other than the player's own, so the two possible holders can be
    // told apart. Only 165 and 166 put their effect on the focus; the other templates with an
    // effect use the own character.
    m->cFocus = other;
    m->playHitEffect();
    if (r.effect < 0) {
      EXPECT_TRUE(list.isEmpty());
      // Leaves before elementAt(0), as the list is empty for a template without a hit effect.
      continue;
    }
    ASSERT_EQ(list.size(), 1);
    auto e = std::dynamic_pointer_cast<ServerEffect>(list.elementAt(0));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eff->idEf, r.effect);
    EXPECT_EQ(e->c, r.onOwn ? Char::gIPtr() : other);
    EXPECT_EQ(e->loopCount, r.loops);
  }
}

TEST_F(MobModelTest, FramePickers) {
  struct Row {
    // The last four columns are expected frames, in the order walking, reset, animation, attack.
    int templateId, tick, ab, ac, ae, ad;
  };
  // The attack frame is not simply the tick plus one: 168 gives 1 at tick 0 and 177 gives 5 at
  // tick 4, but 174 gives 7 at tick 7 and 176 gives 5 at tick 3.
  for (const Row& r : std::vector<Row>{{168, 0, 0, 0, 0, 1},
                                       {177, 4, 0, 0, 0, 5},
                                       {174, 7, 0, 0, 0, 7},
                                       {175, 1, 0, 0, 0, 2},
                                       {176, 3, 0, 0, 0, 5},
                                       {178, 4, 0, 0, 0, 0},
                                       {200, 3, 0, 0, 0, 0},
                                       {250, 3, 0, 0, 0, 0},
                                       {100, 3, 0, 0, 0, 0}}) {
    SCOPED_TRACE(r.templateId);
    // No template is registered: the pickers work from the template id and the tick alone.
    Mob m;
    m.templateId = r.templateId;
    EXPECT_EQ((std::vector<int>{m.walkingFrame(r.tick), m.resetFrame(r.tick),
                                m.animationFrame(r.tick), m.attackFrame(r.tick)}),
              (std::vector<int>{r.ab, r.ac, r.ae, r.ad}));
  }
}

}  // namespace
}  // namespace qel
