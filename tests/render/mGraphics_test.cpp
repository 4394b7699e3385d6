// The zoomed drawing wrapper, picture loading by zoom level and frame sheets.
#include "render/mGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

// Draws through a zoomed wrapper into a recording batch and checks the recorded quads, so no
// window is needed. A call on g is scaled by the current zoom level, passed to context and ends up
// as items in batch, whose bounds are in screen pixels. Tests set the zoom with a scope before
// they draw, since the expected numbers depend on it. Static image and graphics caches are cleared
// around each fixture test, so no picture carries over to the next.
class MGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Graphics::clearCache();
    Image::clearCachesForTests();
    batch.begin();
  }
  void TearDown() override {
    Graphics::clearCache();
    Image::clearCachesForTests();
  }
  // Width and height are in texture pixels, not game pixels: at zoom 2 a 40 x 20 picture measures
  // 20 x 10 to the game.
  static std::shared_ptr<Image> picture(int w, int h) {
    return Image::createRGBImage(std::vector<int>(static_cast<size_t>(w) * h, 0x336699), w, h,
                                 false);
  }

  // Declaration order matters: context takes the address of batch, and g that of context, so each
  // must be built before its user and outlive it.
  RecordingBatch batch{200, 200};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(MGraphicsTest, GamePixelsAreMultipliedByTheZoomLevel) {
  test::ZoomScope zoom(2);
  g.setColor(0xFF0000);
  g.fillRect(1, 2, 3, 4);
  RectF b = batch.items.back().bounds();
  EXPECT_EQ(b.x, 2);
  EXPECT_EQ(b.y, 4);
  EXPECT_EQ(b.w, 6);
  EXPECT_EQ(b.h, 8);
  g.setClip(1, 1, 5, 5);
  EXPECT_EQ(context.clipX, 2);
  EXPECT_EQ(context.clipW, 10);
  context.translate(7, 0);
  // Reading back divides as integers: 7 / 2 gives 3, while context keeps the full 7, so the next
  // translate by 1 makes 7 + 2 = 9.
  EXPECT_EQ(g.getTranslateX(), 3);
  g.translate(1, 2);
  EXPECT_EQ(context.translateX, 9);
  EXPECT_EQ(context.translateY, 4);
  batch.clear();
  g.drawArc(0, 0, 10, 10);
  EXPECT_EQ(batch.items.size(), 3601u);
}

TEST_F(MGraphicsTest, DrawImageUsesTheTexturesOwnSize) {
  test::ZoomScope zoom(2);
  auto img = picture(40, 20);
  // The point scales to (20, 10) and anchor 3 centres the 40 x 20 picture on it, which puts the
  // corner at (0, 0).
  g.drawImage(img, 10, 5, 3);
  ASSERT_EQ(batch.items.size(), 1u);
  RectF b = batch.items[0].bounds();
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.w, 40);
  EXPECT_EQ(b.h, 20);
  EXPECT_EQ(mGraphics::getWidth(img), 20);
  EXPECT_EQ(mGraphics::getHeight(img), 10);
  // Neither a null image nor one without a texture adds an item, so the count stays at 1.
  g.drawImage(nullptr, 0, 0, 20);
  g.drawImage(std::make_shared<Image>(), 0, 0, 20);
  EXPECT_EQ(batch.items.size(), 1u);
}

TEST_F(MGraphicsTest, DrawRegionScalesTheSourceAndThePoint) {
  test::ZoomScope zoom(2);
  auto img = picture(40, 20);
  g.drawRegion(img, 5, 2, 10, 4, 0, 3, 3, 20);
  ASSERT_EQ(batch.items.size(), 1u);
  const Recorded& r = batch.items[0];
  RectF b = r.bounds();
  EXPECT_EQ(b.x, 6);
  EXPECT_EQ(b.w, 20);
  EXPECT_EQ(b.h, 8);
  EXPECT_FLOAT_EQ(r.v[0].u, 10.0f / 40);
  EXPECT_FLOAT_EQ(r.v[0].v, 4.0f / 20);
  // Vertex 2 is the corner opposite vertex 0: (5 + 10) * 2 = 30 across and (2 + 4) * 2 = 12 down.
  EXPECT_FLOAT_EQ(r.v[2].u, 30.0f / 40);
  EXPECT_FLOAT_EQ(r.v[2].v, 12.0f / 20);
  // A wrapper without a context throws instead of skipping the draw.
  mGraphics none;
  EXPECT_THROW(none.fillRect(0, 0, 1, 1), GameError);
}

