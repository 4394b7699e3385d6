// The slot's frame: the order of the layers over the current screen, the translation taken back
// after the screen, and failures that do not stop the keyboard layer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/HostTestSupport.h"
#include "platform/Log.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "ui/Dialog.h"
#include "ui/KeyBoard.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"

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
  EXPECT_EQ(graphics.clipW, 1024);
  EXPECT_EQ(graphics.clipH, 600);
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

}  // namespace
}  // namespace qel
