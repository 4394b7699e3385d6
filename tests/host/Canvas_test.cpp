// The slot's canvas construction: the frame painter's tab height on low screens, the water splash
// frames and the soft-key height.
#include <gtest/gtest.h>

#include "host/HostTestSupport.h"
#include "ui/Paint.h"

namespace qel {
namespace {

const char* kList = "Một:127.0.0.1:14444:0:0";

TEST(CanvasCreate, LowScreensGetTheLowTabAndEveryCanvasTheSplashFrames) {
  struct Size {
    int height;  // window pixels at zoom 2
    int h;       // game pixels
    int hTab;
  } sizes[] = {{320, 160, 15}, {322, 161, 24}, {600, 300, 24}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.h);
    test::TempHome home;
    test::ListServer server(kList);
    Display::setZoomLevel(2);
    Display::setSize(1024, s.height);
    Slot slot(0);
    SlotScope scope(slot);
    MotherCanvas::gI().zoomLevel = 2;
    std::shared_ptr<GameCanvas> gc = GameCanvas::create();
    auto& c = GameCanvas::st();
    EXPECT_EQ(c.instance, gc);
    EXPECT_EQ(c.h, s.h);
    EXPECT_EQ(Paint::st().hTab, s.hTab);
    EXPECT_EQ(mScreen::st().cmdH, 26);
    ASSERT_EQ(c.imgWS.size(), 3u);
    for (const auto& frame : c.imgWS) EXPECT_NE(frame, nullptr);
    EXPECT_EQ(c.wsState, (std::array<int, 2>{-1, -1}));
  }
  Display::setSize(1024, 600);
}

}  // namespace
}  // namespace qel
