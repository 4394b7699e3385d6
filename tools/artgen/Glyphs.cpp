/*
 * Turns characters into blocks of pixel coverage and blends them onto a canvas as text. A face is
 * either read from a TrueType file or built from a sheet of typed rows, and rows_ above zero sends
 * the metrics and raster down the second path. Both paths measure from the baseline, so callers
 * can place a Coverage the same way whichever made it. drawText walks the text twice, rasterising
 * each code point at the pen and moving on by the same advance that textWidth sums.
 */
#include "Glyphs.h"

#include "Canvas.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {
constexpr int kSub = 4;  // samples per pixel along each axis
}

std::string codePointName(char32_t cp) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
  return hex;
}

Face::Face(const std::string& ttfPath, float width) : width_(width) {
  std::ifstream in(ttfPath, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The empty test comes first so that stb_truetype never parses a missing buffer. info_ keeps a
  // pointer into data_ instead of its own copy, so these bytes must stay in place while info_ is
  // used.
  if (data_.empty() ||
      !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    throw std::runtime_error("cannot read the font " + ttfPath);
}

Face Face::pixels(std::string_view sheet, int rows, int below, int space) {
  Face face;
  face.rows_ = rows;
  face.below_ = below;
  face.space_ = space;
  std::istringstream lines{std::string(sheet)};
  auto words = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  // Blank lines are skipped only between blocks. Inside a block a blank line, or a sheet that ends
  // early, yields 0 glyphs and throws.
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> chars = words(line);
    if (chars.empty()) continue;
    std::vector<std::vector<std::string>> glyphs(chars.size());
    for (int r = 0; r < rows; ++r) {
      std::string row;
      std::getline(lines, row);
      const std::vector<std::string> cut = words(row);
      if (cut.size() != chars.size())
        throw std::runtime_error("a pixel face row under \"" + line + "\" has " +
                                 std::to_string(cut.size()) + " glyphs");
      for (size_t i = 0; i < cut.size(); ++i) glyphs[i].push_back(cut[i]);
    }
    // Only the first code point of a heading word becomes the key, and a character repeated later
    // in the sheet replaces the earlier drawing.
    for (size_t i = 0; i < chars.size(); ++i) {
      size_t p = 0;
      const char32_t cp = qel::nextCodePoint(chars[i], p);
      for (const std::string& row : glyphs[i])
        if (row.size() != glyphs[i][0].size() || row.find_first_not_of("#.") != std::string::npos)
          throw std::runtime_error("a pixel face glyph of uneven or unknown rows: " + chars[i]);
      face.drawn_[cp] = std::move(glyphs[i]);
    }
  }
  return face;
}

bool Face::has(char32_t cp) const {
  // The sheet is split at whitespace, so a space can't be drawn in it and is answered for
  // separately.
  if (rows_ > 0) return cp == U' ' || drawn_.count(cp) > 0;
  return stbtt_FindGlyphIndex(&info_, static_cast<int>(cp)) != 0;
}

// For a drawn face em and width_ play no part: a glyph 5 columns wide advances 6, and an unknown
// one 0.
float Face::advance(char32_t cp, float em) const {
  if (rows_ > 0) {
    if (cp == U' ') return static_cast<float>(space_);
    auto g = drawn_.find(cp);
    return g == drawn_.end() ? 0 : static_cast<float>(g->second[0].size() + 1);
  }
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&info_, static_cast<int>(cp), &adv, &lsb);
  return adv * stbtt_ScaleForMappingEmToPixels(&info_, em) * width_;
}

float Face::ascent(float em) const {
  if (rows_ > 0) return static_cast<float>(rows_ - below_);
  int a, d, g;
  stbtt_GetFontVMetrics(&info_, &a, &d, &g);
  return a * stbtt_ScaleForMappingEmToPixels(&info_, em);
}

float Face::descent(float em) const {
  if (rows_ > 0) return static_cast<float>(below_);
  int a, d, g;
  stbtt_GetFontVMetrics(&info_, &a, &d, &g);
  // stb_truetype gives the descent as a negative number below the baseline, hence the sign change.
  return -d * stbtt_ScaleForMappingEmToPixels(&info_, em);
}

