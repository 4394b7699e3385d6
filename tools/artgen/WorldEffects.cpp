// Effect art of the world: the dart head and the trail sprites of darts and characters, and the
// falling flags and snow of the map weather. Every picture is a column of equal frames.
#include <cmath>
#include <string>

#include "Artgen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// A glowing ball: a soft halo, the ball and a white core.
void orb(Canvas& c, float cx, float cy, float r, uint32_t glow, uint32_t body, float alpha = 1) {
  c.fillEllipse(cx, cy, r, r, rgb(glow, 0.35f * alpha));
  c.fillEllipse(cx, cy, r * 0.72f, r * 0.72f, rgb(body, 0.9f * alpha));
  c.fillEllipse(cx - r * 0.15f, cy - r * 0.15f, r * 0.38f, r * 0.38f, rgb(0xFFFFF0, alpha));
}

// Dart head, three 31 x 23 frames: a spear of light with a glowing butt, pointing straight
// right, half-way up, and diagonally up. The butt ball sits in the top-left corner of frame 0,
// which the smaller darts draw alone (14 x 14 and 8 x 8).
void dartHead(const Context& ctx, int z) {
  Canvas c(31, 69, z);
  const float angles[] = {0, kPi / 8, kPi / 4};
  const float butts[][2] = {{6.5f, 6.5f}, {6.5f, 13.5f}, {6.5f, 17.0f}};
  for (int f = 0; f < 3; ++f) {
    const float oy = 23.0f * f, a = angles[f];
    const float bx = butts[f][0], by = oy + butts[f][1];
    const float ux = std::cos(a), uy = -std::sin(a), len = f == 2 ? 21.0f : 23.5f;
    const float tx = bx + ux * len, ty = by + uy * len;
    c.line(bx, by, tx - ux * 4, ty - uy * 4, 2.6f, rgb(0xFF9A2E, 0.55f));
    c.line(bx, by, tx - ux * 4, ty - uy * 4, 1.2f, rgb(0xFFE28A));
    const float px = -uy, py = ux;  // across the spear
    c.fillPolygon({{tx, ty},
                   {tx - ux * 6 + px * 2.6f, ty - uy * 6 + py * 2.6f},
                   {tx - ux * 4.5f, ty - uy * 4.5f},
                   {tx - ux * 6 - px * 2.6f, ty - uy * 6 - py * 2.6f}},
                  rgb(0xE8452A));
    orb(c, bx, by, 6.0f, 0xFF7A1A, 0xFFB23C);
  }
  save(c, zoomPath(ctx, z, "eff/g132.png"));
}

// A trail puff of `frames` frames of w x h: a spark shrinking and fading with a few embers.
void trail(const Context& ctx, int z, const std::string& rel, int w, int h, int frames,
           uint32_t glow, uint32_t body) {
  Canvas c(w, h * frames, z);
  for (int f = 0; f < frames; ++f) {
    const float t = static_cast<float>(f) / frames, oy = static_cast<float>(h * f);
    const float cx = w / 2.0f, cy = oy + h / 2.0f, r = std::min(w, h) * (0.42f - 0.22f * t);
    orb(c, cx, cy, r, glow, body, 1.0f - 0.6f * t);
    for (int k = 0; k < 3; ++k) {
      const float ea = 2 * kPi * (k / 3.0f + 0.17f * f), er = r + 1.0f + t * std::min(w, h) * 0.25f;
      c.fillEllipse(cx + er * std::cos(ea), cy + er * std::sin(ea), 0.7f, 0.7f,
                    rgb(body, 0.8f - 0.5f * t));
    }
  }
  save(c, zoomPath(ctx, z, rel));
}

// The eye glint of characters: six 3 x 3 frames, a dot that brightens and fades.
void glint(const Context& ctx, int z) {
  Canvas c(3, 18, z);
  const float level[] = {0.35f, 0.7f, 1.0f, 1.0f, 0.7f, 0.35f};
  for (int f = 0; f < 6; ++f) {
    c.fillEllipse(1.5f, 3.0f * f + 1.5f, 1.5f, 1.5f, rgb(0x9FE8FF, 0.5f * level[f]));
    c.fillEllipse(1.5f, 3.0f * f + 1.5f, 0.8f, 0.8f, rgb(0xFFFFFF, level[f]));
  }
  save(c, zoomPath(ctx, z, "hd/mat.png"));
}

