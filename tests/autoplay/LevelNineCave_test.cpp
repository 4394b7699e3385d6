// The two level-9x cave tasks on the manual clock: the party cave's gathering, map moves by
// count, monster and boss phases; the normal cave's stage cycle, attack, revive and hand-back.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_HD_9x.h"
#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/FightKit.h"
#include "autoplay/LockGame.h"
#include "autoplay/forms/FormHD.h"
#include "net/SendQueue.h"
#include "platform/GameError.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Shared ground for both cave tasks: one attack skill, empty lists and switches put back to known
// values. Cases place monsters, run one pass through step() and judge it by the requests queued
// and the hooks called.
class LevelNineCaveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    standOnGround();
    // The stage bosses are templates 198 to 200, so the templates must reach past them.
    mobTemplatesUpTo(210);
    skill = selectSkill(7, 10, 100, 50);
    skill->coolDown = 1000;
    skill->maxFight = 3;
    // The attack skill is the whole list, so the support pass finds nothing else to cast unless a
    // case adds a skill.
    me().vSkill.removeAllElements();
    me().vSkill.addElement(skill);
    me().cHP = me().cMaxHP = 1000;
    // Takes the clock far enough from zero that a time of 0, which cases give to lastAttackTime
    // and lastTimeUseThisSkill, counts as long ago.
    clock->advance(100'000);
    scr().vParty.removeAllElements();
    scr().vItemMap.removeAllElements();
    Char::st().isAReMap = true;
    Char::st().isABuff = false;
    Code::st().isABangSkill = false;
    FormHD::st() = FormHDState{};
    Char::st().pointPB = 0;
    // The task that is current before a cave task starts. Cases check that it is remembered in
    // auto_, and that the normal cave hands back to it.
    before = std::make_shared<Auto>();
  }
  static void onMap(int map, int zone = 0) {
    // Changes the ids alone; monsters and characters already placed stay in their lists.
    TileMap::st().mapID = static_cast<int16_t>(map);
    TileMap::st().zoneID = zone;
  }
  static std::shared_ptr<Mob> addMob(int id, int x, int templateId, int levelBoss = 0,
                                     bool isBoss = false, int y = 240) {
    auto m = mobAt(x, y, templateId, levelBoss, isBoss);
    m->mobId = static_cast<int16_t>(id);
    scr().vMob.addElement(m);
    return m;
  }
  static void party(const std::vector<std::string>& names) {
    scr().vParty.removeAllElements();
    int id = 1;
    for (const std::string& n : names)
      scr().vParty.addElement(std::make_shared<Party>(id++, 0, n, false));
  }
  // These characters are numbered from 50 and party() numbers its members from 1, so the two lists
  // have the names in common, not the ids.
  static void seen(const std::vector<std::string>& names) {
    scr().vCharInMap.removeAllElements();
    int id = 50;
    for (const std::string& n : names) {
      auto c = charAt(300, 240, 0, id++);
      c->cName = n;
      scr().vCharInMap.addElement(c);
    }
  }
  // The requests one step queued, run on a task thread (pauses run out).
  std::vector<Sent> step(const std::function<void()>& f) {
    // Requests and hook calls are both dropped first, so a later commands() or hooked() speaks of
    // the last step alone.
    SendQueue::gI().clear();
    hooks().clear();
    EXPECT_TRUE(onTaskThread(f));
    return sent();
  }
  // The commands of the requests but the moves (1) of teleports.
  static std::vector<int> commands(const std::vector<Sent>& list) {
    std::vector<int> out;
    for (const Sent& s : list)
      if (s.command != 1) out.push_back(s.command);
    return out;
  }
  static bool hooked(const std::string& prefix) {
    return std::any_of(hooks().begin(), hooks().end(),
                       [&](const std::string& h) { return h.starts_with(prefix); });
  }
  // The monster ids of the one attack request (command 60), empty when none.
  static std::vector<int> attacked(const std::vector<Sent>& list) {
    // Takes each payload byte as one monster id, so the ids given to addMob must fit in a byte.
    // The order is kept: the focus comes first, then the extra targets.
    std::vector<int> ids;
    for (const Sent& s : list)
      if (s.command == 60)
        for (uint8_t b : s.payload) ids.push_back(b);
    return ids;
  }

  // The focus kept while it lives: alive, dying, with no hit points yet, gone.
  struct FocusRow {
    const char* what;
    int status, hp;
    bool kept;
  };
  // Status and hit points each rule a focus out alone: status 1 or 0 fails even with 100 hit
  // points, and status 2 fails with none.
  static constexpr FocusRow kFocusRows[] = {
      {"alive", 5, 100, true},
      {"dying", 1, 100, false},
      {"no hit points yet standing", 2, 0, false},
      {"gone", 0, 100, false},
  };
  // Monster 8 first in the list, then the focus 9 of the row, both of that template; the first
  // monster attacked by the step.
  int firstAttacked(const FocusRow& r, int templateId, bool isBoss,
                    const std::function<void()>& f) {
    scr().vMob.removeAllElements();
    // Monster 8 is listed before the focus, so a task that drops its focus attacks 8 and one that
    // keeps it attacks 9; the two outcomes cannot be confused.
    addMob(8, me().cx + 20, templateId, 0, isBoss);
    auto kept = addMob(9, me().cx + 10, templateId, 0, isBoss);
    kept->status = r.status;
    kept->hp = r.hp;
    me().mobFocus = kept;
    // Makes the skill ready again; otherwise the attack of the previous row would leave it cooling
    // and nothing would be sent.
    skill->lastTimeUseThisSkill = 0;
    const std::vector<int> got = attacked(step(f));
    // -1 equals neither 8 nor 9, so a step without an attack fails the row.
    return got.empty() ? -1 : got.front();
  }

  std::shared_ptr<Skill> skill;
  std::shared_ptr<Auto> before;
};

