// The attack step on the manual clock: the target, the skill, the dodge, the PK mode, the
// healer's revive and the requests it queues.
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/MoveTestSupport.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/SkillPaint.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Runs autoAttack one step at a time on a manual clock and compares the requests it queues with
// short texts such as "60: 5 6". The fixture supplies a selected skill with a 1000 ms cool-down
// and empty target lists; the tests add monsters or characters and set the focus. Time stands
// still unless a test advances it or the step itself pauses. Tests that loop over rows therefore
// reset the skill's last use, the focus and the lists by hand.
class AttackStepTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mobTemplatesUpTo(10);
    standOnGround();
    skill = selectSkill(7, 10, 60, 40);
    skill->maxFight = 3;
    skill->coolDown = 1000;
    // The step takes its skill from here. It is the same object as the fixture's, so a test can
    // change maxFight or coolDown between two steps.
    Auto::st().skill = skill;
    // Keeps the healer's revive out of the other tests; its own test turns this on.
    Char::st().isASanTaTl = false;
    // Moves the clock away from its start, so that a last use of 0 reads as a cool-down long
    // finished and not as a recent attack.
    clock->advance(100'000);
    Auto::st().vCharPK.removeAllElements();
    Auto::st().vMob.removeAllElements();
    task = std::make_shared<Auto_TanSat>();
  }
  std::shared_ptr<Mob> addMob(int id, int x, int y = 240) {
    auto m = mobAt(x, y);
    // The id is the byte that shows up in the 60 requests, so monsters in one test need different
    // ids.
    m->mobId = static_cast<int16_t>(id);
    GameScr::st().vMob.addElement(m);
    return m;
  }
  // The requests queued by one attack step on a task thread, as "command: payload bytes".
  std::vector<std::string> attack(int filter = -1, int flags = -1) {
    // Drops what the set-up or an earlier step queued, so the result belongs to this step alone.
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->autoAttack(filter, flags); }));
    std::vector<std::string> out;
    for (const Sent& s : sent()) {
      std::string line = std::to_string(s.command) + ":";
      // Bytes are printed as signed numbers: 163 appears as -93.
      for (uint8_t b : s.payload) line += " " + std::to_string(static_cast<int8_t>(b));
      out.push_back(line);
    }
    return out;
  }
  // Only the requests of the given commands.
  static std::vector<std::string> only(const std::vector<std::string>& all,
                                       std::vector<std::string> prefixes) {
    std::vector<std::string> out;
    for (const std::string& l : all)
      for (const std::string& p : prefixes)
        if (l.starts_with(p)) out.push_back(l);
    return out;
  }
  std::shared_ptr<Skill> skill;
  std::shared_ptr<Auto_TanSat> task;
};

// The skill number takes two bytes, high byte first; the buff test expects 41: 0 40 for skill 40
// in the same way.
const std::string kSelect = "41: 0 7";

