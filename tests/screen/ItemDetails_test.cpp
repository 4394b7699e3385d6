// The item details panel on the recording batch: the star rows, the name's font by level at both
// zoom levels, the width it fits and its places, the previews, the detail lines and options in
// their order with their fonts and rows, the clan window's rows, and the wrapped text with the
// view it is drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "handlers/Controller.h"
#include "net/Message.h"
#include "platform/ByteStream.h"
#include "platform/TarnuUtil.h"
#include "screen/TextPaintTestSupport.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/ItemOption.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

namespace windows = test::windows;
using test::FontZoom;

// Paints the details panel onto the recording batch and reads back what was drawn as texts, fonts,
// fills and icon colours. A test opens an item with show, sets the screen flags it needs, calls
// paintPanel and then checks the recording. Those flags live in shared screen and canvas state, so
// the table tests set them again before each case or put them back at their end. An item whose
// expires is 0 counts as still waiting for its details, and the panel then shows no options.
class DetailsTest : public test::TextPaintTest {
 protected:
  // The star and half-step icons, each a 6 x 6 picture of its own colour.
  static uint32_t starRgb(int id) {
    // Green grows by 12 a step, so each id has a colour of its own: 625 gives 0x403C00 and 641
    // gives 0x40FC00. For 642 the product is 264, which carries into the red byte and gives
    // 0x410800, still unlike the others.
    return 0x400000u | static_cast<uint32_t>((id - 620) * 12) << 8;
  }
  void starPictures() {
    // The whole range is loaded, not just the ids one case expects, so that a wrong icon would be
    // drawn too and show up in the counts.
    for (int id = 625; id <= 642; ++id) picture(id, 6, 6, starRgb(id));
  }
  // The centres of the icons of one star id.
  std::vector<std::pair<float, float>> stars(int id) const {
    std::vector<std::pair<float, float>> v;
    // The fills give each picture's top left corner; 3 is half of its 6 pixels, so the tests can
    // compare centres.
    for (const RectF& r : fills(starRgb(id))) v.emplace_back(r.x + 3, r.y + 3);
    return v;
  }
  // The panel of template 1's item of that type, upgrade and stars, 300 wide, in a blink phase.
  void paintItem(int type, int upgrade, int sys, bool phase) {
    auto it = windows::item(1, type, upgrade);
    it->sys = sys;
    show(it, 300);
    // Set after the item is shown and just before painting, so that this is the phase the name and
    // the stars are painted in.
    s().isStarBlink = phase;
    paintPanel();
  }
  // Its name line.
  static std::string nameOf(int type, int upgrade, int sys) {
    // Types 29 to 33 take their number from sys, counted from 0, and ignore the upgrade. The sum
    // is done in 64 bits because a case passes INT_MAX, whose name must end in 2147483648 and not
    // in an overflowed value.
    if (type >= 29 && type <= 33) return "Vật phẩm 1 + " + std::to_string(int64_t{sys} + 1);
    return upgrade >= 1 ? "[+" + std::to_string(upgrade) + "] Vật phẩm 1" : "Vật phẩm 1";
  }
  // Changes the item it is given and returns the same pointer, so that it can wrap windows::item
  // in one expression. The kind comes before the name and the value last, unlike addOption, which
  // takes the value second. With the default value a name such as "Ẩn +#" reads "Ẩn +7".
  static std::shared_ptr<Item> withOption(std::shared_ptr<Item> it, int id, int kind,
                                          const std::string& name, int param = 7) {
    windows::addOption(*it, id, param, kind, name);
    return it;
  }
};

// In these cases an upgrade gives upgrade / 2 + 1 icons, rounded down, and odd levels from +3 add
// one half-step icon after them: +5 draws three of icon 626 and then 636, while +1 draws a single
// 625 and no half step. Mount parts draw sys + 1 icons. From +17 the blink phase can change the
// icon's colour but never the count. The huge levels make sure the loop ends at the panel's edge
// and not at the level.
TEST_F(DetailsTest, StarRowsByUpgradeBoundedByThePanel) {
  starPictures();
  struct Case {
    const char* name;
    int type, upgrade, sys;
    bool phase;
    int row;
    int64_t icons;  // -1: as many as the panel holds
    int extra;
  } cases[] = {
      {"+0", 1, 0, 0, true, 633, 1, -1},
      {"+1", 1, 1, 0, true, 625, 1, -1},
      {"+3", 1, 3, 0, true, 625, 2, 635},
      {"+5", 1, 5, 0, true, 626, 3, 636},
      {"+17, blink on", 1, 17, 0, true, 628, 9, 638},
      {"+17, blink off", 1, 17, 0, false, 632, 9, 642},
      {"+18, blink on", 1, 18, 0, true, 626, 10, -1},
      {"+18, blink off", 1, 18, 0, false, 632, 10, -1},
      {"+20", 1, 20, 0, true, 632, 11, -1},
      {"+21, blink off", 1, 21, 0, false, 633, 11, 634},
      {"+2147483647", 1, INT_MAX, 0, true, 632, -1, -1},
      {"-5: none", 1, -5, 0, true, 633, 0, -1},
      {"a mount part of five stars", 30, 0, 4, true, 633, 5, -1},
      {"a mount part of 2147483648 stars", 30, 0, INT_MAX, true, 633, -1, -1},
      {"a gem: no row", 34, 7, 0, true, 626, 0, -1},
  };
  for (const Case& c : cases) {
    paintItem(c.type, c.upgrade, c.sys, c.phase);
    const int x = s().inforX, y = s().inforY, w = s().inforW;
    const auto row = stars(c.row);
    if (c.icons >= 0) {
      EXPECT_EQ(static_cast<int64_t>(row.size()), c.icons) << c.name;
    } else {
      // As many as fit: every icon inside the panel and the next one would not be.
      ASSERT_FALSE(row.empty()) << c.name;
      // The next centre would lie on or past the right edge. At a width of 300 that means 29
      // icons: the last one at 292, the next one at 302. The loop below checks the other side,
      // that no icon drawn lies outside.
      EXPECT_GE(x + 12 + 10 * static_cast<int>(row.size()), x + w) << c.name;
    }
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].first, x + 12 + 10 * static_cast<float>(i)) << c.name;
      // The row's centre lies one text line of 12 pixels below the name, which starts 3 pixels
      // into the panel, and 5 pixels further down inside that line.
      EXPECT_EQ(row[i].second, y + 3 + 12 + 5) << c.name;
      EXPECT_LT(row[i].first, x + w) << c.name;
    }
    int extras = 0;
    // The half-step ids start at 634, just above the ids used for the rows. Counting all of them,
    // not only the expected one, makes a wrong or additional half step fail the total after the
    // loop.
    for (int id = 634; id <= 642; ++id) {
      const auto e = stars(id);
      if (id == c.row) continue;
      extras += static_cast<int>(e.size());
      if (id == c.extra) {
        ASSERT_EQ(e.size(), 1u) << c.name;
        // The half step takes the place right after the last full icon: with three full icons its
        // centre is at x + 12 + 30.
        EXPECT_EQ(e[0].first, x + 12 + 10 * static_cast<float>(row.size())) << c.name;
      }
    }
    EXPECT_EQ(extras, c.extra < 0 ? 0 : 1) << c.name;
  }
}

