/*
 * Turns draw calls into queued quads and decides when the queue must be sent to the backend. The
 * draw overloads compute four corners and pass them to drawQuad; it and drawQuads test the
 * texture, the occluder and the placement, then go through queueRun to queueEach, which flushes
 * when a quad cannot join the queue. Pushing or popping a scissor only updates the stack and
 * inForce_, which startQueue copies for the new batch, so queued quads are unaffected. A view
 * change flushes first, and quads with a drawable texture may only be drawn between begin and end.
 */
#include "render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameError.h"

namespace qel {

namespace {

// A pixel is drawn when its centre lies in the quad, so bounds within a quarter pixel of a
// scissor's edges still cover only pixels inside it; the slack absorbs rounding.
constexpr double kSlack = 0.25;

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
int roundHalfUp(float v) {
  return static_cast<int>(std::floor(v + 0.5f));
}

// The pixels two scissors share; none when that is less than one pixel wide or high.
std::optional<Scissor> overlap(const Scissor& a, const Scissor& b) {
  const int minX = std::max(a.x, b.x), maxX = std::min(a.x + a.w, b.x + b.w);
  const int minY = std::max(a.y, b.y), maxY = std::min(a.y + a.h, b.y + b.h);
  if (maxX - minX < 1 || maxY - minY < 1) return std::nullopt;
  return Scissor{minX, minY, maxX - minX, maxY - minY};
}

// Cosine and sine of an angle in degrees, exact at multiples of 90.
void cosSin(float degrees, float& c, float& s) {
  // fmod keeps the sign, so -90 is brought to 270 before the exact comparisons. Without those, the
  // cosine of 90 degrees in radians would be a tiny non-zero number and tilt the edges.
  double d = std::fmod(static_cast<double>(degrees), 360.0);
  if (d < 0) d += 360.0;
  if (d == 0.0) {
    c = 1, s = 0;
  } else if (d == 90.0) {
    c = 0, s = 1;
  } else if (d == 180.0) {
    c = -1, s = 0;
  } else if (d == 270.0) {
    c = 0, s = -1;
  } else {
    double r = d * M_PI / 180.0;
    c = static_cast<float>(std::cos(r));
    s = static_cast<float>(std::sin(r));
  }
}

}  // namespace

View View::pixels(int windowW, int windowH) {
  View v;
  v.worldW = static_cast<float>(windowW);
  v.worldH = static_cast<float>(windowH);
  v.viewportW = v.windowW = windowW;
  v.viewportH = v.windowH = windowH;
  return v;
}

// Fits the minimum world at the smaller of the two scales, then lengthens the world along the axis
// with window pixels left over. For 800x600 in a 1600x900 window the scale is 1.5 and the viewport
// first 1200x900; the 400 spare pixels are worth about 266.7 world units, so the world becomes
// about 1066.7 wide, the viewport 1600, and worldX about -133.3.
View View::extend(float minW, float minH, int windowW, int windowH) {
  if (minW <= 0 || minH <= 0 || windowW <= 0 || windowH <= 0) throw GameError("bad viewport size");
  float worldW = minW, worldH = minH;
  float scale = std::min(windowW / minW, windowH / minH);
  int vpW = roundHalfUp(minW * scale), vpH = roundHalfUp(minH * scale);
  if (vpW < windowW) {
    float lengthen = (windowW - vpW) * (worldH / vpH);
    worldW += lengthen;
    vpW += roundHalfUp(lengthen * (vpH / worldH));
  } else if (vpH < windowH) {
    float lengthen = (windowH - vpH) * (worldW / vpW);
    worldH += lengthen;
    vpH += roundHalfUp(lengthen * (vpW / worldW));
  }
  View v;
  v.worldW = worldW;
  v.worldH = worldH;
  v.worldX = minW / 2 - worldW / 2;
  v.worldY = minH / 2 - worldH / 2;
  v.viewportX = (windowW - vpW) / 2;
  v.viewportY = (windowH - vpH) / 2;
  v.viewportW = vpW;
  v.viewportH = vpH;
  v.windowW = windowW;
  v.windowH = windowH;
  return v;
}

void SpriteBatch::setView(const View& view) {
  // The queued quads were matched to scissors under the old view, so they are sent before it
  // changes.
  if (drawing_) flush();
  view_ = view;
  // The occluder and the remembered clip are window pixels that belong to the old view. The
  // scissor stack is kept as it is, and only the scissor in force is worked out again.
  occluder_.reset();
  lastClip_.reset();
  settleInForce();
}

void SpriteBatch::draw(const std::shared_ptr<Texture>& texture, float x, float y, float w,
                       float h) {
  if (!texture) return;
  // v grows with y here, so the first picture row lands on the top edge; the region overload pairs
  // them the other way round.
  drawQuad(texture, {Vertex{x, y, 0, 0}, Vertex{x, y + h, 0, 1}, Vertex{x + w, y + h, 1, 1},
                     Vertex{x + w, y, 1, 0}});
}

namespace {

// SpriteBatch::quad of an unturned quad: the sums with cosine 1 and sine 0, equal to those for
// finite corners (a zero may take the other sign). False for other quads.
[[gnu::always_inline]] inline bool uprightQuad(float x, float y, float originX, float originY,
                                               float width, float height, float scaleX,
                                               float scaleY, float rotation, float u, float v,
                                               float u2, float v2, std::array<Vertex, 4>& q) {
  // Corners are scaled as offsets from the origin point and then moved to it: x 10, originX 8,
  // width 16 and scaleX 2 give wx 18 and offsets -16 and 16, so the quad spans 2 to 34.
  const float wx = x + originX, wy = y + originY;
  const float fx = -originX * scaleX, fy = -originY * scaleY;
  const float fx2 = (width - originX) * scaleX, fy2 = (height - originY) * scaleY;
  // In the general sums a zero sine times an infinite offset gives NaN, which the shortcut would
  // not reproduce, so such quads are left to turnedQuad.
  if (rotation != 0 || !std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(fx2) ||
      !std::isfinite(fy2))
    return false;
  const float x1 = fx + wx, x2 = fx2 + wx, y1 = fy + wy, y2 = fy2 + wy;
  q = {Vertex{x1, y1, u, v}, Vertex{x1, y2, u, v2}, Vertex{x2, y2, u2, v2}, Vertex{x2, y1, u2, v}};
  return true;
}

// SpriteBatch::quad of any quad, by the general sums.
[[gnu::noinline]] std::array<Vertex, 4> turnedQuad(float x, float y, float originX, float originY,
                                                   float width, float height, float scaleX,
                                                   float scaleY, float rotation, float u, float v,
                                                   float u2, float v2) {
  std::array<Vertex, 4> q;
  float wx = x + originX, wy = y + originY;
  float fx = -originX * scaleX, fy = -originY * scaleY;
  float fx2 = (width - originX) * scaleX, fy2 = (height - originY) * scaleY;
  float px[4] = {fx, fx, fx2, fx2};
  float py[4] = {fy, fy2, fy2, fy};
  float c = 1, s = 0;
  if (rotation != 0) cosSin(rotation, c, s);
  float us[4] = {u, u, u2, u2};
  float vs[4] = {v, v2, v2, v};
  for (int i = 0; i < 4; ++i) {
    // With y down, a positive angle turns clockwise on screen: at 90 degrees the offset (1, 0)
    // becomes (0, 1), which points down.
    q[i].x = c * px[i] - s * py[i] + wx;
    q[i].y = s * px[i] + c * py[i] + wy;
    q[i].u = us[i];
    q[i].v = vs[i];
  }
  return q;
}

}  // namespace

std::array<Vertex, 4> SpriteBatch::quad(float x, float y, float originX, float originY, float width,
                                        float height, float scaleX, float scaleY, float rotation,
                                        float u, float v, float u2, float v2) {
  std::array<Vertex, 4> q;
  if (uprightQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation, u, v, u2, v2, q))
    return q;
  return turnedQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation, u, v, u2, v2);
}

