// The details panel of an item of 5,000 options in a hidden window (run under xvfb-run): with its
// own scroll at the top, in the middle and at the end, it draws the rows a panel tall enough to
// show every row draws at those places, no other, and counts them all; an option out of view that
// changes moves the rows after it. Drawn with the OpenGL backend too, the same with and without
// texture pages, and its text read back at each place.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fixture/ItemWindowsFixture.h"
#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "support/TestSupport.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"

namespace qel {
namespace {

namespace windows = test::windows;

constexpr int kW = 240, kH = 260, kOptions = 5'000;

GlWindow& window() {
  static GlWindow* w = new GlWindow(
      {.width = kW, .height = kH, .title = "details panel", .visible = false, .swapInterval = 0});
  return *w;
}

// A drawn text line: where it lies from the top of the panel's rows (scroll offset added back)
// and what it says.
using Row = std::tuple<int, int, std::string>;

class DetailsPanelScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window().makeCurrent();
    mFont::reload();
    GameCanvas::gI();
    GameCanvas::initGameCanvas();
    test::setCanvasSize(kW, kH);
    screen = std::make_shared<GameScr>();
    auto& s = GameScr::st();
    s.instance = screen;
    s.gW = kW;
    s.gH = kH;
    s.gW2 = kW / 2;
    s.gH2 = kH / 2;
    windows::seed();
    // Options of every kind of line, some long enough to take two or three rows, the hidden
    // options' header and the level row among them.
    item = windows::detailedWeapon();
    item->upgrade = 15;
    item->options = std::make_shared<ItemOptions>();
    for (int i = 0; i < kOptions; ++i) {
      const bool wide = i % 7 == 3;
      windows::addOption(*item, 200 + i % 120, 1000 + i, i % 12,
                         wide ? "Chỉ số rất dài của món đồ này, tăng thêm # điểm cho mọi đòn đánh"
                              : "Chỉ số # của món đồ");
    }
    windows::closeAll();
    GameScr::gI().infoItem = item;
    s.inforW = s.inforH = 120;
    s.isPaintItemInfo = true;
    s.indexRow = 0;
    // A small screen: the panel sits over the bag and widens to its longest line.
    GameCanvas::st().isTouchControlLargeScreen = false;
  }

  // The textures this window's context made go with the test.
  void TearDown() override {
    Graphics::clearCache();
    Image::clearCachesForTests();
  }

  // The panel's text lines of one paint (recorded) at the scroll offset, and the row count.
  std::set<Row> rows(int cmy, int* counted = nullptr) {
    auto& s = GameScr::st();
    Scroll& scr = *s.scrInfo;
    scr.cmy = scr.cmtoY = cmy;
    RecordingBatch rec(kW, kH);
    Graphics context(&rec);
    mGraphics g(&context);
    rec.begin();
    screen->paintItemInfo(g);
    rec.end();
    if (counted) *counted = s.indexRowMax;
    std::set<Row> out;
    for (const Recorded& r : rec.items)
      if (r.kind == Recorded::Kind::text)
        out.insert(
            {static_cast<int>(r.x) - s.inforX, static_cast<int>(r.y) + cmy - s.inforY, r.text});
    return out;
  }

