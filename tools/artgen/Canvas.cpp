/*
 * Draws shapes into a buffer of premultiplied floats and turns it into a PNG. A shape is reduced
 * to a bounding box and an inside test in game coordinates; the sampling in paint turns the test
 * into coverage, and blendPixel lays the colour over what is already there, so later shapes cover
 * earlier ones. The colour is multiplied by alpha on the way in, and pixel and bytes divide it out
 * again. Saving goes through bytes and writePng, and a failed write ends in an exception.
 */
#include "Canvas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <stb/stb_image_write.h>

namespace artgen {

// The buffer starts fully transparent. A 16 x 16 canvas at zoom 2 holds 32 * 32 = 1024 pixels.
Canvas::Canvas(int w, int h, int zoom)
    : w_(w), h_(h), z_(zoom), pw_(w * zoom), ph_(h * zoom), px_(static_cast<size_t>(pw_) * ph_) {}

void Canvas::blendPixel(int px, int py, RGBA c, float coverage) {
  if (px < 0 || py < 0 || px >= pw_ || py >= ph_) return;
  // Alpha and coverage make one weight: alpha 0.5 with 8 of 16 samples inside gives 0.25, so white
  // over an empty pixel stores 0.25 in all four channels.
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  RGBA& d = px_[static_cast<size_t>(py) * pw_ + px];
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

RGBA Canvas::pixel(int px, int py) const {
  const RGBA& d = px_[static_cast<size_t>(py) * pw_ + px];
  if (d.a <= 0) return {};
  return {d.r / d.a, d.g / d.a, d.b / d.a, d.a};
}

// Replaces the pixel instead of blending, so a transparent colour erases what was there.
void Canvas::setPixel(int px, int py, RGBA c) {
  if (px < 0 || py < 0 || px >= pw_ || py >= ph_) return;
  px_[static_cast<size_t>(py) * pw_ + px] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::fillRect(float x, float y, float w, float h, RGBA c) {
  fill(
      x, y, x + w, y + h,
      [=](float sx, float sy) { return sx >= x && sx < x + w && sy >= y && sy < y + h; }, c);
}

void Canvas::gradientRect(float x, float y, float w, float h, RGBA top, RGBA bottom) {
  paint(
      x, y, x + w, y + h,
      [=](float sx, float sy) { return sx >= x && sx < x + w && sy >= y && sy < y + h; },
      [=](float, float sy) { return mix(top, bottom, std::clamp((sy - y) / h, 0.0f, 1.0f)); });
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, RGBA c) {
  fill(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
      },
      c);
}

static bool inRoundRect(float x, float y, float w, float h, float r, float sx, float sy) {
  if (sx < x || sy < y || sx >= x + w || sy >= y + h) return false;
  // The nearest point of the rectangle shrunk by r: near a corner it is the centre of the corner's
  // arc, elsewhere the distance is at most r and the test passes. r must not exceed half of either
  // side, since std::clamp needs ordered bounds.
  float cx = std::clamp(sx, x + r, x + w - r), cy = std::clamp(sy, y + r, y + h - r);
  float dx = sx - cx, dy = sy - cy;
  return dx * dx + dy * dy <= r * r;
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float r, RGBA c) {
  fill(
      x, y, x + w, y + h, [=](float sx, float sy) { return inRoundRect(x, y, w, h, r, sx, sy); },
      c);
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float r, float t, RGBA c) {
  float ri = std::max(0.0f, r - t);
  fill(
      x, y, x + w, y + h,
      [=](float sx, float sy) {
        return inRoundRect(x, y, w, h, r, sx, sy) &&
               !inRoundRect(x + t, y + t, w - 2 * t, h - 2 * t, ri, sx, sy);
      },
      c);
}

void Canvas::fillPolygon(const std::vector<std::pair<float, float>>& pts, RGBA c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
    y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
  }
  fill(
      x0, y0, x1, y1,
      [&](float sx, float sy) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          auto [xi, yi] = pts[i];
          auto [xj, yj] = pts[j];
          // Even-odd rule: each edge that a ray to the right crosses flips the state. The first
          // half of the test also rules out horizontal edges, so yj - yi is not zero when it
          // divides.
          if ((yi > sy) != (yj > sy) && sx < (xj - xi) * (sy - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      },
      c);
}

void Canvas::line(float x0, float y0, float x1, float y1, float t, RGBA c) {
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  float r = t / 2;
  fill(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [=](float sx, float sy) {
        // The closest point on the segment, clamped to its ends, which gives round caps. When both
        // ends coincide u stays 0 and the line becomes a dot.
        float u = len2 > 0 ? std::clamp(((sx - x0) * dx + (sy - y0) * dy) / len2, 0.0f, 1.0f) : 0;
        float ex = x0 + u * dx - sx, ey = y0 + u * dy - sy;
        return ex * ex + ey * ey <= r * r;
      },
      c);
}

void Canvas::mirror() {
  for (int y = 0; y < ph_; ++y)
    std::reverse(px_.begin() + static_cast<long>(y) * pw_,
                 px_.begin() + static_cast<long>(y + 1) * pw_);
}

std::vector<uint8_t> Canvas::bytes() const {
  std::vector<uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    const RGBA& d = px_[i];
    float a = std::clamp(d.a, 0.0f, 1.0f);
    uint8_t a8 = static_cast<uint8_t>(std::lround(a * 255));
    auto ch = [&](float v) {
      // An alpha that rounds to 0 gives black, which also avoids dividing by a zero alpha.
      if (a8 == 0) return uint8_t{0};
      return static_cast<uint8_t>(std::lround(std::clamp(v / a, 0.0f, 1.0f) * 255));
    };
    out[i * 4] = ch(d.r);
    out[i * 4 + 1] = ch(d.g);
    out[i * 4 + 2] = ch(d.b);
    out[i * 4 + 3] = a8;
  }
  return out;
}

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<char> png;
  auto sink = [](void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(ctx);
    out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
  };
  // The picture is encoded in memory first, so a failed encoding leaves an existing file
  // untouched.
  if (!stbi_write_png_to_func(sink, &png, w, h, 4, rgba.data(), w * 4)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

void save(const Canvas& c, const std::string& path) {
  if (!writePng(path, c.pixelWidth(), c.pixelHeight(), c.bytes()))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen
