// The map's tiles in the scene: the back layer under the characters, the front layer over them
// with the water surface, and the fill below the map's last row.
#include <algorithm>

#include "host/GameCanvas.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kTile = 24;
constexpr int kOutside = 1000;  // T(c) and F(c) of a cell outside the map

// What one frame of painting reads, taken once.
struct TileView {
  const TileMapState& s;
  mGraphics& g;
  std::shared_ptr<const std::vector<uint16_t>> maps;
  std::shared_ptr<std::vector<int32_t>> types;
  int cells = 0;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the tile window clamped to the map
  int zoom = 1;
  int tick = 0;

  TileView(const TileMapState& state, mGraphics& graphics) : s(state), g(graphics) {
    maps = s.maps;
    types = s.types;
    cells = s.tmw * s.tmh;
    if (!maps || !types || static_cast<int>(maps->size()) < cells ||
        static_cast<int>(types->size()) < cells || cells <= 0) {
      cells = 0;
      return;
    }
    const auto& gs = GameScr::st();
    x0 = std::clamp(gs.gssx, 0, s.tmw);
    x1 = std::clamp(gs.gssxe, 0, s.tmw);
    y0 = std::clamp(gs.gssy, 0, s.tmh);
    y1 = std::clamp(gs.gssye, 0, s.tmh);
    // The camera ends its window at the last row, tmh - 1, exclusive: that row would be left to
    // the fill below the map, which some maps and modes never draw. A window reaching it takes
    // the last row in.
    if (y1 == s.tmh - 1) y1 = s.tmh;
    zoom = Display::zoomLevel();
    tick = GameCanvas::st().gameTick;
  }
  bool empty() const { return cells == 0; }

  int T(int c) const { return c >= 0 && c < cells ? (*maps)[static_cast<size_t>(c)] : kOutside; }
  int F(int c) const { return c >= 0 && c < cells ? (*types)[static_cast<size_t>(c)] : kOutside; }

  // Tile k of the current set: the single picture, or at zoom 1 the strip's region. An index
  // outside the set or an empty entry draws nothing.
  void tile(int k, int X, int Y, int rows = kTile, int srcY = 0) const {
    if (k < 0) return;
    if (zoom == 1) {
      const auto& strip = s.currentTileStrip;
      if (!strip || k >= strip->getHeight() / kTile) return;
      g.drawRegion(strip, 0, k * kTile + srcY, kTile, rows, 0, X, Y, Graphics::kTopLeft);
      return;
    }
    const auto& list = s.imgTileMap;
    if (!list || k >= static_cast<int>(list->size())) return;
    const auto& img = (*list)[static_cast<size_t>(k)];
    if (!img) return;
    if (rows == kTile && srcY == 0)
      g.drawImage(img, X, Y, Graphics::kTopLeft);
    else
      g.drawRegion(img, 0, srcY, kTile, rows, 0, X, Y, Graphics::kTopLeft);
  }
  // Frame f (24 x 24 at (0, 24 f)) of a picture.
  void frame(const std::shared_ptr<Image>& img, int f, int X, int Y) const {
    if (img) g.drawRegion(img, 0, f * kTile, kTile, kTile, 0, X, Y, Graphics::kTopLeft);
  }
  void fastWaterfall(int X, int Y) const { frame(s.imgWaterfall, tick % 4, X, Y); }
  void slowWaterfall(int X, int Y) const { frame(s.imgWaterfall, tick % 8 / 2, X, Y); }
  void waterfallTop(int X, int Y) const { frame(s.imgTopWaterfall, tick % 8 / 2, X, Y); }
  void surface(int X, int Y) const {
    frame(s.tileID == 4 ? s.imgflowRiver : s.imgWaterflow, tick % 8 / 4, X, Y);
  }

  // The general rule on the cell's flags.
  void general(int i, int t, int x, int y) const {
    if (t < 0) return;
    const int X = x * kTile, Y = y * kTile, f = F(i);
    if (f & 0x10) {
      const auto& gs = GameScr::st();
      tile(t, ((X - gs.cmx) - gs.gW2) * 22 / 24 + gs.gW2 + gs.cmx, Y);
    } else if (f & 0x200) {
      tile(t, X, Y, 1);
      tile(t, X, Y + 1);
    } else {
      tile(t, X, Y);
    }
  }

