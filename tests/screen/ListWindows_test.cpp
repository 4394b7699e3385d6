// The list windows on the recording batch at zoom 1 and 2: the party and find-party rows, the
// friends and enemies with the blinking request and the online-only view (and the entry a row
// stands for), the zone grid with its loads and selection, the players of the zone, the versus
// and ranking rows; the empty lists, the rows in view, indexRowMax and the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "screen/TextPaintTestSupport.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Party.h"
#include "world/Ranked.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace windows = test::windows;
using test::FontZoom;
using Painter = void (GameScr::*)(mGraphics&);

// Tells the icon apart from the other drawings: SetUp gives picture 647 this colour, and the tests
// find the icons again with drawnIn(kListIcon).
constexpr uint32_t kListIcon = 0x30A0F0;

// Drives one window painter at a time: open raises a window's flag in the shared GameScrState, the
// test fills its list, paint records the drawing in batch, and the helpers look through that
// record. Sizes are written in game units and multiplied by z, because the recorded rectangles are
// in screen pixels. open does not empty the lists, so a test that loops over cases clears its own
// list at the end of each pass.
class ListWindowsTest : public test::TextPaintTest {
 protected:
  void SetUp() override {
    TextPaintTest::SetUp();
    picture(647, 10, 10, kListIcon);
    windows::closeAll();
    // The lists belong to the static game state and outlive a test, so what an earlier test put
    // there would otherwise add rows to this one's counts.
    s().vParty.removeAllElements();
    s().vPtMap.removeAllElements();
    s().vFriend.removeAllElements();
    s().vEnemies.removeAllElements();
    s().vCharInMap.removeAllElements();
    s().vList.removeAllElements();
    // The picture fonts load on their first text; the checks read the loaded pictures.
    for (const mFont* f :
         {&mFont::tahoma_7_white(), &mFont::tahoma_7_yellow(), &mFont::tahoma_7_red(),
          &mFont::tahoma_7_blue(), &mFont::tahoma_7_green(), &mFont::tahoma_7_grey(),
          &mFont::tahoma_7b_white(), &mFont::tahoma_7b_yellow(), &mFont::tahoma_7b_red()})
      f->drawString(g, "x", 0, 0, 0);
    // Drops the "x" texts drawn to load the fonts, so that the record starts empty.
    batch.clear();
  }
  // Runs the body at zoom 1 and zoom 2 (z the zoom).
  void atBothZooms(const std::function<void()>& body) {
    for (int zoom : {1, 2}) {
      // Declared inside the loop so that the zoom 2 scope covers the whole body and ends with its
      // pass; at zoom 1 the optional stays empty.
      std::optional<FontZoom> scope;
      if (zoom == 2) scope.emplace(2);
      z = zoom;
      body();
    }
  }
  // Shows one window by itself: the others are closed first, then the row, the row maximum and the
  // scroll are set to known values. Row -1 stands for no selection. A test that needs another
  // popupW, indexSize or indexRowMax sets it after this call, since the size and the row maximum
  // are overwritten here.
  void open(bool GameScrState::*flag, int row = 0) {
    windows::closeAll();
    GameScr::setPopupSize(175, 200);
    s().*flag = true;
    s().indexRow = row;
    s().indexRowMax = 0;
    s().scrMain->cmy = 0;
  }
  void paint(Painter p) {
    // Each paint starts from an empty record, so the counts of boxes, icons and texts belong to
    // this one painting even when a test paints several times.
    batch.clear();
    (screen.get()->*p)(g);
  }
  // Whether text was drawn in font: its picture at zoom 1, its colour at zoom 2 (a font drawn by
  // another's system font is not told apart there).
  bool inFont(const std::string& text, const mFont& font) const {
    if (z == 1) return pictureFont(text) == &font;
    // A font without an f of its own has no colour to compare at zoom 2, so there the check falls
    // back to whether the text was drawn.
    if (!font.f) return hasText(text);
    // Turns a colour channel from 0..1 into a byte, rounding to the nearest: 0.5 gives 127.5 + 0.5
    // = 128. The three bytes are then packed as red, green, blue to match the colour read from the
    // glyphs.
    auto ch = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    const Color& c = font.f->cl;
    return near(glyphColour(text), ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b));
  }
  // The row boxes drawn in a fill colour (the box's size tells them from other fills).
  int boxes(uint32_t rgb) const {
    int n = 0;
    // With a popup 175 wide and rows of 28 a box is 160 by 24 at zoom 1 and 320 by 48 at zoom 2.
    // The size follows the current popupW and indexSize, so the call must come while they still
    // hold the values painted with.
    for (const RectF& r : fills(rgb))
      n += r.w == (st().popupW - 15) * z && r.h == (st().indexSize - 4) * z;
    return n;
  }
  // The top of the box of row i.
  float boxTop(uint32_t rgb, int nth) const {
    // nth counts the boxes of this colour in drawing order, which is not the row number: selected
    // rows have another colour and a row may have no box. With row 0 selected and row 2 left
    // empty, nth 1 in the unselected colour is row 3. The counter moves on just for boxes of the
    // right size, as it stands last in the condition; -1 means there were too few.
    int n = 0;
    for (const RectF& r : fills(rgb))
      if (r.w == (st().popupW - 15) * z && r.h == (st().indexSize - 4) * z && n++ == nth)
        return r.y;
    return -1;
  }
  bool listArea(int shown) const {
    // The dark ground behind the rows, as high as the full rows shown plus 8: five rows of 28 give
    // 148, three rows of 40 give 128.
    for (const RectF& r : fills(0x001919))
      if (r.w == (st().popupW - 6) * z && r.h == (shown * st().indexSize + 8) * z) return true;
    return false;
  }
  bool counterDrawn() const {
    // The counter is recognised by its slash alone, so names and other texts used with this check
    // must not contain one.
    for (const std::string& t : textList())
      if (t.find('/') != std::string::npos) return true;
    return false;
  }
  // The game y of a row's one-line text.
  int textY(int row) const { return st().ystart + row * st().indexSize + st().indexSize / 2 - 6; }
  // Whether text was drawn where font draws it at game (x, y) with that alignment, untranslated.
  bool placed(const std::string& text, const mFont& font, int x, int y, int align) {
    // Compares the painted text with a reference: the same text is drawn again by the same font at
    // the expected place, and the two recorded positions must agree. This way the tests need not
    // know how a font turns alignment and zoom into pixels. A text that was never painted returns
    // false before a reference is drawn.
    const Recorded* drawn = textMark(text);
    if (!drawn) return false;
    // Copied out before the reference is drawn, because drawString adds to batch.items and the
    // pointer need not stay good while that grows.
    const float dx = drawn->x, dy = drawn->y;
    const size_t before = batch.items.size();
    // A painter may leave the graphics translated or scrolled; the reference has to be drawn in
    // plain game coordinates.
    GameScr::resetTranslate(g);
    font.drawString(g, text, x, y, align);
    // Stays at -1 when the reference records no text, so the comparison then fails unless the
    // painted text lies there too. The first text item after the old end is the one compared.
    float px = -1, py = -1;
    for (size_t i = before; i < batch.items.size(); ++i)
      if (batch.items[i].kind == Recorded::Kind::text) {
        px = batch.items[i].x, py = batch.items[i].y;
        break;
      }
    // Takes the reference out of the record again; left in, it would be counted by later calls
    // such as drawnTimes, boxes or a second placed.
    batch.items.resize(before);
    // Reports both positions on a mismatch, while the returned value lets the caller's own check
    // add the name of the case and the zoom.
    EXPECT_TRUE(dx == px && dy == py)
        << text << " at " << dx << "," << dy << " not " << px << "," << py;
    return dx == px && dy == py;
  }
  static std::shared_ptr<Party> member(const std::string& name, int level, bool onMap) {
    // The level lives in the attached Char, not in the Party, whose own level is 0 here. A member
    // without a Char stands for one away from the map, and its row shows the bare name.
    auto m = std::make_shared<Party>(0, 0, name, 0);
    m->iconId = 647;
    if (onMap) {
      m->c = std::make_shared<Char>();
      m->c->clevel = level;
    }
    return m;
  }
  static const GameScrState& st() { return GameScr::st(); }
  int z = 1;
};

