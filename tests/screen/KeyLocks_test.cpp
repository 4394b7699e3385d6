// The locks on the own character's keys as the player meets them, keys pressed through the
// canvas: a window or popup opened by its road holds the world keys until it is closed; a stun
// and dying hold the keys that move or act with the character and hide the character lines,
// and the message that ends each frees them.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/InputTestSupport.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/FightTestSupport.h"
#include "world/MoveTestSupport.h"

namespace qel {
namespace {

constexpr int kFloorY = 288;  // the top of the ground row
constexpr int kUpCode = -1, kSoftLeftCode = -21, kSoftRightCode = -22;

class KeyLockTest : public test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    mResources::setLanguage(0);
    batch.begin();
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    test::drawMap(rows);
    me().cy = kFloorY;
    me().cxSend = me().cx;
    me().cySend = me().cy;
    // Effect templates up to the revive's (20).
    for (int i = static_cast<int>(screen().efs.size()); i <= 20; ++i) {
      auto e = std::make_shared<EffectCharPaint>();
      e->idEf = i;
      screen().efs.push_back(e);
    }
    // The character lines remind a low level of its unspent points.
    me().clevel = 20;
    me().pPoint = 3;
    tapMob(530, kFloorY);  // in reach
  }

  static std::shared_ptr<Mob> tapMob(int x, int y) {
    Char::st().isManualFocus = true;
    return focusMob(x, y);
  }
  static void stand() {
    me().statusMe = 1;
    me().cvx = me().cvy = 0;
    me().cdir = 1;
  }
  // Whether the right key starts the standing character running.
  static bool rightRuns() {
    stand();
    test::keyFrame(test::kRightCode);
    const bool ran = me().statusMe == 2 && me().cvx > 0;
    stand();
    return ran;
  }
  static bool upJumps() {
    stand();
    test::keyFrame(kUpCode);
    const bool jumped = me().statusMe == 3 && me().cvy < 0;
    stand();
    return jumped;
  }
  // Whether the fire key strikes the monster in reach (a press of its own, no double press).
  bool fireStrikes() {
    stand();
    clock->advance(1'000);
    me().skillPaint.reset();
    test::keyFrame(test::kFireCode);
    const bool struck = me().skillPaint != nullptr;
    me().skillPaint.reset();
    return struck;
  }
  // Whether the character lines are drawn.
  bool linesDrawn() {
    batch.clear();
    scr().paintCharInfo(g);
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text && r.text == "+3 điểm tiềm năng") return true;
    return false;
  }

  RecordingBatch batch{1024, 600};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(KeyLockTest, AWindowOpenedByItsRoadHoldsTheWorldKeysUntilItCloses) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"alert", [] { serverSays(53, peer::kit::alertWindow("Thông báo", "Nhiệm vụ xong")); }},
      {"lucky draw",
       [] {
         serverSays(53, peer::kit::luckyDraw("Vòng xoay", 185, "9000", 12, "5", 2, "Lan", 3, ""));
       }},
      {"task window", [] { scr().actionPerform(1100032, {}); }},
      {"chat message window", [] { scr().actionPerform(12001, std::any(0)); }},
      {"friends", [] { scr().actionPerform(1100063, {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_TRUE(GameScr::isPaintPopup());
    EXPECT_FALSE(rightRuns());
    EXPECT_FALSE(upJumps());
    EXPECT_FALSE(fireStrikes());
    EXPECT_EQ(me().cx, 500);
    // The close key shuts the window: the keys act again.
    for (int i = 0; i < 3 && GameScr::isPaintPopup(); ++i) test::keyFrame(kSoftRightCode);
    ASSERT_FALSE(GameScr::isPaintPopup());
    EXPECT_TRUE(rightRuns());
    EXPECT_TRUE(fireStrikes());
  }
}

TEST_F(KeyLockTest, AStunHoldsTheCharacterAndHidesItsLinesUntilItEnds) {
  ASSERT_TRUE(linesDrawn());
  stun();
  ASSERT_EQ(me().vEff.size(), 1);
  EXPECT_FALSE(rightRuns());
  EXPECT_FALSE(upJumps());
  EXPECT_FALSE(fireStrikes());
  EXPECT_FALSE(linesDrawn());
  // The soft keys still answer: the left one opens the game menu.
  test::keyFrame(kSoftLeftCode);
  EXPECT_TRUE(canvas().menu->showMenu);
  canvas().menu->showMenu = false;
  endStun();
  EXPECT_TRUE(me().vEff.isEmpty());
  EXPECT_TRUE(rightRuns());
  EXPECT_TRUE(upJumps());
  EXPECT_TRUE(fireStrikes());
  EXPECT_TRUE(linesDrawn());
}

TEST_F(KeyLockTest, ADeadCharacterStillReachesItsReviveChoicesAndEveryReviveFreesItsKeys) {
  struct Case {
    const char* name;
    int command;
    peer::Buf payload;
  };
  const Case cases[] = {
      {"revived in place", -10, {}},
      {"revived at a place", 88, peer::kit::charRevived(1, std::pair{500, kFloorY})},
      {"stands up again", -30,
       peer::PeerWriter().i8(-110).i32(1).i32(500).i32(1000).i16(500).i16(kFloorY).take()},
  };
  const TextTable& t = mResources::t();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The own character falls where it stands: PK type, death spot, experience.
    serverSays(-11, peer::PeerWriter().u8(0).i16(500).i16(kFloorY).i64(0).take());
    for (int i = 0; i < 60 && me().statusMe != 14; ++i) me().pxw();
    ASSERT_EQ(me().statusMe, 14);
    EXPECT_FALSE(linesDrawn());
    // The fire key is the exhausted key: the revive choices.
    ASSERT_EQ(scr().center, scr().cmdDead);
    test::keyFrame(test::kFireCode);
    EXPECT_EQ(menuCaptions(),
              (std::vector<std::string>{t.deadMenuTexts.at(1), t.deadMenuTexts.at(2),
                                        t.deadMenuTexts.at(3)}));
    canvas().menu->showMenu = false;
    serverSays(c.command, c.payload);
    EXPECT_EQ(me().statusMe, 1);
    EXPECT_TRUE(linesDrawn());
    EXPECT_TRUE(rightRuns());
  }
}

}  // namespace
}  // namespace qel
