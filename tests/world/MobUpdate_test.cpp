// The monster's per-frame update stepped frame by frame: the entry steps, the status procedures
// and their transitions, the attacks with their strikes, darts and effects, and bad data that
// ends one monster's step only.
#include <functional>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "platform/Log.h"
#include "world/BuNhin.h"
#include "world/Effect2.h"
#include "world/MobTestSupport.h"
#include "world/MonsterDart.h"
#include "world/ServerEffect.h"

namespace qel {
namespace {

// The part of a monster that a step is judged by. p1, p2 and p3 change meaning with the status:
// while standing p1 counts frames, while falling p1 is the vertical speed, p2 the sideways drift
// and p3 the frames left until the ground is tested again.
struct Snap {
  int x, y, status, frame, p1, p2, p3;
};

void PrintTo(const Snap& s, std::ostream* os) {
  *os << "x " << s.x << " y " << s.y << " status " << s.status << " frame " << s.frame << " p1 "
      << s.p1 << " p2 " << s.p2 << " p3 " << s.p3;
}

bool operator==(const Snap& a, const Snap& b) {
  return a.x == b.x && a.y == b.y && a.status == b.status && a.frame == b.frame && a.p1 == b.p1 &&
         a.p2 == b.p2 && a.p3 == b.p3;
}

Snap of(const Mob& m) {
  return {m.x, m.y, m.status, m.frame, m.p1, m.p2, m.p3};
}

class MobUpdateTest : public test::MobTest {
 protected:
  // One scenario: start changes a fresh monster, which is then stepped for the given number of
  // frames and compared once, at the end. An empty start leaves it standing.
  struct Row {
    const char* name;
    int templateId;
    std::function<void(Mob&)> start;
    int frames;
    Snap expected;
  };
  // Each row gets a new monster alone in the list, with its home at (200, 100); a start that moves
  // it afterwards therefore puts it away from home. The tick goes back to 0 and step raises it
  // before updating, so the first frame of a row runs on tick 1, which the odd and even tick rows
  // rely on.
  void run(const std::vector<Row>& rows) {
    for (const auto& r : rows) {
      SCOPED_TRACE(r.name);
      screen().vMob.removeAllElements();
      Effect2::st().vEffect2.removeAllElements();
      GameCanvas::st().gameTick = 0;
      auto m = mob(r.templateId, 200, 100, 2);
      if (r.start) r.start(*m);
      step(*m, r.frames);
      EXPECT_EQ(of(*m), r.expected);
    }
  }
  // The effect ids of the server effects started, in order.
  static std::vector<int> serverEffects() {
    // The list also holds other effects, such as darts, which the cast passes over. An effect
    // started twice is listed twice, so the tests can check repeats as well as order.
    std::vector<int> ids;
    auto& list = Effect2::st().vEffect2;
    for (int i = 0; i < list.size(); ++i)
      if (auto e = std::dynamic_pointer_cast<ServerEffect>(list.elementAt(i)))
        ids.push_back(e->eff->idEf);
    return ids;
  }
  static int darts() {
    int n = 0;
    auto& list = Effect2::st().vEffect2;
    for (int i = 0; i < list.size(); ++i)
      if (std::dynamic_pointer_cast<MonsterDart>(list.elementAt(i))) ++n;
    return n;
  }
  // The own character at (x, y) standing, facing d.
  static std::shared_ptr<Char> target(int x, int y, int d = 1) {
    // This is the one own character, not a new one: a test with several rows has to set its health
    // again, or damage from the row before would carry over.
    own(x, y, 1);
    Char::gI().cdir = d;
    return Char::gIPtr();
  }
};

// Makes a start for a row that writes the status straight into the built monster, then runs the
// extra changes. The closure holds copies of both arguments, so it stays valid after this call
// returns.
auto status(int s, std::function<void(Mob&)> more = nullptr) {
  return [=](Mob& m) {
    m.status = s;
    if (more) more(m);
  };
}

TEST_F(MobUpdateTest, EntryAndDeathFall) {
  for (int id : {100, 168, 175, 98}) tmpl(id);
  // The rows for 98 count back from this time: 1,200 ms after timeStartDie the monster is still
  // there, and at 1,201 ms it is gone, so the limit itself does not yet end it.
  clock->set(10'000);
  run({
      {"168 is hidden without a focus", 168, status(5), 1, {200, 100, 8, 0, 0, 0, 0}},
      {"175 likewise", 175, status(2), 1, {200, 100, 8, 0, 0, 0, 0}},
      {"168 attacks once focused",
       168,
       status(3, [](Mob& m) { m.cFocus = target(210, 100); }),
       1,
       {200, 100, 3, 6, 1, 1, 0}},
      {"death in the same frame",
       100,
       status(5, [](Mob& m) { m.hp = 0; }),
       1,
       {200, 101, 1, 2, 1, 0, 0}},
      {"a companion never falls by health",
       100,
       status(2,
              [](Mob& m) {
                m.hp = 0;
                // The row above shows that 0 health turns a walking monster to status 1 and moves
                // it one pixel in the same frame. With mobId -1 that turn is skipped, and the
                // monster goes on standing and counting p1.
                m.mobId = -1;
              }),
       1,
       {200, 100, 2, 0, 1, 0, 0}},
      {"the drift of the fall",
       100,
       status(1,
              [](Mob& m) {
                // Each falling frame adds 1 to p1 before adding it to y, so y gains 1 and then 2
                // and ends at 103, while p2 takes x from 200 to 192. Ice and fire do not hold a
                // falling monster, unlike the walking one in the walk test.
                m.p2 = -4;
                m.isIce = m.isFire = true;
              }),
       2,
       {192, 103, 1, 2, 2, -4, 0}},
      {"bounce 3 to -3",
       100,
       status(1,
              [](Mob& m) {
                // The floor is at 288. p1 grows to 3 and y to 290, past the floor, so the speed
                // turns to -3 and p3 is set to 15. y is not put back to the floor.
                m.y = 287;
                m.p1 = 2;
              }),
       1,
       {200, 290, 1, 2, -3, 0, 15}},
      {"bounce 7 to -4",
       100,
       status(1,
              [](Mob& m) {
                m.y = 287;
                // A speed of 7 comes back as -4, not -7, so a fast fall does not bounce higher
                // than that.
                m.p1 = 6;
              }),
       1,
       {200, 294, 1, 2, -4, 0, 15}},
      {"the ground is tested again 16 frames later",
       100,
       status(1,
              [](Mob& m) {
                // After the bounce at y 290, fifteen frames add the speeds -2 to 12, in sum 75,
                // which gives 365. p3 has just reached 0, so the floor was not tested on the way
                // down.
                m.y = 287;
                m.p1 = 2;
              }),
       16,
       {200, 365, 1, 2, 12, 0, 0}},
      {"and then bounces",
       100,
       status(1,
              [](Mob& m) {
                // One frame more adds 13 and gives 378; with p3 at 0 the floor counts again, and
                // the speed turns to -4.
                m.y = 287;
                m.p1 = 2;
              }),
       17,
       {200, 378, 1, 2, -4, 0, 15}},
      {"below the last visible row: reset",
       100,
       status(1,
              [](Mob& m) {
                m.y = 400;
                m.p1 = 10;
                m.hurtTimer = 3;
              }),
       1,
       {0, 0, 0, 0, 0, 0, 0}},
      {"right of the visible columns: reset",
       100,
       status(1, [](Mob& m) { m.x = 1000; }),
       1,
       {0, 0, 0, 0, 0, 0, 0}},
      {"gone stays untouched",
       100,
       status(0, [](Mob& m) { m.hp = 0; }),
       3,
       {200, 100, 0, 0, 0, 0, 0}},
      {"98 does not fall and goes after 1,201 ms",
       98,
       status(1, [](Mob& m) { m.timeStartDie = 10'000 - 1'201; }),
       1,
       {200, 100, 0, 0, 0, 0, 0}},
      {"98 before that",
       98,
       status(1, [](Mob& m) { m.timeStartDie = 10'000 - 1'200; }),
       1,
       {200, 100, 1, 0, 0, 0, 0}},
  });
  // The reset gives the template's health back; the flags of a falling monster are cleared.
  auto m = mob(100, 200, 400, 1);
  // The monster starts with 100 health and the template has 500, so the 500 below can come only
  // from the reset.
  m->p1 = 10;
  m->isDontMove = m->isWind = true;
  step(*m);
  EXPECT_EQ(m->hp, 500);
  EXPECT_FALSE(m->isDontMove || m->isWind);
}

TEST_F(MobUpdateTest, HurtThenDeathFall) {
  tmpl(100);
  auto attacker = std::make_shared<Char>();
  attacker->cdir = -1;
  attacker->cx = 400;
  auto m = mob(100, 200, 100, 7);
  m->hurtTimer = 4;
  m->injureBy = attacker;
  // Dying does not cut the hurt short: with health at 0 the monster stays in status 7 until
  // hurtTimer runs out in the fourth frame. It is then thrown up with p1 = -5 and drifts by p2 =
  // -8, away from the attacker on its right. The next frame raises p1 to -4 first, hence y 96.
  m->startDying();
  step(*m, 3);
  EXPECT_EQ(of(*m), (Snap{200, 100, 7, 2, 0, 0, 0}));
  EXPECT_EQ(m->hp, 0);
  step(*m);
  EXPECT_EQ(of(*m), (Snap{200, 100, 1, 2, -5, -8, 0}));
  EXPECT_EQ(m->injureBy, nullptr);
  step(*m);
  EXPECT_EQ(of(*m), (Snap{192, 96, 1, 2, -4, -8, 0}));
}

TEST_F(MobUpdateTest, HurtEndsAwayFromOrNearTheAttacker) {
  tmpl(100);
  // Twelve pictures are needed because this template shows frame 10 while hurt, where 100 shows
  // frame 2.
  tmpl(174, 1, 12);
  auto attacker = std::make_shared<Char>();
  attacker->cdir = 1;
  struct Row {
    int templateId, attackerX, status, dir, frameWhileHurt;
  };
  // After the hurt the distance to the attacker decides: at 100 pixels the monster walks off (5),
  // at 23 it stands (2). In both cases it turns to -1, its back to the attacker on the right.
  for (const Row& r :
       std::vector<Row>{{100, 300, 5, -1, 2}, {100, 223, 2, -1, 2}, {174, 300, 5, -1, 10}}) {
    SCOPED_TRACE(r.attackerX);
    attacker->cx = r.attackerX;
    auto m = mob(r.templateId, 200, 100, 7);
    m->hurtTimer = 2;
    m->injureBy = attacker;
    // Values other than 0, so that the zeros expected after the second frame prove that leaving
    // the hurt clears the counters.
    m->p1 = m->p2 = m->p3 = 3;
    step(*m);
    EXPECT_EQ(std::make_pair(m->status, m->frame), std::make_pair(7, r.frameWhileHurt));
    step(*m);
    EXPECT_EQ((std::vector<int>{m->status, m->dir, m->p1, m->p2, m->p3, m->hurtTimer}),
              (std::vector<int>{r.status, r.dir, 0, 0, 0, 0}));
    EXPECT_EQ(m->injureBy, nullptr);
  }
}

TEST_F(MobUpdateTest, StandWalkDropAndLanding) {
  // The templates differ in what the rows test. Speed 2 moves 2 pixels on tick 1 and 1 on tick 2,
  // giving 203, while speed 1 moves on the even tick alone.
  tmpl(100, 1, 4, 2, 100);
  tmpl(101, 1, 4, 1, 100);
  tmpl(102, 5, 4, 2, 100);
  tmpl(168, 1, 8, 2, 10);
  tmpl(176, 0);
  // A timeStatus of 0 is now 100 seconds old, so the wait is long over and the counter alone
  // decides: at p1 = 10 the monster still stands, at 11 it walks. With timeStatus at the present
  // time it stands even at 20.
  clock->set(100'000);
  run({
      {"stand: counter below the limit",
       100,
       status(2, [](Mob& m) { m.timeStatus = 0; }),
       10,
       {200, 100, 2, 0, 10, 0, 0}},
      {"stand to walk: counter and wait elapsed",
       100,
       status(2, [](Mob& m) { m.timeStatus = 0; }),
       11,
       {200, 100, 5, 0, 11, 0, 0}},
      {"stand: the wait not elapsed",
       100,
       status(2, [](Mob& m) { m.timeStatus = Clock::now(); }),
       20,
       {200, 100, 2, 0, 20, 0, 0}},
      {"speed-1 walker, odd tick",
       101,
       status(5, [](Mob& m) { m.frame = 3; }),
       1,
       {200, 100, 5, 3, 0, 0, 0}},
      {"speed-1 walker, even tick",
       101,
       status(5, [](Mob& m) { m.frame = 3; }),
       2,
       {201, 100, 5, 0, 0, 0, 0}},
      {"speed-2 walker: 2 then 1", 100, status(5), 2, {203, 100, 5, 0, 0, 0, 0}},
      {"walker turns at the band",
       100,
       status(5, [](Mob& m) { m.x = 301; }),
       1,
       {302, 100, 5, 1, 0, 0, 0}},
      {"168 turns into its animation",
       168,
       status(5,
              [](Mob& m) {
                // 211 is 11 from home with a band of 10, so the walk ends here, and 168 goes to
                // status 9 where 100 just stays walking. It needs the focus, since without one it
                // would be hidden in status 8.
                m.x = 211;
                m.cFocus = Char::gIPtr();
              }),
       1,
       {212, 100, 9, 0, 0, 0, 0}},
      {"176 of type 0", 176, status(5), 1, {200, 100, 9, 0, 0, 0, 0}},
      {"animation: frame from the table",
       168,
       status(9, [](Mob& m) { m.cFocus = Char::gIPtr(); }),
       1,
       {200, 100, 9, 0, 0, 0, 0}},
      {"drop to home, then walk",
       100,
       status(6, [](Mob& m) { m.y = 90; }),
       4,
       {200, 100, 5, 0, 0, 0, 0}},
      {"drop: still falling",
       100,
       status(6, [](Mob& m) { m.y = 90; }),
       3,
       {200, 96, 6, 0, 3, 0, 0}},
      {"landed wait to walk",
       102,
       status(4, [](Mob& m) { m.p1 = 40; }),
       1,
       {200, 98, 5, 0, 0, 0, 0}},
      {"landed wait", 102, status(4, [](Mob& m) { m.p1 = 39; }), 1, {200, 100, 4, 0, 40, 0, 0}},
      {"flags: ice stops everything",
       100,
       status(5,
              [](Mob& m) {
                // Ice freezes the picture as well as the place: frame stays 2.
                m.isIce = true;
                m.frame = 2;
              }),
       2,
       {200, 100, 5, 2, 0, 0, 0}},
      {"flags: no move shows frame 0",
       100,
       status(5,
              [](Mob& m) {
                // This flag also holds the place, but the picture goes back to frame 0.
                m.isDontMove = true;
                m.frame = 2;
              }),
       2,
       {200, 100, 5, 0, 0, 0, 0}},
  });
  // A settling flier lands on ground on a tick whose remainder mod 10 is 6 or more.
  auto flier = mob(102, 200, 287, 5);
  // step raises the counter before the update, so the monster sees remainder 6, the first that
  // lets it land. It moves from 287 onto the floor at 288 and waits there in status 4.
  tickTo(5, 10);
  step(*flier);
  EXPECT_EQ(std::make_pair(flier->status, flier->y), std::make_pair(4, 288));
  // A band of 0 ends the walking step at the random draw; the monster stays walking.
  tmpl(103, 1, 4, 2, 0);
  auto still = mob(103, 200, 100, 5);
  step(*still, 3);
  EXPECT_EQ(still->status, 5);
}

TEST_F(MobUpdateTest, FreezeSwitch) {
  tmpl(100);
  Code::st().isABangBoss = true;
  auto walker = mob(100, 200, 100, 5);
  auto hurt = mob(100, 200, 100, 7);
  hurt->hurtTimer = 4;
  hurt->frame = 1;
  hurt->injureBy = Char::gIPtr();
  auto dying = mob(100, 200, 100, 7);
  dying->hp = 0;
  // Six frames are more than the hurtTimer of 4, so without the switch the hurt would have ended.
  // The switch holds walking and hurt alike, but a monster with 0 health still goes on to its
  // fall.
  for (int i = 0; i < 6; ++i) GameScr::updateMonsters();
  EXPECT_EQ(walker->x, 200);
  EXPECT_EQ((std::vector<int>{hurt->status, hurt->frame, hurt->hurtTimer}),
            (std::vector<int>{7, 1, 4}));
  EXPECT_EQ(dying->status, 1);
  Code::st().isABangBoss = false;
}

TEST_F(MobUpdateTest, OwnAttackStrikes) {
  tmpl(100, 1, 4);
  tmpl(101, 1, 3);
  auto c = target(210, 100);
  c->cHP = 100;
  // Four pictures: frame 3 within 24 pixels; the hit is shown at once on the character.
  auto m = mob(101 - 1, 200, 100, 3);
  m->cFocus = c;
  m->dame = 30;
  step(*m);
  EXPECT_EQ((std::vector<int>{m->frame, m->p1, c->cHP}), (std::vector<int>{3, 1, 70}));
  EXPECT_FALSE(m->isBusyAttackSomeOne);
  // Three pictures: frame 0, so it strikes within 12, after 13 frames, or out of its band.
  struct Row {
    int targetX, framesBefore;
  };
  // At 5 pixels the strike comes in the first frame. At 20 it is too far, so twelve frames pass
  // with p1 at 0 and the thirteenth strikes regardless of distance. The busy flag is set
  // beforehand to show that the strike clears it.
  for (const Row& r : std::vector<Row>{{205, 0}, {220, 12}}) {
    SCOPED_TRACE(r.targetX);
    c->cx = r.targetX;
    auto three = mob(101, 200, 100, 3);
    three->cFocus = c;
    three->isBusyAttackSomeOne = true;
    step(*three, r.framesBefore);
    EXPECT_EQ(three->p1, 0);
    step(*three);
    EXPECT_EQ(std::make_pair(three->frame, three->p1), std::make_pair(0, 1));
    EXPECT_FALSE(three->isBusyAttackSomeOne);
  }
  // Far from the character: a dart carries the hit.
  c->cx = 260;
  auto far = mob(100, 200, 100, 3);
  far->cFocus = c;
  step(*far, 13);
  EXPECT_EQ(darts(), 1);
  EXPECT_EQ(far->dir, 1);
  // Then the return home, a quarter of the way, and the stand.
  far->x = 240;
  step(*far);
  EXPECT_EQ(far->x, 230);
  // Each frame goes a quarter of the remaining way, rounded down: 230, 223, 218, 214, 211, 209,
  // 207, 206, 205, 204. The monster stands at 204, near home but not on it. The count of 30 keeps
  // the loop finite should the status not change.
  for (int i = 0; i < 30 && far->status == 3; ++i) step(*far);
  EXPECT_EQ(std::make_pair(far->status, far->p1), std::make_pair(2, 0));
  EXPECT_EQ(far->x, 204);
}

TEST_F(MobUpdateTest, ApproachOnlyWhileIceAndWind) {
  tmpl(100, 1, 4, 2, 100);
  auto c = target(260, 130);
  struct Row {
    bool ice, wind;
    int x;
  };
  // One flag alone keeps the monster in place; both together let it cover 20 of the 60 pixels to
  // its target in one frame.
  for (const Row& r : std::vector<Row>{
           {false, false, 200}, {true, false, 200}, {false, true, 200}, {true, true, 220}}) {
    auto m = mob(100, 200, 100, 3);
    m->cFocus = c;
    m->isIce = r.ice;
    m->isWind = r.wind;
    step(*m);
    EXPECT_EQ(m->x, r.x) << r.ice << r.wind;
  }
}

TEST_F(MobUpdateTest, DummyTargets) {
  tmpl(100);
  struct Row {
    int dummyX;
    bool hit;
    int darts, frames;
  };
  // A dummy 10 pixels away is hit in the first frame without a dart. At 100 pixels the dart starts
  // in the thirteenth frame and is still flying, so the dummy is not hurt yet, though p1 already
  // marks the strike as made.
  for (const Row& r : std::vector<Row>{{210, true, 0, 1}, {300, false, 1, 13}}) {
    SCOPED_TRACE(r.dummyX);
    Effect2::st().vEffect2.removeAllElements();
    auto b = std::make_shared<BuNhin>("dummy", static_cast<int16_t>(r.dummyX), 100);
    screen().vBuNhin.addElement(b);
    auto m = mob(100, 200, 100, 3);
    m->bFocus = b;
    m->targetKind = 1;
    step(*m, r.frames);
    EXPECT_EQ(b->isInjure, r.hit);
    EXPECT_EQ(darts(), r.darts);
    EXPECT_EQ(m->p1, 1);
  }
}

TEST_F(MobUpdateTest, FramedFarStrikes) {
  struct Row {
    int templateId;
    std::vector<int> effects;
    bool shake, hitShown;
    int darts;
  };
  for (const Row& r : std::vector<Row>{
           {116, {84}, false, true, 0},
           {138, {83}, true, true, 0},
           {140, {110, 104, 104}, true, true, 0},
           {166, {92, 92, 92}, false, true, 0},
           {210, {178}, false, false, 0},
           {139, {}, false, false, 1},
           {100, {}, false, false, 0},
       }) {
    SCOPED_TRACE(r.templateId);
    auto& t = tmpl(r.templateId);
    t.frameBossAttack = std::vector<Bytes>{Bytes{0, 1, 2, 3}, Bytes{0, 1, 2, 3}};
    t.frameBossMove = Bytes{0, 1};
    Effect2::st().vEffect2.removeAllElements();
    screen().shaking = 0;
    auto c = target(400, 100);
    c->cHP = 100;
    auto m = mob(r.templateId, 200, 100, 3, 0, true);
    m->cFocus = c;
    m->dame = 10;
    // The target is 200 pixels away, so the strike waits for the thirteenth frame. What it does
    // then depends on the template: server effects, a shake, a hit shown at once (100 to 90), or
    // for 139 a dart with no health taken yet.
    step(*m, 13);
    EXPECT_EQ(serverEffects(), r.effects);
    EXPECT_EQ(screen().shaking != 0, r.shake);
    EXPECT_EQ(c->cHP, r.hitShown ? 90 : 100);
    EXPECT_EQ(darts(), r.darts);
  }
}

TEST_F(MobUpdateTest, EffectFramedAndTravellingAttacks) {
  auto& t = tmpl(100);
  // The row has three entries, so the effect is due at index 1. The framed attack below reaches it
  // in its first frame, showing picture 5, and has ended after two frames more.
  t.frameBossAttack = std::vector<Bytes>{Bytes{4, 5, 6}};
  auto c = target(260, 100);
  // The effect attack of an ordinary monster plays every frame of its phase.
  auto e = mob(100, 200, 100, 3);
  e->cFocus = c;
  e->idSkill_atk = 7;
  step(*e, 2);
  EXPECT_EQ(serverEffects(), (std::vector<int>{7, 7}));
  EXPECT_EQ(e->dir, 1);
  // The framed attack on a character: the effect at the row's length minus 2, then the end.
  Effect2::st().vEffect2.removeAllElements();
  auto f = mob(100, 200, 100, 3, 0, true);
  f->charToAttack = c;
  f->idSkill_atk = -1;
  step(*f);
  EXPECT_EQ(serverEffects(), (std::vector<int>{59}));
  EXPECT_EQ(f->frame, 5);
  step(*f, 2);
  EXPECT_EQ((std::vector<int>{f->status, f->bossStep, f->p1, f->p2}),
            (std::vector<int>{2, 0, 0, 0}));
  EXPECT_EQ(f->charToAttack, nullptr);
  // The travelling attack glides a quarter of the way and plays at arrival.
  Effect2::st().vEffect2.removeAllElements();
  auto victim = mob(100, 280, 100, 2);
  auto g = mob(100, 200, 100, 2);
  g->mobToAttack = victim;
  g->idSkill_atk = 9;
  // The victim is 80 pixels to the right, so the first frame glides 20, to x 220.
  step(*g);
  EXPECT_EQ(std::make_pair(g->x, g->dir), std::make_pair(220, 1));
  // A victim that is gone ends the glide early: the next frame plays the effect and drops the
  // target, although the monster has not reached it.
  victim->status = 0;
  step(*g);
  EXPECT_EQ(serverEffects(), (std::vector<int>{9}));
  EXPECT_EQ(g->mobToAttack, nullptr);
}

TEST_F(MobUpdateTest, RemovalAndBadData) {
  tmpl(100);
  auto& framed = tmpl(101);
  framed.frameBossAttack = std::vector<Bytes>{};  // no rows
  // A framed monster without attack rows ends its attack, as one without a focus does; the
  // monsters after them still move.
  auto bad = mob(101, 200, 100, 3, 1, true);
  bad->cFocus = Char::gIPtr();
  bad->p1 = 0;
  bad->p2 = 5;
  bad->bossStep = 2;
  auto noFocus = mob(100, 200, 100, 3, 2);
  auto after = mob(100, 200, 50, 6, 3);
  // Its home is y 50, so one frame of the drop takes it to 41. That shows the two broken attacks
  // before it in the list did not stop the update.
  after->y = 40;
  // A monster that goes when it dies leaves both lists.
  auto gone = mob(100, 200, 100, 2);
  gone->removeWhenDie = true;
  gone->levelBoss = 1;
  gone->hp = 0;
  // The monster is put in the second list by hand, because mob() adds it to the screen's list
  // alone and the removal has to clear both.
  Auto::st().vMob.addElement(gone);
  LogCapture log;
  GameCanvas::st().gameTick = 1;
  GameScr::updateMonsters();
  EXPECT_FALSE(screen().vMob.contains(gone));
  EXPECT_FALSE(Auto::st().vMob.contains(gone));
  EXPECT_EQ((std::vector<int>{bad->status, bad->p1, bad->p2, bad->bossStep}),
            (std::vector<int>{2, 0, 0, 0}));
  EXPECT_EQ(noFocus->status, 2);
  EXPECT_EQ(after->y, 41);
}

}  // namespace
}  // namespace qel