// Covers the party window from empty to longer than the view. The view holds five full rows and
// part of a sixth, so eight members give six boxes: one selected and five others, or six others
// when the row is -1.
TEST_F(ListWindowsTest, PartyRowsEmptyTextAndCounter) {
  struct Case {
    const char* name;
    int members;
    bool onMap;
    // rowMaxBefore is what an earlier painting would have left in indexRowMax. With an empty list
    // the party painter does not reset it: a 3 left over still gives the counter "1/3", while 0
    // gives none.
    int row, rowMaxBefore;
    int selected, others;
    const char* text;  // the row 0 or row 1 text, with its font
    // -1 marks the message of an empty list, which is centred in the popup instead of standing in
    // a row.
    int textRow;
    const mFont* font;
    const char* counter;  // none: no counter
  } cases[] = {
      {"empty on opening", 0, true, 0, 0, 0, 0, "Hiện tại bạn chưa có nhóm", -1,
       &mFont::tahoma_7_white(), nullptr},
      {"emptied while open", 0, true, 0, 3, 0, 0, "Hiện tại bạn chưa có nhóm", -1,
       &mFont::tahoma_7_white(), "1/3"},
      {"one member on the map", 1, true, 0, 0, 1, 0, "Lan0 - cấp: 45", 0, &mFont::tahoma_7_yellow(),
       "1/1"},
      {"one member away", 1, false, 0, 0, 1, 0, "Lan0", 0, &mFont::tahoma_7_green(), "1/1"},
      {"eight members: rows 0 to 5 in view", 8, true, 0, 0, 1, 5, "Lan1 - cấp: 46", 1,
       &mFont::tahoma_7_white(), "1/8"},
      {"no row selected", 8, true, -1, 0, 0, 6, "Lan0 - cấp: 45", 0, &mFont::tahoma_7_yellow(),
       nullptr},
  };
  atBothZooms([&] {
    for (const Case& c : cases) {
      open(&GameScrState::isPaintParty, c.row);
      // Has to follow open, which sets the row maximum to 0.
      s().indexRowMax = c.rowMaxBefore;
      for (int i = 0; i < c.members; ++i)
        s().vParty.addElement(member("Lan" + std::to_string(i), 45 + i, c.onMap));
      paint(&GameScr::paintParty);
      const std::string at = std::string(c.name) + " z" + std::to_string(z);
      EXPECT_TRUE(hasText("Nhóm")) << at;
      EXPECT_EQ(s().xstart, s().popupX + 5) << at;
      EXPECT_EQ(s().ystart, s().popupY + 40) << at;
      EXPECT_EQ(listArea(5), c.members > 0) << at;
      EXPECT_EQ(boxes(0x923200), c.selected) << at;
      EXPECT_EQ(boxes(0x642200), c.others) << at;
      EXPECT_TRUE(inFont(c.text, *c.font)) << at;
      if (c.textRow >= 0) {
        // Text starts 22 to the right of the list's edge, leaving room for the icon in front of
        // it.
        EXPECT_TRUE(placed(c.text, *c.font, s().xstart + 22, textY(c.textRow), 0)) << at;
        EXPECT_EQ(s().indexRowMax, c.members) << at;
      } else {
        // 87 is half of the popup width 175, rounded down; alignment 2 centres the text on it.
        EXPECT_TRUE(placed(c.text, *c.font, s().popupX + 87, s().popupY + 40, 2)) << at;
      }
      EXPECT_EQ(c.counter != nullptr, counterDrawn()) << at;
      if (c.counter) {
        EXPECT_TRUE(hasText(c.counter)) << at;
      }
      s().vParty.removeAllElements();
    }
    // The selected box is the row's: row 2 of eight.
    open(&GameScrState::isPaintParty, 2);
    for (int i = 0; i < 8; ++i) s().vParty.addElement(member("Lan", 1, true));
    paint(&GameScr::paintParty);
    // A box is inset by 2 in its row, so row 2 starts 2 * 28 + 2 = 58 below ystart, 116 pixels at
    // zoom 2.
    EXPECT_EQ(boxTop(0x923200, 0), (s().ystart + 2 * 28 + 2) * z);
    s().vParty.removeAllElements();
  });
}