// At zoom one a level picks one of the picture fonts. For a mount part the level is sys + 1, so
// {30, 9, 2} counts as level 3 and is blue in spite of its upgrade of 9. Level 17 differs by kind:
// yellow for equipment, but the red system font for a mount part.
TEST_F(DetailsTest, NameFontsByLevelAtZoomOne) {
  struct Case {
    int type, upgrade, sys;
    mFont& (*font)();  // none: the system font tahoma_7b_red3
  } cases[] = {
      {1, 0, 0, &mFont::tahoma_7b_white},   {1, 2, 0, &mFont::tahoma_7b_blue},
      {1, 5, 0, &mFont::tahoma_7b_green},   {1, 9, 0, &mFont::tahoma_7b_yellow},
      {1, 13, 0, &mFont::tahoma_7b_purple}, {1, 15, 0, &mFont::tahoma_7b_red},
      {1, 17, 0, &mFont::tahoma_7b_yellow}, {1, 18, 0, &mFont::tahoma_7b_green},
      {1, 19, 0, &mFont::tahoma_7b_red},    {1, 20, 0, &mFont::tahoma_7b_white},
      {1, -3, 0, &mFont::tahoma_7b_white},  {30, 9, 2, &mFont::tahoma_7b_blue},
      {30, 0, 0, &mFont::tahoma_7b_white},  {30, 0, 16, nullptr},
  };
  for (const Case& c : cases) {
    paintItem(c.type, c.upgrade, c.sys, true);
    const std::string name = nameOf(c.type, c.upgrade, c.sys);
    ASSERT_EQ(drawnTimes(name), 1) << name;
    if (c.font) {
      EXPECT_EQ(pictureFont(name), &c.font()) << name;
    } else {
      // A name drawn in the system font has no picture font to report, so its glyph colour has to
      // tell which font it was.
      EXPECT_EQ(pictureFont(name), nullptr) << name;
      EXPECT_TRUE(near(glyphColour(name), 0xFF0000)) << name;
    }
  }
}

// At zoom two the level shows as a glyph colour. In the blink-off phase equipment at +15 and +19
// has its name drawn a second time in white over the first; the mount part at level 17 does not
// blink, although its upgrade is 15.
TEST_F(DetailsTest, NameColoursAndTheWhiteBlinkAtZoomTwo) {
  // A named object, so that it lives until the test ends; a temporary would be destroyed at the
  // end of this line, before anything is painted.
  FontZoom zoom2(2);
  // tahoma_7b_red3 in a colour of its own, so that its glyphs tell it from tahoma_7b_red2.
  auto& red3 = *mFont::tahoma_7b_red3().f;
  red3.cl = SysTemFont::setColor(0x123456);
  red3.font.setColor(red3.cl);
  struct Case {
    int type, upgrade, sys;
    bool phase;
    uint32_t colour;
    int times;  // the name drawn twice: in white the second time
  } cases[] = {
      {1, 17, 0, true, 0xFFD700, 1},    {1, 18, 0, true, 0x00FF00, 1},
      {1, 19, 0, true, 0xFF0000, 1},    {1, 25, 0, true, 0xBFBFBF, 1},
      {1, 0, 0, true, 0xBFBFBF, 1},     {1, 15, 0, true, 0x123456, 1},
      {1, 2, 0, true, 0x729DFF, 1},     {30, 0, 16, true, 0x123456, 1},
      {1, 15, 0, false, 0x123456, 2},   {1, 19, 0, false, 0xFF0000, 2},
      {30, 15, 16, false, 0x123456, 1},
  };
  for (const Case& c : cases) {
    paintItem(c.type, c.upgrade, c.sys, c.phase);
    const std::string name = nameOf(c.type, c.upgrade, c.sys);
    ASSERT_EQ(drawnTimes(name), c.times) << name;
    EXPECT_TRUE(near(glyphColour(name), c.colour)) << name << " " << std::hex << glyphColour(name);
    // The second drawing must be the white one. In the other order the coloured name would cover
    // it and no blink would be seen.
    if (c.times == 2) {
      EXPECT_TRUE(near(glyphColour(name, 1), 0xFFFFFF)) << name;
    }
  }
  // The last colour set stays on the shared font for its later users.
  for (const auto& [upgrade, colour] : {std::pair{19, 0xFF0000u}, std::pair{0, 0xBFBFBFu}}) {
    // Painting a name sets the colour of tahoma_7b_red2, and nothing sets it back. The batch is
    // then cleared, so the word drawn next is the only text left and shows the colour the panel
    // left behind: red after +19, grey after +0.
    paintItem(1, upgrade, 0, true);
    batch.clear();
    mFont::tahoma_7b_red2().drawString(g, "Sau", 0, 0, 0);
    EXPECT_TRUE(near(glyphColour("Sau"), colour)) << upgrade;
  }
}

