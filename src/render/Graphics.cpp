/*
 * Turns drawing calls in whole-number coordinates into textured quads of a SpriteBatch. A call
 * adds the translation, works out a top left corner from the anchor and the transform, and draws
 * inside clipped. Solid shapes stretch a one-texel texture of the current colour, kept in a cache
 * that all Graphics objects share under a mutex. The occluder set by occlude is a rectangle of
 * window pixels that fillRect leaves out of its fills.
 */
#include "render/Graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Text.h"
#include "render/Display.h"

namespace qel {

namespace {

using ColorCache = std::unordered_map<ColorKey, std::shared_ptr<Texture>, ColorKeyHash>;

// Guards the map returned by cacheMap: take it before calling cacheMap and hold it while the
// reference is in use.
std::mutex gCacheMutex;
ColorCache& cacheMap() {
  static ColorCache m;
  return m;
}

// Every NaN becomes one bit pattern, so a colour with a NaN channel finds its own cache entry
// again. The result is 64 bits wide so that ColorKey::of can shift it by 32.
uint64_t channelBits(float v) {
  return std::isnan(v) ? 0x7FC00000u : std::bit_cast<uint32_t>(v);
}

// How a region is turned, mirrored and shifted. The ordinary upright picture has flipY true; false
// mirrors it top to bottom, as transform 1 does.
struct TransformSpec {
  float rotation = 0;
  bool flipX = false, flipY = true;
  int dx = 0, dy = 0;
};

// Rotation, flips and draw-point offset of a transform for a w x h region.
TransformSpec transformSpec(int transform, int w, int h, bool spriteForm) {
  // Turning about the top left corner swings the region out of its box, and dx, dy bring it back.
  // A 30 x 10 region turned by 90 degrees covers x from -10 to 0 and y from 0 to 30, so dx is its
  // height, 10; turned by 180 it needs both its width and its height.
  switch (transform) {
    case 0: return {0, false, true, 0, 0};
    case 1: return {0, false, false, 0, 0};
    case 2: return {0, true, true, 0, 0};
    case 3: return {180, false, true, w, h};
    case 4: return {90, false, false, h, 0};
    case 5: return {90, false, true, h, 0};
    case 6: return {90, true, false, h, 0};
    case 7: return {90, true, true, h, 0};
    default:
      // A number outside 0 to 7 leaves a sprite unturned, but otherwise counts as degrees without
      // its sign: -45 turns by 45. Widening to 64 bits first keeps the negation of the smallest
      // int from overflowing.
      if (spriteForm) return {0, false, true, 0, 0};
      return {static_cast<float>(transform < 0 ? -static_cast<int64_t>(transform) : transform),
              false, true, 0, 0};
  }
}

bool quarterTurn(int transform) {
  return transform >= 4 && transform <= 7;
}

int channelByte(float c) {
  float v = c * 255.0f;
  // Written as a negation so that a NaN gives 0 as well as a negative value; the cast below needs
  // a value in range. Fractions are cut off: 0.5 gives 127.
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<int>(v);
}

}  // namespace

ColorKey ColorKey::of(float r, float g, float b, float a) {
  return ColorKey{channelBits(r) << 32 | channelBits(g), channelBits(b) << 32 | channelBits(a)};
}

size_t ColorKeyHash::operator()(const ColorKey& k) const {
  // Without the multiplication, a colour whose red equals its blue and whose green equals its
  // alpha would hash to the same value as every other such colour.
  return std::hash<uint64_t>()(k.rg * 0x9E3779B97F4A7C15u ^ k.ba);
}

Graphics::Graphics(SpriteBatch* batch) : graphics(batch) {}

void Graphics::setColor(int rgb) {
  // Division by 256 keeps each channel below 1: 0xFF becomes 0.99609375, which channelByte turns
  // into 254.
  r = ((rgb >> 16) & 0xFF) / 256.0f;
  g = ((rgb >> 8) & 0xFF) / 256.0f;
  b = (rgb & 0xFF) / 256.0f;
  a = 1.0f;
}

void Graphics::setColor(const Color& c) {
  r = c.r, g = c.g, b = c.b, a = c.a;
}

void Graphics::setClip(int x, int y, int w, int h) {
  // The translation of this moment is stored with the rectangle, since later calls of translate
  // change translateX and translateY but not the clip.
  clipTX = translateX;
  clipTY = translateY;
  clipX = x, clipY = y, clipW = w, clipH = h;
  isClip = true;
}

void Graphics::translate(int dx, int dy) {
  translateX += dx;
  translateY += dy;
  isTranslate = translateX != 0 || translateY != 0;
}

uint32_t Graphics::colorPixel(float r, float g, float b, float a) {
  return (static_cast<uint32_t>(channelByte(r)) << 24) |
         (static_cast<uint32_t>(channelByte(g)) << 16) |
         (static_cast<uint32_t>(channelByte(b)) << 8) | static_cast<uint32_t>(channelByte(a));
}

// Moves (x, y) from the anchor point to the top left corner of a W x H box, the size as drawn
// after any quarter turn. Halves are whole numbers: a width of 5 centred on x = 100 starts at 98.
void Graphics::anchorPoint(int anchor, int W, int H, int& x, int& y) {
  switch (anchor) {
    case kCentre:
      x -= W / 2;
      y -= H / 2;
      break;
    case kCentreLeft: y -= H / 2; break;
    case kCentreRight:
      x -= W;
      y -= H / 2;
      break;
    case kTopCentre: x -= W / 2; break;
    case kTopRight: x -= W; break;
    case kBottomCentre:
      x -= W / 2;
      y -= H;
      break;
    case kBottomLeft: y -= H; break;
    case kBottomRight:
      x -= W;
      y -= H;
      break;
    default: break;  // kTopLeft, 0 and unrecognised anchors: top left
  }
}

std::shared_ptr<Texture> Graphics::colorTexture() {
  ColorKey key = colorKey();
  // A cached texture that cannot be drawn here is replaced: the new one takes over its key in
  // cache. The caller's shared pointer keeps the texture alive even if the cache does not hold it.
  if (auto t = cachedTexture(key); t && t->drawableHere()) return t;  // else made in this context
  Pixmap p(1, 1);
  p.setPixel(0, 0, colorPixel(r, g, b, a));
  auto t = Texture::picture(p);
  cache(key, t);
  return t;
}

void Graphics::cache(const ColorKey& key, const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  // Takes the evicted references out of the map, so that the flush and the release of the textures
  // run after the mutex is let go.
  std::vector<std::shared_ptr<Texture>> dropped;
  {
    std::lock_guard<std::mutex> lk(gCacheMutex);
    auto& m = cacheMap();
    // A full cache is emptied whole, with no order of age, even when the key is already in it.
    if (m.size() >= kCacheLimit) {
      dropped.reserve(m.size());
      for (auto& [k, t] : m) dropped.push_back(std::move(t));
      m.clear();
    }
  }
  if (!dropped.empty()) {
    // Queued quads may still use the dropped textures: send them before deleting.
    if (graphics && graphics->isDrawing()) graphics->flush();
    dropped.clear();
  }
  int64_t area = int64_t{texture->width()} * texture->height();
  int64_t window = graphics ? int64_t{graphics->windowWidth()} * graphics->windowHeight() : 0;
  // Only a texture with a smaller area than the window is kept; with no batch the window counts as
  // 0 and nothing is cached. The areas are 64-bit so that large sizes do not overflow.
  if (area < window) {
    std::lock_guard<std::mutex> lk(gCacheMutex);
    cacheMap()[key] = texture;
  }
}

size_t Graphics::cachedTextureCount() {
  std::lock_guard<std::mutex> lk(gCacheMutex);
  return cacheMap().size();
}

std::shared_ptr<Texture> Graphics::cachedTexture(const ColorKey& key) {
  std::lock_guard<std::mutex> lk(gCacheMutex);
  auto& m = cacheMap();
  auto it = m.find(key);
  // The pointer is copied under the lock, so the texture outlives a clearing of the cache by
  // another thread.
  return it == m.end() ? nullptr : it->second;
}

void Graphics::clearCache() {
  // Declared outside the locked block, so the textures are released at the end of the function,
  // with the mutex free.
  ColorCache dropped;
  {
    std::lock_guard<std::mutex> lk(gCacheMutex);
    dropped.swap(cacheMap());
  }
}

namespace {

// A solid fill of (x, y, w, h) in world units with the batch's occluder in force: the parts of it
// above, below, left and right of the occluder, whose edges fall between pixel centres, so that
// they show every pixel the whole fill shows outside it. A fill that does not cross the occluder
// is drawn whole.
void fillAroundOccluder(SpriteBatch& batch, const std::shared_ptr<Texture>& tex, float x, float y,
                        float w, float h, const Scissor& o) {
  const View& v = batch.view();
  const double sx = v.worldW / static_cast<double>(v.viewportW);
  const double sy = v.worldH / static_cast<double>(v.viewportH);
  // The occluder is in window pixels with y up, the fill in world units with y down, so its top
  // edge (y + h) gives the smaller world y. With world and viewport both 1024 x 600 at 0, an
  // occluder at y = 50, 100 high, spans world y 450 to 550.
  const float ox0 = static_cast<float>(v.worldX + (o.x - v.viewportX) * sx);
  const float ox1 = static_cast<float>(v.worldX + (o.x + o.w - v.viewportX) * sx);
  const float oy0 = static_cast<float>(v.worldY + v.worldH - (o.y + o.h - v.viewportY) * sy);
  const float oy1 = static_cast<float>(v.worldY + v.worldH - (o.y - v.viewportY) * sy);
  const float left = std::max(x, ox0), right = std::min(x + w, ox1);
  const float top = std::max(y, oy0), bottom = std::min(y + h, oy1);
  if (!(left < right && top < bottom)) {
    batch.draw(tex, x, y, w, h);
    return;
  }
  // The corners as the whole fill's (see SpriteBatch::draw), its own edges kept exactly.
  auto part = [&](float x0, float y0, float x1, float y1) {
    batch.drawQuad(tex, {Vertex{x0, y0, 0, 0}, Vertex{x0, y1, 0, 1}, Vertex{x1, y1, 1, 1},
                         Vertex{x1, y0, 1, 0}});
  };
  const float x1 = x + w, y1 = y + h;
  // The upper and lower parts take the full width, the side parts only the height between them, so
  // no part overlaps another and a translucent colour is not blended twice. A 100 x 100 fill at 0
  // around a hole from (20, 30) to (60, 70) gives 100 x 30 twice, 20 x 40 and 40 x 40.
  if (top > y) part(x, y, x1, top);
  if (bottom < y1) part(x, bottom, x1, y1);
  if (left > x) part(x, top, left, bottom);
  if (right < x1) part(right, top, x1, bottom);
}

}  // namespace

void Graphics::fillRect(int x, int y, int w, int h) {
  if (w < 0 || h < 0) return;
  if (isTranslate) {
    x += translateX;
    y += translateY;
  }
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  auto tex = colorTexture();
  clipped([&] {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (const auto& o = batch.occluder())
      fillAroundOccluder(batch, tex, fx, fy, fw, fh, *o);
    else
      batch.draw(tex, fx, fy, fw, fh);
  });
}

void Graphics::occlude(const RectF& world) {
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  const View& v = batch.view();
  const double sx = static_cast<double>(v.viewportW) / v.worldW;
  const double sy = static_cast<double>(v.viewportH) / v.worldH;
  // World to window pixels, the reverse of the mapping in fillAroundOccluder; y turns over, so y0
  // comes from the rectangle's lower edge.
  const double x0 = v.viewportX + (world.x - v.worldX) * sx;
  const double x1 = v.viewportX + (world.x + world.w - v.worldX) * sx;
  const double y0 = v.viewportY + (v.worldY + v.worldH - world.y - world.h) * sy;
  const double y1 = v.viewportY + (v.worldY + v.worldH - world.y) * sy;
  // The pixels whose centres lie inside the rectangle by a margin, which a fill of it surely
  // draws however its edges round.
  constexpr double kMargin = 1.0 / 64;
  // Pixel n has its centre at n + 0.5. A left edge at 10 gives first pixel 10, one at 10.5 gives
  // 11, as that centre lies on the edge. The end is exclusive: a right edge at 20 gives 20, so the
  // last pixel is 19.
  auto first = [](double edge) { return std::ceil(edge - 0.5 + kMargin); };
  auto end = [](double edge) { return std::floor(edge - 0.5 - kMargin) + 1; };
  constexpr double kMost = 1 << 30;
  const double left = std::max(first(x0), -kMost), right = std::min(end(x1), kMost);
  const double bottom = std::max(first(y0), -kMost), top = std::min(end(y1), kMost);
  if (!(left < right && bottom < top)) {  // a NaN too
    // A rectangle that holds no pixel centre also removes the occluder set before.
    batch.setOccluder(std::nullopt);
    return;
  }
  batch.setOccluder(Scissor{static_cast<int>(left), static_cast<int>(bottom),
                            static_cast<int>(right - left), static_cast<int>(top - bottom)});
}

void Graphics::clearOccluder() {
  if (graphics) graphics->setOccluder(std::nullopt);
}

// The outline covers w + 1 by h + 1 pixels: at x = 0 with w = 10, the right side is column 10.
void Graphics::drawRect(int x, int y, int w, int h) {
  fillRect(x, y, w, 1);
  fillRect(x, y, 1, h);
  fillRect(x + w, y, 1, h + 1);
  fillRect(x, y + h, w + 1, 1);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
  // Straight lines leave before the translation below, because fillRect adds it itself. The far
  // end is not drawn: from x = 3 to 8 fills pixels 3 to 7.
  if (y1 == y2) {
    fillRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
    return;
  }
  if (x1 == x2) {
    fillRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
    return;
  }
  if (isTranslate) {
    x1 += translateX, y1 += translateY;
    x2 += translateX, y2 += translateY;
  }
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  auto tex = colorTexture();
  int dx = x2 - x1, dy = y2 - y1;
  int squares = dy * dy + dx * dx;
  float length = static_cast<float>(std::sqrt(static_cast<double>(squares)));
  // Degrees from the x axis towards growing y, brought into 0 to 360: a line by (3, 4) has length
  // 5 and angle 53.13, one by (3, -4) has 306.87.
  float angle = static_cast<float>(std::atan2(dy, dx) * 57.29577951308232);
  if (angle < 0) angle += 360;
  clipped([&] {
    // A 1 x 1 square stretched to the length along x, then turned about its corner at the start
    // point.
    batch.draw(tex, static_cast<float>(x1), static_cast<float>(y1), 0, 0, 1, 1, length, 1, angle, 0,
               0, tex->width(), tex->height(), false, false);
  });
}

void Graphics::drawArc(int x, int y, int w, int h, int startAngle, int arcAngle) {
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  auto tex = colorTexture();
  if (isTranslate) {
    x += translateX;
    y += translateY;
  }
  // The key holds translated coordinates, so the same arc under another translation is worked out
  // anew. The reference points into arcs_ and holds good until its slot is refilled.
  const ArcDots& dots = arcDots(x, y, w, h, startAngle, arcAngle);
  clipped([&] { batch.drawQuads(tex, dots.quads.data(), dots.quads.size()); });
}

const Graphics::ArcDots& Graphics::arcDots(int x, int y, int w, int h, int startAngle,
                                           int arcAngle) {
  const std::array<int, 6> key{x, y, w, h, startAngle, arcAngle};
  for (const ArcDots& a : arcs_)
    if (!a.quads.empty() && a.key == key) return a;
  ArcDots& a = arcs_[nextArc_];
  // Slots are refilled in turn, however recently they were used.
  nextArc_ = (nextArc_ + 1) % arcs_.size();
  a.key = key;
  a.quads.clear();
  a.quads.reserve(3601);
  int cx = x + w / 2, cy = y + h / 2;
  float rx = w / 2.0f, ry = h / 2.0f;
  // 3600 steps make 3601 dots, both ends included; a full circle advances 0.1 degree a dot and its
  // last dot falls on the first. Angles grow towards larger y.
  float step = arcAngle / 3600.0f;
  for (int i = 0; i <= 3600; ++i) {
    double theta = (startAngle + i * step) * M_PI / 180.0;
    const float dx = static_cast<float>(cx + std::cos(theta) * rx);
    const float dy = static_cast<float>(cy + std::sin(theta) * ry);
    // The corners SpriteBatch::draw gives a dot of 1 x 1.
    a.quads.push_back({Vertex{dx, dy, 0, 0}, Vertex{dx, dy + 1, 0, 1}, Vertex{dx + 1, dy + 1, 1, 1},
                       Vertex{dx + 1, dy, 1, 0}});
  }
  return a;
}

void Graphics::drawImage(const std::shared_ptr<Texture>& texture, int x, int y, int anchor) {
  if (!texture) return;
  _drawRegion(texture, 0, 0, texture->width(), texture->height(), 0, x, y, anchor);
}

// The transform of a w x h region drawn at the anchor point (x, y), and its draw point (x, y on
// return): translated, anchored, then offset by the transform.
static TransformSpec placeRegion(const Graphics& g, int transform, int w, int h, int anchor, int& x,
                                 int& y, bool spriteForm) {
  if (g.isTranslate) {
    x += g.translateX;
    y += g.translateY;
  }
  bool quarter = quarterTurn(transform);
  // The anchor needs the size as drawn, and the transform's offset comes after it. A 30 x 10
  // region with transform 5, anchored bottom right at (100, 50), moves to (90, 20), then by dx =
  // 10 to (100, 20); turned, it covers x 90 to 100 and y 20 to 50.
  Graphics::anchorPoint(anchor, quarter ? h : w, quarter ? w : h, x, y);
  TransformSpec t = transformSpec(transform, w, h, spriteForm);
  x += t.dx;
  y += t.dy;
  return t;
}

void Graphics::_drawRegion(const std::shared_ptr<Texture>& texture, int srcX, int srcY, int w,
                           int h, int transform, int x, int y, int anchor) {
  if (!texture) return;
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  if (transform >= 0 && transform <= 2) {
    // Unturned and not offset (see transformSpec): the corners made here straight away.
    if (isTranslate) {
      x += translateX;
      y += translateY;
    }
    anchorPoint(anchor, w, h, x, y);
    clipped([&] {
      std::array<Vertex, 4> q;
      // The two flags match flipX and flipY of transforms 0 to 2 in transformSpec and must change
      // with them. When uprightRegion returns false, nothing is drawn.
      if (uprightRegion(*texture, static_cast<float>(x), static_cast<float>(y), srcX, srcY, w, h,
                        transform == 2, transform != 1, q))
        batch.drawQuad(texture, q);
    });
    return;
  }
  // Every other transform turns the region.
  TransformSpec t = placeRegion(*this, transform, w, h, anchor, x, y, false);
  clipped([&] {
    // The turn is about the corner (0, 0) of the region, which the offsets of transformSpec count
    // on.
    batch.draw(texture, static_cast<float>(x), static_cast<float>(y), 0, 0, static_cast<float>(w),
               static_cast<float>(h), 1, 1, t.rotation, srcX, srcY, w, h, t.flipX, t.flipY);
  });
}

void Graphics::drawRegion(Sprite* sprite, int srcX, int srcY, int w, int h, int transform, int x,
                          int y, int anchor) {
  if (!sprite) return;
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  TransformSpec t = placeRegion(*this, transform, w, h, anchor, x, y, true);
  // The caller's sprite is altered: it keeps this position, rotation, flip and region after the
  // call.
  sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
  sprite->setRotation(t.rotation);
  sprite->setFlip(t.flipX, t.flipY);
  sprite->setRegion(srcX, srcY, w, h);
  clipped([&] { sprite->draw(batch); });
}

void Graphics::drawString(std::string_view text, float x, float y, const BitmapFont* font,
                          TextAlign align, bool wrap) {
  if (!font || text.empty()) return;
  // Zoom scales the given position but not the translation: x = 10 at zoom 2 with a translation of
  // 5 is drawn at 25.
  float z = static_cast<float>(Display::zoomLevel());
  x *= z;
  y *= z;
  if (isTranslate) {
    x += static_cast<float>(translateX);
    y += static_cast<float>(translateY);
  }
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  clipped([&] { font->draw(batch, text, x, y, align); });
}

void Graphics::endShader() {
  SpriteBatch& batch = need(graphics, "drawing context without a batch");
  // The restart below finishes the quads queued so far before later ones begin. A batch that is
  // not drawing is left alone, or begin would open a pass its caller never asked for.
  if (!batch.hasShader() || !batch.isDrawing()) return;
  batch.end();
  batch.begin();
}

}  // namespace qel
