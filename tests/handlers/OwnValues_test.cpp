// Partial updates of the own character, its single values, the wait box and the scene flash
// (-30 / -124, -126, -123, -122, -121, -109, -81, -72, -71, -100, -74, -89, -57).
#include <array>
#include <functional>

#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "ui/InfoDlg.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "world/Effect.h"
#include "world/Skill.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Sends sub-commands of message -30 to the real dispatcher and checks what they leave on the own
// character, the wait box, the notices and the canvas. sub() puts the sub-command byte in front of
// the fields, dispatch() hands the payload over, and the checks then read the shared state behind
// me(), scr() and canvas(). Where a sub-command wakes a waiter, the gate is armed before the
// dispatch and replied() judges the ticket afterwards. Payloads cut short on purpose show which
// fields were already stored when the reading stopped.
class OwnValuesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Each entry is the experience needed to leave one level, not a running total: level 2 starts
    // at 100 + 200 = 300.
    scr().exps = {100, 200, 400};
  }
  static Buf sub(int s, PeerWriter w = {}) {
    PeerWriter out;
    out.i8(s).bytes(w.view());
    return out.take();
  }
  static std::string lastNotice() {
    auto& q = InfoMe::st().infoWaitToShow;
    // Falls back to an empty text on an empty queue, so no element is asked for at index -1.
    return q.size() ? q.elementAt(q.size() - 1)->s : "";
  }
  // Whether the ticket was answered by its gate's release.
  static bool replied(const GateTicket& t) { return LockGame::outcome(t) == GateOutcome::replied; }
};

TEST_F(OwnValuesTest, ExperienceAndPoints) {
  struct Row {
    int64_t exp;
    int level;
    int64_t rest;
  };
  me().cHP = 50;
  me().cMP = 40;
  // Thresholds are subtracted until the rest is too small: 299 - 100 leaves 199, below 200, so
  // level 1; 300 uses up both and reaches level 2 with rest 0. 5000 passes the whole table: 5000 -
  // 700 = 4300 at level 3.
  for (Row r : {Row{99, 0, 99}, Row{300, 2, 0}, Row{299, 1, 199}, Row{5000, 3, 4300}}) {
    SCOPED_TRACE(r.exp);
    PeerWriter w;
    // The first two potentials travel as 16 bits and the last two as 32. 70000 does not fit in 16
    // bits and -1 needs the sign, so a wrong width or sign shows up below.
    w.i8(6).i32(900).i32(10).i64(r.exp).i16(3).i16(4).i16(-1).i16(2).i32(70000).i32(8);
    MessagePtr m = dispatch(-30, sub(-124, std::move(w)));
    // Nothing may be left unread; a field read too narrow would leave bytes here even if the
    // values before it were right.
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(me().cspeed, 6);
    EXPECT_EQ(me().cMaxHP, 900);
    EXPECT_EQ(me().cMaxMP, 10);
    EXPECT_EQ(me().clevel, r.level);
    EXPECT_EQ(me().cExpR, r.rest);
    EXPECT_EQ(me().sPoint, 3);
    EXPECT_EQ(me().pPoint, 4);
    EXPECT_EQ(me().potential, (std::array<int, 4>{-1, 2, 70000, 8}));
    EXPECT_EQ(me().cHP, 50);  // above the new maximum, untouched
    // 40 stays although the new maximum is 10: this update does not clamp the current value.
    EXPECT_EQ(me().cMP, 40);
  }
}

