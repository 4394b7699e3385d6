// Monster messages: hits, deaths and drops, revivals, attacks, steps, flags and companions.
#include "autoplay/Auto.h"
#include "autoplay/Auto_HD_9x.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/PeerBytes.h"
#include "world/BuNhin.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Sends hand-built payloads of the monster commands through dispatch and checks what each leaves
// in the shared world: the monster, ground item and dummy lists of scr(), the characters, the fly
// texts, the started effects and the log. A payload names its monster by number, and mob() fetches
// the same monster by its place in the list. Tests with a row table call world::seed() before each
// row, because a hit or death changes the state the next row needs. Many payloads stop early on
// purpose, to show which fields are stored before a read fails and whether the failure reaches the
// log.
class CombatMobsTest : public HandlerTest {
 protected:
  static std::shared_ptr<Mob> mob(int i) { return scr().vMob.elementAt(i); }
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    // Text and style are joined, as in "-25/3", so one comparison checks both and also the number
    // and order of the texts.
    for (const auto& t : flyTexts()) out.push_back(t.text + "/" + std::to_string(t.style));
    return out;
  }
  static std::vector<int> effectIds() {
    std::vector<int> ids;
    for (const Started& e : startedEffects()) ids.push_back(e.id);
    return ids;
  }
  // -4 of monster 2: damage, style, then an item 7 of template 16 landing at (x, y).
  static Buf deathWithDrop(int landX, int landY) {
    // The false after the damage selects style 5, so this death shows "-40/5".
    return PeerWriter().u8(2).i32(40).boolean(false).i16(7).i16(16).i16(landX).i16(landY).take();
  }
};

TEST_F(CombatMobsTest, TheMonsterNearestTheListsEndIsTheOneChanged) {
  // The twin carries number 3, which a seeded monster already has, and is appended behind it. A
  // search from the front would change mob(3) instead.
  auto twin = std::make_shared<Mob>(3, false, false, false, false, false, 1, 0, 100, 1, 100, 10, 96,
                                    5, 0, false, false);
  scr().vMob.addElement(twin);
  dispatch(51, PeerWriter().u8(3).i32(42).take());
  EXPECT_EQ(twin->hp, 42);
  EXPECT_EQ(mob(3)->hp, 100);
  // Command 51 sets the hit points without showing a number: the text is empty and only style 4 is
  // posted.
  EXPECT_EQ(texts(), std::vector<std::string>{"/4"});
}

TEST_F(CombatMobsTest, AHitSetsTheHitPointsAndShowsTheDamage) {
  struct Row {
    const char* what;
    Buf payload;
    std::string text;
    int levelBoss, maxHp;
  };
  // The fields are monster, hit points left, damage and a flag that gives style 3 when true and 5
  // when false. A rank and then a maximum may follow; without them the monster ends with rank 0
  // and maximum 100. A damage of -1 is shown as -32768, not as 1.
  const Row rows[] = {
      {"plain", PeerWriter().u8(1).i32(60).i32(25).boolean(true).take(), "-25/3", 0, 100},
      {"negative", PeerWriter().u8(1).i32(60).i32(-1).boolean(false).take(), "-32768/5", 0, 100},
      {"rank only", PeerWriter().u8(1).i32(60).i32(5).boolean(false).i8(2).take(), "-5/5", 2, 100},
      {"rank and maximum", PeerWriter().u8(1).i32(60).i32(5).boolean(false).i8(1).i32(900).take(),
       "-5/5", 1, 900},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    clearFlyTexts();
    dispatch(-1, row.payload);
    EXPECT_EQ(mob(1)->hp, 60);
    EXPECT_EQ(mob(1)->levelBoss, row.levelBoss);
    EXPECT_EQ(mob(1)->maxHp, row.maxHp);
    EXPECT_EQ(texts(), std::vector<std::string>{row.text});
  }
  LogCapture log;
  dispatch(-1, PeerWriter().u8(77).i32(1).take());  // no such monster: nothing more is read
  dispatch(-1, PeerWriter().u8(1).i32(1).take());
  // The single line belongs to the second payload, which ends where the damage should be. Its hit
  // points of 1 were stored before that.
  EXPECT_EQ(log.out(), "ERROR COMAND: -1\n");
  EXPECT_EQ(mob(1)->hp, 1);
}