// On a small screen the panel is centred on the canvas and its size is held to the canvas less 4
// each way: a height of 500 becomes 296 at y 2. On a large touch screen the place and size come
// from the open window and its tab instead, so the expected numbers are written as offsets from
// the popup at (45, 50).
TEST_F(DetailsTest, WidthFitsTheTextsAndThePanelFindsItsPlace) {
  const std::string longName(300, 'W');
  auto& c = GameCanvas::st();
  // The view is 400 x 300; the window 310 wide (the wide layout of a large touch screen) at
  // (45, 50).
  struct Case {
    const char* name;
    std::function<void()> open;
    bool large;
    int x, y, w, h;
  } cases[] = {
      {"small screen, a long name: the canvas width less 4",
       [&] {
         show(windows::item(1, 1, 0));
         screen->infoItem->template_->name = longName;
       },
       false, 2, 90, 396, 120},
      {"large screen, a long name: the window's width",
       [&] {
         show(windows::item(1, 1, 0));
         screen->infoItem->template_->name = longName;
       },
       true, 45 + 175, 50 + 33, 310 - 179, 138},
      {"an option of 40 characters: five pixels each",
       [&] {
         // The 38 letters and the value 10 put in for "#" make 40 characters, and 40 times 5 is
         // the expected width of 200. The next case has the same option without the expiry, so the
         // option is not measured and the panel stays 120 wide.
         auto it = withOption(windows::item(1, 1, 0), 0, 0, std::string(38, 'o') + "#", 10);
         it->expires = -1;
         show(it);
       },
       false, 100, 90, 200, 120},
      {"the same before its details came",
       [&] { show(withOption(windows::item(1, 1, 0), 0, 0, std::string(38, 'o') + "#", 10)); },
       false, 140, 90, 120, 120},
      {"a height beyond the canvas", [&] { show(windows::item(1, 1, 0), 120, 500); }, false, 140, 2,
       120, 296},
      {"large, trade tab 0",
       [&] {
         show(windows::item(1, 1, 0));
         s().isPaintTrade = true;
       },
       true, 45 + 3 * 28 + 6, 50 + 33, 310 - 6 * 28 - 11, 138},
      {"large, the panel's tab 4",
       [&] {
         show(windows::item(1, 1, 0));
         s().isPaintInfoMe = true;
         s().indexMenu = 4;
       },
       true, 45 + 33, 50 + 87, 310 - 67, 75},
      {"large, the panel's tab 5",
       [&] {
         show(windows::item(1, 1, 0));
         s().isPaintInfoMe = true;
         s().indexMenu = 5;
       },
       true, 45 + 175, 50 + 33, 310 - 179, 161},
      {"large, the clan window's first tab: centred",
       [&] {
         show(windows::item(1, 1, 0));
         s().isPaintClan = true;
         s().indexMenu = 0;
       },
       true, 140, 90, 120, 120},
  };
  for (const Case& k : cases) {
    // Each case starts from no open window and no tab, since the previous one may have left a
    // trade, clan or personal panel flag set, and those flags choose the panel's place.
    windows::closeAll();
    s().isPaintClan = s().isPaintInfoMe = false;
    s().indexMenu = 0;
    s().gW2 = c.hw;
    s().gH2 = c.hh;
    GameScr::setPopupSize(175, 200);
    // The size call centres a popup 175 wide; the wide layout is then written over it, with (400 -
    // 310) / 2 = 45 for its left edge. Its top stays (300 - 200) / 2 = 50, which the assertion
    // below holds because every large-screen y counts from it.
    s().popupW = 310;
    s().popupX = 45;
    ASSERT_EQ(s().popupY, 50);
    c.isTouchControlLargeScreen = k.large;
    k.open();
    paintPanel();
    EXPECT_EQ(s().inforW, k.w) << k.name;
    EXPECT_EQ(s().inforH, k.h) << k.name;
    EXPECT_EQ(s().inforX, k.x) << k.name;
    EXPECT_EQ(s().inforY, k.y) << k.name;
    // The frame: the border around the rectangle, the inner fill over it.
    EXPECT_TRUE(outlined(0xCF9F38, k.x - 1, k.y - 1, k.w + 2)) << k.name;
    const auto inner = fills(0x642200);
    ASSERT_FALSE(inner.empty()) << k.name;
    // The last fill of this colour is compared, as the same colour may have been used earlier in
    // the frame.
    EXPECT_EQ(inner.back().x, k.x) << k.name;
    EXPECT_EQ(inner.back().w, k.w) << k.name;
  }
  c.isTouchControlLargeScreen = false;
}

// The hint needs all of these at once: the large touch layout, an open window, no alert over it
// and no item. Each further row of the table breaks one of these conditions.
TEST_F(DetailsTest, ThePlaceholderOnALargeTouchScreen) {
  auto& c = GameCanvas::st();
  const std::string hint = "Chọn vật phẩm để xem thông tin.";
  struct Case {
    bool large, shop, alert, item;
    bool placeholder;
  } cases[] = {
      // With an item the panel's frame covers the box: the placeholder is not painted.
      {true, true, false, false, true},   {true, true, false, true, false},
      {true, true, true, false, false},   {false, true, false, true, false},
      {true, false, false, false, false},
  };
  for (const Case& k : cases) {
    windows::closeAll();
    GameScr::setPopupSize(175, 200);
    s().popupW = 310;  // the wide layout of a large touch screen
    c.isTouchControlLargeScreen = k.large;
    s().isPaintStack = k.shop;
    s().isPaintAlert = k.alert;
    if (k.item) show(windows::item(1, 1, 0));
    paintPanel();
    // Wrapped at the panel's width, centred on it.
    const std::string first = mFont::tahoma_7_white().wrapText(hint, GameScr::wrapWidth())[0];
    EXPECT_EQ(hasText(first), k.placeholder) << k.large << k.shop << k.alert << k.item;
    EXPECT_EQ(hasText("ItemID: 1"), k.item) << k.large << k.shop << k.alert << k.item;
    if (k.placeholder) {
      const Recorded& r = mark(first);
      // Half the text's width is added to its left edge to get its middle, which must be the
      // panel's middle.
      EXPECT_EQ(r.x + mFont::tahoma_7_white().getWidth(first) / 2, s().inforX + s().inforW / 2);
      EXPECT_EQ(r.y, s().inforY + s().inforH / 2 - 20);
    }
  }
  c.isTouchControlLargeScreen = false;
}

