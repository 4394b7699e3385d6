/*
 * Picks a bitmap font file and size from a style code and the zoom level, then measures and draws
 * text with it. The layout works in the pixels of the loaded face, while callers work in game
 * pixels, so heights, widths and mark rise are divided on the way out and yAddFont is added on the
 * way in. Line splitting hands getWidth to breakLines, so wrapped lines and measured widths follow
 * the same rounding.
 */
#include "render/SysTemFont.h"

#include <algorithm>
#include <cmath>

#include "platform/GameError.h"
#include "render/Display.h"
#include "render/TextBreak.h"
#include "render/mGraphics.h"

namespace qel {

std::string SysTemFont::facePath(int styleCode, int zoom) {
  bool mini = zoom != 1 && styleCode >= 9 && styleCode <= 29;
  return "FontSys/x" + std::to_string(sizeStep(styleCode, zoom)) +
         (mini ? "/mini.fnt" : "/big.fnt");
}

int SysTemFont::sizeStep(int styleCode, int zoom) {
  // Code 2907 at zoom 2 takes step 3; at zoom 4 the cap keeps it at 4.
  return std::min(4, styleCode == 2907 ? zoom + 1 : zoom);
}

Color SysTemFont::setColor(int colour) {
  // Dividing by 256 keeps a full channel just under 1: 0xFF gives 255 / 256, about 0.996.
  auto ch = [](int v) { return std::clamp(static_cast<float>(v & 0xFF) / 256.0f, 0.0f, 1.0f); };
  return {ch(colour >> 16), ch(colour >> 8), ch(colour), 1.0f};
}

// The size step doubles as the height divisor: code 2907 at zoom 2 divides its height by 3, while
// getWidth still divides by the zoom, 2.
SysTemFont::SysTemFont(int styleCode, int colour)
    : SysTemFont(facePath(styleCode, Display::zoomLevel()),
                 sizeStep(styleCode, Display::zoomLevel()), setColor(colour), Display::zoomLevel(),
                 sizeStep(styleCode, Display::zoomLevel())) {}

SysTemFont::SysTemFont(const std::string& path, int step, Color colour, int zoom, int heightDivisor)
    : cl(colour), zoom_(zoom), step_(step) {
  guard("SysTemFont", [&] { font = BitmapFont(FontFace::load(path), cl); });
  font.setColor(cl);
  switch (zoom_) {
    case 2: yAddFont = 1.5f; break;
    case 3: yAddFont = 2.0f; break;
    case 4: yAddFont = 2.3f; break;
    default: break;
  }
  float h = font.layout("A").height;
  // The 3 is added before truncation: a height of 41 with divisor 2 gives 23.5, stored as 23. The
  // result must fit in int8_t, so at most 127.
  charHeight = static_cast<int8_t>(static_cast<int>(h / static_cast<float>(heightDivisor) + 3.0f));
}

std::shared_ptr<SysTemFont> SysTemFont::smaller() const {
  const int step = std::max(1, step_ - 1);
  // Its height in game pixels, as the fonts whose step is the zoom level have it.
  return std::shared_ptr<SysTemFont>(
      new SysTemFont("FontSys/x" + std::to_string(step) + "/mini.fnt", step, cl, zoom_, zoom_));
}

void SysTemFont::drawString(mGraphics& g, std::string_view text, int x, int y, TextAlign align,
                            bool wrap) const {
  need(g.graphics, "mGraphics without a drawing context")
      .drawString(text, static_cast<float>(x), static_cast<float>(y) + yAddFont, &font, align,
                  wrap);
}

int SysTemFont::markRise() const {
  const FontFace* face = font.face();
  if (!face) return 0;
  // drawString puts the capitals' top yAddFont game pixels below the text's top.
  const float above = static_cast<float>(face->markRise) / static_cast<float>(zoom_) - yAddFont;
  // With markRise 8, zoom 2 and yAddFont 1.5, 4 - 1.5 = 2.5 rounds up to 3.
  return std::max(0, static_cast<int>(std::ceil(above)));
}

int SysTemFont::getWidth(std::string_view text) const {
  // Integer division drops the remainder: 25 wide at zoom 2 counts as 12.
  return static_cast<int>(font.layout(text).width) / zoom_;
}

MyVector<std::string> SysTemFont::splitFontVector(std::string_view text, int maxWidth) const {
  MyVector<std::string> out;
  // With no width to fill, breakLines would drop each character that measures 1 or more, so the
  // text is returned unbroken.
  if (maxWidth < 1) {
    out.addElement(std::string(text));
    return out;
  }
  for (std::string& line :
       breakLines(text, maxWidth, true, [this](std::string_view s) { return getWidth(s); }))
    out.addElement(std::move(line));
  return out;
}

}  // namespace qel
