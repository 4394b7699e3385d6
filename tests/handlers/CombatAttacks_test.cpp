// Characters attacking monsters and characters (4, 60, 61), a player's hit (62) and the combat
// modes (119).
#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/PeerBytes.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Each test feeds raw payloads to the handler through dispatch() and then checks the attacker, the
// stream position or the captured log. The fixture adds what the attack commands look up: four
// skill paints, so a paint number in a payload is a position in scr().sks. The lookups go through
// the live world each time, because several tests reseed it and a pointer taken earlier would
// refer to a replaced character.
class CombatAttacksTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Positions and ids both run from 0 to 3, so sks[2] is the paint for skill number 2, and a
    // payload naming 9 has no paint to find.
    for (int i = 0; i < 4; ++i) {
      auto p = std::make_shared<SkillPaint>();
      p->id = i;
      scr().sks.push_back(p);
    }
  }
  static std::shared_ptr<Char> other() { return GameScr::findCharById(world::kOtherId); }
  static std::shared_ptr<Char> pk() { return GameScr::findCharById(world::kPkId); }
  static std::shared_ptr<Mob> mob(int i) { return scr().vMob.elementAt(i); }
  // Adds the comparison result (0 or 1) per started effect, so it counts the effects with this id
  // whatever their owner or place.
  static int effects(int id) {
    int n = 0;
    for (const Started& e : startedEffects()) n += e.id == id;
    return n;
  }
};

TEST_F(CombatAttacksTest, TheOwnCharacterIsNoAttacker) {
  auto& auto_ = Auto::st();
  auto skill = std::make_shared<Skill>();
  skill->manaUse = 30;
  auto_.skill = skill;
  // Both commands stop after the four-byte attacker id when it is the own character's. The skill,
  // count and target bytes stay unread.
  for (int command : {4, 61}) {
    MessagePtr m = dispatch(command, PeerWriter().i32(world::kOwnId).i8(1).i8(1).u8(2).take());
    EXPECT_EQ(m->reader().position(), 4u);
  }
  dispatch(60, PeerWriter().i32(world::kOwnId).i8(1).u8(2).take());
  EXPECT_EQ(me().cMP, 100);  // no task runs
  // With a task set, the own skill attack costs the skill's manaUse: 10 - 30 = -20. The result is
  // not held at zero, which is why the test starts from 10 and not from 100.
  Code::st().auto_ = std::make_shared<Auto>();
  me().cMP = 10;
  dispatch(60, PeerWriter().i32(world::kOwnId).i8(1).u8(2).take());
  EXPECT_EQ(me().cMP, -20);
  // The mana is all that an own attack touches. Targets, focus, paint and the monsters'
  // interestChar stay unset.
  EXPECT_FALSE(me().attMobs);
  EXPECT_FALSE(me().attChars);
  EXPECT_FALSE(me().mobFocus);
  EXPECT_FALSE(me().skillPaint);
  EXPECT_FALSE(Mob::st().interestChar);
}

TEST_F(CombatAttacksTest, ASkillAttackOnMonstersTakesTenAtMost) {
  PeerWriter w;
  w.i32(world::kOtherId).i8(2);
  // The ids run 0 1 2 3 4 0 1 2 3 4 0 1, one byte each. The first ten fill the list, and the last
  // two remain as the 2 available bytes.
  for (int i = 0; i < 12; ++i) w.u8(i % 5);
  MessagePtr m = dispatch(60, w.take());
  auto c = other();
  EXPECT_EQ(m->reader().available(), 2u);
  ASSERT_TRUE(c->attMobs);
  ASSERT_EQ(c->attMobs->size(), 10u);
  EXPECT_EQ(c->attMobs->at(3), mob(3));
  EXPECT_EQ(c->mobFocus, mob(0));
  // The facing follows the first target: the attacker is at x 201 and the monster at 0, so the
  // direction is -1.
  EXPECT_EQ(c->cdir, -1);  // monster 0 stands at x 0
  EXPECT_EQ(c->skillPaint, scr().sks[2]);
  EXPECT_EQ(Mob::st().interestChar, c);
  // Unknown later entries stay as none; an unknown first one makes the list empty.
  dispatch(60, PeerWriter().i32(world::kOtherId).i8(2).u8(4).u8(99).take());
  ASSERT_EQ(c->attMobs->size(), 2u);
  EXPECT_FALSE(c->attMobs->at(1));
  EXPECT_EQ(c->cdir, -1);
  dispatch(60, PeerWriter().i32(world::kOtherId).i8(2).u8(99).u8(1).take());
  // With 99 first, the focus is still monster 4 from the dispatch before; monster 1, though known
  // and second in the payload, does not become the focus.
  EXPECT_EQ(c->attMobs->size(), 2u);
  EXPECT_EQ(c->mobFocus, mob(4));
}

