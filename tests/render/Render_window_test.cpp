// The OpenGL backend in a real window (run under xvfb-run): pixels read back.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <thread>
#include <utility>

#include "platform/Clock.h"
#include "render/Gl.h"
#include "render/GlBatchTest.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/Raster.h"
#include "render/RenderTestSupport.h"
#include "render/mGraphics.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

class RenderWindowTest : public test::GlBatchTest<64> {
 protected:
  // Ends the frame's drawing and reads a pixel's colour (0xRRGGBB).
  uint32_t rgb(int x, int y) {
    if (batch->isDrawing()) batch->end();
    glFinish();
    return window().pixel(x, y) >> 8;
  }
  // The window's pixels (RGBA, rows from the top) for which has(pixel, x, y) holds.
  template <class Has>
  int countPixels(Has&& has) {
    const auto pixels = window().readPixels(0, 0, kSize, kSize);
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        n += has(&pixels[(static_cast<size_t>(y) * kSize + x) * 4], x, y) ? 1 : 0;
    return n;
  }
};

TEST_F(RenderWindowTest, FillShowsTheTruncatedColour) {
  g->setColor(0x642200);
  g->fillRect(2, 2, 8, 8);
  EXPECT_EQ(rgb(5, 5), 0x632100u);
  EXPECT_EQ(rgb(2, 2), 0x632100u);
  EXPECT_EQ(rgb(9, 9), 0x632100u);
  EXPECT_EQ(rgb(10, 10), 0u);
  EXPECT_EQ(rgb(1, 5), 0u);
}

TEST_F(RenderWindowTest, TransformsOfAFourColourPicture) {
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto img = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()));
  auto tex = img->getTexture();
  ASSERT_TRUE(tex);
  EXPECT_FALSE(tex->inMemory());
  for (int t = 0; t < 8; ++t) g->_drawRegion(tex, 0, 0, 2, 2, t, 4 + 4 * t, 4, 20);
  batch->end();
  glFinish();
  auto pixels = window().readPixels(0, 0, kSize, 8);
  auto at = [&](int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kSize + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | 0xFF;
  };
  for (int t = 0; t < 8; ++t) {
    for (int sy = 0; sy < 2; ++sy) {
      for (int sx = 0; sx < 2; ++sx) {
        int u, v;
        test::transformSource(t, 2, 2, sx, sy, u, v);
        EXPECT_EQ(at(4 + 4 * t + sx, 4 + sy), test::fourColours()[v * 2 + u])
            << "transform " << t << " at " << sx << "," << sy;
      }
    }
    EXPECT_EQ(at(4 + 4 * t + 2, 4), 0x000000FFu) << t;
    EXPECT_EQ(at(4 + 4 * t, 6), 0x000000FFu) << t;
  }
}

TEST_F(RenderWindowTest, ScissoredDrawStaysInsideItsClip) {
  g->setColor(0xFFFFFF);
  g->fillRect(0, 0, 4, 4);  // unclipped, queued before the clip
  g->translate(3, 2);
  g->setClip(10, 10, 5, 6);
  g->setColor(0x00FF00);
  g->fillRect(-50, -50, 200, 200);
  g->drawLine(0, 0, 60, 60);
  batch->end();
  glFinish();
  auto green = [](const uint8_t* p) { return p[0] == 0 && p[1] == 254 && p[2] == 0; };
  auto inClip = [](int x, int y) { return x >= 13 && x < 18 && y >= 12 && y < 18; };
  const int inside =
      countPixels([&](const uint8_t* p, int x, int y) { return inClip(x, y) && green(p); });
  const int outside =
      countPixels([&](const uint8_t* p, int x, int y) { return !inClip(x, y) && green(p); });
  EXPECT_EQ(inside, 5 * 6);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(rgb(1, 1), 0xFEFEFEu);  // the earlier draw is not clipped
}

