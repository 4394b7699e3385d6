// The monster and character targeting of the task base.
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/forms/FormPKPlayer.h"
#include "autoplay/forms/SavePk.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/MoveTestSupport.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// One monster of a world: spawn (x, y), template, boss level and flag, HP and status.
struct M {
  // The rows fill this struct by position, so the field order matters. {200, 96} alone is an
  // ordinary living monster of template 1 in status 5, while {200, 96, 202, 0, false, 100, 8} has
  // to spell out the defaults in between to reach the status.
  int x, y;
  int templateId = 1, levelBoss = 0;
  bool isBoss = false;
  int hp = 100, status = 5;
};

// Fixture that keeps the player at (200, 96) with a reach of 60 x 40 and runs the search of a cave
// or field task against small monster lists. Expected values are indexes into the list a test
// passes in.
class TargetingTest : public EngineTest {
 protected:
  // The distances in the rows below are counted from this position: x = 300 is 100 away and x =
  // 600 is 400 away. Moving the player or changing the skill's 60 x 40 shifts the edges that the
  // reach tests check.
  void SetUp() override {
    EngineTest::SetUp();
    mobTemplatesUpTo(225);
    me().cx = 200;
    me().cy = 96;
    Auto::st().skill = selectSkill(7, 10, 60, 40);
    Auto::st().skill->maxFight = 16;
    task = std::make_shared<Auto_TanSat>();
    // The search returns nothing within 1 ms of the last attack, so the stamp starts below zero to
    // keep that gate from closing on the cases.
    task->lastAttackTime = -10;
    // No ground item to pick up instead of moving on.
    GameScr::st().vItemMap.removeAllElements();
  }
  // Replaces the whole monster list of the game screen and returns the same objects in the same
  // order, so index i of the world is index i of the result. The pointers are shared with the
  // list, so a test can change a monster after placing it and the search sees the change.
  std::vector<std::shared_ptr<Mob>> place(const std::vector<M>& world) {
    auto& list = GameScr::st().vMob;
    list.removeAllElements();
    std::vector<std::shared_ptr<Mob>> made;
    for (const M& m : world) {
      auto mob = mobAt(m.x, m.y, m.templateId, m.levelBoss, m.isBoss, m.hp);
      // The status is set here because mobAt takes no status argument.
      mob->status = m.status;
      list.addElement(mob);
      made.push_back(mob);
    }
    return made;
  }
  // The index of the monster chosen for the world (-1: none), the call run on a task thread.
  int choose(const std::vector<M>& world, int filter = -1, int flags = -1,
             std::shared_ptr<Char> reference = nullptr, bool leaderOrSolo = true) {
    const auto made = place(world);
    std::shared_ptr<Mob> got;
    // The search may pause, so it runs through the task-thread helper, and a run that does not
    // complete fails the test here.
    EXPECT_TRUE(onTaskThread(
        [&] { got = task->findBestMobTarget(me(), filter, flags, reference, leaderOrSolo); }));
    // Monsters are compared by pointer, not by position, so several monsters on one spot still
    // give distinct indexes.
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i] == got) return static_cast<int>(i);
    // A result that is not null but belongs to no placed monster fails here, so it cannot pass for
    // the -1 of an empty search.
    EXPECT_EQ(got, nullptr);
    return -1;
  }
  // The height of the character reach depends on the class id, so a class object holding just that
  // id is enough for these tests.
  static void ownClass(int classId) {
    auto c = std::make_shared<NClass>();
    c->classId = classId;
    me().nClass = c;
  }
  // Looks for an exact entry, arguments included. The log keeps growing across calls, so a test
  // that expects an entry to be absent clears the log first.
  static bool hooked(const std::string& entry) {
    for (const std::string& e : Code::st().hookLog)
      if (e == entry) return true;
    return false;
  }
  std::shared_ptr<Auto_TanSat> task;
};

// Twenty ordinary monsters side by side at (100, 96).
std::vector<M> clusterAnd(M lone) {
  // The cluster takes indexes 0 to 19 and the lone monster index 20, which is why the callers
  // expect 20 when the lone one wins and 0 when the cluster does.
  std::vector<M> world(20, M{100, 96});
  world.push_back(lone);
  return world;
}

