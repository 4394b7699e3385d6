// Fonts: the bitmap font families (glyph files and one picture per colour and zoom folder) and
// the system font faces (AngelCode text descriptions with one page each).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Artgen.h"
#include "Canvas.h"
#include "Glyphs.h"
#include "Letters.h"
#include "platform/Text.h"
#include "render/FontLists.h"

namespace artgen {

namespace {

constexpr float kNarrowBold = 0.78f;

// The small family, the twin that a caption too wide for its key takes at zoom level 1, drawn
// pixel by pixel so that its strokes stay whole: a pixel wide, capitals 6 rows high and small
// letters 4 under ascenders of 7, on 9 rows from the ascenders' top to the descenders' foot, 2
// under the baseline. In its font of 10 rows the small letters leave 4 rows over them, and the
// glyphs may draw 2 more above the text: a mark and a tone over it, of 2 rows each, keep a row
// apart. The Vietnamese letters get their marks as in the other families (dotless i and j keep a
// column on either side for theirs). The space advances 2 columns.
constexpr int kSmallRows = 9, kSmallBelow = 2, kSmallSpace = 2;
constexpr std::string_view kSmallSheet = R"sheet(
0   1   2   3   4   5   6   7   8   9
... ... ... ... ... ... ... ... ... ...
.#. .#. .#. ##. ..# ### .## ### .#. .#.
#.# ##. #.# ..# .## #.. #.. ..# #.# #.#
#.# .#. ..# .#. #.# ##. ##. ..# .#. #.#
#.# .#. .#. ..# ### ..# #.# .#. #.# .##
#.# .#. #.. ..# ..# ..# #.# .#. #.# ..#
.#. ### ### ##. ..# ##. .#. .#. .#. ##.
... ... ... ... ... ... ... ... ... ...
... ... ... ... ... ... ... ... ... ...

+   -  *   =   ' _   ?   . ,  <   >   /
... .. ... ... . ... ... . .. ... ... ...
... .. #.# ... # ... .#. . .. ... ... ..#
... .. .#. ... # ... #.# . .. ..# #.. ..#
.#. .. #.# ### . ... ..# . .. .#. .#. .#.
### ## ... ... . ... .#. . .. #.. ..# .#.
.#. .. ... ### . ... ... . .. .#. .#. #..
... .. ... ... . ... .#. # .# ..# #.. #..
... .. ... ... . ### ... . #. ... ... ...
... .. ... ... . ... ... . .. ... ... ...

[  ]  {   }   ! @     #     $   %     ^   &    (  )  :
.. .. ... ... . ..... ..... .#. ..... ... .... .. .. .
## ## .## ##. # .###. .#.#. .## ..... .#. .#.. .# #. .
#. .# .#. .#. # #...# ##### #.. ##..# #.# #.#. #. .# .
#. .# .#. .#. # #.### .#.#. .#. ##.#. ... .#.. #. .# #
#. .# #.. ..# # #.#.# .#.#. ..# ..#.. ... #.## #. .# .
#. .# .#. .#. . #.### ##### ##. .#.## ... #..# #. .# .
#. .# .#. .#. # #.... .#.#. .#. #..## ... .##. #. .# #
## ## .## ##. . .###. ..... ... ..... ... .... .# #. .
.. .. ... ... . ..... ..... ... ..... ... .... .. .. .

a   b   c   d   e   f   g   h   ı  ȷ  k   l m
... #.. ... ..# ... .## ... #.. .. .. #.. # .....
... #.. ... ..# ... .#. ... #.. .. .. #.. # .....
... #.. ... ..# ... .#. ... #.. .. .. #.. # .....
.## ##. .## .## .#. ### .## ##. .# .# #.# # ##.#.
#.# #.# #.. #.# ### .#. #.# #.# .# .# ##. # #.#.#
#.# #.# #.. #.# #.. .#. #.# #.# .# .# #.# # #.#.#
.## ##. .## .## .## .#. .## #.# .# .# #.# # #.#.#
... ... ... ... ... ... ..# ... .. .# ... . .....
... ... ... ... ... ... ##. ... .. #. ... . .....

n   o   p   q   r   s   t   u   v     w     x   y   z
... ... ... ... ... ... ... ... ..... ..... ... ... ...
... ... ... ... ... ... .#. ... ..... ..... ... ... ...
... ... ... ... ... ... .#. ... ..... ..... ... ... ...
##. .#. ##. .## #.# .## ### #.# #...# #...# #.# #.# ###
#.# #.# #.# #.# ##. #.. .#. #.# #...# #.#.# .#. #.# ..#
#.# #.# #.# #.# #.. ..# .#. #.# .#.#. #.#.# .#. #.# .#.
#.# .#. ##. .## #.. ##. ..# .## ..#.. .#.#. #.# .## ###
... ... #.. ..# ... ... ... ... ..... ..... ... .#. ...
... ... #.. ..# ... ... ... ... ..... ..... ... #.. ...

A    B    C    D    Đ     E   F   G    H    I   J   K    L   M
.... .... .... .... ..... ... ... .... .... ... ... .... ... .....
.##. ###. .### ###. .###. ### ### .### #..# ### .## #..# #.. #...#
#..# #..# #... #..# .#..# #.. #.. #... #..# .#. ..# #.#. #.. ##.##
#..# ###. #... #..# ###.# ### ### #... #### .#. ..# ##.. #.. #.#.#
#### #..# #... #..# .#..# #.. #.. #.## #..# .#. ..# ##.. #.. #.#.#
#..# #..# #... #..# .#..# #.. #.. #..# #..# .#. ..# #.#. #.. #...#
#..# ###. .### ###. .###. ### #.. .### #..# ### ##. #..# ### #...#
.... .... .... .... ..... ... ... .... .... ... ... .... ... .....
.... .... .... .... ..... ... ... .... .... ... ... .... ... .....

N    O    P    Q    R    S    T   U    V     W     X    Y   Z
.... .... .... .... .... .... ... .... ..... ..... .... ... ....
#..# .##. ###. .##. ###. .### ### #..# #...# #...# #..# #.# ####
##.# #..# #..# #..# #..# #... .#. #..# #...# #...# #..# #.# ...#
##.# #..# #..# #..# #..# .##. .#. #..# #...# #.#.# .##. .#. ..#.
#.## #..# ###. #..# ###. ...# .#. #..# .#.#. #.#.# .##. .#. .#..
#.## #..# #... #..# #.#. ...# .#. #..# .#.#. #.#.# #..# .#. #...
#..# .##. #... .##. #..# ###. .#. .##. ..#.. .#.#. #..# .#. ####
.... .... .... ...# .... .... ... .... ..... ..... .... ... ....
.... .... .... .... .... .... ... .... ..... ..... .... ... ....
)sheet";

std::vector<char32_t> codePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t p = 0; p < s.size();) out.push_back(qel::nextCodePoint(s, p));
  return out;
}

