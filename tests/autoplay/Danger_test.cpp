// The special-monster list, the PK list, the danger tests, the monster window and the monster
// focus of the task base.
#include <optional>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "world/MoveTestSupport.h"
#include "world/NClass.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Checks how the task base gathers threats and targets and how it judges them. Auto::addMob and
// Auto::updateCharPK fill two lists, one of special monsters and one of dangerous players, called
// directly here or through server messages and the screen. isDangerousBossNearby and isNePK then
// read those lists around a given point. The lists outlast a call, so the table rows empty them
// before adding their own entries. findMobAt and focusMob work from the screen's monsters, the
// chosen skill and the map's ground instead.
class DangerTest : public EngineTest {
 protected:
  static MyVector<std::shared_ptr<Mob>>& special() { return Auto::st().vMob; }
  static MyVector<std::shared_ptr<Char>>& flagged() { return Auto::st().vCharPK; }
  static void ownClass(int classId) {
    auto c = std::make_shared<NClass>();
    c->classId = classId;
    me().nClass = c;
  }
};

// An ordinary monster is ranked by its health against its template's: with a template of 100, 1000
// gives level 1 and 10,000 gives level 2, while 500 gives nothing. Template 89 gets level 2 at a
// mere three times. A level of 1 or 2 set earlier is kept at any ratio as long as there is health
// left. The boss flag alone is enough, even at zero health, but level 3 without that flag is
// refused although 1000 is ten times 100.
TEST_F(DangerTest, SpecialMonstersAreRankedByTheirHealthAndKeptOnce) {
  mobTemplatesUpTo(89);
  struct Row {
    const char* what;
    int templateId, templateHp;
    bool isBoss;
    int hp, maxHp, levelBoss;
    bool kept;
    int levelAfter;
  } rows[] = {
      {"a boss, even without HP", 1, 100, true, 0, 5000, 0, true, 0},
      {"a boss of level 3", 1, 100, true, 50, 100, 3, true, 3},
      {"ordinary: the template's HP", 1, 100, false, 100, 100, 0, false, 0},
      {"ten times: level 1", 1, 100, false, 1000, 1000, 0, true, 1},
      {"a hundred times: level 2", 1, 100, false, 10'000, 10'000, 0, true, 2},
      {"template 89: level 2", 89, 100, false, 300, 300, 0, true, 2},
      {"another ratio", 1, 100, false, 500, 500, 0, false, 0},
      {"level 1 already", 1, 100, false, 500, 500, 1, true, 1},
      {"level 2 already", 1, 100, false, 500, 500, 2, true, 2},
      {"level 3 without the boss flag", 1, 100, false, 1000, 1000, 3, false, 3},
      {"no HP", 1, 100, false, 0, 1000, 1, false, 1},
      // 10 x 429,496,730 wraps to 4 in 32 bits.
      {"ten times a large HP does not wrap", 1, 429'496'730, false, 4, 4, 0, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    special().removeAllElements();
    // The template table is shared, so the row's value has to be written before addMob compares
    // against it.
    Mob::st().arrMobTemplate[static_cast<size_t>(r.templateId)]->hp = r.templateHp;
    auto m = mobAt(100, 96, r.templateId, r.levelBoss, r.isBoss, r.hp, r.maxHp);
    Auto::addMob(m);
    // The second call meets a monster that the first may already have ranked; it must neither list
    // it twice nor change its level.
    Auto::addMob(m);
    EXPECT_EQ(special().size(), r.kept ? 1 : 0);
    EXPECT_EQ(m->levelBoss, r.levelAfter);
  }
  // A monster whose template is gone is no chief.
  special().removeAllElements();
  auto lost = mobAt(100, 96, 1, 0, false, 1000, 1000);
  // The table was filled up to 89, so this id finds no template to compare with.
  lost->templateId = 500;
  Auto::addMob(lost);
  EXPECT_EQ(special().size(), 0);
}

TEST_F(DangerTest, TheMonsterHandlersAndTheScreenRememberSpecialMonsters) {
  // The screen's adding of a monster: a boss is remembered.
  auto boss = mobAt(100, 96, 2, 0, true);
  boss->mobId = 99;
  // No call to addMob here: the screen's own adding has to do it.
  GameScr::addMapMob(boss, 0);
  EXPECT_TRUE(special().contains(boss));
  // A monster coming back to life ranked 1.
  auto mob = GameScr::st().vMob.elementAt(0);
  // The message brings rank 1, and a living monster of level 1 is listed whatever its health
  // ratio.
  dispatch(-5, peer::PeerWriter().u8(mob->mobId).i8(0).i8(1).i32(900).take());
  EXPECT_TRUE(special().contains(mob));
}

// A character is dangerous in mode 3 or when its killCharId is the own character's id; mode 1 or a
// vendetta on someone else is not enough. updateCharPK looks at the present state each time, so it
// takes entries out as well as putting them in.
TEST_F(DangerTest, ThePKListKeepsTheDangerousCharacters) {
  struct Row {
    const char* what;
    int typeBefore, killBefore, typeAfter, killAfter;
    bool listed;
  } rows[] = {
      {"slaughter mode", 0, -1, 3, -1, true},
      {"a vendetta on the own character", 0, -1, 0, world::kOwnId, true},
      {"a vendetta on another", 0, -1, 0, 77, false},
      {"mode 1", 0, -1, 1, -1, false},
      {"3 to 0 without a vendetta", 3, -1, 0, -1, false},
      {"3 to 0 with a vendetta", 3, world::kOwnId, 0, world::kOwnId, true},
      {"a vendetta ends", 0, world::kOwnId, 0, -9999, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    flagged().removeAllElements();
    auto c = charAt(500, 96, r.typeBefore);
    c->killCharId = r.killBefore;
    // Lists those who are dangerous at the start, so that the rows going from 3 to 0 or ending a
    // vendetta really test a removal.
    Auto::updateCharPK(c);
    c->cTypePk = static_cast<int8_t>(r.typeAfter);
    c->killCharId = r.killAfter;
    Auto::updateCharPK(c);
    // Repeated with nothing changed, to show that an entry is not added twice.
    Auto::updateCharPK(c);
    EXPECT_EQ(flagged().snapshot(), r.listed ? std::vector<std::shared_ptr<Char>>{c}
                                             : std::vector<std::shared_ptr<Char>>{});
  }
  // The own character never, whatever its mode.
  flagged().removeAllElements();
  me().cTypePk = 3;
  Auto::updateCharPK(Char::gIPtr());
  EXPECT_TRUE(flagged().isEmpty());
}

// Listing a character within 300 px on both axes, the limit included, ends a pick-up wait at once.
// Each axis counts by itself: 300 across and 300 up releases although the straight distance is
// about 424 px, but 301 on one axis does not.
TEST_F(DangerTest, ANewlyFlaggedCharacterCloseByReleasesAWaitingPickUp) {
  me().cx = 1000;
  me().cy = 500;
  struct Row {
    const char* what;
    int dx, dy;
    bool armed, released;
  } rows[] = {
      {"300 px on both axes", 300, -300, true, true},
      {"301 px across", 301, 0, true, false},
      {"301 px up", 0, -301, true, false},
      {"nobody waits", 0, 0, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    flagged().removeAllElements();
    std::optional<GateTicket> ticket;
    if (r.armed) ticket = LockGame::arm(Gate::pickUp);
    // The counter runs on through the rows, so the test looks at the difference.
    const auto before = LockGame::st().anyReleases;
    Auto::updateCharPK(charAt(1000 + r.dx, 500 + r.dy));
    EXPECT_EQ(LockGame::st().anyReleases - before, r.released ? 1u : 0u);
    // Where a gate was armed, its ticket must show a reply; a gate left waiting has no outcome
    // yet, and the comparison is then false.
    if (ticket) {
      EXPECT_EQ(LockGame::outcome(*ticket) == GateOutcome::replied, r.released);
    }
    LockGame::resetAllGates();
  }
  // Already listed: coming close again releases nothing.
  auto c = charAt(2000, 500);
  // Listed while 1000 px away and before any gate is armed. Walking up afterwards is no new
  // listing, so the wait goes on.
  Auto::updateCharPK(c);
  LockGame::arm(Gate::pickUp);
  c->cx = 1000;
  Auto::updateCharPK(c);
  EXPECT_TRUE(LockGame::isWaiting(Gate::pickUp));
}

TEST_F(DangerTest, ACharacterThatLeavesTheMapLeavesThePKList) {
  const auto pk = GameScr::findCharById(world::kPkId);
  ASSERT_TRUE(flagged().contains(pk));  // the seeded world's player in mode 3
  dispatch(2, kit::charId(world::kPkId));
  EXPECT_FALSE(flagged().contains(pk));

  // Arriving again, and again: the new record replaces the old one in both lists.
  kit::PeerCharInfo info;
  info.name = "Chi";
  info.typePk = 3;
  dispatch(3, kit::charArrives(world::kPkId, info));
  const auto first = GameScr::findCharById(world::kPkId);
  // A second arrival without a departure builds another record for the same id. If the old pointer
  // stayed in the list, the dodge test would go on judging a character that is no longer on the
  // map.
  dispatch(3, kit::charArrives(world::kPkId, info));
  const auto second = GameScr::findCharById(world::kPkId);
  EXPECT_EQ(flagged().snapshot(), std::vector<std::shared_ptr<Char>>{second});
  EXPECT_NE(first, second);

  // A vendetta that ends makes it harmless.
  second->cTypePk = 0;
  // With mode 0 the vendetta is the one reason left for being listed, so the message that ends it
  // must empty the list.
  second->killCharId = world::kOwnId;
  Auto::updateCharPK(second);
  dispatch(70, kit::charId(world::kPkId));
  EXPECT_TRUE(flagged().isEmpty());
}

// Level n needs the bit 1 << n: level 3 passes with 8 but not with 7, which is 1 + 2 + 4, and
// level 4 fails with 15. A negative value allows the level without a look at its bit: -8 has the
// bit of value 4 clear, yet level 2 passes.
TEST_F(DangerTest, TheAttackFlagsAllowBossLevels) {
  struct Row {
    int level, flags;
    bool allowed;
  } rows[] = {
      {0, 1, true}, {0, 2, false}, {1, 2, true},   {1, 4, false}, {2, 4, true},
      {3, 8, true}, {3, 7, false}, {4, 15, false}, {4, -1, true}, {2, -8, true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Auto::isCheckBossLevel(r.level, r.flags), r.allowed) << r.level << " " << r.flags;
}

// A special monster is dangerous when the flags do not have it hunted: with flags 3, level 1 is a
// target and level 2 a danger. With -1, level 3 without the boss flag is a danger to an ordinary
// task, but not to the in-place or the beast task. With flags 1, the in-place task fears a boss of
// level 1 yet not one of level 3. The reach is 200 px across and 100 px up or down, limits
// included.
TEST_F(DangerTest, TheDangerousBossTestDependsOnTheTaskAndTheFlags) {
  Auto_TuDanh inPlace;
  Auto_TaThu beast;
  Auto_TanSat other;
  struct Row {
    const char* what;
    Auto* task;
    int flags, levelBoss;
    bool isBoss;
    int dx, dy;
    bool dangerous;
  } rows[] = {
      {"flags 6: never", &other, 6, 1, false, 0, 0, false},
      {"flags 4: never", &other, 4, 3, true, 0, 0, false},
      {"-1 in place: level 3", &inPlace, -1, 3, false, 0, 0, false},
      {"-1 in place: level 1", &inPlace, -1, 1, false, 0, 0, false},
      {"-1 in place: a boss", &inPlace, -1, 1, true, 0, 0, false},
      {"-1 another task: level 3", &other, -1, 3, false, 0, 0, true},
      {"-1 another task: a boss of level 2", &other, -1, 2, true, 0, 0, false},
      {"-1 the beast task: level 3", &beast, -1, 3, true, 0, 0, false},
      {"1 in place: a boss", &inPlace, 1, 1, true, 0, 0, true},
      {"1 in place: level 2", &inPlace, 1, 2, false, 0, 0, true},
      {"1 in place: a boss of level 3", &inPlace, 1, 3, true, 0, 0, false},
      {"3 another task: level 1 is hunted", &other, 3, 1, false, 0, 0, false},
      {"3 another task: level 2", &other, 3, 2, false, 0, 0, true},
      {"200 across, 100 up", &other, 1, 2, false, 200, -100, true},
      {"201 across", &other, 1, 2, false, 201, 0, false},
      {"101 down", &other, 1, 2, false, 0, 101, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    special().removeAllElements();
    auto m = mobAt(500, 300, 1, r.levelBoss, r.isBoss);
    m->x = m->y = 0;  // it walked off: the spawn point counts
    special().addElement(m);
    EXPECT_EQ(r.task->isDangerousBossNearby(r.flags, 500 + r.dx, 300 + r.dy), r.dangerous);
  }
  // Gone and ordinary entries leave the list on the way; the walk goes on with the next one.
  special().removeAllElements();
  auto dead = mobAt(500, 300, 1, 3, false, 0), gone = mobAt(500, 300, 1, 3),
       plain = mobAt(500, 300, 1, 0), far = mobAt(5000, 300, 1, 3), near = mobAt(500, 300, 1, 3);
  gone->status = 0;
  // Three entries to drop stand in a row at the front, so a walk that skipped the neighbour of a
  // removed entry would leave one behind. The far monster stays: distance makes it harmless for
  // now, not unfit for the list.
  for (const auto& m : {dead, gone, plain, far, near}) special().addElement(m);
  EXPECT_TRUE(other.isDangerousBossNearby(-1, 500, 300));
  EXPECT_EQ(special().snapshot(), (std::vector<std::shared_ptr<Mob>>{far, near}));
  // Flags of 4 or more return before the walk.
  special().addElement(dead);
  EXPECT_FALSE(other.isDangerousBossNearby(6, 500, 300));
  // The dead monster just added is still there, which shows that no walk took place.
  EXPECT_EQ(special().size(), 3);
}

// Dodging needs the switch on, a task other than the beast task (none at all will do) and a listed
// player within 300 px on both axes. That player must have hit points and be in neither status 5
// nor 14; full health does not outweigh those two.
TEST_F(DangerTest, TheDodgeTestLooksForFlaggedPlayersWithin300Pixels) {
  Auto_TanSat task;
  Auto_TaThu beast;
  struct Row {
    const char* what;
    bool on;
    Auto* task;
    int dx, dy, hp, status;
    bool dodge;
  } rows[] = {
      {"300 on both axes", true, &task, 300, -300, 100, 6, true},
      {"301 across", true, &task, 301, 0, 100, 6, false},
      {"301 down", true, &task, 0, 301, 100, 6, false},
      {"switch off", false, &task, 0, 0, 100, 6, false},
      {"the beast task", true, &beast, 0, 0, 100, 6, false},
      {"no task", true, nullptr, 0, 0, 100, 6, true},
      {"a dead player", true, &task, 0, 0, 0, 6, false},
      {"a dying player", true, &task, 0, 0, 100, 5, false},
      {"a player dead on the ground", true, &task, 0, 0, 100, 14, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    flagged().removeAllElements();
    Char::st().isANePk = r.on;
    auto c = charAt(700, 200);
    c->cHP = r.hp;
    c->statusMe = r.status;
    flagged().addElement(c);
    // The player stays at (700, 200) and the point asked about moves.
    EXPECT_EQ(Auto::isNePK(r.task, 700 + r.dx, 200 + r.dy), r.dodge);
  }
}

// Around (200, 100), a skill of 60 x 40 reaches 60 + 10 = 70 px across, 40 px up and 30 px down;
// class 0 gets 40 px more upwards. An override of 100 replaces the skill's own size: 100 + 10 =
// 110 across reaches x = 310, and 100 up reaches y = 0. Without a skill the overrides do not
// count, and x = 211 stays outside.
TEST_F(DangerTest, TheMonsterWindowFollowsTheSkillTheOverridesAndTheClass) {
  auto& mobs = GameScr::st().vMob;
  struct Row {
    const char* what;
    bool skill;
    int classId;
    bool fakeWidth, fakeHeight;
    int mx, my;
    bool inside;
  } rows[] = {
      // No skill, class 2: x +- 10, y only.
      {"no skill: 10 across", false, 2, false, false, 210, 100, true},
      {"no skill: 11 across", false, 2, false, false, 211, 100, false},
      {"no skill: 1 up", false, 2, false, false, 200, 99, false},
      {"no skill: 1 down", false, 2, false, false, 200, 101, false},
      {"no skill, overrides on", false, 2, true, true, 211, 100, false},
      // dx 60, dy 40, class 0: x +- 70, y - 80 to y + 30.
      {"70 across", true, 0, false, false, 130, 100, true},
      {"71 across", true, 0, false, false, 129, 100, false},
      {"80 up with the class bonus", true, 0, false, false, 200, 20, true},
      {"81 up", true, 0, false, false, 200, 19, false},
      {"40 up, class 2", true, 2, false, false, 200, 60, true},
      {"41 up, class 2", true, 2, false, false, 200, 59, false},
      {"30 down, never more", true, 0, false, false, 200, 130, true},
      {"31 down", true, 0, false, false, 200, 131, false},
      {"the width override", true, 2, true, false, 310, 100, true},
      {"the height override", true, 2, false, true, 200, 0, true},
  };
  Code::st().aWidthValue = 100;
  Code::st().aHeightValue = 100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.skill)
      selectSkill(7, 10, 60, 40);
    else
      me().myskill.reset();
    ownClass(r.classId);
    Code::st().isAFakeWidth = r.fakeWidth;
    Code::st().isAFakeHeight = r.fakeHeight;
    mobs.removeAllElements();
    auto m = mobAt(r.mx, r.my);
    mobs.addElement(m);
    EXPECT_EQ(Auto::findMobAt(200, 100), r.inside ? m : nullptr);
  }
  // The nearest by the larger axis; on a tie the earlier one; gone and dying ones never.
  selectSkill(7, 10, 60, 40);
  ownClass(0);
  Code::st().isAFakeWidth = Code::st().isAFakeHeight = false;
  mobs.removeAllElements();
  // By the larger axis both ties are 20 px away and the far one 50. The gone and dying ones, at 0
  // and 1 px, would win if their status were ignored.
  auto gone = mobAt(200, 100), dying = mobAt(201, 100), far = mobAt(250, 100),
       tieA = mobAt(220, 90), tieB = mobAt(180, 110), dead = mobAt(200, 99, 1, 0, false, 0);
  gone->status = 0;
  dying->status = 1;
  for (const auto& m : {gone, dying, far, tieA, tieB}) mobs.addElement(m);
  EXPECT_EQ(Auto::findMobAt(200, 100), tieA);
  // Nearer than the rest, but with no hit points left: whatever its status, never.
  for (int status : {2, 1, 0}) {
    SCOPED_TRACE(status);
    mobs.removeAllElements();
    dead->status = status;
    for (const auto& m : {dead, far, tieA}) mobs.addElement(m);
    EXPECT_EQ(Auto::findMobAt(200, 100), tieA);
  }
  // The same monster with one hit point is chosen, so it was the missing health that kept it out
  // before.
  dead->hp = 1;
  dead->status = 2;
  EXPECT_EQ(Auto::findMobAt(200, 100), dead);
}

// On maps 35 and 37 some spawn points are shifted before the landing: (876, 624) leads to x = 924.
// Elsewhere the character lands at the spawn point itself. Where no ground is near, it does not
// move and loses its focus.
TEST_F(DangerTest, TheFocusTeleportsNextToTheMonsterOrClearsTheFocus) {
  // 60 x 30 cells with ground on rows 23 and 27 only.
  std::vector<std::string> rows(30, std::string(60, '.'));
  // A cell is 24 px high, so the ground lies at 23 x 24 = 552 and 27 x 24 = 648, the two landing
  // heights in the table.
  rows[23] = rows[27] = std::string(60, '#');
  drawMap(rows);
  struct Row {
    const char* what;
    int map, spawnX, spawnY;
    bool moved;
    int x, y;
  } cases[] = {
      {"map 37 from (876, 624)", 37, 876, 624, true, 924, 648},
      {"map 37 from (924, 624)", 37, 924, 624, true, 924, 648},
      {"map 35 from (1284, 528)", 35, 1284, 528, true, 1308, 552},
      {"another map: the spawn point", 36, 876, 648, true, 876, 648},
      {"no ground near", 36, 876, 300, false, 0, 0},
  };
  for (const Row& r : cases) {
    SCOPED_TRACE(r.what);
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    me().cx = 700;
    me().cy = 648;
    auto old = mobAt(10, 10);
    // An older focus, so that clearing it can be told from leaving it alone.
    me().mobFocus = old;
    auto task = std::make_shared<Auto_TanSat>();
    // The task's earlier position. A move hands it on to lastCharX and lastCharY and stores the
    // landing point here; a failed move leaves 11 in place and the last position at 0.
    task->cx = 11;
    task->cy = 12;
    auto m = mobAt(r.spawnX, r.spawnY);
    m->x = 0;  // it walked off: the spawn point counts
    ASSERT_TRUE(onTaskThread([&] { task->focusMob(m); }));
    if (r.moved) {
      EXPECT_EQ(me().cx, r.x);
      EXPECT_EQ(me().cy, r.y);
      EXPECT_EQ(me().mobFocus, m);
      EXPECT_EQ(task->cx, r.x);
      EXPECT_EQ(task->cy, r.y);
      EXPECT_EQ(task->lastCharX, 11);
      EXPECT_EQ(task->lastCharY, 12);
    } else {
      EXPECT_EQ(me().mobFocus, nullptr);
      EXPECT_EQ(task->cx, 11);
      EXPECT_EQ(task->lastCharX, 0);
    }
  }
  // The focus pauses 10 ms.
  TileMap::st().mapID = 37;
  auto task = std::make_shared<Auto_TanSat>();
  expectPauseOf(10, [&] { task->focusMob(mobAt(876, 624)); });
  // No monster: nothing.
  me().mobFocus = mobAt(1, 1);
  // Unlike a monster without ground near it, a null one leaves the present focus as it was.
  task->focusMob(nullptr);
  EXPECT_NE(me().mobFocus, nullptr);
}

}  // namespace
}  // namespace qel::test
