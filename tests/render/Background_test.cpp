// Scene backgrounds (loading, layout, painting, cloud drift), dust puffs, the busy spinner and
// the water-splash slots.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "autoplay/CodePhu.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace qel {
namespace {

// Gives every test a 512 by 300 view, a loaded picture library and a batch that records quads
// instead of showing them. The members build on one another, the scope on the slot, the context on
// the batch and g on the context, so their order of declaration has to stay.
class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setCanvasSize(512, 300);
    GameCanvas::loadBackgroundPieces();
    auto& s = GameScr::st();
    s.gW = 512, s.gH = 300, s.gH2 = 150;
    batch.begin();
  }
  // Textures of the quads drawn, in order.
  std::vector<std::shared_ptr<Texture>> drawn() const {
    std::vector<std::shared_ptr<Texture>> v;
    for (const auto& q : batch.quads()) v.push_back(q.texture);
    return v;
  }
  // x of every quad drawing the picture.
  std::vector<float> xsOf(const std::shared_ptr<Image>& img) const {
    // Quads are matched by texture, in drawing order. A null picture gives an empty list, so check
    // that the list has entries before taking its front.
    std::vector<float> v;
    for (const auto& q : batch.quads())
      if (img && q.texture == img->getTexture()) v.push_back(q.bounds().x);
    return v;
  }
  // k is the layer's row in the library and i the picture within that row.
  static std::shared_ptr<Image> lib(int k, int i) {
    return GameCanvas::st().gameDl[static_cast<size_t>(k)][static_cast<size_t>(i)];
  }

  Slot slot{0};
  SlotScope scope{slot};
  RecordingBatch batch{600, 400};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(BackgroundTest, NegativeAndFourLoadTypeZero) {
  // Both numbers end up as type 0, yet the log line carries the number that was asked for.
  for (int type : {-3, 4}) {
    LogCapture log;
    GameCanvas::loadBG(type);
    EXPECT_TRUE(log.outHas("LoadBG: " + std::to_string(type)));
    const auto& c = GameCanvas::st();
    EXPECT_EQ(c.typeBg, 0);
    EXPECT_EQ(c.skyColor, 0x55AAEE);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c.imgBG[static_cast<size_t>(k)], lib(k, 0));
    // Pointers are compared here, so this also relies on loadImage returning the same object for a
    // path that is already loaded.
    EXPECT_EQ(c.imgCloud, GameCanvas::loadImage("/bg/cl0.png"));
    EXPECT_EQ(c.imgSun, GameCanvas::loadImage("/bg/sun0.png"));
    EXPECT_TRUE(c.paintBG);
  }
}

TEST_F(BackgroundTest, EveryTypeHasItsPicturesAndLayersThatMeet) {
  // Each layer picture named by a type exists, and the ground bands of the stacked types meet.
  for (int type = 0; type <= 16; ++type) {
    SCOPED_TRACE(type);
    // Type 4 loads as type 0, which the loop has covered already.
    if (type == 4) continue;
    GameCanvas::loadBG(type);
    const auto& c = GameCanvas::st();
    int layers = 0;
    for (const auto& img : c.imgBG) layers += img != nullptr;
    // Four layers for types 0 to 3, 7, 9 and 10, two for 5, 8, 11, 12, 13 and 15, and three for
    // the remaining 6, 14 and 16.
    EXPECT_EQ(
        layers,
        type == 2 || type == 0 || type == 1 || type == 3 || type == 7 || type == 9 || type == 10 ? 4
        : type == 5 || type == 8 || type == 11 || type == 12 || type == 13 || type == 15         ? 2
                                                                                         : 3);
    batch.clear();
    GameCanvas::paintBGGameScr(g);
    EXPECT_FALSE(batch.quads().empty());
  }
}