// The three parties carry the icon ids 100 to 102, yet three pictures in the colour of 647 are
// expected: the find-party rows draw the same icon whatever the entry's iconId says.
TEST_F(ListWindowsTest, FindPartyRowsShowOneIcon) {
  atBothZooms([&] {
    open(&GameScrState::isPaintFindParty);
    paint(&GameScr::paintFindParty);
    EXPECT_TRUE(hasText("Hiện tại không tìm thấy nhóm"));
    EXPECT_FALSE(listArea(5));
    for (int i = 0; i < 3; ++i) {
      auto p = std::make_shared<Party>(i, 45, "Lan", 3);
      p->iconId = static_cast<int16_t>(100 + i);
      s().vPtMap.addElement(p);
    }
    paint(&GameScr::paintFindParty);
    EXPECT_TRUE(hasText("Tìm Nhóm"));
    EXPECT_TRUE(inFont("Lan - cấp: 45 (3)", mFont::tahoma_7_white()));
    EXPECT_TRUE(placed("Lan - cấp: 45 (3)", mFont::tahoma_7_white(), s().xstart + 22, textY(0), 0));
    const auto icons = drawnIn(kListIcon);
    // Fatal because icons[1] is read next. Inside the lambda it leaves just this pass, so the
    // other zoom is still tried.
    ASSERT_EQ(icons.size(), 3u) << z;
    // The middle of the drawn picture is compared, so the check does not depend on the icon's
    // size: row 1 has it 12 from the list's left edge and half a row, 14, below the row's top.
    EXPECT_EQ(icons[1].x + icons[1].w / 2, (s().xstart + 12) * z);
    EXPECT_EQ(icons[1].y + icons[1].h / 2, (s().ystart + 28 + 14) * z);
    EXPECT_TRUE(hasText("1/3"));
    s().vPtMap.removeAllElements();
  });
  // The English text.
  mResources::setLanguage(1);
  open(&GameScrState::isPaintFindParty);
  s().vPtMap.addElement(std::make_shared<Party>(0, 45, "Lan", 3));
  paint(&GameScr::paintFindParty);
  EXPECT_TRUE(hasText("Lan - Level: 45 (3)"));
  // The language is shared by the whole program; left at 1, the Vietnamese texts expected by other
  // tests would not be found.
  mResources::setLanguage(0);
}

