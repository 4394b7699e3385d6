#pragma once
// The game's fonts: 44 process-wide instances, each a bitmap font (glyph rectangles cut from one
// font picture, located by the family's glyph file) or a wrapper of a system font that draws,
// measures and wraps in its place.
//
//   mFont::tahoma_7b_white().drawString(g, text, x, y, mFont::kAlignCentre);  // x: middle, y: top
//   int w = mFont::tahoma_8b().getWidth(text);                          // game pixels
//   int h = mFont::tahoma_8b().fontHeight;                                  // line height
//   auto lines = mFont::tahoma_7b_white().splitFontArray(text, width);  // wrapped lines
//
// The instances are built at the first use of any of them, for the zoom level fixed by then
// (reload() builds them anew, for tests). At zoom level 1 the pixel fonts draw (and the fonts
// without a pixel form are system fonts); at 2 to 4 almost all are system fonts, and the three
// bitmap fonts left (tahoma_7b_purple, tahoma_7_blue1, tahoma_7_grey) work through
// tahoma_7_white's system font. After the build the fonts are only read (imgFont may be dropped
// and loaded again on the window thread), so measuring and wrapping run on any thread.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/MyVector.h"
#include "render/SysTemFont.h"

namespace qel {

class Image;
class mGraphics;

// Every instance, in table order.
#define QEL_FONTS(X)       \
  X(tahoma_7b_red)         \
  X(tahoma_7b_blue)        \
  X(tahoma_7b_purple)      \
  X(tahoma_7b_yellow)      \
  X(tahoma_7b_white)       \
  X(tahoma_7b_green)       \
  X(tahoma_7)              \
  X(tahoma_7_blue1)        \
  X(tahoma_7_white)        \
  X(tahoma_7_yellow)       \
  X(tahoma_7_grey)         \
  X(tahoma_7_red)          \
  X(tahoma_7_blue)         \
  X(tahoma_7_green)        \
  X(tahoma_8b)             \
  X(number_yellow)         \
  X(number_red)            \
  X(number_green)          \
  X(number_white)          \
  X(number_orange)         \
  X(tahoma_7b_red2)        \
  X(tahoma_7b_red3)        \
  X(tahoma_7b_orange)      \
  X(tahoma_7b_black)       \
  X(tahoma_7b_violet)      \
  X(tahoma_7b_brown)       \
  X(tahoma_7_black)        \
  X(tahoma_7_orange)       \
  X(tahoma_7_violet)       \
  X(tahoma_7_gray)         \
  X(tahoma_8b_brown)       \
  X(tahoma_8b_black)       \
  X(tahoma_8b_cream)       \
  X(number_Yellow_Small)   \
  X(number_Black)          \
  X(number_staccato_red)   \
  X(number_staccato_black) \
  X(name_Black)            \
  X(name_White)            \
  X(font_lv)               \
  X(font_money_White)      \
  X(font_money_Black)      \
  X(mfont_tile)            \
  X(smallFont)

// One of the game's fonts: a bitmap font or a system font's wrapper.
class mFont {
 public:
  // Alignments of drawString: x is the text's left end, its right end or its middle. Where the
  // game passes its class-level RIGHT, which holds 0, the code passes kAlignLeft.
  static constexpr int kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2;

  // A bitmap font: the character list, the picture path in the zoom folder
  // ("/font/tahoma_7b_red.png"), the glyph file path ("/font/tahoma_7b") and the spacing. A glyph
  // file that cannot be read whole is printed; the rows read so far are kept.
  mFont(std::string_view characters, const std::string& picturePath, const std::string& glyphPath,
        int spacing);
  // A font drawn, measured and wrapped by the system font.
  explicit mFont(std::shared_ptr<SysTemFont> systemFont);

  // Where a glyph lies in the font picture (zoom 1 pixels).
  struct GlyphRegion {
    int x = 0, y = 0, w = 0, h = 0;
  };

  std::shared_ptr<Image> imgFont;    // window thread only once built
  std::u32string strFont;            // the character list
  std::vector<GlyphRegion> fImages;  // per position of the list
  std::string picturePath;           // the picture path
  std::shared_ptr<SysTemFont> f;
  int width = 0;       // extra space after every character
  int fontHeight = 0;  // height in game pixels
  // Rows the tallest glyph reaches above a text's top (the marks over a Vietnamese capital):
  // a glyph taller than fontHeight is drawn that much higher. 0 for a system font.
  int markRise = 0;

#define QEL_FONT_ACCESSOR(name) static mFont& name();
  QEL_FONTS(QEL_FONT_ACCESSOR)
#undef QEL_FONT_ACCESSOR

