/*
 * Draws the shared look of the interface: panels with bevelled edges, soft keys, button captions
 * and text fields. A frame is a fill followed by its edges, and the fill can leave out rectangular
 * holes. Captions take two steps: fitCaption() picks line breaks, font and line step for a box,
 * then paintCaption() centres the result in it. Soft keys follow the canvas mode, plain text in
 * key mode and button pictures in touch mode. Colours set here stay set on the graphics object
 * afterwards.
 */
#include "ui/Paint.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"

namespace qel {

PaintState& Paint::st() {
  return Slot::current().state<PaintState>();
}

// Three nested outlines, of which `wider` stretches the outer two to the right and downwards. For
// x 10, w 100 and wider 0 they start at 10, 9 and 8 with widths 99, 101 and 103; with wider 1 the
// outer two become 102 and 104.
void Paint::bevel(int x, int y, int w, int h, int wider, mGraphics& g) {
  g.setColor(kBevelOuter);
  g.drawRect(x - 2, y - 2, w + 3 + wider, h + 3 + wider);
  g.setColor(kBevelMiddle);
  g.drawRect(x - 1, y - 1, w + 1 + wider, h + 1 + wider);
  g.setColor(kBevelInner);
  g.drawRect(x, y, w - 1, h - 1);
}

void Paint::borders(int x, int y, int w, int h, mGraphics& g) {
  const GameCanvasState& c = GameCanvas::st();
  if (!c.isTouch) return;
  const auto& corner = c.imgBorder[0];
  const int cw = c.borderConnerW, ch = c.borderConnerH;
  // One corner picture serves all four corners through the drawRegion transforms. Zoom level 1 has
  // its own offsets and adds a picture at the middle of the top edge.
  if (Display::zoomLevel() == 1) {
    g.drawImage(corner, x - 4, y - 3, Graphics::kTopLeft);
    g.drawRegion(corner, 0, 0, cw, ch, 2, x + w + 4, y - 3, Graphics::kTopRight);
    g.drawRegion(corner, 0, 0, cw, ch, 1, x - 4, y + h + 3, Graphics::kBottomLeft);
    g.drawRegion(corner, 0, 0, cw, ch, 3, x + w + 4, y + h + 3, Graphics::kBottomRight);
    g.drawImage(c.imgBorder[1], x + w / 2, y - 4, Graphics::kTopCentre);
  } else {
    g.drawImage(corner, x - 2, y - 2, Graphics::kTopLeft);
    g.drawRegion(corner, 0, 0, cw, ch, 2, x + w + 2, y - 2, Graphics::kTopRight);
    g.drawRegion(corner, 0, 0, cw, ch, 1, x - 2, y + h + 1, Graphics::kBottomLeft);
    g.drawRegion(corner, 0, 0, cw, ch, 3, x + w + 2, y + h + 1, Graphics::kBottomRight);
  }
}

void Paint::paintFrame(int x, int y, int w, int h, mGraphics& g) {
  fillPanelRect(x, y, w, h, g);
  paintFrameEdges(x, y, w, h, g);
}

void Paint::paintFrameAround(int x, int y, int w, int h, int hx, int hy, int hw, int hh,
                             mGraphics& g) {
  g.setColor(kPanel);
  // The hole affects the fill alone; the edges are drawn around the whole frame as in
  // paintFrame().
  fillAround(g, x, y, w, h, hx, hy, hw, hh);
  paintFrameEdges(x, y, w, h, g);
}

void Paint::paintFrameAround(int x, int y, int w, int h, std::span<const Hole> holes,
                             mGraphics& g) {
  g.setColor(kPanel);
  fillAround(g, x, y, w, h, holes);
  paintFrameEdges(x, y, w, h, g);
}

void Paint::paintFrameEdges(int x, int y, int w, int h, mGraphics& g) {
  bevel(x, y, w, h, 0, g);
  borders(x, y, w, h, g);
}

void Paint::drawCustomDialog(int x, int y, int w, int h, mGraphics& g) {
  fillPanelRect(x, y, w, h, g);
  bevel(x, y, w, h, 1, g);
}

void Paint::fillPanelRect(int x, int y, int w, int h, mGraphics& g) {
  g.setColor(kPanel);
  g.fillRect(x, y, w, h);
}

void Paint::fillSecondRect(int x, int y, int w, int h, mGraphics& g) {
  g.setColor(kSecondFill);
  g.fillRect(x, y, w, h);
}

void Paint::fillAround(mGraphics& g, int x, int y, int w, int h, int hx, int hy, int hw, int hh) {
  if (w < 0 || h < 0) return;
  // The hole, within the rectangle.
  const int64_t left = std::max<int64_t>(x, hx), top = std::max<int64_t>(y, hy);
  // The sums are made in 64 bits because x + w or hx + hw could overflow an int.
  const int64_t right = std::min<int64_t>(int64_t{x} + w, int64_t{hx} + hw);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + h, int64_t{hy} + hh);
  if (hw <= 0 || hh <= 0 || left >= right || top >= bottom) {
    g.fillRect(x, y, w, h);
    return;
  }
  const int l = static_cast<int>(left), t = static_cast<int>(top);
  const int r = static_cast<int>(right), b = static_cast<int>(bottom);
  // Four pieces that do not overlap. For a 100 x 50 rectangle at (0, 0) and a 30 x 20 hole at (20,
  // 10) they are 100 x 10, 100 x 20, 20 x 20 and 50 x 20: 4400 pixels, which is 5000 less the
  // hole's 600.
  g.fillRect(x, y, w, t - y);          // above
  g.fillRect(x, b, w, y + h - b);      // below
  g.fillRect(x, t, l - x, b - t);      // left
  g.fillRect(r, t, x + w - r, b - t);  // right
}

