#include "render/GlSpriteBatch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/GameError.h"
#include "render/Gl.h"
#include "render/GlContext.h"
#include "render/ProgramCache.h"
#include "render/TexturePages.h"

namespace qel {

namespace {

const char* kVertexShader = R"(#version 110
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texel;
attribute vec4 a_region;
attribute vec2 a_origin;
uniform mat4 u_projTrans;
varying vec4 v_color;
varying vec2 v_texel;
varying vec4 v_region;
varying vec2 v_origin;
void main() {
  v_color = a_color;
  v_texel = a_texel;
  v_region = a_region;
  v_origin = a_origin;
  gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
)";

// The texel under the pixel centre is picked in the picture's own texel coordinates, so that it
// does not depend on where the picture lies on its sheet; a centre on a texel edge takes the
// texel that starts there. The texel, kept within the quad's region, is then read at its middle
// on the sheet (the rounding absorbs what interpolation adds to the constant varyings).
const char* kFragmentShader = R"(#version 110
varying vec4 v_color;
varying vec2 v_texel;
varying vec4 v_region;
varying vec2 v_origin;
uniform sampler2D u_texture;
uniform vec2 u_invSheet;
void main() {
  vec2 texel = clamp(floor(v_texel + 0.0078125), v_region.xy, v_region.zw);
  vec2 middle = floor(texel + v_origin + 0.5) + 0.5;
  gl_FragColor = v_color * texture2D(u_texture, middle * u_invSheet);
}
)";

// Quads whose every pixel centre lies well inside a texel of their region (see plainPick) are
// sampled where the centre falls on the sheet: the texel read is the one the exact pick takes.
// Their vertices hold sheet coordinates, worked out when they are queued.
const char* kPlainVertexShader = R"(#version 110
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texel;
uniform mat4 u_projTrans;
varying vec4 v_color;
varying vec2 v_coord;
void main() {
  v_color = a_color;
  v_coord = a_texel;
  gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
)";

const char* kPlainFragmentShader = R"(#version 110
varying vec4 v_color;
varying vec2 v_coord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_coord);
}
)";

// The attributes, at the same places in both programs.
enum Attribute : GLuint { kPosition, kColor, kTexel, kRegion, kOrigin };

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    glDeleteShader(s);
    throw GameError(std::string("shader does not compile: ") + log);
  }
  return s;
}

uint8_t colorByte(float f) {
  if (!(f > 0)) return 0;
  if (f >= 1) return 255;
  return static_cast<uint8_t>(f * 255.0f + 0.5f);
}

}  // namespace

GlSpriteBatch::GlSpriteBatch() {
  context_ = glcontext::current();
  if (context_ == 0) throw GameError("no GL context on this thread");
  blend_[0] = blend_[2] = GL_SRC_ALPHA;
  blend_[1] = blend_[3] = GL_ONE_MINUS_SRC_ALPHA;
  // Room for a full batch and the quad written after it.
  vertexBytes_.resize(static_cast<size_t>(kMaxQuads + 1) * 4 * sizeof(ExactVertex));
}

namespace {

constexpr std::pair<Attribute, const char*> kAttributeNames[] = {{kPosition, "a_position"},
                                                                 {kColor, "a_color"},
                                                                 {kTexel, "a_texel"},
                                                                 {kRegion, "a_region"},
                                                                 {kOrigin, "a_origin"}};

// What a kept plain program must have been linked from: its sources and its attributes' places.
std::string plainProgramKey() {
  std::string key = std::string(kPlainVertexShader) + '\0' + kPlainFragmentShader;
  for (const auto& [place, name] : kAttributeNames) key += '\0' + std::to_string(place) + name;
  return key;
}

// The linked program of two shader sources, its attributes at their fixed places.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  for (const auto& [place, name] : kAttributeNames) glBindAttribLocation(program, place, name);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
    glDeleteProgram(program);
    throw GameError(std::string("shader program does not link: ") + log);
  }
  return program;
}

}  // namespace

