// The lucky-draw window: the time left, the chance to win as a bar and a figure, and the draw's
// lines with the alert's colour tags. The count-down itself runs in the window upkeep.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/GameError.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kRow = 12;
constexpr int kBarHeight = 12;

// The red part of the chance bar: at least a pixel, at most the bar.
int chanceWidth(int64_t percent, int half) {
  return static_cast<int>(std::clamp<int64_t>(percent * half / 100, 1, std::max(half, 1)));
}

}  // namespace

void GameScr::paintVXMM(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintVXMM) return;
  try {
    kit::note("paintVXMM");
    const bool titled = kit::textFrame(g, textsTitle);
    const int cx = s.popupX + s.popupW / 2;
    const mFont& timeFont = timeLeftFont ? timeLeftFont() : mFont::tahoma_7b_yellow();
    timeFont.drawString(g, kit::line(timeLeftVXMM), cx, s.ystart + 12, mFont::kAlignCentre);
    mFont::tahoma_7_yellow().drawString(g, mResources::t().winRateLabel, cx, s.ystart + 30,
                                        mFont::kAlignCentre);

    const int half = s.popupW / 2, barX = cx - half / 2, barY = s.ystart + 42;
    g.setColor(0x000000);
    g.fillRect(barX, barY, half, kBarHeight);
    g.setColor(0xFF0000);
    g.fillRect(barX, barY, chanceWidth(percentWin, half), kBarHeight);
    resetTranslate(g);
    mFont::tahoma_7_yellow().drawString(
        g, kit::line(std::to_string(percentWin) + "." + percentWinDecimals + "%"), cx,
        s.ystart + 42, mFont::kAlignCentre);

    const int64_t rows = static_cast<int64_t>(texts.size());
    s.indexRowMax = static_cast<int>(std::min<int64_t>(rows, INT_MAX));
    Scroll& scr = need(s.scrMain, "no list scroll");
    scr.setStyle(s.indexRowMax, kRow, s.popupX, s.ystart + 48, s.popupW,
                 s.popupH - 42 - (titled ? 10 : 0), true, 1);
    scr.setClip(g);
    // Line r stands one row below row r of the area; only the lines in view are drawn, the tags
    // of the lines above them still choose the font the first of them starts in.
    const kit::RowSpan span = kit::rowsInView(rows + 1, kRow, scr.cmy, scr.height);
    const int64_t first = std::max<int64_t>(span.first - 1, 0), end = std::min(span.end - 1, rows);
    const mFont* inForce = &mFont::tahoma_7_white();
    for (int64_t r = 0; r < first; ++r) kit::alertTag(texts[static_cast<size_t>(r)], inForce);
    for (int64_t r = first; r < end; ++r) {
      const std::string_view line = kit::alertTag(texts[static_cast<size_t>(r)], inForce);
      inForce->drawString(
          g, kit::line(line), cx,
          static_cast<int>(std::min<int64_t>(s.ystart + 48 + kRow * (r + 1), INT_MAX)),
          mFont::kAlignCentre);
    }
    textY = static_cast<int>(std::min<int64_t>(s.ystart + 48 + kRow * rows, INT_MAX));
  } catch (const std::exception& e) {
    printBoundary("GameScr.paintVXMM", e);
  }
}

}  // namespace qel
