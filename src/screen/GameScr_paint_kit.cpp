/*
 * Shared drawing helpers for the in-game windows, most of them free functions that read the
 * window's state from the GameScr singleton. List painting runs in a fixed order: the row count
 * goes into the screen and the scroll's style, the clip is set, and the visible row span is then
 * worked out from that count and the scroll offset. Cells outside the span are not drawn, so the
 * cost follows the view and not the list. The rectangle helpers find which pixels stay uncovered,
 * and the rest draws money lines, framed boxes and star rows.
 */
#include "screen/GameScr_paint_kit.h"

#include <algorithm>
#include <climits>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/SmallImage.h"

namespace qel::paintkit {

// The cut position moves on only after a character has fitted, so a character of two units is kept
// whole or dropped whole: with units 2, a letter followed by an emoji gives the letter alone. The
// result is a view into the caller's text and must not outlive it.
std::string_view firstUnits(std::string_view text, int units) {
  size_t at = 0;
  int used = 0;
  while (at < text.size()) {
    size_t next = at;
    const char32_t c = nextCodePoint(text, next);
    used += c >= 0x10000 ? 2 : 1;
    if (used > units) break;
    at = next;
  }
  return text.substr(0, at);
}

// With size 28, cmy 30 and height 142, first is 30 / 28 = 1 and end is 172 / 28 + 1 = 7, so rows 1
// to 6 are drawn. When the view's bottom falls exactly on a row boundary, the row starting there
// is counted too. The clamps keep the span inside the list when the scroll is pulled past either
// end.
RowSpan rowsInView(int64_t rows, int size, int64_t cmy, int height) {
  if (rows <= 0 || size <= 0) return {};
  const int64_t first = std::clamp<int64_t>(cmy / size, 0, rows);
  const int64_t end = std::clamp<int64_t>((cmy + height) / size + 1, first, rows);
  return {first, end};
}

std::string money(int64_t amount) {
  return TarnuUtil::numberToString(std::to_string(amount));
}

// Wrapping before the increment brings a negative or too large index back into 0 to 2.
void stepFrame(Item& item) {
  // Deliberate: every paint steps the frame, so an item painted twice in a frame steps twice.
  if (GameCanvas::st().gameTick % 6 == 0)
    item.indexFrame = static_cast<int>((wrap(item.indexFrame, 3) + 1) % 3);
}

void cellIcon(mGraphics& g, Item& item, int cx, int cy, bool backdrop) {
  stepFrame(item);
  if (backdrop && item.isNewitem())
    g.drawImage(GameCanvas::st().backitem, cx, cy, Graphics::kCentre);
  // The index is wrapped again because stepFrame rewrites it only on ticks divisible by six;
  // between those it may hold a value outside 0 to 2.
  if (item.template_)
    SmallImage::drawSmallImageFrame(g, item.template_->iconID, cx, cy, 0, Graphics::kCentre,
                                    static_cast<int>(wrap(item.indexFrame, 3)));
}

RowSpan gridRowsInView() {
  const auto& s = GameScr::st();
  const Scroll& scr = need(s.scrMain, "no list scroll");
  return rowsInView(s.rows, s.indexSize, scr.cmy, scr.height);
}

// Cells run left to right, then down: index 14 is row 2, column 2, so with size 28 its corner is
// 56 pixels right of and below the grid origin.
Cell cellAt(int64_t index, const RowSpan& span) {
  const auto& s = GameScr::st();
  const int size = s.indexSize;
  if (index < 0 || size <= 0) return {};
  const int64_t row = index / kGridColumns;
  if (row < span.first || row >= span.end) return {};
  return {true, s.xstart + static_cast<int>(index % kGridColumns) * size,
          static_cast<int>(s.ystart + row * size)};
}

// Far edges are added in 64 bits so that a large position plus a width cannot overflow. Boxes that
// only touch, such as x 0 width 10 and x 10 width 5, share no pixel and give none.
std::optional<Box> overlap(const Box& a, const Box& b) {
  const int64_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.w, int64_t{b.x} + b.w);
  const int64_t bottom = std::min(int64_t{a.y} + a.h, int64_t{b.y} + b.h);
  if (left >= right || top >= bottom) return std::nullopt;
  return Box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
             static_cast<int>(bottom - top)};
}