// Two previews change the level that is shown. The upgrade preview adds one level, unless the item
// is at its highest or another tab is open. The conversion preview gives an item at +0 the
// source's level, here 5, and only when a target of the same kind and of sufficient level is
// present and the title is not focused.
TEST_F(DetailsTest, PreviewsOfTheNextLevelAndOfTheConversion) {
  auto convertible = [&] {
    auto from = windows::item(2, 3, 5);
    auto to = windows::item(3, 3, 0);
    to->template_->level = 20;
    // Slot 0 holds the item that gives its level and slot 1 the target. The later cases spoil one
    // condition at a time by changing slot 1 after this setup.
    s().arrItemConvert = {from, to, nullptr};
    s().isPaintConvert = true;
    s().indexTitle = 1;
  };
  struct Case {
    const char* name;
    int upgrade, type;
    std::function<void()> set;
    const char* shownName;
  } cases[] = {
      {"no preview", 3, 3, [] {}, "[+3] Vật phẩm 1"},
      {"the next level", 3, 3, [&] { s().isUpgradePreview = true; }, "[+4] Vật phẩm 1"},
      {"at the highest level: unchanged", 4, 3, [&] { s().isUpgradePreview = true; },
       "[+4] Vật phẩm 1"},
      {"on another tab: unchanged", 3, 3, [&] { s().isUpgradePreview = true, s().indexMenu = 1; },
       "[+3] Vật phẩm 1"},
      {"a destiny item", 3, 41, [&] { s().isUpgradePreview = true; }, "[+4] Vật phẩm 1"},
      {"the conversion", 0, 3, convertible, "[+5] Vật phẩm 1"},
      {"the conversion, an upgraded item", 2, 3, convertible, "[+2] Vật phẩm 1"},
      {"the conversion, the title focused", 0, 3, [&] { convertible(), s().indexTitle = 0; },
       "Vật phẩm 1"},
      {"the conversion, another kind", 0, 3,
       [&] {
         convertible();
         s().arrItemConvert[1]->template_->type = 4;
       },
       "Vật phẩm 1"},
      {"the conversion, a lower target", 0, 3,
       [&] {
         convertible();
         s().arrItemConvert[1]->template_->level = 5;
       },
       "Vật phẩm 1"},
      {"the conversion, no target", 0, 3, [&] { convertible(), s().arrItemConvert[1].reset(); },
       "Vật phẩm 1"},
      {"the conversion, a gem", 0, 30, convertible, "Vật phẩm 1 + 1"},
  };
  // The set functions write to shared screen state, so the preview flags, the tab and the
  // conversion slots are cleared before every case; otherwise one case would still show the
  // preview of the case before.
  for (const Case& c : cases) {
    s().isUpgradePreview = s().isPaintConvert = false;
    s().indexMenu = 0;
    s().arrItemConvert.clear();
    auto it = withOption(windows::item(1, c.type, c.upgrade), 94, 3, "Chí mạng +#%");
    it->expires = -1;
    show(it, 300);
    c.set();
    paintPanel();
    EXPECT_TRUE(hasText(c.shownName)) << c.name;
    // The shown item is made anew each frame; the focused one keeps its level.
    EXPECT_EQ(screen->infoItem->upgrade, c.upgrade) << c.name;
  }
  // A type-3 option is grey at +3 and green in the preview at +4.
  s().indexMenu = 0;
  s().isPaintConvert = false;
  auto it = withOption(windows::item(1, 3, 3), 94, 3, "Chí mạng +#%");
  it->expires = -1;
  show(it, 300);
  // The same item is painted twice and only the flag changes, so the option's new colour can come
  // only from the previewed level.
  for (const bool preview : {false, true}) {
    s().isUpgradePreview = preview;
    paintPanel();
    EXPECT_EQ(pictureFont("Chí mạng +7%"),
              preview ? &mFont::tahoma_7_green() : &mFont::tahoma_7_grey());
  }
}

// Compares the whole list of texts, so a missing line, one too many or two swapped ones all fail.
// The own level is 5 and the item asks for 10, which is why the requirement is red.
TEST_F(DetailsTest, DetailLinesInTheirOrderWithTheirFontsAndRows) {
  me().clevel = 5;
  me().nClass = s().nClasss[1];
  auto it = windows::detailedWeapon();
  it->template_->description = "Rèn từ lửa.";
  // High enough for all 21 lines: the last one starts 255 pixels below the panel's top, inside the
  // 296. A lower panel would leave out the lines beyond its view.
  show(it, 300, 296);
  paintPanel();
  // Taken from the item itself, so that the test checks the line's place and font without fixing
  // how a date is written.
  const std::string expiry = "Hạn sử dụng: " + it->getExpiresString();
  struct Line {
    std::string text;
    mFont& (*font)();
  } lines[] = {
      {"[+12] Kiếm Hỏa Long", &mFont::tahoma_7b_purple},
      {"ItemID: 45", &mFont::tahoma_7_white},
      {"indexUI: 2", &mFont::tahoma_7_white},
      {"Không khóa", &mFont::tahoma_7_white},
      {"Giới tính: nam", &mFont::tahoma_7_red},
      {"Yêu cầu: trình độ cấp 10", &mFont::tahoma_7_red},
      {"Lớp:  Lớp 1", &mFont::tahoma_7_white},
      {expiry, &mFont::tahoma_7_yellow},
      {"Rèn từ lửa.", &mFont::tahoma_7_white},
      {"Giá bán: 1.500 yên", &mFont::tahoma_7_yellow},
      {"Thuộc tính: Hỏa", &mFont::tahoma_7_blue1},
      {"Tấn công +120", &mFont::tahoma_7_blue1},
      {"Chính xác +30", &mFont::tahoma_7_green},
      {"Kích ẩn: Nhân(Hỏa)", &mFont::tahoma_7_white},
      {"Tấn công lên người +50", &mFont::tahoma_7_grey},
      {"Kích cấp độ", &mFont::tahoma_7_white},
      {"Chí mạng +10%", &mFont::tahoma_7_green},
      {"Giảm sát thương +15", &mFont::tahoma_7_green},
      {"Kháng tất cả +20", &mFont::tahoma_7_green},
      {"Tinh luyện +3", &mFont::tahoma_7_yellow},
      {"Tăng kinh nghiệm +25%", &mFont::tahoma_7_grey},
  };
  std::vector<std::string> expected;
  for (const Line& l : lines) expected.push_back(l.text);
  EXPECT_EQ(textList(), expected);
  const int x = s().inforX, y = s().inforY;
  EXPECT_EQ(y, 2);
  for (size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(pictureFont(lines[i].text), &lines[i].font()) << lines[i].text;
    const Recorded& r = mark(lines[i].text);
    EXPECT_EQ(r.x, x + 8) << lines[i].text;
    // The star row under the name, then a line every 12 pixels.
    EXPECT_EQ(r.y, y + 3 + 12 * static_cast<int>(i == 0 ? 0 : i + 1)) << lines[i].text;
  }
  // Three rows and the stars, the counted lines: not the identity lines nor the level. In a panel
  // 120 high the scroll runs over those rows.
  EXPECT_EQ(s().indexRowMax, 4 + 16);
  show(it, 300, 120);
  paintPanel();
  EXPECT_EQ(s().indexRowMax, 4 + 16);
  EXPECT_EQ(s().scrInfo->ITEM_SIZE, 12);
  // The 20 counted rows take 240 pixels and the view shows 120 - 4 = 116 of them, so the panel can
  // scroll by 124.
  EXPECT_EQ(s().scrInfo->cmyLim, 20 * 12 - (120 - 4));
  EXPECT_EQ(s().scrInfo->yPos, s().inforY + 2);
  EXPECT_LT(texts().size(), std::size(lines));
}

