// Falls (0, -11, 72), experience (5, 71), coins and yen (-7, -8, 95) and a jump (64).
#include "autoplay/Code.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/PeerBytes.h"
#include "ui/InfoMe.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Payloads for falls, gains and jumps are dispatched against a small experience table, and the
// results are read from the character, the fly texts and the waiting notices. The table makes
// levels easy to trace, while the helpers give the queued notices and the newest fly text.
class CombatFallsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Each entry is the experience needed to leave that level, so levels 1, 2 and 3 start at 100,
    // 300 and 1000 in total.
    scr().exps = {100, 200, 700};
  }
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
  // The "?" stands for no fly text at all, which keeps it apart from a fly text that is empty.
  static std::string lastText() { return flyTexts().empty() ? "?" : flyTexts().back().text; }
};

TEST_F(CombatFallsTest, AnotherCharacterFalls) {
  auto c = GameScr::findCharById(world::kOtherId);
  me().charFocus = c;
  Char::st().aCID = world::kOtherId;
  dispatch(0, PeerWriter().i32(world::kOtherId).u8(200).i16(30).i16(-2).take());
  // The byte is kept as a signed value, so 200 becomes -56.
  EXPECT_EQ(c->cPk, static_cast<int8_t>(200));
  EXPECT_EQ(c->wdx, 30);
  EXPECT_EQ(c->wdy, -2);
  // The fallen character was both the focus and the one in aCID, so the focus is dropped and
  // isAFocusDie is raised.
  EXPECT_FALSE(me().charFocus);
  EXPECT_TRUE(Char::st().isAFocusDie);
  Char::st().isAFocusDie = false;
  me().charFocus = c;
  MessagePtr m = dispatch(0, PeerWriter().i32(world::kOwnId).u8(1).i16(1).i16(1).take());
  EXPECT_EQ(m->reader().position(), 4u);  // the own character is not in the list
  // Somebody other than the focus falls, so the focus stays and the flag remains down.
  dispatch(0, PeerWriter().i32(world::kPkId).u8(1).i16(1).i16(1).take());
  EXPECT_EQ(me().charFocus, c);
  EXPECT_FALSE(Char::st().isAFocusDie);
}

TEST_F(CombatFallsTest, TheOwnCharacterFalls) {
  me().cEXP = 150;
  me().countKill = 9;
  // The experience at the end is optional. Without it cEXP stays 150, but the kill count is reset
  // all the same.
  dispatch(-11, PeerWriter().u8(3).i16(40).i16(50).take());
  EXPECT_EQ(me().cPk, 3);
  EXPECT_EQ(me().wdx, 40);
  EXPECT_EQ(me().wdy, 50);
  EXPECT_EQ(me().cEXP, 150);
  EXPECT_EQ(me().countKill, 0);
  dispatch(-11, PeerWriter().u8(3).i16(40).i16(50).i64(320).take());
  // A new total also recomputes the level: 320 - 100 - 200 leaves 20 on level 2.
  EXPECT_EQ(me().cEXP, 320);
  EXPECT_EQ(me().clevel, 2);
  EXPECT_EQ(me().cExpR, 20);
}

