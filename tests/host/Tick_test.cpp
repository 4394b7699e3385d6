// The slot's per-frame update on the manual clock: sleep mode, pulses, ticks, the wait count-down,
// the order of the screen, dialog and menu steps, the delayed action, the info box, the reset
// request and the splash hand-over.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "host/SplashScr.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/Dialog.h"
#include "ui/InfoDlg.h"
#include "ui/LanguageScr.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"
#include "ui/SelectServerScr.h"

namespace qel {
namespace {

// Points at the running test's trace from SetUp to TearDown and is null otherwise. The recording
// classes below use it unchecked, so they may only be updated within a TickTest.
std::vector<std::string>* g_trace = nullptr;

// Like the other recording classes here, it notes the call and does not go on to its base, so the
// trace holds the order of the steps and nothing else happens. The note is made before the failure
// is thrown, so a failing update still leaves its entry.
class TraceScreen : public mScreen {
 public:
  void update() override {
    g_trace->push_back("screen.update");
    if (fail) throw std::runtime_error("screen failure");
  }
  void updateKey() override { g_trace->push_back("screen.updateKey"); }
  bool fail = false;
};
class TraceDialog : public Dialog {
 public:
  void update() override { g_trace->push_back("dialog.update"); }
};
class TraceMenu : public Menu {
 public:
  void updateKey() override { g_trace->push_back("menu.updateKey"); }
  void update() override { g_trace->push_back("menu.update"); }
};
class TraceTabs : public MenuDoiTab {
 public:
  void updateKey() override { g_trace->push_back("tabs.updateKey"); }
  void update() override { g_trace->push_back("tabs.update"); }
};

class TickTest : public test::SlotTest {
 protected:
  // The base set-up comes first because canvas() needs the slot it prepares. The times are then
  // set to the manual clock's now, so that sleep mode and the pulses count from the start of the
  // test.
  void SetUp() override {
    SlotTest::SetUp();
    g_trace = &trace;
    canvas().bRun = true;
    canvas().lastActionTime = Clock::now();
    canvas().timeTickEff1 = canvas().timeTickEff2 = Clock::now();
  }
  // The pointer is cleared before the trace it points at is destroyed with the fixture.
  void TearDown() override {
    g_trace = nullptr;
    SlotTest::TearDown();
  }
  void frame() { gc->update(); }

