#include "Letters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "Glyphs.h"
#include "platform/Text.h"

namespace artgen {

namespace {

constexpr float kLit = 0.5f;          // coverage from which a pixel counts as drawn
constexpr float kFaint = 0.08f;       // coverage of the faint edge a dot keeps a row away from
constexpr int kTouching = 100;        // cost of a tone touching its mark at a corner
constexpr int kPressedRow = 8;        // cost of a row taken from a capital's height
constexpr int kLiftedRow = 10;        // cost of a mark a row higher than the body leaves it
constexpr int kLaterShape = 3;        // cost of each shape listed before the one a mark takes
constexpr int kMovedPixel = 2;        // cost of each column or row a mark lies from its ideal place
constexpr int kAddedColumn = 6;       // cost of a column added to the tilde's i
constexpr int kMostColumnsAdded = 3;  // columns the tilde's i may grow by
constexpr int kMostRowsPressed = 3;   // rows a capital may give up for a stacked tilde

// Crisper edges for small text: coverage pushed towards 0 and 1.
float sharpen(float a) {
  return std::clamp((a - 0.12f) / 0.7f, 0.0f, 1.0f);
}

enum class Modifier { none, circumflex, breve, horn };
// In the order of a vowel's forms in its group (kGroups), which compositionOf counts on.
enum class Tone { none, acute, grave, hook, tilde, dotBelow };

// What a letter is drawn from: its base, its marks and its tone.
struct Composition {
  char32_t base;  // the letter drawn from the face
  Modifier modifier;
  Tone tone;
  bool dot;  // the dot of i and j
};

// A vowel, then its acute, grave, hook, tilde and dot-below forms: the order of Tone.
struct Group {
  std::string_view letters;
  char32_t base;
  Modifier modifier;
};

constexpr Group kGroups[] = {
    {"aáàảãạ", U'a', Modifier::none},       {"âấầẩẫậ", U'a', Modifier::circumflex},
    {"ăắằẳẵặ", U'a', Modifier::breve},      {"eéèẻẽẹ", U'e', Modifier::none},
    {"êếềểễệ", U'e', Modifier::circumflex}, {"iíìỉĩị", U'i', Modifier::none},
    {"oóòỏõọ", U'o', Modifier::none},       {"ôốồổỗộ", U'o', Modifier::circumflex},
    {"ơớờởỡợ", U'o', Modifier::horn},       {"uúùủũụ", U'u', Modifier::none},
    {"ưứừửữự", U'u', Modifier::horn},       {"yýỳỷỹỵ", U'y', Modifier::none},
    {"AÁÀẢÃẠ", U'A', Modifier::none},       {"ÂẤẦẨẪẬ", U'A', Modifier::circumflex},
    {"ĂẮẰẲẴẶ", U'A', Modifier::breve},      {"EÉÈẺẼẸ", U'E', Modifier::none},
    {"ÊẾỀỂỄỆ", U'E', Modifier::circumflex}, {"IÍÌỈĨỊ", U'I', Modifier::none},
    {"OÓÒỎÕỌ", U'O', Modifier::none},       {"ÔỐỒỔỖỘ", U'O', Modifier::circumflex},
    {"ƠỚỜỞỠỢ", U'O', Modifier::horn},       {"UÚÙỦŨỤ", U'U', Modifier::none},
    {"ƯỨỪỬỮỰ", U'U', Modifier::horn},       {"YÝỲỶỸỴ", U'Y', Modifier::none},
};

std::optional<Composition> compositionOf(char32_t cp) {
  if (cp == U'j') return Composition{U'ȷ', Modifier::none, Tone::none, true};
  for (const Group& g : kGroups) {
    size_t p = 0;
    for (int tone = 0; p < g.letters.size(); ++tone) {
      if (qel::nextCodePoint(g.letters, p) != cp) continue;
      // A letter's place in its group is its tone.
      Tone t = static_cast<Tone>(tone);
      if (g.base != U'i') return Composition{g.base, g.modifier, t, false};
      // The tones take the place of the dot; the dot below does not.
      return Composition{U'ı', g.modifier, t, t == Tone::none || t == Tone::dotBelow};
    }
  }
  return std::nullopt;
}

bool capital(char32_t base) {
  return base >= U'A' && base <= U'Z';
}

// A mark's pixels: rows of '#' (drawn) and '.'.
struct Shape {
  std::array<std::string_view, 2> rows;
  int w() const { return static_cast<int>(rows[0].size()); }
  int h() const { return rows[1].empty() ? 1 : 2; }
  bool on(int x, int y) const {
    return rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
  }
};

enum class Mark { acute, grave, hook, tilde, circumflex, breve, dot, dotBelow };

// The shapes a mark may take, the preferred first.
std::vector<Shape> shapes(Mark mark, bool large) {
  switch (mark) {
    case Mark::acute: return {{{".#", "#."}}, {{"#", "#"}}};
    case Mark::grave: return {{{"#.", ".#"}}};
    case Mark::hook: return {{{"##", ".#"}}};
    // The wave alone: any narrower tilde reads as an acute or a bar. Its letters take the room it
    // needs (drawLetter).
    case Mark::tilde: return {{{".#.#", "#.#."}}};
    case Mark::circumflex:
      if (large) return {{{".##.", "#..#"}}, {{".#.", "#.#"}}};
      return {{{".#.", "#.#"}}};
    case Mark::breve: return {{{"#..#", ".##."}}, {{"#...#", ".###."}}, {{"#.#", ".#."}}};
    case Mark::dot:
    case Mark::dotBelow:
      if (large) return {{{"##", ""}}, {{"#", ""}}};
      return {{{"#", ""}}};
  }
  return {};
}

Mark toneMark(Tone t) {
  switch (t) {
    case Tone::acute: return Mark::acute;
    case Tone::grave: return Mark::grave;
    case Tone::hook: return Mark::hook;
    case Tone::tilde: return Mark::tilde;
    default: return Mark::dotBelow;
  }
}

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
};

Box litBox(const GlyphCell& c, float from = kLit) {
  Box b;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.at(x, y) >= from)
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

// A mark's shape with its top left pixel at (x, y) in the cell.
struct PlacedMark {
  Shape shape;
  int x = 0, y = 0;
  bool covers(int px, int py) const {
    int u = px - x, v = py - y;
    return u >= 0 && v >= 0 && u < shape.w() && v < shape.h() && shape.on(u, v);
  }
};

// How close a placed shape comes to what the cell and the marks hold, in rising order (contact
// keeps the worst of its pixels).
enum class Contact {
  clear,    // a pixel away all round
  corner,   // touching at a corner only
  side,     // touching at a side, or overlapping
  outside,  // outside the cell or below the rows it may take
};

// A mark may lie where it is clear or touches at a corner only, the corner at a cost.
bool fits(Contact c) {
  return c == Contact::clear || c == Contact::corner;
}

int touchCost(Contact c) {
  return c == Contact::corner ? kTouching : 0;
}

// The contact of a placed shape, in the rows down to `bottom`.
Contact contact(const PlacedMark& p, const GlyphCell& cell, const std::vector<PlacedMark>& marks,
                int bottom) {
  Contact worst = Contact::clear;
  for (int v = 0; v < p.shape.h(); ++v) {
    for (int u = 0; u < p.shape.w(); ++u) {
      if (!p.shape.on(u, v)) continue;
      int x = p.x + u, y = p.y + v;
      if (x < 0 || x >= cell.w || y < 0 || y > bottom) return Contact::outside;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          bool inked = cell.at(x + dx, y + dy) >= kLit;
          for (const PlacedMark& m : marks) inked = inked || m.covers(x + dx, y + dy);
          if (inked) worst = std::max(worst, dx == 0 || dy == 0 ? Contact::side : Contact::corner);
        }
      }
    }
  }
  return worst;
}

