// The six slots: starting and choosing slots, the per-frame update of started slots, requests a
// slot makes of the process, and start-ups that fail.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

#include "host/HostTestSupport.h"
#include "host/SplashScr.h"
#include "net/Session_ME.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "screen/GameScr.h"
#include "ui/Menu.h"

namespace qel {
namespace {

using test::ListServer;

// Members are built in the order they are declared, so home has to stay above cwd, which takes its
// path, and all three exist before SetUp runs.
class SlotsTest : public ::testing::Test {
 protected:
  // A window of 1024 x 600 at zoom level 2 gives each slot a canvas of 512 x 300, the size the
  // first test reads back.
  void SetUp() override {
    QEL::resetForTests();
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
  }
  // The exit hooks set by the tests capture locals by reference, and those are gone once a test
  // body has returned, so the hook is dropped before anything else is reset.
  void TearDown() override {
    QEL::setExitForTests(nullptr);
    QEL::resetForTests();
  }
  // A slot that was never made counts as not running; the check comes first so that asking does
  // not enter a slot that does not exist.
  bool running(int k) {
    if (!QEL::slotIfMade(k)) return false;
    return test::inSlot(k, [](GameCanvasState& c) { return c.bRun; });
  }

  test::TempHome home;
  test::CwdScope cwd{home.path()};
  ListServer server{"One:10.0.0.1:14444:0:0,Two:10.0.0.2:14445:0:1"};
};

TEST_F(SlotsTest, TheFirstStartFetchesTwicePrintsTheAgentAndShowsTheSplash) {
  LogCapture log;
  QEL::doitab(1);
  // The request count is only final once the fetch has ended, so the test waits here and stops if
  // it did not finish.
  ASSERT_TRUE(test::listFetched(1));
  // Slot 1 has no stored list in the fresh home, so its start asks twice; a slot that kept a list
  // asks once, as the trickle test below sets up.
  EXPECT_EQ(server.requests(), 2);
  EXPECT_TRUE(log.outHas("AGENT: 0, PROVIDER: 0\n"));
  EXPECT_EQ(QEL::shownSlot(), 1);
  EXPECT_TRUE(running(1));
  test::inSlot(1, [](GameCanvasState& c) {
    EXPECT_NE(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
    EXPECT_EQ(SplashScr::st().splashScrStat, 0);
    EXPECT_EQ(c.w, 512);
    EXPECT_EQ(c.h, 300);
    EXPECT_EQ(mScreen::st().cmdH, 26);
    EXPECT_EQ(GameMidlet::st().index, 0);
    EXPECT_EQ(GameMidlet::st().clientAgent, "0");
    // The two entries are the ones the fixture's list server hands out, so the fetched list has
    // replaced whatever the slot began with.
    EXPECT_EQ(GameMidlet::current().size(), 2);
  });
  RMS::flush();  // the start hands its record writes over
  std::ifstream rec(home.slotFolder(1) / "XQlink", std::ios::binary);
  EXPECT_TRUE(rec.good());
}

TEST_F(SlotsTest, AStartRemovesWhatAnInterruptedWriteLeftAndTheEndWritesEveryRecordFirst) {
  // One leftover goes into the folder of the slot that is started and one into a folder that is
  // not, to show that a start cleans only its own folder.
  test::writeFile(home.slotFolder(1) / ".rms-Q1w2E3", "half a record");
  test::writeFile(home.slotFolder(2) / ".rms-R4t5Y6", "a slot not started");
  QEL::doitab(1);
  // A slow disk: the record is still being written when the process ends.
  RecordWriter::setBeforeWrite([](const std::filesystem::path&) {
    // The delay makes the write outlast the exit request: an exit that did not wait for the writer
    // would reach the hook before the new value is on disk.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  // The starting text tells a hook that never ran from one that ran and found the file empty or
  // absent.
  std::string atExit = "not ended";
  // The hook takes the place of ending the process, so what it reads is what would be on disk at
  // that moment.
  QEL::setExitForTests([&](int) { atExit = test::readFile(home.slotFolder(1) / "lowGraphic"); });
  test::inSlot(1, [](GameCanvasState&) {
    RMS::trySaveRMS("lowGraphic", Bytes{1});
    QEL::exit(0);  // carried out by the frame loop, outside the slot lock
  });
  QEL::runRequests();
  RecordWriter::setBeforeWrite(nullptr);
  // Bytes{1} is stored as a single byte of value 1, with nothing around it.
  EXPECT_EQ(atExit, "\x01");
  EXPECT_FALSE(std::filesystem::exists(home.slotFolder(1) / ".rms-Q1w2E3"));
  EXPECT_TRUE(std::filesystem::exists(home.slotFolder(2) / ".rms-R4t5Y6"));
}

TEST_F(SlotsTest, ChoosingSlotThreeStartsItAloneAndSlotOneKeepsUpdating) {
  QEL::doitab(1);
  ASSERT_TRUE(test::listFetched(1));
  QEL::updateSlots();
  QEL::doitab(3);
  ASSERT_TRUE(test::listFetched(3));
  EXPECT_EQ(QEL::shownSlot(), 3);
  // Each first start asks twice, so two slots make 2 + 2 = 4 requests; slot 1 is not fetched again
  // when slot 3 starts.
  EXPECT_EQ(server.requests(), 4);
  QEL::updateSlots();
  QEL::updateSlots();
  // Slot 1 took part in all three updates, the one before slot 3 was chosen and the two after it;
  // slot 3 only in the last two.
  EXPECT_EQ(test::gameTickOf(1), 3);
  EXPECT_EQ(test::gameTickOf(3), 2);
  // slotIfMade looks without making, so the check itself does not bring these slots into being.
  for (int k : {2, 4, 5, 6}) EXPECT_EQ(QEL::slotIfMade(k), nullptr) << k;
  RMS::flush();
  EXPECT_TRUE(std::filesystem::exists(home.slotFolder(3) / "XQlink"));
}

TEST_F(SlotsTest, TheSlotLeftBehindForgetsItsKeysAndPointer) {
  QEL::doitab(1);
  QEL::doitab(2);
  auto holdKeys = [](GameCanvasState& c) {
    GameCanvas::keyPressed(2);  // left, held across the switch
    c.keyPressedz[5] = true;
    c.keyAsciiPress = 113;
    c.isPointerDown = c.isPointerClick = c.isPointerJustRelease = true;
    mScreen::st().keyTouch = 4;
  };
  auto cleared = [](GameCanvasState& c) {
    for (bool b : c.keyPressedz) EXPECT_FALSE(b);
    for (bool b : c.keyHold) EXPECT_FALSE(b);
    EXPECT_EQ(c.keyAsciiPress, 0);
    EXPECT_FALSE(c.isPointerDown || c.isPointerClick || c.isPointerJustRelease);
    EXPECT_EQ(mScreen::st().keyTouch, -1);
  };
  test::inSlot(2, holdKeys);
  // Slot 2 is the shown slot here, so choosing slot 1 makes slot 2 the one left behind.
  QEL::doitab(1);
  test::inSlot(2, cleared);
  // The slot now shown keeps what it had; choosing it again clears nothing.
  test::inSlot(1, holdKeys);
  QEL::doitab(1);
  // The key code 2 pressed in holdKeys is held as entry 4. It survives because slot 1 was already
  // shown when it was chosen.
  test::inSlot(1, [](GameCanvasState& c) { EXPECT_TRUE(c.keyHold[4]); });
  QEL::doitab(2);
  test::inSlot(1, cleared);
}

TEST_F(SlotsTest, ChoosingAStartedSlotOnlyShowsIt) {
  QEL::doitab(1);
  QEL::doitab(2);
  ASSERT_TRUE(test::listFetched(1) && test::listFetched(2));
  int requests = server.requests();
  // Capturing begins after both starts, so their AGENT lines stay out and any output later on
  // would mean that a slot was started again.
  LogCapture log;
  QEL::doitab(1);
  EXPECT_EQ(QEL::shownSlot(), 1);
  QEL::doitab(1);
  QEL::doitab(2);
  EXPECT_EQ(QEL::shownSlot(), 2);
  EXPECT_EQ(server.requests(), requests);
  EXPECT_EQ(log.out(), "");
  // Slots are numbered 1 to 6; numbers just outside either end and a negative one leave the shown
  // slot as it was.
  for (int k : {0, 7, -1}) QEL::doitab(k);
  EXPECT_EQ(QEL::shownSlot(), 2);
  EXPECT_EQ(QEL::slotIfMade(7), nullptr);
}

// The slot tabs' row of the in-game dispatcher: its slot number, an integer of any width, is
// chosen after the slot's update, outside its lock; another kind of argument chooses nothing.
TEST_F(SlotsTest, TheSlotTabRowChoosesItsSlotAfterTheUpdate) {
  QEL::doitab(1);
  ASSERT_TRUE(test::listFetched(1));
  struct Case {
    const char* what;
    std::any slot;
    int shown;  // after the frame's requests
  };
  // The shown slot carries over from case to case, so the order matters: the two bad arguments
  // come first, while slot 1 is still shown, then 2 and 3 are chosen in turn.
  const Case cases[] = {
      {"a text", std::any(std::string("2")), 1},
      {"nothing", std::any(), 1},
      {"a byte", std::any(int8_t{2}), 2},
      {"a long", std::any(int64_t{3}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The action runs in whichever slot is shown, so the last case is asked from slot 2 and not
    // from slot 1.
    const bool finished = test::inSlot(QEL::shownSlot(), [&](GameCanvasState&) {
      try {
        GameScr::gI().actionPerform(11000899, c.slot);
      } catch (const GameError&) {
        return false;
      }
      return true;
    });
    // An expected slot of 1 also marks the cases whose argument is refused: the action throws
    // GameError there and returns normally for the integers.
    EXPECT_EQ(finished, c.shown != 1);
    // The choice was only noted while the slot lock was held; it takes effect here, after inSlot
    // has returned.
    QEL::runRequests();
    EXPECT_EQ(QEL::shownSlot(), c.shown);
  }
  EXPECT_NE(QEL::slotIfMade(2), nullptr);
}

// A screen whose update asks the process for something while its slot lock is held.
class AskingScreen : public mScreen {
 public:
  std::function<void()> ask;
  void update() override {
    // The function is taken out of the member before it is called, so the request is made in one
    // update only, however many frames follow.
    if (ask) std::exchange(ask, nullptr)();
  }
};

TEST_F(SlotsTest, WhatASlotAsksIsDoneAfterItsUpdateOutsideItsLock) {
  QEL::doitab(1);
  auto screen = std::make_shared<AskingScreen>();
  // It starts as true so that the later check for false passes only if the request really ran
  // during the update.
  bool slotTwoDuringUpdate = true;
  int exitStatus = 0;
  bool lockFreeAtExit = false;
  QEL::setExitForTests([&](int status) {
    exitStatus = status;
    // heldByMe is asked first because try_lock by a thread that already owns the mutex proves
    // nothing: a recursive mutex would grant it and a plain one leaves it undefined.
    lockFreeAtExit = !QEL::slot(1).heldByMe() && QEL::slot(1).mutex().try_lock();
    if (lockFreeAtExit) QEL::slot(1).mutex().unlock();
  });
  screen->ask = [&] {
    QEL::doitab(2);
    QEL::exit(-1);
    // Read straight after doitab(2), still inside the update: the slot must not have been made
    // yet.
    slotTwoDuringUpdate = QEL::slotIfMade(2) != nullptr;
  };
  test::inSlot(1, [&](GameCanvasState& c) { c.currentScreen = screen; });
  QEL::updateSlots();
  EXPECT_FALSE(slotTwoDuringUpdate);
  EXPECT_TRUE(running(2));
  EXPECT_EQ(QEL::shownSlot(), 2);
  EXPECT_EQ(exitStatus, -1);
  EXPECT_TRUE(lockFreeAtExit);
}

TEST_F(SlotsTest, AFailedStartUpLeavesTheSlotStoppedAndChoosingItAgainRestartsIt) {
  // Slot 1 runs first so that there is a shown slot to stay on when the start of slot 4 fails.
  QEL::doitab(1);
  std::filesystem::create_directories(home.path() / "Qel");
  {
    std::ofstream bad(home.path() / "Qel" / "provider.txt");
    bad << "0\n";  // not a plain number
  }
  LogCapture log;
  QEL::doitab(4);
  EXPECT_TRUE(log.errHas("GameMidlet"));
  EXPECT_FALSE(running(4));
  EXPECT_EQ(QEL::shownSlot(), 1);
  EXPECT_FALSE(log.outHas("AGENT"));
  // The failed slot still has a canvas state to read; the count staying the same shows that
  // updateSlots passes over it.
  int ticks = test::gameTickOf(4);
  QEL::updateSlots();
  EXPECT_EQ(test::gameTickOf(4), ticks);

  std::filesystem::remove(home.path() / "Qel" / "provider.txt");
  QEL::doitab(4);
  EXPECT_TRUE(running(4));
  EXPECT_EQ(QEL::shownSlot(), 4);
  EXPECT_TRUE(log.outHas("AGENT: 0, PROVIDER: 0"));
}

TEST_F(SlotsTest, AHaltedSlotIsNotUpdatedAndRestartsFromItsSplash) {
  QEL::doitab(1);
  ASSERT_TRUE(test::listFetched(1));
  // The splash hands over on its seventh update, so after these the slot is on a later screen and
  // the return to the splash can be told apart.
  for (int i = 0; i < 7; ++i) QEL::updateSlots();
  test::inSlot(1, [](GameCanvasState& c) {
    EXPECT_EQ(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
    c.bRun = false;  // the map loader halts the slot
  });
  int ticks = test::gameTickOf(1);
  QEL::updateSlots();
  EXPECT_EQ(test::gameTickOf(1), ticks);
  // Kept from before the restart, to be compared with the session's handler after it.
  auto handler = test::inSlot(1, [](GameCanvasState&) { return Session_ME::gI().messageHandler; });
  ASSERT_NE(handler, nullptr);
  LogCapture log;
  QEL::doitab(1);
  EXPECT_TRUE(log.outHas("AGENT: 0, PROVIDER: 0"));
  EXPECT_TRUE(running(1));
  test::inSlot(1, [&](GameCanvasState& c) {
    EXPECT_NE(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
    EXPECT_EQ(Session_ME::gI().messageHandler, handler);  // the dispatcher is made once
  });
}

TEST_F(SlotsTest, AListServerThatTricklesHoldsUpNoOtherSlot) {
  ManualClockScope clock;
  QEL::doitab(1);
  ASSERT_TRUE(test::listFetched(1));
  for (int i = 0; i < 7; ++i) QEL::updateSlots();  // slot 1 past its splash
  // Slot 2 kept a list from an earlier run, so its start fetches once, from a server that
  // trickles its answer.
  test::writeFile(home.slotFolder(2) / GameMidlet::kRecord,
                  GameMidlet::encodeRecord(*GameMidlet::parse("Old:10.0.0.9:1:0:0")));
  // The header promises 100,000 bytes while the loop below sends 6 x 10 = 60, so the answer never
  // completes and only the deadline can end the fetch.
  test::TrickleHttpServer slow("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
  test::EnvScope url(GameMidlet::kUrlVariable, slow.url());
  test::EnvScope fallback(GameMidlet::kDefaultVariable, "Default:127.0.0.1:9:0:0");
  QEL::doitab(2);
  EXPECT_EQ(QEL::shownSlot(), 2);
  ASSERT_TRUE(slow.awaitRequest());
  // Thirty seconds of a trickle: every update of both slots goes on; slot 2 keeps its splash.
  for (int second = 0; second < 30; second += 5) {
    // Both counters are read before each update, so a slot that missed even one frame shows up in
    // that round.
    const int one = test::gameTickOf(1), two = test::gameTickOf(2);
    QEL::updateSlots();
    EXPECT_EQ(test::gameTickOf(1), one + 1);
    EXPECT_EQ(test::gameTickOf(2), two + 1);
    slow.send(std::string(10, 'x'));
    ASSERT_TRUE(slow.awaitSent());
    // Six rounds of 5,000 ms make the 30 seconds; the clock moves only after the bytes have gone
    // out.
    clock->advance(5'000);
  }
  test::inSlot(2, [](GameCanvasState& c) {
    EXPECT_NE(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
    EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Old"}));
  });
  // At the deadline the slot goes on with the default list.
  ASSERT_TRUE(test::listFetched(2, 10'000));
  // The loop gave slot 2 six updates, so this is its seventh, the one on which the splash can hand
  // over.
  QEL::updateSlots();
  test::inSlot(2, [](GameCanvasState& c) {
    EXPECT_EQ(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
    EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Default"}));
  });
}

TEST_F(SlotsTest, PostedWorkRunsAtTheStartOfTheSlotsUpdate) {
  QEL::doitab(1);
  int seenTick = -1;
  QEL::slot(1).post([&] { seenTick = GameCanvas::st().gameTick; });
  QEL::updateSlots();
  // The work saw 0 and the counter stands at 1 afterwards, so it ran before the update counted its
  // tick; -1 would mean that it never ran.
  EXPECT_EQ(seenTick, 0);
  EXPECT_EQ(test::gameTickOf(1), 1);
}

}  // namespace
}  // namespace qel