// Each case names only the lines it is about, with their fonts, and the lines that must not
// appear; other lines of the panel are not checked. The own class is an index into nClasss and is
// 6 unless the case gives another, because class lines turn red for a character they do not fit.
TEST_F(DetailsTest, DetailLineCases) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Item>()> make;
    std::vector<std::pair<std::string, mFont& (*)()>> shown;
    std::vector<std::string> absent;
    int ownClass = 6;
  } cases[] = {
      {"a shop good priced in gold bars",
       [] {
         auto it = windows::item(1, 3, 0);
         it->typeUI = 2;
         it->buyGold = 1500;
         return it;
       },
       {{"Giá mua: 1.500 lượng", &mFont::tahoma_7_yellow},
        {"Chưa nâng cấp", &mFont::tahoma_7_white}},
       {"Giá bán: 0 yên"}},
      {"a worn item's hidden option, not active",
       [] {
         // typeUI 5 makes it a worn item, and the expiry of -1 lets its options be shown. Whether
         // the hidden option is grey or green then depends on its active flag, which the next case
         // sets.
         auto it = withOption(windows::item(1, 3, 0), 73, 2, "Ẩn +#");
         it->typeUI = 5, it->expires = -1;
         return it;
       },
       {{"Ẩn +7", &mFont::tahoma_7_grey}},
       {}},
      {"a worn item's hidden option, active",
       [] {
         auto it = withOption(windows::item(1, 3, 0), 73, 2, "Ẩn +#");
         it->typeUI = 5, it->expires = -1;
         it->options->elementAt(0)->active = true;
         return it;
       },
       {{"Ẩn +7", &mFont::tahoma_7_green}},
       {}},
      {"a ring's hidden header names its partner part and the element",
       [] {
         auto it = windows::item(1, 5, 0);
         it->expires = -1, it->sys = 2;
         // Two ordinary options come before the hidden ones, so that the check after the loop can
         // tell a header placed before the first hidden option from one placed before the whole
         // list.
         withOption(it, 0, 0, "Một +#");
         withOption(it, 1, 1, "Hai +#");
         withOption(it, 73, 2, "Ẩn +#");
         withOption(it, 74, 2, "Ẩn nữa +#");
         return it;
       },
       {{"Kích ẩn: Quần(Thủy)", &mFont::tahoma_7_white},
        {"Thuộc tính: Thủy", &mFont::tahoma_7_blue1}},
       {}},
      {"details not arrived: no expiry and no options",
       [] {
         auto it = withOption(windows::item(1, 3, 0), 0, 0, "Một +#");
         it->expires = 0;
         return it;
       },
       {},
       {"Một +7", "Hạn sử dụng: vĩnh viễn"}},
      {"a clan shop good in clan coins",
       [] {
         auto it = windows::item(1, 3, 0);
         it->typeUI = 34;
         // Both prices are set on purpose: under typeUI 34 the clan coins must win and the gold
         // price must not be shown.
         it->buyCoin = 2000;
         it->buyGold = 9;
         return it;
       },
       {{"Giá mua: 2.000 xu gia tộc", &mFont::tahoma_7_yellow}},
       {"Giá mua: 9 lượng"}},
      {"class 1's id 40 for a character of class 6",
       [] { return windows::item(40, 3, 0); },
       {{"Lớp:  Lớp 1", &mFont::tahoma_7_red}},
       {}},
      {"class 6's id 563 for a character of class 6",
       [] { return windows::item(563, 3, 0); },
       {{"Lớp:  Lớp 6", &mFont::tahoma_7_white}},
       {}},
      {"coat 420 for a class 1 or 2",
       [] { return windows::item(420, 3, 0); },
       {{"Thuộc tính: Hỏa", &mFont::tahoma_7_white}},
       {},
       2},
      {"coat 421 for a class 3 or 4",
       [] { return windows::item(421, 3, 0); },
       {{"Thuộc tính: Thủy", &mFont::tahoma_7_white}},
       {},
       3},
      {"coat 422 for a class 3",
       [] { return windows::item(422, 3, 0); },
       {{"Thuộc tính: Phong", &mFont::tahoma_7_red}},
       {},
       3},
      {"a negative kind is no equipment: no upgrade note",
       [] { return windows::item(1, -1, 0); },
       {},
       {"Chưa nâng cấp", "Không thể nâng cấp"}},
      {"a mount's level",
       [] {
         // The level line counts from the upgrade, so 4 reads as level 5, whereas the number in a
         // mount part's name comes from sys.
         auto it = windows::item(1, 33, 4);
         return it;
       },
       {{"Cấp: 5", &mFont::tahoma_7_yellow}, {"Không thể nâng cấp", &mFont::tahoma_7_white}},
       {}},
      {"an engine's options",
       [] {
         auto it = windows::item(485, 29, 0);
         it->expires = -1;
         // Options 65 and 66 of an engine are shown under captions of their own, so the names
         // given here must not be what the panel prints.
         withOption(it, 65, 0, "Kinh nghiệm +#");
         withOption(it, 66, 0, "Sinh lực +#");
         return it;
       },
       {{"Động cơ +7", &mFont::tahoma_7_blue}, {"Nhiên liệu +7", &mFont::tahoma_7_blue1}},
       {}},
      {"a shop good's options by their shop form, level options by the upgrade",
       [] {
         auto it = windows::item(1, 3, 8);
         // For this shop good the expiry is a length of time and not a date: 604,800,000 ms are 7
         // days, shown as one week. The upgrade of 8 is enough for the kind 4 option, which is
         // green, but not for the kind 5 one, which stays grey.
         it->typeUI = 14, it->expires = 604'800'000;
         withOption(it, 2, 0, "Phòng thủ +#", 30);
         withOption(it, 95, 4, "Giảm +#");
         withOption(it, 96, 5, "Kháng +#");
         withOption(it, 88, 8, "Đặc biệt +#");
         return it;
       },
       {{"Hạn sử dụng: 1 tuần", &mFont::tahoma_7_yellow},
        {"Phòng thủ +30 (26-30)", &mFont::tahoma_7_blue1},
        {"Kích cấp độ", &mFont::tahoma_7_white},
        {"Giảm +7", &mFont::tahoma_7_green},
        {"Kháng +7", &mFont::tahoma_7_grey},
        {"Đặc biệt +7", &mFont::tahoma_7b_blue}},
       {}},
  };
  me().cgender = 1;
  for (const Case& c : cases) {
    me().nClass = s().nClasss[static_cast<size_t>(c.ownClass)];
    show(c.make(), 300, 296);
    paintPanel();
    for (const auto& [text, font] : c.shown) {
      ASSERT_TRUE(hasText(text)) << c.name << ": " << text << "\n"
                                 << ::testing::PrintToString(textList());
      EXPECT_EQ(pictureFont(text), &font()) << c.name << ": " << text;
    }
    for (const std::string& text : c.absent) EXPECT_FALSE(hasText(text)) << c.name << ": " << text;
  }
  // The hidden header once, just before the first hidden option; the clan price widens the panel
  // from the next frame.
  show(cases[3].make(), 300, 296);
  paintPanel();
  // Everything from the header onwards is compared, so a header repeated before the second hidden
  // option would fail. The case is picked by its index in the table, as is the clan shop one
  // below: a case added above them moves both indices.
  EXPECT_EQ(textsFrom("Kích ẩn"),
            (std::vector<std::string>{"Kích ẩn: Quần(Thủy)", "Ẩn +7", "Ẩn nữa +7"}));
  show(cases[5].make(), 10);
  paintPanel();
  // The panel starts at a width of 10 and grows to the longer of its name and its price line, plus
  // 10 for the margins.
  EXPECT_EQ(s().inforW, std::max(mFont::tahoma_7b_white().getWidth("Vật phẩm 1"),
                                 mFont::tahoma_7().getWidth("Giá mua: 2.000 xu gia tộc")) +
                            10);
}

