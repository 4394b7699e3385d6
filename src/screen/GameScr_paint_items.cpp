// The item cell, and the item frame and bag grid shared by the item windows.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/Sprite.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;
using ItemArray = std::vector<std::shared_ptr<Item>>;

namespace {

using kit::kBackdrop;
using kit::kSlotFrame;
using kit::kUnlocked;
constexpr int kColumns = kit::kGridColumns, kRowsShown = kit::kGridRowsShown;

// The comets of levels 1 to 16: the phase of each in quarter laps and its colour row (-1: the
// level's own row).
struct Comet {
  int quarters, row;
};
constexpr Comet kComets[17][4] = {
    {},
    {{0, -1}},
    {{0, -1}, {2, -1}},
    {{0, -1}, {2, -1}, {1, -1}},
    {{0, -1}, {2, 0}},
    {{0, -1}, {2, -1}},
    {{0, -1}, {2, -1}, {1, -1}},
    {{0, -1}, {2, -1}, {1, -1}, {3, -1}},
    {{0, -1}, {2, 1}},
    {{0, -1}, {2, -1}},
    {{0, -1}, {2, -1}, {1, -1}},
    {{0, -1}, {2, -1}, {1, -1}, {3, -1}},
    {{0, -1}, {2, -1}},
    {{0, -1}, {2, -1}, {1, -1}},
    {{0, -1}, {2, -1}, {1, -1}, {3, -1}},
    {{0, -1}, {2, -1}, {1, -1}},
    {{0, -1}, {2, -1}, {1, -1}, {3, -1}},
};
constexpr int kCometCounts[17] = {0, 1, 2, 3, 2, 2, 3, 4, 2, 2, 3, 4, 2, 3, 4, 3, 4};

int glowRow(int64_t level) {
  if (level <= 3) return 0;
  if (level <= 7) return 1;
  if (level <= 11) return 2;
  if (level <= 14) return 3;
  return 4;
}

Color tint(uint32_t argb) {
  auto channel = [&](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

// The text of a tab: the tab's own, else the first (a caller's tab beyond its titles).
const std::string* titleOf(const std::vector<std::string>& titles, int tab) {
  if (titles.empty()) return nullptr;
  return tab >= 0 && tab < static_cast<int>(titles.size()) ? &titles[static_cast<size_t>(tab)]
                                                           : &titles[0];
}

// The opaque fill of a cell of size pixels at (x, y) that an item with the level (its upgrade and
// the painter's bonus) paints first, the empty-cell picture over it or not; none for an item that
// shows its icon alone (a gem and its kin).
struct CellFill {
  kit::Box box;
  int color = 0;
  bool frame = false;
};

CellFill plainFill(const Item& item, int size, int x, int y, int inset) {
  return {{x + inset + 1, y + inset + 1, size - 2 * inset - 2, size - 2 * inset - 2},
          item.isLock ? kBackdrop : kUnlocked,
          true};
}

std::optional<CellFill> cellFill(const Item& item, int size, int x, int y, int levelBonus,
                                 int inset, const std::array<int, 18>& levelColors) {
  const int type = item.template_ ? item.template_->type : 0;
  if (ItemTemplate::isMountItem(type)) return std::nullopt;
  const int64_t level = static_cast<int64_t>(levelBonus) + item.upgrade;
  if (level < 4) return plainFill(item, size, x, y, inset);
  return CellFill{{x + inset + 1, y + inset + 1, size - 2 * inset - 1, size - 2 * inset - 1},
                  level <= 16 ? levelColors[static_cast<size_t>(level)] : 0x000000,
                  level <= 16};
}

void paintFill(mGraphics& g, const CellFill& fill, int cx, int cy) {
  g.setColor(fill.color);
  g.fillRect(fill.box.x, fill.box.y, fill.box.w, fill.box.h);
  if (fill.frame) SmallImage::drawSmallImage(g, kSlotFrame, cx, cy, 0, Graphics::kCentre);
}

// Used entries (other than -1) over the length of an auto-play item list.
std::string listUse(const std::vector<int16_t>& list) {
  const auto used = std::count_if(list.begin(), list.end(), [](int16_t v) { return v != -1; });
  return std::to_string(used) + "/" + std::to_string(list.size());
}

}  // namespace

// --- The item cell ---

int GameScr::cometX(int64_t t) {
  const int64_t L = st().indexSize - 2;
  if (L < 1) return 0;
  const int64_t p = kit::wrap(t, 4 * L);
  if (p < L) return static_cast<int>(p);
  if (p < 2 * L) return static_cast<int>(L);
  if (p < 3 * L) return static_cast<int>(L - (p - 2 * L));
  return 0;
}

int GameScr::cometY(int64_t t) {
  const int64_t L = st().indexSize - 2;
  if (L < 1) return 0;
  const int64_t p = kit::wrap(t, 4 * L);
  if (p < L) return 0;
  if (p < 2 * L) return static_cast<int>(p - L);
  if (p < 3 * L) return static_cast<int>(L);
  return static_cast<int>(L - (p - 3 * L));
}

void GameScr::paintItem(mGraphics& g, Item& item, int x, int y, int levelBonus, int inset) {
  guard("GameScr.paintItem", [&] {
    const auto& s = st();
    const int size = s.indexSize;
    const int64_t level = static_cast<int64_t>(levelBonus) + item.upgrade;
    const int cx = x + size / 2, cy = y + size / 2;
    // Gems and their kin show their icon alone.
    if (const auto fill = cellFill(item, size, x, y, levelBonus, inset, cellLevelColors)) {
      paintFill(g, *fill, cx, cy);
      if (level >= 17) {
        // Above level 20 the level-20 animation; a row without frames leaves the square alone.
        const int64_t k = std::min<int64_t>(level, 20) - 17;
        const auto& c = GameCanvas::st();
        const auto& rows = s.indexMenu == 4 ? c.resItem20Body : c.resItem20;
        const auto row = kit::slot(rows, k);
        if (!row.empty()) {
          const int64_t delay = std::max(itemPaintGap, 1);
          const auto frame =
              kit::slot(row, kit::wrap(c.gameTick / delay, static_cast<int64_t>(row.size())));
          if (frame) {
            const int z = mGraphics::zoomLevel();
            frame->setColor(tint(itemTextColors[static_cast<size_t>(k)]));
            g.drawRegion(frame.get(), 0, 0, static_cast<int>(frame->getWidth()) / z,
                         static_cast<int>(frame->getHeight()) / z, 0, cx, cy, Graphics::kCentre);
          }
        }
      } else if (level >= 1) {
        const int64_t L = size - 2;
        const int cornerX = x + size / 2 - static_cast<int>(L / 2);
        const int cornerY = y + size / 2 - static_cast<int>(L / 2);
        const int own = glowRow(level);
        const int64_t tick = GameCanvas::st().gameTick;
        for (int n = 0; n < kCometCounts[level]; ++n) {
          const Comet& comet = kComets[level][n];
          const auto& colors = cometColors[static_cast<size_t>(comet.row < 0 ? own : comet.row)];
          for (int i = 0; i < 6; ++i) {
            const int64_t t = tick - 4 * i - comet.quarters * L;
            const int side = cometSizes[static_cast<size_t>(i)];
            g.setColor(colors[static_cast<size_t>(i)]);
            g.fillRect(cornerX + cometX(t) - side / 2, cornerY + cometY(t) - side / 2, side, side);
          }
        }
      }
    }
    kit::cellIcon(g, item, cx, cy, true);
  });
}

// --- The item frame, the grids and the bag tab ---

namespace {

// The item frame of paintItemFrame but the grid's backdrop, which it gives (at the translation
// in force) to be filled next.
kit::Box itemFrame(mGraphics& g, const std::vector<std::string>& titles, int mode) {
  auto& s = GameScr::st();
  // The grid's backdrop, painted last, covers the panel under it; so does the details panel's
  // frame beside the window, painted later.
  const int gridX = s.popupX + 2, gridY = s.popupY + 31;
  const int gridW = kColumns * s.indexSize + 3, gridH = kRowsShown * s.indexSize + 3;
  std::array<Paint::Hole, 2> holes{Paint::Hole{gridX, gridY, gridW, gridH}};
  const auto details = GameScr::detailsCover();
  if (details) holes[1] = {(*details)[0], (*details)[1], (*details)[2], (*details)[3]};
  Paint::paintFrameAround(s.popupX, s.popupY, s.popupW, s.popupH,
                          std::span<const Paint::Hole>(holes.data(), details ? 2 : 1), g);
  if (mode == 1) kit::moneyLines(g, true);
  const auto& code = Code::st();
  const int countY = s.popupY + s.popupH - 26, countX = s.popupX + s.popupW / 2;
  if (s.isPaintDelItem && s.indexMenu == 0)
    mFont::tahoma_7_yellow().drawString(g, listUse(code.arrItemDel), countX, countY,
                                        mFont::kAlignCentre);
  if (s.isPaintPickItem && s.indexMenu == 0)
    mFont::tahoma_7_yellow().drawString(g, listUse(code.arrItemPickUp), countX, countY,
                                        mFont::kAlignCentre);
  if (const std::string* title = titleOf(titles, s.indexMenu))
    GameScr::paintTitle(g, *title, titles.size() >= 2);
  s.xstart = s.popupX + 3;
  s.ystart = s.popupY + 32;
  return {gridX, gridY, gridW, gridH};
}

// The bag grid: the empty cells, then each item in view with its count, then the selection.
// Given the grid's backdrop (at the translation in force), it fills it first, all but the pixels
// that the items' opaque fills cover after; an empty cell's picture that a fill covers is not
// drawn either.
void paintBagGrid(GameScr& screen, mGraphics& g, const ItemArray& items,
                  std::optional<kit::Box> backdrop) {
  auto& s = GameScr::st();
  const int size = s.indexSize;
  const int64_t rows = (static_cast<int64_t>(items.size()) + kColumns - 1) / kColumns;
  kit::gridStyle(rows);
  const kit::RowSpan span = kit::gridRowsInView();
  const int64_t first = span.first * kColumns;
  const int64_t end = std::min<int64_t>(span.end * kColumns, static_cast<int64_t>(items.size()));
  // Each cell's fill on the screen (the grid scrolls by the scroll's offset), within the clip.
  const Scroll& scr = need(s.scrMain, "no list scroll");
  const kit::Box clip = kit::gridClip(g);
  std::vector<std::optional<kit::Box>> covers(
      static_cast<size_t>(std::max<int64_t>(end - first, 0)));
  std::vector<kit::Box> holes;
  for (int64_t i = first; i < end; ++i) {
    const std::shared_ptr<Item>& item = items[static_cast<size_t>(i)];
    if (!item) continue;
    const kit::Cell cell = kit::cellAt(i, span);
    const auto fill =
        cellFill(*item, size, cell.x - scr.cmx, cell.y - scr.cmy, 0, 0, screen.cellLevelColors);
    if (!fill) continue;
    if (const auto shown = kit::overlap(fill->box, clip)) {
      holes.push_back(*shown);
      // What the clip cuts off a cell is never seen: a picture beyond it is covered too.
      kit::Box cover = fill->box;
      constexpr int kFar = 1 << 16;
      if (cover.x < clip.x) cover.w += cover.x + kFar, cover.x = -kFar;
      if (cover.y < clip.y) cover.h += cover.y + kFar, cover.y = -kFar;
      if (cover.x + cover.w > clip.x + clip.w) cover.w = kFar - cover.x;
      if (cover.y + cover.h > clip.y + clip.h) cover.h = kFar - cover.y;
      covers[static_cast<size_t>(i - first)] = cover;
    }
  }
  if (backdrop) {
    const int tx = g.getTranslateX(), ty = g.getTranslateY();
    g.setColor(kBackdrop);
    for (const kit::Box& b :
         kit::uncovered({backdrop->x + tx, backdrop->y + ty, backdrop->w, backdrop->h}, holes))
      g.fillRect(b.x - tx, b.y - ty, b.w, b.h);
  }
  kit::gridScroll(g, rows, kit::kLineColor, covers);
  const mFont& digits = mFont::number_yellow();
  for (int64_t i = first; i < end; ++i) {
    const std::shared_ptr<Item> item = items[static_cast<size_t>(i)];
    if (!item) continue;
    const kit::Cell cell = kit::cellAt(i, span);
    screen.paintItem(g, *item, cell.x, cell.y, 0, 0);
    if (item->quantity >= 2)
      digits.drawString(g, std::to_string(item->quantity), cell.x + size,
                        cell.y + size - digits.fontHeight, mFont::kAlignRight);
  }
  kit::gridSelection(g);
}

}  // namespace

void GameScr::paintItemFrame(mGraphics& g, const std::vector<std::string>& titles, int mode) {
  const kit::Box backdrop = itemFrame(g, titles, mode);
  g.setColor(kBackdrop);
  g.fillRect(backdrop.x, backdrop.y, backdrop.w, backdrop.h);
}

void GameScr::paintBagItem(mGraphics& g, const ItemArray& items) {
  paintBagGrid(*this, g, items, std::nullopt);
}

void GameScr::paintBag(mGraphics& g, const std::vector<std::string>& titles) {
  kit::note("paintBag:" + (titles.empty() ? std::string() : titles[0]));
  guard("GameScr.paintBag", [&] {
    resetTranslate(g);
    const kit::Box backdrop = itemFrame(g, titles, 1);
    paintBagGrid(*this, g, Char::gI().arrItemBag, backdrop);
  });
}

}  // namespace qel
