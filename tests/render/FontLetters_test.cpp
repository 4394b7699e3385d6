// The letters of the tahoma families as the built-in pictures hold them, cut through the glyph
// files: every letter has a picture of its own in every colour and zoom folder, the horns stand
// out of their base letters, the breve is no circumflex, stacked marks stay apart, every tilde is
// a wave and i and j keep their dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "render/FontLists.h"
#include "render/Graphics.h"
#include "render/ImageDecode.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/Resources.h"
#include "render/TextBreak.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "support/ProcessState.h"

namespace qel {
namespace {

constexpr int kLit = 128;  // alpha from which a pixel counts as drawn

// The drawn pixels of one glyph in its cell.
struct Glyph {
  int w = 0, h = 0;
  std::vector<char> lit;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < w && y < h && lit[static_cast<size_t>(y) * w + x];
  }
  bool operator==(const Glyph&) const = default;
  std::string art() const {
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += at(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
};

// The box of a glyph's drawn pixels (inclusive); empty (x0 > x1) when none is drawn.
struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  void take(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

// The box of what a glyph draws from row `from` down.
Box litBox(const Glyph& g, int from = 0) {
  Box b;
  for (int y = from; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      if (g.at(x, y)) b.take(x, y);
  return b;
}

// One colour picture of a tahoma family in one zoom folder, cut into its glyphs.
struct Picture {
  std::string path;           // "/x<folder>/font/<family><colour>.png"
  std::vector<Glyph> glyphs;  // by position of the character list
  const Glyph& of(char32_t c) const { return glyphs.at(mFont::st().find(c)); }
  std::string folder() const { return path.substr(0, path.find("/font/")); }
  // The picture's colour in `family` ("" for its plain one); none for another family's picture.
  std::optional<std::string> colourIn(std::string_view family) const {
    const std::string name = "/font/" + std::string(family);
    const size_t at = path.find(name);
    if (at == std::string::npos || !path.ends_with(".png")) return std::nullopt;
    std::string colour = path.substr(at + name.size(), path.size() - at - name.size() - 4);
    if (!colour.empty() && colour[0] != '_') return std::nullopt;
    return colour;
  }
};

// Each glyph as drawn: a glyph taller than the font stands that much above the text's top, so the
// glyphs are aligned on their rows under the text's top and given the rows above it that the
// tallest one reaches.
Picture cut(const std::string& path, const mFont& font) {
  Picture p{path, {}};
  auto bytes = readResource(path);
  if (!bytes) return p;
  Pixmap px = decodeImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  auto above = [&](int gh) { return std::max(0, gh - font.fontHeight); };
  int most = 0;
  for (const auto& r : font.fImages) most = std::max(most, above(r.h));
  for (const auto& [gx, gy, gw, gh] : font.fImages) {
    const int pad = most - above(gh);
    Glyph g{gw, pad + gh, std::vector<char>(static_cast<size_t>(gw) * (pad + gh), 0)};
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x)
        if (gx + x < px.width && gy + y < px.height)
          g.lit[static_cast<size_t>(pad + y) * gw + x] =
              (px.getPixel(gx + x, gy + y) & 0xFF) >= kLit;
    p.glyphs.push_back(std::move(g));
  }
  return p;
}

class FontLettersTest : public ::testing::Test {
 protected:
  // Every picture of the tahoma families that the zoom-1 fonts draw, their smaller twins too,
  // from the zoom folders 1 and 2, which hold the same pictures.
  void SetUp() override {
    mFont::reload();
#define QEL_FONT_PICTURE(name) \
  add(mFont::name());          \
  add(mFont::name().smaller());
    QEL_FONTS(QEL_FONT_PICTURE)
#undef QEL_FONT_PICTURE
    // Every family of the tahoma list gives each zoom folder a picture.
    const std::string_view families[] = {"tahoma_7b", "tahoma_7", "tahoma_8b",
                                         fontlists::kSmallFamily};
    for (const char* folder : {"/x1", "/x2"})
      for (std::string_view family : families)
        ASSERT_TRUE(std::any_of(
            pictures.begin(), pictures.end(),
            [&](const Picture& p) { return p.folder() == folder && p.colourIn(family); }))
            << family << " in " << folder;
  }
  void add(const mFont& f) {
    if (!f.isBitmap() || f.strFont != mFont::st()) return;
    if (std::find(fonts.begin(), fonts.end(), &f) == fonts.end()) fonts.push_back(&f);
    for (int z : {1, 2}) {
      std::string path = "/x" + std::to_string(z) + f.picturePath;
      for (const Picture& p : pictures)
        if (p.path == path) return;
      pictures.push_back(cut(path, f));
      ASSERT_EQ(pictures.back().glyphs.size(), mFont::st().size()) << path;
    }
  }
  void TearDown() override {
    mFont::reload();
  }

  test::ProcessStateScope process;
  test::ZoomScope zoom{1};
  std::vector<Picture> pictures;
  std::vector<const mFont*> fonts;  // the fonts that draw them
};

TEST_F(FontLettersTest, EveryLetterHasAPictureOfItsOwn) {
  const std::u32string& list = mFont::st();
  const size_t firstLetter = list.find(U'a');
  for (const Picture& p : pictures) {
    int shared = 0;
    std::ostringstream first;
    // Each letter against every other character of the list.
    for (size_t j = firstLetter; j < list.size(); ++j) {
      for (size_t i = 1; i < j; ++i) {
        if (!(p.glyphs[i] == p.glyphs[j])) continue;
        if (shared++ < 4)
          first << fromCodePoint(list[i]) << " and " << fromCodePoint(list[j]) << ":\n"
                << p.glyphs[i].art();
      }
    }
    EXPECT_EQ(shared, 0) << p.path << ": letters drawn as another character, among them\n"
                         << first.str();
  }
}

TEST_F(FontLettersTest, HornsStandOutOfTheirBaseLetters) {
  const std::u32string horned = toCodePoints("ơớờởỡợưứừửữựƠỚỜỞỠỢƯỨỪỬỮỰ");
  for (const Picture& p : pictures) {
    for (size_t k = 0; k < horned.size(); ++k) {
      char32_t base = k < 6 ? U'o' : k < 12 ? U'u' : k < 18 ? U'O' : U'U';
      const Glyph& g = p.of(horned[k]);
      Box box = litBox(p.of(base));
      bool out = false;
      for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) out = out || (g.at(x, y) && !box.holds(x, y));
      EXPECT_TRUE(out) << p.path << ": " << fromCodePoint(horned[k]) << " lies within "
                       << fromCodePoint(base) << "\n"
                       << g.art() << p.of(base).art();
    }
  }
}

TEST_F(FontLettersTest, BreveAndCircumflexDifferInThreePixelsAtLeast) {
  const std::u32string breves = toCodePoints("ăắằẳẵặĂẮẰẲẴẶ");
  const std::u32string circumflexes = toCodePoints("âấầẩẫậÂẤẦẨẪẬ");
  for (const Picture& p : pictures) {
    for (size_t k = 0; k < breves.size(); ++k) {
      const Glyph &b = p.of(breves[k]), &c = p.of(circumflexes[k]);
      int differ = 0;
      for (int y = 0; y < std::max(b.h, c.h); ++y)
        for (int x = 0; x < std::max(b.w, c.w); ++x) differ += b.at(x, y) != c.at(x, y);
      EXPECT_GE(differ, 3) << p.path << ": " << fromCodePoint(breves[k]) << " and "
                           << fromCodePoint(circumflexes[k]) << "\n"
                           << b.art() << c.art();
    }
  }
}

// The small family is drawn pixel by pixel, so that its strokes stay whole at its few pixels:
// every pixel of its pictures is drawn or clear, and every character but the space draws some.
TEST_F(FontLettersTest, TheSmallFamilyDrawsEveryCharacterInWholePixels) {
  const mFont& small = mFont::tahoma_7().smaller();
  ASSERT_NE(&small, &mFont::tahoma_7());
  int checked = 0;
  for (const Picture& p : pictures) {
    if (p.path.find(mFont::smallerGlyphs()) == std::string::npos) continue;
    ++checked;
    auto bytes = readResource(p.path);
    ASSERT_TRUE(bytes) << p.path;
    Pixmap px = decodeImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    int partial = 0;
    std::string empty;
    for (size_t i = 1; i < small.fImages.size(); ++i) {
      const auto& [gx, gy, gw, gh] = small.fImages[i];
      bool drawn = false;
      for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
          const uint32_t alpha = px.getPixel(gx + x, gy + y) & 0xFF;
          partial += alpha != 0 && alpha != 0xFF;
          drawn = drawn || alpha == 0xFF;
        }
      }
      if (!drawn) empty += fromCodePoint(mFont::st()[i]);
    }
    EXPECT_EQ(partial, 0) << p.path << ": pixels neither drawn nor clear";
    EXPECT_EQ(empty, "") << p.path << ": characters that draw no pixel";
  }
  // A picture in every colour of the families it serves, in each zoom folder.
  std::set<std::pair<std::string, std::string>> served, twins;
  for (const Picture& p : pictures) {
    for (const char* family : {"tahoma_7b", "tahoma_7"})
      if (auto colour = p.colourIn(family)) served.emplace(p.folder(), *colour);
    if (auto colour = p.colourIn(fontlists::kSmallFamily)) twins.emplace(p.folder(), *colour);
  }
  EXPECT_EQ(twins, served);
  EXPECT_EQ(checked, static_cast<int>(served.size()));
}

// A part of a glyph: drawn pixels that touch on a side or a corner.
struct Part {
  std::vector<std::pair<int, int>> pixels;
  Box box;
};

// The parts of a glyph's drawn pixels in the rows above `below`, cut off there.
std::vector<Part> partsOf(const Glyph& g, int below) {
  std::vector<char> seen(g.lit.size(), 0);
  std::vector<Part> parts;
  for (int y = 0; y < below; ++y) {
    for (int x = 0; x < g.w; ++x) {
      if (!g.at(x, y) || seen[static_cast<size_t>(y) * g.w + x]) continue;
      Part& part = parts.emplace_back();
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[static_cast<size_t>(y) * g.w + x] = 1;
      while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        part.pixels.emplace_back(cx, cy);
        part.box.take(cx, cy);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = cx + dx, ny = cy + dy;
            if (ny >= below || !g.at(nx, ny) || seen[static_cast<size_t>(ny) * g.w + nx]) continue;
            seen[static_cast<size_t>(ny) * g.w + nx] = 1;
            todo.emplace_back(nx, ny);
          }
      }
    }
  }
  return parts;
}