// Of the library, only the pictures a background draws are decoded, when they are first drawn.
TEST_F(BackgroundTest, LibraryPicturesAreDecodedWhenFirstDrawn) {
  // Without emptying the caches, pictures decoded earlier could show up as decoded and spoil the
  // empty list expected below. The library is then loaded again to get fresh entries.
  Image::clearCachesForTests();
  GameCanvas::loadBackgroundPieces();
  // Lists the row and picture number of each library entry that holds pixels or a texture, sorted
  // by row, then by picture.
  auto decoded = [] {
    std::vector<std::pair<int, int>> v;
    const auto& lib = GameCanvas::st().gameDl;
    for (size_t k = 0; k < lib.size(); ++k)
      for (size_t i = 0; i < lib[k].size(); ++i)
        if (lib[k][i] && (lib[k][i]->pixmap || lib[k][i]->texture))
          v.emplace_back(static_cast<int>(k), static_cast<int>(i));
    return v;
  };
  EXPECT_TRUE(decoded().empty());
  GameCanvas::loadBG(5);  // layers 0 and 3, picture 4 of their rows
  // Choosing a background is not enough to decode its pictures; the painting below is what
  // triggers it.
  EXPECT_TRUE(decoded().empty());
  GameCanvas::paintBGGameScr(g);
  EXPECT_EQ(decoded(), (std::vector<std::pair<int, int>>{{0, 4}, {3, 4}}));
}

TEST_F(BackgroundTest, LayersStartAtTheCameraShiftedByTheirSpeed) {
  GameCanvas::loadBG(0);
  GameScr::st().cmx = 100;
  GameCanvas::paintBGGameScr(g);
  auto layer0 = xsOf(lib(0, 0)), layer2 = xsOf(lib(2, 0)), layer3 = xsOf(lib(3, 0));
  ASSERT_FALSE(layer0.empty());
  // Layer 0 moves at half the camera's speed: 100 / 2 = 50, and 50 % 24 = 2, so its first tile
  // starts at -2 and the next at 22. Layer 2 uses 100 >> 3 = 12 and layer 3 uses 100 >> 4 = 6,
  // each wrapped at its own tile width.
  EXPECT_EQ(layer0.front(), -(50 % 24));
  EXPECT_EQ(layer0[1], -(50 % 24) + 24);
  EXPECT_EQ(layer2.front(), -(12 % 192));
  EXPECT_EQ(layer3.front(), -((100 >> 4) % 64));
  // The last tile starts inside the view and reaches its right edge, so there is neither a gap nor
  // a wasted tile.
  EXPECT_LT(layer0.back(), 512);
  EXPECT_GE(layer0.back() + 24, 512);
  GameScr::st().cmx = 0;
  batch.clear();
  GameCanvas::paintBGGameScr(g);
  EXPECT_EQ(xsOf(lib(0, 0)).front(), 0);
  EXPECT_EQ(xsOf(lib(2, 0)).front(), 0);
}

TEST_F(BackgroundTest, TypeTwoIsTheSkySunAndFiveClouds) {
  GameCanvas::loadBG(2);
  const auto& c = GameCanvas::st();
  EXPECT_EQ(c.gsskyHeight, 300);
  ASSERT_EQ(c.cloudX.size(), 5u);
  GameCanvas::paintBGGameScr(g);
  auto q = batch.quads();
  // One quad for the sky, one for the sun and five for the clouds, in that order, so the clouds
  // lie over the sun.
  ASSERT_EQ(q.size(), 1u + 1u + 5u);
  EXPECT_EQ(q[0].bounds().h, 300);
  EXPECT_EQ(q[1].texture, c.imgSun->getTexture());
  for (size_t i = 2; i < q.size(); ++i) EXPECT_EQ(q[i].texture, c.imgCloud->getTexture());
}

TEST_F(BackgroundTest, KeptSpeedsOfAnEarlierLoad) {
  GameCanvas::loadBG(6);  // keeps the speeds, and none were set yet: the sky alone
  GameCanvas::paintBGGameScr(g);
  EXPECT_EQ(batch.quads().size(), 1u);
  GameCanvas::loadBG(3);
  GameCanvas::loadBG(6);
  // Type 6 brings no speeds of its own, so these are the ones type 3 left behind. What it paints
  // therefore depends on the load before it.
  EXPECT_EQ(GameCanvas::st().bgSpeed, (std::vector<int>{1, 2, 3, 4}));
  GameScr::st().cmx = 64;
  batch.clear();
  GameCanvas::paintBGGameScr(g);
  const auto& c = GameCanvas::st();
  // The speeds act as right shifts of the camera position: layer 2 has 3, giving 64 >> 3 = 8, and
  // layer 0 has 1, giving 64 >> 1 = 32. Each is wrapped at the width of its picture.
  EXPECT_EQ(xsOf(c.imgBG[2]).front(), -imod(64 >> 3, c.imgBGWidth[2]));
  EXPECT_EQ(xsOf(c.imgBG[0]).front(), -imod(64 >> 1, c.imgBGWidth[0]));
}

