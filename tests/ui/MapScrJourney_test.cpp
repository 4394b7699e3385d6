// The world map screen's travel key: the journey runs on a thread of its own, the screen stays
// current until it ends, and its ending, posted to the window thread, makes the in-game screen
// current and so runs the leave hook there.
#include <gtest/gtest.h>

#include <memory>

#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "screen/GameScr.h"
#include "ui/MapScr.h"
#include "ui/MapScrTestSupport.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

using test::picture;
using test::seedWorld;

class MapScrJourneyTest : public ::testing::Test {
 protected:
  ManualClockScope clock;
  test::WorldSlot w;
  test::WindowPump pump{w.slot};
  test::ClockedTravel trip{w.slot, clock.clock()};

  MapScrJourneyTest() {
    test::SlotLock scope(w.slot);
    test::setCanvasSize(512, 300);
    seedWorld(2);
    auto& map = TileMap::st();
    map.pxw = 1200;
    map.pxh = 480;
    map.vGo.addElement(std::make_shared<Waypoint>(0, 200, 20, 260));
    map.vGo.addElement(std::make_shared<Waypoint>(1180, 200, 1200, 260));
    map.tileID = 1;
    map.tileStrips[1] = picture(24, 48);
    Char::gI().cx = 100;
    Char::gI().cy = 100;
    Session_ME::gI().connected = true;
    GameCanvas::st().bRun = true;
  }
  ~MapScrJourneyTest() override {
    TileMap::joinJourney(w.slot);
    test::SlotLock scope(w.slot);
    Session_ME::gI().connected = false;
  }
};

TEST_F(MapScrJourneyTest, TheTravelKeyStartsOneJourneyAndTheScreenStaysUntilItEnds) {
  trip.markNow();
  std::shared_ptr<MapScr> screen;
  {
    test::SlotLock scope(w.slot);
    MapScr::open();
    screen = MapScr::st().instance;
    ASSERT_EQ(MapScr::st().mpoint, 2);
    MapScr::st().mpoint = 4;
    GameCanvas::st().dialogLog.clear();
    screen->perform(MapScr::kTravel, {});
    screen->perform(MapScr::kTravel, {});  // a journey runs: no second one
    EXPECT_EQ(GameCanvas::st().dialogLog.size(), 1u);
    EXPECT_TRUE(TileMap::st().journeyBusy);
  }
  trip.pass(10);
  trip.nextWait();  // waiting for the map change after passing the exit
  {
    test::SlotLock scope(w.slot);
    EXPECT_EQ(GameCanvas::st().currentScreen, screen);
    EXPECT_EQ(TileMap::st().currentTileStrip, nullptr);
  }
  clock.clock().advance(10000);
  trip.pass(100);
  EXPECT_TRUE(test::eventually([&] {
    test::SlotLock scope(w.slot);
    return GameScr::isCurrent() && !TileMap::st().journeyBusy;
  }));
  test::SlotLock scope(w.slot);
  EXPECT_EQ(TileMap::st().routeTarget, 4);
  EXPECT_EQ(TileMap::st().currentTileStrip, TileMap::st().tileStrips[1]);
}

}  // namespace
}  // namespace qel