TEST_F(CombatMobsTest, ADeathStartsTheFallShowsTheNumberAndDropsTheItem) {
  dispatch(-4, deathWithDrop(300, 40));
  auto m = mob(2);
  EXPECT_EQ(m->status, 1);
  EXPECT_EQ(m->hp, 0);
  // The monster is only falling at this point: status 1 with no hit points. Status 0, fully dead,
  // comes with the next message.
  EXPECT_TRUE(m->injureThenDie);
  EXPECT_EQ(texts(), std::vector<std::string>{"-40/5"});
  auto item = scr().vItemMap.lastElement();
  EXPECT_EQ(item->itemMapID, 7);
  EXPECT_EQ(item->xEnd, 300);
  EXPECT_EQ(item->yEnd, 40);
  EXPECT_EQ(item->status, 0);
  // Already dying: 78 still ends it and drops, without a number.
  dispatch(78, PeerWriter().u8(2).i16(8).i16(16).i16(10).i16(10).take());
  EXPECT_EQ(m->status, 0);
  EXPECT_EQ(scr().vItemMap.lastElement()->itemMapID, 8);
  // One effect for the two messages together.
  EXPECT_EQ(effectIds(), std::vector<int>{60});
  // Dead: neither 78 nor -4 drops again.
  int items = scr().vItemMap.size();
  dispatch(78, PeerWriter().u8(2).i16(9).i16(16).i16(10).i16(10).take());
  dispatch(-4, deathWithDrop(10, 10));
  EXPECT_EQ(scr().vItemMap.size(), items);
  // Still the one text of the first death; a monster already at status 0 gets no second number.
  EXPECT_EQ(texts().size(), 1u);
}

TEST_F(CombatMobsTest, ADeathMessageEndingEarlyStillStartsTheFall) {
  LogCapture log;
  // With damage and flag present the number is shown, here 9 in style 3. The next payload has the
  // monster alone, so that one falls without a number.
  dispatch(-4, PeerWriter().u8(0).i32(9).boolean(true).take());
  dispatch(-4, PeerWriter().u8(1).take());
  EXPECT_EQ(mob(0)->status, 1);
  EXPECT_EQ(mob(1)->status, 1);
  EXPECT_EQ(texts(), std::vector<std::string>{"-9/3"});
  // Neither payload names an item, so the ground keeps its three seeded ones.
  EXPECT_EQ(scr().vItemMap.size(), 3);
  // For -4 a missing tail is an accepted form of the message, so nothing is printed, unlike a cut
  // -1.
  EXPECT_EQ(log.out() + log.err(), "");
}

TEST_F(CombatMobsTest, TheCaveTaskListsTheKilledMonstersOfTheMap) {
  // The local pointer keeps the task alive, so its list can still be read after another task
  // becomes the current one.
  auto cave = std::make_shared<Auto_HD_9x>();
  Code::st().auto_ = cave;
  mob(1)->status = 0;
  dispatch(-4, PeerWriter().u8(1).take());    // already dead: still listed
  dispatch(-4, PeerWriter().u8(200).take());  // nobody: nothing listed
  dispatch(-4, PeerWriter().u8(2).take());
  const auto& list = cave->mobsOf(world::kMapId);
  // The two listed monsters stand in the order of their messages, filed under the current map's
  // id; the other map's list stays empty.
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.elementAt(0), mob(1));
  EXPECT_EQ(list.elementAt(1), mob(2));
  EXPECT_EQ(cave->mobsOf(world::kOtherMapId).size(), 0);
  // Another task current: nothing listed.
  Code::st().auto_ = std::make_shared<Auto>();
  dispatch(-4, PeerWriter().u8(2).take());
  EXPECT_EQ(list.size(), 2);
  // The current task sits in state shared through Code::st(), so it is taken out again at the end.
  Code::st().auto_.reset();
}

TEST_F(CombatMobsTest, ADropNearTheOwnCharacterTakesItsCharacterFocus) {
  // The own character stands at (120, 96); the monster's y is 96.
  struct Row {
    int landX, mobY;
    bool cleared;
  };
  // The focus goes when both distances are under 24. Landing at 143 or 97 is 23 away and clears
  // it; 144 and 96 are 24 away and do not. The last two rows land exactly on the character but
  // have a monster 24 below or above.
  const Row rows[] = {{143, 96, true}, {97, 119, true},   {144, 96, false},
                      {96, 96, false}, {120, 120, false}, {120, 72, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.landX << "," << row.mobY);
    world::seed();
    me().charFocus = GameScr::findCharById(world::kOtherId);
    mob(2)->y = row.mobY;
    // The item lands at y 0, which is 96 away from the character, and the near rows still clear
    // the focus. So the height compared is the monster's, not the item's.
    dispatch(-4, deathWithDrop(row.landX, 0));
    EXPECT_EQ(me().charFocus == nullptr, row.cleared);
  }
}