TEST_F(TargetingTest, TheBestMonsterByScoreThenDistanceThenListOrder) {
  // A worked neighbour row: from (600, 96) to (700, 146) is 100 across and 50 down, so the two
  // count for each other and beat the lone monster at 300, although that one is nearer. One pixel
  // more on either axis breaks the pair, scores are equal again and the nearer 300 wins.
  struct Row {
    const char* what;
    std::vector<M> world;
    // A filter of -1 admits any template and a chosen value of -1 means that nothing may be found.
    int filter, flags, chosen;
  } rows[] = {
      {"template 202 in status 8 never", {{200, 96, 202, 0, false, 100, 8}, {600, 96}}, -1, -1, 1},
      {"template 202 otherwise", {{200, 96, 202}, {600, 96}}, -1, -1, 0},
      {"template 225 never", {{200, 96, 225}}, -1, -1, -1},
      {"filter 100 admits only 100", {{200, 96, 1}, {600, 96, 100}}, 100, -1, 1},
      {"dead and dying skipped",
       {{200, 96, 1, 0, false, 0}, {210, 96, 1, 0, false, 100, 1}, {220, 96, 1, 0, false, 100, 0}},
       -1,
       -1,
       -1},
      {"equal scores: the nearer spawn", {{600, 96}, {300, 96}}, -1, -1, 1},
      {"equal scores and distances: the earlier", {{100, 96}, {300, 96}}, -1, -1, 0},
      {"a neighbour at 100 x 50 counts", {{300, 96}, {600, 96}, {700, 146}}, -1, -1, 1},
      {"not at 101 across", {{300, 96}, {600, 96}, {701, 146}}, -1, -1, 0},
      {"not at 51 down", {{300, 96}, {600, 96}, {700, 147}}, -1, -1, 0},
      {"20 with maxFight 16 score 0, a lone one 1", clusterAnd({900, 96}), -1, -1, 20},
      {"a boss level outscores a cluster", {{200, 96}, {210, 96}, {900, 96, 1, 1}}, -1, -1, 2},
      {"flags without level 1", {{900, 96, 1, 1}, {800, 96}}, -1, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(choose(r.world, r.filter, r.flags), r.chosen);
  }
  // The cluster with maxFight 15 scores 15.
  Auto::st().skill->maxFight = 15;
  // The world is the one from the row with maxFight 16; the lower limit alone turns the answer
  // from 20 to 0. Index 0 stands for the first of twenty equal monsters, as list order settles
  // their tie.
  EXPECT_EQ(choose(clusterAnd({900, 96})), 0);
}

// The cases share one fixture, so a switch, radius or list that would disturb the next case is put
// back before it starts.
TEST_F(TargetingTest, TheSkipsOfTheWalk) {
  // The reference character: distances from it.
  auto leader = charAt(900, 96);
  // Measured from the leader at 900, the monster at 800 is 100 away and the one at 200 is 700
  // away, so the choice is the opposite of what the player's own position would give.
  EXPECT_EQ(choose({{200, 96}, {800, 96}}, -1, -1, leader), 1);
  // Passing the own character as reference measures from (200, 96) again, so the first monster
  // wins at distance 0.
  EXPECT_EQ(choose({{200, 96}, {800, 96}}, -1, -1, Char::gI().shared_from_this()), 0);
  // The massacre radius around its centre.
  Code::st().aAttackRangeValue = 100;
  // With a centre of 800 and a radius of 100, the monster at 899 is 99 away and stays, the one at
  // 950 is 150 away and drops out, and the one at 200 is refused although the player stands on it.
  Code::st().PosX = 800;
  Code::st().PosY = 96;
  EXPECT_EQ(choose({{200, 96}, {899, 96}}), 1);
  EXPECT_EQ(choose({{200, 96}, {950, 96}}), -1);
  Code::st().aAttackRangeValue = -1;
  // A dangerous boss near a monster (flags 1 do not hunt it).
  auto boss = mobAt(210, 96, 2, 3, true);
  // The boss goes into the task base's own list, not the game screen's, so it survives the refill
  // that choose makes through place. It stands 10 from the monster at 200, which rules that
  // monster out.
  Auto::st().vMob.addElement(boss);
  EXPECT_EQ(choose({{200, 96}, {800, 96}}, -1, 1), 1);
  Auto::st().vMob.removeAllElements();
  // A flagged player near a monster with the dodge switch on.
  Char::st().isANePk = true;
  // The flagged player stands 50 from the monster at 200 and 550 from the one at 800, so the
  // farther monster is taken.
  Auto::st().vCharPK.addElement(charAt(250, 96));
  EXPECT_EQ(choose({{200, 96}, {800, 96}}), 1);
  Char::st().isANePk = false;
  // The HP threshold of ordinary monsters at 50%.
  auto& ky = FormKichYen::st();
  ky.isAKichYen = ky.isALoaiQuaiThuong = true;
  ky.HPQuaiThuong = 50;
  auto world = place({{200, 96}});
  // The monster is placed with 100 HP and lowered afterwards, which puts its 40 under the 50%
  // threshold.
  world[0]->hp = 40;
  std::shared_ptr<Mob> got;
  // The last argument is false, as for a party member, so an empty search does not ask for the
  // next zone.
  ASSERT_TRUE(onTaskThread([&] { got = task->findBestMobTarget(me(), -1, -1, nullptr, false); }));
  EXPECT_EQ(got, nullptr);
  ky.isAKichYen = false;
}

// The cave order replaces the score. A smaller y is higher on the map, so a spawn at 48 beats one
// at 96.
TEST_F(TargetingTest, CavesTakeTheLowerBossLevelThenTheHigherThenTheLeftSpawn) {
  task->isInCave = true;
  task->mapID = 114;
  struct Row {
    const char* what;
    std::vector<M> world;
    int chosen;
  } rows[] = {
      {"lower boss level", {{200, 96, 1, 1}, {600, 300, 1, 0}}, 1},
      {"higher spawn", {{200, 96}, {600, 48}}, 1},
      {"left on one height", {{600, 96}, {200, 96}}, 1},
      {"each test alone: higher though of a higher level", {{200, 96, 1, 0}, {600, 48, 1, 2}}, 1},
  };
  // In the last row the second monster loses on boss level, 2 against 0, but wins on height, 48
  // against 96, and is still taken. Winning one test is enough to replace the candidate, so the
  // result can depend on list order and is no strict ranking.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(choose(r.world), r.chosen);
  }
  // The level-90 cave takes the first boss only.
  task->mapID = 158;
  // Index 1 is taken although the boss at 300 is nearer to the player, so list order decides here,
  // not distance. The ordinary monster at the player's feet is passed over.
  EXPECT_EQ(choose({{200, 96}, {600, 96, 199, 0, true}, {300, 96, 200, 0, true}}), 1);
  EXPECT_EQ(choose({{200, 96}}), -1);
}