// A waiting request, type 4, changes colour with the game tick, and the ticks lie on both sides of
// each change: yellow at 7, red at 8 and 9, yellow again at 10. Type 5 lies beyond the types with
// a colour of their own and falls back to the grey of type 0.
TEST_F(ListWindowsTest, FriendFontsTheBlinkingRequestAndTheEmptyLists) {
  struct Case {
    int type, tick;
    const mFont* font;
  } cases[] = {
      {4, 7, &mFont::tahoma_7_yellow()}, {4, 8, &mFont::tahoma_7_red()},
      {4, 9, &mFont::tahoma_7_red()},    {4, 10, &mFont::tahoma_7_yellow()},
      {1, 0, &mFont::tahoma_7_green()},  {2, 0, &mFont::tahoma_7_green()},
      {3, 0, &mFont::tahoma_7_white()},  {0, 0, &mFont::tahoma_7_grey()},
      {5, 0, &mFont::tahoma_7_grey()},
  };
  atBothZooms([&] {
    for (const Case& c : cases) {
      open(&GameScrState::isPaintFriend);
      s().vFriend.addElement(std::make_shared<Friend>("Lan", static_cast<int8_t>(c.type)));
      // Sets the tick before painting, as the painter picks the request's colour from it.
      tick(c.tick);
      paint(&GameScr::paintFriendList);
      const std::string at =
          std::to_string(c.type) + " @" + std::to_string(c.tick) + " z" + std::to_string(z);
      EXPECT_TRUE(inFont("Lan", *c.font)) << at;
      EXPECT_TRUE(placed("Lan", *c.font, s().xstart + 8, textY(0), 0)) << at;
      EXPECT_EQ(hasText("chờ xác nhận"), c.type == 4) << at;
      if (c.type == 4) {
        EXPECT_TRUE(inFont("chờ xác nhận", mFont::tahoma_7_blue())) << at;
        // Alignment 1 ends the text at this x, so the note sits at the right edge of the row while
        // the name starts at the left.
        EXPECT_TRUE(placed("chờ xác nhận", mFont::tahoma_7_blue(), s().xstart + s().popupW - 15,
                           textY(0), 1))
            << at;
      }
      s().vFriend.removeAllElements();
    }
    // Friends and enemies share one painter; the raised flag decides the title, the list and the
    // message shown when it is empty.
    struct Empty {
      bool GameScrState::*flag;
      const char* title;
      const char* text;
    } empties[] = {{&GameScrState::isPaintFriend, "Bạn bè", "Bạn chưa kết bạn với ai"},
                   {&GameScrState::isPaintEnemies, "Thù Địch", "Chưa có ai cừu sát bạn"}};
    for (const Empty& e : empties) {
      open(e.flag);
      paint(&GameScr::paintFriendList);
      EXPECT_TRUE(hasText(e.title)) << e.title;
      EXPECT_TRUE(placed(e.text, mFont::tahoma_7_white(), s().popupX + 87, s().popupY + 40, 2))
          << e.title;
      EXPECT_FALSE(listArea(5)) << e.title;
      EXPECT_FALSE(counterDrawn()) << e.title;
    }
  });
}

