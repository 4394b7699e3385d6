// Fonts: the built-in glyph files and pictures, the instances at zoom levels 1 and 2, text
// drawing, measuring and wrapping, and the system fonts.
#include "render/mFont.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "platform/ByteStream.h"
#include "platform/Text.h"
#include "render/FontLists.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/Resources.h"
#include "render/TextBreak.h"
#include "render/mGraphics.h"
#include "support/ProcessState.h"
#include "ui/mResources.h"

namespace qel {
namespace {

// Every instance with its name.
std::vector<std::pair<std::string, mFont*>> allFonts() {
  std::vector<std::pair<std::string, mFont*>> v;
#define QEL_FONT_ENTRY(name) v.emplace_back(#name, &mFont::name());
  QEL_FONTS(QEL_FONT_ENTRY)
#undef QEL_FONT_ENTRY
  return v;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { batch.begin(); }
  // Builds the fonts at a zoom level, kept for the test. The scope in force goes first, so that
  // it puts back its level before the new one is set.
  void atZoom(int z) {
    zoom.reset();
    zoom = std::make_unique<test::ZoomScope>(z);
    mFont::reload();
    ASSERT_EQ(Display::zoomLevel(), z);
  }
  void TearDown() override {
    zoom.reset();
    mFont::reload();
  }
  std::vector<Recorded> quads() const { return batch.quads(); }

  test::ProcessStateScope process;  // the zoom and the fonts of the test gone at its end
  std::unique_ptr<test::ZoomScope> zoom;
  RecordingBatch batch{1024, 600};
  Graphics context{&batch};
  mGraphics g{&context};
};

// Glyph width of a character in a bitmap font.
int glyphW(const mFont& f, char32_t c) {
  size_t i = f.strFont.find(c);
  if (i == std::u32string::npos) i = 0;
  return f.fImages.at(i).w;
}

// Every glyph but the space is its font's height, or, in the tahoma files, taller by the rows of
// marks it reaches above a text's top (at most two).
TEST_F(FontTest, GlyphFilesHoldOneColumnWithTheGivenHeights) {
  struct Case {
    const char* file;
    int count, height, above;
  };
  for (Case c : {Case{"font/tahoma_7b", 224, 11, 2}, Case{"font/tahoma_7", 224, 11, 2},
                 Case{"font/tahoma_8b", 224, 14, 2}, Case{"font/number", 13, 8, 0},
                 Case{"font/tahoma_6", 224, 10, 2}}) {
    SCOPED_TRACE(c.file);
    auto bytes = readResource(c.file);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 2u + 8u * c.count);
    ByteReader in(*bytes);
    ASSERT_EQ(in.readShort(), c.count);
    int y = 0, maxW = 0;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(in.readShort(), 0);
      EXPECT_EQ(in.readShort(), y);
      int w = in.readShort(), h = in.readShort();
      EXPECT_GE(w, 1);
      if (i == 0 || i == c.count - 1) {
        EXPECT_EQ(h, i == 0 ? 1 : c.height) << i;
      } else {
        EXPECT_GE(h, c.height) << i;
        EXPECT_LE(h, c.height + c.above) << i;
      }
      maxW = std::max(maxW, w);
      y += h;
    }
    std::string family = std::string(c.file).substr(5);
    std::string colour = family == "number" ? "_white" : family == "tahoma_7b" ? "_white" : "";
    // Each picture covers the column; the second zoom folder holds the same pictures.
    for (int z : {1, 2}) {
      auto img =
          Image::_createImage("/x" + std::to_string(z) + "/font/" + family + colour + ".png");
      ASSERT_TRUE(img) << z;
      EXPECT_EQ(img->height, y);
      EXPECT_EQ(img->width, maxW);
    }
  }
}

TEST_F(FontTest, InstancesAtZoomLevelOne) {
  atZoom(1);
  const std::vector<std::string> systemBacked = {"tahoma_7b_red2",
                                                 "tahoma_7b_red3",
                                                 "tahoma_7b_orange",
                                                 "tahoma_7b_black",
                                                 "tahoma_7b_violet",
                                                 "tahoma_7b_brown",
                                                 "tahoma_7_black",
                                                 "tahoma_7_orange",
                                                 "tahoma_7_violet",
                                                 "tahoma_7_gray",
                                                 "tahoma_8b_brown",
                                                 "tahoma_8b_black",
                                                 "number_Yellow_Small",
                                                 "number_Black",
                                                 "number_staccato_red",
                                                 "number_staccato_black",
                                                 "name_Black",
                                                 "name_White",
                                                 "font_lv",
                                                 "font_money_White",
                                                 "font_money_Black",
                                                 "mfont_tile",
                                                 "smallFont"};
  auto fonts = allFonts();
  ASSERT_EQ(fonts.size(), 44u);
  for (auto& [name, font] : fonts) {
    SCOPED_TRACE(name);
    bool sys = std::find(systemBacked.begin(), systemBacked.end(), name) != systemBacked.end();
    EXPECT_EQ(font->isBitmap(), !sys);
    if (!sys) {
      EXPECT_TRUE(font->imgFont);
      EXPECT_EQ(font->fImages.size(), name.starts_with("number") ? 13u : 224u);
    } else {
      EXPECT_GT(font->fontHeight, 3);
    }
  }
  EXPECT_EQ(mFont::tahoma_7b_white().fontHeight, 11);
  EXPECT_EQ(mFont::tahoma_7().fontHeight, 11);
  EXPECT_EQ(mFont::tahoma_8b().fontHeight, 14);
  EXPECT_EQ(mFont::number_red().fontHeight, 8);
  EXPECT_EQ(mFont::tahoma_8b().width, -1);
  // The fields' typed text measures as the font the field lays its caret out by.
  EXPECT_EQ(mFont::tahoma_8b_cream().getWidth("Kiếm Sĩ 35"),
            mFont::tahoma_8b().getWidth("Kiếm Sĩ 35"));
  EXPECT_EQ(mFont::tahoma_8b_cream().fontHeight, mFont::tahoma_8b().fontHeight);
  EXPECT_EQ(mFont::tahoma_7().width, 0);
  EXPECT_NE(&mFont::tahoma_7(), &mFont::tahoma_7_black());
  EXPECT_NE(&mFont::tahoma_7b_red2(), &mFont::tahoma_7b_red3());
  // "*" is found at position 13.
  EXPECT_EQ(mFont::st().find(U'*'), 13u);
  EXPECT_EQ(mFont::st().rfind(U'*'), 34u);
}

