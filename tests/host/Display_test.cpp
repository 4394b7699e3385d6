// Window size, zoom level and logical size per client type, the client-type record and the
// frame pacing.
#include <gtest/gtest.h>

#include <fstream>

#include "host/QEL.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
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
}

}  // namespace
}  // namespace qel
