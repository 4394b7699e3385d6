// Texture pages with the OpenGL backend in a real window (run under xvfb-run), pixels read back:
// pictures at the edges of a page and the rows of a column kept in bands show only their own
// texels whatever the scale and offset, and icons that arrive from the server and are dropped
// fill and free pages while every icon shown stays right.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Slot.h"
#include "render/GlBatchTest.h"
#include "render/MyImage.h"
#include "render/RenderTestSupport.h"
#include "render/Texture.h"
#include "render/TexturePages.h"
#include "render/mGraphics.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

// 0xRRGGBB of picture i: distinct for every i below 3375, never black.
uint32_t colourOf(int i) {
  auto channel = [](int v) { return static_cast<uint32_t>(16 + v % 15 * 16); };
  return channel(i) << 16 | channel(i / 15) << 8 | channel(i / 225);
}

Pixmap solid(int w, int h, uint32_t rgb) {
  Pixmap p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.setPixel(x, y, rgb << 8 | 0xFF);
  return p;
}

// A picture whose texel (x, y) has the colour of picture y * w + x.
Pixmap texelColours(int w, int h) {
  Pixmap p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.setPixel(x, y, colourOf(y * w + x) << 8 | 0xFF);
  return p;
}

class PagesWindowTest : public test::GlBatchTest<256> {
 protected:
  void beginFrame() {
    if (batch->isDrawing()) batch->end();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->begin();
  }
  // Ends the frame; the colours (0xRRGGBB) of the pixels drawn, and how many of each.
  std::map<uint32_t, int> colours() {
    batch->end();
    glFinish();
    std::map<uint32_t, int> seen;
    auto px = window().readPixels(0, 0, kSize, kSize);
    for (size_t i = 0; i < px.size(); i += 4) {
      uint32_t rgb = uint32_t{px[i]} << 16 | uint32_t{px[i + 1]} << 8 | px[i + 2];
      if (rgb != 0) ++seen[rgb];
    }
    return seen;
  }
};

// Pictures of 256 x 256 until a page is full and another begun; every one that touches an edge
// of its page, drawn by its edge columns and rows magnified, turned, mirrored and at half-pixel
// offsets, shows its own colour alone.
TEST_F(PagesWindowTest, PicturesAtThePageEdgesShowNoNeighbour) {
  std::vector<std::shared_ptr<Texture>> pictures;
  TexturePages::collect();
  int pages = -1;
  for (int i = 0; i < 200; ++i) {
    pictures.push_back(Texture::picture(solid(256, 256, colourOf(i))));
    ASSERT_TRUE(pictures.back()->onPage());
    const int now = TexturePages::pageCount();
    if (pages >= 0 && now > pages) break;  // the next page's first picture: at its top-left corner
    pages = now;
  }
  int edges = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Texture& t = *pictures[i];
    const Texture::Placement at = t.placement(0, 1);
    const int side = at.sheet->width();
    const bool left = at.x == 0, top = at.y == 0, right = at.x + 256 == side,
               bottom = at.y + 256 == side;
    if (!left && !top && !right && !bottom) continue;
    ++edges;
    SCOPED_TRACE("picture " + std::to_string(i) + " at " + std::to_string(at.x) + "," +
                 std::to_string(at.y));
    struct Draw {
      int srcX, srcY, srcW, srcH;
      float x, y, scale, rotation;
      bool flipX;
    } draws[] = {
        {0, 0, 20, 20, 3.5f, 4.5f, 1.5f, 0, false},           // top-left corner
        {236, 0, 20, 20, 60.25f, 3.75f, 2.25f, 0, true},      // top-right, mirrored
        {0, 236, 20, 20, 120.5f, 10.5f, 1.75f, 90, false},    // bottom-left, turned
        {236, 236, 20, 20, 200.5f, 60.5f, 2.5f, 180, false},  // bottom-right, turned
        {255, 0, 1, 256, 10.5f, 100.25f, 0.6f, 0, false},     // the last column, shrunk
        {0, 255, 256, 1, 30.5f, 240.5f, 0.8f, 0, true},       // the last row
    };
    beginFrame();
    for (const Draw& d : draws)
      batch->draw(pictures[i], d.x, d.y, 0, 0, static_cast<float>(d.srcW),
                  static_cast<float>(d.srcH), d.scale, d.scale, d.rotation, d.srcX, d.srcY, d.srcW,
                  d.srcH, d.flipX, true);
    auto seen = colours();
    ASSERT_EQ(seen.size(), 1u) << "bled: " << std::hex
                               << (seen.size() > 1 ? std::next(seen.begin())->first : 0);
    EXPECT_EQ(seen.begin()->first, colourOf(static_cast<int>(i)));
  }
  EXPECT_GE(edges, 8);
}