void stamp(const PlacedMark& p, GlyphCell& cell) {
  for (int v = 0; v < p.shape.h(); ++v)
    for (int u = 0; u < p.shape.w(); ++u)
      if (p.shape.on(u, v)) cell.set(p.x + u, p.y + v, 1);
}

// Whether a placed shape keeps within the box's columns.
bool within(const PlacedMark& p, const Box& b) {
  return p.x >= b.x0 && p.x + p.shape.w() - 1 <= b.x1;
}

// The column that centres a shape of width w over the box.
int centred(const Box& b, int w) {
  return static_cast<int>(std::floor((b.x0 + b.x1 + 1 - w) / 2.0 + 0.5));
}

// Marks in their places, and what the places cost.
struct Layout {
  std::vector<PlacedMark> marks;
  int cost = 0;
};

// The places tried for the mark next to the body, from centred over it: shifted aside, then a row
// higher.
struct Offset {
  int x, lift;
};
constexpr Offset kLowerOffsets[] = {{0, 0}, {-1, 0}, {1, 0}, {-2, 0},
                                    {0, 1}, {-1, 1}, {1, 1}, {-2, 1}};

// Where the second mark over the body goes: over the first one, or at its upper right.
enum class UpperPlace { above, beside };

// Whether the upper mark's shape at (x, y) lies where the place puts it: beside, right of the
// lower mark's middle; above, its middle within the lower mark's columns and its rows above the
// lower mark's.
bool inPlace(UpperPlace place, const PlacedMark& low, const Shape& shape, int x, int y) {
  const int lowRight = low.x + low.shape.w() - 1;
  if (place == UpperPlace::beside) return 2 * x >= low.x + lowRight + 1;
  const int twiceMiddle = 2 * x + shape.w() - 1;
  return twiceMiddle >= 2 * low.x && twiceMiddle <= 2 * lowRight && y + shape.h() <= low.y;
}