// ---- Bitmap fonts ----------------------------------------------------------------------------

struct Family {
  std::string_view name;
  bool bold = false;
  int height = 0;           // font height (game pixels; the space glyph is 1 high)
  int baseline = 0;         // rows from the text's top to the baseline
  float em = 0;             // em size at zoom 1
  int extra = 0;            // pixels added to every glyph width (compensates a negative spacing)
  bool outline = false;     // a dark rim around every glyph
  bool narrow = false;      // drawn from the condensed bold cut
  bool largeMarks = false;  // the Vietnamese marks of the larger family
  std::string_view list = qel::fontlists::kTahoma;
  std::vector<std::pair<const char*, uint32_t>> colours{};  // picture name suffix, colour
};

const std::vector<Family>& families() {
  static const std::vector<Family> f = {
      {.name = "tahoma_7b",
       .bold = true,
       .height = 11,
       .baseline = 8,
       .em = 9.2f,
       .narrow = true,
       .colours = {{"_red", 0xFF3C3C},
                   {"_blue", 0x729DFF},
                   {"_purple", 0xD47CFF},
                   {"_yellow", 0xFCFE3B},
                   {"_white", 0xFFFFFF},
                   {"_green", 0x66DF31}}},
      {.name = "tahoma_7",
       .height = 11,
       .baseline = 8,
       .em = 9.6f,
       .colours = {{"", 0x131313},
                   {"_blue1", 0x6CC4FF},
                   {"_white", 0xFFFFFF},
                   {"_yellow", 0xFCFE3B},
                   {"_grey", 0xA6A6A6},
                   {"_red", 0xFF3C3C},
                   {"_blue", 0x729DFF},
                   {"_green", 0x66DF31}}},
      {.name = "tahoma_8b",
       .bold = true,
       .height = 14,
       .baseline = 10,
       .em = 11.4f,
       .extra = 1,
       .largeMarks = true,
       .colours = {{"", 0xB67531}, {"_cream", 0xF5DEB3}}},
      {.name = "number",
       .bold = true,
       .height = 8,
       .baseline = 7,
       .em = 8.2f,
       .extra = 2,
       .outline = true,
       .list = qel::fontlists::kNumber,
       .colours = {{"_yellow", 0xFCFE3B},
                   {"_red", 0xFF3C3C},
                   {"_green", 0x66DF31},
                   {"_white", 0xFFFFFF},
                   {"_orange", 0xFE9D2A}}},
  };
  return f;
}