TEST_F(FontTest, InstancesAtZoomLevelTwo) {
  atZoom(2);
  for (auto& [name, font] : allFonts()) {
    SCOPED_TRACE(name);
    bool bitmap = name == "tahoma_7b_purple" || name == "tahoma_7_blue1" || name == "tahoma_7_grey";
    EXPECT_EQ(font->isBitmap(), bitmap);
  }
  EXPECT_EQ(&mFont::tahoma_7(), &mFont::tahoma_7_black());
  EXPECT_EQ(&mFont::tahoma_8b(), &mFont::tahoma_8b_brown());
  EXPECT_EQ(mFont::tahoma_8b().fontHeight, mFont::tahoma_8b().f->charHeight);
  EXPECT_EQ(mFont::tahoma_8b_cream().getWidth("Kiếm Sĩ 35"),
            mFont::tahoma_8b().getWidth("Kiếm Sĩ 35"));
  EXPECT_EQ(mFont::tahoma_8b_cream().fontHeight, mFont::tahoma_8b().fontHeight);
  EXPECT_EQ(mFont::number_orange().f->cl, mFont::number_yellow().f->cl);
  // The bitmap fonts left measure and wrap like tahoma_7_white.
  const std::string text = "Tiếp tục chơi";
  EXPECT_EQ(mFont::tahoma_7_grey().getWidth(text), mFont::tahoma_7_white().getWidth(text));
  EXPECT_EQ(mFont::tahoma_7b_purple().splitFontArray(text, 30),
            mFont::tahoma_7_white().splitFontArray(text, 30));
}

// Fonts prepared on a worker are those of the zoom level in force, and this thread's uses, also
// one made while the worker builds, find that one build.
TEST_F(FontTest, FontsPreparedOnAWorkerAreTheOnesUsedHere) {
  for (int z : {2, 1}) {
    SCOPED_TRACE(z);
    zoom.reset();
    zoom = std::make_unique<test::ZoomScope>(z);
    ASSERT_EQ(Display::zoomLevel(), z);
    mFont::forgetForTests();
    auto worker = std::async(std::launch::async, [] { mFont::prepare(); });
    mFont& used = mFont::tahoma_8b();
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(used.isBitmap(), z == 1);
    mFont::prepare();
    EXPECT_EQ(&used, &mFont::tahoma_8b());
    EXPECT_EQ(mFont::tahoma_7_grey().isBitmap(), true);
  }
}

// The number families are digit fonts: their glyph file holds the number list only.
TEST_F(FontTest, EveryTextCharacterHasAGlyphInEveryFont) {
  for (int z : {1, 2}) {
    atZoom(z);
    for (auto& [name, font] : allFonts()) {
      if (font->isBitmap() && font->strFont == mFont::numberList()) continue;
      const SysTemFont* s = font->f  ? font->f.get()
                            : z >= 2 ? mFont::tahoma_7_white().f.get()
                                     : nullptr;
      for (char32_t c : mResources::characters()) {
        if (s) {
          ASSERT_TRUE(s->font.hasGlyph(c)) << name << " zoom " << z << " U+" << std::hex << +c;
        } else {
          size_t i = font->strFont.find(c);
          ASSERT_NE(i, std::u32string::npos) << name << " U+" << std::hex << +c;
          ASSERT_LT(i, font->fImages.size());
          if (c != U' ') {
            EXPECT_GT(font->fImages[i].w, 0);
          }
        }
      }
    }
  }
}

TEST_F(FontTest, BitmapWidthsAndSpacing) {
  atZoom(1);
  const mFont& t7 = mFont::tahoma_7();
  const mFont& t8 = mFont::tahoma_8b();
  EXPECT_EQ(t7.getWidth("ab"), glyphW(t7, U'a') + glyphW(t7, U'b'));
  EXPECT_EQ(t8.getWidth("ab"), glyphW(t8, U'a') + glyphW(t8, U'b') - 2);
  EXPECT_EQ(t7.getWidth(""), 0);
  // A character not in the list measures as the space glyph; multi-byte characters count once.
  EXPECT_EQ(t7.getWidth("a;"), glyphW(t7, U'a') + glyphW(t7, U' '));
  EXPECT_EQ(t7.getWidth("ế"), glyphW(t7, U'ế'));
  const mFont& n = mFont::number_white();
  EXPECT_EQ(n.getWidth("+12"), glyphW(n, U'+') + glyphW(n, U'1') + glyphW(n, U'2'));
}