void SpriteBatch::draw(const std::shared_ptr<Texture>& texture, float x, float y, float originX,
                       float originY, float width, float height, float scaleX, float scaleY,
                       float rotation, int srcX, int srcY, int srcW, int srcH, bool flipX,
                       bool flipY) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  float invW = 1.0f / texture->width(), invH = 1.0f / texture->height();
  // v starts at the region's last row, which is why an unflipped region shows upside down. In a
  // texture 64 high, srcY 16 and srcH 16 give v 0.5 and v2 0.25; flipY swaps them.
  float u = srcX * invW, v = (srcY + srcH) * invH;
  float u2 = (srcX + srcW) * invW, v2 = srcY * invH;
  if (flipX) std::swap(u, u2);
  if (flipY) std::swap(v, v2);
  // The unturned corners in place, without a call.
  std::array<Vertex, 4> q;
  if (!uprightQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation, u, v, u2, v2,
                   q))
    q = turnedQuad(x, y, originX, originY, width, height, scaleX, scaleY, rotation, u, v, u2, v2);
  drawQuad(texture, q);
}

Scissor SpriteBatch::calculateScissor(const RectF& r) const {
  const View& v = view_;
  auto px = [&](float wx) { return v.viewportX + (wx - v.worldX) * v.viewportW / v.worldW; };
  auto py = [&](float wy) {
    return v.viewportY + (v.worldY + v.worldH - wy) * v.viewportH / v.worldH;
  };
  float x0 = px(r.x), y0 = py(r.y);
  float w = px(r.x + r.w) - x0, h = py(r.y + r.h) - y0;
  Scissor s{roundHalfUp(x0), roundHalfUp(y0), roundHalfUp(w), roundHalfUp(h)};
  // World y runs down and window y up, so a rectangle of positive height comes out with a negative
  // one. In an 800x600 pixel view, (10, 20, 100, 50) gives y 580 and h -50, which become y 530 and
  // h 50.
  if (s.w < 0) {
    s.w = -s.w;
    s.x -= s.w;
  }
  if (s.h < 0) {
    s.h = -s.h;
    s.y -= s.h;
  }
  return s;
}