// ------------------------------------------------------------------ the party cave

class PartyCaveTest : public LevelNineCaveTest {
 protected:
  void SetUp() override {
    LevelNineCaveTest::SetUp();
    task = std::make_shared<Auto_HD_9x>();
    // Auto_HD_9x::start() makes this stored task current, which lets the cases look into it
    // through their own pointer.
    Code::st().auto_hd_9x = task;
    Code::st().auto_ = before;
  }
  std::shared_ptr<Auto_HD_9x> task;
};

// Both sides of each bound: 35 to 70 gives 158, 71 to 99 gives 159, exactly 100 gives 157. Below
// 35 and above 100 the answer is 0, no stage map.
TEST_F(PartyCaveTest, MapTargetByCount) {
  for (auto [n, map] : std::vector<std::pair<int, int>>{
           {0, 0}, {34, 0}, {35, 158}, {70, 158}, {71, 159}, {99, 159}, {100, 157}, {101, 0}}) {
    Char::st().pointPB = n;
    EXPECT_EQ(Auto_HD_9x::stageMapForCount(), map) << n;
  }
}

TEST_F(PartyCaveTest, ArmingHomesInTheCaveOrAtTheMeetingPlace) {
  FormHD::st().mapNhom = 72;
  FormHD::st().khuNhom = 22;
  onMap(10, 3);
  // Leftovers of an earlier run, a listed monster and two finished stages, which arming has to
  // clear.
  task->mobsOf(10).addElement(mobAt(1, 1));
  task->stageDone = {true, true, false};
  Auto_HD_9x::start();
  EXPECT_EQ(Code::st().auto_, task);
  EXPECT_EQ(task->auto_, before);
  EXPECT_EQ(task->mapID, 72);
  EXPECT_EQ(task->zoneID, 22);
  EXPECT_FALSE(task->isInCave);
  EXPECT_EQ(task->mobsOf(10).size(), 0);
  EXPECT_EQ(task->stageDone, (std::array<bool, 3>{}));
  EXPECT_EQ(task->stageTemplateId, 199);
  // The home depends on this: armed inside a cave the task stays on that map, elsewhere it takes
  // the meeting place of the form.
  ASSERT_TRUE(TileMap::isHang(158));
  onMap(158);
  Auto_HD_9x::start();
  EXPECT_EQ(task->mapID, 158);
  EXPECT_TRUE(task->isInCave);
  // Without a selected skill the arming fails and the task is not made current.
  Code::st().auto_ = before;
  me().myskill.reset();
  // The error must come before the task is made current, or a task without a skill would replace
  // the one that was running.
  EXPECT_THROW(Auto_HD_9x::start(), GameError);
  EXPECT_EQ(Code::st().auto_, before);
}