void GlSpriteBatch::keepProgramIn(const std::filesystem::path& file) {
  programFile_ = file;
}

// The plain program comes from its file when one is given and holds it, else it is compiled (and
// saved there); the exact pick's is always compiled.
void GlSpriteBatch::link(Kind kind) {
  Program& p = programs_[kind];
  if (kind == kPlain) {
    p.id = programFile_.empty() ? 0 : programcache::load(programFile_, plainProgramKey());
    plainLoaded_ = p.id != 0;
    if (!plainLoaded_) {
      p.id = linkProgram(kPlainVertexShader, kPlainFragmentShader);
      if (!programFile_.empty()) programcache::save(programFile_, plainProgramKey(), p.id);
    }
  } else {
    p.id = linkProgram(kVertexShader, kFragmentShader);
  }
  p.proj = glGetUniformLocation(p.id, "u_projTrans");
  p.texture = glGetUniformLocation(p.id, "u_texture");
  p.invSheet = glGetUniformLocation(p.id, "u_invSheet");
  p.projected = false;
  p.sheetW = p.sheetH = 0;
}

// The exact pick's program is linked when a quad first needs it: many frames never do.
void GlSpriteBatch::build() {
  link(kPlain);
  std::vector<GLushort> indices(static_cast<size_t>(kMaxQuads) * 6);
  for (int i = 0; i < kMaxQuads; ++i) {
    GLushort b = static_cast<GLushort>(i * 4);
    GLushort* p = &indices[static_cast<size_t>(i) * 6];
    p[0] = b, p[1] = b + 1, p[2] = b + 2, p[3] = b + 2, p[4] = b + 3, p[5] = b;
  }
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GlSpriteBatch::~GlSpriteBatch() {
  if (programs_[kPlain].id == 0 || glcontext::current() != context_)
    return;  // nothing made, or gone
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  for (const Program& p : programs_)
    if (p.id != 0) glDeleteProgram(p.id);
}

void GlSpriteBatch::setBlendFunctionSeparate(unsigned srcColor, unsigned dstColor,
                                             unsigned srcAlpha, unsigned dstAlpha) {
  if (blend_[0] == srcColor && blend_[1] == dstColor && blend_[2] == srcAlpha &&
      blend_[3] == dstAlpha)
    return;
  if (drawing_) flush();
  blend_[0] = srcColor, blend_[1] = dstColor, blend_[2] = srcAlpha, blend_[3] = dstAlpha;
  if (drawing_) glBlendFuncSeparate(blend_[0], blend_[1], blend_[2], blend_[3]);
}

void GlSpriteBatch::setupState() {
  const View& v = view();
  glViewport(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
  float l = v.worldX, r = v.worldX + v.worldW, t = v.worldY, b = v.worldY + v.worldH;
  // Orthographic, column-major; world y grows downwards.
  const float m[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),        0,
                       0,           0, 0, -1, 0, -(r + l) / (r - l), -(t + b) / (t - b),
                       0,           1};
  std::copy(std::begin(m), std::end(m), projection_);
  for (Program& p : programs_) p.projected = false, p.sheetW = p.sheetH = 0;
  inUse_ = kKinds;  // the next send picks its program
  pixels_ = PixelMap::of(v);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(blend_[0], blend_[1], blend_[2], blend_[3]);
  glActiveTexture(GL_TEXTURE0);
  Texture::forgetBinding();
  // The buffers stay bound for the whole frame and the attributes point at the vertex buffer's
  // start, laid out for the kind drawn; each draw gives the buffer new storage and starts at
  // index 0.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  for (GLuint a : {kPosition, kTexel, kColor}) glEnableVertexAttribArray(a);
  pointedAt_ = kKinds;
}

// The plain program reads three attributes: the other two are off while its vertices are drawn.
void GlSpriteBatch::pointAttributes(Kind kind) {
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  if (kind == kPlain) {
    const GLsizei stride = sizeof(PlainVertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PlainVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(PlainVertex, rgba)));
    glDisableVertexAttribArray(kRegion);
    glDisableVertexAttribArray(kOrigin);
  } else {
    const GLsizei stride = sizeof(ExactVertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ExactVertex, s)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(ExactVertex, rgba)));
    glVertexAttribPointer(kRegion, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                          at(offsetof(ExactVertex, region)));
    glVertexAttribPointer(kOrigin, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(ExactVertex, originX)));
    glEnableVertexAttribArray(kRegion);
    glEnableVertexAttribArray(kOrigin);
  }
  pointedAt_ = kind;
}