// The small family in every colour of the families it serves: what a caption too wide for its
// key takes at zoom level 1. The em does not matter to a face drawn at one size.
Family smallTwin() {
  Family twin{.name = qel::fontlists::kSmallFamily, .height = 10, .baseline = 8};
  const auto& served = qel::fontlists::kSmallFamilyServes;
  for (const Family& fam : families()) {
    if (std::find(served.begin(), served.end(), fam.name) == served.end()) continue;
    for (const auto& colour : fam.colours)
      if (std::none_of(twin.colours.begin(), twin.colours.end(),
                       [&](const auto& c) { return std::string_view(c.first) == colour.first; }))
        twin.colours.push_back(colour);
  }
  return twin;
}

std::string int16(int v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>((v >> 8) & 0xFF);
  s[1] = static_cast<char>(v & 0xFF);
  return s;
}

// The rows above a text's top that the tahoma glyphs may draw in: the marks over the capitals and
// the tones over a circumflex or breve. A glyph that draws there is that many rows taller than
// its font, and the bitmap drawing places it that much higher.
constexpr int kRowsAboveText = 2;

// A glyph's cell and the rows at its top left out of the font (the rows above the text, where it
// does not draw in them).
struct FamilyGlyph {
  GlyphCell cell;
  int cut = 0;
  int rows() const { return cell.h - cut; }
};

// Whether the cell draws in its `rows` top rows.
bool drawsInTopRows(const GlyphCell& cell, int rows) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cell.w; ++x)
      if (cell.at(x, y) > 0) return true;
  return false;
}

// Coverage of every glyph in a cell of the rows above the text and the font's height (the space
// glyph is 1 high); Vietnamese letters get their marks drawn. A cell keeps its rows above the
// text only when it draws in them.
std::vector<FamilyGlyph> familyGlyphs(const Family& fam, const Face& face) {
  const std::vector<char32_t> chars = codePoints(fam.list);
  const bool tahoma = fam.list == qel::fontlists::kTahoma;
  const int above = tahoma ? kRowsAboveText : 0;
  const CellMetrics metrics{fam.em, fam.baseline + above, fam.outline ? 1 : 0, fam.largeMarks};
  std::vector<FamilyGlyph> glyphs;
  for (size_t i = 0; i < chars.size(); ++i) {
    const int w = static_cast<int>(std::lround(letterAdvance(face, chars[i], fam.em))) + fam.extra;
    FamilyGlyph& glyph = glyphs.emplace_back(
        FamilyGlyph{GlyphCell(std::max(w, 1), i == 0 ? 1 : fam.height + above)});
    if (i == 0) continue;
    if (!tahoma || !drawLetter(face, chars[i], metrics, glyph.cell))
      rasterGlyph(face, chars[i], metrics, glyph.cell);
    glyph.cut = drawsInTopRows(glyph.cell, above) ? 0 : above;
  }
  return glyphs;
}

