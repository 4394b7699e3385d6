// The lucky-draw betting task and the command-wait task on a seeded slot and the manual clock:
// the information requests and their refresh, one stake per draw inside its window, the re-arm,
// the wheel choice, and the wait's travel and attack steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/bots/AutoDatVXMM.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Builds the expected form of a 92 message: a 16-bit id, a text, then the wheel byte. These tests
// meet two ids: 102 with an empty text asks for the information, 100 carries a stake whose amount
// is the text.
Sent drawRequest(int id, const std::string& text, int wheel) {
  peer::PeerWriter w;
  w.i16(id).utf(text).i8(wheel);
  return {92, w.take()};
}

Sent menu(int a, int b, int c, int d) {
  peer::PeerWriter w;
  w.i8(a).i8(b).i8(c).i8(d);
  return {29, w.take()};
}

// Runs the betting task by hand: info() feeds it a draw, step() runs one update and returns what
// was sent, and stakes() reduces that to the bets. The form's settings and the character's xu are
// shared state, so SetUp seeds them before the task is created.
class LuckyDrawBetTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(10'000'000);
    FormThueBotVXMM::st() = FormThueBotVXMMState();
    FormThueBotVXMM::st().loaded = true;
    settings(0, 20);
    // Equal bounds leave nothing to the draw: the stake is exactly 500, which lets the window test
    // compare the text "500/1". The 100'000 xu below keep the cap by the own xu out of play.
    code().xuMinVX = code().xuMaxVX = 500;
    Char::gI().xu = 100'000;
    bet = std::make_shared<AutoDatVXMM>();
    code().datVXMM = bet;
    code().auto_ = bet;
  }
  static void settings(int wheel, int timeDat) {
    FormThueBotVXMM::st().typeControl = static_cast<uint8_t>(wheel);
    FormThueBotVXMM::st().timeDat = timeDat;
  }
  // Lucky-draw information arriving now: the draw's seconds left and its wheel byte.
  void info(int secondsLeft, int wheel) {
    dispatch(53, kit::luckyDraw("Vòng xoay", secondsLeft, "1.000", 50, "", 2, "", wheel, ""));
  }
  // One step of the task, its pause before a stake stepped through; the requests it sent.
  std::vector<Sent> step() {
    // Emptied first, so that the result holds this step's requests and not those of an earlier
    // resetAuto.
    SendQueue::gI().clear();
    startStep([&] { bet->update(); });
    // A step that has not ended is held in a timed wait, and with the manual clock it would stay
    // there unless the test moves the time on.
    if (!stepDone()) advanceToNextWait(500);
    EXPECT_TRUE(finished());
    return sent();
  }
  // The stakes among the requests.
  static std::vector<std::string> stakes(const std::vector<Sent>& got) {
    std::vector<std::string> out;
    for (const Sent& s : got) {
      if (s.command != 92) continue;
      peer::PeerReader in(s.payload);
      // Information requests are command 92 too, with id 102, so the command alone does not tell a
      // stake.
      if (in.i16() != 100) continue;
      const std::string stake = in.utf();
      // Amount and wheel byte joined, as in "500/1" for 500 on wheel byte 1.
      out.push_back(stake + "/" + std::to_string(in.i8()));
    }
    return out;
  }

  std::shared_ptr<AutoDatVXMM> bet;
};

TEST_F(LuckyDrawBetTest, TheInformationRequestFollowsTheWheel) {
  // The two rows differ just in the third byte of the first menu message, 1 for wheel 0 and 0 for
  // wheel 1. The wheel byte of the 92 is 1 in both, since it comes from typeVXMM and not from the
  // setting.
  struct Row {
    int wheel;
    std::vector<Sent> want;
  } rows[] = {{0, {drawRequest(102, "", 1), menu(0, 0, 1, 0), menu(0, 0, 0, 0)}},
              {1, {drawRequest(102, "", 1), menu(0, 0, 0, 0), menu(0, 0, 0, 0)}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.wheel);
    scr().typeVXMM = 1;  // the wheel of the last information goes with the request
    settings(r.wheel, 20);
    SendQueue::gI().clear();
    bet->resetAuto();
    EXPECT_EQ(sent(), r.want);
    EXPECT_FALSE(bet->betPlaced);
    EXPECT_EQ(bet->lastCheckTime, clock->nowMs());
    EXPECT_EQ(bet->lastRefreshTime, clock->nowMs());
  }
}

TEST_F(LuckyDrawBetTest, TheInformationIsAskedForAgainPast30000) {
  bet->resetAuto();
  // The limit itself is still too early: at exactly kRefreshMs since the reset nothing is sent,
  // and one millisecond more brings the request and a new lastRefreshTime.
  clock->advance(AutoDatVXMM::kRefreshMs);
  EXPECT_TRUE(step().empty());
  clock->advance(1);
  const std::vector<Sent> got = step();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].command, 92);
  EXPECT_EQ(bet->lastRefreshTime, clock->nowMs());
}

