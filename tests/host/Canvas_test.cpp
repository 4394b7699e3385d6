// The slot's canvas construction: the frame painter's tab height on low screens, the water splash
// frames, the soft-key height and the graphics level chosen in the login options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "platform/RMS.h"
#include "render/Image.h"
#include "screen/GameScr.h"
#include "ui/LoginScr.h"
#include "ui/Paint.h"
#include "world/ItemTree.h"
#include "world/TileMap.h"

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

using Strings = std::vector<std::string>;

class GraphicsLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
  }

  // One run of the client on the slot's records: a new slot whose canvas and pre-game screens
  // are made as its start makes them, f run on it, and the records written out as the process
  // end writes them.
  template <class F>
  static void run(F&& f) {
    {
      Slot slot(0);
      SlotScope scope(slot);
      MotherCanvas::gI().zoomLevel = 2;
      GameCanvas::create();
      GameCanvas::initGameCanvas();
      f();
    }
    RMS::flush();
  }

  // What of the scene low graphics leaves out is drawn now: a dust puff, a decoration, and
  // whether a water splash is recorded.
  static Strings drawn() {
    auto& scr = GameScr::st();
    scr.cmx = scr.cmy = 0;
    scr.gW = 512;
    scr.gH = 300;
    Strings out;
    GameCanvas& gc = GameCanvas::gI();
    test::Drawing dust;
    gc.startDust(1, 100, 100);
    gc.paintDust(dust.g);
    if (!dust.batch.quads().empty()) out.push_back("dust");
    test::Drawing decoration;
    TileMap::st().itemMap.put("7", Image::createImage(Texture::create(Pixmap(8, 8))));
    ItemTree tree(2, 2);
    tree.idTree = 7;
    tree.paint(decoration.g);
    if (!decoration.batch.quads().empty()) out.push_back("decoration");
    if (GameCanvas::startWaterSplash(60, 60)) out.push_back("splash");
    return out;
  }

  test::ProcessStateScope process;
  test::TempHome home;
  test::ListServer server{kList};
};

TEST_F(GraphicsLevelTest, TheLoginOptionsLevelHoldsFromTheNextCanvas) {
  const Strings all{"dust", "decoration", "splash"};
  run([&] {
    EXPECT_EQ(drawn(), all);  // nothing chosen: high graphics
    LoginScr::gI()->perform(LoginScr::kLowGraphics, {});
    // A slot started again in the same process (after a halt) makes a new canvas; the dust
    // frames of the first stay loaded.
    GameCanvas::create();
    EXPECT_EQ(drawn(), Strings{});
  });
  run([&] {
    EXPECT_EQ(drawn(), Strings{});
    LoginScr::gI()->perform(LoginScr::kHighGraphics, {});
  });
  run([&] { EXPECT_EQ(drawn(), all); });
}

}  // namespace
}  // namespace qel