// The remembered rectangle is compared by its bytes, so 0 and -0 differ, at the cost of one more
// calculation. It holds only for the current view, so setView drops it.
bool SpriteBatch::pushScissor(const RectF& world) {
  // A clip is pushed again for each of its draws: its scissor is worked out once for the view.
  if (!lastClip_ || std::memcmp(&lastClip_->world, &world, sizeof world) != 0)
    lastClip_ = LastClip{world, calculateScissor(world)};
  return pushScissor(lastClip_->window);
}

bool SpriteBatch::pushScissor(const Scissor& window) {
  Scissor s = window;
  if (scissors_.empty()) {
    if (s.w < 1 || s.h < 1) return false;
  } else {
    // Each entry is already cut to the one below it, so the top alone stands for the whole stack
    // and a pop needs no recalculation. A span of 80 to 150 pushed over 0 to 100 is stored as 80
    // to 100. After a false result the caller must not pop, or it would remove an outer scissor.
    const std::optional<Scissor> shared = overlap(scissors_.back(), s);
    if (!shared) return false;
    s = *shared;
  }
  scissors_.push_back(s);
  settleInForce();
  return true;
}

void SpriteBatch::popScissor() {
  if (scissors_.empty()) return;
  scissors_.pop_back();
  settleInForce();
}

void SpriteBatch::settleInForce() {
  inForce_.reset();
  if (scissors_.empty()) return;
  const Scissor& s = scissors_.back();
  // A draw's pixels lie in its viewport and in the window; a scissor matters only there.
  const View& v = view_;
  const std::optional<Scissor> reach =
      overlap(Scissor{v.viewportX, v.viewportY, v.viewportW, v.viewportH},
              Scissor{0, 0, v.windowW, v.windowH});
  const std::optional<Scissor> cut = reach ? overlap(s, *reach) : std::nullopt;
  // An empty inForce_ means no scissor at all, so one that misses every reachable pixel has to be
  // kept; resetting it would let quads draw unclipped.
  if (!cut) {
    inForce_ = s;  // nothing can be drawn under it either way
    return;
  }
  // A scissor that cuts nothing is left out, so its quads can share a draw with unscissored ones.
  // In an 800x600 window filled by its viewport, (-10, -10, 900, 700) is cut to the whole window
  // and dropped.
  if (*cut != *reach) inForce_ = cut;
}

bool SpriteBatch::inside(const std::array<Vertex, 4>& q, const Scissor* scissor) const {
  if (!scissor) return true;
  const View& v = view_;
  double sx = static_cast<double>(v.viewportW) / v.worldW;
  double sy = static_cast<double>(v.viewportH) / v.worldH;
  // With x 10 and w 20 the corners may lie from 9.75 to 30.25, which still leaves out the
  // neighbouring pixel centres at 9.5 and 30.5. Testing corners is enough, since a rectangle
  // holding all four holds the whole quad.
  double x0 = scissor->x - kSlack, x1 = scissor->x + scissor->w + kSlack;
  double y0 = scissor->y - kSlack, y1 = scissor->y + scissor->h + kSlack;
  for (const Vertex& p : q) {
    double wx = v.viewportX + (p.x - v.worldX) * sx;
    double wy = v.viewportY + (v.worldY + v.worldH - p.y) * sy;
    // Written so that a NaN fails.
    if (!(wx >= x0 && wx <= x1 && wy >= y0 && wy <= y1)) return false;
  }
  return true;
}

bool SpriteBatch::outside(float x0, float y0, float x1, float y1, const Scissor& scissor) const {
  // inside's sums at the bounds: rounding keeps their order, so every corner's lie between.
  const View& v = view_;
  const double sx = static_cast<double>(v.viewportW) / v.worldW;
  const double sy = static_cast<double>(v.viewportH) / v.worldH;
  const double wx0 = v.viewportX + (x0 - v.worldX) * sx, wx1 = v.viewportX + (x1 - v.worldX) * sx;
  const double wy0 = v.viewportY + (v.worldY + v.worldH - y0) * sy;
  const double wy1 = v.viewportY + (v.worldY + v.worldH - y1) * sy;
  const double left = scissor.x - kSlack, right = scissor.x + scissor.w + kSlack;
  const double bottom = scissor.y - kSlack, top = scissor.y + scissor.h + kSlack;
  // A false answer is the cautious one: the caller then merely keeps testing each quad.
  if (std::isnan(wx0 + wx1 + wy0 + wy1)) return false;
  return std::max(wx0, wx1) < left || std::min(wx0, wx1) > right || std::max(wy0, wy1) < bottom ||
         std::min(wy0, wy1) > top;
}

