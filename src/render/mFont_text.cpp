// Text drawing, measuring and wrapping of mFont.
#include <algorithm>

#include "platform/GameError.h"
#include "platform/Text.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/TextBreak.h"
#include "render/mFont.h"
#include "render/mGraphics.h"

namespace qel {

// The font's own system font wins. Otherwise the current set's tahoma_7_white decides, even for a
// font from an older set, and asking for it may trigger the first build. The result is not owned
// by the caller.
const SysTemFont* mFont::inCharge() const {
  if (f) return f.get();
  const mFont& white = tahoma_7_white();
  return white.f.get();
}

// A character outside the list falls back to index 0, the space. The null result arises when the
// glyph file has fewer rows than the list has characters.
const mFont::GlyphRegion* mFont::rect(char32_t c) const {
  auto it = index_.find(c);
  size_t i = it == index_.end() ? 0 : static_cast<size_t>(it->second);
  return i < fImages.size() ? &fImages[i] : nullptr;
}

// The spacing is added after the last character too: three glyphs 5 wide with a spacing of -1
// measure 12. A character without a rectangle counts as the spacing alone, matching how draw()
// advances.
int mFont::bitmapWidth(std::string_view text) const {
  int w = 0;
  for (size_t p = 0; p < text.size();) {
    const GlyphRegion* r = rect(nextCodePoint(text, p));
    w += (r ? r->w : 0) + width;
  }
  return w;
}

int mFont::getWidth(std::string_view text) const {
  if (text.empty()) return 0;
  if (const SysTemFont* s = inCharge()) return s->getWidth(text);
  return bitmapWidth(text);
}

TextAlign mFont::textAlign(int align) const {
  if (align == kAlignLeft) return TextAlign::left;
  if (align == kAlignRight) return TextAlign::right;
  // Only here do the two kinds of font differ: a value of 3 gives left with a system font in
  // charge and centre without one.
  if (inCharge()) return align == kAlignCentre ? TextAlign::centre : TextAlign::left;
  return TextAlign::centre;
}

int mFont::leftOf(std::string_view text, int x, int align) const {
  switch (textAlign(align)) {
    case TextAlign::right: return x - getWidth(text);
    // Halving rounds down, so a text 31 wide centred at 100 starts at 85 and its odd pixel falls
    // to the right.
    case TextAlign::centre: return x - getWidth(text) / 2;
    case TextAlign::left: break;
  }
  return x;
}

void mFont::draw(mGraphics& g, std::string_view text, int x, int y, int align,
                 const mFont* shadow) const {
  // The system font gets x unchanged together with the alignment, so x must not be moved to the
  // left end before this branch.
  if (const SysTemFont* s = inCharge()) {
    s->drawString(g, text, x, y, textAlign(align), false);
    return;
  }
  if (text.empty()) return;
  // From here on x is the left end of the next glyph, in game pixels; scaling by z happens only
  // where something is drawn.
  x = leftOf(text, x, align);
  Graphics& gr = need(g.graphics, "mGraphics without a drawing context");
  const int z = Display::zoomLevel();
  if (gr.graphics) {
    // The translation is added after scaling and is not scaled itself: x 10 at zoom level 1 with a
    // translateX of 5 gives 15.
    int tx = gr.isTranslate ? gr.translateX : 0, ty = gr.isTranslate ? gr.translateY : 0;
    gr.graphics->text(text, static_cast<float>(x * z + tx), static_cast<float>(y * z + ty));
  }
  for (size_t p = 0; p < text.size();) {
    const GlyphRegion* r = rect(nextCodePoint(text, p));
    if (!r) {
      x += width;
      continue;
    }
    // A glyph taller than the font reaches above the text's top by the difference (the marks
    // over a Vietnamese capital): it is drawn that much higher.
    const int above = std::max(0, r->h - fontHeight);
    // Cuts this font's rectangle out of the given font's picture, which is why a shadow font has
    // to share the glyph file. A font whose picture is not loaded draws nothing, but the text
    // still advances.
    auto region = [&](const mFont& from, int dx, int dy) {
      if (!from.imgFont) return;
      gr._drawRegion(from.imgFont->textureToDraw(), r->x * z, r->y * z, r->w * z, r->h * z, 0,
                     dx * z, (dy - above) * z, Graphics::kTopLeft);
    };
    // The shadow goes first, one pixel to the right and one pixel down, so that the glyph covers
    // it where they overlap.
    if (shadow) {
      region(*shadow, x + 1, y);
      region(*shadow, x, y + 1);
    }
    region(*this, x, y);
    x += r->w + width;
  }
}

void mFont::drawString(mGraphics& g, std::string_view text, int x, int y, int align) const {
  draw(g, text, x, y, align, nullptr);
}

void mFont::drawString(mGraphics& g, std::string_view text, int x, int y, int align,
                       const mFont& shadow) const {
  draw(g, text, x, y, align, &shadow);
}

// Uses the same difference by which draw() lifts a glyph: with a fontHeight of 9, a glyph 11 high
// gives 2. Starting from 0 keeps shorter glyphs, such as the space, from making it negative.
int mFont::riseOf(std::string_view text) const {
  if (inCharge()) return 0;
  int rise = 0;
  for (size_t p = 0; p < text.size();)
    if (const GlyphRegion* r = rect(nextCodePoint(text, p)))
      rise = std::max(rise, r->h - fontHeight);
  return rise;
}

// Needs no text, so it suits reserving room before the text is known; riseOf() gives the exact
// rise for one text.
int mFont::markReach() const {
  if (const SysTemFont* s = inCharge()) return s->markRise();
  return markRise;
}

// Measures with getWidth() rather than bitmapWidth(), so lines are broken by the widths of the
// font that will draw them.
MyVector<std::string> mFont::splitByBreakRule(std::string_view text, int maxWidth) const {
  MyVector<std::string> out;
  for (std::string& line :
       breakLines(text, maxWidth, false, [this](std::string_view s) { return getWidth(s); }))
    out.addElement(std::move(line));
  return out;
}

MyVector<std::string> mFont::splitFontVector(std::string_view text, int maxWidth) const {
  if (const SysTemFont* s = inCharge()) return s->splitFontVector(text, maxWidth);
  return splitByBreakRule(text, maxWidth);
}

std::vector<std::string> mFont::splitFontArray(std::string_view text, int maxWidth) const {
  return splitFontVector(text, maxWidth).snapshot();
}

std::vector<std::string> mFont::wrapText(std::string_view text, int maxWidth) const {
  if (f) return splitFontArray(text, maxWidth);
  const mFont& white = tahoma_7_white();
  if (white.f) return white.splitFontArray(text, maxWidth);
  // Reached only when neither font has a system font, so the widths come from this font's own
  // glyphs.
  return splitByBreakRule(text, maxWidth).snapshot();
}

}  // namespace qel