// In the online-only view just the type 3 entries take rows, and they close up: types 3, 1, 3 show
// list entries 0 and 2 on rows 0 and 1. The painter and friendAtRow must number the rows alike, or
// an action on a row would reach a different friend from the one shown there.
TEST_F(ListWindowsTest, FriendRowsInViewAndTheOnlineOnlyView) {
  struct Case {
    const char* name;
    std::vector<int> types;
    bool online;
    int row;
    std::vector<int> drawn;  // list indexes drawn, in their rows 0, 1, ...
    // The rows shown, not the length of the list: 2 for the three entries 3, 1, 3 in the
    // online-only view.
    int rowMax;
    int secondShown;  // list index of friendAtRow(1), -1 for none
  } cases[] = {
      {"every entry", {4, 3, 1, 3}, false, 0, {0, 1, 2, 3}, 4, 1},
      {"online: a request and two online", {4, 3, 3}, true, 1, {1, 2}, 2, 2},
      {"online: 3, 1, 3", {3, 1, 3}, true, 1, {0, 2}, 2, 2},
      {"online: none online", {1, 2, 4}, true, 0, {}, 0, -1},
  };
  atBothZooms([&] {
    for (const Case& c : cases) {
      open(&GameScrState::isPaintFriend, c.row);
      // The friend list reads the same flag as the clan member list, so it is put back to false
      // after the cases.
      s().isViewClanMemOnline = c.online;
      for (size_t i = 0; i < c.types.size(); ++i)
        s().vFriend.addElement(
            std::make_shared<Friend>("F" + std::to_string(i), static_cast<int8_t>(c.types[i])));
      paint(&GameScr::paintFriendList);
      const std::string at = std::string(c.name) + " z" + std::to_string(z);
      EXPECT_EQ(s().indexRowMax, c.rowMax) << at;
      for (size_t i = 0; i < c.types.size(); ++i) {
        const std::string name = "F" + std::to_string(i);
        // The place of an index within drawn is the row it must appear on, which gives the
        // expected height of its text below.
        const auto at2 = std::find(c.drawn.begin(), c.drawn.end(), static_cast<int>(i));
        ASSERT_EQ(hasText(name), at2 != c.drawn.end()) << at << " " << name;
        if (at2 != c.drawn.end()) {
          const int row = static_cast<int>(at2 - c.drawn.begin());
          EXPECT_TRUE(placed(name, mFont::tahoma_7_white(), s().xstart + 8, textY(row), 0)) << at;
        }
      }
      EXPECT_EQ(boxes(0x923200) + boxes(0x642200), static_cast<int>(c.drawn.size())) << at;
      if (!c.drawn.empty()) {
        EXPECT_EQ(boxTop(0x923200, 0), (s().ystart + c.row * 28 + 2) * z) << at;
      }
      const auto second = GameScr::friendAtRow(1);
      if (c.secondShown < 0)
        EXPECT_EQ(second, nullptr) << at;
      else
        EXPECT_EQ(second, s().vFriend.elementAt(c.secondShown)) << at;
      // Both ends are tried: the first row after the last shown one and the row of no selection
      // have no friend.
      EXPECT_EQ(GameScr::friendAtRow(static_cast<int>(c.drawn.size())), nullptr) << at;
      EXPECT_EQ(GameScr::friendAtRow(-1), nullptr) << at;
      s().vFriend.removeAllElements();
    }
    s().isViewClanMemOnline = false;
    // Thirty friends, the scroll at the top: rows 0 to 5 are drawn, all thirty counted.
    open(&GameScrState::isPaintFriend);
    for (int i = 0; i < 30; ++i)
      s().vFriend.addElement(std::make_shared<Friend>("F" + std::to_string(i), int8_t{3}));
    paint(&GameScr::paintFriendList);
    // The view is 5 * 28 + 4 = 144 high; row 5 starts at 140 and still shows its top, row 6 starts
    // at 168 and is skipped.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(hasText("F" + std::to_string(i)), i <= 5) << i;
    EXPECT_EQ(s().indexRowMax, 30);
    // The scroll can go down by what does not fit: 840 - 144 = 696.
    EXPECT_EQ(s().scrMain->cmyLim, 30 * 28 - (5 * 28 + 4));
    EXPECT_TRUE(hasText("1/30"));
    // Scrolled down to row 20: rows 19 to 25.
    s().scrMain->cmy = 20 * 28;
    paint(&GameScr::paintFriendList);
    // The view now spans 560 to 704 and reaches rows 20 to 25; row 19 ends exactly at 560 and is
    // still drawn. This relies on hasText matching whole texts, as "F2" must be absent while "F20"
    // is there.
    for (int i = 0; i < 30; ++i)
      EXPECT_EQ(hasText("F" + std::to_string(i)), i >= 19 && i <= 25) << i;
    s().vFriend.removeAllElements();
  });
  // The enemies window's row stands for its own list's entry; no window, no entry.
  open(&GameScrState::isPaintEnemies);
  s().vEnemies.addElement(std::make_shared<Friend>("E", int8_t{1}));
  // Both lists get an entry so that an answer taken from the wrong list would show.
  s().vFriend.addElement(std::make_shared<Friend>("F", int8_t{1}));
  EXPECT_EQ(GameScr::friendAtRow(0)->friendName, "E");
  windows::closeAll();
  EXPECT_EQ(GameScr::friendAtRow(0), nullptr);
}

