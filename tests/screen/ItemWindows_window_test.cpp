// The gallery of the item windows, drawn with the OpenGL backend in a hidden window (run under
// xvfb-run) at zoom 1 and zoom 2 from the item windows' fixture, with the scripted server's
// stand-in icons put into the slot's small images and the stand-in art of the resource tree;
// written as gallery/windows_items_z1.png and windows_items_z2.png in the build tree, with a few
// colours of each window read back (the details panel's frame over the bag, the alert's red and
// green rows, the personal panel's tabs). Windows join by the fixture's list and the checks below.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixture/ItemWindowsFixture.h"
#include "host/GameCanvas.h"
#include "peer/DataRoad.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "support/TestSupport.h"
#include "ui/Scroll.h"
#include "world/Char.h"
#include "world/Party.h"

namespace qel {
namespace {

namespace windows = test::windows;

constexpr int kPanelW = 240, kPanelH = 260, kColumns = 4, kMaxZoom = 2;

GlWindow& window() {
  static GlWindow* w = new GlWindow({.width = kPanelW * kMaxZoom,
                                     .height = kPanelH * kMaxZoom,
                                     .title = "item windows",
                                     .visible = false,
                                     .swapInterval = 0});
  return *w;
}

// A panel's pixels at a game point, and whether a colour is anywhere in it.
struct Panel {
  std::vector<uint8_t> px;
  int z = 1;
  uint32_t at(int gx, int gy) const {
    const size_t i = (static_cast<size_t>(gy * z) * kPanelW * z + static_cast<size_t>(gx * z)) * 4;
    return static_cast<uint32_t>(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  }
  bool has(uint32_t rgb) const {
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      if (near(static_cast<uint32_t>(px[i] << 16 | px[i + 1] << 8 | px[i + 2]), rgb)) return true;
    return false;
  }
  static bool near(uint32_t a, uint32_t b) {
    for (int s : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > 3)
        return false;
    return true;
  }
};

// Colours each window shows somewhere: its backdrop, panels, rows and icons.
const std::map<std::string, std::vector<uint32_t>>& colours() {
  static const std::map<std::string, std::vector<uint32_t>> m = {
      {"bag", {0x001919, 0x002F33, 0x66000A, 0x092B09}},
      {"medicine shop", {0x001919, 0x002F33, 0xBB6611}},
      {"bound medicine shop", {0x001919, 0x002F33}},
      {"food shop", {0x001919, 0x002F33}},
      {"bound food shop, waiting", {0x001919, 0x642200}},
      {"online shop", {0x001919, 0x002F33}},
      {"box", {0x001919, 0xBB6611}},
      {"gem roasting", {0x662200, 0xCC9933}},
      {"gem extraction", {0x662200, 0xCC9933}},
      {"consignment sale", {0x662200, 0xCC9933}},
      {"auction", {0x001919, 0x642200, 0x923200, 0xD49960}},
      {"details of a +12 weapon", {0x001919, 0xCF9F38, 0x642200}},
      {"details of a shop good", {0x001919, 0xCF9F38, 0x642200}},
      {"details of a mount part", {0x001919, 0xCF9F38, 0x642200}},
      {"alert", {}},
      {"party", {0x001919, 0x642200, 0x923200, 0xD49960}},
      {"find party", {0x001919, 0x642200, 0x923200}},
      {"friends", {0x001919, 0x642200, 0x923200}},
      {"zone list", {0x001919, 0xBB6611}},
      {"zone players", {0x001919, 0x642200, 0x923200}},
      {"versus list", {0x001919, 0x642200, 0x923200}},
      {"ranking", {0x001919, 0x642200, 0x923200}},
      {"panel skills", {0xE84F00, 0xBB6611}},
      {"panel potential", {0x3C1400, 0xE84F00}},
      {"panel equipment", {0xCF9F38}},
      {"panel equipment page 2", {0xCF9F38}},
      {"panel mount", {0x642200, 0x001919, 0x05AD0D, 0xFF0000}},
      {"panel beast", {0x642200, 0x001919}},
      {"panel Menh Cach", {0x642200, 0x001919}},
      {"upgrade", {0x000000, 0x002F33, 0xBB6611, 0x0A300A, 0x331200}},
      {"breakthrough", {0x000000, 0x002F33, 0xBB6611}},
      {"refine", {0x001919, 0x002F33, 0xBB6611}},
      {"stone training", {0x455555, 0xBB6611}},
      {"conversion", {0x000000, 0x002F33, 0xBB6611, 0x0A300A}},
      {"gem leveling", {0x001919, 0x002F33, 0x00FF00, 0x069226}},
      {"socketing", {0x001919, 0x002F33, 0xBB6611}},
      {"crafting", {0x001919, 0x002F33, 0xBB6611}},
      {"hand-in", {0x001919, 0x002F33, 0xBB6611}},
      {"clan info", {0x001919, 0xBB6611, 0x9C6531}},
      {"clan members", {0x001919, 0x642200, 0x923200, 0xD49960}},
      {"clan warehouse", {0x001919}},
      {"clan statistic", {}},
      {"clan beasts", {0x001919, 0xCF9F38, 0x05AD0D, 0x263E06, 0xBB6611}},
      {"task main quest", {}},
      {"task orders", {}},
      {"trade, both locked", {0x03382A, 0x002F33, 0xBB6611}},
      {"auto-play settings", {0x3C1400, 0x923200}},
      {"lucky draw", {0xFF0000}},
      {"cards before a flip", {0x3C1400, 0x993300, 0xCF9F38}},
      {"cards after a flip", {0x001919, 0x993300}},
  };
  return m;
}

// One zoom's slot, canvas and pictures, and its sheet of every window.
std::vector<Panel> sheet(int z) {
  test::ZoomScope zoom(z);
  Slot slot(0);
  SlotScope scope(slot);
  window().makeCurrent();
  mFont::reload();
  GameCanvas::gI();
  GameCanvas::initGameCanvas();
  test::setCanvasSize(kPanelW, kPanelH);
  auto screen = std::make_shared<GameScr>();
  auto& s = GameScr::st();
  s.instance = screen;
  s.gW = kPanelW;
  s.gH = kPanelH;
  s.gW2 = kPanelW / 2;  // the popups and the panel's character preview centre on the view
  s.gH2 = kPanelH / 2;
  windows::seed();
  // The scripted server's stand-in icons at this zoom: the empty cell, the tab arrow, the stars
  // of the details panel, the row marker and every item icon of the fixture.
  std::vector<int> pictures = {154, 989, 942, 647, 1214, 1215, 1216, 1217, 1414};
  for (int id = 1692; id <= 1697; ++id) pictures.push_back(id);
  for (int k = 0; k <= 6; ++k) pictures.push_back(Party::classIcon(k));
  for (int id = 625; id <= 642; ++id) pictures.push_back(id);
  for (int id : pictures)
    RMS::saveRMS(std::to_string(id), [&] {
      const peer::Buf b = peer::standInIconPicture(id, z);
      return Bytes(b.begin(), b.end());
    }());
  for (int id = windows::kIconBase; id < windows::kIconBase + 500; ++id) {
    const peer::Buf b = peer::standInIconPicture(id, z);
    RMS::saveRMS(std::to_string(id), Bytes(b.begin(), b.end()));
  }
  std::vector<Panel> panels;
  for (const windows::Window& w : windows::list()) {
    w.open();
    // The canvas of 240 pixels is a small screen for the details panel, which sits over the
    // bag; the other windows keep the layout the window's size chose.
    const bool large = GameCanvas::st().isTouchControlLargeScreen;
    if (w.name.starts_with("details")) GameCanvas::st().isTouchControlLargeScreen = false;
    auto paint = [&](mGraphics& g) {
      GameCanvas::st().gameTick = 0;
      g.setColor(0x2E4A66);
      g.fillRect(0, 0, kPanelW, kPanelH);
      screen->paintAlert(g);
      screen->paintWindows(g);
      GameScr::resetTranslate(g);
      screen->paintVXMM(g);
      GameScr::resetTranslate(g);
    };
    // Twice: the first paint reads the icon records, the second draws them.
    test::glPanel(window(), kPanelW * z, kPanelH * z, paint);
    panels.push_back({test::glPanel(window(), kPanelW * z, kPanelH * z, paint), z});
    GameCanvas::st().isTouchControlLargeScreen = large;
    const Panel& p = panels.back();
    for (uint32_t rgb : colours().at(w.name))
      EXPECT_TRUE(p.has(rgb)) << w.name << " at zoom " << z << ": no " << std::hex << rgb;
    if (w.name == "panel equipment") {
      // The preview frame's left side, and the white focus outline of the first bottom cell.
      const int X = s.popupX, Y = s.popupY, a = s.indexSize - 2;
      EXPECT_TRUE(Panel::near(p.at(X + 33, Y + 60), 0xCF9F38)) << std::hex << p.at(X + 33, Y + 60);
      EXPECT_TRUE(Panel::near(p.at(X + 4, Y + 35 + 5 * a + 10), 0xFEFEFE))
          << std::hex << p.at(X + 4, Y + 35 + 5 * a + 10);
    }
    if (w.name == "clan info") {
      // Cell 0 lit and framed, cell 1 focused in white.
      const int X = s.popupX, Y = s.popupY;
      EXPECT_TRUE(Panel::near(p.at(X + 18, Y + 40), 0xBB6611)) << std::hex << p.at(X + 18, Y + 40);
      EXPECT_TRUE(Panel::near(p.at(X + 19, Y + 33), 0x001919)) << std::hex << p.at(X + 19, Y + 33);
      EXPECT_TRUE(Panel::near(p.at(X + 46, Y + 40), 0xFEFEFE)) << std::hex << p.at(X + 46, Y + 40);
    }
    if (w.name == "clan members") {
      // Row 0 plain with its light outline, row 1 selected.
      const int X = s.popupX, Y = s.popupY;
      EXPECT_TRUE(Panel::near(p.at(X + 160, Y + 50), 0x642200))
          << std::hex << p.at(X + 160, Y + 50);
      EXPECT_TRUE(Panel::near(p.at(X + 7, Y + 50), 0xD49960)) << std::hex << p.at(X + 7, Y + 50);
      EXPECT_TRUE(Panel::near(p.at(X + 160, Y + 92), 0x923200))
          << std::hex << p.at(X + 160, Y + 92);
      EXPECT_TRUE(Panel::near(p.at(X + 7, Y + 92), 0xFEFEFE)) << std::hex << p.at(X + 7, Y + 92);
    }
    if (w.name == "upgrade") {
      // The preview slot on the background of the level above the item's.
      const int x = s.popupX + 100 + 3, y = s.popupY + 31 + 3;
      EXPECT_TRUE(Panel::near(p.at(x, y), 0x331200)) << std::hex << p.at(x, y);
    }
    if (w.name == "gem leveling") {
      // The bar: 24 pixels of the gem's own experience, then 18 of what the feed gems add.
      const int x = s.popupX + 109, y = s.popupY + 53;
      EXPECT_TRUE(Panel::near(p.at(x + 1, y), 0x00FF00)) << std::hex << p.at(x + 1, y);
      EXPECT_TRUE(Panel::near(p.at(x + 25, y), 0x069226)) << std::hex << p.at(x + 25, y);
      EXPECT_TRUE(Panel::near(p.at(x + 43, y), 0x000000)) << std::hex << p.at(x + 43, y);
    }
    if (w.name == "alert") {
      // The first row red ("c4"), the second green ("c9"): a pixel of each in its band.
      // (The fonts' edges blend into the panel: a pixel counts by its strongest channel.)
      auto red = [](uint32_t c) {
        return (c >> 16 & 0xFF) >= 0xC0 && (c >> 8 & 0xFF) <= 0x60 && (c & 0xFF) <= 0x60;
      };
      auto green = [](uint32_t c) {
        return (c >> 8 & 0xFF) >= 0xA0 && (c >> 16 & 0xFF) <= 0x90 && (c & 0xFF) <= 0x60;
      };
      auto inRow = [&](int row, const std::function<bool(uint32_t)>& colour) {
        const int top = s.ystart + 12 * (row + 1);
        for (int gy = top; gy < top + 12; ++gy)
          for (int gx = s.xstart + 5; gx < s.xstart + 85; ++gx)
            if (colour(p.at(gx, gy))) return true;
        return false;
      };
      EXPECT_TRUE(inRow(0, red)) << "zoom " << z;
      EXPECT_TRUE(inRow(1, green)) << "zoom " << z;
      EXPECT_FALSE(inRow(0, green)) << "zoom " << z;
      continue;
    }
    if (w.name == "party") {
      // Row 0, the selected one, in its fill inside the white outline.
      EXPECT_TRUE(Panel::near(p.at(s.xstart + 4, s.ystart + 4), 0x923200))
          << std::hex << p.at(s.xstart + 4, s.ystart + 4);
      EXPECT_TRUE(Panel::near(p.at(s.xstart + 4, s.ystart + 28 + 4), 0x642200))
          << std::hex << p.at(s.xstart + 4, s.ystart + 28 + 4);
      continue;
    }
    if (w.name == "zone list") {
      // The number of a zone of 20 or more in its cell, in red.
      int zone = -1;
      for (size_t k = 0; k < s.zones.size() && zone < 0; ++k)
        if (s.zones[k] >= 20) zone = static_cast<int>(k);
      EXPECT_GE(zone, 0);
      const int cx = s.xstart + zone % 6 * 28, cy = s.ystart + zone / 6 * 28;
      bool red = false;
      for (int gy = cy + 4; gy < cy + 20; ++gy)
        for (int gx = cx + 6; gx < cx + 22; ++gx) {
          const uint32_t c = p.at(gx, gy);
          red |= (c >> 16 & 0xFF) >= 0xC0 && (c >> 8 & 0xFF) <= 0x60 && (c & 0xFF) <= 0x60;
        }
      EXPECT_TRUE(red) << "zone " << zone << " at zoom " << z;
      continue;
    }
    if (w.name != "bag") continue;
    // A +16 cell's background, a locked and an unlocked plain cell, the selection's outline.
    auto cell = [&](int slotIndex) {
      return std::make_pair(s.xstart + slotIndex % 6 * 28, s.ystart + slotIndex / 6 * 28);
    };
    auto [x16, y16] = cell(windows::kPlus16Slot);
    EXPECT_TRUE(Panel::near(p.at(x16 + 3, y16 + 3), 0x66000A))
        << std::hex << p.at(x16 + 3, y16 + 3);
    auto [xl, yl] = cell(windows::kLockedSlot);
    EXPECT_TRUE(Panel::near(p.at(xl + 3, yl + 3), 0x001919)) << std::hex << p.at(xl + 3, yl + 3);
    auto [x0, y0] = cell(0);
    EXPECT_TRUE(Panel::near(p.at(x0 + 3, y0 + 3), 0x002F33)) << std::hex << p.at(x0 + 3, y0 + 3);
    auto [xs, ys] = cell(s.indexSelect);
    EXPECT_TRUE(Panel::near(p.at(xs, ys + 10), 0xFEFEFE)) << std::hex << p.at(xs, ys + 10);
  }
  const std::string name = "windows_items_z" + std::to_string(z) + ".png";
  std::vector<std::vector<uint8_t>> pixels;
  for (const Panel& p : panels) pixels.push_back(p.px);
  const std::string out = test::writeGallerySheet(pixels, kPanelW * z, kPanelH * z, kColumns, name);
  EXPECT_FALSE(out.empty()) << name;
  std::printf("%s\n", out.c_str());
  Graphics::clearCache();
  Image::clearCachesForTests();
  return panels;
}

// A test for each zoom, each in a process of its own: the two sheets in one test take more than
// a test's time under the thread sanitizer on a loaded machine.
class ItemWindowsGallery : public ::testing::TestWithParam<int> {};

TEST_P(ItemWindowsGallery, EveryItemWindowAtItsZoom) {
  test::TempHome home;
  ManualClockScope clock;
  EXPECT_EQ(sheet(GetParam()).size(), windows::list().size());
}

INSTANTIATE_TEST_SUITE_P(Zooms, ItemWindowsGallery, ::testing::Values(1, 2));

}  // namespace
}  // namespace qel
