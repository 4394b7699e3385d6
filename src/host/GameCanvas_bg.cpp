// The scene background of a slot: sky colour, up to four layers repeating side by side that
// scroll at fractions of the camera's speed, a sun and drifting clouds.
#include <array>

#include "autoplay/CodePhu.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Chooses, places and paints the scenery behind the game view. loadBG() takes a type's row from
// the tables, fetches its layer pictures and works out the top of each layer from the bottom of
// the view upwards, leaving the results in the slot's canvas state. paintBGGameScr() reads that
// state and draws from back to front, shifting the layers by the camera position, while updateBG()
// moves the clouds. A change to a position in the loader therefore has to be checked against the
// painting branch of the same type.
constexpr int kTypes = 17;
// Marks a layer without a picture. It shares its value with kKept, but the two stand in different
// fields of a row.
constexpr int kNone = -1;
constexpr int kKept = -1;  // the load keeps the speeds of the previous one

// Indexed by type. An entry left out at the end would compile and give colour 0, so a new type
// needs its colour here as well as its row in kRows.
constexpr std::array<int, kTypes> kSky = {
    0x55AAEE, 0x4880F8, 0x101010, 0x1FC3F5, 0x1FC3F5, 0x000000, 0xA0D8F8, 0x268DC6, 0x171808,
    0xFFBFBC, 0x000000, 0x139CAA, 0x139CAA, 0x000000, 0x4A7EB5, 0x2E100A, 0x426A84};

struct TypeRow {
  std::array<int, 4> picture;  // per layer, the picture of its row of the library
  int speeds;                  // 0: 1, 2, 3, 4; 1: 1, 1, 1, 1; kKept
  // Pixels added to the computed tops for types 2 to 13: a for layer 3, b for layer 2, c for layer
  // 1. A positive value lowers the layer, so it overlaps the one it stands on.
  int a, b, c;
  const char* cloud;
  const char* sun;
};

// Type 4 is loaded as type 0; its own row is never used.
constexpr std::array<TypeRow, kTypes> kRows = {{
    {{0, 0, 0, 0}, kKept, 0, 0, 0, "/bg/cl0.png", "/bg/sun0.png"},
    {{1, 1, 1, 1}, kKept, 0, 0, 0, "/bg/cl0.png", "/bg/sun0.png"},
    {{0, 0, 0, 0}, 0, 0, 0, 0, "/bg/cl1.png", "/bg/sun1.png"},
    {{2, 2, 2, 2}, 0, 0, 0, 0, nullptr, nullptr},
    {{3, 3, 3, 3}, 0, 0, 6, 9, nullptr, nullptr},
    {{4, kNone, kNone, 4}, 1, 0, 0, 0, nullptr, nullptr},
    {{5, 5, 5, kNone}, kKept, 0, 0, 12, nullptr, nullptr},
    {{6, 6, 6, 5}, 0, 0, 0, 0, "/bg/cl0.png", nullptr},
    {{7, 7, kNone, kNone}, 0, 0, 0, 0, nullptr, nullptr},
    {{8, 8, 8, 7}, kKept, 6, 10, 16, nullptr, nullptr},
    {{9, kNone, kNone, 8}, 1, 0, 0, 0, nullptr, nullptr},
    {{10, kNone, kNone, 9}, 0, 0, 0, 0, "/bg/cl0.png", nullptr},
    {{11, kNone, kNone, 9}, 0, 0, 0, 0, "/bg/cl0.png", nullptr},
    {{13, 13, kNone, kNone}, kKept, 0, 0, 60, "/bg/cl2.png", nullptr},
    {{14, 14, 14, kNone}, 0, 0, 0, 0, nullptr, nullptr},
    {{15, 15, kNone, kNone}, 0, 0, 0, 0, "/bg/cl2.png", nullptr},
    {{16, 16, 16, kNone}, 0, 0, 0, 0, nullptr, nullptr},
}};

// A missing picture has size 0 and so takes no room in the stacking.
int widthOf(const std::shared_ptr<Image>& img) {
  return img ? img->getWidth() : 0;
}
int heightOf(const std::shared_ptr<Image>& img) {
  return img ? img->getHeight() : 0;
}

// The picture of the library row k at index i, nullptr when it is missing.
std::shared_ptr<Image> library(const GameCanvasState& c, int k, int i) {
  return at(at(c.gameDl, k), i);
}

}  // namespace