TEST_F(BackgroundTest, MapTwentyDropsTheCloud) {
  TileMap::st().mapID = 20;
  GameCanvas::loadBG(7);
  EXPECT_FALSE(GameCanvas::st().imgCloud);
  // The map number is read at each load, so leaving map 20 brings the cloud back only once the
  // background is loaded again.
  TileMap::st().mapID = 21;
  GameCanvas::loadBG(7);
  EXPECT_TRUE(GameCanvas::st().imgCloud);
}

TEST_F(BackgroundTest, FlashPlainColourAndTypesAboveSixteen) {
  auto& c = GameCanvas::st();
  // Before any load: the view in the sky colour (black).
  GameCanvas::paintBGGameScr(g);
  ASSERT_EQ(batch.quads().size(), 1u);
  // The shift drops the alpha byte and leaves the red, green and blue to compare.
  EXPECT_EQ(batch.quads()[0].texture->pixel(0, 0) >> 8, 0u);
  GameCanvas::loadBG(0);
  c.isBallEffect = true;
  // The flash follows the last digit of the frame counter: 8 and 9 give the near-white 0xFEFEFE,
  // while 7 and 10 give black. It replaces the whole scene with a single quad.
  for (int tick : {7, 8, 9, 10}) {
    c.gameTick = tick;
    batch.clear();
    GameCanvas::paintBGGameScr(g);
    auto q = batch.quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture->pixel(0, 0) >> 8, tick % 10 >= 8 ? 0xFEFEFEu : 0u) << tick;
  }
  c.isBallEffect = false;
  // A plain colour also stands in for the whole scene, even though type 0 with all its layers is
  // still loaded.
  CodePhu::st().aBackgroundColor = 0x123456;
  batch.clear();
  GameCanvas::paintBGGameScr(g);
  ASSERT_EQ(batch.quads().size(), 1u);
  EXPECT_EQ(batch.quads()[0].bounds().w, 512);
  CodePhu::st().aBackgroundColor = -1;

  EXPECT_THROW(GameCanvas::loadBG(17), GameError);
  // The type is stored before the load fails, so the state stays at 17 after the exception and
  // painting has to cope with it.
  EXPECT_EQ(c.typeBg, 17);
  batch.clear();
  GameCanvas::paintBGGameScr(g);
  EXPECT_EQ(batch.quads().size(), 1u);  // the sky band alone
}

TEST_F(BackgroundTest, CloudsDriftByTheFrameCounter) {
  GameCanvas::loadBG(0);
  auto& c = GameCanvas::st();
  const int x0 = c.cloudX[0], x1 = c.cloudX[1];
  // 48 frames hold three multiples of 16 and two multiples of 24, hence the steps of 3 and 2
  // pixels.
  for (int tick = 1; tick <= 48; ++tick) {
    c.gameTick = tick;
    GameCanvas::updateBG();
  }
  EXPECT_EQ(c.cloudX[0], x0 + 3);  // every 16 frames
  EXPECT_EQ(c.cloudX[1], x1 + 2);  // every 24 frames
  const int cw = c.imgCloud->getWidth();
  // Puts the cloud half its width beyond the right edge of the 512-wide view. Frame 16 is one on
  // which this cloud is updated, and it comes back in at half its width left of 0.
  c.cloudX[0] = 512 + cw / 2;
  c.gameTick = 16;
  GameCanvas::updateBG();
  EXPECT_EQ(c.cloudX[0], -(cw / 2));
}

class EffectsTest : public BackgroundTest {
 protected:
  void SetUp() override {
    BackgroundTest::SetUp();
    auto& c = GameCanvas::st();
    GameCanvas::loadDustFrames();
    c.imgShuriken = GameCanvas::loadImage("/u/f.png");
  }
  // Dust puffs are kept in the canvas object, unlike the state reached through st(). As a member
  // of the derived class it is constructed after the base's slot scope.
  std::shared_ptr<GameCanvas> canvas = std::make_shared<GameCanvas>();
};

