// Small animations: dust puffs, water-splash frames, the busy spinner and the glow frames of
// highly upgraded items.
#include <string>

#include "Artgen.h"
#include "Canvas.h"

namespace artgen {

namespace {

// Dust: a puff of three balls growing and fading over five frames; row 1 is row 0 mirrored.
void dust(const Context& ctx, int z) {
  for (int f = 0; f < 5; ++f) {
    Canvas c(16, 16, z);
    // t runs from 0 to 1 over the frames: alpha falls from 0.85 to 0.2 while the radius grows from
    // 2.5 to 5.5.
    float t = f / 4.0f, a = 0.85f - 0.65f * t, r = 2.5f + 3.0f * t;
    RGBA base = rgb(0xCDBE9C, a), light = rgb(0xF0E6CE, a);
    c.fillEllipse(5 + 1.5f * t, 11 - 2 * t, r, r * 0.85f, base);
    c.fillEllipse(10 - 1.0f * t, 10 - 3 * t, r * 0.8f, r * 0.7f, base);
    c.fillEllipse(7, 8 - 3 * t, r * 0.7f, r * 0.65f, light);
    save(c, zoomPath(ctx, z, "e/d0" + std::to_string(f) + ".png"));
    // Mirrors the canvas in place, so the unmirrored frame has to be saved before this.
    c.mirror();
    save(c, zoomPath(ctx, z, "e/d1" + std::to_string(f) + ".png"));
  }
}

void waterSplash(const Context& ctx, int z) {
  for (int f = 0; f < 3; ++f) {
    Canvas c(24, 16, z);
    float t = (f + 1) / 3.0f;
    RGBA water = rgb(0x9ED8FF, 0.9f - 0.25f * f), foam = rgb(0xFFFFFF, 0.85f - 0.25f * f);
    c.fillEllipse(12, 14.5f, 4 + 6 * t, 1.5f, water);
    for (int k = -2; k <= 2; ++k) {
      // The middle jet is the highest and the outer ones lean out. In frame 0, t is 1/3, so k = 0
      // rises about 9.3 and k = 2 rises about 4.7 at 6.7 to the side.
      float dx = k * (2.5f + 2.5f * t), h = (4 - std::abs(k)) * (1.5f + 2.5f * t);
      c.fillEllipse(12 + dx, 14 - h, 1.2f, 1.6f, foam);
      c.line(12 + dx * 0.5f, 14, 12 + dx, 14 - h, 0.9f, water);
    }
    save(c, zoomPath(ctx, z, "e/w" + std::to_string(f) + ".png"));
  }
}

// A four-pointed star turned by 30 degrees per frame, three 16 x 16 frames in one column.
void spinner(const Context& ctx, int z) {
  Canvas c(16, 48, z);
  for (int f = 0; f < 3; ++f) {
    // The star looks the same after a quarter turn, so frames at 0, 30 and 60 degrees loop without
    // a jump: a fourth at 90 would repeat the first.
    float cx = 8, cy = 8 + 16.0f * f, a0 = f * kPi / 6;
    std::vector<std::pair<float, float>> star;
    for (int k = 0; k < 8; ++k) {
      float a = a0 + k * kPi / 4, r = k % 2 == 0 ? 7.5f : 2.6f;
      star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.fillPolygon(star, rgb(0x2A2A34));
    std::vector<std::pair<float, float>> inner;
    // Shrinking the points towards the centre leaves the dark star showing as a rim; the tips go
    // from 7.5 to 5.85.
    for (auto [x, y] : star) inner.push_back({cx + (x - cx) * 0.78f, cy + (y - cy) * 0.78f});
    c.fillPolygon(inner, rgb(0xB8C2D0));
    c.fillEllipse(cx, cy, 1.6f, 1.6f, rgb(0x2A2A34));
  }
  save(c, zoomPath(ctx, z, "u/f.png"));
}

// Glow frames of the item cell (tinted when drawn): a soft ring with sparkles that travel round.
void glow(const Context& ctx, int z, int id, int frame, int frames, int style) {
  Canvas c(32, 32, z);
  // The frame stays below the frame count, so the last frame stops one step short of a full turn
  // and leads back into the first.
  const float phase = 2 * kPi * frame / frames;
  c.paint(
      0, 0, 32, 32, [](float, float) { return true; },
      [&](float x, float y) {
        float d = std::hypot(x - 16, y - 16);
        float ring = std::exp(-(d - 12) * (d - 12) / (style == 1 ? 6.0f : 4.0f));
        // The pulse varies between 0.5 and 1. The angle's factor must be a whole number, or the
        // ring would show a seam where atan2 jumps from pi to -pi. Its bright spots move against
        // the sparkles, as phase is added to the angle here.
        float pulse = 0.75f + 0.25f * std::cos(phase + std::atan2(y - 16, x - 16) * (style + 1));
        return RGBA{1, 1, 1, std::clamp(ring * pulse * 0.8f, 0.0f, 1.0f)};
      });
  int sparks = 3 + style;
  for (int k = 0; k < sparks; ++k) {
    float a = phase + 2 * kPi * k / sparks, r = 12;
    float x = 16 + r * std::cos(a), y = 16 + r * std::sin(a), s = 2.2f + 0.6f * (k % 2);
    // Two thin diamonds, one upright and one lying, cross to make a sparkle.
    c.fillPolygon({{x, y - s * 1.6f}, {x + s * 0.35f, y}, {x, y + s * 1.6f}, {x - s * 0.35f, y}},
                  rgb(0xFFFFFF));
    c.fillPolygon({{x - s * 1.6f, y}, {x, y + s * 0.35f}, {x + s * 1.6f, y}, {x, y - s * 0.35f}},
                  rgb(0xFFFFFF));
  }
  save(c, zoomPath(ctx, z, "Small" + std::to_string(id) + ".png"));
}

}  // namespace

void makeEffects(const Context& ctx) {
  for (int z : kZooms) {
    dust(ctx, z);
    waterSplash(ctx, z);
    spinner(ctx, z);
    // The frame count passed to glow must match the loop's bound, or the sparkles would not close
    // their round.
    for (int i = 0; i < 8; ++i) glow(ctx, z, 15200 + i, i, 8, 0);
    for (int i = 0; i < 10; ++i) glow(ctx, z, 15100 + i, i, 10, 1);
    for (int i = 0; i < 8; ++i) glow(ctx, z, 15300 + i, i, 8, 2);
  }
}

}  // namespace artgen