TEST_F(CombatAttacksTest, AnAttackOnCharactersKeepsTheOldTargetsWhenTheFirstIsUnknown) {
  auto c = other();
  // Target ids are four bytes each and run to the end of the payload, without a count. The own
  // character is a valid target here although it is ignored as an attacker.
  dispatch(61, PeerWriter().i32(world::kOtherId).i8(0).i32(world::kPkId).i32(world::kOwnId).take());
  ASSERT_TRUE(c->attChars);
  ASSERT_EQ(c->attChars->size(), 2u);
  EXPECT_EQ(c->attChars->at(1), Char::gIPtr());
  EXPECT_EQ(c->charFocus, pk());
  EXPECT_EQ(c->cdir, 1);  // 202 is right of 201
  // Id 4242 is nobody. Since it comes first, the focus stays on the old target and does not move
  // on to the own character behind it.
  dispatch(61, PeerWriter().i32(world::kOtherId).i8(0).i32(4242).i32(world::kOwnId).take());
  EXPECT_EQ(c->attChars->size(), 2u);
  EXPECT_EQ(c->charFocus, pk());
  // A cut id ends the list where it stands.
  dispatch(61, PeerWriter().i32(world::kOtherId).i8(0).i32(world::kOwnId).i16(7).take());
  EXPECT_EQ(c->attChars->size(), 1u);
  // The own character at x 120 is left of the attacker at 201, so the facing turns to -1.
  EXPECT_EQ(c->cdir, -1);
}

TEST_F(CombatAttacksTest, AnAttackOnMonstersAndCharacters) {
  auto c = other();
  // The layout is attacker, skill, monster count, that many one-byte monster ids, then four-byte
  // character ids to the end. The unknown monster 77 keeps its place as an empty entry, so the
  // list size still equals the count.
  dispatch(4, PeerWriter().i32(world::kOtherId).i8(1).i8(2).u8(4).u8(77).i32(world::kPkId).take());
  ASSERT_TRUE(c->attMobs);
  ASSERT_EQ(c->attMobs->size(), 2u);
  EXPECT_EQ(c->attMobs->at(0), mob(4));
  EXPECT_FALSE(c->attMobs->at(1));
  EXPECT_EQ(c->mobFocus, mob(4));
  EXPECT_EQ(c->charFocus, pk());
  // No monsters: the focus stays, the characters are still taken.
  dispatch(4, PeerWriter().i32(world::kOtherId).i8(1).i8(0).i32(world::kOwnId).take());
  EXPECT_TRUE(c->attMobs->empty());
  EXPECT_EQ(c->mobFocus, mob(4));
  EXPECT_EQ(c->charFocus, Char::gIPtr());
  LogCapture log;
  // Three payloads that each print one error line: a monster count of -1, a lone first monster
  // that is unknown, and paint 9 where the fixture has 0 to 3.
  dispatch(4, PeerWriter().i32(world::kOtherId).i8(1).i8(-1).take());
  dispatch(4, PeerWriter().i32(world::kOtherId).i8(1).i8(1).u8(77).take());
  dispatch(4, PeerWriter().i32(world::kOtherId).i8(9).take());  // no such skill paint
  EXPECT_EQ(log.out(), "ERROR COMAND: 4\nERROR COMAND: 4\nERROR COMAND: 4\n");
}