TEST_F(FontTest, BitmapAlignmentOffsetsAndZoom) {
  atZoom(1);
  const mFont& f = mFont::tahoma_7b_white();
  std::string text = "Abc";
  int w = f.getWidth(text);
  struct Case {
    int align;
    int firstX;
  };
  for (Case c : {Case{0, 100}, Case{1, 100 - w}, Case{2, 100 - w / 2}, Case{3, 100 - w / 2},
                 Case{-1, 100 - w / 2}}) {
    batch.clear();
    f.drawString(g, text, 100, 20, c.align);
    auto q = quads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].bounds().x, c.firstX) << c.align;
    EXPECT_EQ(f.leftOf(text, 100, c.align), c.firstX) << c.align;
    EXPECT_EQ(q[0].bounds().y, 20);
    EXPECT_EQ(q[1].bounds().x, c.firstX + glyphW(f, U'A'));
    EXPECT_EQ(q[0].texture, f.imgFont->getTexture());
  }
  // A centred text of odd width starts (width - 1) / 2 left of x.
  std::string odd;
  for (const char* s : {"a", "ab", "abc", "i", "il", "m"})
    if (f.getWidth(s) % 2 == 1) odd = s;
  ASSERT_FALSE(odd.empty());
  batch.clear();
  f.drawString(g, odd, 50, 0, 2);
  EXPECT_EQ(quads()[0].bounds().x, 50 - (f.getWidth(odd) - 1) / 2);
  // The recorded text mark says what was drawn.
  ASSERT_EQ(batch.items[0].kind, Recorded::Kind::text);
  EXPECT_EQ(batch.items[0].text, odd);
}

// A glyph file's height is its shortest glyph's after the space, wherever the glyphs with marks
// above the text stand in it, and the marks' rise is the tallest glyph's excess over it.
TEST(FontGlyphFile, TheHeightIsTheShortestGlyphsAfterTheSpace) {
  struct Case {
    const char* name;
    std::vector<int> heights;  // per glyph, the space first
    int height, rise;
  };
  const Case cases[] = {
      {"a marked glyph amid plain ones", {1, 11, 13, 11}, 11, 2},
      {"a marked glyph last", {1, 11, 11, 13}, 11, 2},
      {"a marked glyph first after the space", {1, 13, 11, 11}, 11, 2},
      {"the space alone", {1}, 1, 0},
      {"no glyph", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file;
    auto put = [&](int v) {
      file.push_back(static_cast<int8_t>(v >> 8));
      file.push_back(static_cast<int8_t>(v & 0xFF));
    };
    put(static_cast<int>(c.heights.size()));
    int y = 0;
    for (int h : c.heights) {
      for (int v : {0, y, 5, h}) put(v);
      y += h;
    }
    mFont font{std::shared_ptr<SysTemFont>{}};
    ByteReader in(file);
    font.readGlyphs(in);
    EXPECT_EQ(font.fontHeight, c.height);
    EXPECT_EQ(font.markRise, c.rise);
  }
}

// A glyph taller than its font reaches above the text's top by the difference (the marks over a
// Vietnamese capital); the others, the one-row space among them, stand at the top.
TEST_F(FontTest, AGlyphTallerThanItsFontIsDrawnAsMuchHigher) {
  atZoom(1);
  mFont f = mFont::tahoma_7b_white();
  auto& tall = f.fImages.at(mFont::st().find(U'A'));
  tall.y -= 3;
  tall.h = f.fontHeight + 3;
  f.drawString(g, "A b", 10, 20, 0);
  auto q = quads();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].bounds().y, 17);
  EXPECT_EQ(q[0].bounds().h, f.fontHeight + 3);
  EXPECT_EQ(q[1].bounds().y, 20);
  EXPECT_EQ(q[1].bounds().h, 1);
  EXPECT_EQ(q[2].bounds().y, 20);
  EXPECT_EQ(q[2].bounds().x, 10 + glyphW(f, U'A') + glyphW(f, U' '));
  // The shadow is cut and placed with the font's own glyph.
  batch.clear();
  f.drawString(g, "A", 10, 20, 0, mFont::tahoma_7b_purple());
  q = quads();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].bounds().y, 17);
  EXPECT_EQ(q[1].bounds().y, 18);
  EXPECT_EQ(q[2].bounds().y, 17);
}

TEST_F(FontTest, ShadowFormDrawsTheShadowTwiceAndAdvancesAlike) {
  atZoom(1);
  const mFont& f = mFont::tahoma_7b_yellow();
  const mFont& s = mFont::tahoma_7b_purple();
  f.drawString(g, "Hi", 10, 10, 0, s);
  auto q = quads();
  ASSERT_EQ(q.size(), 6u);
  auto shadowTex = s.imgFont->getTexture(), ownTex = f.imgFont->getTexture();
  EXPECT_EQ(q[0].texture, shadowTex);
  EXPECT_EQ(q[1].texture, shadowTex);
  EXPECT_EQ(q[2].texture, ownTex);
  EXPECT_EQ(q[0].bounds().x, 11);
  EXPECT_EQ(q[0].bounds().y, 10);
  EXPECT_EQ(q[1].bounds().x, 10);
  EXPECT_EQ(q[1].bounds().y, 11);
  EXPECT_EQ(q[3].bounds().x, 11 + glyphW(f, U'H'));
  EXPECT_EQ(q[5].bounds().x, 10 + glyphW(f, U'H'));
}

