// The stand-in art against the screens that draw it, at both zoom levels of the windows: the
// soft keys' captions fit their 70-pixel buttons, the field picture is dark enough for the field
// texts, and the mini-map frame covers the map it frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/RenderTestSupport.h"
#include "render/Texture.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace qel {
namespace {

class StandInArtTest : public ::testing::Test {
 protected:
  void TearDown() override {
    zoom.reset();
    mFont::reload();
    Image::clearCachesForTests();
  }
  // The scope in force goes first, so that it puts back its level before the new one is set.
  void atZoom(int z) {
    zoom.reset();
    zoom = std::make_unique<test::ZoomScope>(z);
    mFont::reload();
    Image::clearCachesForTests();
    ASSERT_EQ(Display::zoomLevel(), z);
  }
  // The pixel (0xRRGGBB) at a game point of a zoom folder's picture.
  uint32_t pixelAt(const std::string& path, int x, int y, int z) {
    auto img = Image::_createImage(path);
    if (!img) {
      ADD_FAILURE() << "missing " << path;
      return 0;
    }
    return need(img->getTexture(), "no texture").pixel(x * z, y * z) >> 8;
  }
  Slot slot{0};
  SlotScope scope{slot};
  std::unique_ptr<test::ZoomScope> zoom;
};

TEST_F(StandInArtTest, EverySoftKeyCaptionOfTheRoadIntoTheGameFitsItsButton) {
  for (int z : {1, 2}) {
    atZoom(z);
    for (int language : {0, 1}) {
      mResources::setLanguage(language);
      const TextTable& t = mResources::t();
      // Login, registration, selection and creation, the chat line and the in-game menu key.
      for (const std::string& caption :
           {t.OK, t.rememberCaption, t.forgotPasswordCaption, t.registerCaption, t.SELECT, t.exitCaption, t.closeCaption, t.createCaption, t.closePopupCaption,
            t.chatCaption, std::string("Menu"), std::string("Hủy")}) {
        EXPECT_LE(mFont::tahoma_7b_yellow().getWidth(caption), 70) << caption << " at zoom " << z;
      }
    }
  }
  mResources::setLanguage(0);
}

TEST_F(StandInArtTest, TheFieldPictureIsDarkEnoughForTheFieldTexts) {
  // The empty fields' labels (white, grey) and the typed text (tahoma_8b's brown).
  const uint32_t texts[] = {0xFFFFFF, 0xA6A6A6, 0xB67531};
  for (int z : {1, 2}) {
    atZoom(z);
    for (int tile = 0; tile < 6; ++tile) {
      const uint32_t inside =
          pixelAt("/x" + std::to_string(z) + "/hd/tf.png", 14, 27 * tile + 14, z);
      for (uint32_t text : texts)
        EXPECT_GE(test::contrast(inside, text), 4.5)
            << std::hex << text << " on " << inside << std::dec << ", tile " << tile << " at zoom "
            << z;
    }
  }
}

TEST_F(StandInArtTest, TheMiniMapFrameCoversTheMapOfTheTouchLayout) {
  for (int z : {1, 2}) {
    atZoom(z);
    GameCanvas::gI();
    test::setCanvasSize(1024 / z, 600 / z);
    GameScr::loadInforBar();
    const auto& map = TileMap::st();
    auto frame = Image::_createImage("/x" + std::to_string(z) + "/hd/mapborder.png");
    ASSERT_TRUE(frame);
    // Drawn at (posMiniMapX - 1, posMiniMapY): the map's panel reaches wMiniMap + 2 wide and
    // hMiniMap high from there, its outline one pixel more.
    EXPECT_GE(frame->getWidth(), map.wMiniMap + 3) << "zoom " << z;
    EXPECT_GE(frame->getHeight(), map.hMiniMap + 1) << "zoom " << z;
  }
}

}  // namespace
}  // namespace qel