float Face::top(char32_t cp, float em) const {
  if (rows_ > 0) {
    auto g = drawn_.find(cp);
    if (g == drawn_.end()) return 0;
    // Clear rows at the top don't count. With 10 rows, 2 of them below the baseline, and the first
    // '#' in row 1, the result is 10 - 2 - 1 = 7.
    for (size_t r = 0; r < g->second.size(); ++r)
      if (g->second[r].find('#') != std::string::npos)
        return static_cast<float>(rows_ - below_ - static_cast<int>(r));
    return 0;
  }
  int x0, y0, x1, y1;
  if (!stbtt_GetCodepointBox(&info_, static_cast<int>(cp), &x0, &y0, &x1, &y1)) return 0;
  return y1 * stbtt_ScaleForMappingEmToPixels(&info_, em);
}

Coverage Face::drawnGlyph(char32_t cp, float maxAscent, float keepBelow) const {
  auto found = drawn_.find(cp);
  if (found == drawn_.end())
    throw std::runtime_error("the pixel face has no glyph for " + codePointName(cp));
  // A copy, because pressing erases rows and the stored glyph must stay whole for later calls.
  std::vector<std::string> rows = found->second;
  auto lit = [](const std::string& row) { return row.find('#') != std::string::npos; };
  const int top = static_cast<int>(std::find_if(rows.begin(), rows.end(), lit) - rows.begin());
  // Pressed: rows under the top one and above keepBelow (a row's lower edge, from the baseline)
  // are left out, each the highest that repeats the row over it, else the one under the top.
  if (maxAscent > 0) {
    // end is the first row that must stay, drop the number of rows to lose. With 12 rows, 2 below,
    // top 0, keepBelow 4 and maxAscent 8, end is 6 and drop is 2, so two of rows 1 to 5 go.
    int end = rows_ - below_ - static_cast<int>(std::ceil(keepBelow));
    int drop = rows_ - below_ - top - static_cast<int>(std::floor(maxAscent));
    while (drop > 0 && end > top + 1) {
      int leave = -1;
      for (int r = top + 1; r < end && leave < 0; ++r)
        if (rows[static_cast<size_t>(r)] == rows[static_cast<size_t>(r) - 1]) leave = r;
      rows.erase(rows.begin() + (leave < 0 ? top + 1 : leave));
      --drop;
      // The rows beneath have moved up by one, so the limit follows them. The loop ends early once
      // no row is left between the top one and end, even if the glyph is still too tall.
      --end;
    }
  }
  Coverage out;
  out.w = static_cast<int>(rows[0].size());
  out.h = static_cast<int>(rows.size());
  // Counted from the rows that remain, so erasing rows lowers the top while the baseline stays
  // put.
  out.y0 = -(out.h - below_);
  for (const std::string& row : rows)
    for (char c : row) out.a.push_back(c == '#' ? 1.0f : 0.0f);
  return out;
}

