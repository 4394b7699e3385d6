// The automatic fight and the dash played as the slot plays them, frame by frame on the manual
// clock: the own character's update on a floor, then the key update; the caption over the own
// character's head, where it goes (also under the server's holding effects) and the attacks it
// sends.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "handlers/Controller.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/InputTestSupport.h"
#include "ui/mResources.h"
#include "world/FightTestSupport.h"
#include "world/MoveTestSupport.h"
#include "world/TimedEffectSupport.h"

namespace qel {
namespace {

constexpr int kFloorY = 288;  // the top of the ground row

class AutoFightTest : public test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    batch.begin();
    screen().sks.assign(60, paint(1, 6));  // poses that strike at their fifth step
    floor();
    me().cy = kFloorY;
    me().cxSend = me().cx;
    me().cySend = me().cy;
    me().cName = "Me";
    me().specialForm = 1;  // the name shows even with a focus
    mResources::setLanguage(0);
  }

  // A map 40 cells wide with ground at row 12 and, above it at row 11, a wall met facing right in
  // the columns given.
  static void floor(std::initializer_list<int> wallColumns = {}) {
    std::string above(40, '.');
    for (int col : wallColumns) above[static_cast<size_t>(col)] = 'R';
    std::vector<std::string> rows(11, std::string(40, '.'));
    rows.push_back(above);
    rows.push_back(std::string(40, '#'));
    test::drawMap(rows);
  }
  // One frame of the slot: the own character's update, the key update (the key of that code, 0
  // none, pressed before it and let go after) and the step of its pose that the paint of a shown
  // slot makes; the requests queued.
  static std::vector<std::string> slotFrame(int keyCode = 0) {
    ++canvas().gameTick;
    me().pxw();
    if (keyCode != 0) GameCanvas::keyPressed(keyCode);
    scr().updateKey();
    if (keyCode != 0) GameCanvas::keyReleased(keyCode);
    me().hiddenFrame();
    return sent();
  }
  // The monster at (x, y), focused as a tap on it focuses it: the automatic choice holds it.
  static std::shared_ptr<Mob> tapMob(int x, int y) {
    Char::st().isManualFocus = true;
    return focusMob(x, y);
  }
  // The attacks on monsters sent in n frames.
  static int attacksIn(int n) {
    int count = 0;
    for (int i = 0; i < n; ++i)
      for (const std::string& r : slotFrame())
        if (r.rfind("60:", 0) == 0) ++count;
    return count;
  }
  // The texts drawn over the own character's head.
  std::vector<std::string> overHead() {
    batch.clear();
    me().paintHeadTop(g);
    std::vector<std::string> out;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text) out.push_back(r.text);
    return out;
  }

  RecordingBatch batch{1024, 600};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(AutoFightTest, FireTwiceFightsAThirdTimeHoldsThePlaceADirectionEndsIt) {
  const TextTable& t = mResources::t();
  tapMob(530, kFloorY);  // in reach
  ASSERT_EQ(overHead(), (std::vector<std::string>{"Me"}));
  slotFrame(test::kFireCode);
  slotFrame(test::kFireCode);
  EXPECT_GE(attacksIn(30), 2);
  EXPECT_EQ(overHead(), (std::vector<std::string>{t.autoFightLabel}));
  slotFrame(test::kFireCode);
  EXPECT_EQ(overHead(), (std::vector<std::string>{t.autoStandLabel}));
  EXPECT_GE(attacksIn(30), 2);
  EXPECT_EQ(overHead(), (std::vector<std::string>{t.autoStandLabel}));
  EXPECT_EQ(me().cx, 500);
  slotFrame(test::kLeftCode);
  EXPECT_EQ(overHead(), (std::vector<std::string>{"Me"}));
  attacksIn(5);  // an attack begun before may still land
  EXPECT_EQ(attacksIn(30), 0);
}

