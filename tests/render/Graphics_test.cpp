// The drawing context over the recording batch.
#include "render/Graphics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "render/Raster.h"
#include "render/RecordingBatch.h"
#include "render/TexturePages.h"

namespace qel {
namespace {

using test::Raster;

// Draws through a context into a batch that records quads instead of sending them to a window,
// then checks either the recorded corners, scissors and flush counts or the pixels that Raster
// makes of them. The batch must be begun before the context draws, which SetUp does. Recorded
// items pile up until the batch is cleared, so tests with several cases clear it before each one
// and read item 0. The colour cache is static, shared by every context, so it is emptied around
// each test to keep the absolute counts right.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Graphics::clearCache();
    batch.begin();
  }
  void TearDown() override { Graphics::clearCache(); }

  // A w x h memory texture whose pixel (x, y) is 0xXXYY00FF with XX = x + 1, YY = y + 1.
  static std::shared_ptr<Texture> coded(int w, int h) {
    // A 3 x 2 texture has 0x030200FF at (2, 1). Adding 1 keeps the first row and column distinct
    // from black, and the scheme holds while w and h are at most 255: at x = 255 the red byte
    // wraps to 0, and at y = 255 the sum spills from green into red.
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.setPixel(x, y, code(x, y));
    return Texture::create(p);
  }
  static uint32_t code(int x, int y) {
    return (static_cast<uint32_t>(x + 1) << 24) | (static_cast<uint32_t>(y + 1) << 16) | 0xFF;
  }

  // The context holds a pointer to the batch, so the batch is declared first: it is built before
  // the context and destroyed after it.
  RecordingBatch batch{64, 64};
  Graphics g{&batch};
};

TEST_F(GraphicsTest, ColourIsStoredOver256AndItsTexturePixelTruncates) {
  // 0x64 is 100, and 100 / 256 = 0.390625; 0x22 is 34, and 34 / 256 = 0.1328125. Alpha is not part
  // of the integer, and comes out as 1.
  g.setColor(0x642200);
  EXPECT_FLOAT_EQ(g.r, 0.390625f);
  EXPECT_FLOAT_EQ(g.g, 0.1328125f);
  EXPECT_FLOAT_EQ(g.b, 0.0f);
  EXPECT_FLOAT_EQ(g.a, 1.0f);
  EXPECT_EQ(g.colorKey(), ColorKey::of(0.390625f, 0.1328125f, 0.0f, 1.0f));
  g.fillRect(1, 1, 3, 2);
  auto tex = Graphics::cachedTexture(ColorKey::of(0.390625f, 0.1328125f, 0.0f, 1.0f));
  ASSERT_TRUE(tex);
  // Pixels scale by 255 and truncate, so the bytes do not come back as given: 0.390625 * 255 =
  // 99.6 gives 0x63, not 0x64, and 0.1328125 * 255 = 33.9 gives 0x21, not 0x22.
  EXPECT_EQ(tex->pixel(0, 0), 0x632100FFu);
  Raster r(batch, 8, 8);
  EXPECT_EQ(r.at(1, 1), 0x632100FFu);
  EXPECT_EQ(r.at(3, 2), 0x632100FFu);
  EXPECT_EQ(r.coveredCount(), 6);
  g.setColor(0xFFFFFF);
  // Full white loses one step per channel: 255 / 256 * 255 = 254.004 truncates to 0xFE, while
  // alpha, exactly 1, stays 0xFF.
  EXPECT_EQ(Graphics::colorPixel(g.r, g.g, g.b, g.a), 0xFEFEFEFFu);
}

