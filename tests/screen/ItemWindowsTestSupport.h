#pragma once
// The item window painters' recording tests: the paint fixture with the item windows' fixture
// seeded, the window rectangle set, plain pictures for the empty cell, the icons, the new-item
// backdrop, the selection marker and the spinner, the font a text was drawn in and where its
// glyphs lie against their clip.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixture/ItemWindowsFixture.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "screen/GameScrPaintTestSupport.h"
#include "world/Item.h"

namespace qel::test {

class ItemWindowsTest : public PaintTest {
 protected:
  static constexpr uint32_t kFrameRgb = 0x505050, kIconRgb = 0x40A0C0, kBackRgb = 0xE0E040;
  static constexpr uint32_t kSelectRgb = 0xF0D000, kSpinnerRgb = 0x8080FF;

  void SetUp() override {
    PaintTest::SetUp();
    windows::seed();
    GameScr::setPopupSize(175, 200);
    picture(154, 26, 26, kFrameRgb);
    auto& c = GameCanvas::st();
    c.backitem = plain(20, 20, kBackRgb);
    c.imgShuriken = plain(16, 48, kSpinnerRgb);
    s().imgSelect = plain(8, 8, kSelectRgb);
  }
  // An opaque picture of one colour.
  static std::shared_ptr<Image> plain(int w, int h, uint32_t rgb) {
    return Image::createRGBImage(
        std::vector<int>(static_cast<size_t>(w) * h, static_cast<int>(rgb)), w, h, false);
  }
  // A small image of one colour, drawn at once.
  static void picture(int id, int w, int h, uint32_t rgb) {
    RMS::saveRMS(std::to_string(id), solidPng(w, h, rgb << 8 | 0xFF));
  }
  // The icon of the fixture's template id.
  static void iconOf(int templateId, int w = 12, int h = 12) {
    picture(windows::kIconBase + templateId, w, h, kIconRgb);
  }
  // The quads of a picture's colour (pictures of one colour read that colour at their corner).
  std::vector<RectF> drawnIn(uint32_t rgb) const { return fills(rgb); }
  // The font whose glyphs follow the first mark of text (skip: glyph quads passed over first,
  // such as the shadow of a bordered text); none when the text was not drawn.
  const mFont* fontOf(const std::string& text, size_t skip = 0) const {
    const std::vector<const mFont*> fonts = {
        &mFont::tahoma_7_white(),  &mFont::tahoma_7_yellow(), &mFont::tahoma_7_red(),
        &mFont::tahoma_7_blue(),   &mFont::tahoma_7_green(),  &mFont::tahoma_7_grey(),
        &mFont::tahoma_7b_white(), &mFont::number_yellow(),   &mFont::tahoma_8b()};
    const auto& items = batch.items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind != Recorded::Kind::text || items[i].text != text) continue;
      size_t passed = 0;
      for (size_t j = i + 1; j < items.size(); ++j) {
        if (items[j].kind != Recorded::Kind::quad) continue;
        if (passed++ < skip) continue;
        for (const mFont* f : fonts)
          if (f->imgFont && items[j].texture == f->imgFont->getTexture()) return f;
        return nullptr;
      }
    }
    return nullptr;
  }
  // Whether an outline of that colour has its top edge at (x, y), w wide.
  bool outlined(uint32_t rgb, float x, float y, float w) const {
    for (const RectF& r : fills(rgb))
      if (r.x == x && r.y == y && r.w == w && r.h == 1) return true;
    return false;
  }
  // Paints the window block once.
  void paintBlock() {
    batch.clear();
    screen->paintWindows(g);
  }
  // One frame of the screen (its upkeep, then its paint when shown) and the details requests
  // (command 42) it sent.
  std::vector<Sent> detailsFrame(bool shown) {
    screen->update();
    if (shown) screen->paint(g);
    std::vector<Sent> details;
    for (const Sent& m : sent())
      if (m.command == 42) details.push_back(m);
    return details;
  }
  // The glyph quads drawn for the first mark of a text: how many reach above its top, and how
  // many reach above or below the scissor they were drawn under.
  struct Glyphs {
    int above = 0, cut = 0;
  };
  Glyphs glyphsOf(const std::string& text) const {
    Glyphs out;
    const auto& items = batch.items;
    auto it = std::find_if(items.begin(), items.end(), [&](const Recorded& r) {
      return r.kind == Recorded::Kind::text && r.text == text;
    });
    EXPECT_NE(it, items.end()) << "no text " << text;
    if (it == items.end()) return out;
    const float top = it->y;
    for (++it; it != items.end() && it->kind == Recorded::Kind::quad; ++it) {
      const RectF b = it->bounds();
      out.above += b.y < top;
      if (!it->scissor) continue;
      // Scissors count their rows from the window's bottom.
      const Scissor& c = *it->scissor;
      const float windowH = 600;  // the fixture's batch
      out.cut += b.y < windowH - (c.y + c.h) || b.y + b.h > windowH - c.y;
    }
    return out;
  }
  const Recorded& mark(const std::string& text) const {
    const Recorded* r = textMark(text);
    static const Recorded none;
    EXPECT_TRUE(r) << "no text " << text;
    return r ? *r : none;
  }
};

}  // namespace qel::test