// Holes are first cut to r, so every later edge lies within it. For r at (0, 0), 10 by 10, with a
// hole at (2, 3), 4 wide and 5 high, the bands are rows 0-3, 3-8 and 8-10, giving a full strip, a
// gap 2 wide and one 4 wide, then another full strip.
std::vector<Box> uncovered(const Box& r, std::span<const Box> holes) {
  std::vector<Box> cut;
  for (const Box& h : holes)
    if (auto o = overlap(r, h)) cut.push_back(*o);
  if (r.w <= 0 || r.h <= 0) return {};
  if (cut.empty()) return {r};
  // The rows where the holes begin or end split r into bands; in each band the columns outside
  // every hole crossing it are the gaps. A band cut as the one above it lengthens its gaps.
  std::vector<int> ys{r.y, r.y + r.h};
  for (const Box& h : cut) ys.push_back(h.y), ys.push_back(h.y + h.h);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<Box> out, open;
  std::vector<std::pair<int, int>> spans;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const int top = ys[k], bottom = ys[k + 1];
    spans.clear();
    // Every hole edge is in ys, so a hole either spans a band completely or misses it; none can
    // end inside one.
    for (const Box& h : cut)
      if (h.y <= top && h.y + h.h >= bottom) spans.emplace_back(h.x, h.x + h.w);
    std::sort(spans.begin(), spans.end());
    std::vector<Box> gaps;
    int x = r.x;
    for (auto [left, right] : spans) {
      if (left > x) gaps.push_back({x, top, left - x, bottom - top});
      // The maximum keeps x from moving back when a hole lies within, or overlaps, one already
      // passed.
      x = std::max(x, right);
    }
    if (x < r.x + r.w) gaps.push_back({x, top, r.x + r.w - x, bottom - top});
    const bool same =
        gaps.size() == open.size() &&
        std::equal(gaps.begin(), gaps.end(), open.begin(),
                   [](const Box& a, const Box& b) { return a.x == b.x && a.w == b.w; });
    if (same) {
      for (Box& b : open) b.h += bottom - top;
      continue;
    }
    // A band with other gaps closes the open boxes. A fully covered band leaves open empty, so
    // equal gaps above and below it stay separate boxes.
    out.insert(out.end(), open.begin(), open.end());
    open = std::move(gaps);
  }
  out.insert(out.end(), open.begin(), open.end());
  return out;
}

// Must run before gridRowsInView, which reads the row count stored here.
void gridStyle(int64_t rows) {
  auto& s = GameScr::st();
  Scroll& scr = need(s.scrMain, "no list scroll");
  const int size = s.indexSize;
  s.rows = static_cast<int>(std::clamp<int64_t>(rows, 0, INT32_MAX));
  scr.setStyle(s.rows, size, s.xstart, s.ystart, kGridColumns * size, kGridRowsShown * size, true,
               kGridColumns);
}

int rowMarkReach() {
  return std::max({mFont::tahoma_7_white().markReach(), mFont::tahoma_7b_white().markReach(),
                   mFont::tahoma_7b_red().markReach()});
}

void listClip(mGraphics& g, Scroll& scroll, int firstRow, int line) {
  listClip(g, scroll, scroll.xPos, scroll.yPos, scroll.width, scroll.height, firstRow, line);
}

void listClip(mGraphics& g, Scroll& scroll, int x, int y, int w, int h, int firstRow, int line) {
  // At rest only the first row's marks rise over the list's top; scrolled down, the rows leaving
  // it pass there, letters and all, and none may reach the line.
  const int raised = scroll.cmy > 0 ? line + 1 : std::max(line, firstRow - rowMarkReach());
  const int top = std::min(y, raised);
  scroll.setClip(g, x, top, w, h + (y - top));
}

// Width and height follow the setClip call in gridScroll, so the two must change together.
Box gridClip(const mGraphics& g) {
  const auto& s = GameScr::st();
  const Scroll& scr = need(s.scrMain, "no list scroll");
  // Scroll::setClip's rectangle, one row shorter than asked.
  return {s.xstart + g.getTranslateX(), s.ystart + g.getTranslateY(), scr.width + 2,
          scr.height + 1};
}

// The clip set here is still in force on return, so what is painted next is clipped to the grid as
// well.
void gridScroll(mGraphics& g, int64_t rows, int lineColor,
                std::span<const std::optional<Box>> covers) {
  auto& s = GameScr::st();
  Scroll& scr = need(s.scrMain, "no list scroll");
  const int size = s.indexSize;
  gridStyle(rows);
  scr.setClip(g, s.xstart, s.ystart, scr.width + 2, scr.height + 2);
  const RowSpan span = gridRowsInView();
  for (int64_t r = span.first; r < span.end; ++r) {
    const int y = static_cast<int>(s.ystart + r * size);
    for (int c = 0; c < kGridColumns; ++c) {
      const int x = s.xstart + c * size;
      // Covers count from the first visible row: with first row 2, the cell at row 3, column 1
      // takes entry 7. A span shorter than the view leaves the remaining cells uncovered.
      const size_t at = static_cast<size_t>((r - span.first) * kGridColumns + c);
      const std::optional<Box> cover = at < covers.size() ? covers[at] : std::nullopt;
      // The batch drops the picture when it lies inside the cover (the window block paints with
      // no other occluder).
      if (cover) g.occlude(cover->x, cover->y, cover->w, cover->h);
      SmallImage::drawSmallImage(g, kSlotFrame, x + size / 2, y + size / 2, 0, Graphics::kCentre);
      // The occluder is removed before the outline, so the cover affects only the slot picture.
      if (cover) g.clearOccluder();
      g.setColor(lineColor);
      g.drawRect(x, y, size, size);
    }
  }
}

