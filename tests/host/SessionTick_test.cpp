// The slot update's watch of the network session: the wait count-down's end and the silence
// rule of a slot in the game take the lost-connection road, which drops the server's request for
// the verification form; the silence rule of a slot that is not in the game fails its connect.
#include <gtest/gtest.h>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "net/Message.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "ui/MapScr.h"
#include "ui/MsgDlg.h"
#include "ui/RegisterScr.h"
#include "ui/mResources.h"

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
  // The session connected, its server last heard from now.
  static void heardFromNow() {
    Session_ME& s = Session_ME::gI();
    s.connected = true;
    s.lastActivityTime = Clock::now();
  }

  test::TempHome home;
  ManualClockScope clock;
  Slot slot{0};
  std::shared_ptr<GameCanvas> gc = std::make_shared<GameCanvas>();

 private:
  std::unique_ptr<SlotScope> scope_;
};

// Where the slot is when the server has been silent for too long, and what it gets.
struct SilenceCase {
  const char* name;
  // Puts the slot there and returns the screen that is current once a frame has run.
  std::shared_ptr<mScreen> (*place)();
  int reLogins;
  bool lost;  // the lost-connection dialog; else the server-unavailable one
};

void PrintTo(const SilenceCase& k, std::ostream* os) {
  *os << k.name;
}

class SilenceTickTest : public SessionTickTest,
                        public ::testing::WithParamInterface<SilenceCase> {};

// A slot in the game (its in-game screen, or the world map or the verification form opened from
// it) loses its connection and starts the re-login; one elsewhere (it never reached the game, or
// left it) gets the server-unavailable dialog of a failed connect, its session closed and no
// re-login.
TEST_P(SilenceTickTest, ThreeHundredThousandAndOneMillisecondsOfSilenceLoseTheConnection) {
  Session_ME& s = Session_ME::gI();
  auto& c = GameCanvas::st();
  const std::shared_ptr<mScreen> there = GetParam().place();
  gc->update();  // not connected: never
  ASSERT_EQ(c.currentScreen, there);
  heardFromNow();
  clock->advance(300'000);
  gc->update();
  EXPECT_EQ(reLogins(), 0);
  EXPECT_EQ(c.currentDialog, nullptr);
  clock->advance(1);
  gc->update();
  EXPECT_EQ(reLogins(), GetParam().reLogins);
  if (GetParam().reLogins == 0) {
    EXPECT_FALSE(s.connected);  // else the runner closes it
  }
  // The slot says why it is back on server selection, or will be once the dialog is confirmed.
  EXPECT_EQ(c.currentScreen, c.selectsvScr);
  ASSERT_NE(c.currentDialog, nullptr);
  EXPECT_EQ(c.currentDialog, c.msgdlg);
  const std::string dialog = GetParam().lost
                                 ? "OK:Mất kết nối: máy chủ không phản hồi trong 5 phút."
                                 : "OK8884:" + mResources::vietnamese().serverBusyNotice;
  ASSERT_FALSE(c.dialogLog.empty());
  EXPECT_EQ(c.dialogLog.back(), dialog);
}

// The in-game screen made current.
std::shared_ptr<mScreen> inTheGame() {
  GameScr::gI();
  return GameCanvas::st().currentScreen = GameScr::st().instance;
}

// The world map opened from the game.
std::shared_ptr<mScreen> onTheWorldMap() {
  inTheGame();
  MapScr::open();
  return MapScr::st().instance;
}

// The server asked for the verification form (command 123 with 0): the next in-game frame opens
// it.
std::shared_ptr<mScreen> onTheVerificationForm() {
  GameCanvasState& c = GameCanvas::st();
  c.regScr = std::make_shared<RegisterScr>();
  inTheGame();
  Message ask(123, Bytes{0});
  Controller::readVerification(ask);
  return c.regScr;
}

INSTANTIATE_TEST_SUITE_P(
    Places, SilenceTickTest,
    ::testing::Values(
        SilenceCase{"InTheGame", inTheGame, 1, true},
        SilenceCase{"OnTheWorldMap", onTheWorldMap, 1, true},
        SilenceCase{"OnTheVerificationForm", onTheVerificationForm, 1, true},
        SilenceCase{"OnServerSelection", [] { return GameCanvas::st().selectsvScr; }, 0, false},
        // Back on server selection with the world map made once, and the verification form.
        SilenceCase{"OnServerSelectionAfterTheGame",
                    [] {
                      GameCanvasState& c = GameCanvas::st();
                      c.regScr = std::make_shared<RegisterScr>();
                      onTheWorldMap();
                      return c.currentScreen = c.selectsvScr;
                    },
                    0, false}),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return info.param.name; });

// The connection lost to silence on the verification form takes the server's request for it
// along: the in-game screen of the next connection's entry stays current.
TEST_F(SessionTickTest, SilenceOnTheVerificationFormLeavesNoRequestForTheNextConnection) {
  Session_ME& s = Session_ME::gI();
  auto& c = GameCanvas::st();
  const std::shared_ptr<mScreen> form = onTheVerificationForm();
  gc->update();
  ASSERT_EQ(c.currentScreen, form);
  heardFromNow();
  clock->advance(300'001);
  gc->update();
  ASSERT_EQ(reLogins(), 1);
  ASSERT_EQ(c.currentScreen, c.selectsvScr);
  // The re-login closes the session; its next connection enters the map.
  s.close();
  const std::shared_ptr<mScreen> game = inTheGame();
  gc->update();
  EXPECT_EQ(c.currentScreen, game);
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