// The grid has six columns and at least five rows, more when the zones need them: 13 zones would
// fill three rows but still give 5, and 31 give 6. The selection may point at a cell without a
// zone: cell 7 of five zones keeps its white frame but has no population line.
TEST_F(ListWindowsTest, ZoneGridRowsLoadsAndSelection) {
  struct Case {
    const char* name;
    std::vector<int8_t> zones;
    int select;
    int rows;
    const char* population;  // none: not drawn
    bool frame;
  } cases[] = {
      {"3 zones", {1, 2, 3}, 0, 5, "Dân số: 1, Nhóm: 0", true},
      {"13 zones", std::vector<int8_t>(13, 1), 12, 5, "Dân số: 1, Nhóm: 0", true},
      {"31 zones", std::vector<int8_t>(31, 1), 30, 6, "Dân số: 1, Nhóm: 0", true},
      {"select 7 of 5", {1, 1, 1, 1, 1}, 7, 5, nullptr, true},
      {"no selection", {1, 1, 1, 1, 1}, -1, 5, nullptr, false},
  };
  atBothZooms([&] {
    for (const Case& c : cases) {
      open(&GameScrState::isPaintZone);
      s().zones = c.zones;
      // The population line needs one party count for each zone, so both arrays get the same
      // length here.
      s().zoneParties.assign(c.zones.size(), 0);
      s().indexSelect = c.select;
      TileMap::st().mapName = "Làng Tone";
      paint(&GameScr::paintZone);
      const std::string at = std::string(c.name) + " z" + std::to_string(z);
      EXPECT_EQ(s().rows, c.rows) << at;
      EXPECT_EQ(s().xstart, s().popupX + 3) << at;
      EXPECT_EQ(s().ystart, s().popupY + 32) << at;
      EXPECT_TRUE(hasText("Khu vực")) << at;
      EXPECT_TRUE(placed("Làng Tone", mFont::tahoma_7_yellow(), s().popupX + 87,
                         s().popupY + s().popupH - 25, 2))
          << at;
      // One outline per cell of the rows: its top edge in the cell colour, S wide.
      int cells = 0;
      for (const RectF& r : fills(0xBB6611)) cells += r.w == 28 * z && r.h == 1;
      // Cells are outlined whether or not a zone stands in them: five rows give 30 outlines even
      // for three zones.
      EXPECT_EQ(cells, c.rows * 6) << at;
      for (size_t k = 0; k < c.zones.size(); ++k) ASSERT_TRUE(hasText(std::to_string(k))) << at;
      // Zones are numbered from 0, so the number equal to their count must not appear.
      EXPECT_FALSE(hasText(std::to_string(c.zones.size()))) << at;
      const auto lines = textList();
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& t) { return t.starts_with("Dân số"); }),
                c.population ? 1 : 0)
          << at;
      if (c.population) {
        EXPECT_TRUE(hasText(c.population)) << at;
        EXPECT_TRUE(placed(c.population, mFont::tahoma_7_white(), s().popupX + 87,
                           s().popupY + s().popupH - 13, 2))
            << at;
      }
      bool frame = false;
      // Cell 12 is column 0 of row 2, at ystart + 56. For -1 the division gives column -1 of row
      // 0, left of the grid, where no frame is expected.
      const int fx = s().xstart + (c.select % 6) * 28, fy = s().ystart + (c.select / 6) * 28;
      for (const RectF& r : fills(0xFFFFFF))
        frame |= r.x == fx * z && r.y == fy * z && r.w == 28 * z;
      EXPECT_EQ(frame, c.frame) << at;
      EXPECT_FALSE(counterDrawn()) << at;
    }
    // The loads: 14 white, 15 and 19 yellow, 20 red, the byte 200 (-56) white.
    open(&GameScrState::isPaintZone);
    // Loads are signed bytes: 200 is held as 200 - 256 = -56. It falls below the yellow limit,
    // hence the white number, and is printed with its minus sign.
    s().zones = {14, 15, 19, 20, -56};
    s().zoneParties = {0, 1, 2, 3, 4};
    s().indexSelect = 4;
    paint(&GameScr::paintZone);
    const mFont* fonts[] = {&mFont::tahoma_7b_white(), &mFont::tahoma_7b_yellow(),
                            &mFont::tahoma_7b_yellow(), &mFont::tahoma_7b_red(),
                            &mFont::tahoma_7b_white()};
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(inFont(std::to_string(k), *fonts[k])) << k << " z" << z;
    EXPECT_TRUE(hasText("Dân số: -56, Nhóm: 4"));
    // Arrays of unequal lengths show no population.
    s().zoneParties = {0, 1};
    paint(&GameScr::paintZone);
    EXPECT_FALSE(hasText("Dân số: -56, Nhóm: 4"));
  });
}

