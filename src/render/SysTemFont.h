#pragma once
// One smooth font face at the size step of the zoom level, in one colour: draws through the
// drawing context, measures and breaks texts into lines. Built once by mFont's class start and
// only read afterwards, so measuring and breaking run on any thread; drawing on the window
// thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/MyVector.h"
#include "render/BitmapFont.h"

namespace qel {

class mGraphics;

// One smooth font face at one size, in one colour.
class SysTemFont {
 public:
  // Style code: the face is "mini" when the zoom level is not 1 and the code lies in 9 to 29,
  // else "big"; the size step is the zoom level, one more for code 2907, at most 4. Colour
  // 0xRRGGBB (the top 8 bits are ignored). A face that cannot be read is printed; the font then
  // draws nothing and measures 0.
  SysTemFont(int styleCode, int colour);

  BitmapFont font;
  Color cl;
  float yAddFont = 0;  // game pixels added to y when drawing
  int8_t charHeight = 0;

  // The face and size step a style code takes at a zoom level.
  static std::string facePath(int styleCode, int zoom);
  static int sizeStep(int styleCode, int zoom);
  // Each channel / 256, clamped to 0 to 1; alpha 1.
  static Color setColor(int colour);

  // x is the text's left end, its right end or its middle by the alignment; y is its top.
  void drawString(mGraphics& g, std::string_view text, int x, int y, TextAlign align,
                  bool wrap) const;
  // Game pixels the face's tallest glyph (the marks over a capital) reaches above a text's top
  // as drawString places it, rounded up; 0 when none reaches above it.
  int markRise() const;
  // Width in game pixels: the layout's whole-pixel width divided by the zoom level.
  int getWidth(std::string_view text) const;
  // Line breaking at the maximum width (game pixels); a width below 1 gives the whole text.
  MyVector<std::string> splitFontVector(std::string_view text, int maxWidth) const;

  // The smaller face ("mini") one size step below this font's (step 1 stays 1), in its colour,
  // measured in game pixels of the same zoom level: what a caption too wide for its key takes.
  std::shared_ptr<SysTemFont> smaller() const;

 private:
  // The face file at the size step, in the colour, for the zoom level; the height of "A" is
  // divided by heightDivisor.
  SysTemFont(const std::string& facePath, int step, Color colour, int zoom, int heightDivisor);

  int zoom_ = 1;
  int step_ = 1;
};

}  // namespace qel