void GlSpriteBatch::prepare() {
  if (programs_[kPlain].id == 0) build();
}

void GlSpriteBatch::begin() {
  if (drawing_) throw GameError("sprite batch already drawing");
  prepare();
  Texture::deleteReleased();
  TexturePages::collect();
  renderCalls_ = 0;
  sentLastFrame_ = sentThisFrame_;
  sentThisFrame_ = unflushed_ = 0;
  setupState();
  appliedKnown_ = false;
  drawing_ = true;
}

void GlSpriteBatch::end() {
  if (!drawing_) throw GameError("sprite batch not drawing");
  flush();
  drawing_ = false;
  // The scissor state left for what draws after the batch (a clear of the next frame, which the
  // viewport does not bound).
  applyScissor(scissors().empty() ? nullptr : &scissors().back());
  for (GLuint a : {kPosition, kTexel, kColor, kRegion, kOrigin}) glDisableVertexAttribArray(a);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(0);
}

GlSpriteBatch::PixelMap GlSpriteBatch::PixelMap::of(const View& v) {
  PixelMap m;
  m.sx = static_cast<double>(v.viewportW) / v.worldW;
  m.ox = v.viewportX - static_cast<double>(v.worldX) * m.sx;
  m.sy = -static_cast<double>(v.viewportH) / v.worldH;
  m.oy = v.viewportY - (static_cast<double>(v.worldY) + v.worldH) * m.sy;
  return m;
}

namespace {

// A texel index of a picture, within what the vertex holds.
uint16_t texelIndex(float i, int size) {
  const float most = static_cast<float>(std::min(size, 65536) - 1);
  if (!(i > 0)) return 0;
  return static_cast<uint16_t>(std::min(i, most));
}

// The whole number nearest to v, into out, when v is that close to it and it lies within 1e9
// of 0. Without a call to round: adding and taking away 1.5 * 2^52 rounds any v below 2^51 to a
// whole number (a half to the even one, which is never near enough).
[[gnu::always_inline]] inline bool whole(double v, long& out) {
  constexpr double kSlack = 1.0 / 1024, kMost = 1e9, kRound = 6755399441055744.0;
  // Beyond this no whole number within 1e9 is near enough (NaN fails too).
  if (!(std::abs(v) <= kMost + kSlack)) return false;
  const double r = (v + kRound) - kRound;
  if (!(std::abs(v - r) <= kSlack)) return false;
  out = static_cast<long>(r);
  return true;
}

// std::round of a float (halves away from 0), without the call: the fraction of a float below
// 2^23 is exact.
float roundHalfAway(float v) {
  constexpr float kWhole = 8388608.0f;    // 2^23: from here on every float is whole
  if (!(std::abs(v) < kWhole)) return v;  // whole already, infinite or NaN
  const float t = static_cast<float>(static_cast<int32_t>(v));
  const float f = v - t;
  return f >= 0.5f ? t + 1 : f <= -0.5f ? t - 1 : t;
}

// The most pixels a texel may cover along an axis and be sampled where the pixel centres fall:
// the nearest centre then lies 1/32 of a texel inside it, far beyond what interpolation on the
// largest sheet can move it.
constexpr long kMostPixelsPerTexel = 16;

// Whether texels of one axis step along pixels a whole number of pixels a texel (mostly one: no
// division then).
bool wholeTexels(long texels, long pixels) {
  if (texels < 1 || pixels < texels || pixels > texels * kMostPixelsPerTexel) return false;
  return pixels == texels || pixels % texels == 0;
}

}  // namespace