// Entries keep the row of their place in the list, even behind a clone that is not drawn. The
// clone bears the same name as the character before it, so a clone's row painted by mistake would
// make that text appear twice.
TEST_F(ListWindowsTest, ZonePlayersFontsAndTheCloneRow) {
  auto player = [](int id, const std::string& name, int status, bool clone) {
    auto c = std::make_shared<Char>();
    c->charID = id;
    c->cName = name;
    c->clevel = 30;
    c->statusMe = status;
    c->isNhanban = clone;
    return c;
  };
  struct Case {
    const char* name;
    // Compared with the characters' ids through cLastFocusID. The id 0 is never taken as chosen,
    // even when a character with that id is in the list, so its row stays green.
    int focus;
    const mFont* first;
  } cases[] = {
      {"chosen", 5, &mFont::tahoma_7_yellow()},
      {"none chosen", -1, &mFont::tahoma_7_green()},
      {"focus 0 matches no id 0", 0, &mFont::tahoma_7_green()},
  };
  atBothZooms([&] {
    for (const Case& c : cases) {
      open(&GameScrState::isPaintCharInMap);
      const int firstId = c.focus == 0 ? 0 : 5;
      s().vCharInMap.addElement(player(firstId, "An", 6, false));
      s().vCharInMap.addElement(player(6, "Bảo", 14, false));
      s().vCharInMap.addElement(player(7, "Bảo", 6, true));
      s().vCharInMap.addElement(player(8, "Cường", 6, false));
      screen->cLastFocusID = c.focus;
      paint(&GameScr::paintCharInMap);
      const std::string at = std::string(c.name) + " z" + std::to_string(z);
      EXPECT_TRUE(hasText("Danh sách")) << at;
      EXPECT_TRUE(inFont("An - cấp: 30", *c.first)) << at;
      EXPECT_TRUE(inFont("Bảo - cấp: 30", mFont::tahoma_7_grey())) << at;
      EXPECT_TRUE(inFont("Cường - cấp: 30", mFont::tahoma_7_green())) << at;
      EXPECT_EQ(drawnTimes("Bảo - cấp: 30"), 1) << at;
      // The clone's row 2 stays empty; the next character keeps row 3.
      EXPECT_TRUE(placed("Cường - cấp: 30", mFont::tahoma_7_green(), s().xstart + 22, textY(3), 0))
          << at;
      EXPECT_EQ(boxes(0x923200) + boxes(0x642200), 3) << at;
      // Row 0 is selected and in the other colour, row 1 has the first unselected box and row 2
      // has none, so the second one belongs to row 3.
      EXPECT_EQ(boxTop(0x642200, 1), (s().ystart + 3 * 28 + 2) * z) << at;
      EXPECT_EQ(drawnIn(kListIcon).size(), 3u) << at;
      // The hidden clone still counts in the row maximum and in the counter.
      EXPECT_EQ(s().indexRowMax, 4) << at;
      EXPECT_TRUE(hasText("1/4")) << at;
      s().vCharInMap.removeAllElements();
    }
    open(&GameScrState::isPaintCharInMap);
    // A row maximum left from before must not bring up a counter here, unlike in the emptied party
    // window.
    s().indexRowMax = 3;
    paint(&GameScr::paintCharInMap);
    EXPECT_TRUE(placed("Không có người chơi khác", mFont::tahoma_7_white(), s().popupX + 87,
                       s().popupY + 40, 2));
    EXPECT_FALSE(counterDrawn());
    EXPECT_FALSE(listArea(5));
  });
}