// A frame under whole-window and smaller clips, drawn as the batch sends it and again with a
// flush after every draw: one draw call per texture page or needed scissor, the same pixels.
TEST_F(RenderWindowTest, ClippedDrawsShareDrawCallsAndShowTheSame) {
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto tex = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()))->getTexture();
  ASSERT_TRUE(tex);
  auto frame = [&](bool flushEach) {
    glClear(GL_COLOR_BUFFER_BIT);
    if (!batch->isDrawing()) batch->begin();
    auto step = [&] {
      if (flushEach) batch->flush();
    };
    g->setClip(0, 0, kSize, kSize);
    g->setColor(0x336699);
    g->fillRect(0, 0, kSize, kSize), step();
    g->setColor(0xFF8000);
    for (int i = 0; i < 6; ++i) g->fillRect(i * 9, i * 7, 8, 5), step();
    g->drawLine(3, 60, 60, 3), step();
    for (int t = 0; t < 8; ++t) g->_drawRegion(tex, 0, 0, 2, 2, t, 4 + 7 * t, 50, 20), step();
    g->setClip(20, 20, 13, 11);  // cuts the next fills, not the one inside it
    g->setColor(0xFF8000);
    g->fillRect(10, 10, 30, 30), step();
    g->fillRect(25, 25, 3, 3), step();
    g->isClip = false;
    g->fillRect(60, 0, 4, 4), step();
    batch->end();
    int calls = batch->renderCalls();
    glFinish();
    return std::make_pair(calls, window().readPixels(0, 0, kSize, kSize));
  };
  auto [batchedCalls, batched] = frame(false);
  auto [aloneCalls, alone] = frame(true);
  // The backdrop, the orange fills and line and the picture (one page), the fills under the small
  // clip, then the orange fill that needs none.
  EXPECT_EQ(batchedCalls, 3);
  EXPECT_EQ(aloneCalls, 1 + 6 + 1 + 8 + 3);
  EXPECT_TRUE(batched == alone);
}

