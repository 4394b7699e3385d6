// The widgets drawn by the OpenGL backend in a hidden window (run under xvfb-run): a message
// dialog, an input dialog with a masked field, the popup menu, the slot-tab menu, the info box
// and the on-screen keyboard, each in a panel of one picture written as gallery/widgets.png in
// the build tree.
#include <gtest/gtest.h>

#include <functional>

#include "host/GameMidlet.h"
#include "render/Gl.h"
#include "render/GlWindow.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/KeyBoard.h"
#include "ui/Menu.h"
#include "ui/MenuDoiTab.h"
#include "ui/MsgDlg.h"
#include "ui/WidgetTestSupport.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace qel {
namespace {

constexpr int kPanelW = 320, kPanelH = 380, kColumns = 3, kRows = 2;

GlWindow& window() {
  static GlWindow* w = new GlWindow({.width = kPanelW,
                                     .height = kPanelH,
                                     .title = "widgets",
                                     .visible = false,
                                     .swapInterval = 0});
  return *w;
}

uint32_t rgbAt(const std::vector<uint8_t>& px, int w, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * w + x) * 4;
  return (uint32_t{px[i]} << 16) | (uint32_t{px[i + 1]} << 8) | px[i + 2];
}

bool near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d < -2 || d > 2) return false;
  }
  return true;
}

class WidgetsWindowTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    window().makeCurrent();
    WidgetTest::SetUp();
    auto& c = GameCanvas::st();
    c.imgShuriken = GameCanvas::loadImage("/u/f.png");
    GameCanvas::loadBorders();
    test::setCanvasSize(kPanelW, kPanelH);
    TField::st().isQwerty = true;
  }
  void TearDown() override {
    WidgetTest::TearDown();
    Graphics::clearCache();
    Image::clearCachesForTests();
  }
  // One panel: a scene-like background, then the widget; returns its pixels.
  std::vector<uint8_t> panel(const std::function<void(mGraphics&)>& paint) {
    return test::glPanel(window(), kPanelW, kPanelH, [&](mGraphics& g) {
      g.setColor(0x2E5C8A);
      g.fillRect(0, 0, kPanelW, kPanelH * 2 / 3);
      g.setColor(0x3F7A32);
      g.fillRect(0, kPanelH * 2 / 3, kPanelW, kPanelH);
      paint(g);
    });
  }
};

TEST_F(WidgetsWindowTest, GalleryOfEveryWidget) {
  auto& c = GameCanvas::st();
  std::vector<std::vector<uint8_t>> panels;
  auto listener = std::make_shared<test::ActionLog>();

  // A yes / no question.
  auto msg = std::make_shared<MsgDlg>();
  msg->setInfo("Bạn có muốn rời nhóm không? Mọi vật phẩm chưa nhận sẽ bị mất.",
               std::make_shared<Command>(mResources::t().YES, listener, 1),
               std::make_shared<Command>("", listener, 1),
               std::make_shared<Command>(mResources::t().NO, listener, 2));
  panels.push_back(panel([&](mGraphics& g) { msg->paint(g); }));

  // A password asked for in the one-field dialog, six characters typed.
  auto input = std::make_shared<InputDlg>();
  input->show("Nhập mật khẩu cấp 2 để mở khóa rương đồ",
              std::make_shared<Command>(mResources::t().OK, listener, 3), TField::kPassword);
  for (int code : {115, 101, 99, 114, 101, 116}) input->keyPress(code);
  for (int i = 0; i < 3; ++i) input->update();
  panels.push_back(panel([&](mGraphics& g) { input->paint(g); }));

  // The popup menu, the second entry highlighted, a long caption wrapped.
  auto menu = std::make_shared<Menu>();
  auto items = std::make_shared<CommandList>();
  for (const char* caption : {"Giao dịch", "Mời vào nhóm", "Kết bạn", "Thông tin"})
    items->addElement(std::make_shared<Command>(caption, listener, 4));
  menu->show(items);
  menu->menuSelectedItem = 1;
  panels.push_back(panel([&](mGraphics& g) { menu->paint(g); }));

  // The slot tabs of slot 3.
  GameMidlet::st().index = 2;
  auto tabs = std::make_shared<MenuDoiTab>();
  auto slots = std::make_shared<CommandList>();
  for (int k = 1; k <= 6; ++k)
    slots->addElement(std::make_shared<Command>("", 11000899, std::any(k)));
  tabs->show(slots);
  tabs->update();
  panels.push_back(panel([&](mGraphics& g) { tabs->paint(g); }));

  // The map banner over the busy box's spinner line.
  auto& box = InfoDlg::st();
  box.isShow = true;
  box.title = "Làng Tone";
  TileMap::st().mapName = "Làng Tone";
  box.subtitle = mResources::t().zoneLabel + " 3";
  box.delay = 30;
  panels.push_back(panel([&](mGraphics& g) {
    InfoDlg::paint(g);
    auto& b = InfoDlg::st();
    b.isLock = true;
    b.subtitle.clear();
    b.delay = 100;
    g.translate(0, 60);
    InfoDlg::paint(g);
    g.translate(0, -60);
    b.isLock = false;
  }));

  // The on-screen keyboard with Right held.
  auto pad = std::make_shared<KeyBoard>();
  c.px = pad->cellWidth * 2 + 10;
  c.py = pad->top + pad->cellHeight + 10;
  c.isPointerDown = true;
  pad->update();
  panels.push_back(panel([&](mGraphics& g) { pad->paint(g); }));
  test::setCanvasSize(kPanelW, kPanelH);

  // The sheet.
  ASSERT_EQ(panels.size(), static_cast<size_t>(kColumns * kRows));
  const std::string out =
      test::writeGallerySheet(panels, kPanelW, kPanelH, kColumns, "widgets.png");
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());

  // A few pixels that must be there: the message frame's panel, the keyboard's background and
  // held cell, the highlighted menu button differing from a plain one.
  EXPECT_TRUE(near(rgbAt(panels[0], kPanelW, 40, kPanelH - msg->h - 38 + 6), 0x632100));
  EXPECT_TRUE(near(rgbAt(panels[5], kPanelW, 5, kPanelH - 5), 0xE4F3FA));
  EXPECT_TRUE(near(
      rgbAt(panels[5], kPanelW, pad->cellWidth * 2 + 4, pad->top + pad->cellHeight + 4), 0xFAFB89));
  const int by = menu->menuY + 30;
  EXPECT_NE(rgbAt(panels[2], kPanelW, menu->menuX + 60 + 8, by),
            rgbAt(panels[2], kPanelW, menu->menuX + 8, by));
  EXPECT_EQ(input->tfInput->paintedText, "******");
}

}  // namespace
}  // namespace qel