TEST_F(CombatMobsTest, ARevivalPutsTheMonsterBackWithFullHitPoints) {
  auto m = mob(4);
  // Moved, dead and marked as dying, so that each field the revival must restore starts out wrong.
  m->x = 5;
  m->status = 0;
  m->injureThenDie = true;
  // After the monster come sys, rank and one hit point value, which fills both hp and maxHp.
  dispatch(-5, PeerWriter().u8(4).i8(3).i8(2).i32(777).take());
  EXPECT_EQ(m->x, m->xFirst);
  EXPECT_EQ(m->status, 5);
  EXPECT_FALSE(m->injureThenDie);
  EXPECT_EQ(m->sys, 3);
  EXPECT_EQ(m->levelBoss, 2);
  EXPECT_EQ(m->hp, 777);
  EXPECT_EQ(m->maxHp, 777);
  ASSERT_EQ(startedEffects().size(), 1u);
  EXPECT_EQ(startedEffects()[0].id, 60);
  EXPECT_EQ(startedEffects()[0].loop, 1);
  // The revived monster is also entered in the monster list of Auto, besides staying in the map's.
  EXPECT_TRUE(Auto::st().vMob.contains(m));
}

TEST_F(CombatMobsTest, ARevivedEggLayerPlaysItsOwnEffect) {
  auto& templates = Mob::st().arrMobTemplate;
  // Templates are looked up by index, so the table needs 203 entries before number 202 can exist.
  templates.resize(203);
  templates[202] = std::make_shared<MobTemplate>();
  templates[202]->mobTemplateId = 202;
  mob(1)->templateId = 202;
  dispatch(-5, PeerWriter().u8(1).i8(0).i8(0).i32(50).take());
  ASSERT_EQ(startedEffects().size(), 1u);
  // Template 202 replaces the usual effect 60 with 148, and its loop value is 0 instead of 1.
  EXPECT_EQ(startedEffects()[0].id, 148);
  EXPECT_EQ(startedEffects()[0].loop, 0);
}

TEST_F(CombatMobsTest, ARevivalThatFailsIsPrintedWithoutTheCommandLine) {
  LogCapture log;
  mob(1)->templateId = 29'000;  // no template
  dispatch(-5, PeerWriter().u8(1).i8(0).i8(1).i32(50).take());
  EXPECT_EQ(mob(1)->hp, 50);  // stored before the failure
  // Cut after sys, which is kept: fields are stored one by one as they are read.
  dispatch(-5, PeerWriter().u8(2).i8(7).take());
  EXPECT_EQ(mob(2)->sys, 7);
  dispatch(-5, PeerWriter().u8(99).i8(0).take());  // nobody: ends quietly
  // The failures of -5 show up on the error stream only; the "ERROR COMAND" line that a cut -1 or
  // -3 leaves does not appear.
  EXPECT_EQ(log.out(), "");
  EXPECT_NE(log.err(), "");
}

TEST_F(CombatMobsTest, AnAttackOnTheOwnCharacterStartsOrLandsAtOnce) {
  me().me = true;
  auto m = mob(1);
  // With the busy flag cleared the attack only starts: the damage of 30 waits in the monster and
  // the character keeps 300 hit points. The second message finds that hit pending, so its 50 comes
  // off directly, 300 - 50 = 250, and the waiting 30 is left alone.
  m->isBusyAttackSomeOne = false;
  dispatch(-3, PeerWriter().u8(1).i32(30).i32(4).i16(70).i8(1).i8(2).take());
  EXPECT_EQ(m->status, 3);
  EXPECT_EQ(m->cFocus, Char::gIPtr());
  EXPECT_EQ(m->dame, 30);
  EXPECT_EQ(m->dameMp, 4);
  EXPECT_EQ(m->idSkill_atk, 70);
  EXPECT_EQ(m->typeAtk, 1);
  EXPECT_EQ(m->typeTool, 2);
  EXPECT_EQ(me().cHP, 300);
  // A hit still pending: this one lands at once.
  dispatch(-3, PeerWriter().u8(1).i32(50).i32(20).i16(-1).i8(0).i8(0).take());
  EXPECT_EQ(me().cHP, 250);
  EXPECT_EQ(me().cMP, 80);
  EXPECT_EQ(m->dame, 30);
}