void GameCanvas::loadBG(int type) {
  printLine("LoadBG: " + std::to_string(type));
  GameCanvasState& c = st();
  const GameScrState& scr = GameScr::st();
  if (type < 0 || type == 4) type = 0;
  c.typeBg = type;
  const TypeRow* row = type < kTypes ? &kRows[static_cast<size_t>(type)] : nullptr;
  // Speeds are right shifts of the camera position: 1, 2, 3, 4 scroll the layers at 1/2, 1/4, 1/8
  // and 1/16 of its speed. Layer 0, the nearest, moves fastest.
  if (row && row->speeds != kKept)
    c.bgSpeed = row->speeds == 0 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 1, 1, 1};
  // Must stay ahead of the first unchecked use of row: above type 16 row is null, and the range
  // check here throws before it is read.
  c.skyColor = at(kSky, type);
  const int a = row->a, b = row->b, off = row->c;

  // The new state is prepared whole, then published.
  std::vector<std::shared_ptr<Image>> imgBG(4);
  std::vector<int> widths(4, 0);
  std::shared_ptr<Image> cloud, sun;
  if (c.gameDl.empty()) loadBackgroundPieces();  // the first background chosen
  guard("GameCanvas.loadBG", [&] {
    for (int k = 0; k < 4; ++k) {
      int i = row->picture[static_cast<size_t>(k)];
      if (i == kNone) continue;
      imgBG[static_cast<size_t>(k)] = library(c, k, i);
    }
    // The row names no picture for layers 1 and 2; both repeat the picture of layer 0. With layer
    // 2 present gshouseY gets computed, which the placing of layer 3 for this type needs.
    if (type == 10) imgBG[1] = imgBG[2] = library(c, 0, 9);
    if (type == 12) imgBG[3] = library(c, 3, 9);
    // Measured after the replacements above, so the widths match the pictures that are painted.
    for (int k = 0; k < 4; ++k)
      widths[static_cast<size_t>(k)] = widthOf(imgBG[static_cast<size_t>(k)]);
    // These types stand on the bottom of the canvas (h), not of the view (gH). With h = 400 and
    // heights 150 and 120, layer 0 starts at 250 and layer 1 at 130 for type 14, or at 230 for
    // types 15 and 16.
    if (type >= 14) {
      c.bgLayer0y = c.h - heightOf(imgBG[0]);
      c.bgLayer1y = c.bgLayer0y - heightOf(imgBG[1]) + (type == 14 ? 0 : 100);
    }
    bool cloudless = (type == 7 || type == 11 || type == 12) && TileMap::st().mapID == 20;
    if (row->cloud && !cloudless) cloud = loadImage(row->cloud);
    if (row->sun) sun = loadImage(row->sun);
  });
  c.imgBG = std::move(imgBG);
  c.imgBGWidth = std::move(widths);
  c.imgCloud = cloud;
  c.imgSun = sun;

  c.paintBG = true;
  const int gH = scr.gH, gW = scr.gW;
  const int H0 = heightOf(c.imgBG[0]), H1 = heightOf(c.imgBG[1]), H2 = heightOf(c.imgBG[2]),
            H3 = heightOf(c.imgBG[3]);
  const bool L0 = c.imgBG[0] != nullptr, L1 = c.imgBG[1] != nullptr, L2 = c.imgBG[2] != nullptr,
             L3 = c.imgBG[3] != nullptr;
  // Stacks the layers upwards. With gH = 300 and heights 80, 50, 40 and 60 for layers 0 to 3, the
  // tops are 220, 170, 130 and 100: layer 3 stands on layer 1 with a gap of 10. The sky is 141
  // high, reaching 11 pixels behind layer 2. A position whose layer is missing is not assigned
  // here.
  if (L0 && L1 && L2) c.gsskyHeight = gH - (H0 + H1 + H2) + 11;
  if (L0) c.gsgreenField1Y = gH - H0;
  if (L1) c.gsgreenField2Y = c.gsgreenField1Y - H1;
  if (L2) c.gshouseY = c.gsgreenField2Y - H2;
  if (L3) c.gsmountainY = c.gsgreenField2Y - H3 - 10;
  // Stacks again with the row's overlaps. For type 9 and the same heights, layer 0 starts at 220,
  // layer 1 at 220 - 50 + 16 = 186, layer 3 at 186 - 60 + 6 = 132 and layer 2 at 186 - 40 + 10 =
  // 156. The sky ends where layer 3 begins.
  if (type >= 2 && type <= 13) {
    c.bgLayer0y = gH - H0;
    c.bgLayer1y = L1 ? c.bgLayer0y - H1 + off : c.bgLayer0y;
    c.gsmountainY = c.gsskyHeight = L3 ? c.bgLayer1y - H3 + a : c.bgLayer1y;
    if (L2) c.gshouseY = c.bgLayer1y - H2 + b;
    if (type == 2) c.gsskyHeight = c.h;
  }

  const int T = (2 * gH) / 3;
  // How far layer 1 starts above the line at two thirds of the view, 0 when it starts lower. With
  // gH = 300 the line is 200, so a top of 186 gives 14. For types 7 to 12 layers 2 and 3 sink by
  // that much while layers 0 and 1 stay; for types 2 to 6 layer 1 sinks too.
  int d = type >= 2 && type <= 12 ? T - c.bgLayer1y : T - c.gsgreenField2Y;
  if (d < 0) d = 0;
  if (type >= 2 && type <= 6) c.bgLayer1y += d;
  c.gsskyHeight += d;
  c.gsgreenField1Y += d;
  c.gsgreenField2Y += d;
  c.gshouseY += d;
  c.gsmountainY += d;

  c.sunX = 3 * gW / 4;
  // Sun and clouds hang from the final sky height, so this must follow the shift above. cloudX and
  // cloudY need equal lengths, as each pair is one cloud. Each load puts the clouds back at their
  // starting places.
  if (type == 2) {
    const int S = c.gsskyHeight / 3;
    c.sunY = c.gsskyHeight / 5;
    c.cloudX = {gW / 3, 3 * gW / 4, gW / 3 - 15, gW / 15, 2 * gW / 3 + 25};
    c.cloudY = {S - 35, S + 12, S + 12, c.gsskyHeight / 2 + 12, S + 12};
  } else {
    c.sunY = c.gsskyHeight / 3;
    c.cloudX = {gW / 3, 2 * gW / 3};
    c.cloudY = {c.gsskyHeight / 2 - 8, c.gsskyHeight / 2 + 8};
  }

  if (type == 8) c.bgLayer0y = c.bgLayer1y = scr.gH2 - 50;
  // Uses gshouseY after its shift, so layer 3 ends exactly where layer 2 starts.
  if (type == 10 && L3) c.gsmountainY = c.gshouseY - H3;
  if (type == 11 || type == 12) c.gsmountainY = 0;
}

