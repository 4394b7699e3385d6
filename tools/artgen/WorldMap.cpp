// The world map screen's pictures: the world picture (land around the maps' markers, sea
// between, the roads between linked maps), the marker and the cursor.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "Artgen.h"
#include "Canvas.h"
#include "ui/MapScr_markers.h"
#include "world/TileMap.h"

namespace artgen {

namespace {

namespace wm = qel::worldmap;

// A marker's place on the picture: the screen puts the picture's left edge one pixel left of
// the table's origin.
std::pair<float, float> place(int id) {
  return {wm::kX[static_cast<size_t>(id)] + 1.0f,
          static_cast<float>(wm::kY[static_cast<size_t>(id)])};
}
// Maps with a place of their own (56 and 73 sit in the corner like the placeholder).
bool drawn(int id) {
  return wm::inTable(id) &&
         (wm::kX[static_cast<size_t>(id)] > 3 || wm::kY[static_cast<size_t>(id)] > 3);
}

float segmentDistance(float x, float y, std::pair<float, float> a, std::pair<float, float> b) {
  const float vx = b.first - a.first, vy = b.second - a.second;
  const float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? ((x - a.first) * vx + (y - a.second) * vy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - a.first - t * vx, y - a.second - t * vy);
}

// Smooth value noise in [0, 1) on a grid of `cell` pixels.
float noise(float x, float y, float cell, int seed) {
  const float gx = x / cell, gy = y / cell;
  const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  const float fx = smooth(gx - ix), fy = smooth(gy - iy);
  const float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
  const float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// The roads: links of the map graph between two drawn maps. Links longer than 60 pixels are
// the towns' travel menus, not roads, and are left out.
std::vector<std::pair<int, int>> roads() {
  std::set<std::pair<int, int>> out;
  const auto& graph = qel::TileMap::mapGraph();
  for (int a = 0; a < static_cast<int>(graph.size()); ++a) {
    for (int b : graph[static_cast<size_t>(a)]) {
      if (!drawn(a) || !drawn(b) || a == b) continue;
      auto [ax, ay] = place(a);
      auto [bx, by] = place(b);
      if (std::hypot(ax - bx, ay - by) > 60) continue;
      out.insert({std::min(a, b), std::max(a, b)});
    }
  }
  return {out.begin(), out.end()};
}

// How far inside the land a point lies (negative: in the sea), in pixels.
float landField(float x, float y, const std::vector<std::pair<int, int>>& links) {
  float f = -40;
  for (int id = 0; id < wm::kMarkers; ++id) {
    if (!drawn(id)) continue;
    auto [mx, my] = place(id);
    const float r = 17 + 8 * hash01(id, 7);
    f = std::max(f, r - std::hypot(x - mx, y - my));
  }
  for (const auto& [a, b] : links) f = std::max(f, 11 - segmentDistance(x, y, place(a), place(b)));
  return f + 10 * (noise(x, y, 28, 1) - 0.5f) + 4 * (noise(x, y, 9, 2) - 0.5f);
}

void worldPicture(const Context& ctx, int z) {
  Canvas c(wm::kPictureW, wm::kPictureH, z);
  const auto links = roads();
  const RGBA deep = rgb(0x2E5E8E), shallow = rgb(0x4F8CBE), sand = rgb(0xD8C890);
  const RGBA grass = rgb(0x7DA05A), forest = rgb(0x5E8446), hills = rgb(0x8E8C62);
  auto cover = [z](float v) { return std::clamp(v * z + 0.5f, 0.0f, 1.0f); };
  for (int py = 0; py < c.pixelHeight(); ++py) {
    for (int px = 0; px < c.pixelWidth(); ++px) {
      const float x = (px + 0.5f) / z, y = (py + 0.5f) / z;
      const float f = landField(x, y, links);
      RGBA sea = mix(deep, shallow, std::clamp((f + 9) / 9, 0.0f, 1.0f));
      RGBA land = mix(grass, forest, std::clamp(noise(x, y, 16, 3) * 1.6f - 0.5f, 0.0f, 1.0f));
      land = mix(land, hills, std::clamp((f - 18) / 12, 0.0f, 0.7f));
      RGBA shore = mix(sand, land, cover(f - 2.2f));
      c.setPixel(px, py, mix(sea, shore, cover(f)));
    }
  }
  // A few ripples on the open sea.
  for (int k = 0; k < 90; ++k) {
    const float x = 4 + 319 * hash01(k, 11), y = 4 + 293 * hash01(11, k);
    if (landField(x, y, links) < -8) c.line(x - 3, y, x + 3, y, 0.6f, rgb(0xA8CCE8, 0.35f));
  }
  for (const auto& [a, b] : links) {
    auto [ax, ay] = place(a);
    auto [bx, by] = place(b);
    c.line(ax, ay, bx, by, 1.4f, rgb(0xF2E4C0, 0.4f));
  }
  save(c, zoomPath(ctx, z, "wm.png"));
}

// The marker: a red cross with a dark rim (16 x 16).
void marker(const Context& ctx, int z) {
  Canvas c(16, 16, z);
  for (auto [t, colour] : {std::pair{4.4f, rgb(0x3A0C08)}, std::pair{2.4f, rgb(0xE8402C)}}) {
    c.line(3.5f, 3.5f, 12.5f, 12.5f, t, colour);
    c.line(12.5f, 3.5f, 3.5f, 12.5f, t, colour);
  }
  c.fillEllipse(8, 8, 1.2f, 1.2f, rgb(0xFFD8C8));
  save(c, zoomPath(ctx, z, "u/x.png"));
}

// The cursor: an arrow whose tip is two pixels in from the left edge (20 x 18).
void pointer(const Context& ctx, int z) {
  Canvas c(20, 18, z);
  const std::vector<std::pair<float, float>> arrow = {
      {2, 0.3f}, {2, 15}, {5.6f, 11.6f}, {8.4f, 17.4f}, {11.2f, 16}, {8.6f, 10.6f}, {13.6f, 10.6f}};
  c.fillPolygon(arrow, rgb(0xFFF0A8));
  for (size_t i = 0; i < arrow.size(); ++i) {
    const auto& a = arrow[i];
    const auto& b = arrow[(i + 1) % arrow.size()];
    c.line(a.first, a.second, b.first, b.second, 1.1f, rgb(0x3A2408));
  }
  save(c, zoomPath(ctx, z, "u/wpt1.png"));
}

}  // namespace

void makeWorldMap(const Context& ctx) {
  for (int z : kZooms) {
    worldPicture(ctx, z);
    marker(ctx, z);
    pointer(ctx, z);
  }
}

}  // namespace artgen