TEST_F(CombatMobsTest, BeingHitBelowHalfNamesTheAttackersRank) {
  struct Row {
    const char* what;
    int hp, maxHp, levelBoss;
    bool boss;
    std::string line;
  };
  // A line is printed when the hit points are below half the maximum, by whole-number division: 10
  // is below 50, 50 is not, and 0 is not below 1 / 2 = 0. The boss flag goes before the rank, as
  // the first row has both. The attack's own damage of 1 is not counted, or the "half" row would
  // print.
  const Row rows[] = {
      {"boss", 10, 100, 1, true, "Bi Quai TG Danh\n"},
      {"elite 1", 10, 100, 1, false, "Bi TA Danh\n"},
      {"elite 2", 10, 100, 2, false, "Bi TL Danh\n"},
      {"ordinary", 10, 100, 0, false, ""},
      {"half", 50, 100, 1, false, ""},
      {"half of 1 is 0", 0, 1, 1, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    auto m = mob(1);
    m->levelBoss = static_cast<int16_t>(row.levelBoss);
    m->isBoss = row.boss;
    m->isBusyAttackSomeOne = false;
    me().cHP = row.hp;
    me().cMaxHP = row.maxHp;
    LogCapture log;
    dispatch(-3, PeerWriter().u8(1).i32(1).i32(0).i16(-1).i8(0).i8(0).take());
    EXPECT_EQ(log.out(), row.line);
  }
}

TEST_F(CombatMobsTest, AnAttackWithoutManaStartsAndThenFailsAtTheEffect) {
  LogCapture log;
  auto m = mob(1);
  m->isBusyAttackSomeOne = false;
  // The payload ends after the damage. Missing mana damage counts as 0 and the attack starts, but
  // the skill field after it is required, hence the error line.
  dispatch(-3, PeerWriter().u8(1).i32(30).take());
  EXPECT_EQ(m->dame, 30);
  EXPECT_EQ(m->dameMp, 0);
  EXPECT_EQ(m->status, 3);
  EXPECT_EQ(log.out(), "ERROR COMAND: -3\n");
  // A fresh capture, because the first already holds the line of the cut attack.
  LogCapture quiet;
  dispatch(-3, PeerWriter().u8(99).i32(30).take());  // nobody: nothing read
  EXPECT_EQ(quiet.out(), "");
}

TEST_F(CombatMobsTest, AnAttackOnAnotherCharacterSetsItsNewHitPoints) {
  auto m = mob(0);
  auto c = GameScr::findCharById(world::kOtherId);
  m->isBusyAttackSomeOne = false;
  // Unlike -3, this message carries the hit points left over, and the damage is the difference: 80
  // - 65 = 15. The 65 waits in cHpNew until the hit lands, while the mana of 7 is set at once.
  dispatch(-2, PeerWriter().u8(0).i32(world::kOtherId).i32(65).i32(7).i16(3).i8(4).i8(5).take());
  EXPECT_EQ(m->dame, 15);
  EXPECT_EQ(c->cHpNew, 65);
  EXPECT_EQ(c->cMP, 7);
  EXPECT_EQ(m->cFocus, c);
  EXPECT_EQ(m->status, 3);
  EXPECT_EQ(m->idSkill_atk, 3);
  // Pending: lands at once, the mana left as it was when it is missing.
  LogCapture log;
  dispatch(-2, PeerWriter().u8(0).i32(world::kOtherId).i32(50).take());
  EXPECT_EQ(c->cHP, 50);
  EXPECT_EQ(c->cMP, 7);
  EXPECT_EQ(log.out(), "ERROR COMAND: -2\n");
  // The own character is not looked for.
  dispatch(-2, PeerWriter().u8(0).i32(world::kOwnId).i32(1).take());
  // The 1 that was sent is not stored anywhere as the character's coming hit points.
  EXPECT_EQ(me().cHpNew, 0);
}

TEST_F(CombatMobsTest, AStepUpToAMonsterIsAQuickMove) {
  auto c = GameScr::findCharById(world::kPkId);
  c->attackRecent = true;
  dispatch(27, PeerWriter().u8(3).i32(world::kPkId).take());
  ASSERT_TRUE(c->moveFast);
  // The move holds 0 and then the position of the monster, here monster 3 at (144, 96).
  EXPECT_EQ(*c->moveFast, (std::array<int16_t, 3>{0, 144, 96}));
  EXPECT_FALSE(c->attackRecent);
  // Here the own character is found by its id, which -2 does not do.
  dispatch(27, PeerWriter().u8(1).i32(world::kOwnId).take());
  EXPECT_EQ(*me().moveFast, (std::array<int16_t, 3>{0, 48, 96}));
  LogCapture log;
  dispatch(27, PeerWriter().u8(1).i32(4242).take());
  dispatch(27, PeerWriter().u8(99).i32(world::kOwnId).take());
  // An unknown character and an unknown monster each end in an error line; -3 ignores an unknown
  // monster silently.
  EXPECT_EQ(log.out(), "ERROR COMAND: 27\nERROR COMAND: 27\n");
}

TEST_F(CombatMobsTest, AnAttackOnADummy) {
  auto m = mob(2);
  // The fields are monster, index of the dummy, skill, attack type and tool type.
  dispatch(76, PeerWriter().u8(2).i16(1).i16(12).i8(1).i8(0).take());
  EXPECT_EQ(m->bFocus, scr().vBuNhin.elementAt(1));
  EXPECT_EQ(m->status, 3);
  EXPECT_EQ(m->targetKind, 1);
  EXPECT_EQ(m->idSkill_atk, 12);
  EXPECT_EQ(m->p1, 0);
  EXPECT_EQ(m->p2, 0);
  LogCapture log;
  // This payload and the next both stop after the dummy's index. While dummies exist that is an
  // error; with an empty list the command ends before it matters, and the monster keeps status 5.
  dispatch(76, PeerWriter().u8(2).i16(5).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 76\n");
  scr().vBuNhin.removeAllElements();
  dispatch(76, PeerWriter().u8(3).i16(5).take());  // no dummy at all: ends quietly
  EXPECT_EQ(mob(3)->status, 5);
}

TEST_F(CombatMobsTest, TheStateFlags) {
  struct Row {
    int command;
    // A pointer to member lets one loop check a different flag for each command.
    bool Mob::*flag;
  };
  const Row rows[] = {{85, &Mob::isDisable},
                      {86, &Mob::isDontMove},
                      {89, &Mob::isFire},
                      {90, &Mob::isIce},
                      {91, &Mob::isWind}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    world::seed();
    // Emptied for every row, since effect 77 from the ice row would otherwise be counted against
    // the wind row after it.
    Effect2::st().vEffect2.removeAllElements();
    dispatch(row.command, {1, 1});
    EXPECT_TRUE((*mob(1)).*row.flag);
    EXPECT_TRUE(startedEffects().empty());
    dispatch(row.command, {1, 0});
    EXPECT_FALSE((*mob(1)).*row.flag);
    const auto effects = startedEffects();
    // Only the end of the ice state plays an effect, placed at the monster's x and 9 above its y
    // of 96.
    if (row.command == 90) {
      ASSERT_EQ(effects.size(), 1u);
      EXPECT_EQ(effects[0].id, 77);
      EXPECT_EQ(effects[0].x, 48);
      EXPECT_EQ(effects[0].y, 87);
    } else {
      EXPECT_TRUE(effects.empty());
    }
  }
}

TEST_F(CombatMobsTest, ACompanionAttacksAMonsterOrACharacter) {
  auto c = GameScr::findCharById(world::kOtherId);
  // The attack is stored in the owner's companion, so the owner needs one. The last payload names
  // a character without a companion and gives the error line.
  c->mobMe = std::make_shared<Mob>();
  // The payload may end after the tool type, which means a monster target. A further byte of 1
  // followed by an id names a character instead.
  dispatch(87, PeerWriter().i32(world::kOtherId).u8(3).i16(9).i8(1).i8(2).take());
  EXPECT_EQ(c->mobMe->mobToAttack, mob(3));
  EXPECT_EQ(c->mobMe->idSkill_atk, 9);
  EXPECT_EQ(c->mobMe->typeAtk, 1);
  EXPECT_EQ(c->mobMe->typeTool, 2);
  dispatch(
      87,
      PeerWriter().i32(world::kOtherId).u8(3).i16(9).i8(1).i8(2).i8(1).i32(world::kPkId).take());
  EXPECT_EQ(c->mobMe->charToAttack, GameScr::findCharById(world::kPkId));
  LogCapture log;
  dispatch(87, PeerWriter().i32(world::kPkId).u8(3).i16(9).i8(1).i8(2).i8(0).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 87\n");
}

}  // namespace
}  // namespace qel::test