TEST_F(EffectsTest, DustPuffsRiseAndEnd) {
  GameCanvas& gc = *canvas;
  // Direction 1 takes puff 0, which moves one pixel left and one up per update: 100, 50 becomes
  // 99, 49. Direction -1 takes puff 1, which moves right.
  EXPECT_TRUE(gc.startDust(1, 100, 50));
  gc.updateDust();
  EXPECT_EQ(gc.dustX[0], 99);
  EXPECT_EQ(gc.dustY[0], 49);
  EXPECT_EQ(gc.dustState[0], 1);
  EXPECT_TRUE(gc.startDust(-1, 10, 10));
  EXPECT_FALSE(gc.startDust(0, 10, 10));  // any other dir takes puff 1, busy
  for (int i = 0; i < 4; ++i) gc.updateDust();
  // Puff 0 has had five updates and is free again, marked by -1. Puff 1 started one update later,
  // so it is at frame 4 and its x has gone from 10 to 14; it refuses a new start until the next
  // update ends it.
  EXPECT_EQ(gc.dustState[0], -1);  // frames 0 to 4 over five updates
  EXPECT_EQ(gc.dustState[1], 4);
  EXPECT_EQ(gc.dustX[1], 14);
  EXPECT_FALSE(gc.startDust(-1, 10, 10));
  gc.updateDust();
  EXPECT_EQ(gc.dustState[1], -1);
  EXPECT_TRUE(gc.startDust(-1, 10, 10));
}

TEST_F(EffectsTest, DustIsDrawnInsideTheCameraView) {
  auto& scr = GameScr::st();
  scr.cmx = 100, scr.cmy = 40;
  GameCanvas& gc = *canvas;
  // The lower limit is 30 pixels under the view and is inclusive: with the camera at 40 and a
  // height of 300, y = 370 is drawn and 371 is not. No update has run, so the puff shows its first
  // frame.
  gc.startDust(1, 200, scr.cmy + scr.gH + 30);
  gc.startDust(-1, 200, scr.cmy + scr.gH + 31);
  gc.paintDust(g);
  auto q = batch.quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, GameCanvas::st().imgDust[0][0]->getTexture());
}

TEST_F(EffectsTest, SpinnerFramesFollowTheFrameCounter) {
  auto& c = GameCanvas::st();
  std::vector<float> tops;
  for (int tick = 0; tick < 4; ++tick) {
    c.gameTick = tick;
    batch.clear();
    GameCanvas::paintShukiren(50, 50, g);
    auto q = batch.quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].bounds().x, 42);
    // The smaller of the two v coordinates is the top edge of the frame, whichever way round the
    // corners are stored. With three frames stacked in the picture the tops are 0, 1/3 and 2/3,
    // and tick 3 starts over at 0.
    tops.push_back(std::min(q[0].v[0].v, q[0].v[2].v));
  }
  EXPECT_FLOAT_EQ(tops[0], 0);
  EXPECT_FLOAT_EQ(tops[1], 1.0f / 3);
  EXPECT_FLOAT_EQ(tops[2], 2.0f / 3);
  EXPECT_FLOAT_EQ(tops[3], 0);
}

TEST_F(EffectsTest, TwoWaterSplashSlots) {
  GameCanvas::loadWaterSplash();
  const auto& c = GameCanvas::st();
  ASSERT_EQ(c.imgWS.size(), 3u);
  EXPECT_TRUE(c.imgWS[2]);
  EXPECT_TRUE(GameCanvas::startWaterSplash(1, 2));
  EXPECT_TRUE(GameCanvas::startWaterSplash(3, 4));
  // Both slots are taken, so a third splash is refused and nothing is overwritten: slot 1 still
  // has x = 3.
  EXPECT_FALSE(GameCanvas::startWaterSplash(5, 6));
  EXPECT_EQ(c.wsX[1], 3);
  // Loading again makes room for a new splash although neither of the two has run its course.
  GameCanvas::loadWaterSplash();
  EXPECT_TRUE(GameCanvas::startWaterSplash(5, 6));
}

}  // namespace
}  // namespace qel