  // The tahoma character list (224 code points) and the number list (13).
  static const std::u32string& st();
  static const std::u32string& numberList();

  // Builds the instances for the current zoom level unless they are built, as their first use
  // does; any thread (a use meanwhile waits for this build).
  static void prepare();
  // Builds every instance for the current zoom level and makes them the current ones. Fonts
  // already handed out stay valid.
  static void reload();
  // Tests: forgets every instance built (none may be in use any more) and the font faces read,
  // so that the next use builds them for the zoom level in force then, as a process's first does.
  static void forgetForTests();
  // Whether the font's picture is a bitmap one (no system font of its own).
  bool isBitmap() const {
    return !f;
  }
  // Loads imgFont again from picturePath through the zoom folder (window thread).
  void loadImage();
  // Reads a glyph file: the count, then x, y, width, height per glyph (16-bit); the table is
  // made that long and filled as far as the data goes. fontHeight is the height of the shortest
  // glyph after the space (glyph 0, one row high; its own when it stands alone), as the marks
  // only make a glyph taller. Throws GameError for a negative count or data ending early.
  void readGlyphs(ByteReader& in);

  void drawString(mGraphics& g, std::string_view text, int x, int y, int align) const;
  // With a one-pixel shadow cut from `shadow`'s picture, which must share this font's glyph file.
  void drawString(mGraphics& g, std::string_view text, int x, int y, int align,
                  const mFont& shadow) const;
  int getWidth(std::string_view text) const;
  // The left end of a text drawn at x with an alignment, as drawString places it (textAlign),
  // measured by getWidth.
  int leftOf(std::string_view text, int x, int align) const;
  // Rows the glyphs of a text reach above its top: the largest rise of their marks, at most
  // markRise; 0 when a system font is in charge.
  int riseOf(std::string_view text) const;
  // Rows the marks of any text can reach above its top as the font in charge draws it: markRise
  // for a picture font, the system font's own rise (SysTemFont::markRise) where one draws.
  int markReach() const;
  // The game's own breaking rule, measured by the font in charge.
  MyVector<std::string> splitByBreakRule(std::string_view text, int maxWidth) const;
  MyVector<std::string> splitFontVector(std::string_view text, int maxWidth) const;
  std::vector<std::string> splitFontArray(std::string_view text, int maxWidth) const;
  // Wraps by this font's system font, else tahoma_7_white's, else the own breaking rule.
  std::vector<std::string> wrapText(std::string_view text, int maxWidth) const;
  // The game's smaller font in this font's colour: the smaller face one size step below the
  // system font in charge (SysTemFont::smaller); where the pixel fonts draw (zoom level 1), for a
  // pixel font of the tahoma_7 and tahoma_7b families, the smaller pixel family in its colour
  // (smallerPicture); for the others (tahoma_8b, the numbers, and the twins themselves) the
  // font itself.
  const mFont& smaller() const {
    return smaller_ ? *smaller_ : *this;
  }
  // The glyph file of the small pixel family (fontlists::kSmallFamily), and the picture of its
  // colour that is the twin of a pixel font's picture of a family it serves
  // ("/font/tahoma_7b_white.png" gives "/font/tahoma_6_white.png", "/font/tahoma_7.png"
  // "/font/tahoma_6.png"); empty for a picture of another family.
  static std::string smallerGlyphs();
  static std::string smallerPicture(std::string_view picturePath);

 private:
  // The system font that works in this font's place: its own, else tahoma_7_white's; nullptr
  // when the font draws its own glyphs.
  const SysTemFont* inCharge() const;
  // Glyph rectangle of a character (the space glyph for characters not in the list); nullptr when
  // the glyph table does not reach that far.
  const GlyphRegion* rect(char32_t c) const;
  int bitmapWidth(std::string_view text) const;
  // How the font in charge aligns an alignment value: 0 left, 1 right, 2 centre. Deliberate:
  // any other value centres with the bitmap glyphs but aligns left through a system font.
  TextAlign textAlign(int align) const;
  // Both drawString overloads: the system font in charge draws the text (without the shadow),
  // else the glyphs, each with the shadow's behind it when there is one.
  void draw(mGraphics& g, std::string_view text, int x, int y, int align,
            const mFont* shadow) const;

  std::unordered_map<char32_t, int> index_;  // first position of each character of the list
  std::shared_ptr<mFont> smaller_;           // set by the build; none: the font itself

  friend struct FontBuild;
};

}  // namespace qel