// The yen line belongs to template 12 and "Max options" to equipment types, so {12, 4} shows both
// and {50, 26} neither. The selected card is an index into textSprin: 1 reads 2500000, while 2 is
// past the end of the two texts and -1 is no card, and both show no yen.
TEST_F(DetailsTest, CardFlipLines) {
  s().isPaintLatHinh = true;
  s().textSprin = {"10000", "2500000"};
  struct Case {
    int templateId, type, select;
    std::vector<std::string> lines;
    int rows;
  } cases[] = {
      {12, 26, 1, {"2.500.000 Yên"}, 1},
      {12, 26, 2, {}, 1},
      {12, 26, -1, {}, 1},
      {12, 4, 0, {"10.000 Yên", "Max options"}, 1},
      {50, 9, 0, {"Max options"}, 1},
      {50, 26, 0, {}, 1},
  };
  for (const Case& c : cases) {
    show(windows::item(c.templateId, c.type, 1), 300, 296);
    s().indexSelect = c.select;
    // The same item is painted without and with the card window, so that the difference in rows is
    // what the card lines add. That is one row in every case, even when no line is shown or two
    // are.
    s().isPaintLatHinh = false;
    paintPanel();
    const int without = s().indexRowMax;
    s().isPaintLatHinh = true;
    paintPanel();
    std::vector<std::string> shown;
    for (const char* line : {"2.500.000 Yên", "10.000 Yên", "Max options"})
      if (hasText(line)) shown.push_back(line);
    EXPECT_EQ(shown, c.lines) << c.templateId << " " << c.select;
    EXPECT_EQ(s().indexRowMax, without + c.rows) << c.templateId;
    if (!c.lines.empty()) {
      const mFont* font = c.lines[0][0] == 'M' ? &mFont::tahoma_7_yellow() : &mFont::tahoma_7_red();
      EXPECT_EQ(pictureFont(c.lines[0]), font) << c.templateId;
    }
  }
}

// Card 4 chosen (1506), then the server's cards (-28 / -72) and the yen won (-8) in either order:
// the flipped card's text and its details line show the yen won, the other cards keep their own.
TEST_F(DetailsTest, TheFlippedCardShowsTheYenWonInEitherOrder) {
  // Amounts to deal other than the one won, so that only the win shows it.
  s().textSprinPool = {"1000", "2000", "3000", "4000", "6000", "7000", "8000", "9000", "10000"};
  const auto& pool = s().textSprinPool;
  s().isPaintLatHinh = true;
  auto message = [](int command, const ByteWriter& w) {
    Controller::me()->onMessage(std::make_shared<Message>(command, w.bytes()));
  };
  ByteWriter cards, won;
  // The byte -72 goes first and is followed by nine shorts, one for each card. Both writers are
  // filled once and their bytes are sent again in the second round.
  cards.writeByte(-72);
  for (int k = 0; k < 9; ++k) cards.writeShort(100 + k);
  won.writeInt(50000);
  auto line = [&](int card) {
    show(windows::item(12, 26, 1), 300, 296);
    s().indexSelect = card;
    paintPanel();
    // Finds the details line by its ending. An empty result means that no yen line was painted,
    // which no expected text matches.
    for (const std::string& t : textList())
      if (t.ends_with(" Yên")) return t;
    return std::string();
  };
  for (bool cardsFirst : {true, false}) {
    SCOPED_TRACE(cardsFirst ? "cards first" : "yen first");
    s().indexSelect = 4;
    if (!s().arrItemSprin.empty()) screen->actionPerform(1506, {});  // continue: a new board
    screen->actionPerform(1506, {});
    // The chosen card is kept apart from the selection, which line() moves over all nine cards
    // later on; the yen must still go to card 4.
    ASSERT_EQ(s().indexCard, 4);
    if (!cardsFirst) message(-8, won);
    message(-28, cards);
    // A copy taken once the cards are dealt. In the yen-first round it already holds the win, so
    // only the cards other than 4 are compared with it.
    const std::vector<std::string> dealt = s().textSprin;
    if (cardsFirst) message(-8, won);
    ASSERT_EQ(s().textSprin.size(), 9u);
    EXPECT_EQ(s().textSprin[4], "50000");
    EXPECT_EQ(line(4), "50.000 Yên");
    for (int k = 0; k < 9; ++k) {
      if (k == 4) continue;
      const std::string& text = s().textSprin[static_cast<size_t>(k)];
      EXPECT_EQ(text, dealt[static_cast<size_t>(k)]) << k;
      EXPECT_NE(std::find(pool.begin(), pool.end(), text), pool.end()) << k;
      EXPECT_EQ(line(k), TarnuUtil::numberToString(text) + " Yên") << k;
    }
  }
}