  // Every row of the panel: the same panel made tall enough to show them all at once.
  std::set<Row> allRows(int* counted) {
    auto& s = GameScr::st();
    test::setCanvasSize(kW, 100'000);
    const int height = s.inforH;
    s.inforH = 99'000;
    rows(0);  // the panel settles its width first
    std::set<Row> all = rows(0, counted);
    s.inforH = height;
    test::setCanvasSize(kW, kH);
    return all;
  }

  // The rows at the scroll offset are those of every row that lie in view, and the count is
  // every row's.
  void expectRowsAt(int cmy, const std::set<Row>& all, int allCounted) {
    int counted = 0;
    const std::set<Row> shown = rows(cmy, &counted);
    EXPECT_EQ(counted, allCounted);
    const auto& s = GameScr::st();
    // The rows wholly inside the panel's view, below its header lines.
    const int top = cmy + 2, bottom = cmy + s.inforH - 2 - 12;
    int inView = 0;
    for (const Row& r : all) {
      const int y = std::get<1>(r);
      const bool drawn = shown.count(r) > 0;
      if (y >= top && y <= bottom) {
        ++inView;
        EXPECT_TRUE(drawn) << "not drawn: " << std::get<2>(r) << " at " << y;
      }
    }
    EXPECT_GT(inView, 5);
    for (const Row& r : shown) {
      EXPECT_TRUE(all.count(r) > 0)
          << "drawn, not a row: " << std::get<2>(r) << " at " << std::get<1>(r);
      EXPECT_TRUE(std::get<1>(r) >= cmy - 3 * 12 && std::get<1>(r) <= cmy + s.inforH + 2 * 12)
          << "drawn far out of view: " << std::get<2>(r) << " at " << std::get<1>(r);
    }
  }

  // The panel's box in a picture read back (RGBA rows from the top): its fill, the colour most
  // of its pixels have, and the rows of pixels inside its frame that hold letters (pixels of
  // another colour).
  struct PanelPixels {
    std::vector<uint8_t> box;  // the pixels inside its frame
    uint32_t fill = 0;
    double fillShare = 0;
    int rows = 0, letterRows = 0;
  };
  static PanelPixels panelPixels(const std::vector<uint8_t>& picture) {
    const auto& s = GameScr::st();
    constexpr int kFrame = 4;
    const int x0 = s.inforX + kFrame, x1 = s.inforX + s.inforW - kFrame;
    const int y0 = s.inforY + kFrame, y1 = s.inforY + s.inforH - kFrame;
    PanelPixels out;
    if (x0 < 0 || y0 < 0 || x1 > kW || y1 > kH || x1 <= x0 || y1 <= y0) return out;
    auto at = [&](int x, int y) {
      const uint8_t* p = &picture[(static_cast<size_t>(y) * kW + x) * 4];
      return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | 0xFF;
    };
    std::map<uint32_t, int> colours;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        ++colours[at(x, y)];
        for (int k = 0; k < 4; ++k)
          out.box.push_back(picture[(static_cast<size_t>(y) * kW + x) * 4 + k]);
      }
    int most = 0;
    for (const auto& [colour, n] : colours)
      if (n > most) most = n, out.fill = colour;
    out.fillShare = static_cast<double>(most) / ((x1 - x0) * (y1 - y0));
    out.rows = y1 - y0;
    for (int y = y0; y < y1; ++y) {
      int letters = 0;
      for (int x = x0; x < x1; ++x) letters += at(x, y) != out.fill ? 1 : 0;
      out.letterRows += letters >= 2 ? 1 : 0;
    }
    return out;
  }

  Slot slot{0};
  SlotScope scope{slot};
  test::ZoomScope zoom{1};
  std::shared_ptr<GameScr> screen;
  std::shared_ptr<Item> item;
};

TEST_F(DetailsPanelScrollTest, TheRowsInViewAtTheTopTheMiddleAndTheEndOfFiveThousandOptions) {
  int counted = 0;
  const std::set<Row> all = allRows(&counted);
  ASSERT_GT(counted, kOptions);
  // The scroll's reach, as the panel sets it.
  rows(0);
  const int end = GameScr::st().scrInfo->cmyLim;
  ASSERT_GT(end, kOptions * 12);
  for (const int cmy : {0, end / 2, end / 2 + 7, end}) {
    SCOPED_TRACE("scrolled to " + std::to_string(cmy));
    expectRowsAt(cmy, all, counted);
  }
  // An option far above the view takes more rows from the next frame: the rows after it move
  // down, and the count grows.
  expectRowsAt(end, all, counted);
  item->options->elementAt(10)->optionTemplate = std::make_shared<ItemOptionTemplate>(
      210,
      "Chỉ số dài hơn mọi chỉ số khác của món đồ, tăng thêm # điểm cho mọi đòn đánh "
      "của người mang nó trong mọi trận",
      0);
  int now = 0;
  const std::set<Row> moved = allRows(&now);
  EXPECT_GT(now, counted);
  for (const int cmy : {0, end / 2, end}) {
    SCOPED_TRACE("after the change, scrolled to " + std::to_string(cmy));
    expectRowsAt(cmy, moved, now);
  }
}