// Frames of a strip drawn scaled, mirrored and at fractions of a pixel, where pixel centres fall
// on texel edges: with pages and with textures of their own, every pixel shows the texel under
// its centre (the one that starts there, at an edge), never a neighbouring texel or frame.
TEST_F(PagesWindowTest, ScaledFramesShowTheTexelUnderEachPixelCentreBothWays) {
  constexpr int kW = 32, kFrame = 32, kFrames = 3;
  Pixmap strip(kW, kFrame * kFrames);  // every texel its own colour
  for (int y = 0; y < strip.height; ++y)
    for (int x = 0; x < kW; ++x) strip.setPixel(x, y, colourOf(y * kW + x) << 8 | 0xFF);
  auto t = Texture::picture(strip);
  ASSERT_TRUE(t->onPage());
  // Corner and scale in tenths of a pixel, so that the texel under a centre is exact.
  struct Case {
    const char* name;
    int frame, x10, y10, scale10;
    bool flipX;
  } cases[] = {
      {"a cell's icon shrunk to nine tenths", 0, 356, 896, 9, false},
      {"the same at zoom 2", 1, 512, 1272, 18, false},
      {"unscaled half a pixel off: every centre on an edge", 1, 105, 105, 10, false},
      {"halved: every centre on an edge", 2, 30, 40, 5, false},
      {"three halves, mirrored", 1, 1500, 30, 15, true},
      {"doubled half a pixel off", 2, 1005, 1505, 20, false},
  };
  auto texelAt = [](int pixel, int corner10, int scale10, int size, bool flip) {
    // (centre - corner) / scale = n / d; -1 when the centre is on or past an edge of the quad.
    const int n = 10 * pixel + 5 - corner10, d = scale10;
    if (n <= 0 || n >= size * d) return -1;
    return flip ? size - (n + d - 1) / d : n / d;
  };
  for (const bool pages : {true, false}) {
    TexturePages::setEnabled(pages);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (pages ? ", pages" : ", own texture"));
      beginFrame();
      const float s = static_cast<float>(c.scale10) / 10;
      batch->draw(t, static_cast<float>(c.x10) / 10, static_cast<float>(c.y10) / 10, 0, 0, kW,
                  kFrame, s, s, 0, 0, c.frame * kFrame, kW, kFrame, c.flipX, true);
      batch->end();
      glFinish();
      const auto px = window().readPixels(0, 0, kSize, kSize);
      int wrong = 0;
      for (int py = 0; py < kSize; ++py) {
        const int row = texelAt(py, c.y10, c.scale10, kFrame, false);
        if (row < 0) continue;
        for (int pxX = 0; pxX < kSize; ++pxX) {
          const int col = texelAt(pxX, c.x10, c.scale10, kW, c.flipX);
          if (col < 0) continue;
          const size_t i = (static_cast<size_t>(py) * kSize + pxX) * 4;
          const uint32_t rgb = uint32_t{px[i]} << 16 | uint32_t{px[i + 1]} << 8 | px[i + 2];
          const uint32_t want = colourOf((c.frame * kFrame + row) * kW + col);
          if (rgb != want && wrong++ < 3)
            ADD_FAILURE() << "pixel " << pxX << "," << py << " shows " << std::hex << rgb
                          << " for texel " << std::dec << col << "," << row << " (" << std::hex
                          << want << ")";
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
  TexturePages::setEnabled(true);
}

// Quads of a strip at whole-texel scale (whole pixels, whole texels, a whole number of pixels a
// texel, mirrored or turned by right angles), one-texel regions stretched at any angle and offset,
// and quads past the largest whole scale the batch samples where centres fall, all in one frame:
// with pages and with textures of their own, every pixel shows the texel under its centre.
TEST_F(PagesWindowTest, WholeTexelQuadsAmongScaledOnesShowTheTexelUnderEachPixelCentre) {
  constexpr int kW = 32, kFrame = 32, kFrames = 3;
  auto t = Texture::picture(texelColours(kW, kFrame * kFrames));
  ASSERT_TRUE(t->onPage());
  struct Case {
    const char* name;
    float x, y, scale, rotation;
    int srcX, srcY, srcW, srcH;
    bool flipX;
  } cases[] = {
      {"unscaled", 2, 3, 1, 0, 0, 0, 32, 32, false},
      {"doubled, mirrored", 40, 3, 2, 0, 0, 32, 32, 32, true},
      {"tripled, turned a right angle", 200, 2, 3, 90, 8, 64, 16, 16, false},
      {"turned about, doubled", 250, 110, 2, 180, 4, 4, 20, 20, true},
      {"a 2 x 2 region sixteen times", 2, 110, 16, 0, 10, 70, 2, 2, false},
      {"a 2 x 2 region seventeen times", 40, 110, 17, 0, 11, 71, 2, 2, true},
      {"one texel, at a slant and off the pixels", 100.3f, 112.6f, 9.5f, 30, 5, 40, 1, 1, false},
      {"a column of one texel, four pixels wide", 80, 150, 4, 0, 30, 0, 1, 24, false},
      {"shrunk to nine tenths among them", 150, 200, 0.9f, 0, 0, 0, 32, 32, false},
  };
  // The quad of a case (no two overlap) and the texel under a pixel centre of it (none off the
  // quad or on its edge; a centre on a texel edge takes the texel that starts there).
  auto quadOf = [&](const Case& c) {
    const float invW = 1.0f / kW, invH = 1.0f / (kFrame * kFrames);
    float u = c.srcX * invW, u2 = (c.srcX + c.srcW) * invW;
    if (c.flipX) std::swap(u, u2);
    return SpriteBatch::quad(c.x, c.y, 0, 0, static_cast<float>(c.srcW), static_cast<float>(c.srcH),
                             c.scale, c.scale, c.rotation, u, c.srcY * invH, u2,
                             (c.srcY + c.srcH) * invH);
  };
  auto texelAt = [](const std::array<Vertex, 4>& q, double px, double py, int& col, int& row) {
    const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, bx = q[3].x - q[0].x,
                 by = q[3].y - q[0].y, det = ax * by - ay * bx;
    const double dx = px - q[0].x, dy = py - q[0].y;
    const double a = (dx * by - dy * bx) / det, b = (ax * dy - ay * dx) / det;
    constexpr double kEdge = 1e-4;
    if (!(a > kEdge && a < 1 - kEdge && b > kEdge && b < 1 - kEdge)) return false;
    const double u = q[0].u + a * (q[1].u - q[0].u) + b * (q[3].u - q[0].u);
    const double v = q[0].v + a * (q[1].v - q[0].v) + b * (q[3].v - q[0].v);
    col = static_cast<int>(std::floor(u * kW + 1e-3));
    row = static_cast<int>(std::floor(v * kFrame * kFrames + 1e-3));
    return true;
  };
  for (const bool pages : {true, false}) {
    TexturePages::setEnabled(pages);
    SCOPED_TRACE(pages ? "pages" : "own texture");
    beginFrame();
    for (const Case& c : cases) batch->drawQuad(t, quadOf(c));
    batch->end();
    glFinish();
    const auto px = window().readPixels(0, 0, kSize, kSize);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const auto q = quadOf(c);
      int wrong = 0, seen = 0;
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          int col = 0, row = 0;
          if (!texelAt(q, x + 0.5, y + 0.5, col, row)) continue;
          ++seen;
          const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
          const uint32_t rgb = uint32_t{px[i]} << 16 | uint32_t{px[i + 1]} << 8 | px[i + 2];
          const uint32_t want = colourOf(row * kW + col);
          if (rgb != want && wrong++ < 3)
            ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << rgb
                          << " for texel " << std::dec << col << "," << row << " (" << std::hex
                          << want << ")";
        }
      }
      EXPECT_GT(seen, 0);
      EXPECT_EQ(wrong, 0);
    }
  }
  TexturePages::setEnabled(true);
}