void SpriteBatch::drawQuad(const std::shared_ptr<Texture>& texture,
                           const std::array<Vertex, 4>& q) {
  // This comes before the drawing check, so a missing or undrawable texture is ignored even
  // outside begin and end instead of throwing.
  if (!texture || !drawable(*texture)) return;
  if (!drawing_) throw GameError("sprite batch not drawing");
  if (occluder_ && inside(q, &*occluder_)) return;
  float v0 = 0, v1 = 1;  // the rows matter to a banded picture alone
  if (texture->banded()) {
    v0 = v1 = q[0].v;
    // Flips can put v in either order, so the row range is taken from all four corners.
    for (const Vertex& p : q) v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
  }
  const Texture::Placement at = texture->placement(v0, v1);
  if (!at.sheet) return;
  // The occluder was tested above, so only the scissor test is left for queueEach.
  queueRun(texture, &q, 1, at, RunTests{false, true});
}

void SpriteBatch::drawQuads(const std::shared_ptr<Texture>& texture,
                            const std::array<Vertex, 4>* quads, size_t count) {
  if (count == 0 || !texture || !drawable(*texture)) return;
  if (!drawing_) throw GameError("sprite batch not drawing");
  if (texture->banded()) {  // each quad's rows pick its band
    for (size_t i = 0; i < count; ++i) drawQuad(texture, quads[i]);
    return;
  }
  const Texture::Placement at = texture->placement(0, 1);
  if (!at.sheet) return;
  // A run that starts the queue or fits its scissor keeps fitting: a flush within it queues
  // under the scissor in force.
  RunTests tests{occluder_.has_value(), queued_ > 0 && !sameScissor()};
  if (tests.occluder || tests.scissor) {
    // The run's bounds; a corner not finite leaves every test to each quad.
    float x0 = quads[0][0].x, x1 = x0, y0 = quads[0][0].y, y1 = y0, sum = 0;
    for (size_t i = 0; i < count; ++i)
      for (const Vertex& p : quads[i]) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        sum += p.x + p.y;
      }
    // std::min and std::max pass over a NaN in their second argument, so the bounds alone would
    // hide a bad corner; the sum does not. Finite corners whose sum overflows also end here, which
    // only costs the tests for each quad.
    if (std::isfinite(sum)) {
      if (tests.occluder && outside(x0, y0, x1, y1, *occluder_)) tests.occluder = false;
      const std::array<Vertex, 4> box{Vertex{x0, y0, 0, 0}, Vertex{x0, y1, 0, 0},
                                      Vertex{x1, y1, 0, 0}, Vertex{x1, y0, 0, 0}};
      // The box encloses every quad of the run, so if it fits both scissors they all do. If it
      // does not, single quads may still fit and are tested one by one.
      if (tests.scissor && fitsQueuedScissor(box)) tests.scissor = false;
    }
  }
  queueRun(texture, quads, count, at, tests);
}

void SpriteBatch::queueRun(const std::shared_ptr<Texture>& texture,
                           const std::array<Vertex, 4>* quads, size_t count,
                           const Texture::Placement& at, const RunTests& tests) {
  queueEach(
      texture, quads, count, at, tests,
      [&](const std::array<Vertex, 4>& q) { return drawKind(texture, q, at); },
      [&](const std::array<Vertex, 4>& q) { queue(texture, q, at); });
}

void SpriteBatch::startQueue(const std::shared_ptr<Texture>& texture, const Texture* sheet,
                             int kind) {
  queuedTexture_ = texture;
  queuedSheet_ = sheet;
  queuedKind_ = kind;
  // The scissor is copied because inForce_ changes with later pushes and pops, while the queued
  // quads must be sent under the one they started with.
  const Scissor* want = scissorInForce();
  queuedScissor_ = want ? std::optional<Scissor>(*want) : std::nullopt;
}

void SpriteBatch::flush() {
  if (queued_ == 0) return;
  // Sending comes before the resets: the scissor argument points into queuedScissor_, and
  // queuedTexture_ keeps the sheet behind the raw pointer alive.
  send(*queuedSheet_, queuedScissor(), queued_);
  queued_ = 0;
  queuedTexture_.reset();
  queuedSheet_ = nullptr;
  queuedScissor_.reset();
}

}  // namespace qel