TEST_F(ListWindowsTest, VersusColumnsRankingRowsAndTheEmptyLists) {
  atBothZooms([&] {
    open(&GameScrState::isPaintDunList);
    // Set after open, which has just made the popup 175 wide.
    s().popupW = 126;
    for (int i = 0; i < 6; ++i) {
      auto d = std::make_shared<DunItem>();
      d->name1 = "A" + std::to_string(i);
      d->name2 = "B" + std::to_string(i);
      s().vList.addElement(d);
    }
    s().vList.addElement(std::make_shared<Ranked>());  // a row of the other kind: its box only
    paint(&GameScr::paintDunList);
    // The column of " vs "; the two names are centred 31 to its left and right.
    const int xm = s().xstart + 58;
    EXPECT_TRUE(placed("A1", mFont::tahoma_7_yellow(), xm - 31, textY(1), 2)) << z;
    EXPECT_TRUE(placed("B1", mFont::tahoma_7_yellow(), xm + 31, textY(1), 2)) << z;
    EXPECT_TRUE(placed(" vs ", mFont::tahoma_7b_red(), xm, textY(0), 2)) << z;
    EXPECT_TRUE(inFont(" vs ", mFont::tahoma_7b_red())) << z;
    EXPECT_TRUE(inFont("A1", mFont::tahoma_7_yellow())) << z;
    EXPECT_EQ(drawnTimes(" vs "), 6) << z;
    EXPECT_EQ(boxes(0x923200) + boxes(0x642200), 6) << z;  // rows 0 to 5 in view
    // Seven entries count although six rows are in view.
    EXPECT_EQ(s().indexRowMax, 7);
    EXPECT_TRUE(hasText("1/7"));

    // Ten ranked rows, 40 high, three in the area (128 high) and the fourth partly.
    windows::seedRanking();
    open(&GameScrState::isPaintRankedList, 1);
    s().popupW = 126;
    // Changes the row height for the painter and for boxes and listArea alike, so a ranking box is
    // 111 by 36 at zoom 1.
    s().indexSize = 40;
    paint(&GameScr::paintRankedList);
    EXPECT_TRUE(hasText("Thách Đấu"));
    EXPECT_TRUE(listArea(3)) << z;
    EXPECT_EQ(s().indexRowMax, 10);
    EXPECT_EQ(boxes(0x923200), 1) << z;
    // The area is 3 * 40 + 8 = 128 high: row 3 starts at 120 and shows its top, row 4 would start
    // at 160 and is left out, which the check on its name below confirms.
    EXPECT_EQ(boxes(0x642200), 3) << z;
    EXPECT_EQ(boxTop(0x923200, 0), (s().ystart + 40 + 2) * z);
    EXPECT_FALSE(counterDrawn());
    const Ranked& second = static_cast<const Ranked&>(*s().vList.elementAt(1));
    // A ranking row has two lines of text around its middle: for row 1 they stand 50 and 65 below
    // ystart, name and rank on the first, text2 on the second.
    const int y1 = s().ystart + 40 + 20 - 10, y2 = s().ystart + 40 + 20 + 5;
    EXPECT_TRUE(placed(second.name, mFont::tahoma_7_yellow(), xm - 31, y1, 2));
    EXPECT_TRUE(placed("hạng: 2", mFont::tahoma_7_yellow(), xm + 31, y1, 2));
    EXPECT_TRUE(inFont(second.text2, mFont::tahoma_7_white()));
    EXPECT_TRUE(placed(second.text2, mFont::tahoma_7_white(), s().xstart + 63, y2, 2));
    EXPECT_FALSE(hasText(static_cast<const Ranked&>(*s().vList.elementAt(4)).name));

    // The empty lists.
    for (bool GameScrState::*flag :
         {&GameScrState::isPaintDunList, &GameScrState::isPaintRankedList}) {
      // Also brings the popup back to its width of 175, so the message is again centred at 87.
      open(flag);
      s().vList.removeAllElements();
      // Left over as if rows had been there before; neither window may show a counter once its
      // list is empty.
      s().indexRowMax = 4;
      paint(flag == &GameScrState::isPaintDunList ? Painter{&GameScr::paintDunList}
                                                  : Painter{&GameScr::paintRankedList});
      EXPECT_TRUE(placed("Chưa có thông tin", mFont::tahoma_7_white(), s().popupX + 87,
                         s().popupY + 40, 2));
      EXPECT_FALSE(listArea(5));
      EXPECT_FALSE(listArea(3));
      EXPECT_FALSE(counterDrawn());
    }
  });
}

}  // namespace
}  // namespace qel