// A column of glyph-high rows of its own colour each, taller than a page picture: every glyph
// drawn (one row band at a time, as fonts draw) shows its own colour.
TEST_F(PagesWindowTest, EveryGlyphOfAColumnInBandsShowsItsOwnRows) {
  constexpr int kGlyph = 14, kGlyphs = 170;  // 2380 rows
  Pixmap column(10, kGlyph * kGlyphs);
  for (int y = 0; y < column.height; ++y)
    for (int x = 0; x < column.width; ++x) column.setPixel(x, y, colourOf(y / kGlyph) << 8 | 0xFF);
  auto t = Texture::picture(column);
  ASSERT_TRUE(t->onPage());
  constexpr int kPerFrame = 300;  // glyphs a frame: a grid of 10 x 14 cells
  for (int first = 0; first < kGlyphs; first += kPerFrame) {
    beginFrame();
    std::map<int, std::pair<int, int>> where;
    for (int k = first; k < std::min(kGlyphs, first + kPerFrame); ++k) {
      const int cell = k - first, x = cell % 25 * 10, y = cell / 25 * kGlyph;
      g->_drawRegion(t, 0, k * kGlyph, 10, kGlyph, 0, x, y, 20);
      where[k] = {x, y};
    }
    batch->end();
    glFinish();
    auto px = window().readPixels(0, 0, kSize, kSize);
    for (const auto& [k, xy] : where) {
      for (int dy = 0; dy < kGlyph; ++dy) {
        for (int dx = 0; dx < 10; ++dx) {
          const size_t i = (static_cast<size_t>(xy.second + dy) * kSize + xy.first + dx) * 4;
          const uint32_t rgb = uint32_t{px[i]} << 16 | uint32_t{px[i + 1]} << 8 | px[i + 2];
          ASSERT_EQ(rgb, colourOf(k)) << "glyph " << k << " at " << dx << "," << dy;
        }
      }
    }
  }
}