// A quad takes the plain pick when, along each axis of its picture, either its region is one
// texel (every centre shows that texel, read at its middle), or the quad is a rectangle of whole
// window pixels over whole texels of that axis, each texel covering a whole number of pixels
// (magnified or not, mirrored or not): every pixel centre then lies well inside a texel of the
// region, and sampling where it falls reads the texel the exact pick takes.
bool GlSpriteBatch::plainPick(const std::array<Vertex, 4>& q, int iw, int ih, const Region& r,
                              bool paired, std::array<float, 8>& texels) const {
  const bool singleS = r.first[0] == r.last[0], singleT = r.first[1] == r.last[1];
  if (singleS && singleT) {
    for (int i = 0; i < 4; ++i)
      texels[2 * i] = r.first[0] + 0.5f, texels[2 * i + 1] = r.first[1] + 0.5f;
    return true;
  }
  auto texelsOf = [&](const long(&ts)[4], const long(&tt)[4]) {
    for (int i = 0; i < 4; ++i) {
      texels[2 * i] = singleS ? r.first[0] + 0.5f : static_cast<float>(ts[i]);
      texels[2 * i + 1] = singleT ? r.first[1] + 0.5f : static_cast<float>(tt[i]);
    }
    return true;
  };
  // Paired corners: equal values give equal answers, so each pair is tried once, and the
  // rectangle is upright by construction.
  if (paired) {
    long x0, x1, y0, y1, s0, s1, t0, t1;
    if (!whole(pixels_.ox + q[0].x * pixels_.sx, x0) ||
        !whole(pixels_.ox + q[2].x * pixels_.sx, x1) ||
        !whole(pixels_.oy + q[0].y * pixels_.sy, y0) ||
        !whole(pixels_.oy + q[1].y * pixels_.sy, y1) ||
        !whole(static_cast<double>(q[0].u) * iw, s0) ||
        !whole(static_cast<double>(q[2].u) * iw, s1) ||
        !whole(static_cast<double>(q[0].v) * ih, t0) ||
        !whole(static_cast<double>(q[1].v) * ih, t1))
      return false;
    // Texels outside the picture take the exact pick, which keeps to its edge.
    if (s0 < 0 || s0 > iw || s1 < 0 || s1 > iw || t0 < 0 || t0 > ih || t1 < 0 || t1 > ih)
      return false;
    // u steps along edge 1-2 (x), v along edge 2-3 (y).
    if (!singleS && !wholeTexels(std::abs(s0 - s1), std::abs(x0 - x1))) return false;
    if (!singleT && (t0 == t1 || !wholeTexels(std::abs(t1 - t0), std::abs(y1 - y0)))) return false;
    return texelsOf({s0, s0, s1, s1}, {t0, t1, t1, t0});
  }
  long px[4], py[4], ts[4], tt[4];
  for (int i = 0; i < 4; ++i) {
    if (!whole(pixels_.ox + q[i].x * pixels_.sx, px[i]) ||
        !whole(pixels_.oy + q[i].y * pixels_.sy, py[i]) ||
        !whole(static_cast<double>(q[i].u) * iw, ts[i]) ||
        !whole(static_cast<double>(q[i].v) * ih, tt[i]))
      return false;
    if (ts[i] < 0 || ts[i] > iw || tt[i] < 0 || tt[i] > ih) return false;
  }
  // An upright rectangle: edge 0-1 and 2-3 vertical and the others horizontal, or the other
  // way about.
  const bool upright = px[0] == px[1] && px[2] == px[3] && py[1] == py[2] && py[3] == py[0];
  const bool across = py[0] == py[1] && py[2] == py[3] && px[1] == px[2] && px[3] == px[0];
  if (!upright && !across) return false;
  // Whether the texel coordinate a of one axis steps along one side of the rectangle alone.
  auto stepsAlongOneSide = [&](const long(&a)[4]) {
    // Along edges 0-1 and 2-3, or along edges 1-2 and 3-0.
    for (int first : {0, 1}) {
      const int second = first + 1, third = (first + 2) % 4, fourth = (first + 3) % 4;
      if (a[first] != a[second] || a[third] != a[fourth]) continue;
      return wholeTexels(std::abs(a[second] - a[third]),
                         std::abs(px[second] - px[third]) + std::abs(py[second] - py[third]));
    }
    return false;
  };
  if (!singleS && !stepsAlongOneSide(ts)) return false;
  if (!singleT && !stepsAlongOneSide(tt)) return false;
  return texelsOf(ts, tt);
}

