// The automatic fight played as the slot plays it, frame by frame on the manual clock: the own
// character's update on a floor, then the key update; the caption over the own character's head,
// where it goes and the attacks it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/InputTestSupport.h"
#include "ui/mResources.h"
#include "world/FightTestSupport.h"
#include "world/MoveTestSupport.h"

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

  // A map 40 cells wide with ground at row 12.
  static void floor() {
    std::vector<std::string> rows(12, std::string(40, '.'));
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

}  // namespace
}  // namespace qel