// A clip is applied cut to the pixels a draw can reach, the viewport within the window: one that
// holds them all is no scissor, and its draws join the unclipped ones; the pixels are those the
// clip, the viewport and the window leave.
TEST_F(RenderWindowTest, AClipIsCutToTheViewportAndTheWindow) {
  struct Rect {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  };
  struct Case {
    const char* name;
    View view;
    Rect viewport;  // window pixels, rows from the top
    Rect clip, fill;
    int calls;
  };
  View letterbox;  // a world of 32 x 64 in the window's middle columns
  letterbox.worldW = 32, letterbox.worldH = kSize;
  letterbox.viewportX = 16, letterbox.viewportW = 32, letterbox.viewportH = kSize;
  letterbox.windowW = letterbox.windowH = kSize;
  const View whole = View::pixels(kSize, kSize);
  const Rect all{0, 0, kSize, kSize};
  const Case cases[] = {
      {"a clip reaching past the window", whole, all, {-8, -8, 80, 80}, {-20, -20, 100, 100}, 1},
      {"the window's edges cut the clip", whole, all, {40, 30, 40, 40}, {30, 20, 50, 50}, 3},
      {"a clip the size of the window", whole, all, {0, 0, kSize, kSize}, {-5, -5, 80, 80}, 1},
      {"a clip of the whole world in a narrower viewport",
       letterbox,
       {16, 0, 32, kSize},
       {0, 0, 32, kSize},
       {-10, -10, 60, 90},
       1},
      {"a clip past the viewport's side",
       letterbox,
       {16, 0, 32, kSize},
       {20, -4, 30, 20},
       {-10, -10, 60, 90},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (batch->isDrawing()) batch->end();
    glClear(GL_COLOR_BUFFER_BIT);
    batch->setView(c.view);  // the batch takes it up at its begin
    batch->begin();
    g->setColor(0x0000FF);
    g->fillRect(1, 1, 2, 2);  // unclipped, queued first
    g->setClip(c.clip.x, c.clip.y, c.clip.w, c.clip.h);
    g->setColor(0x00FF00);
    g->fillRect(c.fill.x, c.fill.y, c.fill.w, c.fill.h);
    g->isClip = false;
    g->setColor(0x0000FF);
    g->fillRect(1, 1, 2, 2);
    batch->end();
    EXPECT_EQ(batch->renderCalls(), c.calls);
    glFinish();
    const int wrong = countPixels([&](const uint8_t* p, int x, int y) {
      // World x is window x less the viewport's left edge.
      const int wx = x - c.viewport.x;
      const bool blue = c.viewport.holds(x, y) && wx >= 1 && wx < 3 && y >= 1 && y < 3;
      const bool green =
          !blue && c.viewport.holds(x, y) && c.clip.holds(wx, y) && c.fill.holds(wx, y);
      return p[2] != (blue ? 254 : 0) || p[1] != (green ? 254 : 0);
    });
    EXPECT_EQ(wrong, 0);
  }
}

// A batch ended under a pushed clip leaves the clip's scissor, as pushed, for what draws after it
// (the next frame's clear, which the viewport does not bound): not the scissor of its last draw,
// nor the clip cut to the viewport that its draws took; with no clip pushed, no scissor.
TEST_F(RenderWindowTest, ABatchEndedUnderAClipLeavesItsScissorForTheNextClear) {
  View letterbox;  // a world of 32 x 64 in the window's middle columns
  letterbox.worldW = 32, letterbox.worldH = kSize;
  letterbox.viewportX = 16, letterbox.viewportW = 32, letterbox.viewportH = kSize;
  letterbox.windowW = letterbox.windowH = kSize;
  struct Case {
    const char* name;
    std::optional<RectF> clip;  // world units
    bool scissored;
    std::array<GLint, 4> box;  // window pixels from the bottom left
  };
  const Case cases[] = {
      {"the whole world (its draws unscissored)", RectF{0, 0, 32, kSize}, true, {16, 0, 32, kSize}},
      {"past the viewport's side (its draws cut)", RectF{20, -4, 30, 20}, true, {36, 48, 30, 20}},
      {"none", std::nullopt, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (batch->isDrawing()) batch->end();
    batch->setView(letterbox);
    batch->begin();
    if (c.clip) {
      ASSERT_TRUE(batch->pushScissor(*c.clip));
    }
    g->setColor(0x00FF00);
    g->fillRect(0, 0, 32, kSize);  // under the pushed clip alone
    g->setClip(22, 2, 4, 4);
    g->fillRect(0, 0, 32, kSize);  // the last draw, under a small scissor
    g->isClip = false;
    batch->end();
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, c.scissored);
    if (c.scissored) {
      std::array<GLint, 4> box{};
      glGetIntegerv(GL_SCISSOR_BOX, box.data());
      EXPECT_EQ(box, c.box);
    }
    if (c.clip) batch->popScissor();
  }
  glDisable(GL_SCISSOR_TEST);
}

// Only a change of the blend factors sends the queued quads; the same factors again do not.
TEST_F(RenderWindowTest, ABlendChangeIsADrawCall) {
  g->setColor(0x808080);
  g->fillRect(0, 0, 8, 8);
  batch->setBlendFunctionSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_ALPHA);
  g->fillRect(8, 0, 8, 8);
  batch->setBlendFunctionSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
  g->fillRect(16, 0, 8, 8);
  batch->setBlendFunctionSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_ALPHA);
  batch->end();
  EXPECT_EQ(batch->renderCalls(), 2);
  EXPECT_EQ(rgb(4, 4), 0x7F7F7Fu);
  EXPECT_EQ(rgb(20, 4), 0x7F7F7Fu);
}