// Colours share a cached texture exactly when their four channel values are the same.
TEST_F(GraphicsTest, ColoursShareATextureWhenTheirChannelsAreEqual) {
  // Two NaNs with different payloads. They must share one texture although NaN never equals
  // itself; a key compared as floats would miss the cache on each use and add another entry. The
  // keys also tell 0 from -0, which a float comparison would not.
  const float nan1 = std::nanf("1"), nan2 = std::nanf("2");
  struct Case {
    const char* name;
    Color a, b;
    bool shared;
  } cases[] = {
      {"an integer colour and its channels",
       {0.390625f, 0.1328125f, 0, 1},
       {0.390625f, 0.1328125f, 0, 1},
       true},
      {"green and blue swapped", {0, 0.5f, 0.25f, 1}, {0, 0.25f, 0.5f, 1}, false},
      {"red and alpha swapped", {1, 0, 0, 0.5f}, {0.5f, 0, 0, 1}, false},
      {"0 and -0", {0, 0, 0, 1}, {-0.0f, 0, 0, 1}, false},
      {"one step apart", {0.1f, 0, 0, 1}, {std::nextafter(0.1f, 1.0f), 0, 0, 1}, false},
      {"two NaNs", {nan1, 0, 0, 1}, {nan2, 0, 0, 1}, true},
      {"the same pixel from other values", {0.390625f, 0, 0, 1}, {0.39f, 0, 0, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count below is absolute, so a colour left by the previous case would spoil it.
    Graphics::clearCache();
    g.setColor(c.a);
    g.fillRect(0, 0, 1, 1);
    auto first = g.colorTexture();
    g.setColor(c.b);
    g.fillRect(0, 0, 1, 1);
    // In the last case both reds truncate to the same byte (99.6 and 99.45 both give 99), yet the
    // textures differ: the key is made of the channel values, not of the resulting pixel.
    EXPECT_EQ(g.colorTexture() == first, c.shared);
    EXPECT_EQ(Graphics::cachedTextureCount(), c.shared ? 1u : 2u);
  }
}

TEST_F(GraphicsTest, ColourCacheKeeps400AndEmptiesAt401WithoutLeaking) {
  // Each i is a different 24-bit colour (255 is blue 0xFF, 256 is green 0x01), so each pass adds
  // one cache entry.
  for (int i = 0; i < 400; ++i) {
    g.setColor(i);
    g.fillRect(0, 0, 1, 1);
  }
  EXPECT_EQ(Graphics::cachedTextureCount(), 400u);
  // The limit is tested before an entry is added: with 400 held, the 401st is still added and
  // nothing is dropped. The next new colour finds 401, empties the cache and becomes its sole
  // entry.
  g.setColor(400);
  g.fillRect(0, 0, 1, 1);
  EXPECT_EQ(Graphics::cachedTextureCount(), 401u);
  // Cached colours are reused, not made again.
  g.setColor(7);
  g.fillRect(0, 0, 1, 1);
  EXPECT_EQ(Graphics::cachedTextureCount(), 401u);

  batch.clear();  // the recording holds its textures too
  // Taken after the recording is cleared, so that the cache is what keeps the 401 colour textures
  // alive. Otherwise the old items would hold theirs and the count would not fall when the cache
  // is emptied.
  int before = Texture::liveCount();
  int flushes = batch.flushes;
  g.fillRect(0, 0, 1, 1);  // queued: the emptying must send it before dropping its texture
  g.setColor(401);
  g.fillRect(0, 0, 1, 1);
  EXPECT_EQ(Graphics::cachedTextureCount(), 1u);
  EXPECT_TRUE(Graphics::cachedTexture(g.colorKey()));
  EXPECT_EQ(batch.flushes, flushes + 1);
  batch.clear();
  // The recording is cleared first, as the rectangle drawn before the emptying still holds its
  // texture there. Then the 401 cached textures are gone and the one for the new colour is left.
  EXPECT_EQ(Texture::liveCount(), before - 401 + 1);
}

TEST_F(GraphicsTest, TextureAsLargeAsTheWindowIsNotCached) {
  // A colour texture is one pixel, so a 1 x 1 window is the case where it is as large as the
  // window. The fill must still be drawn, just without a cache entry.
  RecordingBatch tiny(1, 1);
  Graphics small(&tiny);
  tiny.begin();
  small.setColor(0x123456);
  small.fillRect(0, 0, 1, 1);
  EXPECT_EQ(Graphics::cachedTextureCount(), 0u);
  EXPECT_EQ(tiny.quads().size(), 1u);
}

TEST_F(GraphicsTest, AnchorsPlaceTheTopLeftCorner) {
  auto tex = coded(10, 6);
  // With a 10 x 6 image at (20, 20), anchor 3 centres it both ways, (20 - 5, 20 - 3) = (15, 17),
  // and anchor 40 puts its bottom right corner on the point, (10, 14). The last four are not
  // complete pairs of one horizontal and one vertical choice, and leave the point as the top left
  // corner: 1 alone does not centre.
  struct Case {
    int anchor, x, y;
  } cases[] = {{0, 20, 20},  {3, 15, 17},  {6, 20, 17},  {10, 10, 17}, {17, 15, 20},
               {20, 20, 20}, {24, 10, 20}, {33, 15, 14}, {36, 20, 14}, {40, 10, 14},
               {1, 20, 20},  {48, 20, 20}, {5, 20, 20},  {-1, 20, 20}};
  for (const auto& c : cases) {
    batch.clear();
    g.drawImage(tex, 20, 20, c.anchor);
    ASSERT_EQ(batch.items.size(), 1u);
    RectF b = batch.items[0].bounds();
    EXPECT_EQ(b.x, c.x) << "anchor " << c.anchor;
    EXPECT_EQ(b.y, c.y) << "anchor " << c.anchor;
    EXPECT_EQ(b.w, 10);
    EXPECT_EQ(b.h, 6);
  }
  // Quarter turns swap the box the anchor uses.
  batch.clear();
  // Transform 5 shows the 10 x 6 region as 6 x 10, and anchor 40 then subtracts the turned size:
  // (20 - 6, 20 - 10) = (14, 10).
  g._drawRegion(tex, 0, 0, 10, 6, 5, 20, 20, 40);
  RectF b = batch.items[0].bounds();
  EXPECT_EQ(b.x, 14);
  EXPECT_EQ(b.y, 10);
  EXPECT_EQ(b.w, 6);
  EXPECT_EQ(b.h, 10);
}

TEST_F(GraphicsTest, TransformsShowTheRegionInTheirOrientation) {
  const int w = 3, h = 2;
  auto tex = coded(w, h);
  for (int t = 0; t < 8; ++t) {
    batch.clear();
    g._drawRegion(tex, 0, 0, w, h, t, 10, 10, 20);
    Raster r(batch, 32, 32);
    // Transforms 4 to 7 swap the sides, so the 3 x 2 region covers 2 x 3 pixels. The unequal sides
    // make a missing swap show up in the bounds.
    bool quarter = t >= 4;
    int W = quarter ? h : w, H = quarter ? w : h;
    EXPECT_EQ(r.coveredBounds(), (std::vector<int>{10, 10, 10 + W - 1, 10 + H - 1})) << "t " << t;
    for (int sy = 0; sy < H; ++sy) {
      for (int sx = 0; sx < W; ++sx) {
        int u, v;
        // Gives the region's pixel (u, v) that belongs at offset (sx, sy) on the screen. As each
        // pixel's colour encodes its own position, a wrong flip or turn shows as a wrong colour
        // even where the bounds agree.
        test::transformSource(t, w, h, sx, sy, u, v);
        EXPECT_EQ(r.at(10 + sx, 10 + sy), code(u, v)) << "t " << t << " at " << sx << "," << sy;
      }
    }
  }
}

// The context makes the corners of unturned regions itself: they must be the batch's own, bit
// for bit (zeros' signs too), flips, negative sizes and positions alike.
TEST_F(GraphicsTest, UprightRegionCornersAreTheBatchDrawsCorners) {
  auto tex = coded(10, 6);
  struct Case {
    float x, y;
    int srcX, srcY, w, h;
    bool flipX, flipY;
  };
  const Case cases[] = {{0, 0, 0, 0, 10, 6, false, true},
                        {-0.0f, -0.0f, 2, 1, 3, 4, true, true},
                        {7.5f, -3, 1, 2, 4, 2, false, false},
                        {-12, 40, 9, 5, -3, -2, true, false},
                        {1e6f, 3, 0, 0, 0, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.srcX << "," << c.srcY << " "
                                    << c.w << "x" << c.h << " " << c.flipX << c.flipY);
    batch.clear();
    // The reference draw: origin (0, 0), scale 1 and rotation 0, so nothing but the position,
    // region and flips shapes the corners.
    batch.draw(tex, c.x, c.y, 0, 0, static_cast<float>(c.w), static_cast<float>(c.h), 1, 1, 0,
               c.srcX, c.srcY, c.w, c.h, c.flipX, c.flipY);
    ASSERT_EQ(batch.items.size(), 1u);
    std::array<Vertex, 4> q{};
    ASSERT_TRUE(uprightRegion(*tex, c.x, c.y, c.srcX, c.srcY, c.w, c.h, c.flipX, c.flipY, q));
    for (size_t i = 0; i < 4; ++i) {
      const Vertex& want = batch.items[0].v[i];
      // Bits are compared because 0.0f == -0.0f holds, and a float comparison would let a lost
      // sign through.
      EXPECT_EQ(std::bit_cast<uint32_t>(q[i].x), std::bit_cast<uint32_t>(want.x)) << i;
      EXPECT_EQ(std::bit_cast<uint32_t>(q[i].y), std::bit_cast<uint32_t>(want.y)) << i;
      EXPECT_EQ(std::bit_cast<uint32_t>(q[i].u), std::bit_cast<uint32_t>(want.u)) << i;
      EXPECT_EQ(std::bit_cast<uint32_t>(q[i].v), std::bit_cast<uint32_t>(want.v)) << i;
    }
  }
  // A texture of no size: nothing, as the batch draws nothing for it.
  std::array<Vertex, 4> q{};
  EXPECT_FALSE(uprightRegion(*coded(0, 0), 0, 0, 0, 0, 1, 1, false, true, q));
}

// The bits of a quad's corners, x, y, u and v of each in turn.
std::array<uint32_t, 16> bits(const std::array<Vertex, 4>& q) {
  std::array<uint32_t, 16> out{};
  for (size_t i = 0; i < 4; ++i) {
    // Corner i fills entries 4 * i to 4 * i + 3, so entry 10 is the u of corner 2.
    out[4 * i] = std::bit_cast<uint32_t>(q[i].x);
    out[4 * i + 1] = std::bit_cast<uint32_t>(q[i].y);
    out[4 * i + 2] = std::bit_cast<uint32_t>(q[i].u);
    out[4 * i + 3] = std::bit_cast<uint32_t>(q[i].v);
  }
  return out;
}

// Regions of the unturned transforms are the batch's own draw of the region at the anchored,
// translated point with the transform's flips, bit for bit, under the same scissor.
TEST_F(GraphicsTest, UnturnedRegionsAreTheBatchsOwnDraw) {
  auto tex = coded(10, 6);
  struct Case {
    int transform;
    bool flipX, flipY;
  };
  // The batch flips that each transform stands for. Transform 0, the plain one, already needs
  // flipY; transform 1 is the one that passes no flip.
  const Case transforms[] = {{0, false, true}, {1, false, false}, {2, true, true}};
  // The nine complete anchors, then 0 and 99, which leave the point where it is.
  const int anchors[] = {0, 3, 6, 10, 17, 20, 24, 33, 36, 40, 99};
  struct Region {
    int srcX, srcY, w, h, x, y;
  };
  const Region regions[] = {{0, 0, 10, 6, 5, 7}, {3, 1, 5, 3, -4, 30}, {1, 2, 7, 3, 0, 0}};
  for (const bool clip : {false, true}) {
    for (const int shift : {0, 3}) {
      for (const Case& t : transforms) {
        for (const int anchor : anchors) {
          for (const Region& r : regions) {
            SCOPED_TRACE(testing::Message() << "clip " << clip << " shift " << shift << " t "
                                            << t.transform << " anchor " << anchor << " region "
                                            << r.srcX << "," << r.srcY << " " << r.w << "x" << r.h);
            batch.clear();
            // A new context for each combination, since translations add up and a clip stays set.
            // The translation comes before the clip because the clip keeps the one in force when
            // it is set.
            Graphics drawn(&batch);
            drawn.translate(shift, -shift);
            if (clip) drawn.setClip(2, 1, 30, 40);
            drawn._drawRegion(tex, r.srcX, r.srcY, r.w, r.h, t.transform, r.x, r.y, anchor);
            const auto got = batch.quads();
            batch.clear();
            // Repeats the context's steps by hand: translate first, then let anchorPoint move x
            // and y in place. The second region at (-4, 30) with shift 3 goes to (-1, 27), and
            // anchor 40 takes off its 5 x 3 size, giving (-6, 24).
            int x = r.x + shift, y = r.y - shift;
            Graphics::anchorPoint(anchor, r.w, r.h, x, y);
            // Runs the batch's draw under the clip that the context still has, so that the two
            // recorded scissors can be compared.
            drawn.clipped([&] {
              batch.draw(tex, static_cast<float>(x), static_cast<float>(y), 0, 0,
                         static_cast<float>(r.w), static_cast<float>(r.h), 1, 1, 0, r.srcX, r.srcY,
                         r.w, r.h, t.flipX, t.flipY);
            });
            const auto want = batch.quads();
            ASSERT_EQ(got.size(), 1u);
            ASSERT_EQ(want.size(), 1u);
            EXPECT_EQ(got[0].texture, want[0].texture);
            EXPECT_EQ(got[0].scissor, want[0].scissor);
            EXPECT_EQ(bits(got[0].v), bits(want[0].v));
          }
        }
      }
    }
  }
  // A texture of no size draws nothing.
  batch.clear();
  g._drawRegion(coded(0, 0), 0, 0, 1, 1, 0, 0, 0, 20);
  EXPECT_TRUE(batch.quads().empty());
}

TEST_F(GraphicsTest, TransformFiveDrawPointAndUnknownTransforms) {
  auto tex = coded(10, 4);
  g._drawRegion(tex, 0, 0, 10, 4, 5, 7, 9, 20);
  const auto& q = batch.items.back().v;
  EXPECT_FLOAT_EQ(q[0].x, 11);  // the draw point: (x + h, y)
  EXPECT_FLOAT_EQ(q[0].y, 9);
  RectF b = batch.items.back().bounds();
  EXPECT_EQ(b.x, 7);
  EXPECT_EQ(b.y, 9);
  EXPECT_EQ(b.w, 4);
  EXPECT_EQ(b.h, 10);

  // The texture form turns by the absolute value of an unknown transform.
  g._drawRegion(tex, 0, 0, 10, 4, -45, 0, 0, 20);
  // The angle is |-45| = 45 degrees about the draw point (0, 0). Corner 3 is the far end of the 10
  // long top edge, which lands at about (7.07, 7.07).
  const auto& r = batch.items.back().v;
  EXPECT_NEAR(r[3].x, 10 * std::cos(M_PI / 4), 1e-4);
  EXPECT_NEAR(r[3].y, 10 * std::sin(M_PI / 4), 1e-4);
}

TEST_F(GraphicsTest, SpriteFormSetsTheSpriteFromTheTransform) {
  auto tex = coded(4, 4);
  Sprite s(tex);
  s.setOrigin(0, 0);
  // A flip set beforehand must not survive: the draw overwrites the sprite's flips, rotation,
  // region and position, and the sprite keeps the new values afterwards.
  s.setFlip(true, false);
  g.drawRegion(&s, 1, 1, 2, 3, 5, 10, 10, 20);
  // As in the texture form, transform 5 moves the draw point right by the region's height: 10 + 3
  // = 13.
  EXPECT_EQ(s.getX(), 13);
  EXPECT_EQ(s.getY(), 10);
  EXPECT_EQ(s.getRotation(), 90);
  EXPECT_FALSE(s.isFlipX());
  EXPECT_TRUE(s.isFlipY());
  EXPECT_EQ(s.regionX(), 1);
  EXPECT_EQ(s.regionHeight(), 3);
  ASSERT_EQ(batch.items.size(), 1u);
  EXPECT_EQ(batch.items[0].texture, tex);

  g.drawRegion(&s, 0, 0, 2, 2, 9, 10, 10, 20);  // unknown: as 0
  EXPECT_EQ(s.getRotation(), 0);
  EXPECT_FALSE(s.isFlipX());
  EXPECT_TRUE(s.isFlipY());
  // A null sprite adds nothing, so the count below stays at the two draws before it.
  g.drawRegion(nullptr, 0, 0, 2, 2, 0, 0, 0, 20);
  EXPECT_EQ(batch.items.size(), 2u);
}

TEST_F(GraphicsTest, TranslationMovesDrawsAndClips) {
  g.translate(5, 3);
  EXPECT_TRUE(g.isTranslate);
  g.setColor(0xFF0000);
  g.fillRect(0, 0, 2, 2);
  EXPECT_EQ(Raster(batch, 64, 64).coveredBounds(), (std::vector<int>{5, 3, 6, 4}));

  // The clip keeps the translation it was set under.
  g.setClip(0, 0, 10, 10);
  EXPECT_EQ(g.clipTX, 5);
  EXPECT_EQ(g.clipTY, 3);
  g.translate(2, 2);
  batch.clear();
  g.fillRect(-20, -20, 80, 80);
  ASSERT_EQ(batch.items.size(), 1u);
  ASSERT_TRUE(batch.items[0].scissor);
  // Scissors count y from the bottom of the window. The clip's top is 0 + 3 and its bottom 3 + 10
  // = 13, so its lower edge is 64 - 13 = 51. The later translation to (7, 5) moves the fill but
  // not the clip.
  EXPECT_EQ(*batch.items[0].scissor, (Scissor{5, 64 - 13, 10, 10}));
  EXPECT_EQ(Raster(batch, 64, 64).coveredBounds(), (std::vector<int>{5, 3, 14, 12}));

  // Back to no translation: draws and the clip ignore the translations.
  g.translate(-7, -5);
  // 5 + 2 - 7 and 3 + 2 - 5 are both 0, which switches the flag off. The clip then sits at its own
  // (0, 0), though clipTX and clipTY were stored as 5 and 3.
  EXPECT_FALSE(g.isTranslate);
  batch.clear();
  g.fillRect(-20, -20, 80, 80);
  EXPECT_EQ(Raster(batch, 64, 64).coveredBounds(), (std::vector<int>{0, 0, 9, 9}));

  // Fields written directly (as the shell resets a frame): isTranslate off ignores them.
  g.translateX = 30;
  g.isTranslate = false;
  batch.clear();
  g.fillRect(1, 1, 2, 2);
  EXPECT_EQ(Raster(batch, 64, 64).coveredBounds(), (std::vector<int>{1, 1, 2, 2}));
}

// A scripted frame drawn once as the batch sends it, and once with a flush after every draw (each
// draw then goes out under the scissor of its own clip): the draw calls are the texture and
// scissor changes, and the pixels are the same. Colour texels share a texture page; a picture too
// large for a page has a texture of its own.
TEST_F(GraphicsTest, DrawCallsAreTheTextureAndNeededScissorChanges) {
  using Step = std::function<void(Graphics&)>;
  auto fill = [](int colour, int x, int y, int w, int h) {
    return Step([=](Graphics& g) {
      g.setColor(colour);
      g.fillRect(x, y, w, h);
    });
  };
  auto clip = [](int x, int y, int w, int h) {
    return Step([=](Graphics& g) { g.setClip(x, y, w, h); });
  };
  auto unclip = Step([](Graphics& g) { g.isClip = false; });
  Pixmap large(TexturePages::kMaxPictureSide + 1, 8);
  for (int x = 0; x < large.width; ++x) large.setPixel(x, 3, 0x80FF40FF);
  auto own = Texture::picture(large);
  // The case with a texture of its own expects three calls, which rests on this picture not
  // sharing the colours' page.
  ASSERT_FALSE(own->onPage());
  auto picture = Step([own](Graphics& g) { g._drawRegion(own, 0, 0, 40, 8, 0, 3, 3, 20); });
  // A draw joins the pending call when it needs the same texture and its pixels come out the same
  // under the pending scissor. A clip that covers the whole window counts as no clip. The last
  // case needs two calls although neither clip cuts its draw: the pending scissor is the first
  // clip, 16 wide, and the second draw reaches x = 20.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int calls;
  } cases[] = {
      {"draws under one clip with one texture",
       {clip(2, 2, 20, 20), fill(0xFF0000, 0, 0, 8, 8), fill(0xFF0000, 4, 4, 30, 3),
        fill(0xFF0000, 10, 10, 2, 2), Step([](Graphics& g) { g.drawLine(0, 0, 9, 5); }),
        Step([](Graphics& g) { g.drawArc(0, 0, 20, 10, 0, 90); })},
       1},
      {"unclipped, then inside a whole-window clip",
       {fill(0x00FF00, 0, 0, 4, 4), clip(0, 0, 64, 64), fill(0x00FF00, 5, 5, 4, 4),
        fill(0x00FF00, 0, 0, 64, 64)},
       1},
      {"unclipped, then a whole-window clip over a draw past the window's edges",
       {fill(0x00FF00, 0, 0, 4, 4), clip(0, 0, 64, 64), fill(0x00FF00, -10, -10, 90, 90)},
       1},
      {"a clip reaching past the window, then unclipped",
       {clip(-8, -8, 80, 80), fill(0x00FF00, -20, -20, 100, 100), unclip,
        fill(0xFF0000, 60, 60, 10, 10)},
       1},
      {"a clip the window's edge cuts, then unclipped",
       {clip(40, 40, 40, 40), fill(0x00FF00, 30, 30, 50, 50), unclip, fill(0x00FF00, 0, 0, 4, 4)},
       2},
      {"unclipped, then a draw its clip cuts",
       {fill(0x00FF00, 0, 0, 4, 4), clip(2, 2, 20, 20), fill(0x00FF00, 0, 0, 4, 4)},
       2},
      {"a draw the clip cuts, then one wholly inside it, then unclipped",
       {clip(2, 2, 20, 20), fill(0x00FF00, 0, 0, 4, 4), fill(0x00FF00, 5, 5, 4, 4), unclip,
        fill(0x00FF00, 30, 30, 4, 4)},
       2},
      {"another colour, on the same page",
       {fill(0x0000FF, 0, 0, 4, 4), fill(0xFFFF00, 2, 2, 4, 4), fill(0x0000FF, 4, 4, 4, 4)},
       1},
      {"a texture of its own between two colours",
       {fill(0x0000FF, 0, 0, 4, 4), picture, fill(0x0000FF, 4, 4, 4, 4)},
       3},
      {"clips that cut their draws",
       {clip(0, 0, 10, 10), fill(0x00FFFF, -5, -5, 20, 20), clip(20, 20, 10, 10),
        fill(0x00FFFF, 15, 15, 20, 20)},
       2},
      {"draws inside both clips",
       {clip(0, 0, 32, 32), fill(0x00FFFF, 1, 1, 4, 4), clip(0, 0, 16, 16),
        fill(0x00FFFF, 2, 2, 4, 4), clip(0, 0, 32, 32), fill(0x00FFFF, 3, 3, 4, 4)},
       1},
      {"a draw outside the clip's reach after one inside",
       {clip(0, 0, 16, 16), fill(0x00FFFF, 1, 1, 4, 4), clip(0, 0, 32, 32),
        fill(0x00FFFF, 10, 10, 10, 10)},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = [&](bool flushEach) {
      // Each run records into a batch of its own, held by pointer so that the recording outlives
      // the context and can be rasterized after the run.
      auto rec = std::make_unique<RecordingBatch>(64, 64);
      Graphics g(rec.get());
      rec->begin();
      for (const Step& step : c.steps) {
        step(g);
        if (flushEach) rec->flush();
      }
      rec->end();
      // Draws put their clip on the batch's scissor stack, and must take it off again whether or
      // not they were merged.
      EXPECT_TRUE(rec->scissors().empty());
      return rec;
    };
    auto batched = run(false), alone = run(true);
    // The closing end() sends what is still queued, so one unbroken run of draws counts as one
    // flush.
    EXPECT_EQ(batched->flushes, c.calls);
    Raster got(*batched, 64, 64), want(*alone, 64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(got.at(x, y), want.at(x, y)) << x << "," << y;
  }
}

TEST_F(GraphicsTest, ClipNarrowerThanOnePixelShowsNothing) {
  g.setColor(0x0000FF);
  // Each kind of draw below must skip itself and leave no scissor on the stack. A zero-width clip
  // must not be taken for no clip, which would show the whole shape.
  g.setClip(5, 5, 0, 10);
  g.fillRect(0, 0, 20, 20);
  g.drawLine(0, 0, 10, 7);
  g.drawArc(0, 0, 10, 10, 0, 360);
  EXPECT_TRUE(batch.items.empty());
  EXPECT_TRUE(batch.scissors().empty());
  g.setClip(5, 5, 3, 10);
  g.fillRect(0, 0, 20, 20);
  EXPECT_EQ(Raster(batch, 64, 64).coveredBounds(), (std::vector<int>{5, 5, 7, 14}));

  // With 2.5 world units per window pixel, a clip of 1 unit rounds to no pixel, 3 units to one.
  RecordingBatch wide(64, 64);
  View v = View::pixels(64, 64);
  v.worldW = 160;
  v.worldH = 160;
  wide.setView(v);
  Graphics small(&wide);
  wide.begin();
  small.setColor(0x0000FF);
  small.setClip(10, 10, 1, 50);
  small.fillRect(0, 0, 100, 100);
  EXPECT_TRUE(wide.items.empty());
  small.setClip(10, 10, 3, 50);
  small.fillRect(0, 0, 100, 100);
  ASSERT_EQ(wide.items.size(), 1u);
  EXPECT_EQ(wide.items[0].scissor->w, 1);
  // The height scales the same way: 50 / 2.5 = 20 pixels.
  EXPECT_EQ(wide.items[0].scissor->h, 20);
}

TEST_F(GraphicsTest, DrawRectCoversOneMoreThanItsSize) {
  g.setColor(0xFFFFFF);
  g.drawRect(0, 0, 10, 5);
  Raster r(batch, 32, 32);
  EXPECT_EQ(r.coveredBounds(), (std::vector<int>{0, 0, 10, 5}));
  // The outline spans 11 columns and 6 rows: two full rows of 11, and two side columns of the 4
  // rows between them, 30 pixels with no corner counted twice.
  EXPECT_EQ(r.coveredCount(), 2 * 11 + 2 * 4);
  for (int x = 0; x <= 10; ++x) EXPECT_TRUE(r.covered(x, 0) && r.covered(x, 5)) << x;
  for (int y = 0; y <= 5; ++y) EXPECT_TRUE(r.covered(0, y) && r.covered(10, y)) << y;
  EXPECT_FALSE(r.covered(5, 2));
}

TEST_F(GraphicsTest, DrawLineCoverage) {
  g.setColor(0xFFFFFF);
  g.drawLine(5, 7, 2, 7);
  Raster h(batch, 32, 32);
  // From x = 5 to x = 2 covers 2, 3 and 4: the larger end is left out whichever way the line is
  // given. The vertical line below does the same, covering y = 1 to 8 of 1 to 9, and a line of no
  // length covers nothing.
  EXPECT_EQ(h.coveredBounds(), (std::vector<int>{2, 7, 4, 7}));

  batch.clear();
  g.drawLine(3, 3, 3, 3);
  EXPECT_EQ(Raster(batch, 32, 32).coveredCount(), 0);

  batch.clear();
  g.drawLine(4, 9, 4, 1);
  EXPECT_EQ(Raster(batch, 32, 32).coveredBounds(), (std::vector<int>{4, 1, 4, 8}));

  // Diagonal: a one-pixel texture scaled to the length and turned to the angle.
  batch.clear();
  g.translate(1, 0);
  g.drawLine(0, 0, 10, 10);
  ASSERT_EQ(batch.items.size(), 1u);
  const auto& q = batch.items[0].v;
  EXPECT_FLOAT_EQ(q[0].x, 1);
  EXPECT_FLOAT_EQ(q[0].y, 0);
  // Corner 0 is the translated start (1, 0), and corner 3 lies the line's length, 10 * sqrt(2),
  // along the 45 degree direction: (1 + 10, 10).
  EXPECT_NEAR(q[3].x, 11, 1e-4);
  EXPECT_NEAR(q[3].y, 10, 1e-4);
  Raster d(batch, 32, 32);
  for (int i = 1; i < 9; ++i) EXPECT_TRUE(d.covered(1 + i, i)) << i;
  // This pixel is inside the line's bounding box but far from the diagonal, so a filled box would
  // fail here.
  EXPECT_FALSE(d.covered(9, 1));
}

TEST_F(GraphicsTest, DrawArcDotsTheEllipse) {
  g.setColor(0xFFFFFF);
  g.translate(2, 2);
  g.drawArc(0, 0, 20, 10, 0, 90);
  // One item per dot: 3600 intervals over the 90 degrees, with both ends drawn.
  ASSERT_EQ(batch.items.size(), 3601u);
  RectF first = batch.items.front().bounds(), last = batch.items.back().bounds();
  EXPECT_NEAR(first.x, 22, 1e-4);  // centre (12, 7), radii 10 and 5
  EXPECT_NEAR(first.y, 7, 1e-4);
  // Angles grow towards larger y, down the screen: 0 degrees is the right end, (12 + 10, 7), and
  // 90 degrees is the lowest point, (12, 7 + 5).
  EXPECT_NEAR(last.x, 12, 1e-4);
  EXPECT_NEAR(last.y, 12, 1e-4);
  EXPECT_EQ(first.w, 1);
  EXPECT_EQ(first.h, 1);
}

TEST_F(GraphicsTest, NothingToDraw) {
  g.setColor(0xFFFFFF);
  g.fillRect(0, 0, -1, 5);
  g.fillRect(0, 0, 5, -1);
  g.drawImage(nullptr, 0, 0, 20);
  g._drawRegion(nullptr, 0, 0, 1, 1, 0, 0, 0, 20);
  EXPECT_TRUE(batch.items.empty());
  Graphics none(nullptr);
  // Negative sizes and null pictures are quietly skipped, but drawing through a context without a
  // batch is an error and throws.
  EXPECT_THROW(none.fillRect(0, 0, 1, 1), GameError);
}

TEST_F(GraphicsTest, EndShaderEndsAndBeginsTheBatch) {
  g.setColor(0xFFFFFF);
  g.fillRect(0, 0, 1, 1);
  g.endShader();
  EXPECT_EQ(batch.ends, 1);
  // One begin comes from SetUp and one from endShader. The end between them sends the queued
  // rectangle, which is the single flush, and the batch is left open for further draws.
  EXPECT_EQ(batch.begins, 2);
  EXPECT_EQ(batch.flushes, 1);
  EXPECT_TRUE(batch.isDrawing());
}

}  // namespace
}  // namespace qel