TEST_F(OwnValuesTest, AClassResetDropsTheSkillsAndPlaysTheTaskEffect) {
  for (bool effectTable : {true, false}) {
    SCOPED_TRACE(effectTable);
    // Seeds again in each round, so both start from a full effect table and a character untouched
    // by the other round.
    world::seed();
    // Keeps indexes 0 to 60, which makes entry 61, the one the handler looks up, the first one
    // missing.
    if (!effectTable) scr().efs.resize(61);
    auto skill = std::make_shared<Skill>();
    // The same skill sits in both lists and is the selected one; the reset has to let go of all
    // three references.
    me().vSkill.addElement(skill);
    me().vSkillFight.addElement(skill);
    me().myskill = skill;
    // Starts at -1 so that a 0 afterwards can only come from the handler starting the effect.
    me().indexEffTask = -1;
    me().effTask.reset();
    PeerWriter w;
    // The field order differs from -124: the potentials come before the class byte, and the two
    // point counts close the payload.
    w.i8(5).i32(800).i32(20).i16(1).i16(2).i32(3).i32(4).i8(0).i16(7).i16(9);
    dispatch(-30, sub(-126, std::move(w)));
    EXPECT_EQ(me().cMaxHP, 800);
    EXPECT_EQ(me().potential, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(me().nClass, scr().nClasss[0]);
    EXPECT_EQ(me().sPoint, 7);
    EXPECT_EQ(me().pPoint, 9);
    EXPECT_EQ(me().vSkill.size(), 0);
    EXPECT_EQ(me().vSkillFight.size(), 0);
    EXPECT_FALSE(me().myskill);
    EXPECT_EQ(me().indexEffTask, effectTable ? 0 : -1);
    // The conditional also keeps efs[61] from being evaluated in the round where the table ends at
    // 60.
    EXPECT_EQ(me().effTask, effectTable ? scr().efs[61] : nullptr);
  }
}

TEST_F(OwnValuesTest, MoneyHealthAndTheMarkReleaseTheWorkerOnEveryPath) {
  auto full = [](int flag) {
    PeerWriter w;
    // Three currencies, then current health and mana, then the flag byte. The first amount is
    // negative to show that it is read signed and not raised to zero.
    w.i32(-7).i32(2000).i32(30).i32(400).i32(300).u8(flag);
    return sub(-123, std::move(w));
  };
  // Armed before the message goes out, as the ticket stands for the wait this very message has to
  // end.
  GateTicket since = LockGame::arm(Gate::captcha);
  dispatch(-30, full(1));
  EXPECT_EQ(me().xu, -7);
  EXPECT_EQ(me().yen, 2000);
  EXPECT_EQ(me().luong, 30);
  EXPECT_EQ(me().cHP, 400);
  EXPECT_EQ(me().cMP, 300);
  EXPECT_TRUE(me().isCaptcha);
  // Flag 1 also empties the six typed keys; -1 marks an empty place.
  EXPECT_EQ(GameScr::gI().captchaKeys, (std::array<int8_t, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(replied(since));

  // A typed key is planted to tell the flags apart: 2 clears the mark but leaves the keys alone.
  GameScr::gI().captchaKeys[0] = 1;
  dispatch(-30, full(2));
  EXPECT_FALSE(me().isCaptcha);
  EXPECT_EQ(GameScr::gI().captchaKeys[0], 1);

  // Cut after the gold: what was read stays, and the waiter still wakes.
  Buf cut = full(1);
  // One sub-command byte plus three 32-bit amounts, 13 bytes in all, so health is the first field
  // that cannot be read.
  cut.resize(1 + 12);
  since = LockGame::arm(Gate::captcha);
  // The earlier messages left 400 here, the value in the full payload; 1 makes a wrong write
  // visible.
  me().cHP = 1;
  dispatch(-30, cut);
  EXPECT_EQ(me().cHP, 1);
  EXPECT_TRUE(replied(since));
}

TEST_F(OwnValuesTest, BaseStatsFillHealthUnlessDyingAndReleaseTheirWaiter) {
  struct Row {
    int status;
    bool filled;
  };
  auto stats = [] {
    PeerWriter w;
    w.i8(4).i32(700).i32(600).i16(12).i16(1).i16(2).i32(3).i32(4);
    return sub(-109, std::move(w));
  };
  // Status 1 gets both values filled to the new maxima, while 5 and 14 keep the old 10. Maxima,
  // points and potentials are stored in all three cases, and the waiter is released in each.
  for (Row r : {Row{1, true}, Row{5, false}, Row{14, false}}) {
    SCOPED_TRACE(r.status);
    me().statusMe = r.status;
    me().cHP = me().cMP = 10;
    GateTicket since = LockGame::arm(Gate::potential);
    dispatch(-30, stats());
    EXPECT_EQ(me().cMaxHP, 700);
    EXPECT_EQ(me().cHP, r.filled ? 700 : 10);
    EXPECT_EQ(me().cMP, r.filled ? 600 : 10);
    EXPECT_EQ(me().pPoint, 12);
    EXPECT_EQ(me().potential, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(replied(since));
  }
  Buf cut = stats();
  // Removes three of the four bytes of the last potential. The points come earlier in the payload
  // and so must still arrive.
  cut.resize(cut.size() - 3);
  // The rows above already left 12 here, so it is cleared to prove that the cut message wrote it.
  me().pPoint = 0;
  GateTicket since = LockGame::arm(Gate::potential);
  dispatch(-30, cut);
  EXPECT_EQ(me().pPoint, 12);
  EXPECT_TRUE(replied(since));
}

TEST_F(OwnValuesTest, SingleValues) {
  struct Row {
    const char* what;
    Buf payload;
    std::function<void()> check;
  };
  // Some focus must exist for the -81 row to drop it; the own character serves.
  me().charFocus = Char::gIPtr();
  me().luong = 100;
  me().cx = 50;
  me().cy = 80;
  // The rows share one character and run in order. The gold bars depend on it: -72 sets 40, then
  // -71 adds -15 and gives 25.
  std::vector<Row> rows = {
      {"HP", sub(-122, std::move(PeerWriter().i32(-3))), [] { EXPECT_EQ(me().cHP, -3); }},
      {"MP", sub(-121, std::move(PeerWriter().i32(77))), [] { EXPECT_EQ(me().cMP, 77); }},
      {"aggressive points drop the focus", sub(-81, std::move(PeerWriter().u8(200))),
       [] {
         // The byte is signed on the reading side: 200 - 256 = -56.
         EXPECT_EQ(me().cPk, -56);
         EXPECT_FALSE(me().charFocus);
       }},
      {"gold bars", sub(-72, std::move(PeerWriter().i32(40))), [] { EXPECT_EQ(me().luong, 40); }},
      {"gold bars received, a negative amount too", sub(-71, std::move(PeerWriter().i32(-15))),
       [] {
         EXPECT_EQ(me().luong, 25);
         ASSERT_EQ(scr().flyTextAge[0], 0);
         // The plus sign is put in front whatever the sign of the amount, hence both signs for
         // -15.
         EXPECT_EQ(scr().flyText[0], "+-15");
         EXPECT_EQ(scr().flyTextY[0], 80 - me().ch - 10);
         EXPECT_EQ(
             (std::vector<int>{scr().flyTextDx[0], scr().flyTextDy[0], scr().flyTextStyle[0]}),
             (std::vector<int>{0, -2, 6}));
         EXPECT_EQ(lastNotice(), "Bạn nhận được -15 lượng");
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dispatch(-30, r.payload);
    r.check();
  }
}

TEST_F(OwnValuesTest, TheWaitBoxAndTheFlash) {
  dispatch(-30, sub(-74, std::move(PeerWriter().utf("Đang tải"))));
  // A reference to the live state, so the checks inside the loop below see what each later message
  // changed.
  const InfoDlgState& box = InfoDlg::st();
  EXPECT_TRUE(box.isShow && box.isLock);
  EXPECT_EQ(box.title, "Đang tải");
  EXPECT_EQ(box.delay, 5000);
  for (bool withText : {true, false}) {
    SCOPED_TRACE(withText);
    // Everything the message has to end is switched on again in each round; otherwise the second
    // would pass on what the first had cleared.
    InfoDlg::st().isShow = true;
    canvas().isLoading = true;
    GameCanvas::startOKDlg("chờ");
    // The queue may already hold notices, so only the growth is compared: one with a text, none
    // with an empty payload.
    int notices = InfoMe::st().infoWaitToShow.size();
    dispatch(-30, withText ? sub(-89, std::move(PeerWriter().utf("Xong"))) : sub(-89));
    EXPECT_FALSE(canvas().isLoading);
    EXPECT_FALSE(box.isShow || box.isLock);
    EXPECT_EQ(box.title, "");
    EXPECT_FALSE(canvas().currentDialog);
    EXPECT_EQ(InfoMe::st().infoWaitToShow.size(), notices + (withText ? 1 : 0));
  }
  // A count already running is set to 40, not continued from 12 or added to.
  canvas().timeBallEffect = 12;
  dispatch(-30, sub(-57));
  EXPECT_TRUE(canvas().isBallEffect);
  EXPECT_EQ(canvas().timeBallEffect, 40);
}

TEST_F(OwnValuesTest, AnEffectRefreshReplacesTheFirstOfItsType) {
  // Templates 7 and 8 are both of type 7 (dodge); 1 is of type 0.
  auto& templates = Effect::st().effTemplates;
  templates[8]->type = 7;
  templates[7]->type = 7;
  me().vEff.removeAllElements();
  // An effect of another type stands first, so the match has to be found by type and replaced at
  // index 1, where it was.
  me().vEff.addElement(std::make_shared<Effect>(1, 0, 1000, 1));
  me().vEff.addElement(std::make_shared<Effect>(7, 0, 1000, 5));
  me().cMiss = 5;
  scr().isPaintInfoMe = false;
  scr().isPaintAlert = true;
  PeerWriter w;
  // Template index, seconds already elapsed, length in milliseconds, strength. 9999 ms becomes 9
  // whole seconds, and the start is set 10 seconds back from now.
  w.i8(8).i32(10).i32(9999).i16(8);
  MessagePtr m = dispatch(-30, sub(-100, std::move(w)));
  EXPECT_EQ(m->reader().available(), 0u);
  // 8 and not 13: the strength of the replaced effect does not stay on top of the new one.
  EXPECT_EQ(me().cMiss, 8);
  auto e = me().vEff.elementAt(1);
  EXPECT_EQ(e->template_, templates[8]);
  EXPECT_EQ(e->timeLenght, 9);
  EXPECT_EQ(e->timeStart, static_cast<int32_t>(Clock::now() / 1000 - 10));
  EXPECT_FALSE(scr().isPaintAlert);

  // No effect of that type: only the index is read; the open info panel keeps the windows.
  templates[20]->type = 9;
  scr().isPaintInfoMe = true;
  scr().isPaintAlert = true;
  PeerWriter none;
  none.i8(20).i32(10).i32(9999).i16(8);
  m = dispatch(-30, sub(-100, std::move(none)));
  // The two 32-bit fields and the 16-bit one remain unread: 4 + 4 + 2 = 10.
  EXPECT_EQ(m->reader().available(), 10u);
  EXPECT_TRUE(scr().isPaintAlert);
  // An index outside the table changes nothing.
  scr().isPaintInfoMe = false;
  // With the info panel closed, a handled refresh would close the alert, so the alert still
  // showing proves that the handler stopped at the index.
  dispatch(-30, sub(-100, std::move(PeerWriter().i8(100))));
  EXPECT_EQ(me().cMiss, 8);
  EXPECT_TRUE(scr().isPaintAlert);
}

}  // namespace
}  // namespace qel::test
