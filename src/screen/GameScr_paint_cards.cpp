// The card-flip window: nine cards in a 3 x 3 grid, the chosen one turned at once after the
// server's answer and the others a second later, and the flips left below.
#include <cstdint>
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/ItemTemplates.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

// Draws the window in two passes over the same grid: the first lays down nine card backs, the
// second paints over them once arrItemSprin holds an answer. The painter keeps no stage of its
// own; how far the cards are turned follows from indexCard, arrItemSprin and the time since
// timeSprin. Template ids from the answer go through iconOf, and a negative icon draws nothing.
constexpr int kCards = 9;
constexpr int kBack = 1414, kFace = 154, kUnknownTemplate = 242;
constexpr int64_t kOthersAfterMs = 1000;

// The icon of a card's item template, none when the table has no such template.
int iconOf(int64_t id) {
  // The range is checked before the narrowing cast, or an id such as 65778 would wrap to 242 and
  // show that template's icon.
  if (id < INT16_MIN || id > INT16_MAX) return -1;
  const auto t = ItemTemplates::get(static_cast<int16_t>(id));
  return t ? t->iconID : -1;
}

void icon(mGraphics& g, int id, int x, int y) {
  if (id >= 0) SmallImage::drawSmallImage(g, id, x, y, 0, Graphics::kCentre);
}

}  // namespace

void GameScr::paintLatHinh(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintLatHinh) return;
  kit::note("paintLatHinh");
  const auto& c = GameCanvas::st();
  const auto& t = mResources::t();
  resetTranslate(g);
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  // On a large touch screen the card area takes half the window plus 20 pixels, 170 of a window
  // 300 wide. The three boxes below are nested in it, inset by 7, 8 and 9 pixels.
  const int w = c.isTouchControlLargeScreen ? s.popupW / 2 + 20 : s.popupW;
  g.setColor(0x000000);
  g.fillRect(s.popupX + 7, s.popupY + 31, w - 14, s.popupH - 58);
  g.setColor(0xCF9F38);
  g.drawRect(s.popupX + 8, s.popupY + 32, w - 16, s.popupH - 60);
  g.setColor(0x642200);
  g.fillRect(s.popupX + 9, s.popupY + 33, w - 18, s.popupH - 62);
  paintTitle(g, t.cardFlipTitle, false);
  s.xstart = s.popupX + 33;
  s.ystart = s.popupY + 40;
  const int anchor = Graphics::kCentre;
  for (int k = 0; k < kCards; ++k) {
    // Card 5 falls in column 2, row 1, so it lies 80 pixels right of the first card and 40 below
    // it.
    const int x = s.xstart + 40 * (k % 3), y = s.ystart + 40 * (k / 3);
    g.setColor(0x3C1400);
    g.fillRect(x, y + 10, 29, 29);
    g.setColor(0x9C6531);
    g.drawRect(x, y + 10, 29, 29);
    g.setColor(0x993300);
    g.fillRect(x + 2, y + 12, 26, 26);
    g.setColor(0x3C1400);
    g.fillRect(x + 4, y + 14, 22, 22);
    SmallImage::drawSmallImage(g, kBack, x + 15, y + 24, 0, anchor);
  }
  const bool focused = s.indexTitle == 1;
  const bool dealt = !s.arrItemSprin.empty();
  const int64_t since = Clock::now() - s.timeSprin;
  const bool flipped = s.indexCard >= 0 && s.indexCard < kCards;
  // Gives -1 outside the answer, so one with fewer than nine entries is not read past its end.
  auto idAt = [&](int64_t k) -> int64_t {
    return k >= 0 && k < static_cast<int64_t>(s.arrItemSprin.size())
               ? s.arrItemSprin[static_cast<size_t>(k)]
               : -1;
  };
  for (int k = 0; k < kCards; ++k) {
    const int x = s.xstart + 40 * (k % 3), y = s.ystart + 40 * (k / 3);
    const bool chosen = k == s.indexSelect;
    if (dealt) {
      g.setColor(0x001919);
      g.fillRect(x + 4, y + 14, 22, 22);
      g.setColor(chosen ? 0xFFFFFF : 0x9C6531);
      g.drawRect(x + 4, y + 14, 21, 21);
      SmallImage::drawSmallImage(g, kFace, x + 14, y + 24, 0, anchor);
      if (since < kOthersAfterMs) {
        // The back is drawn again over the face of the other cards. A chosen card of an unknown
        // template shows the bare face here, as the placeholder is used only after the first
        // second.
        if (flipped && k == s.indexCard)
          icon(g, iconOf(idAt(s.indexCard)), x + 14, y + 24);
        else
          SmallImage::drawSmallImage(g, kBack, x + 15, y + 24, 0, anchor);
      } else {
        // A card outside the answer or of an unknown template shows the placeholder's icon.
        const int own = iconOf(idAt(k));
        icon(g, own >= 0 ? own : iconOf(kUnknownTemplate), x + 14, y + 24);
      }
    }
    if (focused) {
      int colour = chosen ? 0xFFFFFF : 0x923200;
      // The flipped card's outline blinks: while the wrapped tick is 5 to 9, gold replaces the
      // colour picked above.
      if (dealt && flipped && k == s.indexCard && kit::wrap(c.gameTick, 10) >= 5) colour = 0xCC9933;
      g.setColor(colour);
      g.drawRect(x, y + 10, 29, 29);
    }
  }
  mFont::tahoma_7_yellow().drawString(
      g, kit::line(t.flipsLeftLabel + std::to_string(s.numSprinLeft)), s.popupX + s.popupW / 2,
      s.popupY + s.popupH - 20, mFont::kAlignCentre);
}

}  // namespace qel