void Paint::fillAround(mGraphics& g, int x, int y, int w, int h, std::span<const Hole> holes) {
  if (w < 0 || h < 0) return;
  const int64_t right = int64_t{x} + w, bottom = int64_t{y} + h;
  // The holes' edges within the rectangle cut it into bands; in each band the spans between the
  // holes that cross it all are filled.
  struct Span {
    int64_t from, to;
  };
  std::vector<Span> cut;
  // Rectangle rows 0 to 50 with holes over rows 10 to 30 and 20 to 40 give the edges 0, 10, 20,
  // 30, 40, 50, and both holes cut the band from 20 to 30.
  std::vector<int64_t> rows{y, bottom};
  for (const Hole& o : holes) {
    if (o.w <= 0 || o.h <= 0) continue;
    for (int64_t r : {int64_t{o.y}, int64_t{o.y} + o.h})
      if (r > y && r < bottom) rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end());
  // Equal edges would make bands of no height. For a rectangle of height 0 a single row remains
  // and the loop below does not run.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (size_t k = 0; k + 1 < rows.size(); ++k) {
    const int64_t top = rows[k], end = rows[k + 1];
    cut.clear();
    // Every hole edge inside the rectangle is a band boundary, so a hole either covers a band's
    // full height or misses it; partial overlap cannot occur.
    for (const Hole& o : holes)
      if (o.w > 0 && o.h > 0 && o.y <= top && int64_t{o.y} + o.h >= end)
        cut.push_back({std::max<int64_t>(o.x, x), std::min<int64_t>(int64_t{o.x} + o.w, right)});
    std::sort(cut.begin(), cut.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    int64_t at = x;
    auto fill = [&](int64_t to) {
      if (to > at)
        g.fillRect(static_cast<int>(at), static_cast<int>(top), static_cast<int>(to - at),
                   static_cast<int>(end - top));
    };
    for (const Span& c : cut) {
      // Drops holes that lie beside the rectangle. One beyond the right edge would otherwise make
      // fill() paint past that edge.
      if (c.from >= c.to) continue;
      fill(c.from);
      // The maximum matters where holes overlap: a narrow hole inside a wider one must not move
      // `at` back, or part of the wider one would be filled.
      at = std::max(at, c.to);
    }
    fill(right);
  }
}

void Paint::paintSoftKeyBand(mGraphics& g) {
  const GameCanvasState& c = GameCanvas::st();
  if (c.isTouch) return;
  const int hTab = st().hTab;
  g.setColor(kBand);
  g.fillRect(0, c.h - hTab, c.w, hTab + 1);
  g.setColor(kBandLine);
  g.fillRect(0, c.h - hTab + 1, c.w, 1);
}