// A batch prepared before its first frame has the plain program linked then, and its first
// begin draws with it and the buffers prepare made, linking nothing more.
TEST_F(RenderWindowTest, APreparedBatchDrawsItsFirstFrameWithWhatPrepareMade) {
  batch->end();
  GlSpriteBatch prepared;
  prepared.setView(View::pixels(window().framebufferWidth(), window().framebufferHeight()));
  EXPECT_EQ(prepared.programsLinked(), 0);
  prepared.prepare();
  prepared.prepare();
  EXPECT_EQ(prepared.programsLinked(), 1);
  Graphics pg(&prepared);
  glClear(GL_COLOR_BUFFER_BIT);
  prepared.begin();
  pg.setColor(0x00FF00);
  pg.fillRect(0, 0, 4, 4);
  prepared.end();
  EXPECT_EQ(prepared.programsLinked(), 1);
  EXPECT_EQ(rgb(1, 1), 0x00FE00u);  // truncated as every fill
  EXPECT_EQ(rgb(5, 5), 0u);
}

// The plain program a batch compiled is saved in its file and loaded by the next batch given the
// file, which draws the same pixels. A file that is torn, of other sources (a changed key) or
// refused by the driver (a changed binary) is not loaded: the program is compiled and saved anew.
TEST_F(RenderWindowTest, ThePlainProgramIsKeptInItsFileForTheNextBatch) {
  batch->end();
  test::TempDir dir;
  const auto file = dir.path() / "cache" / "program";
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto tex = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()))->getTexture();
  ASSERT_TRUE(tex);
  auto frame = [&](bool loaded) {
    GlSpriteBatch b;
    b.setView(View::pixels(window().framebufferWidth(), window().framebufferHeight()));
    b.keepProgramIn(file);
    b.prepare();
    EXPECT_EQ(b.plainProgramLoaded(), loaded);
    Graphics bg(&b);
    glClear(GL_COLOR_BUFFER_BIT);
    b.begin();
    bg.setColor(0x00FF00);
    bg.fillRect(0, 0, 4, 4);
    b.draw(tex, 8, 0, 4, 4);  // two pixels a texel
    b.end();
    glFinish();
    EXPECT_EQ(window().pixel(1, 1) >> 8, 0x00FE00u);
    EXPECT_EQ(window().pixel(8, 0) >> 8, test::fourColours()[0] >> 8);
    EXPECT_EQ(window().pixel(11, 3) >> 8, test::fourColours()[3] >> 8);
    EXPECT_EQ(b.programsLinked(), 1);
  };
  {
    SCOPED_TRACE("no file yet");
    frame(false);
  }
  auto saved = test::readFile(file);
  ASSERT_GT(saved.size(), 64u);
  {
    SCOPED_TRACE("saved");
    frame(true);
  }
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string otherKey = saved, otherBinary = saved;
  otherKey[20] ^= 1;
  otherBinary[otherBinary.size() - 8] ^= 0x55;
  const Damage damages[] = {{"torn", saved.substr(0, saved.size() / 2)},
                            {"empty", ""},
                            {"other sources", otherKey},
                            {"refused binary", otherBinary}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    test::writeFile(file, d.bytes);
    frame(false);
    frame(true);
  }
}

// Frames of fills and pictures at whole-texel scale link the plain program alone; the first quad
// drawn scaled links the exact pick's, and it draws from then on.
TEST_F(RenderWindowTest, TheExactPickIsLinkedWhenAScaledQuadFirstNeedsIt) {
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto tex = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()))->getTexture();
  ASSERT_TRUE(tex);
  g->setColor(0x808080);
  g->fillRect(0, 0, 8, 8);
  g->_drawRegion(tex, 0, 0, 2, 2, 0, 10, 0, 20);
  batch->draw(tex, 20, 0, 4, 4);  // two pixels a texel
  batch->end();
  EXPECT_EQ(batch->programsLinked(), 1);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->begin();
    batch->draw(tex, 0, 0, 3, 3);  // a texel and a half a pixel
    EXPECT_EQ(rgb(0, 0), test::fourColours()[0] >> 8);
    EXPECT_EQ(rgb(2, 2), test::fourColours()[3] >> 8);
    EXPECT_EQ(batch->programsLinked(), 2);
  }
}