TEST_F(LuckyDrawBetTest, AStakeGoesOutOnlyInsideItsWindowOnTheChosenWheel) {
  struct Row {
    int wheel, timeDat, infoWheel, left;
    // The window is 10 < left <= timeDat: with timeDat 20, readings of 20 and 11 are staked while
    // 21 and 10 are not, and with timeDat 10 no reading fits. The information's wheel byte must
    // also be the opposite of the setting, 1 for wheel 0 and 0 for wheel 1.
    bool stakes;
  } rows[] = {{0, 20, 1, 20, true},  {0, 20, 1, 21, false}, {0, 20, 1, 11, true},
              {0, 20, 1, 10, false}, {0, 10, 1, 10, false}, {0, 10, 1, 11, false},
              {0, 20, 0, 15, false}, {1, 20, 1, 15, false}, {1, 20, 0, 15, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.wheel) + " " + std::to_string(r.timeDat) + " " +
                 std::to_string(r.infoWheel) + " " + std::to_string(r.left));
    settings(r.wheel, r.timeDat);
    bet->resetAuto();
    // resetAuto has just set lastCheckTime to the present, so the check gap has to pass before the
    // step.
    clock->advance(AutoDatVXMM::kCheckGapMs);
    info(r.left, r.infoWheel);
    const std::vector<std::string> got = stakes(step());
    EXPECT_EQ(got, r.stakes ? std::vector<std::string>{"500/" + std::to_string(1 - r.wheel)}
                            : std::vector<std::string>{});
    EXPECT_EQ(bet->betPlaced, r.stakes);
  }
}

TEST_F(LuckyDrawBetTest, OneStakePerDrawAndTheNextDrawStakedAfterAnySkippedSecond) {
  struct Row {
    int left;       // the reading of the draw's last check but one
    int64_t gapMs;  // to its last check
  } rows[] = {{2, 2000}, {2, 1001}, {3, 1500}, {2, 3500}};  // read 0, 0, 1, -1
  // The seconds left run down with the clock and lose their fraction: 2 s less 1001 ms is 999 ms,
  // read 0; 3 s less 1500 ms reads 1; 2 s less 3500 ms is -1500 ms, read -1. Each of these ends
  // the draw, so a check that never lands on 0 still re-arms the task.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.left) + " then " + std::to_string(r.gapMs) + " ms");
    bet->resetAuto();
    clock->advance(AutoDatVXMM::kCheckGapMs);
    info(20, 1);
    EXPECT_EQ(stakes(step()).size(), 1u);
    clock->advance(AutoDatVXMM::kCheckGapMs);
    // 18 is inside the window, so it is betPlaced that holds the second stake back.
    EXPECT_TRUE(stakes(step()).empty());  // 18 left: staked already
    clock->advance(AutoDatVXMM::kCheckGapMs);
    info(r.left, 1);
    step();
    // A reading of 2 or 3 does not re-arm yet; the flag falls at the next check, when 1 or less is
    // read.
    EXPECT_TRUE(bet->betPlaced);
    clock->advance(r.gapMs);
    step();
    EXPECT_FALSE(bet->betPlaced);
    clock->advance(AutoDatVXMM::kCheckGapMs);
    info(20, 1);
    EXPECT_EQ(stakes(step()).size(), 1u);
  }
}

TEST_F(LuckyDrawBetTest, TheStakeIsDrawnBetweenTheBoundsInEitherOrderWithinTheOwnXu) {
  struct Row {
    int32_t low, high;
    int64_t xu;
    // Negative bounds give 0, and 1000 to 2000 with 600 xu gives 600. A stake of 0 is still sent,
    // which is why each row expects one request.
    int32_t least, most;
  } rows[] = {{100, 300, 5000, 100, 300}, {300, 100, 5000, 100, 300},  {7, 7, 5000, 7, 7},
              {-50, -10, 5000, 0, 0},     {1000, 2000, 600, 600, 600}, {10, 20, 0, 0, 0}};
  for (const Row& r : rows) {
    Char::gI().xu = r.xu;
    code().xuMinVX = r.low;
    code().xuMaxVX = r.high;
    bet->resetAuto();
    clock->advance(AutoDatVXMM::kCheckGapMs);
    info(15, 1);
    const std::vector<std::string> got = stakes(step());
    ASSERT_EQ(got.size(), 1u) << r.low;
    const int stake = std::stoi(got[0].substr(0, got[0].find('/')));
    EXPECT_GE(stake, r.least);
    EXPECT_LE(stake, r.most);
  }
}