// The glyph file: count, then x, y, width, height of every glyph, in one column.
std::string glyphFile(const std::vector<FamilyGlyph>& glyphs) {
  std::string file = int16(static_cast<int>(glyphs.size()));
  int y = 0;
  for (const FamilyGlyph& glyph : glyphs) {
    file += int16(0) + int16(y) + int16(glyph.cell.w) + int16(glyph.rows());
    y += glyph.rows();
  }
  return file;
}

// The coverage of the dark rim around a cell's pixel: the most of its neighbours and its own.
float rimCoverage(const GlyphCell& cell, int x, int y) {
  float r = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) r = std::max(r, cell.at(x + dx, y + dy));
  return r;
}

// The glyphs in one column in the colour, at zoom level 1, with a dark rim when the family has
// one.
Canvas familyPicture(const std::vector<FamilyGlyph>& glyphs, bool outline, uint32_t colour) {
  int width = 0, height = 0;
  for (const FamilyGlyph& glyph : glyphs) {
    width = std::max(width, glyph.cell.w);
    height += glyph.rows();
  }
  Canvas pic(width, height, 1);
  const RGBA ink = rgb(colour), rim = rgb(0x1A0E04);
  int top = 0;
  for (const FamilyGlyph& glyph : glyphs) {
    const GlyphCell& cell = glyph.cell;
    for (int py = glyph.cut; py < cell.h; ++py) {
      for (int px = 0; px < cell.w; ++px) {
        if (outline) pic.blendPixel(px, top + py - glyph.cut, rim, rimCoverage(cell, px, py));
        pic.blendPixel(px, top + py - glyph.cut, ink, cell.at(px, py));
      }
    }
    top += glyph.rows();
  }
  return pic;
}

// A bitmap family: its glyph file and one picture per colour. The pictures are drawn at zoom
// level 1 and go into every zoom folder: at the higher zoom levels the bitmap fonts draw through
// the system fonts.
void makeFamily(const Context& ctx, const Family& fam, const Face& face) {
  const std::vector<FamilyGlyph> glyphs = familyGlyphs(fam, face);
  writeFile(ctx.out + "/font/" + std::string(fam.name), glyphFile(glyphs));
  for (const auto& [suffix, colour] : fam.colours) {
    const Canvas pic = familyPicture(glyphs, fam.outline, colour);
    for (int folder : kZooms)
      save(pic, ctx.out + "/x" + std::to_string(folder) + "/font/" + std::string(fam.name) +
                    suffix + ".png");
  }
}

// ---- System fonts ----------------------------------------------------------------------------

struct SysFace {
  const char* name;  // "big" or "mini"
  bool bold;
  int size, lineHeight;
};

struct Step {
  int folder;
  SysFace big, mini;
};

const Step kSteps[] = {
    {1, {"big", true, 10, 15}, {"mini", false, 10, 15}},
    {2, {"big", true, 18, 25}, {"mini", false, 16, 23}},
    {3, {"big", true, 26, 36}, {"mini", false, 22, 30}},
};

// A system face's glyph and its place on the page (x, y: its top left pixel).
struct PageGlyph {
  char32_t cp;
  Coverage g;
  int x = 0, y = 0, advance = 0;
};