// A whole picture is the region of its size in game pixels scaled back: a size the zoom level
// does not divide loses its remainder, as there.
TEST_F(MGraphicsTest, DrawWholeIsTheRegionOfTheGameSize) {
  for (const int z : {1, 2, 3}) {
    test::ZoomScope zoom(z);
    // With 7 x 5 at zoom 2 the game size is 3 x 2, so 6 x 4 texels are drawn; 2 x 9 at zoom 3 has
    // a game width of 0.
    for (const auto& [w, h] : {std::pair{40, 20}, std::pair{7, 5}, std::pair{2, 9}}) {
      auto img = picture(w, h);
      for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(testing::Message() << "zoom " << z << " " << w << "x" << h << " t " << t);
        batch.clear();
        g.drawWhole(*img, t, 11, 6, 3);
        const auto got = batch.quads();
        batch.clear();
        g.drawRegion(img, 0, 0, img->getWidth(), img->getHeight(), t, 11, 6, 3);
        const auto want = batch.quads();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_EQ(got[i].texture, want[i].texture);
          // Compares the vertices bit for bit, so even a rounding difference between the two paths
          // fails.
          EXPECT_EQ(0, std::memcmp(got[i].v.data(), want[i].v.data(), sizeof got[i].v));
        }
      }
    }
  }
  // No texture to draw from: nothing.
  batch.clear();
  Image none;
  g.drawWhole(none, 0, 0, 0, 20);
  EXPECT_TRUE(batch.quads().empty());
}

TEST_F(MGraphicsTest, LoadImageReadsTheZoomFolder) {
  test::TempDir dir;
  test::CwdScope cwd(dir.path());
  test::writeFile(dir.path() / "Qel/x3/u/probe.png",
                  test::pngBytes(3, 3, std::vector<uint32_t>(9, 0xFF)));
  test::ZoomScope zoom(3);
  auto a = GameCanvas::loadImage("/u/probe.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->strFile, "/x3/u/probe.png");
  // The second load returns the same Image object, not an equal copy.
  EXPECT_EQ(GameCanvas::loadImage("/u/probe.png"), a);
  EXPECT_FALSE(GameCanvas::loadImage("/u/missing.png"));
  test::ZoomScope other(2);
  EXPECT_FALSE(GameCanvas::loadImage("/u/probe.png"));  // no other zoom folder is tried
}

TEST_F(MGraphicsTest, FrameSheetsDropThePartialFrame) {
  test::ZoomScope zoom(2);
  auto sheet = picture(20, 100);
  FrameImage f(sheet, 10, 12);
  // The sheet is 100 / 2 = 50 game pixels high, so 50 / 12 gives 4 frames and the last 2 rows are
  // left out.
  EXPECT_EQ(f.nFrame, 4);
  EXPECT_EQ(f.pos, (std::vector<int>{0, 12, 24, 36}));
  // Valid frames run from 0 to nFrame - 1; an index on either side draws nothing.
  f.drawFrame(f.nFrame, 0, 0, 0, 20, g);
  f.drawFrame(-1, 0, 0, 0, 20, g);
  EXPECT_TRUE(batch.items.empty());
  f.drawFrame(1, 5, 5, 0, 20, g);
  ASSERT_EQ(batch.items.size(), 1u);
  const Recorded& r = batch.items[0];
  EXPECT_EQ(r.bounds().x, 10);
  EXPECT_EQ(r.bounds().w, 20);
  EXPECT_EQ(r.bounds().h, 24);
  EXPECT_FLOAT_EQ(r.v[0].v, 24.0f / 100);
  EXPECT_FLOAT_EQ(r.v[1].v, 48.0f / 100);
  EXPECT_EQ(FrameImage(nullptr, 10, 12).nFrame, 0);
  EXPECT_THROW(FrameImage(sheet, 10, 0), GameError);
}

TEST_F(MGraphicsTest, ResetKeepsOnlyTheSubPixelTranslationAndClipsToTheScreen) {
  test::ZoomScope zoom(2);
  Slot slot(0);
  SlotScope scope(slot);
  // The screen size belongs to the current slot, so the slot scope must be in place before it is
  // set.
  GameCanvas::st().w = 100;
  GameCanvas::st().h = 60;
  context.translate(-7, 6);
  context.setClip(5, 5, 1, 1);
  Res::resetTranslateAndClip(g);
  // The remainder keeps its sign: -7 % 2 is -1, and 6 % 2 is 0.
  EXPECT_EQ(context.translateX, -1);
  EXPECT_EQ(context.translateY, 0);
  EXPECT_TRUE(context.isTranslate);
  EXPECT_EQ(context.clipTX, -1);
  EXPECT_EQ(context.clipTY, 0);
  EXPECT_EQ(context.clipX, 0);
  EXPECT_EQ(context.clipW, 200);
  EXPECT_EQ(context.clipH, 120);
  EXPECT_TRUE(context.isClip);
  // Brings the translation from -1 to 0, so the next reset has no remainder to keep and clears the
  // flag.
  context.translate(1, 0);
  Res::resetTranslateAndClip(g);
  EXPECT_FALSE(context.isTranslate);
}

TEST(DisplayTest, ZoomLevelStaysWithinOneToFour) {
  // Holds the zoom level for this test, so the 4 set below does not reach later ones.
  test::ZoomScope keep(1);
  EXPECT_THROW(Display::setZoomLevel(0), GameError);
  EXPECT_THROW(Display::setZoomLevel(5), GameError);
  Display::setZoomLevel(4);
  EXPECT_EQ(Display::zoomLevel(), 4);
}

}  // namespace
}  // namespace qel
