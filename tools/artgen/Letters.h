#pragma once
// Glyph cells of the bitmap fonts, and the Vietnamese letters in them: the vowel rasterised from
// the face without its marks, and the marks drawn pixel by pixel in the rows the cell has above
// and below it, so that no two letters share a picture at the fonts' few pixels.
#include <cstddef>
#include <vector>

namespace artgen {

class Face;

// A glyph's coverage (0 to 1) in its cell, row 0 at the top.
struct GlyphCell {
  int w = 0, h = 0;
  std::vector<float> a;
  GlyphCell(int width, int height) : w(width), h(height), a(static_cast<size_t>(w) * h, 0) {}
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return a[static_cast<size_t>(y) * w + x];
  }
  void set(int x, int y, float v) {
    if (x >= 0 && y >= 0 && x < w && y < h) a[static_cast<size_t>(y) * w + x] = v;
  }
};

// Where a family's glyphs sit in their cells.
struct CellMetrics {
  float em;      // em size in pixels
  int baseline;  // rows above the baseline
  int shift;     // columns the glyph is moved right by (room for a rim)
  bool large;    // the larger family's marks
};

// The face's glyph in the cell, edges sharpened. With maxAscent > 0 the part above keepBelow
// pixels over the baseline is pressed to reach at most maxAscent pixels above it.
void rasterGlyph(const Face& face, char32_t cp, const CellMetrics& m, GlyphCell& cell,
                 float maxAscent = 0, float keepBelow = 0);

// The advance of a character at `em` pixels: the face's, or, for a Vietnamese letter a drawn face
// lacks, that of the letter it is drawn from, a column more for a horn.
float letterAdvance(const Face& face, char32_t cp, float em);

// Draws a character whose own pixels would give it another letter's picture at the fonts' size:
// a Vietnamese vowel with its marks, i and j with their dots, đ with its bar, the lower-case
// letters with a stem above the x-height a row above the capitals, the exclamation mark with its
// dot apart. Only the cell of i grows, by the columns at its right that its tilde needs.
// False (and nothing drawn) for any other character.
bool drawLetter(const Face& face, char32_t cp, const CellMetrics& m, GlyphCell& cell);

}  // namespace artgen