TEST_F(AttackStepTest, AMonsterAttackTakesTheTargetAndItsNeighbours) {
  // maxFight counts the target too: with 3 and three neighbours near, monster 8 is left out. The
  // limits of the neighbour box are inside: 330 - 230 = 100 across and 290 - 240 = 50 down still
  // count, one px more does not.
  struct Row {
    const char* what;
    std::vector<std::pair<int, int>> others;  // spawn points beside the target at (230, 240)
    int maxFight;
    std::string attackRequest;
  } rows[] = {
      {"alone", {}, 3, "60: 5"},
      {"100 x 50 px away", {{330, 290}, {130, 190}}, 3, "60: 5 6 7"},
      {"101 px across, 51 down", {{331, 240}, {230, 291}}, 3, "60: 5"},
      {"maxFight 1 keeps the target", {{240, 240}}, 1, "60: 5"},
      {"maxFight 0 keeps the target", {{240, 240}}, 0, "60: 5"},
      {"up to maxFight", {{240, 240}, {250, 240}, {260, 240}}, 3, "60: 5 6 7"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameScr::st().vMob.removeAllElements();
    skill->maxFight = r.maxFight;
    // The clock does not move between rows, so without this the second row would meet a cooling
    // skill.
    skill->lastTimeUseThisSkill = 0;
    auto target = addMob(5, 230);
    // Neighbours are numbered from 6 in the order they are added, which is the order expected
    // after the target.
    int id = 6;
    for (auto [x, y] : r.others) addMob(id++, x, y);
    me().mobFocus = target;
    // A fresh stamp keeps the focus on monster 5; a stale one would let the step choose a target
    // itself.
    task->lastAttackTime = Clock::now();
    EXPECT_EQ(attack(), (std::vector<std::string>{kSelect, r.attackRequest}));
    EXPECT_EQ(task->lastAttackTime, Clock::now());
    EXPECT_EQ(skill->lastTimeUseThisSkill, Clock::now());
  }
}

TEST_F(AttackStepTest, ACoolingSkillOnlyRefreshesTheStampAndAFarTargetLosesTheFocus) {
  auto target = addMob(5, 230);
  me().mobFocus = target;
  task->lastAttackTime = Clock::now();
  // The sent attack starts the skill's animation although the skill is now cooling.
  auto paint = std::make_shared<SkillPaint>();
  // Eight entries cover the indices 0 to 7, the number of the fixture's skill included.
  GameScr::st().sks.assign(8, paint);
  me().skillPaint.reset();
  EXPECT_EQ(attack().size(), 2u);
  EXPECT_EQ(me().skillPaint, paint);
  // At 999 of 1000 ms the step sends nothing but still renews lastAttackTime; one ms later the
  // skill is ready, so the limit itself counts as cooled.
  clock->advance(999);
  EXPECT_TRUE(attack().empty());
  EXPECT_TRUE(skill->paintCanNotUseSkill);
  EXPECT_EQ(task->lastAttackTime, Clock::now());
  clock->advance(1);
  EXPECT_EQ(attack().size(), 2u);
  // Past the reach plus 30 by spawn point: the focus goes, nothing is sent.
  clock->advance(1000);
  // The own x of 200 plus the reach of 60 plus 30 gives 290, so 291 is just too far. The current x
  // stays at 230, which shows that the spawn point is what is measured.
  target->xFirst = 291;
  EXPECT_EQ(target->x, 230);
  EXPECT_TRUE(attack().empty());
  EXPECT_EQ(me().mobFocus, nullptr);
  // A filter that the target fails sends nothing.
  target->xFirst = 230;
  me().mobFocus = target;
  task->lastAttackTime = Clock::now();
  EXPECT_TRUE(attack(4).empty());
  // The mana is never looked at.
  me().cMP = 0;
  // The filtered step did not use the skill, so it is still ready although the clock has not
  // moved.
  EXPECT_EQ(attack().size(), 2u);
}

TEST_F(AttackStepTest, TheFocusIsKeptFor5000Ms) {
  auto kept = addMob(5, 230);
  addMob(6, 210);  // nearer: the choice would take it
  for (auto [age, request] : {std::pair{5000, "60: 5 6"}, std::pair{5001, "60: 6 5"}}) {
    SCOPED_TRACE(age);
    me().mobFocus = kept;
    skill->lastTimeUseThisSkill = 0;
    task->lastAttackTime = Clock::now() - age;
    // The first id is the target and the next its neighbour: "5 6" means the focus was kept, "6 5"
    // that the nearer monster was chosen.
    EXPECT_EQ(only(attack(), {"60"}), (std::vector<std::string>{request}));
  }
}

// The focus is kept only while it lives; a dying or dead one gives way to the live monster
// beside it.
TEST_F(AttackStepTest, TheKeptFocusMustLive) {
  // With status 1 or 0 the monster is not even hit as a neighbour. With no hit points but status 2
  // it loses the focus and is still listed second.
  struct Row {
    const char* what;
    int status, hp;
    const char* request;
  } rows[] = {
      {"alive", 5, 100, "60: 5 6"},
      {"dying", 1, 100, "60: 6"},
      {"no hit points yet standing", 2, 0, "60: 6 5"},
      {"gone", 0, 100, "60: 6"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameScr::st().vMob.removeAllElements();
    auto kept = addMob(5, 230);
    addMob(6, 210);  // nearer: the choice takes it
    kept->status = r.status;
    kept->hp = r.hp;
    me().mobFocus = kept;
    skill->lastTimeUseThisSkill = 0;
    task->lastAttackTime = Clock::now();
    EXPECT_EQ(only(attack(), {"60"}), (std::vector<std::string>{r.request}));
  }
}

TEST_F(AttackStepTest, AHealingEffectStopsEverything) {
  auto t = std::make_shared<EffectTemplate>();
  t->type = 12;
  Effect::st().effTemplates.push_back(t);
  me().isHuman = true;
  // The effect names its template by index, here the last one, so the template has to be added
  // first.
  me().vEff.addElement(std::make_shared<Effect>(
      static_cast<int>(Effect::st().effTemplates.size()) - 1, 0, 60'000, 0));
  me().mobFocus = addMob(5, 230);
  task->lastAttackTime = Clock::now();
  EXPECT_TRUE(attack().empty());
  EXPECT_EQ(task->lastAttackTime, Clock::now());
  // Still 0, so the step stopped before it used the skill.
  EXPECT_EQ(skill->lastTimeUseThisSkill, 0);
}

TEST_F(AttackStepTest, TheFixedSpotHandOverOnlyAtIndexMinusOne) {
  auto& code = Code::st();
  code.isADanhCVT = true;
  // The spot has the same coordinates as the monster added below.
  code.slayPosX.addElement(230);
  code.slayPosY.addElement(240);
  me().mobFocus = addMob(5, 230);
  task->lastAttackTime = Clock::now();
  for (auto [index, handOver] : {std::pair{-1, true}, std::pair{0, false}}) {
    SCOPED_TRACE(index);
    code.indexCVT = index;
    code.hookLog.clear();
    skill->lastTimeUseThisSkill = 0;
    const auto got = attack();
    // Comparing with handOver lets one line check both rows: the hook must be logged at index -1
    // and must not be at index 0.
    EXPECT_EQ(hooks().size() == 2 && hooks()[1] == "autoDanhCVT:-1:1", handOver);
    // The hand-over attacks fast from the spot and nothing else.
    EXPECT_EQ(only(got, {"119:", "60:", "41:"}) == std::vector<std::string>{"119: 5"}, handOver);
  }
}

TEST_F(AttackStepTest, TheDodgeWaitsSaysNeAndGoesOnOrLeaves) {
  // A flagged player 300 px to the left of the own character, 330 px from the monster.
  Char::st().isANePk = true;
  Auto::st().vCharPK.addElement(charAt(-100, 240));
  auto m = addMob(5, 230);
  // Both passes pause and speak. With the flag on, the step then calls autoNextZone and sends no
  // attack; with it off, it attacks and stays.
  for (bool nextZone : {true, false}) {
    SCOPED_TRACE(nextZone);
    Char::st().isAChuyenMapHetQuai = nextZone;
    hooks().clear();
    skill->lastTimeUseThisSkill = 0;
    me().cx = 200;
    // Cleared so that the popup found after the step is known to come from this pass.
    me().chatPopup.reset();
    SendQueue::gI().clear();
    const int64_t start = Clock::now();
    if (nextZone)
      expectPauseOf(500, [&] { task->autoAttack(-1, -1); });
    else
      ASSERT_TRUE(onTaskThread([&] { task->autoAttack(-1, -1); }));
    EXPECT_GE(Clock::now() - start, 500);
    ASSERT_TRUE(me().chatPopup);
    bool attacked = false;
    for (const Sent& s : sent()) attacked = attacked || s.command == 60;
    EXPECT_EQ(attacked, !nextZone);
    bool left = false;
    for (const std::string& h : hooks()) left = left || h == "autoNextZone";
    EXPECT_EQ(left, nextZone);
  }
  // A dodge with no monster goes back to the last spot when both coordinates are 1 or more.
  Char::st().isAChuyenMapHetQuai = false;
  GameScr::st().vMob.removeAllElements();
  // The own character starts at x 200. A stored x of 480 moves it back there; a stored x of 0 is
  // below 1, so it stays.
  for (auto [x, y, back] : {std::tuple{480, 240, true}, std::tuple{0, 240, false}}) {
    SCOPED_TRACE(x);
    me().cx = 200;
    me().cy = 240;
    task->lastCharX = x;
    task->lastCharY = y;
    attack();
    EXPECT_EQ(me().cx, back ? 480 : 200);
  }
}

TEST_F(AttackStepTest, ASelfBuffEvenWithAutoPK) {
  auto buff = selectSkill(40, 0, 0, 0);
  // Type 2 is what makes the step treat this skill as a buff on the own character.
  Skill::templateOf(buff)->type = 2;
  buff->coolDown = 1000;
  Auto::st().skill = buff;
  Code::st().isAPK = true;
  me().cdir = 1;
  // A character stands 10 px away with isAPK on, yet the expected requests hold no 61: the buff
  // goes first.
  GameScr::st().vCharInMap.addElement(charAt(210, 240, 3, 9));
  EXPECT_EQ(attack(), (std::vector<std::string>{"41: 0 40", "74: 1"}));
  EXPECT_EQ(task->lastAttackTime, Clock::now());
  // Just 10 of the 1000 ms have passed, so the buff is still cooling.
  clock->advance(10);
  EXPECT_TRUE(attack().empty());
  EXPECT_TRUE(buff->paintCanNotUseSkill);
}

TEST_F(AttackStepTest, ACharacterAttackSwitchesThePkModeOnceAndBack) {
  Code::st().isAPK = true;
  // With no cool-down the skill is ready in every step, which leaves the wait between PK mode
  // requests as the one time limit under test.
  skill->coolDown = 0;
  me().cTypePk = 1;
  auto foe = charAt(230, 240, 1, 9);
  GameScr::st().vCharInMap.addElement(foe);
  // In the PK requests the last byte is the mode asked for. In the hit, character id 9 takes four
  // bytes, high byte first.
  const std::string pk3 = "-30: -93 3", pk0 = "-30: -93 0", hit = "61: 0 0 0 9";
  EXPECT_EQ(attack(), (std::vector<std::string>{pk3, kSelect, hit}));
  EXPECT_TRUE(task->pkTurnedOn);
  // The own cTypePk stays 1 because nothing here answers the request. It is not repeated after 999
  // ms, but is after 1000.
  clock->advance(999);
  EXPECT_EQ(attack(), (std::vector<std::string>{kSelect, hit}));
  clock->advance(1);
  EXPECT_EQ(attack(), (std::vector<std::string>{pk3, kSelect, hit}));
  clock->advance(1000);
  // The own type is already 3, so no request goes out even though the wait is over.
  me().cTypePk = 3;
  EXPECT_EQ(attack(), (std::vector<std::string>{kSelect, hit}));
  // A target that hunts the own character: no change of type.
  me().cTypePk = 1;
  task->pkTurnedOn = false;
  // 1 is the own character's id, the same one its party row uses in the revive test.
  foe->killCharId = 1;
  foe->cTypePk = 0;
  clock->advance(1000);
  EXPECT_EQ(attack(), (std::vector<std::string>{kSelect, hit}));
  EXPECT_FALSE(task->pkTurnedOn);
  // The next call without a target character turns the mode back.
  task->pkTurnedOn = true;
  GameScr::st().vCharInMap.removeAllElements();
  // The focus is cleared along with the list, so that no target character is left from either.
  me().charFocus.reset();
  EXPECT_EQ(only(attack(), {"-30"}), (std::vector<std::string>{pk0}));
  EXPECT_FALSE(task->pkTurnedOn);
  // The step before has cleared pkTurnedOn, so the mode is turned back once and not again.
  EXPECT_TRUE(only(attack(), {"-30"}).empty());
}

TEST_F(AttackStepTest, TheHealerRevivesADeadMemberTeleportingFrom51Px) {
  Char::st().isASanTaTl = true;
  auto cls = std::make_shared<NClass>();
  cls->classId = 6;
  me().nClass = cls;
  auto revive = selectSkill(50, 0, 0, 0);
  // Type 4 marks the revive, which the step has to find in vSkillFight while another skill is
  // selected.
  Skill::templateOf(revive)->type = 4;
  me().myskill = skill;
  me().vSkillFight.addElement(revive);
  auto& party = GameScr::st().vParty;
  party.addElement(std::make_shared<Party>(1, 6, "Me", false));
  auto row = std::make_shared<Party>(7, 0, "Mate", false);
  row->c = charAt(250, 240, 0, 7);
  // No hit points is what makes the member count as dead.
  row->c->cHP = 0;
  party.addElement(row);
  // From x 200, a member at 250 is 50 px away and is revived from where the healer stands; at 251
  // the healer moves to the member first.
  for (auto [x, teleports] : {std::pair{250, false}, std::pair{251, true}}) {
    SCOPED_TRACE(x);
    me().cx = 200;
    row->c->cx = x;
    revive->lastTimeUseThisSkill = 0;
    SendQueue::gI().clear();
    expectPauseOf(501, [&] { task->autoAttack(-1, -1); });
    const auto got = sent();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().command, -30);
    // The member's id 7 follows the sub-command as four bytes, high byte first.
    EXPECT_EQ(got.back().payload, (Buf{static_cast<uint8_t>(-79), 0, 0, 0, 7}));
    // The teleport queues its requests ahead of the revive; without it the revive is the single
    // request.
    EXPECT_EQ(got.size() > 1, teleports);
    EXPECT_EQ(me().cx, teleports ? x : 200);
    EXPECT_TRUE(revive->paintCanNotUseSkill);
  }
}

}  // namespace
}  // namespace qel::test
