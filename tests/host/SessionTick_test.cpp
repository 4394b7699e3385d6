// The slot update's watch of the network session: the wait count-down's end and the silence
// rule take the lost-connection road.
#include <gtest/gtest.h>

#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "ui/MsgDlg.h"

namespace qel {
namespace {

class SessionTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::setSize(1024, 600);
    scope_ = std::make_unique<SlotScope>(slot);
    auto& c = GameCanvas::st();
    c.bRun = true;
    c.lastActionTime = Clock::now();
    // Already on server selection: the lost-connection road only starts the re-login.
    c.selectsvScr = c.currentScreen = std::make_shared<test::CountingScreen>();
  }
  void TearDown() override {
    scope_.reset();
    SlotBinding bind(slot);
    test::shutDownSession(Session_ME::gI());
  }
  int reLogins() { return Session_ME::gI().reLoginStarts; }

  test::TempHome home;
  ManualClockScope clock;
  Slot slot{0};
  std::shared_ptr<GameCanvas> gc = std::make_shared<GameCanvas>();

 private:
  std::unique_ptr<SlotScope> scope_;
};

TEST_F(SessionTickTest, ThreeHundredThousandAndOneMillisecondsOfSilenceLoseTheConnection) {
  Session_ME& s = Session_ME::gI();
  gc->update();  // not connected: never
  s.connected = true;
  s.lastActivityTime = Clock::now();
  clock->advance(300'000);
  gc->update();
  EXPECT_EQ(reLogins(), 0);
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
  clock->advance(1);
  gc->update();
  EXPECT_EQ(reLogins(), 1);
  // The slot says why it is back on server selection.
  auto& c = GameCanvas::st();
  ASSERT_NE(c.currentDialog, nullptr);
  EXPECT_EQ(c.currentDialog, c.msgdlg);
  ASSERT_FALSE(c.dialogLog.empty());
  EXPECT_EQ(c.dialogLog.back(), "OK:Mất kết nối: máy chủ không phản hồi trong 5 phút.");
}

TEST_F(SessionTickTest, TheWaitCountDownEndsWithTheLostConnectionAndSilencesTheWatch) {
  Session_ME& s = Session_ME::gI();
  s.connected = true;
  s.lastActivityTime = Clock::now() - 400'000;  // silent, but the count-down runs
  auto& c = GameCanvas::st();
  c.waitCountDown = 1;
  c.countDownStepTime = Clock::now();
  clock->advance(999);
  gc->update();
  EXPECT_EQ(reLogins(), 0);
  EXPECT_EQ(c.waitCountDown, 1);
  clock->advance(1);
  gc->update();
  EXPECT_EQ(c.waitCountDown, 0);
  EXPECT_EQ(reLogins(), 1);
}

}  // namespace
}  // namespace qel