namespace {

// The first and last texel of one axis a quad shows, from u0 to u1 (0 to 1 over a picture of
// size texels): its middle texel when it is less than one texel wide.
void axisRegion(float u0, float u1, int size, uint16_t& first, uint16_t& last) {
  const float w = static_cast<float>(size);
  float a = roundHalfAway(u0 * w), b = roundHalfAway(u1 * w) - 1;
  if (b < a) a = b = std::floor((u0 + u1) * w / 2);
  first = texelIndex(a, size), last = texelIndex(b, size);
}

// The region of one axis from its two texel edges a and b (whole, 0 to size, a != b), which
// axisRegion gives too: each product of a coordinate and the size lies within 1/1024 and half a
// float's step of its edge, far less than half a texel.
void edgeRegion(long a, long b, uint16_t& first, uint16_t& last) {
  first = static_cast<uint16_t>(std::min(a, b));
  last = static_cast<uint16_t>(std::max(a, b) - 1);
}

// Sizes up to this keep every texel index in a vertex and every product of a float coordinate
// and the size within half a texel of the float product.
constexpr int kMostPairedSize = 65536;

}  // namespace

// The quad's vertices are written at once, after the queued ones: a quad of another kind flushes
// those first, and send moves its vertices to the start; queue only counts them.
int GlSpriteBatch::drawKind(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
                            const Texture::Placement& at) {
  takeColor();
  return pick(q, texture->width(), texture->height(), at);
}