// The lower mark, placed at lowCost, with the upper one where it lies best in the place, in the
// rows down to `bottom`: in its preferred shape, near the place's ideal pixel, clear of the lower
// mark (or touching it at a corner, at a cost); none where no shape of it fits.
std::optional<Layout> addUpper(const GlyphCell& cell, int bottom, const PlacedMark& low,
                               int lowCost, Mark upper, bool large, UpperPlace place) {
  std::optional<Layout> best;
  const std::vector<Shape> ups = shapes(upper, large);
  const bool beside = place == UpperPlace::beside;
  const int lowRight = low.x + low.shape.w() - 1;
  for (size_t ui = 0; ui < ups.size(); ++ui) {
    const Shape& us = ups[ui];
    const int idealX = beside ? lowRight + 1 : low.x + (low.shape.w() - us.w()) / 2;
    const int idealY = beside ? low.y - 1 : low.y - us.h() - 1;
    for (int y = 0; y + us.h() - 1 <= bottom; ++y) {
      for (int x = 0; x + us.w() <= cell.w; ++x) {
        if (!inPlace(place, low, us, x, y)) continue;
        PlacedMark up{us, x, y};
        const Contact upContact = contact(up, cell, {low}, bottom);
        if (!fits(upContact)) continue;
        const int cost = lowCost + static_cast<int>(ui) * kLaterShape +
                         std::abs(x - idealX) * kMovedPixel + std::abs(y - idealY) * kMovedPixel +
                         touchCost(upContact);
        if (!best || cost < best->cost) best = Layout{{low, up}, cost};
      }
    }
  }
  return best;
}

// The marks over the body where they lie best, in the rows down to `bottom`, the upper one (if
// any) in the place given; none where no place fits.
std::optional<Layout> layMarks(const GlyphCell& cell, const Box& body, int bottom, Mark lower,
                               std::optional<Mark> upper, bool large, UpperPlace place) {
  std::optional<Layout> best;
  const std::vector<Shape> lows = shapes(lower, large);
  for (size_t li = 0; li < lows.size(); ++li) {
    for (const Offset& o : kLowerOffsets) {
      PlacedMark low{lows[li], centred(body, lows[li].w()) + o.x,
                     bottom - lows[li].h() + 1 - o.lift};
      const Contact lowContact = contact(low, cell, {}, bottom);
      if (!fits(lowContact)) continue;
      // Under a tilde above it, within the body's columns.
      if (place == UpperPlace::above && upper == Mark::tilde && !within(low, body)) continue;
      const int lowCost = static_cast<int>(li) * kLaterShape + std::abs(o.x) * kMovedPixel +
                          o.lift * kLiftedRow + touchCost(lowContact);
      std::optional<Layout> laid = Layout{{low}, lowCost};
      if (upper) laid = addUpper(cell, bottom, low, lowCost, *upper, large, place);
      if (laid && (!best || laid->cost < best->cost)) best = std::move(laid);
    }
  }
  return best;
}

// The marks over the body, in the rows down to `bottom`. One mark sits centred on the rows right
// above it, or a row higher where it would touch the letter there (a horn's tip). A tone over a
// circumflex goes to its upper right (the tilde above it), a tone over a breve above it, or beside
// it where the rows are too few or it would touch the mark there; of the places where it keeps
// clear of the mark below, the one nearest to that is taken. Under a tilde above it the mark
// keeps within the body's columns, so that the two stand over the letter. None where no place fits.
std::optional<Layout> layAbove(const GlyphCell& cell, const Box& body, int bottom, Mark lower,
                               std::optional<Mark> upper, bool large) {
  if (lower == Mark::circumflex && upper != Mark::tilde)
    return layMarks(cell, body, bottom, lower, upper, large, UpperPlace::beside);
  const std::optional<Layout> above =
      layMarks(cell, body, bottom, lower, upper, large, UpperPlace::above);
  if (above && above->cost < kTouching) return above;
  // Touching the mark, or with no room above it: beside it, unless that costs more.
  const std::optional<Layout> beside =
      layMarks(cell, body, bottom, lower, upper, large, UpperPlace::beside);
  return above && (!beside || above->cost <= beside->cost) ? above : beside;
}

