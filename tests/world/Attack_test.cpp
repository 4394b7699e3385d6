// Attack permission, the skill start and the bookkeeping after a use, the attack animation's
// timing, and the hit: target gathering, the attack request (checked in the send queue through
// the request catalogue), the hit paints and the lightning chain.
#include <gtest/gtest.h>

#include "autoplay/FightKit.h"
#include "platform/Log.h"
#include "world/Arrow.h"
#include "world/CombatTestSupport.h"
#include "world/EffectPaint.h"
#include "world/Lightning.h"
#include "world/NClass.h"
#include "world/Party.h"

namespace qel {
namespace {

// Checks the fight code by setting up the state a frame would find, calling one step of it and
// reading what came out. Tests place monsters and characters around the own character, give it a
// skill, then call the permission test, the cast, the animation step or the hit directly. Results
// are read from three places: the queued requests as text, the hit paints and the shared effect
// list. Reading the requests also empties them, so each check sees what was queued since the last
// one. Map 2, where fighting is allowed, is the start of every test.
class AttackTest : public test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    map(2, 0);
  }
  // The own current skill, with its template's type and id.
  std::shared_ptr<Skill> use(const test::SkillSpec& k) {
    // Returns the very object the character now holds, so a test can read the cool-down time or
    // the refusal flag that a cast writes into it.
    me().myskill = skill(k);
    return me().myskill;
  }
  // The party entry is made from the character's id, so the id must be set before this is called.
  static void inParty(const std::shared_ptr<Char>& c) {
    screen().vParty.addElement(std::make_shared<Party>(c->charID, 0, "p", false));
  }
  // The lightnings added so far.
  static std::vector<std::shared_ptr<Lightning>> lightnings() {
    // Picks the lightnings out of the shared effect list in the order they were added. Nothing is
    // removed, so after a second chain the list holds two and the newest is the last.
    std::vector<std::shared_ptr<Lightning>> out;
    for (const auto& e : Effect2::st().vEffect2.snapshot())
      if (auto l = std::dynamic_pointer_cast<Lightning>(e)) out.push_back(l);
    return out;
  }
  // Gives the points after the start. The start of a chain is kept apart in posangle, so a chain
  // through three targets has two points here.
  static std::vector<std::pair<int, int>> points(const Lightning& l) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : l.listPos->snapshot()) out.emplace_back(p->x, p->y);
    return out;
  }
  // Starts an own attack animation of n frames with paint id 3 and strikes it.
  void strike(int n = 9) {
    // Goes straight to the hit without stepAttack, so neither the frame test nor an arrow stands
    // in the way. The index is still the strike frame: 9 - 9 / 3 = 6.
    me().skillPaint = paint(3, n);
    me().indexSkill = n - n / 3;
    me().setAttack();
  }
  // Puts a space before each number, so the result follows the command's colon directly: ids({1,
  // 2}) after "60:" gives "60: 1 2".
  static std::string ids(std::initializer_list<int> mobIds) {
    std::string s;
    for (int id : mobIds) s += " " + std::to_string(id);
    return s;
  }
};

// --- Attack permission ---