// The item level n from 0 to 4 asks for a clan of level 5 * (n + 1) and has its own fee. At 5
// nothing is left to open, and -1 is out of range, so both show the frame alone, as does having no
// clan.
TEST_F(DetailsTest, TheClanWindowsFirstTabShowsTheNextLevelsTerms) {
  struct Case {
    bool clan;
    int itemLevel;
    const char* requirement;  // none: the frame alone
    const char* fee;
  } cases[] = {
      {true, 0, "Yêu cầu: gia tộc đạt cấp 5.", "Phí khai mở: 1.000.000 xu gia tộc."},
      {true, 1, "Yêu cầu: gia tộc đạt cấp 10.", "Phí khai mở: 5.000.000 xu gia tộc."},
      {true, 2, "Yêu cầu: gia tộc đạt cấp 15.", "Phí khai mở: 10.000.000 xu gia tộc."},
      {true, 3, "Yêu cầu: gia tộc đạt cấp 20.", "Phí khai mở: 20.000.000 xu gia tộc."},
      {true, 4, "Yêu cầu: gia tộc đạt cấp 25.", "Phí khai mở: 30.000.000 xu gia tộc."},
      {true, 5, nullptr, nullptr},
      {true, -1, nullptr, nullptr},
      {false, 0, nullptr, nullptr},
  };
  auto& c = GameCanvas::st();
  for (const bool large : {false, true}) {
    c.isTouchControlLargeScreen = large;
    for (const Case& k : cases) {
      if (k.clan) {
        Char::st().clan = std::make_shared<Clan>();
        Char::st().clan->itemLevel = k.itemLevel;
      } else {
        Char::st().clan.reset();
      }
      s().isPaintClan = true;
      s().indexMenu = 0;
      show(windows::item(1, 1, 9), 120);
      s().indexRow = 0;
      // A value the panel would not set by itself. It turns to 2 whenever there is a clan, even
      // one without terms to show, and stays 77 without a clan, which shows that the rows were not
      // touched.
      s().indexRowMax = 77;
      paintPanel();
      EXPECT_FALSE(hasText("[+9] Vật phẩm 1")) << k.itemLevel;
      EXPECT_FALSE(fills(0x642200).empty()) << "the frame";
      if (!k.requirement) {
        EXPECT_TRUE(textList().empty()) << k.itemLevel << large;
        EXPECT_EQ(s().indexRowMax, k.clan ? 2 : 77) << k.itemLevel;
        continue;
      }
      const int x = s().inforX, y = s().inforY;
      EXPECT_EQ(textList(), (std::vector<std::string>{k.requirement, k.fee})) << k.itemLevel;
      // The rows start 9 pixels above the panel and step by 12, so the two lines lie 3 and 15
      // pixels below its top.
      EXPECT_EQ(mark(k.requirement).y, y - 9 + 12);
      EXPECT_EQ(mark(k.fee).y, y - 9 + 24);
      EXPECT_EQ(mark(k.fee).x, x + 8);
      EXPECT_EQ(s().indexRowMax, 2);
      // The panel as wide as the fee from the next frame, on every screen.
      EXPECT_EQ(s().inforW, mFont::tahoma_7_white().getWidth(k.fee) + 10);
      EXPECT_EQ(drawnIn(kMarkerRgb).size(), 1u);
    }
  }
  c.isTouchControlLargeScreen = false;
  s().isPaintClan = false;
}

// Only the lines after the first are counted, so three lines add 2 rows and move the running y by
// 24. A line is skipped when it lies well outside the view, with some margin kept: the view {30,
// 20, 50} still draws the lines at 62 and 74 but not the one at 50.
TEST_F(DetailsTest, WrappedTextRowsAndItsView) {
  auto& c = GameCanvas::st();
  const mFont& font = mFont::tahoma_7_white();
  s().inforW = 300;
  struct Case {
    const char* name;
    std::string text;
    GameScr::TextView view;
    std::vector<int> drawn;  // the y of each line drawn
    int rows;
  } cases[] = {
      {"one line", "Một dòng", {0, 200, 0}, {50}, 0},
      {"three lines in view", "một\nhai\nba", {0, 200, 0}, {50, 62, 74}, 2},
      {"the fourth line out of view", "một\nhai\nba\nbốn", {40, 30, 0}, {50, 62, 74}, 3},
      {"scrolled: the first line above the view", "một\nhai\nba", {30, 20, 50}, {62, 74}, 2},
  };
  for (const Case& k : cases) {
    batch.clear();
    // Unlike the 50 passed as the y, so that the running position and the place where the lines
    // are drawn cannot be mixed up.
    screen->textY = 1000;
    s().indexRowMax = 5;
    screen->paintWrappedText(g, font, k.text, 10, 50, 0, k.view);
    std::vector<int> ys;
    for (const Recorded& r : texts()) ys.push_back(static_cast<int>(r.y));
    EXPECT_EQ(ys, k.drawn) << k.name;
    EXPECT_EQ(s().indexRowMax, 5 + k.rows) << k.name;
    // Drawn or not, every further line moves the running y on.
    EXPECT_EQ(screen->textY, 1000 + 12 * k.rows) << k.name;
  }
  // The margin is 20 on a touch canvas at least 320 wide and 10 on all others, so a panel of 100
  // wraps at 80 or at 90. The pair 320 and 319 checks both sides of that limit.
  struct Width {
    bool touch;
    int canvasW, wrap;
  } widths[] = {{true, 320, 80}, {true, 319, 90}, {false, 320, 90}, {false, 319, 90}};
  s().inforW = 100;
  for (const Width& w : widths) {
    c.isTouch = w.touch;
    c.w = w.canvasW;
    EXPECT_EQ(GameScr::wrapWidth(), w.wrap) << w.touch << " " << w.canvasW;
    batch.clear();
    const std::string text = "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa";
    // A view 1000 high lets every line be drawn, so the recorded texts can be compared with the
    // full wrap.
    screen->paintWrappedText(g, font, text, 0, 0, 0, {0, 1000, 0});
    EXPECT_EQ(textList(), font.wrapText(text, w.wrap)) << w.canvasW;
  }
  c.isTouch = false;
  test::setCanvasSize(kViewW, kViewH);
}