// The rows use a lone monster of template 225, which is never chosen, so the list is not empty but
// the search still ends without a target.
TEST_F(TargetingTest, NoMonsterMovesTheTaskOn) {
  struct Row {
    const char* what;
    bool inCave;
    int map;
    bool leaderOrSolo, nextZoneSwitch;
    int mapAfter;
    bool nextZone;
  } rows[] = {
      {"the cave chain 114 to 115", true, 114, true, true, 115, false},
      {"the chain's end 116", true, 116, true, true, 116, false},
      {"the next zone for a leader", false, 22, true, true, 22, true},
      {"not for a member", false, 22, false, true, 22, false},
      {"not with the switch off", false, 22, true, false, 22, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Code::st().hookLog.clear();
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    Char::st().isAChuyenMapHetQuai = r.nextZoneSwitch;
    task->isInCave = r.inCave;
    task->mapID = r.map;
    // The 5 marks a spot that the step must either erase or leave alone. In a cave it becomes -1
    // even at the chain's end, where the map stays 116; outside a cave it is still 5.
    task->cx = task->cy = 5;
    EXPECT_EQ(choose({{200, 96, 225}}, -1, -1, nullptr, r.leaderOrSolo), -1);
    EXPECT_EQ(task->mapID, r.mapAfter);
    EXPECT_EQ(task->cx, r.inCave ? -1 : 5);
    EXPECT_EQ(task->cy, r.inCave ? -1 : 5);
    EXPECT_EQ(hooked("autoNextZone"), r.nextZone);
  }
  // The cave's step pauses 50 ms.
  task->isInCave = true;
  place({});
  // The task is still on map 22 from the last row, so the pause belongs to the cave step itself
  // and does not depend on being in the map chain.
  expectPauseOf(50, [&] { task->findBestMobTarget(me(), -1, -1, nullptr, true); });
  // Within 1 ms of the last attack: nothing at all.
  Code::st().hookLog.clear();
  task->isInCave = false;
  task->lastAttackTime = Clock::now();
  EXPECT_EQ(task->findBestMobTarget(me(), -1, -1, nullptr, true), nullptr);
  EXPECT_FALSE(hooked("autoNextZone"));
}

TEST_F(TargetingTest, TheFixedSpotModeHandsOverAndTakesTheMonsterAtTheOwnPosition) {
  auto& code = Code::st();
  code.isADanhCVT = true;
  // No spots: the ordinary walk.
  EXPECT_EQ(choose({{600, 96}}), 0);
  // The two lists are parallel: one spot is the same index in both, so they must grow together.
  code.slayPosX.addElement(10);
  code.slayPosY.addElement(20);
  code.hookLog.clear();
  // The flags and the last argument reach the fast attack unchanged: 6 and false appear in the log
  // as 6:0. The monster taken is 30 from the player.
  EXPECT_EQ(choose({{600, 96}, {230, 96}}, -1, 6, nullptr, false), 1);
  EXPECT_TRUE(hooked("autoDanhCVT:6:0"));
}

TEST_F(TargetingTest, FightingInPlaceTakesTheNearestMonsterInItsWindow) {
  auto& code = Code::st();
  // This class has its own version of the search, so the fixture's task and choose are not used in
  // this test.
  auto inPlace = std::make_shared<Auto_TuDanh>();
  struct Row {
    const char* what;
    bool fixedSpot;
    std::vector<M> world;
    int flags;
    int chosen;
    bool fastAttack;
  } rows[] = {
      {"the nearest, not the best scored", false, {{250, 96, 1, 2}, {210, 96}}, -1, 1, false},
      {"boss levels are never skipped", false, {{210, 96, 1, 3, true}}, 1, 0, false},
      {"outside the window: none", false, {{271, 96}}, -1, -1, false},
      {"the fixed-spot switch without spots", true, {{210, 96}}, -1, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    code.isADanhCVT = r.fixedSpot;
    code.hookLog.clear();
    // The focus is emptied before the call so that the check after it proves the search returns
    // its target without focusing it.
    me().mobFocus.reset();
    const auto made = place(r.world);
    std::shared_ptr<Mob> got;
    // The filter is 4 while the monsters here have template 1, and they are still found, so this
    // mode does not apply the filter to them. In the first row the monster 10 away beats the
    // boss-level one 50 away.
    ASSERT_TRUE(
        onTaskThread([&] { got = inPlace->findBestMobTarget(me(), 4, r.flags, nullptr, true); }));
    EXPECT_EQ(got, r.chosen < 0 ? nullptr : made[static_cast<size_t>(r.chosen)]);
    EXPECT_EQ(me().mobFocus, nullptr);
    EXPECT_EQ(hooked("autoDanhCVT:-1:1"), r.fastAttack);
  }
  // With a spot the fast attack goes first.
  code.isADanhCVT = true;
  // The spot lies far from the player and from the monster at 210, so the fast attack does not
  // depend on either being near it.
  code.slayPosX.addElement(2000);
  code.slayPosY.addElement(2000);
  code.hookLog.clear();
  place({{210, 96}});
  // The return value is ignored, as the log entry is what counts: flags 1 and false for the last
  // argument give 1:0.
  ASSERT_TRUE(onTaskThread([&] { inPlace->findBestMobTarget(me(), -1, 1, nullptr, false); }));
  EXPECT_TRUE(hooked("autoDanhCVT:1:0"));
}

TEST_F(TargetingTest, TheNameListPermission) {
  auto c = charAt(0, 0);
  c->cName = "[VIP]Ann";
  EXPECT_TRUE(Auto::canAttack(me(), *c));
  // Mode 1 limits attacks to listed names, so the same character is refused until its name is on
  // the list. The list holds the bare name and still matches the tagged one.
  FormPKPlayer::st().seDanhMode = 1;
  EXPECT_FALSE(Auto::canAttack(me(), *c));
  FormListPk::st().list.addElement("Ann");
  EXPECT_TRUE(Auto::canAttack(me(), *c));
}

TEST_F(TargetingTest, TheAttackPermissionOfCharacters) {
  struct Row {
    const char* what;
    // The first two numbers are the PK types of both sides, and -1 in the last three means no
    // vendetta or duel.
    int myType, theirType, theirStatus, myKill, myTest, theirKill;
    bool allowed;
  } rows[] = {
      {"nothing", 0, 0, 0, -1, -1, -1, false},
      {"theirs 3", 0, 3, 0, -1, -1, -1, true},
      {"dying though 3", 0, 3, 5, -1, -1, -1, false},
      {"dead", 3, 3, 14, -1, -1, -1, false},
      {"state 15", 3, 3, 15, -1, -1, -1, false},
      {"mine 3", 3, 0, 0, -1, -1, -1, true},
      {"both 1", 1, 1, 0, -1, -1, -1, true},
      {"1 against 0", 1, 0, 0, -1, -1, -1, false},
      {"4 against 5", 4, 5, 0, -1, -1, -1, true},
      {"5 against 4", 5, 4, 0, -1, -1, -1, true},
      {"4 against 4", 4, 4, 0, -1, -1, -1, false},
      {"my vendetta", 0, 0, 0, 3001, -1, -1, true},
      {"my duel", 0, 0, 0, -1, 3001, -1, true},
      {"their vendetta on me", 0, 0, 0, -1, -1, 1, true},
  };
  // The id 1 is what the last row refers to: a character whose killCharId is 1 has its vendetta on
  // the player.
  me().charID = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // No id is given, and the rows with 3001 rely on that being the id such a character gets by
    // default.
    auto c = charAt(0, 0, r.theirType);
    c->statusMe = static_cast<int8_t>(r.theirStatus);
    c->killCharId = r.theirKill;
    // All the player's fields that the rows vary are written again for each row, so a vendetta
    // from one row cannot allow an attack in the next.
    me().cTypePk = static_cast<int8_t>(r.myType);
    me().killCharId = r.myKill;
    me().testCharId = r.myTest;
    EXPECT_EQ(Auto::canAttackChar(me(), *c), r.allowed);
  }
}

TEST_F(TargetingTest, TheCharacterInReach) {
  // Reach 60 x 40 around (200, 96); class 2 has no extra height.
  ownClass(2);
  me().cName = "Me";
  // Across, 10 is added to the skill's 60, so the right edge is 200 + 60 + 10 = 270 and the left
  // one 130. Down, nothing is added for class 2, so the lower edge is 96 + 40 = 136.
  struct Row {
    const char* what;
    int x, y, hp, status;
    std::string name;
    bool found;
  } rows[] = {
      {"on the right edge", 270, 96, 100, 0, "A", true},
      {"past it", 271, 96, 100, 0, "A", false},
      {"on the left edge", 130, 96, 100, 0, "A", true},
      {"on the lower edge", 200, 136, 100, 0, "A", true},
      {"below it", 200, 137, 100, 0, "A", false},
      {"no HP", 200, 96, 0, 0, "A", false},
      {"dead", 200, 96, 100, 14, "A", false},
      {"dying", 200, 96, 100, 5, "A", false},
      {"the own name", 200, 96, 100, 0, "Me", false},
      {"a party member", 200, 96, 100, 0, "Mate", false},
      {"on the do-not-attack list with a tag", 200, 96, 100, 0, "[VIP]Friend", false},
  };
  GameScr::st().vParty.addElement(std::make_shared<Party>(9, 0, "Mate", false));
  FormListKoPk::st().list.addElement("Friend");
  auto& chars = GameScr::st().vCharInMap;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    chars.removeAllElements();
    auto c = charAt(r.x, r.y);
    c->cHP = r.hp;
    c->statusMe = static_cast<int8_t>(r.status);
    c->cName = r.name;
    chars.addElement(c);
    // The focus starts on an unrelated character, so the rows without a target also prove that the
    // search clears an old focus.
    me().charFocus = charAt(1, 1);
    EXPECT_EQ(Auto::findCharTarget(me()), r.found ? c : nullptr);
    EXPECT_EQ(me().charFocus, r.found ? c : nullptr);
  }
  // Nearest by the larger axis; equal distances keep the earlier.
  chars.removeAllElements();
  // By the larger axis far is 50 away, tieA max(20, 20) = 20 and tieB max(20, 0) = 20, so tieA
  // wins by coming first. A straight-line distance or a sum of both axes would make tieB the
  // nearest instead.
  auto far = charAt(250, 96, 3, 1), tieA = charAt(220, 116, 3, 2), tieB = charAt(180, 96, 3, 3);
  chars.addElement(far);
  chars.addElement(tieA);
  chars.addElement(tieB);
  EXPECT_EQ(Auto::findCharTarget(me()), tieA);
  // Not attackable by PK type.
  chars.removeAllElements();
  chars.addElement(charAt(200, 96, 0));
  EXPECT_EQ(Auto::findCharTarget(me()), nullptr);
}