TEST_F(AttackTest, ThePermissionTable) {
  struct Case {
    const char* what;
    int ownPk, targetPk;
    bool party;
    int mapID;
    int status;
    int type;
    int duel, ownKill, targetKill;  // 1: aimed at the other
    bool expected;
  };
  // Neighbouring rows mostly differ in one value, which shows what decides. The party shields a
  // target against both 1 and against a 3, but not against a duel or a declared kill. A duel also
  // holds on safe map 1, where a declared kill is refused. Status 5 or 14 refuses whatever else
  // would allow the attack, and skill types 2, 3 and 4 are refused even with a duel.
  const Case cases[] = {
      {"both 1", 1, 1, false, 2, 1, 1, 0, 0, 0, true},
      {"both 1, party", 1, 1, true, 2, 1, 1, 0, 0, 0, false},
      {"both 1, safe map", 1, 1, false, 10, 1, 1, 0, 0, 0, false},
      {"1 and 0", 1, 0, false, 2, 1, 1, 0, 0, 0, false},
      {"target 3", 0, 3, false, 2, 1, 1, 0, 0, 0, true},
      {"own 3", 3, 0, false, 2, 1, 1, 0, 0, 0, true},
      {"target 3 in the party", 0, 3, true, 2, 1, 1, 0, 0, 0, false},
      {"target 3 in the party, duel", 0, 3, true, 2, 1, 1, 1, 0, 0, true},
      {"faction 5 and 5", 5, 5, false, 2, 1, 1, 0, 0, 0, false},
      {"faction 5 and 7", 5, 7, false, 2, 1, 1, 0, 0, 0, true},
      {"faction 4 and 6, safe map", 4, 6, false, 72, 1, 1, 0, 0, 0, false},
      {"faction 7 and 4", 7, 4, false, 2, 1, 1, 0, 0, 0, true},
      {"faction 7 and 3", 7, 3, false, 2, 1, 1, 0, 0, 0, true},
      {"no rule", 0, 0, false, 2, 1, 1, 0, 0, 0, false},
      {"PK 2 and 2", 2, 2, false, 2, 1, 1, 0, 0, 0, false},
      {"duel, party, safe map", 0, 0, true, 1, 1, 1, 1, 0, 0, true},
      {"own kill, map 2", 0, 0, false, 2, 1, 1, 0, 1, 0, true},
      {"own kill, map 1", 0, 0, false, 1, 1, 1, 0, 1, 0, false},
      {"own kill, party", 0, 0, true, 2, 1, 1, 0, 1, 0, true},
      {"target declared a kill, map 2", 0, 0, false, 2, 1, 1, 0, 0, 1, true},
      {"target declared a kill, map 1", 0, 0, false, 1, 1, 1, 0, 0, 1, false},
      {"dying, both 1", 1, 1, false, 2, 5, 1, 0, 0, 0, false},
      {"dead, target 3", 0, 3, false, 2, 14, 1, 0, 0, 0, false},
      {"dying, duel", 0, 0, false, 2, 5, 1, 1, 0, 0, false},
      {"dead, own kill", 0, 0, false, 2, 14, 1, 0, 1, 0, false},
      {"dying, declared kill", 0, 0, false, 2, 5, 1, 0, 0, 1, false},
      {"self-buff", 1, 1, false, 2, 1, 2, 0, 0, 0, false},
      {"type 3", 3, 3, false, 2, 1, 3, 1, 0, 0, false},
      {"type 4, alive", 3, 3, false, 2, 1, 4, 1, 0, 0, false},
      {"type 4, dying", 3, 3, false, 2, 5, 4, 1, 0, 0, false},
      {"type 4, dead", 1, 1, false, 2, 14, 4, 0, 0, 1, false},
      {"type 0", 1, 1, false, 2, 1, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    // Every row uses id 50 for its target, so a party entry left by an earlier row would shield
    // the later ones.
    screen().vParty.removeAllElements();
    auto t = std::make_shared<Char>();
    t->charID = 50;
    t->statusMe = c.status;
    t->cTypePk = static_cast<int8_t>(c.targetPk);
    me().cTypePk = static_cast<int8_t>(c.ownPk);
    // The flags become ids: 50 aims the own character at the target, -1 at nobody. The target's
    // declared kill points the other way, at the own character's id.
    me().testCharId = c.duel ? 50 : -1;
    me().killCharId = c.ownKill ? 50 : -1;
    t->killCharId = c.targetKill ? me().charID : -1;
    if (c.party) inParty(t);
    map(c.mapID, 0);
    use({.type = c.type});
    EXPECT_EQ(me().canAttack(t), c.expected) << c.what;
    // Any receiver asks for the own character.
    EXPECT_EQ(t->canAttack(t), c.expected) << c.what;
  }
}

// A target with PK type 3 is allowed by itself, so each refusal comes from the one thing changed
// just before it. The accepted call in between proves that the setting is otherwise good.
TEST_F(AttackTest, ThePermissionRefusesNoTargetNoSkillAndTheUntargetable) {
  auto t = std::make_shared<Char>();
  t->cTypePk = 3;
  me().myskill.reset();
  EXPECT_FALSE(me().canAttack(t));
  auto s = use({});
  EXPECT_TRUE(me().canAttack(t));
  EXPECT_FALSE(me().canAttack(nullptr));
  t->untargetable = true;
  EXPECT_FALSE(me().canAttack(t));
  t->untargetable = false;
  // Comes last because no skill can find its template afterwards.
  templates.clear();  // the skill's template is gone
  EXPECT_FALSE(me().canAttack(t));
}

TEST_F(AttackTest, TheTenSafeMaps) {
  for (int id = 0; id < 120; ++id) {
    // isNoFightMap takes no argument and reads the current map, so the map has to be changed
    // before each question. Running on to 119 also catches an id wrongly counted as safe beyond
    // 72.
    map(id, 0);
    const bool safe = id == 1 || id == 10 || id == 17 || id == 22 || id == 27 || id == 32 ||
                      id == 38 || id == 43 || id == 48 || id == 72;
    EXPECT_EQ(Char::isNoFightMap(), safe) << id;
  }
}

// --- Skill start ---

TEST_F(AttackTest, ACoolDownRefusesTheStartUntilItIsOver) {
  // Mana shows which casts were accepted: it goes from 1000 to 970 at the first and to 940 at the
  // third, while the refused one in between costs nothing.
  auto s = use({.coolDown = 1000, .manaUse = 30});
  clock->set(10'000);
  auto previous = paint(1, 5);
  me().castSkill(previous, 1);
  EXPECT_EQ(s->lastTimeUseThisSkill, 10'000);
  EXPECT_EQ(me().cMP, 970);
  // Leaves marks of an animation under way, so that a refused cast which reset or replaced it
  // would be noticed.
  me().indexSkill = 3;
  me().effSkill0 = std::make_shared<EffectCharPaint>();

  // 999 ms after the first use, one short of the cool-down. The refusal sets the skill's flag and
  // must leave the running animation, the mana and the time of use alone.
  clock->set(10'999);
  me().castSkill(paint(2, 5), 0);
  EXPECT_TRUE(s->paintCanNotUseSkill);
  EXPECT_EQ(me().cMP, 970);
  EXPECT_EQ(me().skillPaint, previous);
  EXPECT_EQ((std::vector<int>{me().sType, me().indexSkill}), (std::vector<int>{1, 3}));
  EXPECT_TRUE(me().effSkill0);
  EXPECT_EQ(s->lastTimeUseThisSkill, 10'000);

  // Exactly 1000 ms after the use is enough. The refused try did not move the time of use, or this
  // one would come too early as well.
  clock->set(11'000);
  auto next = paint(2, 5);
  // Non-zero values, so that the reset to 0 by an accepted cast can be seen.
  me().indexEffSkill0 = me().dy2 = me().dx0 = 4;
  me().castSkill(next, 0);
  EXPECT_EQ(me().skillPaint, next);
  EXPECT_EQ(s->lastTimeUseThisSkill, 11'000);
  EXPECT_EQ(me().cMP, 940);
  EXPECT_EQ(
      (std::vector<int>{me().sType, me().indexSkill, me().indexEffSkill0, me().dy2, me().dx0}),
      (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(me().effSkill0);
}

TEST_F(AttackTest, ManaNeverGoesBelowZeroAndTheUseIsAccepted) {
  use({.manaUse = 30});
  // 10 - 30 would be -20. Too little mana does not refuse the cast; the cost takes what is there
  // and stops at 0.
  me().cMP = 10;
  auto sp = paint(1, 3);
  me().castSkill(sp, 0);
  EXPECT_EQ(me().cMP, 0);
  EXPECT_EQ(me().skillPaint, sp);
}

TEST_F(AttackTest, OnlyTheOwnCharacterHasACoolDown) {
  // Without a current skill the own start does nothing.
  me().myskill.reset();
  me().castSkill(paint(1, 3), 0);
  EXPECT_FALSE(me().skillPaint);
  auto c = other(0, 0);
  // Both limits would stop an own cast or cost it something: a cool-down of 100 seconds that has
  // just begun, and a mana cost of 50. For another character the pose starts at once and its 20
  // mana stay.
  c->myskill = skill({.coolDown = 100'000, .manaUse = 50});
  c->myskill->lastTimeUseThisSkill = clock->nowMs();
  c->cMP = 20;
  auto sp = paint(1, 3);
  c->castSkill(sp, 1);
  EXPECT_EQ(c->skillPaint, sp);
  EXPECT_EQ(c->sType, 1);
  EXPECT_EQ(c->cMP, 20);
}

// --- After a use ---

TEST_F(AttackTest, TheBookkeepingRunsAtMostOncePer501Ms) {
  auto normal = skill({.templateId = 5, .type = 1});
  auto buff = skill({.templateId = 6, .type = 2});
  clock->set(100'000);
  me().myskill = buff;
  me().lastNormalSkill = normal;
  me().saveLoadPreviousSkill();
  EXPECT_EQ(me().myskill, normal);
  EXPECT_EQ(sent(), (std::vector<std::string>{"41: 0 5"}));
  me().myskill = buff;
  clock->advance(500);
  me().saveLoadPreviousSkill();
  EXPECT_EQ(me().myskill, buff);
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  me().saveLoadPreviousSkill();
  EXPECT_EQ(me().myskill, normal);
  EXPECT_EQ(me().lastSkillSwapTime, 100'501);
}

TEST_F(AttackTest, TheBookkeepingTable) {
  struct Case {
    const char* what;
    int currentType;
    bool remembered, revert;
    int autoCounter;
    const char* expectedCurrent;     // "n" the remembered skill, "c" the current one
    const char* expectedRemembered;  // "n", "c" or "-" none
    std::vector<std::string> requests;
  };
  // The ordinary skill is type 1. Using it makes it the remembered one, unless a revert is wanted
  // or the attack counter is 1. Any other type brings the remembered skill back and tells the
  // server with request 41. When a revert is wanted as well, both steps send it, hence the same
  // request twice in one row.
  const Case cases[] = {
      {"ordinary skill is remembered", 1, true, false, 0, "c", "c", {}},
      {"ordinary skill, nothing remembered yet", 1, false, false, 0, "c", "c", {}},
      {"ordinary skill while the attack counter is 1", 1, true, false, 1, "c", "n", {}},
      {"another kind puts the ordinary skill back", 3, true, false, 0, "n", "n", {"41: 0 5"}},
      {"another kind with nothing remembered is remembered", 2, false, false, 0, "c", "c", {}},
      {"revert after an ordinary skill", 1, true, true, 0, "n", "n", {"41: 0 5"}},
      {"revert after another kind asks twice", 2, true, true, 0, "n", "n", {"41: 0 5", "41: 0 5"}},
      {"revert with nothing remembered", 2, false, true, 0, "c", "-", {}},
  };
  for (const auto& c : cases) {
    auto normal = skill({.templateId = 5, .type = 1});
    auto current = skill({.templateId = 9, .type = c.currentType});
    me().myskill = current;
    me().lastNormalSkill = c.remembered ? normal : nullptr;
    me().revertSkillAfterUse = c.revert;
    screen().auto_ = c.autoCounter;
    // Moves past the 500 ms limit, which would otherwise make every row after the first do
    // nothing.
    clock->advance(1000);
    me().saveLoadPreviousSkill();
    // Compares the objects themselves, not their template ids, so a copy of either skill would
    // show as "?".
    auto which = [&](const std::shared_ptr<Skill>& s) {
      return s == normal ? "n" : s == current ? "c" : s ? "?" : "-";
    };
    EXPECT_STREQ(which(me().myskill), c.expectedCurrent) << c.what;
    EXPECT_STREQ(which(me().lastNormalSkill), c.expectedRemembered) << c.what;
    EXPECT_EQ(sent(), c.requests) << c.what;
  }
}

// --- Attack animation timing ---

TEST_F(AttackTest, TheStrikeFallsAtTwoThirdsOfTheFrames) {
  auto m = mob(520, 300);
  me().mobFocus = m;
  use({});
  // The strike frame is n - n / 3 in whole numbers: 9 - 3 = 6 and 10 - 3 = 7. With two frames it
  // is 2 - 0 = 2, which is already the end, so the pose closes without a strike.
  for (auto [n, k] : {std::pair{3, 2}, {9, 6}, {10, 7}, {2, 2}}) {
    me().skillPaint = paint(3, n);
    std::vector<int> strikes;
    for (int i = 0; i < n; ++i) {
      me().indexSkill = i;
      // A whole second per frame, so that no shorter time limit can hide a strike at a wrong
      // frame.
      clock->advance(1000);
      me().stepAttack();
      // Reading the requests empties them, so each strike is noted at the frame that sent it and
      // not again at the next.
      if (!sent().empty()) strikes.push_back(i);
    }
    EXPECT_EQ(strikes, (k < n ? std::vector<int>{k} : std::vector<int>{})) << n;
    // An index equal to the number of frames ends the pose.
    me().indexSkill = n;
    me().stepAttack();
    EXPECT_FALSE(me().skillPaint) << n;
  }
}

TEST_F(AttackTest, TheFlyingFormCountsItsOwnFrames) {
  me().mobFocus = mob(520, 300);
  use({});
  // Three standing frames but six flying ones, and sType 1 chooses the flying set. Its strike
  // frame is 6 - 6 / 3 = 4, an index that would already lie past the end of the standing set.
  auto sp = paint(3, 3);
  sp->skillfly.resize(6);
  me().skillPaint = sp;
  me().sType = 1;
  me().indexSkill = 4;
  me().stepAttack();
  EXPECT_EQ(sent(), (std::vector<std::string>{"60: 1"}));
}

// One frame gives the strike frame 1 - 0 = 1, which is the end, so index 0 only holds the pose.
// With no frames the pose ends at index 0.
TEST_F(AttackTest, ShortPosesEndWithoutAStrike) {
  me().mobFocus = mob(520, 300);
  use({});
  me().skillPaint = paint(3, 1);
  me().indexSkill = 0;
  me().stepAttack();
  EXPECT_TRUE(me().skillPaint);
  me().indexSkill = 1;
  me().stepAttack();
  EXPECT_FALSE(me().skillPaint);
  me().skillPaint = paint(3, 0);
  me().indexSkill = 0;
  me().stepAttack();
  EXPECT_FALSE(me().skillPaint);
  EXPECT_TRUE(sent().empty());
}

TEST_F(AttackTest, TheArrowHoldsTheStrikeAndTheEnd) {
  me().mobFocus = mob(520, 300);
  use({});
  me().skillPaint = paint(3, 9);
  // While an arrow is set, neither the strike at 6 nor the end at 9 or beyond takes place.
  me().arr = std::make_shared<Arrow>(nullptr, nullptr);
  for (int i : {6, 9, 12}) {
    me().indexSkill = i;
    me().stepAttack();
  }
  EXPECT_TRUE(me().skillPaint);
  EXPECT_TRUE(sent().empty());
}

// The pose is broken off at frame 2, long before its end, once the focused monster's status is 0.
// The arrow, which holds an ordinary end back, does not hold this one and is cleared with the
// rest. The own character's status stays as it was.
TEST_F(AttackTest, AMonsterGoneEndsThePose) {
  auto m = mob(520, 300);
  me().mobFocus = m;
  use({});
  me().skillPaint = paint(3, 9);
  me().indexSkill = 2;
  me().hitPaints = {std::make_shared<EffectPaint>()};
  me().effSkill2 = std::make_shared<EffectCharPaint>();
  me().indexEffSkill1 = 5;
  me().arr = std::make_shared<Arrow>(nullptr, nullptr);
  m->status = 0;
  const int before = me().statusMe;
  me().stepAttack();
  EXPECT_FALSE(me().skillPaint);
  EXPECT_FALSE(me().mobFocus);
  EXPECT_TRUE(me().hitPaints.empty());
  EXPECT_FALSE(me().effSkill2);
  EXPECT_FALSE(me().arr);
  EXPECT_EQ((std::vector<int>{me().indexSkill, me().indexEffSkill1, me().statusMe}),
            (std::vector<int>{0, 0, before}));
}

TEST_F(AttackTest, AnotherCharacterComesToRestWhereThePoseEnds) {
  auto& t = TileMap::st();
  // The map is 10 by 10 cells of 24 pixels, so the type table must have 100 entries, read as row *
  // 10 + column.
  t.tmw = 10;
  t.tmh = 10;
  auto types = std::make_shared<std::vector<int32_t>>(100, 0);
  (*types)[2 * 10 + 3] = 0x2;  // the cell at column 3, row 2
  t.types = types;
  struct Case {
    int x, y, status;
  };
  // (77, 49) falls in column 3, row 2, entry 23, whose type has bit 0x2: the character stands,
  // status 1. (120, 48) falls in entry 25, which is 0, and gives status 6. The last two lie
  // outside the map and give 6 as well.
  for (auto c : {Case{3 * 24 + 5, 2 * 24 + 1, 1}, Case{5 * 24, 2 * 24, 6}, Case{-30, 40, 6},
                 Case{3 * 24, 24 * 40, 6}}) {
    auto o = other(c.x, c.y);
    // Neither possible outcome, so a status left unchanged would fail the check.
    o->statusMe = 2;
    o->timeBocdau = 9;
    o->skillPaint = paint(3, 2);
    o->indexSkill = 2;
    clock->set(77'000);
    o->stepAttack();
    EXPECT_EQ(o->statusMe, c.status) << c.x << "," << c.y;
    if (c.status == 1) {
      EXPECT_EQ(o->timeBocdau, 0);
      EXPECT_EQ(o->timeSummon, 77'000);
    }
    EXPECT_FALSE(o->skillPaint);
  }
}

// The buff goes out from the animation step, not from the hit. The bookkeeping runs in that same
// step and puts template 5 back, so frames 7 and 8 also show that the ordinary skill now in hand
// does not strike within the same pose.
TEST_F(AttackTest, ASelfBuffSendsTheBuffRequestOnceAtTheStrikeFrame) {
  me().mobFocus = mob(520, 300);
  me().lastNormalSkill = skill({.templateId = 5});
  use({.templateId = 8, .type = 2});
  me().skillPaint = paint(3, 9);
  // Facing left is -1 and travels as one unsigned byte, so the request shows 255.
  me().cdir = -1;
  std::vector<std::string> all;
  for (int i = 0; i < 9; ++i) {
    me().indexSkill = i;
    me().stepAttack();
    for (auto& s : sent()) all.push_back(std::to_string(i) + " " + s);
  }
  // The buff (74, facing) then the ordinary skill chosen again (41); no attack.
  EXPECT_EQ(all, (std::vector<std::string>{"6 74: 255", "6 41: 0 5"}));
}

TEST_F(AttackTest, ACharacterTargetStrikesOnlyWithPermission) {
  auto c = other(520, 300);
  me().charFocus = c;
  use({});
  me().skillPaint = paint(3, 3);
  // The strike frame of three frames: 3 - 3 / 3 = 2. It stays set, and since the refused step
  // keeps the pose, the next step can strike at the same index.
  me().indexSkill = 2;
  me().stepAttack();
  EXPECT_TRUE(sent().empty());  // PK types 0 and 0
  c->cTypePk = 3;
  me().stepAttack();
  // The character's id is written as four bytes, highest first: 0 0 0 100 is id 100.
  EXPECT_EQ(sent(), (std::vector<std::string>{"61: 0 0 0 100"}));
  // Another character's pose strikes on any character target.
  auto o = other(0, 0, 7);
  o->charFocus = c;
  o->skillPaint = paint(3, 3);
  o->indexSkill = 2;
  // A strike of another character uses up this list. That is how the steps below tell whether one
  // happened: a list still there means no strike.
  o->attChars = std::vector<std::shared_ptr<Char>>{c};
  o->stepAttack();
  EXPECT_EQ(o->hitPaints.size(), 1u);
  // Without any target nothing strikes; a dying character does nothing at all.
  o->charFocus.reset();
  o->attChars = std::vector<std::shared_ptr<Char>>{c, c};
  o->stepAttack();
  EXPECT_TRUE(o->attChars);
  o->charFocus = c;
  o->statusMe = 5;
  o->stepAttack();
  EXPECT_TRUE(o->attChars);
  // Index 9 is far past the end of three frames, yet the pose stays, because status 5 stops the
  // whole step and not just the strike.
  o->indexSkill = 9;
  o->stepAttack();
  EXPECT_TRUE(o->skillPaint);
}

TEST_F(AttackTest, TwoStepsPerFrameForTemplates73And77) {
  // 72 and 74 are there to show that exactly these two ids count, not a range around them.
  for (int id : {72, 73, 74, 77}) {
    use({.templateId = id});
    EXPECT_EQ(me().attacksTwice(), id == 73 || id == 77) << id;
  }
  me().myskill.reset();
  EXPECT_FALSE(me().attacksTwice());
}

// --- The hit ---

TEST_F(AttackTest, ASelfBuffHitsNothing) {
  me().mobFocus = mob(520, 300);
  use({.type = 2});
  // Calls the hit directly, where type 2 sends nothing. Its request 74 belongs to the animation
  // step.
  strike();
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(me().hitPaints.empty());
}

// The focused monster counts towards the limit and comes first: maxFight 1 takes it alone, 3 takes
// two more. Thirteen monsters stand within reach, so it is the limit that cuts the list. With the
// wave switched on its value 10 replaces the skill's 3.
TEST_F(AttackTest, TheTargetLimit) {
  auto m0 = mob(520, 300);
  for (int i = 0; i < 12; ++i) mob(530 + i, 300);
  me().mobFocus = m0;
  use({.maxFight = 1});
  strike();
  EXPECT_EQ(sent(), (std::vector<std::string>{"60: 1"}));
  use({.maxFight = 3});
  strike();
  EXPECT_EQ(sent(), (std::vector<std::string>{"60:" + ids({1, 2, 3})}));
  auto& code = Code::st();
  code.isAFakeWave = true;
  code.aWaveValue = 10;
  strike();
  EXPECT_EQ(sent(), (std::vector<std::string>{"60:" + ids({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}));
  EXPECT_EQ(me().hitPaints.size(), 10u);
}

TEST_F(AttackTest, AroundAFocusedMonsterTheWindowIs100By50) {
  auto m0 = mob(520, 300);
  mob(620, 300);     // 2: 100 to the side
  mob(621, 300);     // 3: 101
  mob(420, 350);     // 4: 100 back, 50 down, behind the own character
  mob(420, 351);     // 5
  mob(520, 249);     // 6
  mob(560, 300, 1);  // 7: dying
  mob(560, 300, 0);  // 8: gone
  me().mobFocus = m0;
  // The skill's own reach of 5 by 5 would leave out monsters 2 and 4, so taking them shows that
  // the fixed window is used instead. Both edges belong to it, and it reaches behind the own
  // character.
  use({.dx = 5, .dy = 5, .maxFight = 20});
  strike();
  EXPECT_EQ(sent(), (std::vector<std::string>{"60:" + ids({1, 2, 4})}));
}

TEST_F(AttackTest, AFocusedMonsterDyingSendsNothing) {
  me().mobFocus = mob(520, 300, 1);
  // A healthy monster 10 pixels away is not taken in place of the dying focus.
  mob(530, 300);
  use({});
  clock->set(40'000);
  strike();
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(me().hitPaints.empty());
  EXPECT_EQ(me().getLastTimeUseSkill, 45'000);  // the request was made, with nothing in it
}

TEST_F(AttackTest, AroundAFocusedCharacterTheReachAndTheFacingCount) {
  struct Case {
    const char* what;
    int dir;
    int x, y;
    bool taken;
  };
  // Reach and facing are measured from different points. The reach of 80 by 40 lies around the
  // focused character at 540, 300, so 620 and 340 are still in. The facing side is judged from the
  // own character at x 500, whose own column counts as ahead in the rightward row.
  const Case cases[] = {
      {"in reach ahead", 1, 560, 320, true},
      {"at the reach's edge", 1, 620, 340, true},
      {"past the reach", 1, 621, 300, false},
      {"below the reach", 1, 560, 341, false},
      {"5 left of the own character facing right", 1, 495, 300, false},
      {"at the own x facing right", 1, 500, 300, true},
      {"5 left facing left", -1, 495, 300, true},
      {"ahead facing left", -1, 505, 300, false},
      {"facing 0", 0, 540, 300, false},
  };
  for (const auto& c : cases) {
    screen().vCharInMap.removeAllElements();
    screen().vMob.removeAllElements();
    auto c0 = other(540, 300, 10);
    c0->cTypePk = 3;
    auto near = other(c.x, c.y, 11);
    near->cTypePk = 3;
    // A monster on the same spot as the second character, so each row tests the rule for both
    // kinds at once.
    auto m = mob(c.x, c.y);
    me().charFocus = c0;
    me().mobFocus.reset();
    me().cdir = c.dir;
    use({.dx = 80, .dy = 40, .maxFight = 9});
    strike();
    // kind 2: characters only (61), or both (73: count, monsters, characters).
    const std::string expected =
        c.taken ? "73: 1 " + std::to_string(m->mobId) + " 0 0 0 10 0 0 0 11" : "61: 0 0 0 10";
    // When both are taken, 73 carries the number of monsters, their ids, then the characters as
    // four bytes each: 10 is the focus, 11 the neighbour. Otherwise the focus goes alone with 61.
    EXPECT_EQ(sent(), (std::vector<std::string>{expected})) << c.what;
  }
}

// Characters 11 to 13 stand on one spot with PK type 3 and each has a single reason to be left
// out: the party, status 15, or being invisible. Character 14 differs from them only in having
// none, and is the one taken.
TEST_F(AttackTest, AroundAFocusedCharacterTheFullTestAndTheStatesCount) {
  auto c0 = other(540, 300, 10);
  c0->cTypePk = 3;
  auto party = other(545, 300, 11);
  party->cTypePk = 3;
  inParty(party);
  auto hidden = other(545, 300, 12);
  hidden->cTypePk = 3;
  hidden->statusMe = 15;
  auto invisible = other(545, 300, 13);
  invisible->cTypePk = 3;
  invisible->isInvisible = true;
  auto fine = other(545, 300, 14);
  fine->cTypePk = 3;
  me().charFocus = c0;
  use({.maxFight = 9});
  strike();
  EXPECT_EQ(sent(), (std::vector<std::string>{"61: 0 0 0 10 0 0 0 14"}));
  // Refused by the permission test: no attack at all.
  c0->cTypePk = 0;
  // Character 14 could still be attacked, but without permission for the focused one nothing is
  // gathered.
  strike();
  EXPECT_TRUE(sent().empty());
}

TEST_F(AttackTest, AroundAFocusedMonsterTheShortPkRuleIgnoresTheParty) {
  auto m0 = mob(520, 300);
  auto party = other(530, 300, 11);
  party->cTypePk = 3;
  inParty(party);
  auto plain = other(530, 300, 12);
  // 40 pixels from the monster and so just in reach, but left of the own character at 500, which
  // faces right. The one at 600 is ahead but 80 pixels from the monster.
  auto behind = other(480, 300, 13);
  behind->cTypePk = 3;
  auto far = other(600, 300, 14);
  far->cTypePk = 3;
  auto dying = other(530, 300, 15);
  dying->cTypePk = 3;
  dying->statusMe = 5;
  me().mobFocus = m0;
  use({.dx = 40, .dy = 40, .maxFight = 9});
  strike();
  // Request 4 has the number of monsters, their ids, then the characters: one monster, id 1, and
  // character 11.
  EXPECT_EQ(sent(), (std::vector<std::string>{"4: 1 1 0 0 0 11"}));
}

TEST_F(AttackTest, TheShortPkRuleTable) {
  struct Case {
    int ownPk, targetPk;
    int duel, kill;
    bool taken;
  };
  // Unlike the permission test, this rule refuses the factions 4 and 7 although they differ. A
  // duel and a declared kill each suffice with PK types 0 and 0.
  const Case cases[] = {
      {4, 5, 0, 0, true}, {5, 6, 0, 0, true}, {4, 7, 0, 0, false}, {6, 6, 0, 0, false},
      {0, 3, 0, 0, true}, {3, 0, 0, 0, true}, {1, 1, 0, 0, true},  {1, 2, 0, 0, false},
      {0, 0, 1, 0, true}, {0, 0, 0, 1, true}, {0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    screen().vCharInMap.removeAllElements();
    screen().vMob.removeAllElements();
    me().cTypePk = static_cast<int8_t>(c.ownPk);
    me().testCharId = c.duel ? 11 : -1;
    me().killCharId = c.kill ? 11 : -1;
    auto t = other(530, 300, 11);
    t->cTypePk = static_cast<int8_t>(c.targetPk);
    me().mobFocus = mob(520, 300);
    use({.maxFight = 9});
    map(10, 0);  // a safe map: the short rule ignores it too
    strike();
    auto got = sent();
    ASSERT_EQ(got.size(), 1u);
    // The monster is hit in every row, so one request is always there. A gathered character turns
    // it from 60 into 4, and the first digit tells them apart.
    EXPECT_EQ(got[0][0] == '4', c.taken) << c.ownPk << " " << c.targetPk << " " << got[0];
  }
}

TEST_F(AttackTest, BothFocusesGatherAroundTheCharacterAsKind1) {
  auto c0 = other(540, 300, 10);  // PK 0: the permission test would refuse it
  // 160 pixels from the focused character with a reach of 40, so the focused monster is itself
  // left out of the request. The one at 545 is taken.
  auto m = mob(700, 300);
  auto near = mob(545, 300);
  me().mobFocus = m;
  me().charFocus = c0;
  use({.dx = 40, .dy = 40, .maxFight = 9});
  strike();
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"4: 1 " + std::to_string(near->mobId) + " 0 0 0 10"}));
}

TEST_F(AttackTest, ACurrentTaskGetsThePaintAndNothingIsSent) {
  me().mobFocus = mob(520, 300);
  mob(530, 300);
  use({});
  // A task object alone is enough to change the hit's source of targets: the two monsters near the
  // own character are passed over, and with no targets listed by the task there is no paint
  // either.
  Code::st().auto_ = std::make_shared<Auto>();
  strike();
  EXPECT_TRUE(sent().empty());
  // The task's own targets of its last attack are hit, not the gathered ones.
  EXPECT_TRUE(me().hitPaints.empty());
  auto target = mob(600, 300);
  Auto::st().mobTargets.addElement(target);
  strike();
  EXPECT_TRUE(sent().empty());
  ASSERT_EQ(me().hitPaints.size(), 1u);
  EXPECT_EQ(me().hitPaints[0]->eMob, target);
  EXPECT_EQ(me().hitPaints[0]->effCharPaint, screen().efs[2]);
}

// A task's swing (the task sent its attack with it) strikes with no request of its own, even when
// the task has ended before the strike; the player's own swing after it sends its attack.
TEST_F(AttackTest, ATasksSwingSendsNothingAtItsStrikeAfterTheTaskEnded) {
  me().mobFocus = mob(520, 300);
  const std::shared_ptr<Skill> k = use({});
  auto target = mob(700, 300);  // out of the gathering's reach
  Auto::st().mobTargets.addElement(target);
  screen().sks.assign(2, paint(3, 9));  // the paint of template 1
  // Plays frames 0 to 9 of a nine-frame pose: strike at 6, end at 9. The loop also stops if the
  // pose is gone earlier.
  auto swing = [&] {
    for (int i = 0; i <= 9 && me().skillPaint; ++i) {
      me().indexSkill = i;
      me().stepAttack();
    }
  };
  Code::st().auto_ = std::make_shared<Auto>();
  // Has to run while the task is still set. The task is dropped right after, before frame 6, so
  // the swing must carry for itself that its attack was already sent.
  fight::startOwnAnimation(*k);
  Code::st().auto_.reset();
  swing();
  EXPECT_TRUE(sent().empty());
  ASSERT_EQ(me().hitPaints.size(), 1u);
  EXPECT_EQ(me().hitPaints[0]->eMob, target);

  // The same paint started by a plain cast. The mark of the task's swing must not outlive that
  // swing, so this one sends its attack on the focused monster.
  me().castSkill(paint(3, 9), 0);
  swing();
  EXPECT_EQ(sent(), (std::vector<std::string>{"60: 1"}));
}

TEST_F(AttackTest, ATaskHitsItsOwnTargetsWithTheLightningThroughTheFirstSeven) {
  me().nClass = std::make_shared<NClass>();
  me().nClass->classId = 1;
  struct Row {
    const char* what;
    int mobs, chars, paintId;
    size_t entries;
    std::vector<std::pair<int, int>> chain;  // none: no lightning
  } rows[] = {
      {"one monster", 1, 0, 3, 1, {}},
      {"a monster and a character", 1, 1, 3, 2, {{510, 320}}},
      {"ten targets",
       10,
       0,
       3,
       10,
       {{510, 300}, {520, 300}, {530, 300}, {540, 300}, {550, 300}, {560, 300}}},
      {"no targets", 0, 0, 3, 0, {}},
      {"paint id 0", 1, 0, 0, 0, {}},
      {"paint id past the table", 1, 1, 11, 0, {}},
  };
  auto& s = Auto::st();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    s.mobTargets.removeAllElements();
    s.charTargets.removeAllElements();
    Effect2::st().vEffect2.removeAllElements();
    me().hitPaints.clear();
    for (int i = 0; i < r.mobs; ++i) s.mobTargets.addElement(mob(500 + 10 * i, 300));
    // Monsters come before characters in the paints, so the character's point follows the
    // monsters' points.
    for (int j = 0; j < r.chars; ++j) s.charTargets.addElement(other(510, 320, 200 + j));
    Auto::applySkillPaint(paint(r.paintId, 5));
    ASSERT_EQ(me().hitPaints.size(), r.entries);
    for (size_t k = 0; k < r.entries; ++k) {
      // Paint ids count from 1 and the table from 0: id 3 uses entry 2.
      EXPECT_EQ(me().hitPaints[k]->effCharPaint, screen().efs[2]);
      const bool isMob = k < static_cast<size_t>(r.mobs);
      EXPECT_EQ(me().hitPaints[k]->eMob != nullptr, isMob);
      EXPECT_EQ(me().hitPaints[k]->eChar != nullptr, !isMob);
    }
    const auto l = lightnings();
    ASSERT_EQ(l.size(), r.chain.empty() ? 0u : 1u);
    if (!l.empty()) {
      EXPECT_EQ(points(*l[0]), r.chain);
      EXPECT_EQ(l[0]->color[1], 0xFF0000);
    }
  }
}

TEST_F(AttackTest, Template42MarksARecentAttackForAUseItsCoolDownAccepted) {
  auto s = use({.templateId = 42, .coolDown = 1000});
  clock->set(5'000);
  me().castSkill(paint(1, 6), 0);  // accepted: the cool-down runs from now
  ASSERT_EQ(s->lastTimeUseThisSkill, 5'000);
  // The attack step comes a few frames later, well inside the cool-down.
  clock->set(5'100);
  me().skillPaint.reset();
  me().setAttack();  // no skill paint, no focus: the hit is cancelled, the mark stays
  EXPECT_TRUE(me().attackRecent);
  // The mark has the time of the hit, 5,100, not that of the cast at 5,000.
  EXPECT_EQ(me().attackRecentTime, 5'100);
  EXPECT_TRUE(sent().empty());
}

TEST_F(AttackTest, AFailureEndsTheHitAndKeepsThePaints) {
  auto kept = std::vector<std::shared_ptr<EffectPaint>>{std::make_shared<EffectPaint>()};
  me().mobFocus = mob(520, 300);
  // An empty entry between the focused monster and the next one makes the gathering fail halfway.
  // Nothing may be sent of what was gathered so far, and the earlier paints must stay.
  screen().vMob.addElement(nullptr);
  mob(530, 300);
  use({});
  me().hitPaints = kept;
  LogCapture log;
  strike();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(me().hitPaints, kept);
  // A paint id outside the effect table.
  screen().vMob.removeAllElements();
  me().mobFocus = mob(520, 300);
  me().skillPaint = paint(11, 9);
  me().indexSkill = 6;
  me().setAttack();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(me().hitPaints, kept);
  // Read once after both failures, so it shows that the place was logged but not which of the two
  // wrote it.
  EXPECT_TRUE(log.errHas("Char.setAttack"));
}

// --- Paints and lightning ---

TEST_F(AttackTest, OwnHitsPaintEveryTargetAndChainTheLightning) {
  ownClass(3);
  use({.maxFight = 20});
  auto m0 = mob(520, 300);
  me().mobFocus = m0;
  strike();
  ASSERT_EQ(me().hitPaints.size(), 1u);
  EXPECT_EQ(me().hitPaints[0]->eMob, m0);
  EXPECT_EQ(me().hitPaints[0]->effCharPaint, screen().efs[2]);
  EXPECT_TRUE(lightnings().empty());

  mob(530, 301);
  mob(540, 302);
  strike();
  ASSERT_EQ(me().hitPaints.size(), 3u);
  auto l = lightnings();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(std::make_pair(l[0]->posangle->x, l[0]->posangle->y), std::make_pair(520, 300));
  EXPECT_EQ(points(*l[0]), (std::vector<std::pair<int, int>>{{530, 301}, {540, 302}}));
  EXPECT_EQ(l[0]->color[1], 0x0080FF);

  // Five more make eight, at 550 to 590. The chain starts at 520 and ends at the seventh, 580,
  // 306; the one at 590, 307 gets a paint but no point.
  for (int i = 3; i < 8; ++i) mob(520 + 10 * i, 300 + i);
  strike();
  ASSERT_EQ(me().hitPaints.size(), 8u);
  for (const auto& e : me().hitPaints) {
    EXPECT_TRUE(e->eMob);
    EXPECT_FALSE(e->eChar);
    EXPECT_EQ(e->effCharPaint, screen().efs[2]);
    EXPECT_EQ(std::make_pair(e->index, e->isFly), std::make_pair(0, false));
  }
  // The earlier chain is still in the effect list, so the new one is at index 1.
  l = lightnings();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(points(*l[1]).size(), 6u);  // entries 1 to 6; the eighth is left out
  EXPECT_EQ(points(*l[1]).back(), std::make_pair(580, 306));
}

TEST_F(AttackTest, AnotherCharactersReportedTargetsArePaintedOnce) {
  auto o = other(600, 300, 7);
  auto cls = std::make_shared<NClass>();
  cls->classId = 1;
  o->nClass = cls;
  auto m1 = mob(610, 300), m2 = mob(620, 310);
  auto hit = other(630, 320, 8);
  o->mobFocus = m1;
  o->skillPaint = paint(4, 6);
  // For another character the targets come from these two lists, not from a search of the map. The
  // hit turns them into paints, monsters first, and then drops the lists so that the same report
  // is not painted twice.
  o->attMobs = std::vector<std::shared_ptr<Mob>>{m1, m2};
  o->attChars = std::vector<std::shared_ptr<Char>>{hit};
  o->setAttack();
  ASSERT_EQ(o->hitPaints.size(), 3u);
  EXPECT_EQ(o->hitPaints[0]->eMob, m1);
  EXPECT_EQ(o->hitPaints[1]->eMob, m2);
  EXPECT_EQ(o->hitPaints[2]->eChar, hit);
  EXPECT_EQ(o->hitPaints[2]->effCharPaint, screen().efs[3]);
  EXPECT_FALSE(o->attMobs);
  EXPECT_FALSE(o->attChars);
  auto l = lightnings();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(points(*l[0]), (std::vector<std::pair<int, int>>{{620, 310}, {630, 320}}));
  EXPECT_EQ(l[0]->color[1], 0xFF0000);

  // No new targets: the paints stay and the chain is drawn again.
  const auto before = o->hitPaints;
  o->setAttack();
  EXPECT_EQ(o->hitPaints, before);
  EXPECT_EQ(lightnings().size(), 2u);

  // One list only.
  o->attChars = std::vector<std::shared_ptr<Char>>{hit};
  o->setAttack();
  ASSERT_EQ(o->hitPaints.size(), 1u);
  EXPECT_EQ(o->hitPaints[0]->eChar, hit);
  EXPECT_FALSE(o->attChars);
  // An empty list is not the same as no list: it counts as a new report without targets and clears
  // the paints, while a missing one keeps them.
  o->attMobs = std::vector<std::shared_ptr<Mob>>{};
  o->setAttack();
  EXPECT_TRUE(o->hitPaints.empty());
  EXPECT_FALSE(o->attMobs);
}

TEST_F(AttackTest, AnotherCharacterWithoutFocusOrPaintChangesNothing) {
  auto o = other(600, 300, 7);
  auto m = mob(610, 300);
  o->skillPaint = paint(4, 6);
  // Two targets, enough for a chain, so a hit that went ahead in spite of the missing focus or
  // paint would leave a trace. The lists stay for a later hit.
  o->attMobs = std::vector<std::shared_ptr<Mob>>{m, m};
  o->setAttack();
  EXPECT_TRUE(o->attMobs);
  EXPECT_TRUE(o->hitPaints.empty());
  o->mobFocus = m;
  o->skillPaint.reset();
  o->setAttack();
  EXPECT_TRUE(o->attMobs);
  EXPECT_TRUE(lightnings().empty());
}

TEST_F(AttackTest, TheChainSkipsEntriesWithoutATarget) {
  auto o = other(600, 300, 7);
  o->mobFocus = mob(610, 300);
  o->skillPaint = paint(4, 6);
  auto at = [](std::shared_ptr<Mob> m, std::shared_ptr<Char> c) {
    auto e = std::make_shared<EffectPaint>();
    e->eMob = std::move(m);
    e->eChar = std::move(c);
    return e;
  };
  auto far = other(40, 30, 9);
  // Set by hand with no reported lists, so the hit keeps these entries and just draws the chain
  // over them.
  o->hitPaints = {at(nullptr, nullptr), at(nullptr, nullptr), at(mob(20, 5), nullptr),
                  at(nullptr, far)};
  o->setAttack();
  auto l = lightnings();
  ASSERT_EQ(l.size(), 1u);
  // The start is taken from the first entry alone. As that has no target the start stays at 0, 0
  // and does not move on to the first entry that has one; the second entry adds no point.
  EXPECT_EQ(std::make_pair(l[0]->posangle->x, l[0]->posangle->y), std::make_pair(0, 0));
  EXPECT_EQ(points(*l[0]), (std::vector<std::pair<int, int>>{{20, 5}, {40, 30}}));
  EXPECT_EQ(l[0]->color[1], 0x8B8B8B);  // no class record
}

}  // namespace
}  // namespace qel
