// The player-kill task on the manual clock: the finders, the skill choice, the approach, the PK
// state and the attack requests with their bytes.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Drives the player-kill task one pass at a time and checks the exact requests it queues, written
// as command and payload bytes. The player stands at x 200 and the tests place other characters
// around it with other(), so distances decide who is in reach. A pass takes a mode number that
// selects how the target is found and approached. The focused character, the skill's last use and
// the task's own time stamps carry over from pass to pass, so the tests set or clear them between
// rows.
class PlayerKillTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    skill = fightOnGround();
    // The attack step takes its skill from the on-screen slots, so the fighting skill has to be in
    // one.
    GameScr::st().onScreenSkill[0] = skill;
    TileMap::st().mapID = 1;
    TileMap::st().zoneID = 0;
    // Both name lists start empty, so a test's own names decide who is hunted or spared.
    FormListPk::st().list.removeAllElements();
    FormListKoPk::st().list.removeAllElements();
    // With this switch on, an attack pass may put a vendetta request in front of the attack and
    // change the expected lines.
    Code::st().isACuuSat = false;
    Code::st().isAUseDan = false;
    me().cTypePk = 0;
    clock->advance(100'000);
    task = std::make_shared<Auto_PK_Nguoi>();
  }
  // A character of the map with a one-byte id.
  std::shared_ptr<Char> other(int id, int x, int typePk = 3, int y = 240) {
    // The argument order differs from charAt(). The map holds the same object that is returned, so
    // a later change of its health is seen by the task. The order of the calls matters as well,
    // since some finders take the last match.
    auto c = charAt(x, y, typePk, id);
    GameScr::st().vCharInMap.addElement(c);
    return c;
  }
  // The requests of one attack pass, moves aside, as "command: payload bytes".
  std::vector<std::string> pass(int mode) {
    // The queue is emptied first, so the returned lines come from this pass alone.
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->attackPass(mode); }));
    return requestLines();
  }
  using Lines = std::vector<std::string>;
  // The skill choice and the attack on the characters of one-byte ids.
  static Lines attackOn(std::vector<int> ids, int skillId = 7) {
    // An id goes out as four bytes, high byte first, which is why the tests keep ids within one
    // byte. For ids 5 and 6 the line is "61: 0 0 0 5 0 0 0 6".
    std::string attack = "61:";
    for (int id : ids) attack += " 0 0 0 " + std::to_string(id);
    // The skill is chosen before the attack is sent; for skill 7 the choice reads "41: 0 7".
    return {"41: 0 " + std::to_string(skillId), attack};
  }
  std::shared_ptr<Skill> skill;
  std::shared_ptr<Auto_PK_Nguoi> task;
};

// Mode 1 is the one of the four modes shown as teleporting.
TEST_F(PlayerKillTest, TheStatusLineNamesTheWayOfMoving) {
  const std::pair<int, const char*> rows[] = {{0, "Auto đánh người(Di chuyển)"},
                                              {1, "Auto đánh người(Tele)"},
                                              {2, "Auto đánh người(Di chuyển)"},
                                              {3, "Auto đánh người(Di chuyển)"}};
  for (const auto& [mode, line] : rows) {
    task->armTask(mode);
    EXPECT_EQ(task->toString(), line);
  }
  // armTask() takes the home map and zone from where the player stands at the call, so they are
  // set first.
  TileMap::st().mapID = 22;
  TileMap::st().zoneID = 4;
  task->armTask(2);
  EXPECT_EQ(task->mapID, 22);
  EXPECT_EQ(task->zoneID, 4);
  EXPECT_EQ(task->moveMode, 2);
}