// Without a skill the reach shrinks to the fixed 10 across and no height, but class 0 still adds
// 40 down, giving 96 + 40 = 136. The override replaces the skill's width and keeps the extra 10:
// 200 + 100 + 10 = 310.
TEST_F(TargetingTest, TheReachFollowsTheSkillTheOverridesAndTheClass) {
  struct Row {
    const char* what;
    bool skill;
    int classId;
    bool fakeWidth;
    int x, y;
    bool found;
  } rows[] = {
      {"no skill: 10 across", false, 2, false, 210, 96, true},
      {"no skill: not 11", false, 2, false, 211, 96, false},
      {"no skill, class 2: no height", false, 2, false, 200, 97, false},
      {"no skill, class 0: 40 of height", false, 0, false, 200, 136, true},
      {"no skill, class 0: not 41", false, 0, false, 200, 137, false},
      {"the width override", true, 2, true, 310, 96, true},
      {"past the override", true, 2, true, 311, 96, false},
  };
  auto& chars = GameScr::st().vCharInMap;
  // The selected skill is kept aside because the rows without a skill clear it, and the later
  // override rows need it back.
  const auto skill = me().myskill;
  Code::st().aWidthValue = 100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().myskill = r.skill ? skill : nullptr;
    ownClass(r.classId);
    Code::st().isAFakeWidth = r.fakeWidth;
    chars.removeAllElements();
    auto c = charAt(r.x, r.y);
    chars.addElement(c);
    EXPECT_EQ(Auto::findCharTarget(me()), r.found ? c : nullptr);
  }
}

