// A slot whose tab is not shown keeps its windows going: the lucky draw's count-down asks for its
// refresh and the card task learns that its window is open, as in the shown slot.
#include <gtest/gtest.h>

#include <memory>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "host/HostTestSupport.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"

namespace qel {
namespace {

class BehindTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QEL::resetForTests();
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
  }
  void TearDown() override {
    QEL::resetForTests();
    Display::setZoomLevel(1);
    Display::setSize(0, 0);
  }
  // Slot k in the game screen with the draw counting down and the card window open.
  static void openWindows(int k) {
    test::inSlot(k, [](GameCanvasState& c) {
      GameScr& scr = GameScr::gI();
      c.currentScreen = GameScr::st().instance;
      auto& s = GameScr::st();
      s.isPaintVXMM = true;
      scr.isWaitVXMM = false;
      scr.numPlayer = 2;
      scr.timeReceiveVXMM = Clock::now();
      scr.timeVXMM = 15;  // a refresh is due at every fifth second from 10 on
      s.isPaintLatHinh = true;
      s.popupW = 200;
      Code::st().aLatHinh = std::make_shared<AutoLatHinh>();
      SendQueue::gI().clear();
      return 0;
    });
  }
  static bool refreshedAndReady(int k) {
    return test::inSlot(k, [](GameCanvasState&) {
      return GameScr::gI().isWaitVXMM && !SendQueue::gI().snapshot().empty() &&
             Code::st().aLatHinh->doneLoad;
    });
  }

  test::TempHome home;
  test::CwdScope cwd{home.path()};
  test::ListServer server{"One:10.0.0.1:14444:0:0"};
};

TEST_F(BehindTabTest, TheHiddenSlotRefreshesItsDrawAndReadiesItsCardTask) {
  ManualClockScope clock;
  for (int k : {1, 2}) {
    QEL::doitab(k);
    ASSERT_TRUE(test::listFetched(k)) << k;
  }
  ASSERT_EQ(QEL::shownSlot(), 2);
  for (int k : {1, 2}) openWindows(k);
  QEL::updateSlots();
  EXPECT_TRUE(refreshedAndReady(1));
  EXPECT_TRUE(refreshedAndReady(2));
}

}  // namespace
}  // namespace qel