// The characters are added so that the finders disagree. From x 200 the nearest is 5 at 30 pixels;
// 8 at 40 is on the do-not-attack list and 7 is dead. Among those that may be fought, 9 comes last
// although it is 1,000 pixels away and not in PK mode. On side map 99 the PK state counts, which
// leaves 5.
TEST_F(PlayerKillTest, TheFindersTakeTheirCharacterAndFocusIt) {
  FormListPk::st().list.addElement("Người 7");
  FormListPk::st().list.addElement("Người 9");
  FormListKoPk::st().list.addElement("Người 8");
  other(5, 230, 3);           // in reach, nearest
  other(6, 900, 0);           // far, not in PK mode
  other(7, 260, 3)->cHP = 0;  // listed but dead
  other(8, 240, 3);           // on the do-not-attack list
  other(9, 1200, 0);          // listed, far, not in PK mode
  struct Row {
    const char* what;
    int map;
    std::shared_ptr<Char> (*find)();
    int id;  // of the focus, 0 none
  } rows[] = {
      {"mode 0: the nearest in reach", 1, &Auto_PK_Nguoi::findNearestInReach, 5},
      {"mode 1: the last that may be fought", 1, &Auto_PK_Nguoi::findFightableChar, 9},
      {"mode 1 on a side map: by the PK rule", 99, &Auto_PK_Nguoi::findFightableChar, 5},
      {"modes 2 and 3: the last listed", 1, &Auto_PK_Nguoi::findPkListChar, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TileMap::st().mapID = r.map;
    // Cleared so that the focus checked below was set by this row's finder.
    me().charFocus.reset();
    const std::shared_ptr<Char> c = r.find();
    EXPECT_EQ(c ? c->charID : 0, r.id);
    EXPECT_EQ(me().charFocus, c);
  }
  GameScr::st().vCharInMap.removeAllElements();
  me().charFocus = me().charFocus;
  // The last row left character 9 in focus. A finder that meets nobody must return null and also
  // drop that old focus.
  EXPECT_EQ(Auto_PK_Nguoi::findPkListChar(), nullptr);
  EXPECT_EQ(me().charFocus, nullptr);
}

TEST_F(PlayerKillTest, AFoundCharacterIsAttackedFromTheNextPass) {
  other(5, 230);
  // The pass that finds the target just focuses it and sends no attack.
  EXPECT_TRUE(pass(0).empty());
  ASSERT_NE(me().charFocus, nullptr);
  EXPECT_EQ(pass(0), attackOn({5}));
  // The attack stamps the skill with the current time, from which its next use is counted.
  EXPECT_EQ(skill->lastTimeUseThisSkill, Clock::now());
  EXPECT_TRUE(skill->paintCanNotUseSkill);
  // A dead focus is dropped without a request.
  me().charFocus->cHP = 0;
  EXPECT_TRUE(pass(0).empty());
  // The dead character is still on the map, so this also shows that the finder does not pick it
  // again.
  EXPECT_EQ(me().charFocus, nullptr);
}

TEST_F(PlayerKillTest, ModeZeroNeverApproachesAndModeOneTeleportsAtMostEvery300Ms) {
  auto far = other(5, 400);
  // The focus is set by hand, as mode 0 would not find a character 200 pixels away.
  me().charFocus = far;
  EXPECT_TRUE(pass(0).empty());
  EXPECT_EQ(me().cx, 200);

  // The teleport's pause lets the clock run on: the pace is counted from its stamp.
  task->lastSkillTime = 0;
  struct Row {
    int64_t since;  // ms since the last teleport
    bool teleports;
  } rows[] = {{300, true}, {100, false}, {299, false}, {300, true}, {299, false}, {301, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.since);
    const int64_t last = task->lastSkillTime;
    // The time is set from the stamp, not added to the current time, because the pause inside a
    // teleport has already moved the clock. With the stamp at T, the row of 299 runs at T+299 and
    // stays, the row of 300 runs at T+300 and teleports.
    if (last != 0) clock->set(last + r.since);
    me().cx = 200;  // the target stays out of reach
    // Lifts the skill's own waiting time, so that the teleport's pace is the one thing that
    // differs between rows.
    skill->lastTimeUseThisSkill = 0;
    const int64_t at = Clock::now();
    const Lines lines = pass(1);
    if (r.teleports) {
      // A pass that teleports sends no attack; that is left to a later pass.
      EXPECT_TRUE(lines.empty());
      EXPECT_NEAR(me().cx, 400, 30);
      // The stamp is the time at which the pass began, before the teleport's pause.
      EXPECT_EQ(task->lastSkillTime, at);
    } else {
      EXPECT_EQ(lines, attackOn({5}));  // from where it stands
      EXPECT_EQ(me().cx, 200);
      // A pass without a teleport leaves the stamp alone, so waiting adds up until 300 ms are
      // reached.
      EXPECT_EQ(task->lastSkillTime, last);
    }
    EXPECT_EQ(me().charFocus, far);
  }
}

// Mode 7 is none of the modes 0 to 3 and nobody is on the map, so the pass has no target. The flag
// remembers that slaughter mode was asked for; clearing it with the request keeps the second pass
// silent.
TEST_F(PlayerKillTest, SlaughterModeIsSwitchedOffOnceWhenTheTargetIsGone) {
  task->pkFlagSet = true;
  EXPECT_EQ(pass(7), (Lines{"-30: -93 0"}));
  EXPECT_FALSE(task->pkFlagSet);
  EXPECT_TRUE(pass(7).empty());
}

TEST_F(PlayerKillTest, ModeThreeFallsBackToMonsters) {
  struct Row {
    const char* what;
    bool listedOnMap, inCave;
    std::vector<std::string> hooks;
  } rows[] = {
      {"nobody listed", false, false, {"autoAttack:-1:7"}},
      {"nobody listed, in a cave", false, true, {"autoAttack:-1:-1"}},
      {"a listed character", true, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameScr::st().vCharInMap.removeAllElements();
    // Character 6 is on the map in every row, so its name on the list is what decides between
    // player and monster.
    other(6, 300);
    FormListPk::st().list.removeAllElements();
    if (r.listedOnMap) FormListPk::st().list.addElement("Người 6");
    me().charFocus.reset();
    task->isInCave = r.inCave;
    hooks().clear();
    pass(3);
    // Just the first hook is compared, and an empty log stands for no fallback at all.
    EXPECT_EQ(hooks().empty() ? std::vector<std::string>{} : std::vector{hooks().front()}, r.hooks);
    EXPECT_EQ(me().charFocus != nullptr, r.listedOnMap);
  }
}

// The reach is measured from the target, and 60 pixels still count while 61 do not. The target
// comes first, then the others in map order, until maxFight is filled; 0 acts like 1. With
// maxFight 9 the result stays at 5, 6 and 9, because 7 is too far, 8 is not in PK mode and 10 is
// dead.
TEST_F(PlayerKillTest, TheAttackTakesTheCharactersInReachAroundTheTargetUpToMaxFight) {
  auto t = other(5, 230);
  other(6, 290);            // 60 from T: in reach of T
  other(7, 291);            // 61 from T
  other(8, 240, 0);         // not in PK mode
  other(9, 230, 3, 280);    // 40 below T
  other(10, 250)->cHP = 0;  // dead
  struct Row {
    int maxFight;
    std::vector<int> ids;
  } rows[] = {{1, {5}}, {0, {5}}, {2, {5, 6}}, {3, {5, 6, 9}}, {9, {5, 6, 9}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.maxFight);
    skill->maxFight = r.maxFight;
    skill->lastTimeUseThisSkill = 0;
    // Sets the same target again, so that each row attacks at once instead of spending its pass on
    // the search.
    me().charFocus = t;
    EXPECT_EQ(pass(0), attackOn(r.ids));
  }
}

TEST_F(PlayerKillTest, ABuffIsCastAgainWithOneSecondLeftAndPassedOverWithTwo) {
  auto buffTemplate = std::make_shared<SkillTemplate>();
  buffTemplate->id = 40;
  buffTemplate->type = 2;
  buffTemplate->iconId = 55;
  auto buff = std::make_shared<Skill>();
  buff->template_ = buffTemplate;
  // The buff stands in the slot before the attack skill, so it is considered first; when it is
  // passed over, the attack in slot 1 follows.
  GameScr::st().onScreenSkill[0] = buff;
  GameScr::st().onScreenSkill[1] = skill;
  // Icon 55 is what ties this effect to the buff's template.
  auto effect = ownEffect(3, 55, 0);
  me().cdir = 1;
  auto t = other(5, 230);
  for (auto [left, lines] :
       {std::pair{1, Lines{"41: 0 40", "74: 1"}}, std::pair{2, attackOn({5})}}) {
    SCOPED_TRACE(left);
    // Effects count in whole seconds while the clock runs in milliseconds. Starting the effect now
    // makes its length equal to the seconds left.
    effect->timeStart = static_cast<int32_t>(Clock::now() / 1000);
    effect->timeLenght = left;
    buff->lastTimeUseThisSkill = 0;
    skill->lastTimeUseThisSkill = 0;
    me().charFocus = t;
    if (left == 1) {
      expectPauseOf(100, [&] {
        SendQueue::gI().clear();
        task->attackPass(0);
      });
      // The stamp is taken before the pause of 100 ms, so it lies that far behind the clock once
      // the cast returns.
      EXPECT_EQ(buff->lastTimeUseThisSkill, Clock::now() - 100);
      EXPECT_TRUE(buff->paintCanNotUseSkill);
    } else {
      EXPECT_EQ(pass(0), lines);
    }
  }
}

TEST_F(PlayerKillTest, TheVendettaAndSlaughterRequestsArePacedUntilTheTargetAnswers) {
  FormListPk::st().list.addElement("Người 5");
  auto t = other(5, 230, 0);
  me().charFocus = t;
  const Lines attack = attackOn({5});
  // The request goes out ahead of the skill choice and the attack, and the attack is not held back
  // while an answer is awaited.
  auto withRequest = [&](const std::string& request) {
    Lines out{request};
    out.insert(out.end(), attack.begin(), attack.end());
    return out;
  };
  // The clock advances add up between rows: 999 ms after a request nothing is repeated, and 1 ms
  // more makes the full 1,000 at which it is sent again. The last vendetta row waits long enough
  // too, but there the player's own killCharId already names the target.
  struct Row {
    const char* what;
    int64_t after;
    int ownKill;  // own killCharId
    Lines lines;
  } vendetta[] = {
      {"first pass", 0, -9999, withRequest("68: 0 0 0 5")},
      {"within a second", 999, -9999, attack},
      {"a second later", 1, -9999, withRequest("68: 0 0 0 5")},
      {"own vendetta names T", 1000, 5, attack},
  };
  Code::st().isACuuSat = true;
  for (const Row& r : vendetta) {
    SCOPED_TRACE(r.what);
    clock->advance(r.after);
    me().killCharId = r.ownKill;
    skill->lastTimeUseThisSkill = 0;
    EXPECT_EQ(pass(2), r.lines);
  }
  // With the vendetta switch off, mode 3 asks for slaughter mode instead.
  Code::st().isACuuSat = false;
  me().killCharId = -9999;
  Row slaughter[] = {
      {"first pass", 1000, 0, withRequest("-30: -93 3")},
      {"within a second", 999, 0, attack},
      {"a second later", 1, 0, withRequest("-30: -93 3")},
      {"mode 1 never asks", 1000, 0, attack},
  };
  for (const Row& r : slaughter) {
    SCOPED_TRACE(r.what);
    clock->advance(r.after);
    skill->lastTimeUseThisSkill = 0;
    // The mode is read from the row's text: a text starting with 'm' runs mode 1, the others mode
    // 3.
    EXPECT_EQ(pass(r.what[0] == 'm' ? 1 : 3), r.lines);
    // The flag stays set in the mode 1 row too, since that pass neither asks for the mode nor ends
    // it.
    EXPECT_TRUE(task->pkFlagSet);
  }
}

TEST_F(PlayerKillTest, APassRevivesTravelsOrAttacks) {
  // Makes map 1, zone 0 the home that the rows below are away from or at.
  task->armTask(0);
  struct Row {
    const char* what;
    int hp, map;
    bool reMap;
    std::vector<std::string> hooks;
  } rows[] = {
      {"dead", 0, 1, true, {"handleHoiSinh:1"}},
      {"away with ReMap", 100, 2, true, {"moveToMap:1:0:-1:-1"}},
      {"away without ReMap", 100, 2, false, {}},
      {"home", 100, 1, true, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().cHP = r.hp;
    TileMap::st().mapID = r.map;
    Char::st().isAReMap = r.reMap;
    hooks().clear();
    // update() checks death first, then the map, and then attacks. Away from home with isAReMap
    // off, no hook is called.
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
    // An empty log is compared as an empty list, so that front() is not called on it.
    EXPECT_EQ(
        hooks().empty() ? std::vector<std::string>{} : std::vector<std::string>{hooks().front()},
        r.hooks);
  }
}

}  // namespace
}  // namespace qel::test
