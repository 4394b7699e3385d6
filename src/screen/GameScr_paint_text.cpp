// The text painters of the windows: the wrapped text of the details panel and the task window,
// the lines under the list scroll with and without their colour tags, and the alert window.
#include <algorithm>
#include <array>
#include <climits>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kRow = 12;
constexpr int kRowMarker = 942;

// A colour tag and its font.
struct Tag {
  char digit;
  mFont& (*font)();
};
// The tags of the clan texts. Deliberate: "c3" and beyond are no tags there.
constexpr Tag kListTags[] = {
    {'0', &mFont::tahoma_7_white}, {'1', &mFont::tahoma_7_yellow}, {'2', &mFont::tahoma_7_green}};
// The tags of the alert window, in the order they are tested.
constexpr Tag kAlertTags[] = {{'0', &mFont::tahoma_7_white},  {'1', &mFont::tahoma_7b_yellow},
                              {'2', &mFont::tahoma_7b_white}, {'3', &mFont::tahoma_7_yellow},
                              {'4', &mFont::tahoma_7b_red},   {'5', &mFont::tahoma_7_red},
                              {'6', &mFont::tahoma_7_grey},   {'7', &mFont::tahoma_7b_blue},
                              {'8', &mFont::tahoma_7_blue},   {'9', &mFont::tahoma_7_green}};

// A line's colour tag, when it begins with one of tags: the line loses its two characters and
// the tag's font becomes the font in force. Deliberate: that font stays for the lines after it.
template <size_t N>
std::string_view takeTag(std::string_view line, const Tag (&tags)[N], const mFont*& font) {
  if (line.size() < 2 || line[0] != 'c') return line;
  for (const Tag& t : tags) {
    if (line[1] != t.digit) continue;
    font = &t.font();
    return line.substr(2);
  }
  return line;
}

// Whether a line i rows below y can be in the view of the list scroll, as the clan texts test it.
bool inListView(const Scroll& scr, int y, int64_t i) {
  const int64_t at = i * scr.ITEM_SIZE;
  return static_cast<int64_t>(scr.cmy) - kRow <= y + at &&
         at < static_cast<int64_t>(scr.cmy) + GameScr::st().popupH - 44;
}

}  // namespace

bool paintkit::textFrame(mGraphics& g, const std::string& title) {
  auto& s = GameScr::st();
  GameScr::resetTranslate(g);
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  const bool titled = !title.empty();
  if (titled) GameScr::paintTitle(g, title, s.isPaintMessage);
  s.xstart = s.popupX + 15;
  s.ystart = s.popupY + (titled ? 25 : 15);
  return titled;
}

std::string_view paintkit::alertTag(std::string_view line, const mFont*& font) {
  return takeTag(line, kAlertTags, font);
}

bool GameScr::TextView::shows(int64_t y) const {
  const int64_t onScreen = y - cmy;
  return onScreen + 2 * kRow > top && onScreen < static_cast<int64_t>(top) + height + kRow;
}

int GameScr::wrapWidth() {
  const auto& c = GameCanvas::st();
  return st().inforW - (c.isTouch && c.w >= 320 ? 20 : 10);
}

void GameScr::paintWrappedText(mGraphics& g, const mFont& font, std::string_view text, int x, int y,
                               int align, const TextView& view) {
  paintWrapped(g, font, font.wrapText(kit::wrapped(text), wrapWidth()), x, y, align, view);
}

void GameScr::paintWrapped(mGraphics& g, const mFont& font, const std::vector<std::string>& lines,
                           int x, int y, int align, const TextView& view) {
  auto& s = st();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int64_t at = y + static_cast<int64_t>(kRow) * static_cast<int64_t>(i);
    if (view.shows(at)) font.drawString(g, kit::line(lines[i]), x, static_cast<int>(at), align);
    if (i == 0) continue;
    // Drawn or not, the line takes its row, so that the lines after the text keep their places
    // while it is scrolled out of view.
    textY += kRow;
    if (s.indexRowMax < INT_MAX) ++s.indexRowMax;
  }
}

void GameScr::paintMultiLine(mGraphics& g, const mFont& font, const std::vector<std::string>& lines,
                             int x, int y) {
  auto& s = st();
  const Scroll& scr = need(s.scrMain, "no list scroll");
  const mFont* inForce = &font;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = takeTag(lines[i], kListTags, inForce);
    const int64_t at = y + static_cast<int64_t>(kRow) * static_cast<int64_t>(i);
    if (i == 0) {
      inForce->drawString(g, kit::line(line), x, y, mFont::kAlignLeft);
      continue;
    }
    if (s.indexRowMax < INT_MAX) ++s.indexRowMax;
    textY += kRow;
    if (inListView(scr, y, static_cast<int64_t>(i)))
      inForce->drawString(g, kit::line(line), x, static_cast<int>(at), mFont::kAlignLeft);
  }
}

void GameScr::paintMultiLine(mGraphics& g, const mFont& font, std::string_view text, int x, int y,
                             int width) {
  auto& s = st();
  const Scroll& scr = need(s.scrMain, "no list scroll");
  const std::vector<std::string> lines = font.wrapText(kit::wrapped(text), width);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int64_t at = y + static_cast<int64_t>(kRow) * static_cast<int64_t>(i);
    if (i == 0) {
      font.drawString(g, kit::line(lines[0]), x, y, mFont::kAlignLeft);
      continue;
    }
    if (s.indexRowMax < INT_MAX) ++s.indexRowMax;
    // As in the array form, a line out of view still takes its row.
    textY += kRow;
    if (inListView(scr, y, static_cast<int64_t>(i)))
      font.drawString(g, kit::line(lines[i]), x, static_cast<int>(at), mFont::kAlignLeft);
  }
}

void GameScr::paintAlert(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintAlert) return;
  const bool titled = kit::textFrame(g, textsTitle);
  const int64_t rows = static_cast<int64_t>(texts.size());
  s.indexRowMax = static_cast<int>(std::min<int64_t>(rows, INT_MAX));
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(s.indexRowMax, kRow, s.popupX, s.ystart + kRow, s.popupW,
               s.popupH - (titled ? 52 : 42), true, 1);
  kit::listClip(g, scr, s.ystart + kRow, s.popupY + kit::kTitleBottom);
  // Only the rows that can be in view are drawn; the tags of the rows above them still choose
  // the font the first of them starts in.
  const kit::RowSpan span = kit::rowsInView(rows, kRow, scr.cmy, scr.height);
  const mFont* inForce = &mFont::tahoma_7_white();
  for (int64_t r = 0; r < span.first && r < static_cast<int64_t>(texts.size()); ++r)
    takeTag(texts[static_cast<size_t>(r)], kAlertTags, inForce);
  for (int64_t r = span.first; r < span.end && r < static_cast<int64_t>(texts.size()); ++r) {
    const std::string_view line = takeTag(texts[static_cast<size_t>(r)], kAlertTags, inForce);
    inForce->drawString(g, kit::line(line), s.xstart + 5,
                        static_cast<int>(s.ystart + kRow * (r + 1)), mFont::kAlignLeft);
  }
  textY = static_cast<int>(std::min<int64_t>(s.ystart + kRow * rows, INT_MAX));
  if (s.indexRow >= 0)
    SmallImage::drawSmallImage(g, kRowMarker, s.xstart - 5,
                               static_cast<int>(s.ystart + int64_t{kRow} * s.indexRow + 13), 0,
                               Graphics::kTopLeft);
}

}  // namespace qel