TEST_F(DetailsPanelScrollTest, ThePanelDrawsTheSameWithAndWithoutPages) {
  rows(0);
  const int end = GameScr::st().scrInfo->cmyLim;
  std::vector<std::vector<uint8_t>> boxes;
  for (const int cmy : {0, end / 2, end}) {
    SCOPED_TRACE("scrolled to " + std::to_string(cmy));
    const std::vector<uint8_t> shown = test::glPanel(window(), kW, kH, [&](mGraphics& g) {
      GameScr::st().scrInfo->cmy = GameScr::st().scrInfo->cmtoY = cmy;
      screen->paintItemInfo(g);
    });
    // The panel is painted, filled, with a line of text on most of its rows of pixels, and the
    // text is another at each place.
    const PanelPixels panel = panelPixels(shown);
    EXPECT_NE(panel.fill & 0xFFFFFF00u, 0u) << "the panel's box is not filled";
    EXPECT_GT(panel.fillShare, 0.5);
    EXPECT_GT(panel.letterRows, panel.rows / 2) << "of " << panel.rows;
    for (const auto& before : boxes) EXPECT_NE(panel.box, before);
    boxes.push_back(panel.box);
  }
}

// On a large touch screen with a window open, the placeholder box and its hint lie beside the
// window, where the details frame goes: under a frame that covers them they are not painted, and
// the panel reads back the same as the placeholder painted with the panel over it; a frame moved
// off the box (kept 2 pixels inside the view) leaves the placeholder painted. Zoom 1 and 2.
TEST_F(DetailsPanelScrollTest, OnALargeTouchScreenThePlaceholderUnderThePanelIsNotPainted) {
  auto& s = GameScr::st();
  auto& c = GameCanvas::st();
  c.isTouch = c.isTouchControlLargeScreen = true;
  s.isPaintStack = true;
  c.gameTick = 1;  // the stars do not blink: every paint the same
  const std::string_view hint = mResources::t().selectItemHint;
  struct Case {
    int zoom, popupX;
    bool covered;
  } cases[] = {{1, -160, true}, {1, -180, false}, {2, -160, true}, {2, -180, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE("zoom " + std::to_string(k.zoom) + ", window at " + std::to_string(k.popupX));
    test::ZoomScope zoomed{k.zoom};
    mFont::reload();
    s.popupX = k.popupX, s.popupY = 10, s.popupW = 310, s.popupH = 200;
    auto paint = [&](mGraphics& g) { screen->paintItemInfo(g); };
    bool hinted = false;
    for (const Row& r : rows(0))
      hinted = hinted || hint.substr(0, std::get<2>(r).size()) == std::get<2>(r);
    EXPECT_EQ(hinted, !k.covered);
    const std::vector<uint8_t> alone = test::glPanel(window(), kW, kH, paint);
    const std::vector<uint8_t> over = test::glPanel(window(), kW, kH, [&](mGraphics& g) {
      s.isPaintItemInfo = false;  // the placeholder alone
      screen->paintItemInfo(g);
      s.isPaintItemInfo = true;
      screen->paintItemInfo(g);
    });
    size_t first = 0;
    EXPECT_EQ(test::differingPixels(alone, over, first), 0u) << "first at pixel " << first;
  }
  s.isPaintStack = false;
  c.isTouch = c.isTouchControlLargeScreen = false;
  mFont::reload();
}

}  // namespace
}  // namespace qel