TEST_F(CombatAttacksTest, TheFootingChoosesTheSkillPaintsForm) {
  // The attacker stands at (201, 96): column 8, row 4 of the 10 x 5 grid.
  struct Row {
    const char* what;
    int x, y, ground;  // the cell given the ground flag, -1 none
    bool flags;
    int sType;
  };
  // The cell index is row * 10 + column, so (201, 96) gives 4 * 10 + 8 = 48. The out-of-range rows
  // put the ground flag where a careless index would land. With cells of 24, x 245 is column 10 in
  // row 3, which would wrap to cell 40. An x of -5 divided with truncation would become column 0
  // of row 4, also cell 40. Both must give form 1, the form for no ground.
  const Row rows[] = {
      {"ground", 201, 96, 48, true, 0},
      {"no ground", 201, 96, 47, true, 1},
      {"no cell flags", 201, 96, 48, false, 1},
      {"column past the width", 245, 72, 40, true, 1},
      {"row past the height", 24, 130, 10, true, 1},
      {"negative", -5, 96, 40, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The grid has to be loaded again for each row: the "no cell flags" row drops the flag array,
    // and the next row dereferences it.
    TileMap::loadMapGrid();
    auto& types = TileMap::st().types;
    if (row.ground >= 0) (*types)[static_cast<size_t>(row.ground)] = 2;
    if (!row.flags) types.reset();
    auto c = other();
    c->cx = row.x;
    c->cy = row.y;
    // Neither form is -1, so a dispatch that fails to set sType cannot pass on a leftover value.
    c->sType = -1;
    // No target follows the skill number, so the form is chosen even for an attack that hits
    // nobody.
    dispatch(61, PeerWriter().i32(world::kOtherId).i8(1).take());
    EXPECT_EQ(c->sType, row.sType);
  }
}

TEST_F(CombatAttacksTest, AttacksGetOffTheMounts) {
  struct Row {
    int command, vita;
    bool wolf, moto;
    bool wolfAfter, behind;
    int effects;
  };
  // The commands differ in when a mount leaves and whether effect 60 plays. Command 4 dismounts at
  // any vita, with the effect for a wolf but not for a moto. Command 60 keeps a wolf at 499 and
  // drops it at 500, while a moto needs 501 for the effect. Command 61 drops a wolf at 499
  // silently and at 500 with the effect, and a moto plays it even at 0.
  const Row rows[] = {
      {4, 0, true, false, false, false, 1},    {4, 0, false, true, false, true, 0},
      {60, 499, true, false, true, false, 0},  {60, 500, true, false, false, false, 1},
      {60, 500, false, true, false, true, 0},  {60, 501, false, true, false, true, 1},
      {61, 499, true, false, false, false, 0}, {61, 500, true, false, false, false, 1},
      {61, 0, false, true, false, true, 1},    {61, 0, false, false, false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.command << " vita " << row.vita << " wolf " << row.wolf);
    world::seed();
    // Cleared so that effects(60) counts what this row's dispatch started.
    Effect2::st().vEffect2.removeAllElements();
    auto c = other();
    c->vitaWolf = row.vita;
    c->isWolf = row.wolf;
    c->isMoto = row.moto;
    clock->advance(10);
    // The same six bytes serve the three commands. The last zero is a monster count of none for 4,
    // monster 0 for 60 and a cut target id for 61.
    dispatch(row.command, PeerWriter().i32(world::kOtherId).i8(0).i8(0).take());
    EXPECT_EQ(c->isWolf, row.wolfAfter);
    EXPECT_FALSE(c->isMoto);
    EXPECT_EQ(c->isMotoBehind, row.behind);
    // Only a wolf that leaves stamps timeSummon with the clock. A wolf that stays, or a moto,
    // leaves it at 0.
    EXPECT_EQ(c->timeSummon, row.wolf && !row.wolfAfter ? Clock::now() : 0);
    EXPECT_EQ(effects(60), row.effects);
  }
}

TEST_F(CombatAttacksTest, APlayersHitShowsTheTotal) {
  struct Row {
    const char* what;
    int id, damage;
    std::optional<int> mana, extra;
    std::string text;
    int style;
  };
  // The total is damage + extra. A positive total is shown negated (20 + 10 gives "-30"), a
  // negative one as it is, and zero as an empty text (5 + -5). Each sign has its own style, and
  // the styles differ between the own character and others. The last two rows need a 64-bit sum:
  // 2147483647 * 2 = 4294967294 would overflow an int.
  const Row rows[] = {
      {"own, damage", world::kOwnId, 20, 5, 10, "-30", 0},
      {"own, negative", world::kOwnId, -30, 0, 0, "-30", 8},
      {"own, none", world::kOwnId, 0, 0, 0, "", 7},
      {"other, damage", world::kOtherId, 20, {}, {}, "-20", 5},
      {"other, negative", world::kOtherId, -7, 3, {}, "-7", 3},
      {"other, none", world::kOtherId, 5, 1, -5, "", 4},
      {"64 bits", world::kOtherId, INT32_MAX, 0, INT32_MAX, "-4294967294", 5},
      {"64 bits, negative", world::kOtherId, INT32_MIN, 0, INT32_MIN, "-4294967296", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    clearFlyTexts();
    PeerWriter w;
    w.i32(row.id).i32(300).i32(row.damage);
    // Mana and extra are optional and told apart by position alone, so an extra can only follow a
    // mana value.
    if (row.mana) w.i32(*row.mana);
    if (row.extra) w.i32(*row.extra);
    auto c = GameScr::findCharInMap(row.id);
    // Kept because a payload without mana must leave cMP as it was.
    const int mpBefore = c->cMP;
    LogCapture log;
    dispatch(62, w.take());
    EXPECT_EQ(c->cHP, 300);
    EXPECT_EQ(c->cMP, row.mana ? *row.mana : mpBefore);
    ASSERT_EQ(flyTexts().size(), 1u);
    EXPECT_EQ(flyTexts()[0].text, row.text);
    EXPECT_EQ(flyTexts()[0].style, row.style);
    EXPECT_EQ(flyTexts()[0].y, c->cy - c->ch);
    EXPECT_EQ(log.out(), "");
  }
}

TEST_F(CombatAttacksTest, APlayersHitBelowHalfIsPrinted) {
  struct Row {
    int hp, maxHp;
    std::string out;
  };
  // The line is printed when HP is below half the maximum, with the half rounded down: 249 < 250
  // prints and 250 does not. For a maximum of 1 the half is 0, so even 0 HP prints nothing. The
  // damage of -30 appears without its sign.
  for (const Row& row : {Row{249, 500, "Bi PK: 30\n"}, Row{250, 500, ""}, Row{0, 1, ""}}) {
    me().cMaxHP = row.maxHp;
    LogCapture log;
    dispatch(62, PeerWriter().i32(world::kOwnId).i32(row.hp).i32(-30).take());
    EXPECT_EQ(log.out(), row.out) << row.hp;
  }
  LogCapture log;
  MessagePtr m = dispatch(62, PeerWriter().i32(4242).i32(1).take());
  EXPECT_EQ(m->reader().position(), 4u);
  EXPECT_EQ(log.out(), "");
}

TEST_F(CombatAttacksTest, TheCombatModes) {
  // The first byte is the mode, 0xFF being -1, and the other four are a big-endian range: 0x168 =
  // 360. The view centre is taken from the own position, (120, 96).
  dispatch(119, {0xFF, 0x00, 0x00, 0x01, 0x68});
  EXPECT_TRUE(scr().isFullView);
  EXPECT_EQ(scr().rangeSearch, 360);
  EXPECT_FALSE(scr().isAllmap);
  EXPECT_EQ(scr().pointCenterX, 120);
  EXPECT_EQ(scr().pointCenterY, 96);
  me().cx = 500;
  // 0x169 = 361 sets isAllmap where 360 did not. The centre stays at 120 although the character
  // has moved to 500.
  dispatch(119, {0xFF, 0x00, 0x00, 0x01, 0x69});
  EXPECT_TRUE(scr().isAllmap);
  EXPECT_EQ(scr().pointCenterX, 120);
  scr().auto_ = 3;
  // Mode 0 ends the full view and resets auto_, but isAllmap keeps its value.
  dispatch(119, {0x00});
  EXPECT_FALSE(scr().isFullView);
  EXPECT_EQ(scr().auto_, 0);
  EXPECT_TRUE(scr().isAllmap);
}

TEST_F(CombatAttacksTest, AFlashMovesOnlyTheCharactersTarget) {
  auto c = other();
  // The coordinates are signed, so -4 arrives as -4. They go into cxMoveLast and cyMoveLast while
  // cx stays 201, and both effects start at that unmoved x.
  dispatch(119, PeerWriter().i8(2).i32(world::kOtherId).i16(333).i16(-4).take());
  EXPECT_EQ(c->cxMoveLast, 333);
  EXPECT_EQ(c->cyMoveLast, -4);
  EXPECT_EQ(c->cx, 201);
  const auto started = startedEffects();
  ASSERT_EQ(started.size(), 2u);
  for (const Started& e : started) {
    EXPECT_EQ(e.id, 141);
    EXPECT_EQ(e.x, 201);
    EXPECT_EQ(e.loop, 2);
  }
  MessagePtr m = dispatch(119, PeerWriter().i8(1).i32(4242).i16(1).i16(1).take());
  // One mode byte and four id bytes are read. For an unknown character the coordinates are left in
  // the stream.
  EXPECT_EQ(m->reader().position(), 5u);
}

}  // namespace
}  // namespace qel::test
