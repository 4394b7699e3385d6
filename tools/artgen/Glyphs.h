#pragma once
// TrueType faces (stb_truetype) and glyph coverage rendered with 4 x 4 samples per pixel, and
// faces drawn pixel by pixel.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <stb/stb_truetype.h>

namespace artgen {

// Glyph coverage: a w x h block whose top-left pixel lies at (x0, y0) from the pen point on the
// baseline (y down, so y0 < 0 above the baseline).
struct Coverage {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> a;
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return a[static_cast<size_t>(y) * w + x];
  }
};

// The code point as "U+" and at least four upper-case hex digits ("U+1EB4").
std::string codePointName(char32_t cp);

class Face {
 public:
  // width < 1 narrows every glyph and advance by that factor (a condensed cut of the face).
  explicit Face(const std::string& ttfPath, float width = 1);
  // A face drawn pixel by pixel at one size, whatever the em. `sheet` holds blocks of a line of
  // characters separated by spaces, then `rows` lines of their glyphs in the same order, each a
  // word of '#' (drawn) and '.' (clear); the last `below` rows lie under the baseline. A glyph
  // advances its width and a column, the space `space` columns.
  static Face pixels(std::string_view sheet, int rows, int below, int space);

  bool has(char32_t cp) const;
  // Metrics in pixels for an em of `em` pixels.
  float advance(char32_t cp, float em) const;
  float ascent(float em) const;
  float descent(float em) const;  // positive
  // Height above the baseline of the glyph's outline.
  float top(char32_t cp, float em) const;

  // The glyph at `em` pixels. With maxAscent > 0, the part of the glyph higher than keepBelow
  // pixels above the baseline is pressed down so that the glyph reaches at most maxAscent pixels
  // above it (diacritics of capitals in a short cell); a drawn glyph leaves out rows there that
  // repeat the row over them, else the rows under its top one.
  Coverage raster(char32_t cp, float em, float maxAscent = 0, float keepBelow = 0) const;

 private:
  Face() = default;
  Coverage drawnGlyph(char32_t cp, float maxAscent, float keepBelow) const;

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  float width_ = 1;
  // A face drawn pixel by pixel: its glyphs' rows, top first, and how many lie under the
  // baseline (rows_ == 0 for a TrueType face).
  std::map<char32_t, std::vector<std::string>> drawn_;
  int rows_ = 0, below_ = 0, space_ = 0;
};

}  // namespace artgen

namespace artgen {

class Canvas;
struct RGBA;

// Width of a one-line text at `em` pixels.
float textWidth(const Face& face, std::string_view text, float em);
// Draws a text with its baseline at y (game pixels; em in game pixels too), optionally with an
// outline `outline` game pixels wide.
void drawText(Canvas& c, const Face& face, std::string_view text, float x, float y, float em,
              RGBA colour, float outline, RGBA outlineColour);

}  // namespace artgen
