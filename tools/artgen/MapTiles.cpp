// Map art: the tile strips of the four tile sets (each tile drawn from its flags), their mini
// strips of main colours, the single tiles of the larger zoom levels, the water pictures and the
// mini-map frame.
#include <string>

#include "Artgen.h"
#include "Canvas.h"
#include "world/TileSetTables.h"

namespace artgen {

namespace {

namespace ts = qel::tileset;

struct Palette {
  uint32_t grass, earth, rock, leaf, sky;
};
// Tile sets 1 to 4: meadow, forest, desert rock, snowy river land.
constexpr Palette kPalettes[] = {{},
                                 {0x5DAA3C, 0x8A5A2E, 0x6E6A64, 0x3F8A2C, 0x9CC4DC},
                                 {0x3E8E3A, 0x6E4526, 0x5A5650, 0x2E6E2A, 0x8EB4C8},
                                 {0xC8A45A, 0xA0703C, 0x8C7A62, 0x7A8A3A, 0xC8B898},
                                 {0xE8F0F4, 0x7A6048, 0x707880, 0x4E7A5A, 0xA8C4D8}};

// The main colour of a tile, as the mini-map shows it.
RGBA mainColour(int set, int32_t f) {
  const Palette& p = kPalettes[set];
  if (f & (0x20 | 0x40 | 0x800 | 0x1000)) return rgb(0x3C7CC8, f & 0x20 ? 0.9f : 0.75f);
  if (f & 0x100) return rgb(p.leaf, 0.8f);
  if (f & 0x2) return rgb(p.grass);
  if (f & (0x4 | 0x8 | 0x2000 | 0x4000)) return rgb(p.rock);
  if (f & 0x10) return rgb(shadeHex(p.sky), 0.6f);
  return rgb(p.earth, 0.55f);
}

// Tile `tile` of `set` at (0, oy): its look follows its flags.
void tile(Canvas& c, int set, int tile, float oy) {
  const Palette& p = kPalettes[set];
  const int32_t f = ts::bitsOf(set, tile);
  const RGBA earth = rgb(p.earth), rock = rgb(p.rock);
  auto speckle = [&](RGBA base, float amount) {
    for (int k = 0; k < 6; ++k) {
      float x = 2 + 20 * hash01(set, tile, k), y = oy + 2 + 20 * hash01(tile, k, set);
      c.fillEllipse(x, y, 1.2f, 0.9f, shade(base, 1 - amount));
    }
  };
  if (f & 0x20) {  // waterfall
    c.fillRect(0, oy, 24, 24, rgb(0x4A8ED8, 0.85f));
    for (int k = 0; k < 5; ++k) c.fillRect(2.0f + 5 * k, oy, 1.5f, 24, rgb(0xD8ECFF, 0.7f));
    return;
  }
  if (f & (0x40 | 0x800 | 0x1000)) {  // water: translucent, a bright line at a water top
    c.gradientRect(0, oy, 24, 24, rgb(0x4C8CD8, 0.55f), rgb(0x1E4C9A, 0.7f));
    if (f & 0x1000) c.fillRect(0, oy, 24, 2, rgb(0xCFE8FF, 0.8f));
    if (f & 0x2) c.fillRect(0, oy, 24, 4, rgb(p.grass, 0.9f));
    return;
  }
  if (f & 0x100) {  // front foliage
    for (int k = 0; k < 7; ++k) {
      float x = 3 + 18 * hash01(tile, k, 7), y = oy + 3 + 18 * hash01(k, tile, 7);
      c.fillEllipse(x, y, 4.5f, 3.5f, shade(rgb(p.leaf, 0.85f), 0.8f + 0.4f * hash01(k, set)));
    }
    return;
  }
  if (f & 0x10) {  // parallax backdrop: a far hill
    c.fillPolygon(
        {{0, oy + 24}, {0, oy + 14}, {8, oy + 6}, {16, oy + 10}, {24, oy + 4}, {24, oy + 24}},
        rgb(shadeHex(p.sky), 0.7f));
    return;
  }
  if (f & 0x2) {  // ground: earth under a grass top
    c.fillRect(0, oy, 24, 24, earth);
    speckle(earth, 0.25f);
    c.fillRect(0, oy, 24, 5, rgb(p.grass));
    c.fillRect(0, oy + 5, 24, 1.5f, shade(rgb(p.grass), 0.7f));
    if (f & 0x400) {  // pressed plate
      c.fillRoundRect(3, oy + 1, 18, 4, 1.5f, rgb(0xB0A890));
      c.fillRect(3, oy + 4, 18, 1, rgb(0x5A5448));
    }
    if (f & 0x4) c.gradientRect(18, oy, 6, 24, shade(earth, 1), shade(earth, 0.6f));
    if (f & 0x8) c.gradientRect(0, oy, 6, 24, shade(earth, 0.6f), shade(earth, 1));
    return;
  }
  if (f & (0x4 | 0x8 | 0x2000 | 0x4000)) {  // walls, ceilings and solid blocks
    c.fillRect(0, oy, 24, 24, rock);
    c.strokeRoundRect(0.5f, oy + 0.5f, 23, 23, 2, 1, shade(rock, 0.7f));
    if (f & 0x4) c.fillRect(20, oy, 4, 24, shade(rock, 0.75f));
    if (f & 0x8) c.fillRect(0, oy, 4, 24, shade(rock, 0.75f));
    if (f & 0x2000) c.fillRect(0, oy + 20, 24, 4, shade(rock, 0.6f));
    return;
  }
  // Unlisted tiles: a quiet earth backdrop.
  c.fillRect(0, oy, 24, 24, shade(earth, 0.75f));
  speckle(shade(earth, 0.75f), 0.15f);
}

// Four frames of falling water (the top of a fall starts with a curl).
void waterfall(const Context& ctx, int z, bool top) {
  Canvas c(24, 96, z);
  for (int f = 0; f < 4; ++f) {
    const float oy = 24.0f * f;
    c.fillRect(0, oy, 24, 24, rgb(0x4A8ED8, 0.85f));
    for (int k = 0; k < 5; ++k) {
      const float x = 2.0f + 5 * k, s = static_cast<float>((f * 6 + k * 5) % 24);
      c.fillRect(x, oy + s, 1.5f, 8, rgb(0xD8ECFF, 0.75f));
      if (s > 16) c.fillRect(x, oy, 1.5f, s - 16, rgb(0xD8ECFF, 0.75f));
    }
    if (top) c.fillEllipse(12, oy + 3, 12, 4, rgb(0xE8F4FF, 0.8f));
  }
  save(c, zoomPath(ctx, z, top ? "t/twtf.png" : "t/wtf.png"));
}

// Two frames of a water surface and a row to spare (24 x 49).
void surface(const Context& ctx, int z, const std::string& rel, uint32_t colour) {
  Canvas c(24, 49, z);
  for (int f = 0; f < 2; ++f) {
    const float oy = 24.0f * f;
    c.fillRect(0, oy + 2, 24, 22, rgb(colour, 0.35f));
    for (int k = 0; k < 3; ++k)
      c.fillEllipse(4.0f + 8 * k + 4 * f, oy + 2, 3.5f, 1.2f, rgb(0xE8F4FF, 0.85f));
  }
  save(c, zoomPath(ctx, z, rel));
}

}  // namespace

uint32_t shadeHex(uint32_t c) {
  return ((c >> 1) & 0x7F7F7F) + 0x303030;
}

void makeMapTiles(const Context& ctx) {
  for (int z : kZooms) {
    for (int set = 1; set <= 4; ++set) {
      const int n = kTileCounts[set];
      Canvas strip(24, 24 * n, z), mini(2, 2 * n, z);
      for (int k = 1; k <= n; ++k) {
        tile(strip, set, k, 24.0f * (k - 1));
        mini.fillRect(0, 2.0f * (k - 1), 2, 2, mainColour(set, ts::bitsOf(set, k)));
        if (z >= 2) {
          Canvas one(24, 24, z);
          tile(one, set, k, 0);
          save(one,
               zoomPath(ctx, z, "t/tile" + std::to_string(set) + "/" + std::to_string(k) + ".png"));
        }
      }
      save(strip, zoomPath(ctx, z, "t/" + std::to_string(set) + ".png"));
      save(mini, zoomPath(ctx, z, "t/mini_" + std::to_string(set) + ".png"));
    }
    waterfall(ctx, z, false);
    waterfall(ctx, z, true);
    surface(ctx, z, "t/wts.png", 0x4C8CD8);
    surface(ctx, z, "t/wts1.png", 0x5AA0C0);
    Canvas leaf(24, 24, z);
    for (int k = 0; k < 5; ++k)
      leaf.fillEllipse(4 + 16 * hash01(k, 3), 4 + 16 * hash01(3, k), 3, 1.5f, rgb(0x3E8A3A, 0.6f));
    save(leaf, zoomPath(ctx, z, "t/uwt.png"));
    // The mini-map frame, drawn one pixel left of the touch layout's 60 x 42 map, over the map's
    // panel (62 x 42 from there) and its outline: a gilded edge with a clear middle.
    Canvas frame(63, 43, z);
    frame.strokeRoundRect(0, 0, 63, 43, 3, 2, rgb(0xC8A048));
    frame.strokeRoundRect(1.5f, 1.5f, 60, 40, 2, 0.8f, rgb(0x6E5220));
    save(frame, zoomPath(ctx, z, "hd/mapborder.png"));
  }
}

}  // namespace artgen