// The fire trail of characters: six 20 x 20 frames of a flame standing on the bottom edge,
// flickering and dying down.
void flame(const Context& ctx, int z) {
  Canvas c(20, 120, z);
  for (int f = 0; f < 6; ++f) {
    const float base = 20.0f * f + 19.5f, size = 1.0f - 0.13f * f, sway = (f % 2 ? 1.2f : -1.2f);
    auto tongue = [&](float hgt, float wid, uint32_t col, float alpha) {
      c.fillPolygon({{10 - wid, base},
                     {10 - wid * 0.9f, base - hgt * 0.45f},
                     {10 + sway, base - hgt},
                     {10 + wid * 0.9f, base - hgt * 0.45f},
                     {10 + wid, base}},
                    rgb(col, alpha));
    };
    tongue(17 * size, 7 * size, 0xD8341C, 0.85f);
    tongue(12 * size, 5 * size, 0xFF8A1E, 0.95f);
    tongue(7 * size, 3 * size, 0xFFE36A, 1.0f);
  }
  save(c, zoomPath(ctx, z, "hd/lua.png"));
}

// Falling flags: four 16 x 10 frames of a small two-coloured pennant waving.
void flags(const Context& ctx, int z) {
  Canvas c(16, 40, z);
  for (int f = 0; f < 4; ++f) {
    const float oy = 10.0f * f, phase = kPi / 2 * f;
    c.line(1.5f, oy + 0.5f, 1.5f, oy + 9.5f, 1.0f, rgb(0x6B4A2B));
    c.paint(
        2, oy, 16, oy + 10,
        [&](float x, float y) {
          float t = (x - 2) / 13.5f, wave = 1.2f * std::sin(phase + t * 2 * kPi) * t;
          float top = oy + 1 + wave + 1.5f * t, bottom = oy + 8 + wave - 1.5f * t;
          return x >= 2 && x <= 15.5f && y >= top && y <= bottom;
        },
        [&](float x, float y) {
          float t = (x - 2) / 13.5f, wave = 1.2f * std::sin(phase + t * 2 * kPi) * t;
          float mid = oy + 4.5f + wave;
          RGBA red = rgb(0xD9302B), yellow = rgb(0xF6CF3A);
          RGBA base = std::abs(y - mid) < 1.0f ? yellow : red;
          return shade(base, 0.85f + 0.25f * std::cos(phase + t * 2 * kPi));
        });
  }
  save(c, zoomPath(ctx, z, "u/cobay.png"));
}

// Snow: three 5 x 5 flakes by depth, a dot, a small flake and a six-armed one.
void snow(const Context& ctx, int z) {
  Canvas c(5, 15, z);
  c.fillEllipse(2.5f, 2.5f, 0.8f, 0.8f, rgb(0xFFFFFF, 0.8f));
  c.fillEllipse(2.5f, 7.5f, 1.5f, 1.5f, rgb(0xEAF4FF, 0.9f));
  c.fillEllipse(2.5f, 7.5f, 0.8f, 0.8f, rgb(0xFFFFFF));
  for (int k = 0; k < 3; ++k) {
    const float a = kPi / 3 * k;
    c.line(2.5f - 2.2f * std::cos(a), 12.5f - 2.2f * std::sin(a), 2.5f + 2.2f * std::cos(a),
           12.5f + 2.2f * std::sin(a), 0.7f, rgb(0xFFFFFF));
  }
  c.fillEllipse(2.5f, 12.5f, 0.9f, 0.9f, rgb(0xFFFFFF));
  save(c, zoomPath(ctx, z, "u/tuyet.png"));
}

}  // namespace

void makeWorldEffects(const Context& ctx) {
  for (int z : kZooms) {
    dartHead(ctx, z);
    trail(ctx, z, "eff/g9.png", 14, 15, 4, 0xFF6A1A, 0xFFB040);
    trail(ctx, z, "eff/g10.png", 8, 8, 4, 0x3A8CFF, 0xA9D4FF);
    trail(ctx, z, "eff/g6.png", 8, 8, 4, 0x2FB34A, 0xA8F0A0);
    trail(ctx, z, "eff/g99.png", 14, 14, 4, 0x9A3AE0, 0xD9A8FF);
    glint(ctx, z);
    flame(ctx, z);
    flags(ctx, z);
    snow(ctx, z);
  }
}

}  // namespace artgen