void gridSelection(mGraphics& g) {
  const auto& s = GameScr::st();
  if (s.indexTitle < 1 || s.indexSelect < 0) return;
  const Cell cell = cellAt(s.indexSelect, gridRowsInView());
  if (!cell.shown) return;
  g.setColor(kSelected);
  g.drawRect(cell.x, cell.y, s.indexSize, s.indexSize);
  g.drawImage(s.imgSelect, cell.x - 5, cell.y - 5, Graphics::kTopLeft);
}

void moneyLines(mGraphics& g, bool bagUse) {
  const auto& s = GameScr::st();
  const auto& t = mResources::t();
  const Char& me = Char::gI();
  const mFont& white = mFont::tahoma_7_white();
  const mFont& yellow = mFont::tahoma_7_yellow();
  const int bottom = s.popupY + s.popupH, mid = s.popupX + s.popupW / 2;
  white.drawString(g, t.XU + ": " + money(me.xu), s.popupX + 6, bottom - 26, mFont::kAlignLeft);
  white.drawString(g, t.YEN + ": " + money(me.yen), s.popupX + s.popupW - 6, bottom - 26,
                   mFont::kAlignRight);
  const std::string* hint = s.isPaintTrade     ? &t.chooseTradeItemsHint
                            : s.isPaintUpPearl ? &t.chooseStonesHint
                            : s.isPaintSplit   ? &t.chooseSplitItemHint
                                               : nullptr;
  // The hint shows on ticks 5 to 9 of every ten. The return stands outside the blink test, so the
  // bag use and gold line stay hidden during the dark half too, instead of flashing in turn with
  // the hint.
  if (hint) {
    if (wrap(GameCanvas::st().gameTick, 10) >= 5)
      yellow.drawString(g, *hint, mid, bottom - 14, mFont::kAlignCentre);
    return;
  }
  if (bagUse) {
    const auto& bag = me.arrItemBag;
    // Empty slots are null entries, so 12 items in a bag of 30 slots read 12/30.
    const auto held =
        std::count_if(bag.begin(), bag.end(), [](const auto& i) { return i != nullptr; });
    yellow.drawString(g, std::to_string(held) + "/" + std::to_string(bag.size()), mid, bottom - 26,
                      mFont::kAlignCentre);
  }
  yellow.drawString(g, t.LUONG + ": " + money(me.luong), mid, bottom - 14, mFont::kAlignCentre);
}

void note(const std::string& painter) {
  GameScr::st().windowsPainted.push_back(painter);
}

void focusBox(mGraphics& g, int x, int y, int w, int h, bool focused, BoxColours colours) {
  if (focused) {
    g.setColor(colours.fill);
    g.fillRect(x, y, w, h);
    g.setColor(0xFFFFFF);
  } else {
    g.setColor(colours.idle);
  }
  g.drawRect(x, y, w, h);
}

void framedPanel(mGraphics& g, int bottomGap, BoxColours colours) {
  const auto& s = GameScr::st();
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  // The box starts kPanelTop (32) below the popup's top, so bottomGap includes that offset: a gap
  // of 40 leaves 8 pixels under the box.
  focusBox(g, s.popupX + 7, s.popupY + kPanelTop, s.popupW - 14, s.popupH - bottomGap,
           s.indexTitle == 1, colours);
}

namespace {

// Plain division rounds toward zero; this rounds down, so -7 by 12 gives -1 and not 0. starRow
// needs that when its origin lies left of the window.
int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

void starRow(mGraphics& g, int64_t count, int cx, int y) {
  if (count < 1) return;
  const auto& s = GameScr::st();
  // Star k stands at cx - 6 count + 12 k.
  const int64_t origin = static_cast<int64_t>(cx) - 6 * count;
  // Negating the floor rounds up to the first star at or right of the window's left edge. With
  // popupX 0, popupW 200, cx 100 and count 1000, the origin is -5900, first is 492 (at 4) and last
  // is 508 (at 196): 17 stars drawn, not 1000.
  const int64_t first = std::max<int64_t>(0, -floorDiv(origin - s.popupX, 12));
  const int64_t last =
      std::min(count - 1, floorDiv(static_cast<int64_t>(s.popupX) + s.popupW - origin, 12));
  for (int64_t k = first; k <= last; ++k)
    SmallImage::drawSmallImage(g, kStar, static_cast<int>(origin + 12 * k), y, 0,
                               Graphics::kCentre);
}

Corner slotCorner(int i) {
  const GameScr& scr = GameScr::gI();
  const auto& xs = scr.infoSlotX;
  const auto& ys = scr.infoSlotY;
  // The shorter of the two arrays sets the limit, so an index with only one coordinate yields a
  // corner that is not shown.
  if (i < 0 || i >= static_cast<int>(std::min(xs.size(), ys.size()))) return {};
  return {true, xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]};
}

}  // namespace qel::paintkit
