// The slot's frame: the order of the layers over the current screen, the translation taken back
// after the screen, failures that do not stop the keyboard layer, and the bands over everything:
// the wait count-down and the play-time notice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/HostTestSupport.h"
#include "platform/Log.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/Dialog.h"
#include "ui/KeyBoard.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace qel {
namespace {

std::vector<std::string>* g_trace = nullptr;

class PaintScreen : public mScreen {
 public:
  void paint(mGraphics& g) override {
    g_trace->push_back("screen");
    g.translate(3, 2);  // the screen leaves a translation behind
    if (fail) throw std::runtime_error("paint failure");
  }
  bool fail = false;
};
class PaintDialog : public Dialog {
 public:
  void paint(mGraphics& g) override {
    g_trace->push_back("dialog:" + std::to_string(g.graphics->translateX));
  }
};
class PaintMenu : public Menu {
 public:
  void paint(mGraphics&) override { g_trace->push_back("menu"); }
};
class PaintTabs : public MenuDoiTab {
 public:
  void paint(mGraphics&) override { g_trace->push_back("tabs"); }
};
class PaintKeyBoard : public KeyBoard {
 public:
  void paint(mGraphics&) override { g_trace->push_back("keyboard"); }
};

class PaintTest : public test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    g_trace = &trace;
    auto& c = canvas();
    c.currentScreen = screen;
    c.currentDialog = std::make_shared<PaintDialog>();
    c.menu = std::make_shared<PaintMenu>();
    c.menuDoiTab = std::make_shared<PaintTabs>();
    c.menu->showMenu = c.menuDoiTab->showMenu = true;
  }
  void TearDown() override {
    QEL::showKeyBoard = false;
    g_trace = nullptr;
    SlotTest::TearDown();
  }
  RecordingBatch batch{1024, 600};
  Graphics graphics{&batch};
  std::shared_ptr<GameCanvas> gc = std::make_shared<GameCanvas>();
  std::shared_ptr<PaintScreen> screen = std::make_shared<PaintScreen>();
  std::vector<std::string> trace;
};

TEST_F(PaintTest, LayersPaintOverTheScreenWithTheTranslationTakenBack) {
  gc->paint(graphics);
  // 3 game pixels at zoom 2 are 6 screen pixels: none is left below one game pixel.
  EXPECT_EQ(trace, (std::vector<std::string>{"screen", "dialog:0", "menu", "tabs"}));
  EXPECT_TRUE(graphics.isClip);
  // The reset after the layers clips the screen and 200 game pixels above it.
  EXPECT_EQ(graphics.clipW, 1024);
  EXPECT_EQ(graphics.clipY, -400);
  EXPECT_EQ(graphics.clipH, 1000);
  EXPECT_EQ(gc->g->graphics, &graphics);
}

TEST_F(PaintTest, ALoadingSlotPaintsNoScreen) {
  canvas().isLoading = true;
  gc->paint(graphics);
  EXPECT_EQ(trace, (std::vector<std::string>{"dialog:0", "menu", "tabs"}));
}

TEST_F(PaintTest, AFailureIsPrintedAndTheKeyboardStillPaints) {
  LogCapture log;
  screen->fail = true;
  QEL::showKeyBoard = true;
  canvas().keyBoard = std::make_shared<PaintKeyBoard>();
  gc->paint(graphics);
  EXPECT_EQ(trace, (std::vector<std::string>{"screen", "keyboard"}));
  EXPECT_TRUE(log.errHas("paint failure"));
}

// The bands drawn over the frame, compared with the same drawing made by hand.
class BandsTest : public test::SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    auto& c = canvas();
    c.imgShuriken = GameCanvas::loadImage("/u/f.png");
    c.imgPlus12 = Image::_createImage(8, 8);
  }
  std::vector<std::string> frame() {
    test::Drawing d;
    gc->paint(d.context);
    return d.marks();
  }
  std::shared_ptr<GameCanvas> gc = std::make_shared<GameCanvas>();
};

TEST_F(BandsTest, TheWaitCountDownShowsAFrameTheSpinnerAndTheSecondsLeft) {
  auto& c = canvas();
  c.waitCountDown = 5;
  c.isKiemduyet = true;  // the count-down takes the place of the notice
  c.gameTick = 4;
  test::Drawing ref;
  Paint::paintFrame(30, 300 - 118, 512 - 60, 80, ref.g);
  GameCanvas::paintShukiren(256, 300 - 98, ref.g);
  mFont::tahoma_8b().drawString(ref.g, "Xin chờ 5s...", 256, 300 - 78, 2);
  EXPECT_EQ(frame(), ref.marks());
}

TEST_F(BandsTest, ThePlayTimeNoticeMovesOnlyWhenWiderThanTheScreen) {
  auto& c = canvas();
  c.isKiemduyet = true;
  const std::string& text = mResources::t().kiemduyet;
  const mFont& font = mFont::tahoma_7b_yellow();
  auto band = [&](int w, int x) {
    test::Drawing ref;
    ref.g.setColor(0x000000);
    ref.g.fillRect(0, 0, w, 16);
    font.drawString(ref.g, text, 20 + x, 3, 0);
    ref.g.drawImage(c.imgPlus12, 0, 0, 0);
    return ref.marks();
  };
  ASSERT_LT(font.getWidth(text), 512);
  c.xKd = 7;
  EXPECT_EQ(frame(), band(512, 7));
  EXPECT_EQ(c.xKd, 7);

  const int narrow = font.getWidth(text) - 1;
  c.w = narrow;
  c.xKd = 0;
  EXPECT_EQ(frame(), band(narrow, -1));
  c.xKd = -439;
  EXPECT_EQ(frame(), band(narrow, -440));
  // Below -440 it starts again at the right edge.
  EXPECT_EQ(frame(), band(narrow, narrow));
  EXPECT_EQ(c.xKd, narrow);
}

}  // namespace
}  // namespace qel