// The marks over a body whose top is row `bodyTop`.
int marksAbove(const Glyph& g, int bodyTop) {
  return static_cast<int>(partsOf(g, bodyTop).size());
}

// The parts of a whole glyph that lie above row `top`, clear of the body: its marks and dots.
std::vector<Part> partsAbove(const Glyph& g, int top) {
  std::vector<Part> above;
  for (Part& part : partsOf(g, g.h))
    if (part.box.y1 < top) above.push_back(std::move(part));
  return above;
}

// The top row of a letter's body: from its lowest drawn row up to the row under the first empty
// one, the row its marks keep clear.
int bodyTop(const Glyph& g) {
  auto drawn = [&](int y) {
    for (int x = 0; x < g.w; ++x)
      if (g.at(x, y)) return true;
    return false;
  };
  int top = litBox(g).y1;
  while (top > 0 && drawn(top - 1)) --top;
  return top;
}

TEST_F(FontLettersTest, AToneStaysApartFromTheMarkBelowIt) {
  // Letters with a tone over a circumflex or breve: above the top of the plain vowel, or of the
  // letter's own body where it gave up rows of its height for them, the tone and the mark under
  // it are two marks.
  struct Group {
    char32_t plain;
    const char* stacked;
  };
  const Group groups[] = {{U'a', "ấầẩẫắằẳẵ"}, {U'e', "ếềểễ"}, {U'o', "ốồổỗ"},
                          {U'A', "ẤẦẨẪẮẰẲẴ"}, {U'E', "ẾỀỂỄ"}, {U'O', "ỐỒỔỖ"}};
  for (const Picture& p : pictures) {
    for (const Group& grp : groups) {
      const int plainTop = litBox(p.of(grp.plain)).y0;
      for (char32_t c : toCodePoints(grp.stacked)) {
        const Glyph& g = p.of(c);
        const int top = std::max(plainTop, bodyTop(g));
        EXPECT_GE(marksAbove(g, top), 2)
            << p.path << ": " << fromCodePoint(c) << " above row " << top << "\n"
            << g.art();
      }
    }
  }
}