[[gnu::always_inline]] inline int GlSpriteBatch::pick(const std::array<Vertex, 4>& q, int iw,
                                                      int ih, const Texture::Placement& at) {
  unsigned char* out = nextVertices();
  if (iw == 1 && ih == 1) {
    // One texel, whatever the quad: the plain pick of its middle (see plainPick).
    putPlain(out, q, at, 0.5f, 0.5f, 0.5f, 0.5f);
    return kPlain;
  }
  // The corners of an upright quad as the batch makes them share their values in pairs (x and u
  // of corners 0 and 1, and of 2 and 3; y and v of 1 and 2, and of 3 and 0).
  const bool paired = q[0].x == q[1].x && q[2].x == q[3].x && q[1].y == q[2].y &&
                      q[3].y == q[0].y && q[0].u == q[1].u && q[2].u == q[3].u &&
                      q[0].v == q[3].v && q[1].v == q[2].v;
  Region region;
  if (paired && iw <= kMostPairedSize && ih <= kMostPairedSize) {
    float s[2], t[2];
    if (pairedPlainPick(q, iw, ih, region, s, t)) {
      putPlain(out, q, at, s[0], s[1], t[0], t[1]);
      return kPlain;
    }
  } else {
    // The texels the quad shows, first and last of each axis in the picture's texels.
    float u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
    for (const Vertex& p : q) {
      u0 = std::min(u0, p.u), u1 = std::max(u1, p.u);
      v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
    }
    axisRegion(u0, u1, iw, region.first[0], region.last[0]);
    axisRegion(v0, v1, ih, region.first[1], region.last[1]);
    std::array<float, 8> texels;
    if (plainPick(q, iw, ih, region, paired, texels)) {
      normalizeFor(*at.sheet);
      const float ox = static_cast<float>(at.x), oy = static_cast<float>(at.y);
      auto* v = reinterpret_cast<PlainVertex*>(out);
      for (int i = 0; i < 4; ++i) {
        v[i].x = q[i].x, v[i].y = q[i].y;
        v[i].u = (texels[2 * i] + ox) * invNormalW_;
        v[i].v = (texels[2 * i + 1] + oy) * invNormalH_;
        std::memcpy(v[i].rgba, queuedRgba_, 4);
      }
      pendingBytes_ = 4 * sizeof(PlainVertex);
      return kPlain;
    }
  }
  // What the corners share (colour, region, origin on the sheet) is laid out once and copied
  // after each corner's place and texel.
  static_assert(offsetof(ExactVertex, rgba) == 16 && sizeof(ExactVertex) == 36);
  unsigned char shared[20];
  const uint16_t corners[4] = {region.first[0], region.first[1], region.last[0], region.last[1]};
  const float origin[2] = {static_cast<float>(at.x), static_cast<float>(at.y)};
  std::memcpy(shared, queuedRgba_, 4);
  std::memcpy(shared + 4, corners, 8);
  std::memcpy(shared + 12, origin, 8);
  const float w = static_cast<float>(iw), h = static_cast<float>(ih);
  for (int i = 0; i < 4; ++i, out += sizeof(ExactVertex)) {
    const float corner[4] = {q[i].x, q[i].y, q[i].u * w, q[i].v * h};
    std::memcpy(out, corner, 16);
    std::memcpy(out + 16, shared, 20);
  }
  pendingBytes_ = 4 * sizeof(ExactVertex);
  return kExact;
}

void GlSpriteBatch::takeColor() {
  if (const Color& c = color(); !(c == queuedColor_)) {
    queuedColor_ = c;
    queuedRgba_[0] = colorByte(c.r), queuedRgba_[1] = colorByte(c.g);
    queuedRgba_[2] = colorByte(c.b), queuedRgba_[3] = colorByte(c.a);
  }
}

void GlSpriteBatch::queueRun(const std::shared_ptr<Texture>& texture,
                             const std::array<Vertex, 4>* quads, size_t count,
                             const Texture::Placement& at, const RunTests& tests) {
  // The colour and the picture's size are the same for every quad of the run.
  takeColor();
  const int iw = texture->width(), ih = texture->height();
  queueEach(
      texture, quads, count, at, tests,
      [&](const std::array<Vertex, 4>& q) { return pick(q, iw, ih, at); },
      [&](const std::array<Vertex, 4>& q) { GlSpriteBatch::queue(texture, q, at); });
}

void GlSpriteBatch::normalizeFor(const Texture& sheet) {
  if (sheet.width() == normalW_ && sheet.height() == normalH_) return;
  normalW_ = sheet.width(), normalH_ = sheet.height();
  invNormalW_ = 1.0f / static_cast<float>(normalW_);
  invNormalH_ = 1.0f / static_cast<float>(normalH_);
}

// The sheet coordinates as the exact program would work them out, (texel + corner) / size, from
// two texel values an axis: corners (sa, ta) (sa, tb) (sb, tb) (sb, ta).
[[gnu::always_inline]] inline void GlSpriteBatch::putPlain(unsigned char* to,
                                                           const std::array<Vertex, 4>& q,
                                                           const Texture::Placement& at, float sa,
                                                           float sb, float ta, float tb) {
  normalizeFor(*at.sheet);
  const float ox = static_cast<float>(at.x), oy = static_cast<float>(at.y);
  const float ua = (sa + ox) * invNormalW_, ub = (sb + ox) * invNormalW_;
  const float va = (ta + oy) * invNormalH_, vb = (tb + oy) * invNormalH_;
  uint8_t rgba[4];
  std::memcpy(rgba, queuedRgba_, 4);
  static_assert(sizeof(PlainVertex) == 20);
  auto* out = reinterpret_cast<PlainVertex*>(to);
  const auto corner = [&](PlainVertex& v, const Vertex& p, float u, float t) {
    v.x = p.x, v.y = p.y, v.u = u, v.v = t;
    std::memcpy(v.rgba, rgba, 4);
  };
  corner(out[0], q[0], ua, va);
  corner(out[1], q[1], ua, vb);
  corner(out[2], q[2], ub, vb);
  corner(out[3], q[3], ub, va);
  pendingBytes_ = 4 * sizeof(PlainVertex);
}