TEST_F(PartyCaveTest, GathersUntilEveryMemberIsSeen) {
  struct Row {
    const char* name;
    bool asGroup;
    std::vector<std::string> members, seenHere;
    bool goes;
  };
  // The own name "Me" needs no sighting, so a party of one goes at once. A single missing member,
  // here B, holds the whole group. Without the group switch, command 83 is sent and nobody is
  // waited for.
  for (const Row& r :
       {Row{"a party of one", true, {"Me"}, {}, true}, Row{"no party", true, {}, {}, true},
        Row{"every member here", true, {"A", "Me", "B"}, {"B", "A"}, true},
        Row{"one in another zone", true, {"Me", "A", "B"}, {"A"}, false},
        Row{"no group: leaves the party", false, {"Me", "A"}, {}, true}}) {
    SCOPED_TRACE(r.name);
    FormHD::st().isAAutoTheoNhom = r.asGroup;
    party(r.members);
    seen(r.seenHere);
    onMap(72, 22);
    Auto_HD_9x::start();
    me().chatPopup.reset();
    const std::vector<Sent> got = step([&] { task->update(); });
    // Going means that the home becomes the first cave map, 157, within the same pass; waiting
    // leaves it at 72.
    EXPECT_EQ(task->mapID, r.goes ? 157 : 72);
    EXPECT_EQ(task->isInCave, r.goes);
    EXPECT_EQ(commands(got), r.asGroup ? std::vector<int>{} : std::vector<int>{83});
    EXPECT_EQ(bubble(), r.goes ? "" : "Chờ đủ thành viên");
  }
  // The notice at most once every 10,000 ms.
  FormHD::st().isAAutoTheoNhom = true;
  party({"Me", "A"});
  seen({});
  Auto_HD_9x::start();
  clock->advance(10'000);
  step([&] { task->update(); });
  EXPECT_EQ(bubble(), "Chờ đủ thành viên");
  me().chatPopup.reset();
  // 9,999 ms after the last notice the task is still silent; the next millisecond makes 10,000 and
  // shows it again.
  clock->advance(9'999);
  step([&] { task->update(); });
  EXPECT_EQ(bubble(), "");
  clock->advance(1);
  step([&] { task->update(); });
  EXPECT_EQ(bubble(), "Chờ đủ thành viên");
  // Elsewhere it travels to the meeting place.
  onMap(1);
  step([&] { task->update(); });
  EXPECT_TRUE(hooked("moveToMap:72:22:-1:-1"));
}

TEST_F(PartyCaveTest, MovesOnByCount) {
  struct Row {
    int map, count, home;
  };
  // A target of 0 has two outcomes: on 157 with a count of 34 the home stays 157, while on cave
  // map 92 with a count of 20 the home becomes 0 and the task sets off for it.
  for (Row r : {Row{157, 34, 157}, Row{157, 35, 158}, Row{158, 70, 158}, Row{158, 71, 159},
                Row{159, 99, 159}, Row{159, 100, 157}, Row{158, 100, 157}, Row{92, 20, 0}}) {
    SCOPED_TRACE(testing::Message() << r.map << " at " << r.count);
    ASSERT_TRUE(TileMap::isHang(r.map));
    onMap(r.map);
    Auto_HD_9x::start();
    Char::st().pointPB = r.count;
    step([&] { task->update(); });
    EXPECT_EQ(task->mapID, r.home);
    // The move is asked for in the same step that changes the home, and not at all when the home
    // stays.
    EXPECT_EQ(hooked("moveToMap:" + std::to_string(r.home) + ":-2:-1:-1"), r.home != r.map);
  }
}

TEST_F(PartyCaveTest, MonsterPhaseTargets) {
  onMap(157);
  Auto_HD_9x::start();
  addMob(1, 210, 199);              // a stage template, not flagged: never
  addMob(2, 220, 5, 0, true);       // a boss: never
  auto killed = addMob(3, 230, 5);  // its spawn point is listed
  addMob(4, 230, 5);                // the same spawn point
  addMob(8, 600, 5)->hp = 0;        // standing with no hit points: never
  addMob(5, 240, 5);                // the first candidate
  addMob(6, 330, 5);                // near its spawn point: an extra target
  addMob(7, 341, 5);                // 101 px off: not
  task->mobsOf(157).addElement(killed);
  // Monster 4 was never listed itself; it counts as killed because it shares the spawn point of
  // monster 3.
  EXPECT_TRUE(task->wasKilledHere(*scr().vMob.elementAt(3)));
  const std::vector<Sent> got = step([&] { task->mobPhaseStep(); });
  EXPECT_EQ(commands(got), (std::vector<int>{41, 60}));
  // Extra targets are measured from the focus at 240: monster 6 at 330 is 90 px away and is hit,
  // monster 7 at 341 is 101 px away and is not.
  EXPECT_EQ(attacked(got), (std::vector<int>{5, 6}));
  EXPECT_EQ(task->lastAttackTime, 0);  // the monster phase leaves it
  // Cooling: only the cannot-use paint.
  EXPECT_TRUE(step([&] { task->mobPhaseStep(); }).empty());
  EXPECT_TRUE(skill->paintCanNotUseSkill);
}

TEST_F(PartyCaveTest, BossPhaseFocusesOutOfReachAndCoolingSendsNothing) {
  onMap(157);
  Auto_HD_9x::start();
  addMob(1, 500, 5);
  // 120 px is out of the skill's reach, so an attack in this same step proves that focusing moved
  // the character first. commands() leaves that move out.
  auto boss = addMob(2, me().cx + 120, 199, 0, true);
  const std::vector<Sent> got = step([&] { task->bossPhaseStep(); });
  EXPECT_EQ(me().mobFocus, boss);  // the focus step teleported next to it
  EXPECT_EQ(commands(got), (std::vector<int>{41, 60}));
  EXPECT_EQ(attacked(got), std::vector<int>{2});
  EXPECT_EQ(task->lastAttackTime, clock->nowMs());
  // 10 ms is well inside the cooldown of 1000, so nothing is sent, yet lastAttackTime still
  // follows the clock. A cooling skill therefore does not look like an empty stage.
  clock->advance(10);
  EXPECT_TRUE(step([&] { task->bossPhaseStep(); }).empty());
  EXPECT_EQ(task->lastAttackTime, clock->nowMs());
}

TEST_F(PartyCaveTest, TheKeptFocusMustLive) {
  onMap(157);
  Auto_HD_9x::start();
  for (const FocusRow& r : kFocusRows) {
    SCOPED_TRACE(r.what);
    // A fresh attack time keeps the step from moving the stage on, so the row tests the choice of
    // target alone.
    task->lastAttackTime = clock->nowMs();
    EXPECT_EQ(firstAttacked(r, 5, false, [&] { task->mobPhaseStep(); }), r.kept ? 9 : 8)
        << "monsters";
    task->lastAttackTime = clock->nowMs();
    EXPECT_EQ(firstAttacked(r, 199, true, [&] { task->bossPhaseStep(); }), r.kept ? 9 : 8)
        << "boss";
  }
  // With no candidate left the focus is the target only while it lives.
  task->lastAttackTime = 0;
  scr().vMob.removeAllElements();
  // The dying monster is both the focus and the sole entry in the list, so neither the search nor
  // the fallback to the focus may yield a target.
  me().mobFocus = addMob(9, me().cx + 10, 5);
  me().mobFocus->status = 1;
  skill->lastTimeUseThisSkill = 0;
  EXPECT_TRUE(attacked(step([&] { task->mobPhaseStep(); })).empty());
}

TEST_F(PartyCaveTest, EmptyStagesEndInTheNotice) {
  onMap(157);
  Auto_HD_9x::start();
  Char::st().pointPB = 120;
  addMob(1, 500, 5);  // alive: the first pass only moves the stage on
  task->lastAttackTime = 0;
  step([&] { task->bossPhaseStep(); });
  EXPECT_EQ(task->stageTemplateId, 200);
  EXPECT_EQ(task->mapID, 158);
  // The stage moved from 199 to 200, but none is marked done because an ordinary monster was still
  // alive.
  EXPECT_EQ(task->stageDone, (std::array<bool, 3>{}));
  scr().vMob.removeAllElements();
  // Right after an attack it waits.
  task->lastAttackTime = clock->nowMs() - 1000;
  step([&] { task->bossPhaseStep(); });
  EXPECT_EQ(task->stageTemplateId, 200);
  task->lastAttackTime = 0;
  // The stages run 199, 200, 198 and back to 199, on maps 157, 158 and 159. Leaving 198 is also
  // what sets bossLevel to 4.
  for (int expected : {198, 199}) {
    step([&] { task->bossPhaseStep(); });
    EXPECT_EQ(task->stageTemplateId, expected);
  }
  EXPECT_EQ(task->bossLevel, 4);
  // 199 found empty too: the notice on this and every further stage step.
  for (int i = 0; i < 2; ++i) {
    me().chatPopup.reset();
    step([&] { task->bossPhaseStep(); });
    EXPECT_EQ(bubble(), "Abcdef");
    EXPECT_EQ(task->stageTemplateId, 199);
  }
  EXPECT_EQ(task->stageDone, (std::array<bool, 3>{true, true, true}));
  // The party cave task stays current after the last stage, whereas the normal cave task gives way
  // to the one before it.
  EXPECT_EQ(Code::st().auto_, task);
}

// ------------------------------------------------------------------ the normal cave

class NormalCaveTest : public LevelNineCaveTest {
 protected:
  void SetUp() override {
    LevelNineCaveTest::SetUp();
    Code::st().auto_ = before;
    // The map is set before start(), so the passes below begin on the task's home map and work the
    // stage instead of travelling.
    onMap(157);
    task = Auto_HD_9x_Thuong::start();
  }
  std::vector<Sent> pass() {
    return step([&] { task->update(); });
  }
  std::shared_ptr<Auto_HD_9x_Thuong> task;
};

TEST_F(NormalCaveTest, MadeCurrentHomedOnTheFirstStage) {
  EXPECT_EQ(Code::st().auto_, task);
  EXPECT_EQ(task->auto_, before);
  EXPECT_EQ(task->mapID, 157);
  EXPECT_EQ(task->zoneID, -2);
  EXPECT_TRUE(task->isInCave);
  EXPECT_EQ(task->toString(), "Hang 9x Lvl 0");
  EXPECT_EQ(Auto::st().skill, skill);
  // Away from its home map the task asks for a move back, in zone -2 and with 0:0 at the end,
  // where the party cave task passes -1:-1.
  onMap(1);
  pass();
  EXPECT_TRUE(hooked("moveToMap:157:-2:0:0"));
}

TEST_F(NormalCaveTest, AttacksTheStageBossByItsSpawnPoint) {
  auto boss = addMob(9, me().cx + 150, 199, 0, true);
  boss->x = me().cx + 10;  // wandered near: reach is measured to the spawn point
  // Shows which point of the boss counts: monster 4 is 90 px from the spawn point at +150 but 230
  // px from where the boss now stands, and it is hit as an extra target.
  addMob(4, me().cx + 240, 5);
  const std::vector<Sent> got = pass();
  EXPECT_EQ(me().mobFocus, boss);
  EXPECT_EQ(commands(got), (std::vector<int>{41, 60}));
  EXPECT_EQ(attacked(got), (std::vector<int>{9, 4}));
  EXPECT_EQ(task->lastAttackTime, clock->nowMs());
  // Cooling: no request, the attack time still set.
  clock->advance(100);
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(task->lastAttackTime, clock->nowMs());
}

TEST_F(NormalCaveTest, TheKeptFocusMustLive) {
  for (const FocusRow& r : kFocusRows) {
    SCOPED_TRACE(r.what);
    task->lastAttackTime = clock->nowMs();
    EXPECT_EQ(firstAttacked(r, 199, true, [&] { task->update(); }), r.kept ? 9 : 8);
  }
}

TEST_F(NormalCaveTest, StageMonsterWithoutTheBossFlagHoldsTheStage) {
  // Has the stage's template but no boss flag: it is not attacked, yet its presence keeps the
  // stage from counting as finished, however often 2000 ms pass.
  addMob(1, me().cx, 199, 0, false);
  for (int i = 0; i < 2; ++i) {
    clock->advance(2000);
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(task->stageTemplateId, 199);
  }
  EXPECT_TRUE(hooked("autoPickUpItems:-1"));
}

TEST_F(NormalCaveTest, StageCycle) {
  struct Row {
    const char* name;
    int stage;
    bool otherLive;
    int nextStage, nextMap, level;
    std::array<bool, 3> done;
  };
  // The place in stageDone is the template minus 198: an empty 199 sets the second flag, 200 the
  // third and 198 the first. With another monster alive the stage still moves on, but no flag is
  // set.
  for (const Row& r :
       {Row{"157 with others alive: on without done", 199, true, 200, 158, 0, {}},
        Row{"157 empty", 199, false, 200, 158, 0, {false, true, false}},
        Row{"158 empty", 200, false, 198, 159, 0, {false, false, true}},
        Row{"159 empty first: to 157 at level 4", 198, false, 199, 157, 4, {true, false, false}}}) {
    SCOPED_TRACE(r.name);
    Code::st().auto_ = before;
    task = Auto_HD_9x_Thuong::start();
    // Only the stage is changed. The home stays 157, the map the character is on, so the pass does
    // not turn into a journey.
    task->stageTemplateId = r.stage;
    scr().vMob.removeAllElements();
    if (r.otherLive) addMob(1, 600, 5);
    // 2000 ms without an attack is long enough for a stage to be given up.
    clock->advance(2000);
    pass();
    EXPECT_EQ(task->stageTemplateId, r.nextStage);
    EXPECT_EQ(task->mapID, r.nextMap);
    EXPECT_EQ(task->bossLevel, r.level);
    EXPECT_EQ(task->stageDone, r.done);
    EXPECT_EQ(Code::st().auto_, task);
  }
}

TEST_F(NormalCaveTest, HandsBackOnceEveryStageWasFoundEmpty) {
  // The missing flag is that of 199, the stage the task is on, so one pass over an empty map
  // completes the set and ends the task.
  task->stageDone = {true, false, true};
  // Kept as a number to compare with, since the counter may already stand above zero; ending the
  // task must add exactly one.
  const int resets = LockGame::st().resets;
  clock->advance(2000);
  pass();
  EXPECT_EQ(Code::st().auto_, before);
  EXPECT_EQ(LockGame::st().resets, resets + 1);
  EXPECT_TRUE(hooked("autoPickUpItems:-1"));
}

TEST_F(NormalCaveTest, SkillFifteenCostsTwoSeconds) {
  auto buffTemplate = std::make_shared<SkillTemplate>();
  buffTemplate->id = 15;
  buffTemplate->type = 2;
  auto buff = std::make_shared<Skill>();
  buff->template_ = buffTemplate;
  // Replaces the attack skill the task took at its start. With skill 15 the request after 41 is 74
  // instead of 60, and the pass then pauses for 2000 ms.
  Auto::st().skill = buff;
  addMob(9, me().cx, 199, 0, true);
  SendQueue::gI().clear();
  expectPauseOf(2000, [&] { task->update(); });
  EXPECT_EQ(commands(sent()), (std::vector<int>{41, 74}));
}

TEST_F(NormalCaveTest, HealerRevivesADeadMember) {
  auto cls = std::make_shared<NClass>();
  cls->classId = 6;
  me().nClass = cls;
  Char::st().isADanhNhom = true;
  auto reviveTemplate = std::make_shared<SkillTemplate>();
  reviveTemplate->id = 40;
  reviveTemplate->type = 4;
  auto revive = std::make_shared<Skill>();
  revive->template_ = reviveTemplate;
  revive->coolDown = 5000;
  me().vSkill.addElement(revive);
  auto member = charAt(me().cx + 200, me().cy, 0, 77);
  member->cHP = 0;
  scr().vCharInMap.addElement(member);
  party({"Me", "Dead"});
  // party() gives its members ids from 1 and no character, so the ids and the link to the dead
  // character are set here; 77 is the id given to charAt above.
  scr().vParty.elementAt(0)->charId = me().charID;
  scr().vParty.elementAt(1)->charId = 77;
  scr().vParty.elementAt(1)->c = member;
  // A stage boss within reach, so that the absence of an attack shows the revive taking the whole
  // pass.
  addMob(9, me().cx, 199, 0, true);
  // Started without waiting for its end, because the case has to look at the queue between the
  // pauses of the pass.
  startTaskThread([&] { task->update(); });
  {
    SlotUnlock unlock;
    // The revive goes out 500 ms into the pass: nothing at 499, then command -30 with the next
    // millisecond.
    clock->advance(499);
  }
  EXPECT_TRUE(commands(sent()).empty());
  {
    SlotUnlock unlock;
    clock->advance(1);
    // The task runs on its own thread, so after the clock has moved the request may take some real
    // time to appear; hence the polling with a limit.
    EXPECT_TRUE(eventually([] { return !commands(sent()).empty(); }, 20'000));
  }
  EXPECT_EQ(commands(sent()), std::vector<int>{-30});
  // The member stood 200 px away, so a distance of at most 50 can only come from the move.
  EXPECT_LT(std::abs(me().cx - member->cx), 51);  // teleported next to the member
  EXPECT_EQ(revive->lastTimeUseThisSkill, clock->nowMs());
  EXPECT_FALSE(taskThreadDone());  // 1,000 ms more
  EXPECT_TRUE(finishTaskThread());
  EXPECT_EQ(commands(sent()), std::vector<int>{-30});  // no attack in the same pass
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// The support pass of both cave tasks: which nearly ready skill suits the target.
TEST_F(LevelNineCaveTest, SupportPassRules) {
  using fight::BuffRules;
  struct Row {
    const char* name;
    int id, type;
    BuffRules rules;
    bool clone, human, low, burn;
    bool picked;
    // Rows that stop before these fields get a boss with full hit points that neither burns nor is
    // frozen; a levelBoss of 0 makes it an ordinary monster.
    int levelBoss = 1, hp = 100;
    bool fire = false, ice = false;
  };
  const Row rows[] = {
      {"clone skill, no clone", 67, 2, BuffRules::normal, false, false, false, false, true},
      {"clone skill, a clone", 67, 2, BuffRules::normal, true, false, false, false, false},
      {"clone skill, party rules", 70, 2, BuffRules::party, true, false, false, false, true},
      // The clone skills are templates 67 to 72: those beside them are cast with a clone out.
      {"66 beside the clone skills, a clone", 66, 2, BuffRules::normal, true, false, false, false,
       true},
      {"clone skill 72, a clone", 72, 2, BuffRules::normal, true, false, false, false, false},
      {"clone skill 72, no clone", 72, 2, BuffRules::normal, false, false, false, false, true},
      {"73 beside the clone skills, a clone", 73, 2, BuffRules::normal, true, false, false, false,
       true},
      {"15 high", 15, 2, BuffRules::normal, false, false, false, false, false},
      {"15 low", 15, 2, BuffRules::normal, false, false, true, false, true},
      {"15 party, burn off", 15, 2, BuffRules::party, false, false, false, false, true},
      {"15 party, burn on, low human", 15, 2, BuffRules::party, false, true, true, true, true},
      {"15 party, burn on, not human", 15, 2, BuffRules::party, false, false, true, true, false},
      {"6 party, not human", 6, 2, BuffRules::party, false, false, false, false, false},
      {"6 normal", 6, 2, BuffRules::normal, false, false, false, false, true},
      {"31 without the shield switch", 31, 2, BuffRules::normal, false, false, false, false, false},
      {"4 on a fresh monster, burn on and low", 4, 3, BuffRules::normal, false, false, true, true,
       true, 0},
      {"4 on a fresh monster, high", 4, 3, BuffRules::normal, false, false, false, true, false, 0},
      {"9 on a fresh monster", 9, 3, BuffRules::party, false, false, false, false, true, 0},
      {"7 on a boss not burning", 7, 1, BuffRules::normal, false, false, false, false, true},
      {"7 on a burning boss", 7, 1, BuffRules::normal, false, false, false, false, false, 1, 100,
       true},
      {"7 on a weak ordinary monster", 7, 1, BuffRules::normal, false, false, false, false, false,
       0, 40},
      {"25 on a frozen boss", 25, 1, BuffRules::party, false, false, false, false, true, 1, 100,
       false, true},
      {"25 on a boss not frozen", 25, 1, BuffRules::party, false, false, false, false, false},
      {"12 (no attack support)", 12, 1, BuffRules::normal, false, false, false, false, false},
  };
  CharState& sw = Char::st();
  // These switches hold for the whole table. With isAKhienMana off, skill 31 must never be picked.
  sw.isADungPT = true;
  sw.isAKhienMana = false;
  sw.aHpValue = 50;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(r.id);
    t->type = static_cast<int8_t>(r.type);
    auto s = std::make_shared<Skill>();
    s->template_ = t;
    s->coolDown = 1000;
    s->lastTimeUseThisSkill = clock->nowMs() - 700;  // 300 ms early counts as ready
    // With a single skill in the list the pick is either that skill or null, so no other skill can
    // hide a wrong rule.
    me().vSkill.removeAllElements();
    me().vSkill.addElement(s);
    // What matters is that the pointer is set; the 0 it points to has no meaning.
    me().cloneChar = r.clone ? std::make_shared<int>(0) : nullptr;
    me().isHuman = r.human;
    // Against a maximum of 1000 and the limit of 50 set above, 400 is 40 percent and counts as
    // low, while 1000 does not.
    me().cHP = r.low ? 400 : 1000;
    sw.isADotQuai = r.burn;
    auto target = mobAt(0, 0, 5, r.levelBoss, r.levelBoss > 0, r.hp, 100);
    target->isFire = r.fire;
    target->isIce = r.ice;
    EXPECT_EQ(fight::supportPick(me(), target, r.rules), r.picked ? s : nullptr);
    // 301 ms early: not yet.
    s->lastTimeUseThisSkill = clock->nowMs() - 699;
    // With a cooldown of 1000, 699 ms elapsed leaves 301, just over the allowed 300, so even the
    // rows picked above must now give null.
    EXPECT_EQ(fight::supportPick(me(), target, r.rules), nullptr);
  }
}

}  // namespace
}  // namespace qel::test