void Paint::paintSoftKeys(mGraphics& g, const std::shared_ptr<Command>& left,
                          const std::shared_ptr<Command>& center,
                          const std::shared_ptr<Command>& right) {
  const GameCanvasState& c = GameCanvas::st();
  const mScreenState& screen = mScreen::st();
  if (!c.isTouch) {
    const mFont& font = mFont::tahoma_8b();
    const int ty = c.h - screen.cmdH + 5;
    if (left) font.drawString(g, left->caption, 5, ty, mFont::kAlignLeft);
    if (center) font.drawString(g, center->caption, c.hw, ty, mFont::kAlignCentre);
    if (right) {
      if (right->img)
        g.drawImage(right->img, c.w - 5, c.h - 11, Graphics::kCentreRight);
      else
        font.drawString(g, right->caption, c.w - 5, ty, mFont::kAlignRight);
    }
    return;
  }
  const mFont& font = mFont::tahoma_7b_yellow();
  // The order matches the numbers compared with keyTouch: 0 left, 1 centre, 2 right.
  const std::shared_ptr<Command>* keys[3] = {&left, &center, &right};
  const int bx[3] = {1, c.hw - 35, c.w - 71};
  for (int k = 0; k < 3; ++k) {
    const std::shared_ptr<Command>& cmd = *keys[k];
    if (!cmd || font.getWidth(cmd->caption) == 0) continue;
    // A command with both coordinates at 1 or more paints itself at its own place; one without a
    // position gets the default place for its key.
    if (cmd->x >= 1 && cmd->y >= 1) {
      cmd->paint(g);
      continue;
    }
    paintKey(g, cmd->caption, screen.keyTouch == k, bx[k], c.h - screen.cmdH + 1);
  }
}