namespace {

// One layer: copies of its picture side by side from x0 = -((cmx >> s) mod w) while x < gW.
// False when the layer's speed or width is missing (painting stops there).
bool layer(mGraphics& g, const GameCanvasState& c, int k, int s, int w, int top) {
  const auto& img = c.imgBG[static_cast<size_t>(k)];
  // No picture is no failure: the caller goes on with the next layer. A width of 0 is one, since
  // the loop below would never advance.
  if (!img) return true;
  if (w <= 0) return false;
  const GameScrState& scr = GameScr::st();
  // Starts at or left of the edge so that no gap shows there: cmx = 100, s = 1 and w = 24 give 50
  // mod 24 = 2, so copies start at -2, 22, 46 and so on.
  for (int x = -imod(scr.cmx >> s, w); x < scr.gW; x += w)
    g.drawImage(img, x, top, Graphics::kTopLeft);
  return true;
}

bool movingLayer(mGraphics& g, const GameCanvasState& c, int k, int top) {
  // Tested before the speeds, so an absent layer does not stop the painting even when no speeds
  // have been set.
  if (!c.imgBG[static_cast<size_t>(k)]) return true;
  if (c.bgSpeed.size() < 4) return false;
  return layer(g, c, k, c.bgSpeed[static_cast<size_t>(k)], c.imgBGWidth[static_cast<size_t>(k)],
               top);
}

void clouds(mGraphics& g, const GameCanvasState& c, size_t count, int raise) {
  if (!c.imgCloud) return;
  for (size_t i = 0; i < count && i < c.cloudX.size() && i < c.cloudY.size(); ++i)
    g.drawImage(c.imgCloud, c.cloudX[i], c.cloudY[i] - raise, Graphics::kCentre);
}

}  // namespace