[[gnu::always_inline]] inline const GlSpriteBatch::TexelEdges& GlSpriteBatch::texelEdges(
    const std::array<Vertex, 4>& q, int iw, int ih) {
  const uint32_t key[6] = {std::bit_cast<uint32_t>(q[0].u), std::bit_cast<uint32_t>(q[2].u),
                           std::bit_cast<uint32_t>(q[0].v), std::bit_cast<uint32_t>(q[1].v),
                           static_cast<uint32_t>(iw),       static_cast<uint32_t>(ih)};
  uint32_t h = key[0] * 0x9E3779B1u ^ key[1] * 0x85EBCA77u ^ key[2] * 0xC2B2AE3Du ^
               key[3] * 0x27D4EB2Fu ^ key[4] * 0x165667B1u ^ key[5];
  h ^= h >> 15;
  TexelEdges& e = texelEdges_[(h * 0x9E3779B1u) >> 24];
  static_assert(kTexelEdgesKept == 256);
  if (std::equal(std::begin(key), std::end(key), e.key)) return e;
  std::copy(std::begin(key), std::end(key), e.key);
  long s0, s1, t0, t1;
  e.onTexels =
      whole(static_cast<double>(q[0].u) * iw, s0) && whole(static_cast<double>(q[2].u) * iw, s1) &&
      whole(static_cast<double>(q[0].v) * ih, t0) && whole(static_cast<double>(q[1].v) * ih, t1) &&
      s0 >= 0 && s0 <= iw && s1 >= 0 && s1 <= iw && t0 >= 0 && t0 <= ih && t1 >= 0 && t1 <= ih;
  Region& r = e.region;
  if (e.onTexels && s0 != s1)
    edgeRegion(s0, s1, r.first[0], r.last[0]);
  else
    axisRegion(std::min(q[0].u, q[2].u), std::max(q[0].u, q[2].u), iw, r.first[0], r.last[0]);
  if (e.onTexels && t0 != t1)
    edgeRegion(t0, t1, r.first[1], r.last[1]);
  else
    axisRegion(std::min(q[0].v, q[1].v), std::max(q[0].v, q[1].v), ih, r.first[1], r.last[1]);
  if (e.onTexels) {
    e.s0 = static_cast<int32_t>(s0), e.s1 = static_cast<int32_t>(s1);
    e.t0 = static_cast<int32_t>(t0), e.t1 = static_cast<int32_t>(t1);
  }
  return e;
}