TEST_F(CombatFallsTest, AFallWithADebtGoesBackToTheLevelsStart) {
  struct Row {
    int level;
    int64_t exp;
  };
  // The experience falls back to the sum of the entries below the level, so level 2 gives 100 +
  // 200 = 300 and level 3 gives 1000. Level -1 is treated as 0. The number in the payload becomes
  // the debt and is not subtracted from cEXP.
  for (Row row : {Row{0, 0}, Row{-1, 0}, Row{2, 300}, Row{3, 1000}}) {
    SCOPED_TRACE(row.level);
    me().clevel = row.level;
    me().cEXP = 5000;
    dispatch(72, PeerWriter().u8(1).i16(2).i16(3).i64(77).take());
    EXPECT_EQ(me().cEXP, row.exp);
    EXPECT_EQ(me().cExpDown, 77);
    EXPECT_EQ(me().cExpR, 0);
    EXPECT_EQ(me().clevel, std::max(row.level, 0));
  }
  LogCapture log;
  // Level 4 would need a fourth entry, and the table has three, so the command ends in the error
  // line.
  me().clevel = 4;  // beyond the table
  dispatch(72, PeerWriter().u8(1).i16(2).i16(3).i64(77).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 72\n");
}

TEST_F(CombatFallsTest, ExperienceGains) {
  struct Row {
    int64_t gain;
    bool quiet;
    bool notice;
  };
  // The notice starts at exactly 1,000,000 and is suppressed by isAOffExpNotice. The fly text
  // appears either way. The last gain does not fit in 32 bits, so it shows that the amount stays
  // 64 bits wide through total and text.
  const Row rows[] = {{1'000'000, false, true},
                      {999'999, false, false},
                      {1'000'000, true, false},
                      {5'000'000'000, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gain);
    world::seed();
    InfoMe::st().infoWaitToShow.removeAllElements();
    Code::st().isAOffExpNotice = row.quiet;
    me().cEXP = 10;
    me().cExpDown = 44;
    dispatch(5, PeerWriter().i64(row.gain).take());
    EXPECT_EQ(me().cEXP, 10 + row.gain);
    // A gain clears the debt of 44 completely, whatever its size.
    EXPECT_EQ(me().cExpDown, 0);
    EXPECT_EQ(lastText(), "+" + std::to_string(row.gain));
    EXPECT_EQ(flyTexts().back().style, 2);
    EXPECT_EQ(flyTexts().back().y, me().cy - me().ch);
    EXPECT_EQ(notices(), row.notice ? std::vector<std::string>{"Bạn nhận được 1000000 Kinh nghiệm"}
                                    : std::vector<std::string>{});
  }
}

TEST_F(CombatFallsTest, ALevelEffectPlaysOncePerGain) {
  me().cEXP = 50;
  // Puts the character on level 0 to match its 50 experience, so the gain below starts from a
  // known level.
  GameScr::setLevel_Exp(50, true);
  // 50 + 300 = 350, which is 50 past the start of level 2. Two levels are passed in one gain, yet
  // a single effect starts.
  dispatch(5, PeerWriter().i64(300).take());  // two levels up
  EXPECT_EQ(me().clevel, 2);
  ASSERT_EQ(startedEffects().size(), 1u);
  EXPECT_EQ(startedEffects()[0].id, 58);
  EXPECT_TRUE(startedEffects()[0].overChar);
  // 351 is still level 2, so no further effect is added.
  dispatch(5, PeerWriter().i64(1).take());
  EXPECT_EQ(startedEffects().size(), 1u);
}

TEST_F(CombatFallsTest, DebtPaidCoinsAndYen) {
  struct Row {
    int command;
    Buf payload;
    std::string text;
    int dy;
    int64_t xu, yen, debt;
  };
  // Command 71 takes its amount off the debt (100 - 30 = 70). Command -7 moves yen into coins, so
  // 25 gives +25 xu and -25 yen. Command -8 changes yen alone and 95 coins alone, both with a
  // sign. Zero reads "+0" for -7 but "0" for -8.
  const Row rows[] = {
      {71, PeerWriter().i64(30).take(), "+30", 0, 0, 0, 70},
      {-7, PeerWriter().i32(0).take(), "+0", 10, 0, 0, 100},
      {-7, PeerWriter().i32(25).take(), "+25", 10, 25, -25, 100},
      {-8, PeerWriter().i32(-500).take(), "-500", 10, 0, -500, 100},
      {-8, PeerWriter().i32(0).take(), "0", 10, 0, 0, 100},
      {-8, PeerWriter().i32(9).take(), "+9", 10, 0, 9, 100},
      {95, PeerWriter().i32(-3).take(), "-3", 10, -3, 0, 100},
      {95, PeerWriter().i32(1).take(), "+1", 10, 1, 0, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.command << " " << row.text);
    // The coin and yen columns are totals after one command, so each row needs the seeded zero
    // balances.
    world::seed();
    clearFlyTexts();
    me().cExpDown = 100;
    dispatch(row.command, row.payload);
    EXPECT_EQ(lastText(), row.text);
    EXPECT_EQ(flyTexts().back().style, row.command == 71 ? 2 : 1);
    // Experience text sits at the head, cy - ch, while coin and yen text is 10 higher.
    EXPECT_EQ(flyTexts().back().y, me().cy - me().ch - row.dy);
    EXPECT_EQ(me().xu, row.xu);
    EXPECT_EQ(me().yen, row.yen);
    EXPECT_EQ(me().cExpDown, row.debt);
  }
  // The last yen change is kept as the value won on a flipped card.
  dispatch(-8, PeerWriter().i32(-500).take());
  EXPECT_EQ(scr().cardValue, -500);
}

TEST_F(CombatFallsTest, AJumpPutsTheSecondCharacterThere) {
  auto c = GameScr::findCharById(world::kOtherId);
  auto pk = GameScr::findCharById(world::kPkId);
  c->attackRecent = true;
  // The first character gets the jump as moveFast {0, x, y} and loses attackRecent. The second
  // one, named after the coordinates, is placed there directly.
  dispatch(64, PeerWriter().i32(world::kOtherId).i16(300).i16(40).i32(world::kPkId).take());
  EXPECT_EQ(*c->moveFast, (std::array<int16_t, 3>{0, 300, 40}));
  EXPECT_FALSE(c->attackRecent);
  EXPECT_EQ(pk->cx, 300);
  EXPECT_EQ(pk->cy, 40);
  // A second character who is not there: the jump stands, the failure is only traced.
  LogCapture log;
  dispatch(64, PeerWriter().i32(world::kOwnId).i16(5).i16(6).i32(4242).take());
  // The own jump is recorded before the second character is looked up, so that failure cannot undo
  // it. Its cx stays 120, because moveFast only stores the target.
  EXPECT_EQ(*me().moveFast, (std::array<int16_t, 3>{0, 5, 6}));
  EXPECT_EQ(me().cx, 120);
  EXPECT_EQ(log.out(), "");
  EXPECT_NE(log.err(), "");
  // An unknown first character is a real failure and prints the error line, unlike an unknown
  // second one.
  dispatch(64, PeerWriter().i32(4242).i16(5).i16(6).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 64\n");
}

}  // namespace
}  // namespace qel::test
