#pragma once
// A small software rasteriser of what a RecordingBatch recorded (one world unit per pixel):
// pixel centres inside a quad take its texture's nearest texel times the quad's colour, blended
// source-over, inside the scissor recorded with the quad. Tests read it like window pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/RecordingBatch.h"

namespace qel::test {

class Raster {
 public:
  Raster(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, 0) {}

  explicit Raster(const RecordingBatch& batch, int w, int h) : Raster(w, h) { paint(batch); }

  void paint(const RecordingBatch& batch) {
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::quad) paintQuad(r);
  }

  // 0xRRGGBBAA; 0 outside.
  uint32_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return px_[static_cast<size_t>(y) * w_ + x];
  }
  bool covered(int x, int y) const { return (at(x, y) & 0xFF) != 0; }
  int coveredCount() const {
    int n = 0;
    for (uint32_t p : px_) n += (p & 0xFF) != 0;
    return n;
  }
  // Bounds of the covered pixels (x0, y0, x1, y1 inclusive); all -1 when none.
  std::vector<int> coveredBounds() const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (covered(x, y))
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return {-1, -1, -1, -1};
    return {x0, y0, x1, y1};
  }

 private:
  static bool bary(const Vertex& a, const Vertex& b, const Vertex& c, float x, float y, float& l1,
                   float& l2, float& l3) {
    float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (d == 0) return false;
    l1 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
    l2 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
    l3 = 1 - l1 - l2;
    const float e = -1e-6f;
    return l1 >= e && l2 >= e && l3 >= e;
  }

  void paintQuad(const Recorded& r) {
    RectF b = r.bounds();
    int x0 = std::max(0, static_cast<int>(std::floor(b.x))),
        y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(b.x + b.w))),
        y1 = std::min(h_ - 1, static_cast<int>(std::ceil(b.y + b.h)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (r.scissor) {
          int gy = h_ - 1 - y;
          const Scissor& s = *r.scissor;
          if (x < s.x || x >= s.x + s.w || gy < s.y || gy >= s.y + s.h) continue;
        }
        float cx = x + 0.5f, cy = y + 0.5f, l1, l2, l3;
        const Vertex *a, *bb, *c;
        if (bary(r.v[0], r.v[1], r.v[2], cx, cy, l1, l2, l3)) {
          a = &r.v[0], bb = &r.v[1], c = &r.v[2];
        } else if (bary(r.v[2], r.v[3], r.v[0], cx, cy, l1, l2, l3)) {
          a = &r.v[2], bb = &r.v[3], c = &r.v[0];
        } else {
          continue;
        }
        float u = l1 * a->u + l2 * bb->u + l3 * c->u, v = l1 * a->v + l2 * bb->v + l3 * c->v;
        int tw = r.texture->width(), th = r.texture->height();
        int tx = std::clamp(static_cast<int>(std::floor(u * tw)), 0, tw - 1);
        int ty = std::clamp(static_cast<int>(std::floor(v * th)), 0, th - 1);
        blend(x, y, r.texture->pixel(tx, ty), r.color);
      }
    }
  }

  void blend(int x, int y, uint32_t texel, const Color& c) {
    float s[4] = {((texel >> 24) & 0xFF) / 255.0f * c.r, ((texel >> 16) & 0xFF) / 255.0f * c.g,
                  ((texel >> 8) & 0xFF) / 255.0f * c.b, (texel & 0xFF) / 255.0f * c.a};
    uint32_t& p = px_[static_cast<size_t>(y) * w_ + x];
    float d[4] = {((p >> 24) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f,
                  ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f};
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
      float v = s[i] * s[3] + d[i] * (1 - s[3]);
      out = (out << 8) | static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    p = out;
  }

  int w_, h_;
  std::vector<uint32_t> px_;
};

}  // namespace qel::test

namespace qel::test {

// The source pixel (u, v) of a w x h region that transform t shows at screen offset (sx, sy)
// from the top-left corner of what it covers.
inline void transformSource(int t, int w, int h, int sx, int sy, int& u, int& v) {
  switch (t) {
    case 0: u = sx, v = sy; break;
    case 1: u = sx, v = h - 1 - sy; break;
    case 2: u = w - 1 - sx, v = sy; break;
    case 3: u = w - 1 - sx, v = h - 1 - sy; break;
    case 4: u = sy, v = sx; break;
    case 5: u = sy, v = h - 1 - sx; break;
    case 6: u = w - 1 - sy, v = sx; break;
    default: u = w - 1 - sy, v = h - 1 - sx; break;
  }
}

}  // namespace qel::test