// The region and the pick of a paired quad as plainPick's paired path finds them, with the texel
// edges worked out once for both.
[[gnu::always_inline]] inline bool GlSpriteBatch::pairedPlainPick(const std::array<Vertex, 4>& q,
                                                                  int iw, int ih, Region& r,
                                                                  float (&s)[2], float (&t)[2]) {
  const TexelEdges& e = texelEdges(q, iw, ih);
  r = e.region;
  const bool singleS = r.first[0] == r.last[0], singleT = r.first[1] == r.last[1];
  if (singleS && singleT) {
    s[0] = s[1] = r.first[0] + 0.5f;
    t[0] = t[1] = r.first[1] + 0.5f;
    return true;
  }
  if (!e.onTexels) return false;
  const long s0 = e.s0, s1 = e.s1, t0 = e.t0, t1 = e.t1;
  long x0, x1, y0, y1;
  if (!whole(pixels_.ox + q[0].x * pixels_.sx, x0) ||
      !whole(pixels_.ox + q[2].x * pixels_.sx, x1) ||
      !whole(pixels_.oy + q[0].y * pixels_.sy, y0) || !whole(pixels_.oy + q[1].y * pixels_.sy, y1))
    return false;
  // u steps along edge 1-2 (x), v along edge 2-3 (y).
  if (!singleS && !wholeTexels(std::abs(s0 - s1), std::abs(x0 - x1))) return false;
  if (!singleT && (t0 == t1 || !wholeTexels(std::abs(t1 - t0), std::abs(y1 - y0)))) return false;
  s[0] = singleS ? r.first[0] + 0.5f : static_cast<float>(s0);
  s[1] = singleS ? s[0] : static_cast<float>(s1);
  t[0] = singleT ? r.first[1] + 0.5f : static_cast<float>(t0);
  t[1] = singleT ? t[0] : static_cast<float>(t1);
  return true;
}

void GlSpriteBatch::queue(const std::shared_ptr<Texture>&, const std::array<Vertex, 4>&,
                          const Texture::Placement&) {
  // drawKind wrote the vertices; the batch never queues more quads than the buffer holds
  // (capacity), nor quads of two kinds.
  vertexCount_ += 4;
  pendingBytes_ = 0;
}

void GlSpriteBatch::send(const Texture& sheet, const Scissor* scissor, int count) {
  ++renderCalls_;
  if (!appliedKnown_ || (scissor ? !applied_ || *applied_ != *scissor : applied_.has_value())) {
    applyScissor(scissor);
    appliedKnown_ = true;
    applied_ = scissor ? std::optional<Scissor>(*scissor) : std::nullopt;
  }
  const auto kind = static_cast<Kind>(queuedKind());
  Program& p = use(kind);
  Texture::bind(sheet.glId());
  if (p.invSheet >= 0 && (sheet.width() != p.sheetW || sheet.height() != p.sheetH)) {
    p.sheetW = sheet.width();
    p.sheetH = sheet.height();
    glUniform2f(p.invSheet, 1.0f / static_cast<float>(p.sheetW),
                1.0f / static_cast<float>(p.sheetH));
  }
  if (pointedAt_ != kind) pointAttributes(kind);
  const size_t stride = kind == kPlain ? sizeof(PlainVertex) : sizeof(ExactVertex);
  // New storage for every draw: the driver never waits for an earlier draw of the buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(vertexCount_) * stride),
               vertexBytes_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
  // The vertices of a quad about to be queued, written after these, move to the start.
  if (pendingBytes_ > 0)
    std::memmove(vertexBytes_.data(),
                 vertexBytes_.data() + static_cast<size_t>(vertexCount_) * stride, pendingBytes_);
  vertexCount_ = 0;
  // The driver draws what it was sent while the next quads are queued, when enough were sent
  // and enough are still to come (as many as the last frame sent).
  unflushed_ += count;
  sentThisFrame_ += count;
  if (unflushed_ >= kOverlapQuads && sentLastFrame_ - sentThisFrame_ >= kOverlapQuads) {
    glFlush();
    unflushed_ = 0;
  }
}

GlSpriteBatch::Program& GlSpriteBatch::use(Kind kind) {
  Program& p = programs_[kind];
  if (inUse_ == kind) return p;
  if (p.id == 0) link(kind);
  glUseProgram(p.id);
  inUse_ = kind;
  if (!p.projected) {
    glUniformMatrix4fv(p.proj, 1, GL_FALSE, projection_);
    glUniform1i(p.texture, 0);
    p.projected = true;
  }
  return p;
}

void GlSpriteBatch::applyScissor(const Scissor* top) {
  if (top) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(top->x, top->y, top->w, top->h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

}  // namespace qel