void GameCanvas::paintBGGameScr(mGraphics& g) {
  guard("GameCanvas.paintBGGameScr", [&] {
    if (CodePhu::paintPlainBackground(g)) return;
    const GameCanvasState& c = st();
    const GameScrState& scr = GameScr::st();
    if (c.isBallEffect) {
      // Two ticks of white in every ten, black for the other eight.
      int t = imod(c.gameTick, 10);
      g.setColor(t == 8 || t == 9 ? 0xFFFFFF : 0x000000);
      g.fillRect(0, 0, scr.gW, scr.gH);
      return;
    }
    if (!c.paintBG || c.imgBG.size() < 4) {
      g.setColor(c.skyColor);
      g.fillRect(0, 0, scr.gW, scr.gH);
      return;
    }
    g.setColor(c.skyColor);
    g.fillRect(0, 0, scr.gW, c.gsskyHeight);
    const int type = c.typeBg;
    // These two types pass their own shifts and repeat widths, so neither bgSpeed nor imgBGWidth
    // matters to them.
    if (type == 0 || type == 1) {
      layer(g, c, 0, 1, 24, c.gsgreenField1Y);
      layer(g, c, 1, 2, 24, c.gsgreenField2Y);
      layer(g, c, 3, 4, 64, c.gsmountainY);
      g.drawImage(c.imgSun, c.sunX, c.sunY, Graphics::kCentre);
      clouds(g, c, 2, 0);
      layer(g, c, 2, 3, 192, c.gshouseY);
    } else if (type >= 2 && type <= 6) {
      g.drawImage(c.imgSun, c.sunX, c.sunY, Graphics::kCentre);
      clouds(g, c, c.cloudX.size(), 0);
      if (type == 2) return;
      // Far to near, each layer covering the one before; the chain ends at the first layer that
      // returns false.
      movingLayer(g, c, 3, c.gsmountainY) && movingLayer(g, c, 2, c.gshouseY) &&
          movingLayer(g, c, 1, c.bgLayer1y) && movingLayer(g, c, 0, c.bgLayer0y);
    } else if (type >= 7 && type <= 16) {
      const int map = TileMap::st().mapID;
      // Fills the whole view, not just down to gsskyHeight, so the sky colour shows wherever the
      // layers leave an opening.
      g.setColor(c.skyColor);
      g.fillRect(0, 0, scr.gW, scr.gH);
      // Types 11 and 12 rest layer 3 on the bottom of the view and ignore the stored gsmountainY.
      int mountain = type == 11 || type == 12 ? scr.gH - heightOf(c.imgBG[3]) : c.gsmountainY;
      if (type != 8 && !movingLayer(g, c, 3, mountain)) return;
      if (type != 8 && type != 11 && type != 12 && map != 45 &&
          !movingLayer(g, c, 2, c.gshouseY + (type == 14 ? 12 : 0)))
        return;
      if (type != 11 && type != 12 && map != 52 && !movingLayer(g, c, 1, c.bgLayer1y)) return;
      // Painted before layer 0, so the dark area shows only where that layer does not cover it,
      // from 20 pixels below its top downwards.
      if (map == 45 || map == 55) {
        g.setColor(0x110000);
        g.fillRect(0, c.bgLayer0y + 20, scr.gW, scr.gH);
      }
      if (!movingLayer(g, c, 0, c.bgLayer0y)) return;
      // Drawn last, so the clouds pass in front of the layers here, unlike in types 0 to 6.
      clouds(g, c, 2, type == 13 || type == 15 ? 130 : 0);
    }
  });
}

void GameCanvas::updateBG() {
  GameCanvasState& c = st();
  if (!c.imgCloud) return;
  const int gW = GameScr::st().gW, cw = c.imgCloud->getWidth();
  for (size_t i = 0; i < c.cloudX.size(); ++i) {
    // Cloud i moves one pixel on ticks divisible by (i + 2) * 8: every 16 for the first, 24 for
    // the second, 32 for the third, so they drift apart.
    if (imod(c.gameTick, (static_cast<int>(i) + 2) * 8) != 0) continue;
    c.cloudX[i] += 1;
    // Wraps once the cloud has wholly left on the right: with gW = 400 and a width of 60, a centre
    // of 431 becomes -30, just outside the left edge.
    if (c.cloudX[i] > gW + cw / 2) c.cloudX[i] = -(cw / 2);
  }
}

}  // namespace qel