// The horn leaves the bowl at its top right: the top row goes on to a column beyond the bowl,
// where the cell has room, and a pixel rises from its end.
void drawHorn(const Box& body, GlyphCell& cell) {
  int right = body.x0;
  for (int x = 0; x < cell.w; ++x)
    if (cell.at(x, body.y0) >= kLit) right = x;
  const int end = std::min(std::max(right, body.x1) + 1, cell.w - 1);
  for (int x = right + 1; x <= end; ++x) cell.set(x, body.y0, 1);
  cell.set(end, body.y0 - 1, 1);
}

// The lower-case letters that rise above the capitals reach a row above them: where the face
// gives their stems no more than the capitals' height, the stems go a row higher (else l is
// drawn as I).
void raiseStems(const Face& face, const CellMetrics& m, GlyphCell& cell) {
  GlyphCell capitalCell(2 * cell.h, cell.h);
  rasterGlyph(face, U'H', m, capitalCell);
  const int top = litBox(cell).y0;
  if (top < litBox(capitalCell).y0) return;
  for (int x = 0; x < cell.w; ++x)
    if (cell.at(x, top) >= kLit && cell.at(x, top + 1) >= kLit)
      cell.set(x, top - 1, std::max(cell.at(x, top - 1), cell.at(x, top)));
}

// The bar of đ crosses the stem two rows over the x-height, a column beyond it on either side.
void drawBar(const Face& face, const CellMetrics& m, GlyphCell& cell) {
  const int row = m.baseline - static_cast<int>(std::lround(face.top(U'x', m.em))) - 2;
  int left = cell.w, right = -1;
  for (int x = 0; x < cell.w; ++x)
    if (cell.at(x, row) >= kLit) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  for (int x = left - 1; x <= right + 1; ++x) cell.set(x, row, 1);
}

// The exclamation mark keeps the row over its dot empty (else it is drawn as an I).
void keepDotApart(GlyphCell& cell) {
  const int dot = litBox(cell).y1;
  for (int x = 0; x < cell.w; ++x) cell.set(x, dot - 1, 0);
}

// The marks of a letter: the one next to the body, and a second one over it.
struct LetterMarks {
  std::optional<Mark> lower, upper;
};

LetterMarks marksOf(const Composition& letter) {
  LetterMarks marks;
  if (letter.modifier == Modifier::circumflex) marks.lower = Mark::circumflex;
  if (letter.modifier == Modifier::breve) marks.lower = Mark::breve;
  if (letter.tone != Tone::none && letter.tone != Tone::dotBelow) {
    // With a circumflex or a breve a tone is the second mark, else the one next to the body.
    if (marks.lower)
      marks.upper = toneMark(letter.tone);
    else
      marks.lower = toneMark(letter.tone);
  }
  if (letter.dot) marks.lower = Mark::dot;
  return marks;
}

// The heights a letter is tried at, its own first, then each a row lower. Capitals give up a row
// of their height when their marks need it, and so do the small letters with a tilde over a
// circumflex or a breve: the wave has no smaller shape. A capital with such a tilde gives up as
// many rows as the wave needs to keep clear of the mark under it within the capital's advance.
int heightsTried(const Composition& letter, const LetterMarks& marks) {
  if (!capital(letter.base)) return marks.upper == Mark::tilde ? 2 : 1;
  if (marks.upper == Mark::tilde) return kMostRowsPressed + 1;
  return marks.lower ? 2 : 1;
}

// The dot below the body, a row below the baseline, where it keeps clear of the letter; none
// where no place near the middle does.
std::optional<PlacedMark> placeDotBelow(const GlyphCell& c, const Box& body, const CellMetrics& m) {
  const Shape dot = shapes(Mark::dotBelow, m.large)[0];
  for (int shiftX : {0, 1, -1, 2, -2, 3}) {
    PlacedMark d{dot, centred(body, dot.w()) + shiftX, m.baseline + 1};
    if (contact(d, c, {}, c.h - 1) == Contact::clear) return d;
  }
  return std::nullopt;
}