  ManualClockScope clock;
  std::shared_ptr<GameCanvas> gc = std::make_shared<GameCanvas>();
  std::vector<std::string> trace;
};

TEST_F(TickTest, AStoppedSlotDoesNothing) {
  auto screen = std::make_shared<TraceScreen>();
  canvas().currentScreen = screen;
  canvas().bRun = false;
  frame();
  EXPECT_EQ(canvas().gameTick, 0);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TickTest, SleepsAfter30001MillisecondsWithoutAKeyAndPointerUseDoesNotCount) {
  // The limit itself does not count: at 30,000 ms the slot is awake, at 30,001 it sleeps. Had the
  // pointer press counted as an action, the sleep would have been put off by another 30 seconds.
  clock->advance(30'000);
  MotherCanvas::gI().pointerPressed(10, 10);
  frame();
  EXPECT_FALSE(canvas().isSleeping);
  clock->advance(1);
  frame();
  EXPECT_TRUE(canvas().isSleeping);
  frame();  // update goes on while asleep
  EXPECT_EQ(canvas().gameTick, 3);
}

TEST_F(TickTest, PulsesAreTrueInOneFramePerPeriod) {
  auto& c = canvas();
  // The first pulse is due 780 ms after the last one: 779 + 1 sets it. Step 3 passes another 780
  // ms but only clears the flag, so the pulse comes in step 4 without any advance. The second is
  // first seen 779 + 1 + 780 + 6,240 = 7,800 ms after the start, in a frame that clears the first.
  struct Step {
    int64_t advance;
    bool eff1, eff2;
  } steps[] = {
      {0, false, false},   {779, false, false},  {1, true, false},
      {780, false, false},  // 780 ms passed again, but the flag was set in the frame before
      {0, true, false},    {6'240, false, true}, {0, true, false},
      {0, false, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    clock->advance(s.advance);
    frame();
    EXPECT_EQ(c.isEff1, s.eff1) << "step " << i;
    EXPECT_EQ(c.isEff2, s.eff2) << "step " << i;
    ++i;
  }
}

TEST_F(TickTest, TickCountersWrap) {
  auto& c = canvas();
  c.gameTick = 9'999;
  c.paintTick = 58;
  c.taskTick = 2;
  frame();
  // gameTick reaches 10,000 and goes to 0 in the next frame; paintTick does the same after 59.
  // taskTick runs the other way, down to 0, and stays there.
  EXPECT_EQ(c.gameTick, 10'000);
  EXPECT_EQ(c.paintTick, 59);
  EXPECT_EQ(c.taskTick, 1);
  frame();
  EXPECT_EQ(c.gameTick, 0);
  EXPECT_EQ(c.paintTick, 0);
  EXPECT_EQ(c.taskTick, 0);
  frame();
  EXPECT_EQ(c.taskTick, 0);
}

TEST_F(TickTest, WaitCountDownStepsOncePerSecond) {
  auto& c = canvas();
  c.waitCountDown = 2;
  c.countDownStepTime = Clock::now();
  clock->advance(999);
  frame();
  EXPECT_EQ(c.waitCountDown, 2);
  // This time is taken in every frame of the count-down, while countDownStepTime moves only when a
  // second is taken off.
  EXPECT_EQ(c.countDownTickTime, Clock::now());
  clock->advance(1);
  frame();
  EXPECT_EQ(c.waitCountDown, 1);
  EXPECT_EQ(c.countDownStepTime, Clock::now());
  // More than a second in one frame still takes off a single step: 1 becomes 0.
  clock->advance(1'500);
  frame();
  EXPECT_EQ(c.waitCountDown, 0);
  clock->advance(5'000);
  frame();
  EXPECT_EQ(c.waitCountDown, 0);
}

TEST_F(TickTest, ScreenDialogAndMenusRunInOrder) {
  auto& c = canvas();
  auto menu = std::make_shared<TraceMenu>();
  auto tabs = std::make_shared<TraceTabs>();
  c.menu = menu;
  c.menuDoiTab = tabs;
  c.currentScreen = std::make_shared<TraceScreen>();
  c.currentDialog = std::make_shared<TraceDialog>();
  menu->showMenu = true;
  frame();
  // The hidden tab menu leaves no entry. The popup menu gets its keys before its update, the
  // screen after it.
  EXPECT_EQ(trace, (std::vector<std::string>{"dialog.update", "menu.updateKey", "menu.update",
                                             "screen.update", "screen.updateKey"}));
  trace.clear();
  tabs->showMenu = true;     // the tab menu shown: the popup menu waits
  c.isLoading = true;        // loading a map: the screen's update waits
  QEL::isDragDoiTab = true;  // dragging the tab handle: its key handling waits
  frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"dialog.update", "tabs.updateKey", "tabs.update"}));
  // The flag belongs to QEL and not to the canvas state, so it is put back by hand.
  QEL::isDragDoiTab = false;
  trace.clear();
  // The dialog and the shown tab menu are still set, yet without a screen they are not run either.
  c.currentScreen.reset();  // no screen: none of these
  frame();
  EXPECT_TRUE(trace.empty());
}

TEST_F(TickTest, AFailureEndsTheFramesUpdateAndIsPrinted) {
  LogCapture log;
  auto& c = canvas();
  auto screen = std::make_shared<TraceScreen>();
  screen->fail = true;
  c.currentScreen = screen;
  // The info box count-down and the reset request come after the screen's update, so both must be
  // found untouched once that update has thrown.
  InfoDlg::st().delay = 5;
  c.resetToLoginScrz = true;
  frame();
  EXPECT_TRUE(log.errHas("screen failure"));
  EXPECT_EQ(InfoDlg::st().delay, 5);
  EXPECT_TRUE(c.resetToLoginScrz);
  EXPECT_EQ(trace, (std::vector<std::string>{"screen.update"}));
}

TEST_F(TickTest, DelayedActionFiresOnceAfterItsTimeInItsOwnCatch) {
  LogCapture log;
  auto& gs = GameScr::st();
  gs.isDelayedAction = true;
  gs.timeDelayedAction = Clock::now() + 10;
  gs.idDelayedAction = 9999;  // fails without the slot's canvas object: caught on its own
  InfoDlg::st().delay = 3;
  clock->advance(10);
  frame();
  // The action waits until its time has passed: at exactly 10 ms it is still pending, at 11 ms it
  // fires.
  EXPECT_TRUE(gs.isDelayedAction);
  clock->advance(1);
  frame();
  // The flag is cleared although the action failed, so it is not tried again in the next frame.
  EXPECT_FALSE(gs.isDelayedAction);
  EXPECT_TRUE(log.errHas("GameScr.perform"));
  // Two frames took one each from 3. The second is the frame with the failed action, so a failure
  // there does not end the update as a screen's failure does.
  EXPECT_EQ(InfoDlg::st().delay, 1);  // the update went on
}

TEST_F(TickTest, InfoBoxHidesWhenItsDelayRunsOut) {
  auto& info = InfoDlg::st();
  info.delay = 2;
  info.isShow = info.isLock = true;
  info.title = "title";
  info.subtitle = "sub";
  frame();
  EXPECT_TRUE(info.isShow);
  EXPECT_EQ(info.delay, 1);
  // The delay goes from 1 to 0 here, and the frame that reaches 0 is the one that hides the box,
  // unlocks it and empties its texts.
  frame();
  EXPECT_FALSE(info.isShow || info.isLock);
  EXPECT_EQ(info.title, "");
  EXPECT_EQ(info.subtitle, "");
  EXPECT_EQ(info.delay, 0);
}

TEST_F(TickTest, ResetRequestIsCarriedOutByTheUpdate) {
  auto& c = canvas();
  auto select = std::make_shared<TraceScreen>();
  c.selectsvScr = select;
  c.resetToLoginScrz = true;
  frame();
  EXPECT_FALSE(c.resetToLoginScrz);
  EXPECT_EQ(c.currentScreen, select);
}

TEST_F(TickTest, SplashHandsOverOnItsSeventhUpdate) {
  // The pass without a chosen language has to come first, because the record saved for the other
  // one would still be there.
  for (bool chosen : {false, true}) {
    auto& c = canvas();
    if (chosen) RMS::saveRMS("indLanguage", Bytes{0});
    RMS::saveRMS("typeClient", Bytes{0});  // else slot 1 asks for the client variant first
    auto splash = std::make_shared<SplashScr>();
    c.currentScreen = splash;
    // The counter is shared state and not part of the splash object, so a new splash needs it set
    // back to 0.
    SplashScr::st().splashScrStat = 0;
    // The splash is updated directly and not through frame(), so nothing but the splash can change
    // the current screen.
    for (int i = 0; i < 6; ++i) splash->update();
    EXPECT_EQ(c.currentScreen, splash);
    c.languageScr = std::make_shared<LanguageScr>();
    splash->update();
    EXPECT_EQ(SplashScr::st().splashScrStat, 7);
    ASSERT_NE(c.selectsvScr, nullptr);
    EXPECT_EQ(c.currentScreen, chosen ? c.selectsvScr : c.languageScr);
    EXPECT_NE(c.loginScr, nullptr);
    EXPECT_NE(c.inputDlg, nullptr);
  }
}

}  // namespace
}  // namespace qel