TEST_F(TargetingTest, TheFocusOnACharacterStandsOnTheGroundUnderIt) {
  std::vector<std::string> rows(30, std::string(60, '.'));
  rows[10] = std::string(60, '#');
  drawMap(rows);
  auto c = charAt(480, 200);
  expectPauseOf(1, [&] { Auto::focusChar(c); });
  EXPECT_EQ(me().cx, 480);
  // The height comes from the ground search near the character, not from its own y of 200, so the
  // player ends up standing on the map row drawn above.
  EXPECT_EQ(me().cy, TileMap::groundTopNear(480, 200));
  EXPECT_EQ(me().charFocus, c);
}

TEST_F(TargetingTest, ThePKListTarget) {
  me().charID = 1;
  // With 20 points a listed character must also be of type 1 or have a vendetta on the player; the
  // case with 14 points below drops that condition.
  me().cPk = 20;
  struct Row {
    const char* what;
    bool listed;
    int typePk, kill, hp;
    std::string name;
    bool found;
  } rows[] = {
      {"not listed", false, 1, -1, 100, "Foe", false},
      {"listed in type 1", true, 1, -1, 100, "Foe", true},
      {"listed with a tag", true, 1, -1, 100, "[S_VIP]Foe", true},
      {"a vendetta on me", true, 0, 1, 100, "Foe", true},
      {"neither", true, 0, -1, 100, "Foe", false},
      {"no HP", true, 1, -1, 0, "Foe", false},
      {"a party member", true, 1, -1, 100, "Mate", false},
  };
  GameScr::st().vParty.addElement(std::make_shared<Party>(9, 0, "Mate", false));
  auto& chars = GameScr::st().vCharInMap;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SavePk::st().pkNames.removeAllElements();
    if (r.listed) {
      // Both names are listed, so the party row is refused for party membership and not because
      // the name is absent.
      SavePk::st().pkNames.addElement("Foe");
      SavePk::st().pkNames.addElement("Mate");
    }
    chars.removeAllElements();
    // The character stands 100 away, beyond the 70 that the skill allows across, so this search is
    // not bound to the skill's reach.
    auto c = charAt(300, 96, r.typePk);
    c->killCharId = r.kill;
    c->cHP = r.hp;
    c->cName = r.name;
    chars.addElement(c);
    EXPECT_EQ(task->findPkListTarget(me(), -1), r.found ? c : nullptr);
  }
  // Few own PK points: any listed one.
  me().cPk = 14;
  chars.removeAllElements();
  auto c = charAt(300, 96, 0);
  c->cName = "Foe";
  chars.addElement(c);
  // The list still holds the names from the last row. This character has type 0, for which a
  // listed name was not enough at 20 points.
  EXPECT_EQ(task->findPkListTarget(me(), -1), c);
  // An empty list: nothing, whatever stands there.
  SavePk::st().pkNames.removeAllElements();
  EXPECT_EQ(task->findPkListTarget(me(), -1), nullptr);
}

}  // namespace
}  // namespace qel::test
