#pragma once
// The text painters' recording tests: the item windows' fixture with the details panel's pieces
// (the fonts a text was drawn in at zoom level 1, the colour its glyphs were drawn in at any zoom
// level, the fonts built for a zoom level, the class names), and the panel or alert painted once.
#include <memory>
#include <string>
#include <vector>

#include "render/Display.h"
#include "render/mFont.h"
#include "screen/ItemWindowsTestSupport.h"
#include "ui/Scroll.h"
#include "world/NClass.h"

namespace qel::test {

// The fonts of a zoom level for the life of the scope, then those of zoom level 1 again.
class FontZoom {
 public:
  explicit FontZoom(int z) {
    Display::setZoomLevel(z);
    mFont::reload();
  }
  ~FontZoom() {
    Display::setZoomLevel(1);
    mFont::reload();
  }
};

class TextPaintTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    auto& c = GameCanvas::st();
    c.isTouch = false;
    c.isTouchControlLargeScreen = false;
    me().clevel = -1;
    me().cgender = 0;
    auto& classes = s().nClasss;
    classes.clear();
    for (int k = 0; k <= 6; ++k) {
      auto n = std::make_shared<NClass>();
      n->classId = k;
      n->name = "Lớp " + std::to_string(k);
      classes.push_back(n);
    }
    picture(942, 4, 4, kMarkerRgb);
  }
  static constexpr uint32_t kMarkerRgb = 0x30C030;

  // The details panel open on an item, w x h before it fits its texts.
  void show(const std::shared_ptr<Item>& it, int w = 120, int h = 120) {
    screen->infoItem = it;
    s().isPaintItemInfo = true;
    s().inforW = w;
    s().inforH = h;
    s().indexRow = -1;
  }
  void paintPanel() {
    batch.clear();
    screen->paintItemInfo(g);
  }
  void paintAlert() {
    batch.clear();
    screen->paintAlert(g);
  }
  // The font a text was drawn in at zoom level 1: the picture font its first glyph comes from (one
  // of the tahoma fonts or their smaller twins), or none for a system font or a text not drawn.
  const mFont* pictureFont(const std::string& text) const {
    const std::vector<const mFont*> fonts = {
        &mFont::tahoma_7_white(),   &mFont::tahoma_7_yellow(),  &mFont::tahoma_7_red(),
        &mFont::tahoma_7_blue(),    &mFont::tahoma_7_green(),   &mFont::tahoma_7_grey(),
        &mFont::tahoma_7_blue1(),   &mFont::tahoma_7(),         &mFont::tahoma_7b_white(),
        &mFont::tahoma_7b_yellow(), &mFont::tahoma_7b_red(),    &mFont::tahoma_7b_blue(),
        &mFont::tahoma_7b_green(),  &mFont::tahoma_7b_purple(), &mFont::tahoma_8b()};
    const Recorded* glyph = firstGlyph(text);
    if (!glyph) return nullptr;
    for (const mFont* f : fonts)
      for (const mFont* face : {f, &f->smaller()})
        if (face->imgFont && glyph->texture == face->imgFont->getTexture()) return face;
    return nullptr;
  }
  // The colour (0xRRGGBB) the first glyph of a text was drawn in; 0x1000000 when not drawn.
  uint32_t glyphColour(const std::string& text, size_t nth = 0) const {
    const Recorded* glyph = firstGlyph(text, nth);
    if (!glyph) return 0x1000000;
    auto ch = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return ch(glyph->color.r) << 16 | ch(glyph->color.g) << 8 | ch(glyph->color.b);
  }
  // How many times a text was drawn.
  int drawnTimes(const std::string& text) const {
    int n = 0;
    for (const Recorded& r : texts()) n += r.text == text;
    return n;
  }
  // The text marks in order, from the first whose text begins with `from` on.
  std::vector<std::string> textsFrom(const std::string& from) const {
    std::vector<std::string> out;
    for (const std::string& t : textList())
      if (!out.empty() || t.starts_with(from)) out.push_back(t);
    return out;
  }

 private:
  const Recorded* firstGlyph(const std::string& text, size_t nth = 0) const {
    const auto& items = batch.items;
    size_t seen = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind != Recorded::Kind::text || items[i].text != text || seen++ < nth) continue;
      for (size_t j = i + 1; j < items.size(); ++j)
        if (items[j].kind == Recorded::Kind::quad) return &items[j];
      return nullptr;
    }
    return nullptr;
  }
};

}  // namespace qel::test
