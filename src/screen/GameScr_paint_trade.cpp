// The trade window: both players' names, step strips, coins and offers of up to twelve items,
// and the bottom line with the hint or the seconds before the trade can be accepted.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

// The twelve places bound both the items drawn and the focus index, and a place number turns into
// a cell by / and % with kColumns, so place 7 is row 2, column 1.
constexpr int kColumns = 3, kRows = 4, kPlaces = kColumns * kRows;
constexpr int kArrow = 942;

// The grid backdrop of a step; black for a step outside the three.
int backdropOf(int step) {
  // Step 0 has no case of its own and takes the default, so it is black just like an unknown step.
  switch (step) {
    case 1: return 0x03382A;
    case 2: return 0x0C4B3A;
    default: return 0x000000;
  }
}

// Labels 1, 2, 3 at x0, x0 + 20, x0 + 40 with the arrows between them; the label of the step
// shown in blue.
void stepStrip(mGraphics& g, int step, int x0, int y) {
  for (int k = 0; k < 3; ++k) {
    // The step counts from 0 while the labels count from 1: step 1 turns label 2 blue. A step
    // outside 0 to 2 leaves all three grey.
    const mFont& font = step == k ? mFont::tahoma_7_blue1() : mFont::tahoma_7_grey();
    font.drawString(g, std::to_string(k + 1), x0 + 20 * k, y, mFont::kAlignLeft);
    if (k < 2) SmallImage::drawSmallImage(g, kArrow, x0 + 12 + 20 * k, y + 5, 0, Graphics::kCentre);
  }
}

// The grid of one side at (xstart, ystart): backdrop, empty cells, the focus and the items.
void grid(mGraphics& g, const std::vector<std::shared_ptr<Item>>& items, int step, bool focused) {
  // The grid's position comes from the shared screen state, so the caller must store xstart and
  // ystart before each call.
  auto& s = GameScr::st();
  const int size = s.indexSize;
  g.setColor(backdropOf(step));
  // With a cell size of 28 this fills 87 by 115 pixels from one pixel up and left, which leaves a
  // thin rim around the 84 by 112 of the cells.
  g.fillRect(s.xstart - 1, s.ystart - 1, kColumns * size + 3, kRows * size + 3);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int x = s.xstart + c * size, y = s.ystart + r * size;
      SmallImage::drawSmallImage(g, kit::kSlotFrame, x + size / 2, y + size / 2, 0,
                                 Graphics::kCentre);
      g.setColor(kit::kLineColor);
      g.drawRect(x, y, size, size);
    }
  // The range test keeps a negative or too large selection from outlining a place outside the
  // grid.
  if (focused && s.indexSelect >= 0 && s.indexSelect < kPlaces) {
    g.setColor(kit::kSelected);
    g.drawRect(s.xstart + s.indexSelect % kColumns * size,
               s.ystart + s.indexSelect / kColumns * size, size, size);
  }
  const mFont& digits = mFont::number_yellow();
  // Offers longer than twelve are cut here and shorter ones leave their last cells empty.
  const size_t n = std::min(items.size(), static_cast<size_t>(kPlaces));
  for (size_t i = 0; i < n; ++i) {
    const std::shared_ptr<Item> item = items[i];
    if (!item) continue;
    const int x = s.xstart + static_cast<int>(i % kColumns) * size;
    const int y = s.ystart + static_cast<int>(i / kColumns) * size;
    if (!item->isLock) {
      g.setColor(kit::kUnlocked);
      // The fill starts one pixel inside the cell, so the line or focus outline drawn before it
      // stays visible.
      g.fillRect(x + 1, y + 1, size - 1, size - 1);
    }
    kit::cellIcon(g, *item, x + size / 2, y + size / 2, true);
    if (item->quantity >= 2)
      digits.drawString(g, std::to_string(item->quantity), x + size, y + size - digits.fontHeight,
                        mFont::kAlignRight);
  }
}

}  // namespace

void GameScr::paintTrade(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintTrade) return;
  kit::note("paintTrade");
  const auto& t = mResources::t();
  if (s.indexMenu == 1) {
    paintBag(g, t.tradeTabs);
    return;
  }
  if (s.indexMenu != 0) return;
  const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH, R = X + W, size = s.indexSize;
  Paint::paintFrame(X, Y, W, H, g);
  paintTitle(g, kit::slot(t.tradeTabs, s.indexMenu), true);
  // For a size of 28 the coins stand at Y + 161 and the steps at Y + 177; the gap is 16 for any
  // size.
  const int coinsY = Y + 45 + 4 * size + 4, stepsY = Y + 45 + 4 * (size + 3) + 8;
  const mFont& white = mFont::tahoma_7_white();

  s.xstart = X + 3;
  s.ystart = Y + 45;
  s.rows = kRows;
  mFont::tahoma_7_yellow().drawString(g, kit::line(Char::gI().cName), X + 4, Y + 33,
                                      mFont::kAlignLeft);
  stepStrip(g, s.typeTrade, X + 5, stepsY);
  white.drawString(g, kit::money(s.coinTrade) + " " + t.XU, X + 3, coinsY, mFont::kAlignLeft);
  grid(g, s.arrItemTradeMe, s.typeTrade, s.indexTitle == 1);

  // The second side reuses the same shared origin: only xstart moves, ystart still holds the value
  // set for the first side.
  s.xstart = R - 3 * size - 2;
  s.rows = kRows;
  mFont::tahoma_7_yellow().drawString(g, kit::line(tradeName), R - 2, Y + 33, mFont::kAlignRight);
  stepStrip(g, s.typeTradeOrder, R - 61, stepsY);
  white.drawString(g, kit::money(s.coinTradeOrder) + " " + t.XU, R - 2, coinsY, mFont::kAlignRight);
  grid(g, s.arrItemTradeOrder, s.typeTradeOrder, s.indexTitle == 2);

  // timeTrade is compared in whole seconds, so the clock's reading is divided by 1000 first:
  // timeTrade 1005 against a reading of 1000400 leaves 5.
  const int64_t left = int64_t{s.timeTrade} - Clock::now() / 1000;
  std::string bottom;
  // The countdown needs both sides at step 1 and at least one second left; the hint depends on the
  // player's own step alone. In the other cases the line stays empty.
  if (left >= 1 && s.typeTrade == 1 && s.typeTradeOrder == 1)
    bottom = t.tradeWaitPrefix + " " + std::to_string(left) + " " + t.secondUnit;
  else if (s.typeTrade == 0)
    bottom = t.chooseFromBagHint;
  if (!bottom.empty()) white.drawString(g, bottom, X + W / 2, Y + H - 13, mFont::kAlignCentre);
}

}  // namespace qel