// Icons of 128 x 128 answered by the server (the store), drawn, purged when idle for three
// minutes and others arriving in their place: through two pages filled and freed, every icon
// drawn shows its own colour, and the pages go with the last icon.
TEST_F(PagesWindowTest, ServerIconsFillAndFreePagesAndEveryShownIconStaysRight) {
  test::TempHome home;
  ManualClockScope clock;
  test::ZoomScope zoom(1);
  Slot slot(0);
  SlotScope scope(slot);
  mGraphics mg(g.get());
  TexturePages::collect();
  const int pagesBefore = TexturePages::pageCount();
  auto store = [](int id) {
    std::vector<uint32_t> px(128 * 128, colourOf(id) << 8 | 0xFF);
    SmallImage::storeIcon(id, test::pngBytes(128, 128, px));
  };
  // Draws the icons four at a time (2 x 2) and checks their colours.
  auto showAll = [&](int from, int to) {
    for (int id = from; id < to; id += 4) {
      beginFrame();
      for (int k = 0; k < 4 && id + k < to; ++k)
        SmallImage::drawSmallImage(mg, id + k, k % 2 * 128, k / 2 * 128, 0, 20);
      batch->end();
      glFinish();
      for (int k = 0; k < 4 && id + k < to; ++k) {
        const uint32_t rgb = window().pixel(k % 2 * 128 + 64, k / 2 * 128 + 64) >> 8;
        ASSERT_EQ(rgb, colourOf(id + k)) << "icon " << id + k;
        ASSERT_EQ(window().pixel(k % 2 * 128 + 127, k / 2 * 128 + 127) >> 8, colourOf(id + k));
      }
    }
  };
  for (int id = 0; id < 300; ++id) store(id);  // more than a page holds
  showAll(0, 300);
  EXPECT_GE(TexturePages::pageCount(), pagesBefore + 2);
  // Three idle minutes for the first 200, then the purge: their regions come free.
  clock->advance(SmallImage::kIdleReleaseMs - 1000);
  showAll(200, 300);
  clock->advance(1001);
  SmallImage::releaseIdleIcons();
  EXPECT_FALSE(SmallImage::st().imgNew.get(0));
  EXPECT_TRUE(SmallImage::st().imgNew.get(200));
  for (int id = 300; id < 500; ++id) store(id);
  showAll(200, 500);
  showAll(200, 500);  // again, with the pages as they now are
  EXPECT_LE(TexturePages::pageCount(), pagesBefore + 2) << "the freed regions were not taken";
  // All gone: the pages go with them.
  clock->advance(SmallImage::kIdleReleaseMs + 1);
  SmallImage::releaseIdleIcons();
  beginFrame();
  batch->end();
  EXPECT_EQ(TexturePages::pageCount(), pagesBefore);
}

}  // namespace
}  // namespace qel