// The panel draws inside its own scroll: the lines it shows follow its offset alone, whatever
// the list under it is scrolled to.
TEST_F(DetailsTest, TheScrolledPanelShowsTheSameLinesWhateverTheWindowUnderIt) {
  auto it = windows::detailedWeapon();
  std::string words;
  // Sixty numbered pairs of words wrap into far more rows than the panel holds, and each row reads
  // differently, so a shifted view shows up in the texts.
  for (int i = 0; i < 60; ++i) words += "lời " + std::to_string(i) + " ";
  it->template_->description = words;
  std::vector<std::vector<std::string>> seen;
  std::vector<std::vector<float>> places;
  for (const int under : {0, 1000, -300}) {
    show(it, 120, 120);
    // Both offsets are written after the item is shown, so that these are the values painted with.
    // Only the window's offset changes between the rounds; the panel's stays at 60.
    s().scrMain->cmy = under;
    s().scrInfo->cmy = 60;
    paintPanel();
    seen.push_back(textList());
    std::vector<float> ys;
    for (const Recorded& r : texts()) ys.push_back(r.y);
    places.push_back(ys);
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_EQ(places[0], places[1]);
  // Scrolled by 60, the rows at the panel's top are the description's: not the name.
  EXPECT_FALSE(std::count(seen[0].begin(), seen[0].end(), "[+12] Kiếm Hỏa Long"));
  // Every shown row lies in the view or one row beyond it.
  const int y = s().inforY;
  for (float ry : places[0]) {
    // The view starts at y + 2 and is 120 - 4 = 116 high. A row may start up to two line heights
    // above it, or less than one line height below its end.
    EXPECT_GT(ry + 24, y + 2) << ry;
    EXPECT_LT(ry, y + 2 + 116 + 12) << ry;
  }
  s().scrMain->cmy = 0;
  s().scrInfo->cmy = 0;
}

// The wraps kept between frames follow what they show: the server's new options, another item,
// the panel's width and the language.
TEST_F(DetailsTest, TheKeptWrapsFollowWhatTheyShow) {
  // Kind 2 makes this a hidden option, so its header is built and kept as well, and the language
  // change at the end has a line to show itself in.
  auto it = withOption(windows::item(1, 0, 0), 0, 2, "Sức mạnh +#");
  it->expires = -1;
  it->template_->description = "Một mô tả đủ dài để xuống dòng khi bảng hẹp lại một chút";
  show(it, 300, 296);
  paintPanel();
  EXPECT_TRUE(hasText("Sức mạnh +7"));
  EXPECT_TRUE(hasText("Kích ẩn: Quần(), Nhẫn()"));
  // The answer replaces the option list with as many options of other values.
  it->options = std::make_shared<ItemOptions>();
  // The id, the kind, the name and the number of options stay the same and only the value goes
  // from 7 to 9. A kept wrap compared by anything less than that value would still show the old
  // text.
  windows::addOption(*it, 0, 9, 2, "Sức mạnh +#");
  paintPanel();
  EXPECT_TRUE(hasText("Sức mạnh +9"));
  EXPECT_FALSE(hasText("Sức mạnh +7"));
  // Another item in its place.
  auto other = withOption(windows::item(2, 0, 0), 0, 2, "Nhanh nhẹn +#");
  other->expires = -1;
  show(other, 300, 296);
  paintPanel();
  EXPECT_TRUE(hasText("Nhanh nhẹn +7"));
  EXPECT_FALSE(hasText("Sức mạnh +9"));
  EXPECT_TRUE(hasText("Vật phẩm 2"));
  // A narrower panel wraps again.
  show(it, 90, 296);
  paintPanel();
  // The wrap width is the panel's 90 less the margin of 10. The assertion below asks for at least
  // two lines, since a description that still fitted on one would prove nothing about wrapping
  // again.
  const auto lines = mFont::tahoma_7_white().wrapText(it->template_->description, 80);
  ASSERT_GE(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_TRUE(hasText(line)) << line;
  // The other language at once.
  mResources::setLanguage(1);
  show(it, 300, 296);
  paintPanel();
  EXPECT_TRUE(hasText("No lock"));
  EXPECT_TRUE(hasText("Active hidden: Pants(), Ring()"));
  // The language is global, and the other tests look for the Vietnamese texts.
  mResources::setLanguage(0);
}

// The marker is left out when no row is chosen and on a touch canvas of 400, but a touch canvas of
// 319 still shows it. For row 2 it lies 12 * 2 + 5 = 29 pixels below the panel's top.
TEST_F(DetailsTest, TheRowMarkerAndTheScrollOverTheRows) {
  auto& c = GameCanvas::st();
  struct Case {
    int row;
    bool touch;
    int canvasW;
    bool marker;
  } cases[] = {
      {2, false, 400, true}, {-1, false, 400, false}, {2, true, 400, false}, {2, true, 319, true}};
  for (const Case& k : cases) {
    c.isTouch = k.touch;
    // The canvas size is set before the item is shown and painted, because the panel's place is
    // worked out from it.
    test::setCanvasSize(k.canvasW, kViewH);
    show(windows::item(1, 1, 1));
    s().indexRow = k.row;
    paintPanel();
    const auto marker = drawnIn(kMarkerRgb);
    ASSERT_EQ(marker.size(), k.marker ? 1u : 0u) << k.row << k.touch << k.canvasW;
    if (k.marker) {
      EXPECT_EQ(marker[0].x, s().inforX + 1);
      EXPECT_EQ(marker[0].y, s().inforY + 12 * k.row + 5);
    }
  }
  c.isTouch = false;
  test::setCanvasSize(kViewW, kViewH);
}

}  // namespace
}  // namespace qel