Coverage Face::raster(char32_t cp, float em, float maxAscent, float keepBelow) const {
  if (rows_ > 0) return drawnGlyph(cp, maxAscent, keepBelow);
  // Rendered kSub times too large, so one bitmap pixel is one sample. width_ narrows only the
  // horizontal scale.
  float scale = stbtt_ScaleForMappingEmToPixels(&info_, em) * kSub, scaleX = scale * width_;
  int bx0, by0, bx1, by1;
  stbtt_GetCodepointBitmapBox(&info_, static_cast<int>(cp), scaleX, scale, &bx0, &by0, &bx1, &by1);
  Coverage out;
  int sw = bx1 - bx0, sh = by1 - by0;
  // A glyph without an outline, such as a space, gives an empty block, which reads as 0
  // everywhere.
  if (sw <= 0 || sh <= 0) return out;
  std::vector<unsigned char> src(static_cast<size_t>(sw) * sh);
  stbtt_MakeCodepointBitmap(&info_, src.data(), sw, sh, sw, scaleX, scale, static_cast<int>(cp));

  // Heights above the baseline, in samples.
  float srcTop = static_cast<float>(-by0);
  float keep = keepBelow * kSub, limit = maxAscent * kSub;
  // Requiring limit > keep also keeps the divisor in the stretch below above zero.
  bool press = maxAscent > 0 && srcTop > limit && limit > keep;
  float destTop = press ? limit : srcTop;

  // Rounding outwards keeps edge samples: bx0 = -3 and bx1 = 9 give pixels -1 up to 3, a width of
  // 4.
  out.x0 = static_cast<int>(std::floor(static_cast<float>(bx0) / kSub));
  int xEnd = static_cast<int>(std::ceil(static_cast<float>(bx1) / kSub));
  out.y0 = -static_cast<int>(std::ceil(destTop / kSub));
  int yEnd = static_cast<int>(std::ceil(static_cast<float>(by1) / kSub));
  out.w = xEnd - out.x0;
  out.h = yEnd - out.y0;
  out.a.assign(static_cast<size_t>(out.w) * out.h, 0);
  for (int y = 0; y < out.h; ++y) {
    for (int x = 0; x < out.w; ++x) {
      int sum = 0;
      for (int j = 0; j < kSub; ++j) {
        float u = -((out.y0 + y) * kSub + j + 0.5f);  // height above the baseline
        // Maps backwards, from a height in the result to the one to read in the source. With keep
        // 16, limit 32 and srcTop 48, u = 31.5 reads from 16 + 15.5 * 32 / 16 = 47; heights up to
        // keep are unchanged.
        if (press && u > keep) u = keep + (u - keep) * (srcTop - keep) / (limit - keep);
        int sy = static_cast<int>(std::floor(-u)) - by0;
        if (sy < 0 || sy >= sh) continue;
        for (int i = 0; i < kSub; ++i) {
          int sx = (out.x0 + x) * kSub + i - bx0;
          if (sx < 0 || sx >= sw) continue;
          sum += src[static_cast<size_t>(sy) * sw + sx];
        }
      }
      // Samples skipped as outside the bitmap still count as clear, so 8 full samples of 16 give
      // 0.5.
      out.a[static_cast<size_t>(y) * out.w + x] = sum / (255.0f * kSub * kSub);
    }
  }
  return out;
}

}  // namespace artgen

namespace artgen {

float textWidth(const Face& face, std::string_view text, float em) {
  float w = 0;
  for (size_t p = 0; p < text.size();) w += face.advance(qel::nextCodePoint(text, p), em);
  return w;
}

void drawText(Canvas& c, const Face& face, std::string_view text, float x, float y, float em,
              RGBA colour, float outline, RGBA outlineColour) {
  const int z = c.zoom();
  // Glyphs are rasterised at the zoomed size, so the outline radius is in canvas pixels too; one
  // that rounds to 0 draws no outline.
  const int r = static_cast<int>(std::lround(outline * z));
  float pen = x * z;
  for (size_t p = 0; p < text.size();) {
    char32_t cp = qel::nextCodePoint(text, p);
    Coverage g = face.raster(cp, em * z);
    int ox = static_cast<int>(std::lround(pen)) + g.x0,
        oy = static_cast<int>(std::lround(y * z)) + g.y0;
    if (r > 0) {
      for (int py = -r; py < g.h + r; ++py)
        for (int px = -r; px < g.w + r; ++px) {
          // Takes the strongest coverage within a disc of radius r, which grows the glyph by r on
          // every side. A maximum, unlike a sum, can't exceed full coverage, and at() returns 0
          // for neighbours beyond the block.
          float m = 0;
          for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
              if (dx * dx + dy * dy <= r * r) m = std::max(m, g.at(px + dx, py + dy));
          c.blendPixel(ox + px, oy + py, outlineColour, m);
        }
    }
    pen += face.advance(cp, em * z);
  }
  // The fills wait until all outlines are down, or the outline of one letter would cover the edge
  // of the letter before it. The pen stays fractional and is rounded only for placing, so rounding
  // errors don't add up along the text.
  pen = x * z;
  for (size_t p = 0; p < text.size();) {
    char32_t cp = qel::nextCodePoint(text, p);
    Coverage g = face.raster(cp, em * z);
    int ox = static_cast<int>(std::lround(pen)) + g.x0,
        oy = static_cast<int>(std::lround(y * z)) + g.y0;
    for (int py = 0; py < g.h; ++py)
      for (int px = 0; px < g.w; ++px) c.blendPixel(ox + px, oy + py, colour, g.at(px, py));
    pen += face.advance(cp, em * z);
  }
}

}  // namespace artgen