// The pick a quad takes, told by the draw calls: between two fills, a quad of the other pick than
// theirs is a draw of its own. On whole pixels (within 1/1024 of them, on either side of the
// origin) at whole pixels a texel, mirrored or not, it takes the fills' plain pick; off the grid or
// at a fraction of a pixel a texel, the exact one.
TEST_F(RenderWindowTest, EachQuadTakesThePickOfItsPlaceAndScale) {
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto tex = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()))->getTexture();
  ASSERT_TRUE(tex);
  struct Case {
    const char* what;
    float x, y, w, h;
    bool flip, plain;
  };
  constexpr float kTiny = 1.0f / 2048, kSmall = 1.0f / 256;
  const Case cases[] = {
      {"on the grid", 10, 10, 2, 2, false, true},
      {"a tiny step right", 10 + kTiny, 10, 2, 2, false, true},
      {"a tiny step left", 10 - kTiny, 10, 2, 2, false, true},
      {"a small step right", 10 + kSmall, 10, 2, 2, false, false},
      {"half a pixel right", 10.5f, 10, 2, 2, false, false},
      {"left of the origin", -3, 10, 2, 2, false, true},
      {"left of the origin, a tiny step each way", -3 - kTiny, 10 + kTiny, 2, 2, false, true},
      {"left of the origin, a small step", -3 + kSmall, 10, 2, 2, false, false},
      {"half a pixel left of the origin", -2.5f, 10, 2, 2, false, false},
      {"above the origin", 10, -3, 2, 2, false, true},
      {"above the origin, half a pixel", 10, -3.5f, 2, 2, false, false},
      {"mirrored", 10, 10, 2, 2, true, true},
      {"three pixels a texel", 10, 10, 6, 6, false, true},
      {"a pixel and a half a texel", 10, 10, 3, 3, false, false},
      {"half a pixel a texel", 10, 10, 1, 1, false, false},
  };
  g->setColor(0x808080);
  auto callsAround = [&](const Case& c) {
    if (batch->isDrawing()) batch->end();
    batch->begin();
    g->fillRect(0, 0, 4, 4);
    batch->draw(tex, c.x, c.y, 0, 0, c.w, c.h, 1, 1, 0, 0, 0, 2, 2, c.flip, false);
    g->fillRect(4, 0, 4, 4);
    batch->end();
    return batch->renderCalls();
  };
  const int plainCalls = callsAround(cases[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(callsAround(c), c.plain ? plainCalls : plainCalls + 2);
  }
}