// A skill-42 attack carried out by the fire key: the attack animation played to its end. The
// skill's cool-down (the parameter, ms) is started by the cast, before the attack step.
class DashTest : public AutoFightTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AutoFightTest::SetUp();
    attack = skill({.templateId = 42, .type = 1, .dx = 100, .dy = 40, .coolDown = GetParam()});
    attack->point = 1;
    me().myskill = attack;
    tapMob(580, kFloorY);
    slotFrame(test::kFireCode);
    ASSERT_TRUE(me().skillPaint);
    bool sentAttack = false;
    for (int i = 0; i < 20 && me().skillPaint; ++i)
      for (const std::string& r : slotFrame()) sentAttack = sentAttack || r.rfind("60:", 0) == 0;
    ASSERT_TRUE(sentAttack);
    ASSERT_FALSE(me().skillPaint);
  }
  // Whether the own character runs right while the right key is held, over n frames.
  static bool runsRight(int n) {
    GameCanvas::keyPressed(test::kRightCode);
    bool ran = false;
    for (int i = 0; i < n && !ran; ++i) {
      slotFrame();
      ran = me().statusMe == 2 && me().cvx > 0;
    }
    GameCanvas::keyReleased(test::kRightCode);
    return ran;
  }
};

TEST_P(DashTest, TheMovementKeysWaitForTheServersReposition) {
  clock->advance(1'000);
  EXPECT_FALSE(runsRight(10));
  EXPECT_EQ(me().cx, 500);
  // The server steps the character up to the monster: monster 1, then the own id (1).
  Controller::me()->onMessage(std::make_shared<Message>(27, Bytes{1, 0, 0, 0, 1}));
  EXPECT_TRUE(runsRight(10));
}

TEST_P(DashTest, TheMovementKeysWaitTwoSecondsAtMost) {
  clock->advance(1'900);
  EXPECT_FALSE(runsRight(1));
  clock->advance(99);
  EXPECT_FALSE(runsRight(1));
  clock->advance(1);
  EXPECT_TRUE(runsRight(1));
}

INSTANTIATE_TEST_SUITE_P(CoolDowns, DashTest, ::testing::Values(0, 3000),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("None")
                                                  : std::to_string(info.param) + "Ms";
                         });

TEST_F(AutoFightTest, AJumpWhileTheFightRunsIsPushedOverTheWall) {
  // The automatic walk to a monster behind a wall, on a map where the own character jumps at
  // walls: the push of the fight's jump carries it over.
  floor({23});
  GameScr::st().jumpOver = 1;
  tapMob(660, kFloorY);
  slotFrame(test::kFireCode);
  slotFrame(test::kFireCode);
  ASSERT_GE(screen().auto_, 1);
  bool jumped = false, pushed = false;
  for (int i = 0; i < 200 && me().cx < 600; ++i) {
    const int before = me().cx;
    slotFrame();
    if (me().statusMe == 3) {
      jumped = true;
      pushed = pushed || (screen().auto_ == 1 && me().cx - before == 5);
    }
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(pushed);
  EXPECT_GE(me().cx, 600);
}

// Under the server's freezing (2) or rooting (14) effect the fire key on a monster out of reach
// leaves the own character where the effect put it; after the effect's end the same press walks
// it there.
TEST_F(AutoFightTest, AHoldingEffectKeepsTheOwnCharacterFromWalkingToItsFocus) {
  for (int type : {2, 14}) {
    SCOPED_TRACE(type);
    test::timedEffect(true, type, true, 500, kFloorY);
    tapMob(700, kFloorY);
    slotFrame(test::kFireCode);
    for (int i = 0; i < 30; ++i) slotFrame();
    EXPECT_EQ(me().cx, 500);
    EXPECT_EQ(me().statusMe, 1);
    test::timedEffect(false, type, true);
    clock->advance(1'000);  // a single press, not a double one
    slotFrame(test::kFireCode);
    for (int i = 0; i < 100 && me().currentMovePoint; ++i) slotFrame();
    EXPECT_FALSE(me().currentMovePoint);
    EXPECT_GT(me().cx, 690);
    clock->advance(1'000);
  }
}

}  // namespace
}  // namespace qel
