#pragma once
// A picture being drawn: premultiplied RGBA floats, shapes given in game pixels and covered at
// the picture's zoom (pixels per game pixel) with 4 x 4 samples per pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct RGBA {
  float r = 0, g = 0, b = 0, a = 0;  // straight alpha
};

// 0xRRGGBB with an alpha.
inline RGBA rgb(uint32_t c, float a = 1) {
  return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, a};
}
inline RGBA mix(RGBA x, RGBA y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}
inline RGBA shade(RGBA c, float f) {  // f < 1 darker, f > 1 lighter
  auto ch = [f](float v) { return f <= 1 ? v * f : v + (1 - v) * (f - 1); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// A deterministic hash of integers to [0, 1).
inline float hash01(int a, int b = 0, int c = 0) {
  uint32_t h = static_cast<uint32_t>(a) * 0x8da6b343u ^ static_cast<uint32_t>(b) * 0xd8163841u ^
               static_cast<uint32_t>(c) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / 16777216.0f;
}

constexpr float kPi = 3.14159265358979f;

class Canvas {
 public:
  // w x h game pixels at the zoom (picture pixels per game pixel).
  Canvas(int w, int h, int zoom);

  int width() const { return w_; }   // game pixels
  int height() const { return h_; }  // game pixels
  int zoom() const { return z_; }
  int pixelWidth() const { return pw_; }
  int pixelHeight() const { return ph_; }

  // Covers the pixels whose samples satisfy inside(x, y) (game coordinates) within the bounds,
  // colour taken at the pixel centre.
  template <class In, class Col>
  void paint(float x0, float y0, float x1, float y1, In inside, Col colour);
  template <class In>
  void fill(float x0, float y0, float x1, float y1, In inside, RGBA c) {
    paint(x0, y0, x1, y1, inside, [c](float, float) { return c; });
  }

  void fillRect(float x, float y, float w, float h, RGBA c);
  void gradientRect(float x, float y, float w, float h, RGBA top, RGBA bottom);
  void fillEllipse(float cx, float cy, float rx, float ry, RGBA c);
  void fillRoundRect(float x, float y, float w, float h, float r, RGBA c);
  // An outline of the given thickness inside the rounded rectangle.
  void strokeRoundRect(float x, float y, float w, float h, float r, float t, RGBA c);
  void fillPolygon(const std::vector<std::pair<float, float>>& pts, RGBA c);
  // A line of the given thickness.
  void line(float x0, float y0, float x1, float y1, float t, RGBA c);

  // One picture pixel, source over.
  void blendPixel(int px, int py, RGBA c, float coverage);
  RGBA pixel(int px, int py) const;
  void setPixel(int px, int py, RGBA c);

  // Mirrors the picture left to right (for mirrored frames).
  void mirror();
  // RGBA8 bytes, rows from the top.
  std::vector<uint8_t> bytes() const;

 private:
  int w_, h_, z_, pw_, ph_;
  std::vector<RGBA> px_;  // premultiplied
};

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);
// Writes the canvas as a PNG file, making its folder.
void save(const Canvas& c, const std::string& path);

template <class In, class Col>
void Canvas::paint(float x0, float y0, float x1, float y1, In inside, Col colour) {
  int px0 = std::max(0, static_cast<int>(std::floor(x0 * z_)));
  int py0 = std::max(0, static_cast<int>(std::floor(y0 * z_)));
  int px1 = std::min(pw_ - 1, static_cast<int>(std::ceil(x1 * z_)));
  int py1 = std::min(ph_ - 1, static_cast<int>(std::ceil(y1 * z_)));
  const float inv = 1.0f / z_;
  for (int py = py0; py <= py1; ++py) {
    for (int px = px0; px <= px1; ++px) {
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          n += inside((px + (sx + 0.5f) / 4) * inv, (py + (sy + 0.5f) / 4) * inv) ? 1 : 0;
      if (n == 0) continue;
      blendPixel(px, py, colour((px + 0.5f) * inv, (py + 0.5f) * inv), n / 16.0f);
    }
  }
}

}  // namespace artgen