// An upright quad as the batch makes it (its corners' values shared in pairs) takes the pick the
// same quad takes when given from its second corner on, which the batch works out corner by
// corner: pictures of several sizes (each twice, the second over coordinates the first showed), on
// and off the pixel grid, whole and fractional scales, mirrored, regions on and off whole texels.
TEST_F(RenderWindowTest, AnUprightQuadTakesThePickOfTheSameQuadFromAnotherCorner) {
  std::vector<std::shared_ptr<Texture>> pictures;
  for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {3, 5}, {7, 4}, {1, 6}, {16, 1}, {3, 5}, {2, 2}})
    pictures.push_back(Texture::picture(Pixmap(w, h)));
  struct Region {
    float u, v, u2, v2;
  };
  const Region regions[] = {{0, 0, 1, 1},
                            {1, 1, 0, 0},
                            {0, 1, 1, 0},
                            {0.5f, 0, 1, 0.5f},
                            {0.25f, 0.2f, 0.75f, 0.8f},
                            {0.1f, 0.3f, 0.9f, 0.7f},
                            {0, 0, 1.25f, 1},
                            {-0.5f, 0, 1, 1},
                            {0.3f, 0.3f, 0.3001f, 0.3f}};
  constexpr float kTiny = 1.0f / 4096, kSmall = 1.0f / 256;
  const float places[] = {10, 10 + kTiny, 10 - kTiny, 10 + kSmall, 10.5f, -3};
  const float sizes[] = {1, 2, 3, 4, 6, 7, 14, 0.5f, 1.5f, 0};
  g->setColor(0x808080);
  auto calls = [&](const std::shared_ptr<Texture>& t, const std::array<Vertex, 4>& q) {
    if (batch->isDrawing()) batch->end();
    batch->begin();
    g->fillRect(0, 0, 4, 4);
    batch->drawQuad(t, q);
    g->fillRect(4, 0, 4, 4);
    batch->end();
    return batch->renderCalls();
  };
  int plain = 0, exact = 0;
  for (size_t p = 0; p < pictures.size(); ++p) {
    const auto& t = pictures[p];
    ASSERT_TRUE(t);
    for (const Region& r : regions) {
      for (size_t i = 0; i < std::size(places) * std::size(sizes); ++i) {
        const float x = places[i % std::size(places)], y = places[(i * 5 + p) % std::size(places)];
        const float w = sizes[i % std::size(sizes)] * t->width();
        const float h = sizes[(i / std::size(places) + p) % std::size(sizes)] * t->height();
        const auto q = SpriteBatch::quad(x, y, 0, 0, w, h, 1, 1, 0, r.u, r.v, r.u2, r.v2);
        const std::array<Vertex, 4> fromSecond{q[1], q[2], q[3], q[0]};
        const int paired = calls(t, q);
        SCOPED_TRACE(testing::Message()
                     << t->width() << "x" << t->height() << " at " << x << "," << y << " size " << w
                     << "x" << h << " u " << r.u << "-" << r.u2 << " v " << r.v << "-" << r.v2);
        EXPECT_EQ(paired, calls(t, fromSecond));
        // A quad of one point shows one texel: the plain pick, from the same sheet.
        ++(paired == calls(t, {q[0], q[0], q[0], q[0]}) ? plain : exact);
      }
    }
  }
  // Both picks were taken.
  EXPECT_GT(plain, 0);
  EXPECT_GT(exact, 0);
}

// More quads than one batch holds, in batches that together overflow the vertex buffer, over two
// frames: the full batch is sent, then the rest (colours of one page).
TEST_F(RenderWindowTest, FramesOfManyQuadsDrawWhole) {
  constexpr int kLayers = GlSpriteBatch::kMaxQuads / (kSize * kSize);
  static_assert(kLayers * kSize * kSize == GlSpriteBatch::kMaxQuads);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!batch->isDrawing()) batch->begin();
    g->setColor(0xFF0000);
    for (int layer = 0; layer < kLayers; ++layer)  // exactly one full batch
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) g->fillRect(x, y, 1, 1);
    g->setColor(0x00FF00);
    for (int y = 0; y < kSize / 2; ++y)
      for (int x = 0; x < kSize; ++x) g->fillRect(x, y, 1, 1);
    g->setColor(0xFF0000);
    g->fillRect(5, 5, 1, 1);
    batch->end();
    EXPECT_EQ(batch->renderCalls(), 2);
    glFinish();
    const int wrong = countPixels([](const uint8_t* p, int x, int y) {
      bool red = p[0] == 254 && p[1] == 0 && p[2] == 0, green = p[0] == 0 && p[1] == 254;
      return (y >= kSize / 2 || (x == 5 && y == 5)) ? !red : !green;
    });
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(RenderWindowTest, PictureFromBytesLosesItsTextureAfterTwoIdleMinutes) {
  ManualClockScope clock;
  test::ZoomScope zoom(1);
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto img = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()));
  mGraphics mg(g.get());
  mg.drawImage(img, 0, 0, 20);
  EXPECT_EQ(rgb(0, 0), 0xFF0000u);
  ASSERT_TRUE(img->texture);
  EXPECT_FALSE(img->pixmap);
  EXPECT_TRUE(Image::cleanListContains(img.get()));
  int live = Texture::liveCount();

  clock->advance(Image::kIdleReleaseMs);
  Image::releaseIdleTextures();
  EXPECT_TRUE(img->texture);
  EXPECT_TRUE(Image::cleanListContains(img.get()));

  clock->advance(1);
  Image::releaseIdleTextures();
  EXPECT_FALSE(img->texture);
  EXPECT_FALSE(Image::cleanListContains(img.get()));
  EXPECT_EQ(Texture::liveCount(), live - 1);

  // Drawn again from the kept bytes.
  glClear(GL_COLOR_BUFFER_BIT);
  batch->begin();
  mg.drawImage(img, 10, 10, 20);
  EXPECT_EQ(rgb(10, 10), 0xFF0000u);
  EXPECT_EQ(rgb(11, 11), 0xFFFFFFu);
  EXPECT_EQ(rgb(10, 11), 0x0000FFu);
  EXPECT_TRUE(img->texture);
  EXPECT_TRUE(Image::cleanListContains(img.get()));
}