// The letters stand where the text's top puts them, as they did before the glyphs held marks
// above it: the rows of a capital, a small letter and one with a descender under the top; a
// capital with stacked marks stands on the same rows and draws its marks above the top.
TEST_F(FontLettersTest, LettersStandWhereTheTextsTopPutsThem) {
  RecordingBatch batch{1024, 600};
  batch.begin();
  Graphics context{&batch};
  mGraphics g{&context};
  struct Case {
    const mFont* font;
    char32_t letter;
    int top, bottom;  // the first and last drawn row, from the text's top
  };
  const mFont *t7 = &mFont::tahoma_7(), *t7b = &mFont::tahoma_7b_white(),
              *t8b = &mFont::tahoma_8b();
  const Case cases[] = {
      {t7, U'H', 1, 7},  {t7, U'x', 3, 7},  {t7, U'p', 3, 9},   {t7, U'Ấ', -2, 7},
      {t7b, U'H', 1, 7}, {t7b, U'x', 3, 7}, {t7b, U'p', 3, 9},  {t7b, U'Ấ', -2, 7},
      {t8b, U'H', 2, 9}, {t8b, U'x', 4, 9}, {t8b, U'p', 4, 11}, {t8b, U'Ấ', -2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font->picturePath + " " + fromCodePoint(c.letter));
    batch.clear();
    c.font->drawString(g, fromCodePoint(c.letter), 10, 20, 0);
    auto q = batch.quads();
    ASSERT_EQ(q.size(), 1u);
    // The drawn rows: the glyph's rows in its picture, from where its quad stands.
    const Picture picture = cut("/x1" + c.font->picturePath, *c.font);
    const Glyph& glyph = picture.of(c.letter);
    const int gh = c.font->fImages.at(mFont::st().find(c.letter)).h;
    Box box = litBox(glyph);
    const int quadTop = static_cast<int>(q[0].bounds().y), pad = glyph.h - gh;
    EXPECT_EQ(static_cast<int>(q[0].bounds().h), gh);
    EXPECT_EQ(quadTop + box.y0 - pad - 20, c.top);
    EXPECT_EQ(quadTop + box.y1 - pad - 20, c.bottom);
  }
}

