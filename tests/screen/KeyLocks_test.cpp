// The locks on the own character's keys as the player meets them, keys pressed through the
// canvas: a window or popup opened by its road holds the world keys until it is closed.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peer/WorldKit.h"
#include "screen/InputTestSupport.h"
#include "ui/mResources.h"
#include "world/FightTestSupport.h"
#include "world/MoveTestSupport.h"

namespace qel {
namespace {

constexpr int kFloorY = 288;  // the top of the ground row
constexpr int kUpCode = -1, kSoftRightCode = -22;

class KeyLockTest : public test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    mResources::setLanguage(0);
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    test::drawMap(rows);
    me().cy = kFloorY;
    me().cxSend = me().cx;
    me().cySend = me().cy;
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

}  // namespace
}  // namespace qel
