/*
 * Builds the game's whole set of fonts in one go, links each font to its smaller twin and
 * publishes the set through one atomic pointer. The first accessor call or prepare() goes through
 * fonts(), which runs build() and FontBuild::addSmaller() under a mutex; later calls only load the
 * pointer. Published sets stay in allSets(), so a reference handed out survives reload(), and only
 * forgetForTests() frees them. The constructors at the end fill a single font, either from a
 * picture and a glyph file or from a system font.
 */
#include "render/mFont.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "render/Display.h"
#include "render/FontLists.h"
#include "render/Image.h"
#include "render/TextBreak.h"

namespace qel {

namespace {

// One pointer per name in QEL_FONTS. build() has to fill each of them at either zoom branch,
// because the accessors dereference the field without a check.
struct FontSet {
#define QEL_FONT_FIELD(name) std::shared_ptr<mFont> name;
  QEL_FONTS(QEL_FONT_FIELD)
#undef QEL_FONT_FIELD
};

// Serialises builds and guards allSets(); gCurrent is read without it.
std::mutex gBuildMutex;
// Points into a set owned by allSets(), or is null until the first build. The release store pairs
// with the acquire load in fonts(), so a thread that sees the pointer also sees the finished
// fonts.
std::atomic<const FontSet*> gCurrent{nullptr};
// Every set built: fonts handed out stay valid after a reload.
std::vector<std::unique_ptr<FontSet>>& allSets() {
  // Growing the vector moves the unique_ptrs but not the sets, so gCurrent and references to fonts
  // stay valid.
  static std::vector<std::unique_ptr<FontSet>> v;
  return v;
}

std::shared_ptr<mFont> bitmap(std::string_view list, const char* picture, const char* glyphs,
                              int spacing = 0) {
  return std::make_shared<mFont>(list, picture, glyphs, spacing);
}

std::shared_ptr<mFont> sys(int code, int colour) {
  return std::make_shared<mFont>(std::make_shared<SysTemFont>(code, colour));
}

// Only the fonts of the zoom level are made: at 2 to 4 the system fonts take the places of all
// the pixel fonts but three.
std::unique_ptr<FontSet> build() {
  auto s = std::make_unique<FontSet>();
  const std::string_view st = fontlists::kTahoma, num = fontlists::kNumber;
  const char* t7b = "/font/tahoma_7b";
  const char* t7 = "/font/tahoma_7";
  const char* nb = "/font/number";
  // These three have no system font of their own at any zoom level, so what they draw with depends
  // on tahoma_7_white (mFont::inCharge).
  s->tahoma_7b_purple = bitmap(st, "/font/tahoma_7b_purple.png", t7b);
  s->tahoma_7_blue1 = bitmap(st, "/font/tahoma_7_blue1.png", t7);
  s->tahoma_7_grey = bitmap(st, "/font/tahoma_7_grey.png", t7);
  s->tahoma_7b_red2 = sys(8, 0xFF0000);
  s->tahoma_7b_red3 = sys(8, 0xFF0000);

  // The fonts without a pixel form are system fonts at every zoom level, so that no caller meets
  // a missing font at zoom level 1.
  s->tahoma_7b_orange = sys(0, 0xFE9D2A);
  s->tahoma_7b_black = sys(2, 0x131313);
  s->tahoma_7b_violet = sys(4, 0xB482FF);
  s->tahoma_7b_brown = sys(7, 0x9F490E);
  s->tahoma_7_orange = sys(12, 0xFE9D2A);
  s->tahoma_7_violet = sys(21, 0xB482FF);
  s->tahoma_7_gray = sys(10, 0x676767);
  s->tahoma_8b_black = sys(31, 0x131313);
  s->number_Yellow_Small = sys(22, 0xFCFE3B);
  s->number_Black = sys(19, 0x000000);
  s->number_staccato_red = sys(100, 0xFF0000);
  s->number_staccato_black = sys(101, 0x000000);
  s->name_Black = sys(23, 0x131313);
  s->name_White = sys(24, 0xFFFFFF);
  s->font_lv = sys(25, 0xFFFFFF);
  s->font_money_White = sys(26, 0xFFFFFF);
  s->font_money_Black = sys(26, 0x000000);
  s->mfont_tile = sys(7, 0xF9B465);
  s->smallFont = sys(-1, 0xFEFFA7);

  if (Display::zoomLevel() < 2) {
    s->tahoma_7b_red = bitmap(st, "/font/tahoma_7b_red.png", t7b);
    s->tahoma_7b_blue = bitmap(st, "/font/tahoma_7b_blue.png", t7b);
    s->tahoma_7b_yellow = bitmap(st, "/font/tahoma_7b_yellow.png", t7b);
    s->tahoma_7b_white = bitmap(st, "/font/tahoma_7b_white.png", t7b);
    s->tahoma_7b_green = bitmap(st, "/font/tahoma_7b_green.png", t7b);
    s->tahoma_7 = bitmap(st, "/font/tahoma_7.png", t7);
    s->tahoma_7_white = bitmap(st, "/font/tahoma_7_white.png", t7);
    s->tahoma_7_yellow = bitmap(st, "/font/tahoma_7_yellow.png", t7);
    s->tahoma_7_red = bitmap(st, "/font/tahoma_7_red.png", t7);
    s->tahoma_7_blue = bitmap(st, "/font/tahoma_7_blue.png", t7);
    s->tahoma_7_green = bitmap(st, "/font/tahoma_7_green.png", t7);
    // With a spacing of -1 each character advances one pixel less than its glyph is wide: a glyph
    // 8 wide moves the next one by 7.
    s->tahoma_8b = bitmap(st, "/font/tahoma_8b.png", "/font/tahoma_8b", -1);
    s->tahoma_8b_cream = bitmap(st, "/font/tahoma_8b_cream.png", "/font/tahoma_8b", -1);
    s->number_yellow = bitmap(num, "/font/number_yellow.png", nb);
    s->number_red = bitmap(num, "/font/number_red.png", nb);
    s->number_green = bitmap(num, "/font/number_green.png", nb);
    s->number_white = bitmap(num, "/font/number_white.png", nb);
    s->number_orange = bitmap(num, "/font/number_orange.png", nb);
    s->tahoma_7_black = sys(9, 0x131313);
    s->tahoma_8b_brown = sys(30, 0xB67531);
    return s;
  }
  s->tahoma_7b_red = sys(2907, 0xFF0000);
  s->tahoma_7b_blue = sys(1, 0x729DFF);
  s->tahoma_7b_yellow = sys(3, 0xFCFE3B);
  s->tahoma_7b_white = sys(5, 0xFFFFFF);
  s->tahoma_7b_green = sys(6, 0x66DF31);
  s->tahoma_7 = sys(9, 0x131313);
  // One object in two fields, as with tahoma_8b_brown below; code that walks the fields meets it
  // twice.
  s->tahoma_7_black = s->tahoma_7;
  s->tahoma_7_white = sys(10, 0xFFFFFF);
  s->tahoma_7_yellow = sys(11, 0xFCFE3B);
  s->tahoma_7_red = sys(13, 0xFF0000);
  s->tahoma_7_blue = sys(14, 0x729DFF);
  s->tahoma_7_green = sys(15, 0x66DF31);
  s->tahoma_8b = sys(30, 0xB67531);
  s->tahoma_8b_brown = s->tahoma_8b;
  s->tahoma_8b_cream = sys(30, 0xF5DEB3);
  s->number_yellow = sys(16, 0xFCFE3B);
  s->number_red = sys(17, 0xFF0000);
  s->number_green = sys(18, 0x66DF31);
  s->number_white = sys(19, 0xFFFFFF);
  // Deliberate: the orange numbers are drawn in the yellow of number_yellow at these zoom levels.
  s->number_orange = sys(100, 0xFCFE3B);
  return s;
}

}  // namespace

// Gives every font of a set its smaller twin: that of its own system font, or, for the pixel
// fonts that work through tahoma_7_white's, that of tahoma_7_white's; where the pixel fonts
// draw, a pixel font of the tahoma_7 and tahoma_7b families takes the smaller pixel family in its
// colour (mFont::smallerPicture). Fonts shared by two fields get one.
struct FontBuild {
  static void addSmaller(FontSet& s) {
    // The test of smaller_ keeps a font shared by two fields from getting a second twin.
    auto own = [](mFont& f) {
      if (f.f && !f.smaller_) f.smaller_ = std::make_shared<mFont>(f.f->smaller());
    };
    // Has to come before the loop over the fonts: `white` copies this twin, and with a null
    // `white` the fonts without a system font would turn to the pixel family instead.
    if (s.tahoma_7_white) own(*s.tahoma_7_white);
    const std::shared_ptr<mFont> white = s.tahoma_7_white ? s.tahoma_7_white->smaller_ : nullptr;
    // Two fonts can lead to one picture: tahoma_7_white and tahoma_7b_white both give
    // "/font/tahoma_6_white.png" and so share a single twin.
    std::map<std::string, std::shared_ptr<mFont>> pixelTwins;  // by picture
    auto pixelTwin = [&](mFont& f) {
      const std::string picture = mFont::smallerPicture(f.picturePath);
      // smaller_ stays null here, which makes smaller() return the font itself.
      if (picture.empty()) return;
      std::shared_ptr<mFont>& twin = pixelTwins[picture];
      if (!twin) twin = bitmap(fontlists::kTahoma, picture.c_str(), mFont::smallerGlyphs().c_str());
      f.smaller_ = twin;
    };
    auto twin = [&](mFont& f) {
      own(f);
      if (f.f) return;
      // Null at zoom level 1, where tahoma_7_white is a pixel font and own() gives it nothing.
      if (white)
        f.smaller_ = white;
      else
        pixelTwin(f);
    };
#define QEL_FONT_TWIN(name) \
  if (s.name) twin(*s.name);
    QEL_FONTS(QEL_FONT_TWIN)
#undef QEL_FONT_TWIN
  }
};

namespace {

// The twins are linked before the set is published, since other threads may read the fonts from
// then on. Callers hold gBuildMutex, so nothing run from here may call a font accessor: while no
// set is published, it would lock the same mutex again on this thread.
std::unique_ptr<FontSet> buildWithTwins() {
  std::unique_ptr<FontSet> s = build();
  FontBuild::addSmaller(*s);
  return s;
}

const FontSet& fonts() {
  if (const FontSet* p = gCurrent.load(std::memory_order_acquire)) return *p;
  std::lock_guard<std::mutex> lk(gBuildMutex);
  // Another thread may have published a set while this one waited for the mutex; without the
  // second look it would be built twice.
  if (const FontSet* p = gCurrent.load(std::memory_order_acquire)) return *p;
  // If the build throws, nothing is added and gCurrent stays null, so the next use tries again.
  allSets().push_back(buildWithTwins());
  gCurrent.store(allSets().back().get(), std::memory_order_release);
  return *allSets().back();
}

}  // namespace

#define QEL_FONT_ACCESSOR(name) \
  mFont& mFont::name() {        \
    return *fonts().name;       \
  }
QEL_FONTS(QEL_FONT_ACCESSOR)
#undef QEL_FONT_ACCESSOR

const std::u32string& mFont::st() {
  static const std::u32string list = toCodePoints(fontlists::kTahoma);
  return list;
}

const std::u32string& mFont::numberList() {
  static const std::u32string list = toCodePoints(fontlists::kNumber);
  return list;
}

namespace {
constexpr std::string_view kFontFolder = "/font/", kPng = ".png";
}  // namespace

std::string mFont::smallerGlyphs() {
  return std::string(kFontFolder) + std::string(fontlists::kSmallFamily);
}

std::string mFont::smallerPicture(std::string_view picturePath) {
  if (!picturePath.starts_with(kFontFolder) || !picturePath.ends_with(kPng)) return {};
  // The prefix ends in '/' and the suffix starts with '.', so they cannot overlap and the length
  // cannot go below zero; "/font/.png" gives an empty name.
  const std::string_view name =
      picturePath.substr(kFontFolder.size(), picturePath.size() - kFontFolder.size() - kPng.size());
  for (std::string_view family : fontlists::kSmallFamilyServes) {
    if (!name.starts_with(family)) continue;
    const std::string_view colour = name.substr(family.size());
    // Keeps a family from matching a longer family's name: for "tahoma_7b_white", the family
    // "tahoma_7" leaves "b_white" and is passed over, while "tahoma_7b" leaves "_white". An empty
    // rest is the family's plain picture.
    if (!colour.empty() && colour[0] != '_') continue;
    return smallerGlyphs() + std::string(colour) + std::string(kPng);
  }
  return {};
}

void mFont::prepare() {
  fonts();
}

// Builds even when a set is current. The earlier set stays in allSets(), so each call adds one for
// the life of the process or until forgetForTests().
void mFont::reload() {
  std::lock_guard<std::mutex> lk(gBuildMutex);
  allSets().push_back(buildWithTwins());
  gCurrent.store(allSets().back().get(), std::memory_order_release);
}

void mFont::forgetForTests() {
  std::vector<std::unique_ptr<FontSet>> old;
  {
    std::lock_guard<std::mutex> lk(gBuildMutex);
    // Cleared before the sets are destroyed, so that fonts() cannot pick up a pointer to a freed
    // one. The sets themselves go when `old` leaves scope, after the mutex is released.
    gCurrent.store(nullptr, std::memory_order_release);
    old.swap(allSets());
  }
  FontFace::clearCacheForTests();
}

mFont::mFont(std::string_view characters, const std::string& picturePath,
             const std::string& glyphPath, int spacing)
    : strFont(toCodePoints(characters)), picturePath(picturePath), width(spacing) {
  // try_emplace keeps the first position when a character is listed twice.
  for (size_t i = 0; i < strFont.size(); ++i) index_.try_emplace(strFont[i], static_cast<int>(i));
  loadImage();
  // A failure ends only the reading, so the font is still constructed; rows not reached keep zero
  // sizes.
  guard("mFont", [&] {
    ByteReader in = Image::getResourceAsStream(glyphPath);
    readGlyphs(in);
  });
}

// Heights of 1, 9, 11 and 10 give a fontHeight of 9 and a markRise of 2. When the data ends early,
// markRise keeps its earlier value, because it is set only after the last row.
void mFont::readGlyphs(ByteReader& in) {
  int n = in.readShort();
  if (n < 0) throw GameError("negative glyph count");
  fImages.assign(static_cast<size_t>(n), GlyphRegion{});
  int tallest = 0;
  for (size_t i = 0; i < fImages.size(); ++i) {
    GlyphRegion& r = fImages[i];
    for (int* v : {&r.x, &r.y, &r.w, &r.h}) *v = in.readShort();
    // The space (glyph 0) is one row high: its height holds only while it stands alone, and
    // from glyph 1 on the height is the shortest glyph's after it.
    if (i <= 1)
      fontHeight = r.h;
    else
      fontHeight = std::min(fontHeight, r.h);
    tallest = std::max(tallest, r.h);
  }
  markRise = std::max(0, tallest - fontHeight);
}

// A null system font is accepted and leaves a height of 0.
mFont::mFont(std::shared_ptr<SysTemFont> systemFont) : f(std::move(systemFont)) {
  fontHeight = f ? f->charHeight : 0;
}

void mFont::loadImage() {
  // Wrappers of system fonts have an empty path, so the call does nothing for them.
  if (!picturePath.empty()) imgFont = Image::forZoom(picturePath);
}

}  // namespace qel
