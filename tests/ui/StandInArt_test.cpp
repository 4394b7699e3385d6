// The stand-in art against the screens that draw it, at both zoom levels of the windows: the
// soft keys' captions fit their 70-pixel buttons, the field texts read on the field picture and
// the settings forms' values on their boxes, and the mini-map frame covers the map it frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/forms/BaseForm.h"
#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/Texture.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "ui/TField.h"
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
           {t.OK, t.rememberCaption, t.forgotPasswordCaption, t.registerCaption, t.SELECT,
            t.exitCaption, t.closeCaption, t.createCaption, t.closePopupCaption, t.chatCaption,
            std::string("Menu"), std::string("Hủy")}) {
        EXPECT_LE(mFont::tahoma_7b_yellow().getWidth(caption), 70) << caption << " at zoom " << z;
      }
    }
  }
  mResources::setLanguage(0);
}

// The colour a text is drawn in: of the glyph quads recorded after the text's mark (up to the
// next mark or plain fill), the most opaque texel, tinted by its quad's colour; 0xRRGGBB.
uint32_t inkOf(const std::vector<Recorded>& items, const std::string& text) {
  size_t i = 0;
  while (i < items.size() && !(items[i].kind == Recorded::Kind::text && items[i].text == text)) ++i;
  if (i == items.size()) {
    ADD_FAILURE() << "no text " << text;
    return 0;
  }
  uint32_t ink = 0;
  int alpha = -1;
  for (++i; i < items.size() && items[i].kind == Recorded::Kind::quad; ++i) {
    const Recorded& q = items[i];
    if (!q.texture || q.texture->width() == 1) break;
    const Texture& t = *q.texture;
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const Vertex& v : q.v) {
      u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v),
      v1 = std::max(v1, v.v);
    }
    for (int y = static_cast<int>(v0 * t.height()); y < static_cast<int>(v1 * t.height()); ++y)
      for (int x = static_cast<int>(u0 * t.width()); x < static_cast<int>(u1 * t.width()); ++x) {
        const uint32_t p = t.pixel(x, y);
        if (static_cast<int>(p & 0xFF) <= alpha) continue;
        alpha = static_cast<int>(p & 0xFF);
        auto channel = [&](int shift, float tint) {
          return static_cast<uint32_t>(std::lround(((p >> shift) & 0xFF) * tint));
        };
        ink = channel(24, q.color.r) << 16 | channel(16, q.color.g) << 8 | channel(8, q.color.b);
      }
  }
  EXPECT_GT(alpha, 0) << "no glyph of " << text;
  return ink;
}

// The colour of the last plain fill that covers the game point (x, y) before the text's mark.
uint32_t fillUnder(const std::vector<Recorded>& items, const std::string& text, int x, int y,
                   int z) {
  uint32_t rgb = 0;
  for (const Recorded& q : items) {
    if (q.kind == Recorded::Kind::text && q.text == text) break;
    if (q.kind != Recorded::Kind::quad || !q.texture || q.texture->width() != 1) continue;
    const RectF b = q.bounds();
    const float px = static_cast<float>(x * z), py = static_cast<float>(y * z);
    if (b.x <= px && px < b.x + b.w && b.y <= py && py < b.y + b.h)
      rgb = q.texture->pixel(0, 0) >> 8;
  }
  return rgb;
}

// A settings form of one value of each kind the forms show: a switch, a negative and a plain
// number.
class ValuesForm : public BaseForm {
 public:
  std::string getFormTitle() override { return "Giá trị"; }
  void setupFields() override {
    addSwitchField(false, "Tự động");
    addTextField("-1", "Khu", false);
    addTextField("25", "Cấp", false);
  }
  void saveSettings() override {}
};

// Every text of the dark text fields (the empty fields' white and grey labels, the typed text)
// on the field picture, and every value of the settings forms on the light box under it, read
// at 4.5:1 or more at both zoom levels of the windows; the typed text is light.
TEST_F(StandInArtTest, FieldAndFormTextsReadOnTheirBoxes) {
  for (int z : {1, 2}) {
    atZoom(z);
    test::setCanvasSize(240, 320);
    RecordingBatch batch(1024, 700);
    Graphics context(&batch);
    mGraphics g(&context);
    batch.begin();
    auto field = std::make_shared<TField>();
    field->x = 20, field->y = 40, field->width = 120, field->height = 22;
    field->setText("35");
    field->paint(g);
    auto form = BaseForm::make<ValuesForm>();
    form->paint(g);
    batch.end();
    const uint32_t typed = inkOf(batch.items, "35");
    const uint32_t texts[] = {0xFFFFFF, 0xA6A6A6, typed};
    for (int tile = 0; tile < 6; ++tile) {
      const uint32_t inside =
          pixelAt("/x" + std::to_string(z) + "/hd/tf.png", 14, 27 * tile + 14, z);
      for (uint32_t text : texts)
        EXPECT_GE(test::contrast(inside, text), 4.5)
            << std::hex << text << " on " << inside << std::dec << ", tile " << tile << " at zoom "
            << z;
      // What the player typed is light on the dark box, as the labels are (7:1 or more), and
      // not the 8-point bold font's brown, which reads dimly there.
      EXPECT_GE(test::contrast(inside, typed), 7.0)
          << std::hex << typed << " on " << inside << std::dec << ", tile " << tile << " at zoom "
          << z;
    }
    for (const auto& f : form->allFields) {
      const std::string value = f->getDisplayText();
      const uint32_t ink = inkOf(batch.items, value);
      const uint32_t box = fillUnder(batch.items, value, static_cast<int>(f->x + f->width / 2),
                                     static_cast<int>(f->y + f->height / 2), z);
      EXPECT_GE(test::contrast(ink, box), 4.5)
          << value << ": " << std::hex << ink << " on " << box << std::dec << " at zoom " << z;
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
