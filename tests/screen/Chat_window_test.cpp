// Chat and notices painted with the OpenGL backend at zoom 2 in a hidden window (run under
// xvfb-run): a speech bubble over the own character, the server-notice ticker, the personal
// notice strip and the open chat line in one panel, the message window on a private tab in the
// other; written as gallery/chat.png in the build tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kZoom = 2, kPanelW = 256, kPanelH = 240;
constexpr int kPixW = kPanelW * kZoom, kPixH = kPanelH * kZoom;
constexpr int kSky = 0x3C6E4A;

GlWindow& window() {
  static GlWindow* w = new GlWindow(
      {.width = kPixW, .height = kPixH, .title = "chat", .visible = false, .swapInterval = 0});
  return *w;
}

class ChatWindowTest : public test::WindowWorldTest {
 protected:
  ChatWindowTest() : WindowWorldTest(window, kZoom, kPanelW, kPanelH) {}
  void SetUp() override {
    WindowWorldTest::SetUp();
    mResources::setLanguage(0);
    GameCanvas::st().isTouch = true;
    Char& me = Char::gI();
    me.cName = "Kiếm";
    me.cx = 128;
    me.cy = 150;
    me.ch = 40;
  }
  // Whether the pixel at game point (x, y) of a panel is the colour 0xRRGGBB (within the
  // rounding of the colour's channels).
  static bool is(const std::vector<uint8_t>& p, int x, int y, int rgb) {
    const size_t i = (static_cast<size_t>(y * kZoom) * kPixW + static_cast<size_t>(x * kZoom)) * 4;
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[i + static_cast<size_t>(c)] - ((rgb >> (16 - 8 * c)) & 0xFF)) > 2)
        return false;
    return true;
  }
};

TEST_F(ChatWindowTest, GalleryOfTheChat) {
  std::shared_ptr<Char> me = Char::gIPtr();
  ChatPopup::addChatPopup("Xin chào cả nhà!", 100, me)->update();
  Info::addInfo("Bình: bán kiếm Hỏa Long giá tốt", 80, mFont::tahoma_7b_yellow());
  InfoMe::addNotice("Bạn nhận được 100 xu");
  for (int i = 0; i < 16; ++i) {
    Info::tick();
    InfoMe::tick();
  }
  ChatTextField& line = ChatTextField::gI();
  line.tfChat->width = kPanelW - 32;  // the window's width in game pixels, less 32
  line.tfChat->y = kPanelH - 35 - line.tfChat->height;
  line.startChat("Công cộng");
  line.tfChat->setText("Hẹn gặp ở Đà Nẵng");

  std::vector<std::vector<uint8_t>> panels;
  panels.push_back(test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) {
    g.setColor(kSky);
    g.fillRect(0, 0, kPanelW, kPanelH);
    for (const auto& e : Effect2::st().vEffect2.snapshot()) e->paint(g);
    Info::paint(g);
    g.setClip(0, 0, kPanelW, kPanelH);
    line.paint(g);
    InfoMe::paint(g);
  }));

  ChatManager& chat = ChatManager::gI();
  chat.addPrivateMessage("An", "An", "Chào bạn, tối nay đi săn boss không?");
  chat.addPrivateMessage("An", me->cName, "Đi chứ, c5 gặp ở làng");
  chat.currentTabIndex = chat.chatTabs.size() - 1;
  GameScr& scr = GameScr::gI();
  scr.openMessage();
  panels.push_back(test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) {
    g.setColor(kSky);
    g.fillRect(0, 0, kPanelW, kPanelH);
    scr.paintAlert(g);
    GameScr::resetTranslate(g);
    g.setClip(0, 0, kPanelW, kPanelH);
  }));

  const std::string out = test::writeGallerySheet(panels, kPixW, kPixH, 2, "chat.png");
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());
  // The ticker's black band at the top, the bubble's white box over the character, the strip's
  // frame near the bottom; the message window's frame where the popup stands.
  const auto& scene = panels[0];
  EXPECT_TRUE(is(scene, kPanelW - 4, 10, 0x000000));
  EXPECT_TRUE(is(scene, 128 - 100 / 2 + 2, 150 - 50 + 6 - 12 - 25 + 2, 0xFFFFFF));
  EXPECT_FALSE(is(scene, 84, kPanelH - 55, kSky));
  EXPECT_TRUE(is(scene, 40, 130, kSky));
  const GameScrState& s = GameScr::st();
  EXPECT_FALSE(is(panels[1], s.popupX + 3, s.popupY + s.popupH / 2, kSky));
  EXPECT_TRUE(is(panels[1], 2, 2, kSky));
}

}  // namespace
}  // namespace qel