namespace {

// A caption's lines in the font: broken at its line feeds, and between two words where the line
// would be wider than w; a word wider than w stands on a line of its own.
std::vector<std::string> wordLines(std::string_view caption, int w, const mFont& font) {
  std::vector<std::string> lines;
  for (const std::string& part : splitKeepEmpty(caption, "\n")) {
    std::string line;
    for (const std::string& word : splitKeepEmpty(part, " ")) {
      // Consecutive spaces split into empty words; skipping them joins the neighbours with a
      // single space.
      if (word.empty()) continue;
      if (line.empty()) {
        line = word;
      } else if (font.getWidth(line + " " + word) > w) {
        lines.push_back(std::move(line));
        line = word;
      } else {
        line += " " + word;
      }
    }
    // A part without words adds nothing, so blank lines in a caption disappear.
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// The height of `lines` lines `step` apart in a font `fontHeight` high: from the first line's top
// to the last line's foot.
int blockHeight(int lines, int step, int fontHeight) {
  return (lines - 1) * step + fontHeight;
}

}  // namespace

// Tries one line, then wrapped lines in the given font, then wrapped lines in the smaller font.
// The result keeps a pointer to the font, so the font must outlive it.
Paint::Caption Paint::fitCaption(std::string_view caption, int w, int h, const mFont& font,
                                 int step) {
  if (caption.empty()) return {};
  if (step <= 0) step = font.fontHeight;
  // The single-line case checks the width but not the height.
  if (caption.find('\n') == std::string_view::npos && font.getWidth(caption) <= w)
    return {{std::string(caption)}, &font, step};
  auto fits = [&](const Caption& c) {
    // Lines one above the other keep a pixel clear above and below them, for the marks over
    // and the tails under the letters.
    const int n = static_cast<int>(c.lines.size());
    if (n == 0 || blockHeight(n, c.step, c.font->fontHeight) + (n > 1 ? 2 : 0) > h) return false;
    return std::all_of(c.lines.begin(), c.lines.end(),
                       [&](const std::string& line) { return c.font->getWidth(line) <= w; });
  };
  // Where a font's marks rise above a line's top, stacked lines are spread, as far as the room
  // keeps the marks of the top line inside it (the block centred with the marks' rows over it
  // and as many under it), until a row stays clear between one line's tails and the marks of the
  // next: the step grows to the widest of those, never shrinks.
  auto spread = [&](Caption c) {
    const int n = static_cast<int>(c.lines.size()), fh = c.font->fontHeight,
              rise = c.font->markRise;
    if (n < 2 || rise <= 0) return c;
    // blockHeight(n, step, fh) + 2 * rise <= h, solved for the step.
    const int room = h - fh - 2 * rise;
    if (room < 0) return c;
    c.step = std::max(c.step, std::min(fh + rise + 1, room / (n - 1)));
    return c;
  };
  Caption in{wordLines(caption, w, font), &font, step};
  if (fits(in)) return spread(std::move(in));
  const mFont& small = font.smaller();
  // Keeps the same gap between lines: a step of 14 at height 11 becomes 12 at height 9.
  const int smallStep = std::max(1, step - font.fontHeight + small.fontHeight);
  // This last choice is returned without the fits() test.
  return spread({wordLines(caption, w, small), &small, smallStep});
}

void Paint::paintCaption(mGraphics& g, const Caption& caption, int x, int y, int w, int h) {
  if (!caption.font || caption.lines.empty()) return;
  const int n = static_cast<int>(caption.lines.size());
  // A block taller than the box starts above y, since it is centred either way.
  int top = y + (h - blockHeight(n, caption.step, caption.font->fontHeight)) / 2;
  for (const std::string& line : caption.lines) {
    caption.font->drawString(g, line, x + w / 2, top, mFont::kAlignCentre);
    top += caption.step;
  }
}

void Paint::paintCaption(mGraphics& g, std::string_view caption, int x, int y, int w, int h,
                         const mFont& font, int step) {
  // Wraps and measures anew at each call; a caller that keeps the Caption from fitCaption() can
  // use the other overload instead.
  paintCaption(g, fitCaption(caption, w, h, font, step), x, y, w, h);
}

void Paint::paintKey(mGraphics& g, std::string_view caption, bool focused, int x, int y) {
  const GameScrState& scr = GameScr::st();
  g.drawImage(focused ? scr.imgLbtnFocus : scr.imgLbtn, x, y, Graphics::kTopLeft);
  paintCaption(g, caption, x + kKeyRoomX, y + kKeyRoomY, kKeyRoomW, kKeyRoomH,
               mFont::tahoma_7b_yellow());
}

void Paint::paintLinesFrame(mGraphics& g, int x, int y, int w, int h,
                            const std::vector<std::string>& lines,
                            const std::shared_ptr<Image>& picture) {
  paintFrame(x, y, w, h, g);
  const mFont& font = mFont::tahoma_8b();
  const int fh = font.fontHeight;
  // The first line's foot lies 20 pixels below the frame's top: with a font 12 high the lines
  // start at y + 8, y + 20 and so on.
  for (size_t i = 0; i < lines.size(); ++i)
    font.drawString(g, lines[i], x + w / 2, y + 20 - fh + static_cast<int>(i) * fh,
                    mFont::kAlignCentre);
}

void Paint::fieldBox(mGraphics& g, bool focused, int x, int y, int w) {
  const auto& strip = GameScr::st().imgTf;
  // The picture stacks six tiles: left end, middle and right end unfocused, then the same three
  // focused.
  const int base = focused ? 3 : 0;
  auto tile = [&](int t, int tx) {
    g.drawRegion(strip, 0, kTileH * (base + t), kTileW, kTileH, 0, tx, y, Graphics::kTopLeft);
  };
  g.setColor(0x000000);
  tile(0, x);
  tile(2, x + w - kTileW);
  // The loop below lays whole tiles from the left and can stop short of the right end by less than
  // a tile; this middle tile, set against the right end, covers that remainder.
  tile(1, x + w - 2 * kTileW);
  const int n = (w - 2 * kTileW) / kTileW;
  for (int i = 0; i < n; ++i) tile(1, x + kTileW + kTileW * i);
}

void Paint::paintTextField(mGraphics& g, bool focused, int x, int y, int w, int textX, int textY,
                           const std::string& text) {
  fieldBox(g, focused, x, y, w);
  mFont::tahoma_8b_cream().drawString(g, text, textX, textY, mFont::kAlignLeft);
}

void Paint::paintTextFieldClipped(mGraphics& g, bool focused, int x, int y, int w, int h, int textX,
                                  int textY, const std::string& text) {
  fieldBox(g, focused, x, y, w);
  // Set after the box is drawn, so it cuts the text and not the box. The clip is still in force on
  // return, which a caller must allow for before drawing elsewhere.
  g.setClip(x + 3, y + 1, w - 4, h - 4);
  mFont::tahoma_8b_cream().drawString(g, text, textX, textY, mFont::kAlignLeft);
}

}  // namespace qel