// Whether a part's top edge, read column by column from left to right, rises, falls and rises
// again: a tilde's wave. An acute only rises, a grave only falls, a bar or a hook stays flat, a
// circumflex rises and falls once and a breve falls and rises.
bool waves(const Part& part) {
  std::vector<int> tops(static_cast<size_t>(part.box.x1 - part.box.x0 + 1), part.box.y1);
  for (auto [x, y] : part.pixels) {
    int& top = tops[static_cast<size_t>(x - part.box.x0)];
    top = std::min(top, y);
  }
  std::string steps;  // 'u' up, 'd' down, in order, a run of either written once
  for (size_t k = 1; k < tops.size(); ++k) {
    if (tops[k] == tops[k - 1]) continue;
    const char step = tops[k] < tops[k - 1] ? 'u' : 'd';
    if (steps.empty() || steps.back() != step) steps += step;
  }
  return steps.find("udu") != std::string::npos;
}

// Every letter with a tilde draws it as a wave over the top of x, over a circumflex or a breve
// too; over the narrow i it stands centred on the stem, within half a pixel.
TEST_F(FontLettersTest, EveryTildeIsAWave) {
  const std::u32string tildes = toCodePoints("ãẫẵẽễĩõỗỡũữỹÃẪẴẼỄĨÕỖỠŨỮỸ");
  for (const Picture& p : pictures) {
    const int xTop = litBox(p.of(U'x')).y0;
    for (char32_t c : tildes) {
      const Glyph& g = p.of(c);
      const std::vector<Part> marks = partsAbove(g, xTop);
      const auto wave = std::find_if(marks.begin(), marks.end(), waves);
      if (wave == marks.end()) {
        ADD_FAILURE() << p.path << ": " << fromCodePoint(c) << " has no wave above row " << xTop
                      << "\n"
                      << g.art();
        continue;
      }
      if (c != U'ĩ' && c != U'Ĩ') continue;
      const Box stem = litBox(g, xTop);
      EXPECT_LE(std::abs(wave->box.x0 + wave->box.x1 - stem.x0 - stem.x1), 1)
          << p.path << ": the tilde of " << fromCodePoint(c) << " beside the stem\n"
          << g.art();
    }
  }
}