// The horn and the marks drawn on a letter's body, and the cost of their places; none where they
// do not fit.
std::optional<int> addMarks(const Composition& letter, const LetterMarks& marks,
                            const CellMetrics& m, const Box& body, GlyphCell& c) {
  int cost = 0;
  std::vector<PlacedMark> placed;
  if (letter.modifier == Modifier::horn) drawHorn(body, c);
  if (marks.lower) {
    // Marks keep a row between them and the body, the dot of i and j clear of its faint edge.
    const int top = marks.lower == Mark::dot ? litBox(c, kFaint).y0 : body.y0;
    std::optional<Layout> l = layAbove(c, body, top - 2, *marks.lower, marks.upper, m.large);
    if (!l) return std::nullopt;
    cost = l->cost;
    placed = l->marks;
  }
  if (letter.tone == Tone::dotBelow) {
    const std::optional<PlacedMark> at = placeDotBelow(c, body, m);
    if (!at) return std::nullopt;
    placed.push_back(*at);
  }
  for (const PlacedMark& mk : placed) stamp(mk, c);
  return cost;
}

// The letter with its marks in a cell of the given size, and the cost of their places; none (and
// nothing drawn) where they do not fit.
std::optional<int> layLetter(const Face& face, const Composition& letter, const CellMetrics& m,
                             GlyphCell& cell) {
  const LetterMarks marks = marksOf(letter);
  const float height = face.top(letter.base, m.em);
  const int tries = heightsTried(letter, marks);
  GlyphCell bestCell(cell.w, cell.h);
  std::optional<int> bestCost;
  for (int press = 0; press < tries; ++press) {
    GlyphCell c(cell.w, cell.h);
    if (press == 0)
      rasterGlyph(face, letter.base, m, c);
    else
      rasterGlyph(face, letter.base, m, c, height - static_cast<float>(press), 0);
    const Box body = litBox(c);
    if (body.empty()) return std::nullopt;
    const std::optional<int> marksCost = addMarks(letter, marks, m, body, c);
    if (!marksCost) continue;
    const int cost = press * kPressedRow + *marksCost;
    if (!bestCost || cost < *bestCost) {
      bestCost = cost;
      bestCell = c;
    }
  }
  if (bestCost) cell = bestCell;
  return bestCost;
}

}  // namespace

void rasterGlyph(const Face& face, char32_t cp, const CellMetrics& m, GlyphCell& cell,
                 float maxAscent, float keepBelow) {
  Coverage g = face.raster(cp, m.em, maxAscent, keepBelow);
  for (int py = 0; py < cell.h; ++py)
    for (int px = 0; px < cell.w; ++px)
      cell.set(px, py, sharpen(g.at(px - m.shift - g.x0, py - m.baseline - g.y0)));
}

float letterAdvance(const Face& face, char32_t cp, float em) {
  if (face.has(cp)) return face.advance(cp, em);
  if (cp == U'đ') return face.advance(U'd', em);
  std::optional<Composition> letter = compositionOf(cp);
  if (!letter) return face.advance(cp, em);
  return face.advance(letter->base, em) + (letter->modifier == Modifier::horn ? 1.0f : 0.0f);
}

bool drawLetter(const Face& face, char32_t cp, const CellMetrics& m, GlyphCell& cell) {
  if (cp == U'!') {
    rasterGlyph(face, cp, m, cell);
    keepDotApart(cell);
    return true;
  }
  if (std::u32string_view(U"bdđhkl").find(cp) != std::u32string_view::npos) {
    rasterGlyph(face, cp == U'đ' ? U'd' : cp, m, cell);
    raiseStems(face, m, cell);
    if (cp == U'đ') drawBar(face, m, cell);
    return true;
  }
  std::optional<Composition> letter = compositionOf(cp);
  if (!letter) return false;
  if (letter->tone != Tone::tilde) return layLetter(face, *letter, m, cell).has_value();
  // The wave has no narrower shape, and keeps clear of the other marks. Every other letter keeps
  // its advance, so that a word reads whole; the cell of i, narrower than the wave, grows columns
  // at its right. Of the widths where the marks keep clear, the one where they lie best, the
  // columns counted, is taken.
  const int mostAdded = letter->base == U'ı' || letter->base == U'I' ? kMostColumnsAdded : 0;
  GlyphCell best = cell;
  std::optional<int> bestCost;
  for (int wider = 0; wider <= mostAdded; ++wider) {
    GlyphCell wide(cell.w + wider, cell.h);
    const std::optional<int> laid = layLetter(face, *letter, m, wide);
    if (!laid || *laid >= kTouching) continue;  // none fits, or only touching
    const int cost = *laid + wider * kAddedColumn;
    if (!bestCost || cost < *bestCost) {
      bestCost = cost;
      best = wide;
    }
  }
  if (!bestCost) return false;
  cell = best;
  return true;
}

}  // namespace artgen