TEST_F(RenderWindowTest, TextureReleasedOffTheWindowThreadIsDeletedAtTheNextBegin) {
  auto tex = Texture::create(Pixmap(2, 2));
  unsigned id = tex->glId();
  ASSERT_NE(id, 0u);
  std::thread([t = std::move(tex)]() mutable { t.reset(); }).join();
  EXPECT_TRUE(glIsTexture(id));
  batch->end();
  batch->begin();
  EXPECT_FALSE(glIsTexture(id));
}

// A picture's texture and a colour's texel belong to the window that made them: drawn after that
// window has gone, in another one, they are made again there (a path picture read again from its
// file, a bytes picture from its bytes).
TEST_F(RenderWindowTest, PicturesOfAWindowGoneAreMadeAgainInTheNext) {
  test::TempDir dir;
  test::writeFile(dir.path() / "Qel" / "four.png", test::pngBytes(2, 2, test::fourColours()));
  test::CwdScope cwd(dir.path());
  test::ZoomScope zoom(1);
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  const std::shared_ptr<Image> pictures[] = {
      Image::_createImage("/four.png"),
      Image::_createImage(bytes, 0, static_cast<int>(bytes->size()))};
  ASSERT_TRUE(pictures[0]);
  auto paint = [&](Graphics& context) {
    mGraphics mg(&context);
    for (int i = 0; i < 2; ++i) mg.drawImage(pictures[i], 10 * i, 0, 20);
    context.setColor(0x00FF00);
    context.fillRect(20, 0, 2, 2);
  };
  uint32_t fill = 0;
  {
    GlWindow gone(
        {.width = kSize, .height = kSize, .title = "gone", .visible = false, .swapInterval = 0});
    GlSpriteBatch goneBatch;
    goneBatch.setView(View::pixels(gone.framebufferWidth(), gone.framebufferHeight()));
    Graphics goneContext(&goneBatch);
    goneBatch.begin();
    paint(goneContext);
    goneBatch.end();
    glFinish();
    ASSERT_EQ(gone.pixel(10, 0) >> 8, 0xFF0000u);
    fill = gone.pixel(20, 0) >> 8;
    ASSERT_NE(fill, 0u);
  }
  window().makeCurrent();
  paint(*g);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rgb(10 * i, 0), 0xFF0000u);
    EXPECT_EQ(rgb(10 * i + 1, 1), 0xFFFFFFu);
    EXPECT_EQ(rgb(10 * i, 1), 0x0000FFu);
  }
  EXPECT_EQ(rgb(20, 0), fill);
}

}  // namespace
}  // namespace qel