// i and j draw their dots: each a part of its own above the top of x, over the stem. Without it
// either would still be a picture of its own.
TEST_F(FontLettersTest, IAndJDrawTheirDots) {
  for (const Picture& p : pictures) {
    const int xTop = litBox(p.of(U'x')).y0;
    for (char32_t c : {U'i', U'j'}) {
      const Glyph& g = p.of(c);
      const std::vector<Part> dots = partsAbove(g, xTop);
      const Box stem = litBox(g, xTop);
      if (dots.size() != 1) {
        ADD_FAILURE() << p.path << ": " << fromCodePoint(c) << " draws " << dots.size()
                      << " parts above row " << xTop << "\n"
                      << g.art();
        continue;
      }
      EXPECT_TRUE(dots[0].box.x0 <= stem.x1 && dots[0].box.x1 >= stem.x0)
          << p.path << ": the dot of " << fromCodePoint(c) << " beside the stem\n"
          << g.art();
    }
  }
}

// The marks over a vowel stand within its advance, so that a word reads whole: in every face a
// vowel with marks advances as far as the plain vowel, but for the horned ones, whose horn takes
// a column, and i, whose tilde needs more than its stem.
TEST_F(FontLettersTest, MarksOverAVowelLeaveItsWidth) {
  const char* groups[] = {"aáàảãạâấầẩẫậăắằẳẵặ", "eéèẻẽẹêếềểễệ", "oóòỏõọôốồổỗộ", "uúùủũụ", "yýỳỷỹỵ",
                          "AÁÀẢÃẠÂẤẦẨẪẬĂẮẰẲẴẶ", "EÉÈẺẼẸÊẾỀỂỄỆ", "OÓÒỎÕỌÔỐỒỔỖỘ", "UÚÙỦŨỤ", "YÝỲỶỸỴ"};
  ASSERT_FALSE(fonts.empty());
  for (const mFont* f : fonts) {
    auto width = [&](char32_t c) { return f->fImages.at(mFont::st().find(c)).w; };
    for (const char* group : groups) {
      const std::u32string letters = toCodePoints(group);
      for (char32_t c : letters)
        EXPECT_EQ(width(c), width(letters[0])) << f->picturePath << ": " << fromCodePoint(c)
                                               << " against " << fromCodePoint(letters[0]);
    }
    EXPECT_EQ(f->getWidth("NGUYỄN"), f->getWidth("NGUYÊN")) << f->picturePath;
  }
}

// A tilde over a circumflex or a breve stands over that mark and the mark over the letter: the
// wave's lowest row above the mark's highest, the two sharing columns, and the mark within the
// columns of the body.
TEST_F(FontLettersTest, AStackedTildeStandsOverTheMarkUnderIt) {
  for (const Picture& p : pictures) {
    const int xTop = litBox(p.of(U'x')).y0;
    for (char32_t c : toCodePoints("ẫẵễỗ")) {
      const Glyph& g = p.of(c);
      const std::vector<Part> marks = partsAbove(g, xTop);
      const auto wave = std::find_if(marks.begin(), marks.end(), waves);
      if (marks.size() != 2 || wave == marks.end()) {
        ADD_FAILURE() << p.path << ": " << fromCodePoint(c) << " draws " << marks.size()
                      << " parts above row " << xTop << ", a wave among them or not\n"
                      << g.art();
        continue;
      }
      const Box &up = wave->box, &low = marks[wave == marks.begin() ? 1 : 0].box;
      const Box body = litBox(g, xTop);
      EXPECT_LT(up.y1, low.y0) << p.path << ": the wave of " << fromCodePoint(c)
                               << " beside the mark under it\n"
                               << g.art();
      EXPECT_TRUE(up.x0 <= low.x1 && up.x1 >= low.x0)
          << p.path << ": the wave of " << fromCodePoint(c) << " apart from the mark under it\n"
          << g.art();
      EXPECT_TRUE(low.x0 >= body.x0 && low.x1 <= body.x1)
          << p.path << ": the mark of " << fromCodePoint(c) << " beside the letter\n"
          << g.art();
    }
  }
}

}  // namespace
}  // namespace qel