  // Tile set 2's tile under a water top.
  int substitute2(int above, int above2) const {
    const int k = T(above);
    if (k == 55) return 54;
    if (k == 19 || k == 35) {
      const int k2 = T(above2);
      return k2 == 55 ? 54 : k2 < 40 ? 21 : k2;
    }
    return k < 40 ? 21 : 110;
  }

  void backCell(int x, int y) const {
    const int i = y * s.tmw + x, above = i - s.tmw, above2 = i - 2 * s.tmw;
    const int X = x * kTile, Y = y * kTile;
    const int fi = F(i);
    int t = T(i) - 1;
    if (fi & 0x100) return;
    if (s.tileID == 4 && (fi & 0x40)) {
      // No cell above in the top row: the cell's own tile.
      if (above >= 0) {
        const int k = T(above);
        switch (k) {
          case 45:
          case 52:
          case 53: tile(56, X, Y); return;
          case 16:
          case 19:
          case 23: tile(17, X, Y); return;
          case 6: tile(7, X, Y); return;
          case 0:
          case 13:
          case 14:
          case 20:
          case 21:
          case 22:
          case 24:
          case 25: return;
          default: t = k - 1;
        }
      }
    }
    const bool wet = fi & (0x40 | 0x800);
    switch (s.tileID) {
      case 1:
        if (fi & 0x20) return fastWaterfall(X, Y);
        if (wet) {
          if (F(above) & 0x20) return fastWaterfall(X, Y);
          if (F(above) & 0x1000) return tile(21, X, Y);
        }
        break;
      case 2:
        if (fi & 0x20) return slowWaterfall(X, Y);
        if (t == 17) return waterfallTop(X, Y);
        if (t == 133) return tile(132, X, Y);
        if (wet) {
          if (F(above) & 0x20) return fastWaterfall(X, Y);
          if (F(above) & 0x1000) return tile(substitute2(above, above2), X, Y);
        }
        break;
      case 3:
        if (fi & 0x20) return slowWaterfall(X, Y);
        if (t == 23) return waterfallTop(X, Y);
        if (wet) {
          if (F(above) & 0x20) return fastWaterfall(X, Y);
          if (F(above) & 0x1000) {
            int k = T(above);
            if (k == 25) k = T(above2);
            if (k == 45) k = 44;
            return tile(k - 1, X, Y);
          }
        }
        break;
      default: break;
    }
    general(i, t, x, y);
  }

  void back() const {
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) backCell(x, y);
  }

  void front() const {
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) {
        const int i = y * s.tmw + x, X = x * kTile, Y = y * kTile;
        if (F(i) & 0x800 && s.imgLeaf) g.drawImage(s.imgLeaf, X, Y, Graphics::kTopLeft);
        if (F(i) & 0x40) surface(X, Y);
        if (F(i) & 0x100) tile(T(i) - 1, X, Y);
      }
    }
  }

  void fill(TileMapState& ms) const {
    const auto& c = GameCanvas::st();
    if (s.tileID == 4 || !c.isTouch || !c.isTouchControl) return;
    if (s.tmh - 2 > GameScr::st().gssye) return;
    for (int x = x0; x < x1; ++x) {
      const int cell = (s.tmh - 2) * s.tmw + x, f = F(cell);
      if (f & 0x20) {
        for (int r = s.tmh - 1; r <= s.tmh + 2; ++r) fastWaterfall(x * kTile, r * kTile);
        continue;
      }
      int k;
      if (s.mapID == 64) {
        ms.defaultSolidTile = 115;
        if (f & (0x2 | 0x40)) {
          k = 115;
        } else {
          if (T(cell) == 0) continue;
          k = T(cell) - 1;
        }
      } else if (f & (0x2 | 0x40)) {
        k = s.defaultSolidTile;
        if (k < 0) continue;
      } else {
        if (T(cell) == 0) continue;
        k = T(cell) - 1;
      }
      for (int r = s.tmh - 1; r <= s.tmh + 2; ++r) tile(k, x * kTile, r * kTile);
    }
  }
};

}  // namespace

void TileMap::paintBackLayer(mGraphics& g) {
  if (Display::zoomLevel() != 1) return paintNew(g);
  TileView v(st(), g);
  if (!v.empty()) v.back();
}

void TileMap::paintNew(mGraphics& g) {
  TileView v(st(), g);
  if (!v.empty()) v.back();
}

void TileMap::paintFrontLayer(mGraphics& g) {
  if (GameCanvas::st().lowGraphic) return;
  auto& s = st();
  TileView v(s, g);
  if (v.empty()) return;
  v.front();
  v.fill(s);
}

}  // namespace qel