TEST_F(FontTest, BitmapFontsLeftAtZoomTwoDrawThroughTheWhiteSystemFont) {
  atZoom(2);
  const mFont& white = mFont::tahoma_7_white();
  ASSERT_TRUE(white.f);
  mFont::tahoma_7b_purple().drawString(g, "A", 10, 10, 0);
  auto q = quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].texture, white.f->font.face()->page->getTexture());
  EXPECT_EQ(q[0].color, white.f->cl);
}

TEST_F(FontTest, SystemFontFacesAndSteps) {
  struct Case {
    int code, zoom;
    const char* path;
    int step;
  };
  for (Case c : {Case{0, 1, "FontSys/x1/big.fnt", 1}, Case{9, 1, "FontSys/x1/big.fnt", 1},
                 Case{2907, 1, "FontSys/x2/big.fnt", 2}, Case{9, 2, "FontSys/x2/mini.fnt", 2},
                 Case{29, 2, "FontSys/x2/mini.fnt", 2}, Case{30, 2, "FontSys/x2/big.fnt", 2},
                 Case{8, 2, "FontSys/x2/big.fnt", 2}, Case{2907, 2, "FontSys/x3/big.fnt", 3},
                 Case{2907, 4, "FontSys/x4/big.fnt", 4}, Case{-1, 3, "FontSys/x3/big.fnt", 3}}) {
    EXPECT_EQ(SysTemFont::facePath(c.code, c.zoom), c.path) << c.code << " " << c.zoom;
    EXPECT_EQ(SysTemFont::sizeStep(c.code, c.zoom), c.step);
  }
  Color white = SysTemFont::setColor(0xFFFFFF);
  EXPECT_EQ(white, (Color{255 / 256.0f, 255 / 256.0f, 255 / 256.0f, 1}));
  EXPECT_EQ(SysTemFont::setColor(0x7F123456), SysTemFont::setColor(0x123456));
  EXPECT_EQ(SysTemFont::setColor(-1), white);
}

TEST_F(FontTest, SystemFontMeasuresInGamePixelsOfTheZoomLevel) {
  atZoom(2);
  SysTemFont big(2907, 0xFF0000);  // one size step up, still divided by 2
  SysTemFont normal(30, 0xFF0000);
  std::string text = "Hello Việt Nam";
  EXPECT_EQ(big.getWidth(text), static_cast<int>(big.font.layout(text).width) / 2);
  EXPECT_GT(big.getWidth(text), normal.getWidth(text));
  EXPECT_EQ(normal.yAddFont, 1.5f);
  EXPECT_EQ(normal.charHeight, static_cast<int>(normal.font.face()->capHeight / 2.0f + 3.0f));
  EXPECT_EQ(mFont::tahoma_8b().getWidth(text), normal.getWidth(text));
}

TEST_F(FontTest, TheSmallerFontIsTheMiniFaceOneSizeStepDownInTheSameColour) {
  const std::string text = "Bảo vệ tài khoản";
  struct Case {
    int zoom;
    const char* face;
  };
  for (Case c : {Case{2, "FontSys/x1/mini.fnt"}, Case{3, "FontSys/x2/mini.fnt"}}) {
    SCOPED_TRACE(c.zoom);
    atZoom(c.zoom);
    const mFont& yellow = mFont::tahoma_7b_yellow();
    const mFont& small = yellow.smaller();
    ASSERT_NE(&small, &yellow);
    ASSERT_TRUE(small.f);
    EXPECT_EQ(small.f->font.face(), FontFace::load(c.face).get());
    EXPECT_EQ(small.f->cl, yellow.f->cl);
    // Measured, and as high, in game pixels of the zoom level; narrower than the font.
    EXPECT_EQ(small.getWidth(text), static_cast<int>(small.f->font.layout(text).width) / c.zoom);
    EXPECT_LT(small.getWidth(text), yellow.getWidth(text));
    EXPECT_EQ(small.fontHeight,
              static_cast<int>(small.f->font.face()->capHeight / static_cast<float>(c.zoom) + 3));
    EXPECT_LT(small.fontHeight, yellow.fontHeight);
    // Nothing is smaller than the smaller font; the pixel fonts left take tahoma_7_white's.
    EXPECT_EQ(&small.smaller(), &small);
    EXPECT_EQ(&mFont::tahoma_7_grey().smaller(), &mFont::tahoma_7_white().smaller());
    EXPECT_EQ(&mFont::tahoma_7().smaller(), &mFont::tahoma_7_black().smaller());
  }
  // At zoom level 1 a system font's is the mini face at the same step.
  atZoom(1);
  const mFont& red = mFont::tahoma_7b_red2().smaller();
  ASSERT_TRUE(red.f);
  EXPECT_EQ(red.f->font.face(), FontFace::load("FontSys/x1/mini.fnt").get());
}

