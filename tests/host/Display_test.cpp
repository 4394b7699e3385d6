// Window size, zoom level and logical size per client type, the client-type record and the
// frame pacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <thread>
#include <vector>

#include "autoplay/Code.h"
#include "host/QEL.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "support/SteppedWall.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

TEST(DisplayTest, WindowSizeOfTheWindowSizeChoice) {
  struct Case {
    int level, w, h;
  } cases[] = {{1, 600, 700}, {0, 1024, 600}, {2, 1024, 600}, {-1, 1024, 600}};
  for (const Case& k : cases) {
    int w = 0, h = 0;
    QEL::windowSizeFor(k.level, w, h);
    EXPECT_EQ(w, k.w);
    EXPECT_EQ(h, k.h);
  }
}

TEST(DisplayTest, ZoomLevelOfTheWindowArea) {
  struct Case {
    int64_t area;
    int zoom;
  } cases[] = {{2'073'601, 4}, {2'073'600, 3}, {691'201, 3}, {691'200, 2},
               {135'601, 2},   {135'600, 1},   {0, 1},       {1920 * 1200, 4}};
  for (const Case& k : cases) EXPECT_EQ(QEL::zoomFromArea(k.area), k.zoom) << k.area;
}

TEST(DisplayTest, ZoomAndLogicalSizePerClientTypeAndWindow) {
  struct Case {
    int type, w, h;
    int zoom, width, height;
    bool isZoom, resize, keyboard;
  } cases[] = {
      {0, 1024, 600, 2, 1024, 600, false, false, false},
      {0, 600, 700, 2, 600, 700, false, false, false},
      {-3, 1024, 600, 2, 1024, 600, false, false, false},  // below 1 counts as 0
      {1, 1024, 600, 1, 512, 300, false, false, false},
      {1, 600, 700, 1, 300, 350, false, false, false},
      {2, 1024, 600, 1, 350, 450, false, true, true},
      {3, 1024, 600, 1, 512, 300, false, false, false},
      {0, 400, 300, 1, 250, 187, true, false, false},  // a small window: divided by 1.6
      {0, 1920, 1080, 3, 1920, 1080, false, false, false},
      {0, 2560, 1440, 4, 2560, 1440, false, false, false},
  };
  for (const Case& k : cases) {
    DisplayMode m = QEL::displayFor(k.type, k.w, k.h);
    SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string(k.w) + "x" + std::to_string(k.h));
    EXPECT_EQ(m.zoomLevel, k.zoom);
    EXPECT_EQ(m.width, k.width);
    EXPECT_EQ(m.height, k.height);
    EXPECT_EQ(m.isZoom, k.isZoom);
    EXPECT_EQ(m.resize, k.resize);
    EXPECT_EQ(m.showKeyBoard, k.keyboard);
    if (k.resize) {
      EXPECT_EQ(m.windowW, 700);
      EXPECT_EQ(m.windowH, 900);
    }
  }
}

TEST(DisplayTest, ClientTypeIsTheFirstByteOfSlotOnesRecord) {
  test::TempHome home;
  QEL::resetForTests();
  struct Case {
    std::optional<Bytes> record;
    int type;
  } cases[] = {{std::nullopt, 0}, {Bytes{}, 0},     {Bytes{-1}, 0},
               {Bytes{0}, 0},     {Bytes{1, 9}, 1}, {Bytes{2}, 2}};
  for (const Case& k : cases) {
    {
      SlotBinding bind(QEL::slot(1));
      RMS::deleteRMS("typeClient");
      if (k.record) RMS::saveRMS("typeClient", *k.record);
    }
    EXPECT_EQ(QEL::readClientType(), k.type);
  }
  {
    // Another slot's record does not count.
    SlotBinding bind(QEL::slot(2));
    RMS::saveRMS("typeClient", Bytes{2});
  }
  {
    SlotBinding bind(QEL::slot(1));
    RMS::deleteRMS("typeClient");
  }
  EXPECT_EQ(QEL::readClientType(), 0);
  QEL::resetForTests();
}

TEST(DisplayTest, FramePacingSleepsUpToTheFrameTimeAndAtLeastOneMillisecond) {
  EXPECT_EQ(QEL::pacingSleepMs(0, 0), 1);
  EXPECT_EQ(QEL::pacingSleepMs(0, 12), 1);
  EXPECT_EQ(QEL::pacingSleepMs(30, 12), 18);
  EXPECT_EQ(QEL::pacingSleepMs(30, 30), 1);
  EXPECT_EQ(QEL::pacingSleepMs(30, 45), 1);
  EXPECT_EQ(QEL::pacingSleepMs(30, 29), 1);
  // Whatever a frame's reading of its length, the sleep is at most the frame time (1 ms for a
  // frame time of 0 or below): a length below 0 counts as none.
  const int64_t frameTimes[] = {INT32_MIN, -5, 0, 1, 30, 1000, INT32_MAX};
  const int64_t elapsed[] = {INT64_MIN, -3'600'000'000, -3'600'000, -1, 0, 1, 29, 30,
                             31,        3'600'000,      INT64_MAX};
  for (int64_t f : frameTimes)
    for (int64_t e : elapsed) {
      const int64_t sleep = QEL::pacingSleepMs(f, e);
      EXPECT_GE(sleep, 1) << f << " " << e;
      EXPECT_LE(sleep, std::max<int64_t>(f, 1)) << f << " " << e;
      if (e <= 0) {
        EXPECT_EQ(sleep, std::max<int64_t>(f, 1)) << f << " " << e;
      }
    }
}

// A step of the wall clock while a frame is drawn (between the frame's two readings of the
// clock) leaves the frame's sleep what the frame's own length gives.
TEST(DisplayTest, AStepOfTheWallClockInAFrameLeavesItsSleep) {
  test::TempHome home;
  QEL::resetForTests();
  {
    SlotBinding bind(QEL::slot(1));
    SlotScope scope;
    Code::st().aSPgameValue = 30;
  }
  ManualClockScope clock;
  for (int64_t step : {-3'600'000, +3'600'000}) {
    test::SteppedWall wall(clock.clock());
    const int64_t t0 = Clock::now();
    wall.step(step);
    clock->advance(12);  // the frame's drawing
    std::thread frame([t0] { QEL::pace(t0); });
    ASSERT_TRUE(clock->awaitWaiters(1));
    const std::vector<int64_t> sleeps = wall.sleeps();
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], 18) << step;
    clock->advance(std::max<int64_t>(sleeps[0], 0));
    frame.join();
  }
  QEL::resetForTests();
}

}  // namespace
}  // namespace qel
