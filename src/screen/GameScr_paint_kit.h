#pragma once
// What every window painter of the in-game screen shares: texts cut to the lengths a painter
// draws or wraps, checked reads of lists and tables, the rows of a scrolled list that can be in
// view, money in the game's grouping, the icon step of an item cell, and the framed panels with
// a box that takes the focus.
//
//   for (int64_t r = span.first; r < span.end; ++r) ...           // rows in view, all counted
//   mFont::tahoma_7_white().drawString(g, kit::line(name), x, y, mFont::kAlignLeft);
//   const auto item = kit::slot(items, i);                         // none outside the array
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Item;
class mFont;
class mGraphics;
class Scroll;

namespace paintkit {

// A one-line text is drawn from at most its first kLineUnits UTF-16 units; a text is wrapped or
// measured from at most its first kWrapUnits.
constexpr int kLineUnits = 512;
constexpr int kWrapUnits = 4096;

// The longest prefix of text of at most `units` UTF-16 units (a character never cut in two).
std::string_view firstUnits(std::string_view text, int units);
inline std::string_view line(std::string_view text) {
  return firstUnits(text, kLineUnits);
}
inline std::string_view wrapped(std::string_view text) {
  return firstUnits(text, kWrapUnits);
}

// Entry i of a list, none for an index outside it.
template <class T>
T slot(const std::vector<T>& list, int64_t i) {
  return i >= 0 && i < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(i)] : T{};
}

// The rows [first, end) of a list of `rows` rows, `size` pixels each, that can be seen through
// a view `height` pixels high scrolled down by cmy (a row partly in view counts).
struct RowSpan {
  int64_t first = 0, end = 0;
};
RowSpan rowsInView(int64_t rows, int size, int64_t cmy, int height);

// A non-negative remainder.
inline int64_t wrap(int64_t v, int64_t n) {
  const int64_t r = v % n;
  return r < 0 ? r + n : r;
}

// An amount with "." between groups of three digits.
std::string money(int64_t amount);

// The icon step of an item cell centred on (cx, cy): the icon frame steps on at every sixth
// tick, the new-item backdrop is drawn behind a new item when asked, then the icon's frame. An
// item without a template draws no icon.
void cellIcon(mGraphics& g, Item& item, int cx, int cy, bool backdrop);
// The frame step alone.
void stepFrame(Item& item);

// --- The six-column item grids of the item windows ---

constexpr int kGridColumns = 6, kGridRowsShown = 5;
constexpr int kLineColor = 0xBB6611, kBackdrop = 0x001919, kUnlocked = 0x002F33;
constexpr int kSelected = 0xFFFFFF;
constexpr int kSlotFrame = 154;  // the small image of an empty cell
constexpr int kStar = 628;       // a star of a mount or a tailed beast

// The grid's rows in the view of the list scroll (GameError without the scroll).
RowSpan gridRowsInView();
// The top-left corner of grid cell `index`; not shown while its row is out of view (span).
struct Cell {
  bool shown = false;
  int x = 0, y = 0;
};
Cell cellAt(int64_t index, const RowSpan& span);
// A rectangle of game pixels.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};
// The part of a that b covers too; none when they share no pixel.
std::optional<Box> overlap(const Box& a, const Box& b);
// The pixels of r that no hole covers, as rectangles in rows from the top: a band of rows that
// the holes cut alike is one rectangle a gap, however many holes lie in it.
std::vector<Box> uncovered(const Box& r, std::span<const Box> holes);

// Sets `rows` and the scroll's style over them.
void gridStyle(int64_t rows);
// The pixels the grid's clip shows (see gridScroll), on the screen: at the translation in force.
Box gridClip(const mGraphics& g);
// Sets the grid's style (gridStyle) and its clip at the grid origin, then draws the empty cells
// of the rows in view, outlined in that colour. A cell given a cover (by its place in the view:
// (row - first row in view) * columns + column, screen pixels) draws no empty-cell picture that
// lies wholly inside it: a paint after fills it opaquely.
void gridScroll(mGraphics& g, int64_t rows, int lineColor = kLineColor,
                std::span<const std::optional<Box>> covers = {});
// The white outline and corner marker of the selected cell while the grid has the focus.
void gridSelection(mGraphics& g);
// The bottom lines of the item windows: coins on the left, yen on the right, then the open
// trade, stone or split window's blinking hint, else the bag use (when asked) and gold bars.
void moneyLines(mGraphics& g, bool bagUse);
// Rows the marks over a row's letters can reach above the row's top in the fonts the windows'
// rows are drawn in (mFont::markReach of the tahoma families, the larger red one among them).
int rowMarkReach();
// The list scroll's clip and translation (Scroll::setClip, at the scroll's rectangle or at the one
// given) with the clip's top raised over the list's top, never above `line`, the lowest row of the
// window's frame over the list (its title bar, outline, list box or box that takes the focus). At
// rest (cmy 0 or less) it is raised to the marks over the first row, whose top is at firstRow:
// rowMarkReach() rows above that, their tips resting at most on the line's row. Scrolled down, it
// reaches the row under the line: the rows leaving the top keep their marks down to the line and
// cross none of it. The clip's other edges and the translation stay the scroll's.
void listClip(mGraphics& g, Scroll& scroll, int firstRow, int line);
void listClip(mGraphics& g, Scroll& scroll, int x, int y, int w, int h, int firstRow, int line);
// The last row of a window's title bar (paintTitle), from the popup's top.
constexpr int kTitleBottom = 27;
// The frame of the alert and the lucky draw at the popup rectangle, with the title bar when there
// is a title; xstart, ystart at the text's origin (10 lower with a title). Whether titled.
bool textFrame(mGraphics& g, const std::string& title);
// The alert's colour tags "c0" to "c9": a tagged line loses its tag and the tag's font becomes
// the font in force (it stays for the lines after it); any other line is returned whole.
std::string_view alertTag(std::string_view line, const mFont*& font);
// Adds a painter to the frame's record of the painters that drew.
void note(const std::string& painter);

// --- Boxes that take the focus ---

// A box's colours: its fill while focused (outlined in white then), its outline otherwise.
struct BoxColours {
  int fill = 0, idle = 0;
};
constexpr BoxColours kBrownBox{0x3C1400, 0x9C6531}, kPurpleBox{0x3C0014, 0x9C3165};
// The box at (x, y), w by h: filled and outlined in white while focused, else outlined only.
void focusBox(mGraphics& g, int x, int y, int w, int h, bool focused, BoxColours colours);
// The popup window's frame and its inner box at (popupX + 7, popupY + kPanelTop), popupW - 14 wide
// and popupH - bottomGap high, focused while the window's list has the focus (indexTitle 1).
constexpr int kPanelTop = 32;
void framedPanel(mGraphics& g, int bottomGap, BoxColours colours);

// --- The personal information panel ---

// A row of `count` stars (small image 628) 12 pixels apart, star k centred on
// (cx - 6 count + 12 k, y); only the stars inside the open window are drawn.
void starRow(mGraphics& g, int64_t count, int cx, int y);
// The corner of the panel's slot i (infoSlotX, infoSlotY of the screen); none without one.
struct Corner {
  bool shown = false;
  int x = 0, y = 0;
};
Corner slotCorner(int i);

}  // namespace paintkit
}  // namespace qel