TEST_F(FontTest, AtZoomLevelOneTheSmallerFontIsTheSmallPixelFamilyInTheSameColour) {
  atZoom(1);
  const std::string text = "Bảo vệ tài khoản";
  struct Case {
    const char* name;
    mFont* font;
    const char* picture;  // of the twin; none: the font is its own
  };
  const Case cases[] = {
      {"tahoma_7b_yellow", &mFont::tahoma_7b_yellow(), "/font/tahoma_6_yellow.png"},
      {"tahoma_7b_white", &mFont::tahoma_7b_white(), "/font/tahoma_6_white.png"},
      {"tahoma_7b_purple", &mFont::tahoma_7b_purple(), "/font/tahoma_6_purple.png"},
      {"tahoma_7_white", &mFont::tahoma_7_white(), "/font/tahoma_6_white.png"},
      {"tahoma_7_grey", &mFont::tahoma_7_grey(), "/font/tahoma_6_grey.png"},
      {"tahoma_7_blue1", &mFont::tahoma_7_blue1(), "/font/tahoma_6_blue1.png"},
      {"tahoma_7", &mFont::tahoma_7(), "/font/tahoma_6.png"},
      {"tahoma_8b", &mFont::tahoma_8b(), nullptr},
      {"tahoma_8b_cream", &mFont::tahoma_8b_cream(), nullptr},
      {"number_white", &mFont::number_white(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const mFont& small = c.font->smaller();
    if (!c.picture) {
      EXPECT_EQ(&small, c.font);
      continue;
    }
    ASSERT_NE(&small, c.font);
    EXPECT_TRUE(small.isBitmap());
    EXPECT_EQ(small.picturePath, c.picture);
    EXPECT_TRUE(small.imgFont);
    EXPECT_EQ(small.fImages.size(), 224u);
    EXPECT_LT(small.getWidth(text), c.font->getWidth(text));
    EXPECT_LT(small.fontHeight, c.font->fontHeight);
    EXPECT_GT(small.fontHeight, 0);
    EXPECT_EQ(&small.smaller(), &small);
  }
  // One twin per colour: the two white fonts share theirs.
  EXPECT_EQ(&mFont::tahoma_7b_white().smaller(), &mFont::tahoma_7_white().smaller());
  EXPECT_NE(&mFont::tahoma_7_white().smaller(), &mFont::tahoma_7_grey().smaller());
}

TEST(FontPictureTest, TheSmallerPictureOfAPixelFontsPicture) {
  const std::pair<const char*, const char*> cases[] = {
      {"/font/tahoma_7b_white.png", "/font/tahoma_6_white.png"},
      {"/font/tahoma_7_blue1.png", "/font/tahoma_6_blue1.png"},
      {"/font/tahoma_7.png", "/font/tahoma_6.png"},
      {"/font/tahoma_8b.png", ""},
      {"/font/tahoma_8b_cream.png", ""},
      {"/font/number_red.png", ""},
      {"/font/tahoma_6_white.png", ""},
      {"/font/tahoma_7b", ""},
      {"", ""},
  };
  for (const auto& [picture, smaller] : cases)
    EXPECT_EQ(mFont::smallerPicture(picture), smaller) << picture;
}

TEST_F(FontTest, SystemFontDrawsCentredOrLeft) {
  atZoom(2);
  const mFont f{std::make_shared<SysTemFont>(5, 0xFFFFFF)};
  const SysTemFont& s = *f.f;
  std::string text = "Abc";
  float w = s.font.layout(text).width;
  const int gameW = f.getWidth(text);
  struct Case {
    int align;
    float x;
    int left;  // leftOf, in game pixels
  };
  for (Case c : {Case{0, 0, 100}, Case{1, -w, 100 - gameW}, Case{2, -w / 2, 100 - gameW / 2},
                 Case{3, 0, 100}, Case{-1, 0, 100}}) {
    EXPECT_EQ(f.leftOf(text, 100, c.align), c.left) << c.align;
    batch.clear();
    f.drawString(g, text, 100, 10, c.align);
    ASSERT_EQ(batch.items[0].kind, Recorded::Kind::text);
    auto q = quads();
    ASSERT_EQ(q.size(), 3u);
    const FontGlyph* a = s.font.face()->glyph(U'A');
    EXPECT_EQ(q[0].bounds().x, std::round(200 + c.x) + a->xoffset) << c.align;
    EXPECT_EQ(q[0].color, s.cl);
  }
  // The batch colour is kept; y moves down by yAddFont game pixels.
  EXPECT_EQ(batch.color(), Color{});
  EXPECT_EQ(batch.items[0].y, 10 * 2 + 1.5f * 2);
}

TEST_F(FontTest, DrawStringReplacesMissingCharactersAndTranslates) {
  atZoom(1);
  SysTemFont s(0, 0xFFFFFF);
  context.translate(5, 7);
  context.drawString("a\u4E2Db", 10, 20, &s.font, TextAlign::left, false);
  ASSERT_EQ(batch.items[0].kind, Recorded::Kind::text);
  EXPECT_EQ(batch.items[0].text, "a?b");
  EXPECT_EQ(batch.items[0].x, 15);
  EXPECT_EQ(batch.items[0].y, 27);
  batch.clear();
  context.drawString("", 10, 20, &s.font, TextAlign::left, false);
  context.drawString("x", 10, 20, nullptr, TextAlign::left, false);
  EXPECT_TRUE(batch.items.empty());
}

// A text is laid out at its first draw and kept: drawn again, at another place and alignment, or
// laid out anew after more texts, or more glyphs, than are kept were drawn, it draws the same
// glyphs moved alike.
TEST_F(FontTest, TextsDrawnAgainDrawTheSameGlyphs) {
  atZoom(1);
  SysTemFont s(0, 0xFFFFFF);
  const std::string text = "Bạn\nab\u4E2Dcd";
  auto draw = [&](float x, float y, TextAlign align) {
    batch.clear();
    context.drawString(text, x, y, &s.font, align, false);
    EXPECT_EQ(batch.items.at(0).text, "Bạn\nab?cd");
    std::vector<RectF> out;
    for (const Recorded& q : quads()) out.push_back(q.bounds());
    return out;
  };
  const auto first = draw(10, 20, TextAlign::left);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_LT(first[0].y, first[3].y);  // the second line lower
  auto moved = [&](std::vector<RectF> r, float dx, float dy) {
    for (RectF& b : r) b.x += dx, b.y += dy;
    return r;
  };
  auto same = [](const std::vector<RectF>& a, const std::vector<RectF>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h)
        return false;
    return true;
  };
  EXPECT_TRUE(same(draw(10, 20, TextAlign::left), first));
  EXPECT_TRUE(same(draw(15, 27, TextAlign::left), moved(first, 5, 7)));
  // Centred, each line moves by half its own width.
  const float line1 = s.font.layout("Bạn").width, line2 = s.font.layout("ab?cd").width;
  const auto centred = draw(100, 20, TextAlign::centre);
  ASSERT_EQ(centred.size(), 8u);
  EXPECT_EQ(centred[0].x - first[0].x, std::round(100 - line1 / 2) - 10);
  EXPECT_EQ(centred[3].x - first[3].x, std::round(100 - line2 / 2) - 10);
  for (size_t i = 0; i <= FontFace::kMaxRuns; ++i) {
    batch.clear();
    context.drawString(std::to_string(i), 0, 0, &s.font, TextAlign::left, false);
  }
  EXPECT_TRUE(same(draw(10, 20, TextAlign::left), first));
  // Dropped by the glyphs of long texts; its run, held meanwhile, stays whole.
  const FontFace& face = *s.font.face();
  const auto held = face.run(text);
  const std::string filler(20000, 'a');
  for (size_t i = 0; i * filler.size() <= FontFace::kMaxKeptGlyphs; ++i)
    face.run(std::to_string(i) + filler);
  EXPECT_NE(face.run(text).get(), held.get());
  EXPECT_EQ(held->shown, "Bạn\nab?cd");
  EXPECT_EQ(held->glyphs.size(), 8u);
  EXPECT_TRUE(same(draw(10, 20, TextAlign::left), first));
}

std::vector<std::string> wrap(std::string_view text, int w, bool backspace = false) {
  // Every character is 1 wide, "W" 3 wide.
  return breakLines(text, w, backspace, [](std::string_view s) {
    int n = 0;
    for (size_t p = 0; p < s.size();) n += nextCodePoint(s, p) == U'W' ? 3 : 1;
    return n;
  });
}

TEST(TextBreakTest, TheLineBreakingTable) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    int width;
    V lines;
  };
  const Case cases[] = {
      {"", 10, {}},
      {"\n\n", 10, {"", ""}},
      {"word\n", 10, {"word"}},
      {"word\n   ", 10, {"word"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 8, {"one two", "three"}},
      {"one two three", 3, {"one", "two", "thr", "ee"}},
      {"one two three", 5, {"one", "two", "three"}},
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"ab Wcd", 3, {"ab", "W", "cd"}},
      {"aWb", 2, {"a", "", "b"}},
      {"ab\ncd", 0, {"", "", "", "", ""}},
      {"   ", 10, {}},
      {"ạb cđ", 3, {"ạb", "cđ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text << " " << c.width;
  // Only the system rule breaks at U+0008.
  EXPECT_EQ(wrap("ab\bcd", 10, true), (V{"ab", "cd"}));
  EXPECT_EQ(wrap("ab\bcd", 10, false), (V{"ab\bcd"}));
}

TEST_F(FontTest, WrappingThroughTheFonts) {
  atZoom(1);
  const mFont& f = mFont::tahoma_7b_white();
  std::string text = "Bạn có thể đổi Xu từ Yên";
  int w = f.getWidth("Bạn có thể");
  auto lines = f.splitByBreakRule(text, w).snapshot();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Bạn có thể");
  for (auto& l : lines) EXPECT_LE(f.getWidth(l), w);
  EXPECT_EQ(f.wrapText(text, w), lines);
  EXPECT_EQ(f.splitFontArray(text, w), lines);
  // A system font returns the whole text for a width below 1; the game's own rule does not.
  const mFont& sys = mFont::tahoma_7b_red2();
  EXPECT_EQ(sys.splitFontArray("ab\ncd", 0), (std::vector<std::string>{"ab\ncd"}));
  EXPECT_EQ(sys.splitByBreakRule("ab", 0).size(), 2);
}

// Reader threads measure and wrap while the window thread draws: the fonts are only read.
TEST_F(FontTest, MeasuringOnOtherThreadsWhileDrawing) {
  for (int z : {1, 2}) {
    atZoom(z);
    const std::string text = "Bạn có thể đổi Xu từ Yên, với điều kiện có đủ điểm hoạt động";
    const int width = mFont::tahoma_7b_white().getWidth(text);
    const auto lines = mFont::tahoma_7_white().splitFontArray(text, 80);
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 3; ++t)
      readers.emplace_back([&] {
        for (int i = 0; i < 50; ++i) {
          if (mFont::tahoma_7b_white().getWidth(text) != width) ++wrong;
          if (mFont::tahoma_7_white().splitFontArray(text, 80) != lines) ++wrong;
        }
      });
    for (int i = 0; i < 50; ++i) mFont::tahoma_7b_white().drawString(g, text, 0, 0, 0);
    for (auto& r : readers) r.join();
    EXPECT_EQ(wrong.load(), 0);
  }
}

TEST(FontFaceTest, ParsesAndRefusesDescriptions) {
  const std::string ok =
      "info face=\"X Y\" size=10\ncommon lineHeight=15 base=11 scaleW=64 scaleH=32 pages=1\n"
      "page id=0 file=\"a.png\"\nchars count=2\n"
      "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=3 xadvance=7 page=0\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0\n"
      "kerning first=65 second=65 amount=-1\n";
  auto face = FontFace::parse(ok);
  EXPECT_EQ(face->lineHeight, 15);
  EXPECT_EQ(face->capHeight, 8);
  EXPECT_EQ(face->pageFile, "a.png");
  ASSERT_TRUE(face->glyph(U'A'));
  EXPECT_EQ(face->glyph(U'A')->xadvance, 7);
  // "AA ": advance 7, kerning -1, then the last glyph's width; a trailing space adds its pen only.
  EXPECT_EQ(face->layout(U"AA").width, 7 - 1 + 6);
  EXPECT_EQ(face->layout(U"A ").width, 7);
  EXPECT_EQ(face->layout(U"A\nAA").height, 8 + 15);
  // A character the face lacks is laid out as "?" (absent here: nothing).
  EXPECT_EQ(face->layout(U"\u4E2D").width, 0);

  const char* bad[] = {
      "",
      "page id=0 file=\"a.png\"\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\npage id=0 file=\"../a.png\"\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\npage id=0 file=\"d/a.png\"\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n"
      "char id=65 x=60 y=0 width=6 height=8\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n"
      "char id=65 x=0 y=0 width=6 height=8x\n",
      "common lineHeight=15 base=11 scaleW=99999 scaleH=32\npage id=0 file=\"a.png\"\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\npage id=0 file=\"a.png\n",
      "common lineHeight=15 base=11 scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n"
      "char id=-5 x=0 y=0 width=6 height=8\n",
  };
  for (const char* b : bad) EXPECT_THROW(FontFace::parse(b), GameError) << b;
}

// A face of the digits, "a", "?" and the space, each glyph 4 wide.
std::shared_ptr<FontFace> digitsFace() {
  std::string d =
      "common lineHeight=10 base=8 scaleW=64 scaleH=16\npage id=0 file=\"a.png\"\n"
      "char id=32 x=0 y=0 width=0 height=0 xadvance=4\n";
  for (char c : std::string_view("0123456789a?"))
    d += "char id=" + std::to_string(+c) + " x=0 y=0 width=4 height=8 xadvance=4\n";
  return FontFace::parse(d);
}

// A text of 20,000 characters, distinct for each number.
std::string longText(size_t number) {
  std::string s = std::to_string(number) + " ";
  s.resize(20000, 'a');
  return s;
}

// Kept texts hold at most the bound of glyphs, however many long texts are laid out; a text drawn
// twice in a row is laid out once.
TEST(FontFaceTest, KeptTextsHoldAtMostTheBoundOfGlyphs) {
  const auto face = digitsFace();
  for (size_t i = 0; i < 5000; ++i) {
    const std::string text = longText(i);
    const auto run = face->run(text);
    ASSERT_EQ(face->run(text).get(), run.get()) << i;
    ASSERT_LE(face->keptGlyphs(), FontFace::kMaxKeptGlyphs) << i;
  }
  // Filled up to the bound, not emptied.
  EXPECT_GT(face->keptGlyphs(), FontFace::kMaxKeptGlyphs - 20000);
  // A text of more glyphs than are kept is laid out at each draw, and drops nothing.
  const size_t before = face->keptGlyphs();
  const std::string huge(FontFace::kMaxKeptGlyphs + 1, 'a');
  const auto run = face->run(huge);
  EXPECT_EQ(run->glyphs.size(), huge.size());
  EXPECT_NE(face->run(huge).get(), run.get());
  EXPECT_EQ(face->keptGlyphs(), before);
}

// A face's budget is 524,288 glyphs, about 12 MB of placed glyphs (24 bytes each): texts of four
// times as many glyphs pass through it and it keeps no more, and the last twenty names of 20,000
// characters drawn are all kept.
TEST(FontFaceTest, AFaceKeepsAtMostHalfAMillionGlyphs) {
  constexpr size_t kBudget = 524'288;
  constexpr size_t kTexts = 4 * kBudget / 20000 + 1;
  const auto face = digitsFace();
  std::vector<std::shared_ptr<const GlyphRun>> last;
  for (size_t i = 0; i < kTexts; ++i) {
    const auto run = face->run(longText(i));
    if (i + 20 >= kTexts) last.push_back(run);
    ASSERT_LE(face->keptGlyphs(), kBudget) << "after " << i + 1 << " texts";
  }
  EXPECT_GT(face->keptGlyphs(), kBudget - 20000);
  for (size_t k = 0; k < last.size(); ++k)
    EXPECT_EQ(face->run(longText(kTexts - last.size() + k)).get(), last[k].get()) << k;
}

// The least recently drawn texts are dropped first: a text drawn between every two new ones, more
// of them than are kept in number or in glyphs, is laid out once.
TEST(FontFaceTest, ATextDrawnAmongNewOnesIsLaidOutOnce) {
  struct Case {
    size_t count;
    bool longTexts;
  };
  for (Case c :
       {Case{FontFace::kMaxRuns + 10, false}, Case{FontFace::kMaxKeptGlyphs / 20000 + 10, true}}) {
    SCOPED_TRACE(c.count);
    const auto face = digitsFace();
    auto text = [&](size_t i) { return c.longTexts ? longText(i) : std::to_string(i); };
    const auto held = face->run("12 a");
    const auto first = face->run(text(0));
    for (size_t i = 1; i < c.count; ++i) {
      face->run(text(i));
      ASSERT_EQ(face->run("12 a").get(), held.get()) << i;
    }
    // The first new text was dropped.
    EXPECT_NE(face->run(text(0)).get(), first.get());
  }
}

// Threads lay out long texts, more than are kept, of one face at the same time: each run is the
// text's, and the bound holds.
TEST(FontFaceTest, TextsLaidOutOnSeveralThreads) {
  const auto face = digitsFace();
  constexpr size_t kTexts = FontFace::kMaxKeptGlyphs / 20000 + 16;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < kTexts; ++i) {
        const size_t n = (i + t * kTexts / 4) % kTexts;  // every text, from its own start
        const auto run = face->run(longText(n));
        const std::string shown = longText(n);
        if (std::string_view(run->shown) != shown || run->glyphs.size() != shown.size() - 1)
          ++wrong;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_LE(face->keptGlyphs(), FontFace::kMaxKeptGlyphs);
}

// Kept texts take their memory from the store of kept runs, which takes it from the heap in
// slabs: a kept text holds no small piece of the heap of its own, which would sit in a gap that a
// frame's short-lived allocations leave and keep the next frame's out of it. Names pass through
// two faces: the first ten thousand of each take whole slabs, within 8 MB for the 8,192 kept, and
// as many again take nothing more; the glyphs of long texts are pieces of their own, given back
// with their face; a run held outlives its face.
TEST(FontFaceTest, KeptTextsTakeTheHeapInAFewSlabs) {
  using Store = FontFace::RunStore;
  constexpr size_t kMB = size_t{1} << 20;
  const size_t bytes0 = Store::heapBytes(), pieces0 = Store::heapPieces();
  auto names = [](const FontFace& face, int from, int to) {
    for (int n = from; n < to; ++n) face.run(std::to_string(100000 + n) + " aaaa");
  };
  const auto a = digitsFace(), b = digitsFace();
  names(*a, 0, 10000);
  names(*b, 0, 10000);
  const size_t pieces = Store::heapPieces() - pieces0, bytes = Store::heapBytes() - bytes0;
  EXPECT_EQ(bytes, pieces * Store::kSlabBytes);
  EXPECT_LE(bytes, 8 * kMB) << "for " << 2 * FontFace::kMaxRuns << " names kept";
  names(*a, 10000, 20000);
  names(*b, 10000, 20000);
  EXPECT_EQ(Store::heapBytes() - bytes0, bytes);

  const size_t longGlyphs = 19999 * sizeof(GlyphRun::Placed);
  std::shared_ptr<const GlyphRun> held;
  {
    const auto c = digitsFace();
    for (size_t i = 0; i < 30; ++i) c->run(longText(i));
    EXPECT_GT(Store::heapBytes() - bytes0, bytes + 25 * longGlyphs);
    held = c->run(longText(29));
  }
  EXPECT_LT(Store::heapBytes() - bytes0, bytes + longGlyphs + 4 * kMB);
  EXPECT_EQ(std::string_view(held->shown), longText(29));
  EXPECT_EQ(held->glyphs.size(), 19999u);
}

TEST(FontFaceTest, BuiltInFacesHoldEveryCharacterOnTheirPage) {
  for (const char* path : {"FontSys/x1/big.fnt", "FontSys/x1/mini.fnt", "FontSys/x2/big.fnt",
                           "FontSys/x2/mini.fnt", "FontSys/x3/big.fnt", "FontSys/x3/mini.fnt"}) {
    SCOPED_TRACE(path);
    auto face = FontFace::load(path);
    ASSERT_TRUE(face->page);
    for (char32_t c = 0x20; c <= 0x7F; ++c) EXPECT_TRUE(face->glyph(c)) << +c;
    for (char32_t c : mFont::st()) EXPECT_TRUE(face->glyph(c));
    EXPECT_EQ(face->pageFile,
              std::string(path).find("big") != std::string::npos ? "big.png" : "mini.png");
  }
  auto big = FontFace::load("FontSys/x2/big.fnt"), mini = FontFace::load("FontSys/x2/mini.fnt");
  EXPECT_EQ(big->lineHeight, 25);
  EXPECT_EQ(mini->lineHeight, 23);
  EXPECT_EQ(FontFace::load("FontSys/x3/big.fnt")->lineHeight, 36);
  EXPECT_THROW(FontFace::load("FontSys/x9/big.fnt"), GameError);
}

}  // namespace
}  // namespace qel