TEST_F(LuckyDrawBetTest, AvxTurnsTheBettingOnAndOff) {
  const auto hunt = std::make_shared<StepTask>();
  code().auto_ = hunt;
  SendQueue::gI().clear();
  ASSERT_TRUE(Code::handleChat("avx"));
  EXPECT_EQ(ownBubble(), "Bật auto đặt vòng xoay");
  ASSERT_EQ(code().auto_, bet);
  // The running task is kept in the betting task's auto_, yet turning the betting off leaves no
  // current task rather than going back to it.
  EXPECT_EQ(bet->auto_, hunt);
  ASSERT_FALSE(sent().empty());
  EXPECT_EQ(sent()[0].command, 92);  // the information asked for at once
  // Read after the betting was turned on, so the difference below counts the reset made by turning
  // it off.
  const uint64_t resets = LockGame::st().resets;
  ASSERT_TRUE(Code::handleChat("avx"));
  EXPECT_EQ(ownBubble(), "Tắt auto đặt vòng xoay");
  EXPECT_EQ(code().auto_, nullptr);
  EXPECT_EQ(LockGame::st().resets, resets + 1);
}

// Runs the waiting task's update directly and reads its actions from hooks(), the record of calls
// such as autoAttack and moveToMap, which SetUp empties last.
class CommandWaitTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    // The task attacks: the own character has a selected skill.
    skillTemplate->id = 7;
    skillTemplate->type = 1;
    me().myskill = std::make_shared<Skill>();
    me().myskill->template_ = skillTemplate;
    wait = std::make_shared<Auto_Cho_LenhVXMM>();
    code().auto_ = wait;
    hooks().clear();
  }
  std::shared_ptr<SkillTemplate> skillTemplate = std::make_shared<SkillTemplate>();
  std::shared_ptr<Auto_Cho_LenhVXMM> wait;
};

// m() takes the map and zone from where the character is now, but leaves cx and cy as the caller
// set them. As it also drops auto_, a task to return to must be stored after the call.
TEST_F(CommandWaitTest, ArmingKeepsTheSpotAndForgetsTheReturnTask) {
  wait->cx = 77;
  wait->cy = 88;
  wait->auto_ = std::make_shared<StepTask>();
  wait->isInCave = true;
  wait->m();
  EXPECT_EQ(wait->mapID, TileMap::st().mapID);
  EXPECT_EQ(wait->zoneID, TileMap::st().zoneID);
  EXPECT_EQ(wait->cx, 77);
  EXPECT_EQ(wait->cy, 88);
  EXPECT_EQ(wait->auto_, nullptr);
  EXPECT_FALSE(wait->isInCave);
}

TEST_F(CommandWaitTest, CccStartsTheWaitOverTheCurrentTask) {
  const auto hunt = std::make_shared<StepTask>();
  code().auto_ = hunt;
  code().choLenhVXMM = wait;
  ASSERT_TRUE(Code::handleChat("ccc"));
  EXPECT_EQ(code().auto_, wait);
  EXPECT_EQ(wait->auto_, hunt);
  EXPECT_EQ(wait->toString(), "Auto chờ lệnh");
}

TEST_F(CommandWaitTest, AtItsSpotItAttacksTheKindsTheSwitchesAllow) {
  struct Row {
    bool dead, away, otherZone, cave, ordinary, elite, boss;
    const char* hook;  // "" none
  } rows[] = {
      {false, false, false, false, true, true, true, "autoAttack:-1:7"},
      {false, false, false, false, true, false, true, "autoAttack:-1:5"},
      {false, false, false, false, false, true, false, "autoAttack:-1:2"},
      {false, false, false, false, false, false, false, "autoAttack:-1:0"},
      {false, false, false, true, true, true, true, "autoAttack:-1:-1"},
      {false, false, true, true, true, false, false, "autoAttack:-1:-1"},
      {false, true, false, false, true, true, true, "moveToMap:-1:"},
      {true, false, false, false, true, true, true, ""},
  };
  const int homeZone = TileMap::st().zoneID;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.hook) + (r.dead ? " dead" : "") + (r.otherZone ? " zone" : ""));
    // Comes before the row's changes, because m() overwrites the map, the zone and isInCave.
    wait->m();
    wait->isInCave = r.cave;
    if (r.away) wait->mapID = -1;  // no place to travel to: the step stops at its start
    if (r.otherZone) wait->zoneID = homeZone + 1;
    CharState& sw = Char::st();
    sw.isADanhQuai = r.ordinary;
    sw.isADanhTA = r.elite;
    sw.isADanhTL = r.boss;
    sw.isAReMap = false;
    // The character outlives the row, so its health is put back after the update.
    const int hp = me().cHP;
    if (r.dead) me().cHP = 0;
    hooks().clear();
    wait->update();
    me().cHP = hp;
    const std::string got = hooks().empty() ? "" : hooks().front();
    EXPECT_EQ(got.substr(0, std::string(r.hook).size()), r.hook);
    // The comparison above is by prefix, and an empty prefix fits whatever was recorded; the dead
    // row therefore needs its own check that nothing was called.
    if (!*r.hook) {
      EXPECT_TRUE(hooks().empty());
    }
  }
}

}  // namespace
}  // namespace qel::test