void makeSystemFace(const Context& ctx, int folder, const SysFace& sf, const Face& face,
                    const std::vector<char32_t>& chars) {
  const float em = static_cast<float>(sf.size);
  float asc = face.ascent(em), desc = face.descent(em);
  int base = static_cast<int>(std::lround((sf.lineHeight - (asc + desc)) / 2 + asc));

  std::vector<PageGlyph> glyphs;
  for (char32_t cp : chars) {
    PageGlyph p{cp, {}, 0, 0, 0};
    if (cp != 0x7F) {
      if (!face.has(cp) && cp != ' ')
        throw std::runtime_error("the face has no glyph for " + codePointName(cp));
      p.g = face.raster(cp, em);
      p.advance = static_cast<int>(std::lround(face.advance(cp, em)));
    }
    glyphs.push_back(std::move(p));
  }

  // Rows from the top of the page, one pixel apart.
  int pageW = 512, pageH = 512;
  for (;;) {
    int x = 1, y = 1, rowH = 0;
    bool fits = true;
    for (PageGlyph& p : glyphs) {
      if (p.g.w == 0) continue;
      if (x + p.g.w + 1 > pageW) {
        x = 1;
        y += rowH + 1;
        rowH = 0;
      }
      p.x = x;
      p.y = y;
      x += p.g.w + 1;
      rowH = std::max(rowH, p.g.h);
      if (y + p.g.h + 1 > pageH) fits = false;
    }
    if (fits) break;
    pageH *= 2;
    if (pageH > 2048) throw std::runtime_error("system font page overflow");
  }

  Canvas page(pageW, pageH, 1);
  for (const PageGlyph& p : glyphs)
    for (int gy = 0; gy < p.g.h; ++gy)
      for (int gx = 0; gx < p.g.w; ++gx)
        page.blendPixel(p.x + gx, p.y + gy, rgb(0xFFFFFF), p.g.at(gx, gy));
  std::string dir = ctx.out + "/FontSys/x" + std::to_string(folder) + "/";
  save(page, dir + sf.name + ".png");

  std::ostringstream fnt;
  fnt << "info face=\"DejaVu Sans" << (sf.bold ? " Bold" : "") << "\" size=" << sf.size
      << " bold=" << (sf.bold ? 1 : 0)
      << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
         "spacing=1,1 outline=0\n";
  fnt << "common lineHeight=" << sf.lineHeight << " base=" << base << " scaleW=" << pageW
      << " scaleH=" << pageH << " pages=1 packed=0\n";
  fnt << "page id=0 file=\"" << sf.name << ".png\"\n";
  fnt << "chars count=" << glyphs.size() << "\n";
  for (const PageGlyph& p : glyphs) {
    fnt << "char id=" << static_cast<uint32_t>(p.cp) << " x=" << p.x << " y=" << p.y
        << " width=" << p.g.w << " height=" << p.g.h << " xoffset=" << p.g.x0
        << " yoffset=" << (p.g.w ? base + p.g.y0 : 0) << " xadvance=" << p.advance
        << " page=0 chnl=15\n";
  }
  fnt << "kernings count=0\n";
  writeFile(dir + sf.name + ".fnt", fnt.str());
}

}  // namespace

void makeFonts(const Context& ctx) {
  Face regular(ctx.fontDir + "/DejaVuSans.ttf");
  Face bold(ctx.fontDir + "/DejaVuSans-Bold.ttf");
  // The bold family of the soft keys and the bold system faces take a cut a fifth narrower, near
  // the width the screens' layouts assume: the longest soft-key caption fits its button.
  Face narrowBold(ctx.fontDir + "/DejaVuSans-Bold.ttf", kNarrowBold);
  for (const Family& fam : families())
    makeFamily(ctx, fam, !fam.bold ? regular : fam.narrow ? narrowBold : bold);
  makeFamily(ctx, smallTwin(), Face::pixels(kSmallSheet, kSmallRows, kSmallBelow, kSmallSpace));

  // Every character the game shows: the tahoma list, printable ASCII, DEL and the text tables.
  std::set<char32_t> all;
  for (char32_t c : codePoints(qel::fontlists::kTahoma)) all.insert(c);
  for (char32_t c = 0x20; c <= 0x7F; ++c) all.insert(c);
  for (char32_t c : ctx.textCharacters)
    if (c >= 0x20) all.insert(c);
  std::vector<char32_t> chars(all.begin(), all.end());
  for (const Step& s : kSteps) {
    makeSystemFace(ctx, s.folder, s.big, narrowBold, chars);
    makeSystemFace(ctx, s.folder, s.mini, regular, chars);
  }
}

}  // namespace artgen
