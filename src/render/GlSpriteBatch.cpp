#include "render/GlSpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/GameError.h"
#include "render/Gl.h"
#include "render/GlContext.h"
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
  vertices_.reserve(static_cast<size_t>(kMaxQuads) * 4);
}

void GlSpriteBatch::build() {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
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
  program_ = program;
  locPosition_ = glGetAttribLocation(program_, "a_position");
  locColor_ = glGetAttribLocation(program_, "a_color");
  locTexel_ = glGetAttribLocation(program_, "a_texel");
  locRegion_ = glGetAttribLocation(program_, "a_region");
  locOrigin_ = glGetAttribLocation(program_, "a_origin");
  locProj_ = glGetUniformLocation(program_, "u_projTrans");
  locTexture_ = glGetUniformLocation(program_, "u_texture");
  locInvSheet_ = glGetUniformLocation(program_, "u_invSheet");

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
  if (program_ == 0 || glcontext::current() != context_) return;  // nothing made, or gone
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteProgram(program_);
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
  float m[16] = {2 / (r - l),        0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, -(r + l) / (r - l),
                 -(t + b) / (t - b), 0, 1};
  glUseProgram(program_);
  glUniformMatrix4fv(locProj_, 1, GL_FALSE, m);
  glUniform1i(locTexture_, 0);
  uniformW_ = uniformH_ = 0;
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(blend_[0], blend_[1], blend_[2], blend_[3]);
  glActiveTexture(GL_TEXTURE0);
  Texture::forgetBinding();
  // The buffers stay bound and the attributes point at the vertex buffer's start for the whole
  // frame; each draw gives the buffer new storage and starts at index 0.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(GlVertex);
  glVertexAttribPointer(locPosition_, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(locTexel_, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, s)));
  glVertexAttribPointer(locColor_, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, rgba)));
  glVertexAttribPointer(locRegion_, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, region)));
  glVertexAttribPointer(locOrigin_, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, originX)));
  glEnableVertexAttribArray(locPosition_);
  glEnableVertexAttribArray(locTexel_);
  glEnableVertexAttribArray(locColor_);
  glEnableVertexAttribArray(locRegion_);
  glEnableVertexAttribArray(locOrigin_);
}

void GlSpriteBatch::begin() {
  if (drawing_) throw GameError("sprite batch already drawing");
  if (program_ == 0) build();
  Texture::deleteReleased();
  TexturePages::collect();
  renderCalls_ = 0;
  setupState();
  appliedKnown_ = false;
  drawing_ = true;
}

void GlSpriteBatch::end() {
  if (!drawing_) throw GameError("sprite batch not drawing");
  flush();
  drawing_ = false;
  // The scissor state left for what draws after the batch (a clear of the next frame).
  applyScissor(scissorInForce());
  glDisableVertexAttribArray(locPosition_);
  glDisableVertexAttribArray(locTexel_);
  glDisableVertexAttribArray(locColor_);
  glDisableVertexAttribArray(locRegion_);
  glDisableVertexAttribArray(locOrigin_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(0);
}

namespace {

// A texel index of a picture, within what the vertex holds.
uint16_t texelIndex(float i, int size) {
  const float most = static_cast<float>(std::min(size, 65536) - 1);
  if (!(i > 0)) return 0;
  return static_cast<uint16_t>(std::min(i, most));
}

}  // namespace

void GlSpriteBatch::queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
                          const Texture::Placement& at) {
  const Color& c = color();
  const uint8_t rgba[4] = {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
  const int iw = texture->width(), ih = texture->height();
  const float w = static_cast<float>(iw), h = static_cast<float>(ih);
  // The texels the quad shows, first and last of each axis in the picture's texels (its middle
  // texel when it is less than one texel wide).
  float u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
  for (const Vertex& p : q) {
    u0 = std::min(u0, p.u), u1 = std::max(u1, p.u);
    v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
  }
  float left = std::round(u0 * w), right = std::round(u1 * w) - 1;
  if (right < left) left = right = std::floor((u0 + u1) * w / 2);
  float top = std::round(v0 * h), bottom = std::round(v1 * h) - 1;
  if (bottom < top) top = bottom = std::floor((v0 + v1) * h / 2);
  const uint16_t region[4] = {texelIndex(left, iw), texelIndex(top, ih), texelIndex(right, iw),
                              texelIndex(bottom, ih)};
  const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
  for (const Vertex& p : q)
    vertices_.push_back({p.x, p.y, p.u * w, p.v * h,
                         {rgba[0], rgba[1], rgba[2], rgba[3]},
                         {region[0], region[1], region[2], region[3]}, x0, y0});
}

void GlSpriteBatch::send(const Texture& sheet, const Scissor* scissor, int count) {
  ++renderCalls_;
  if (!appliedKnown_ || (scissor ? !applied_ || *applied_ != *scissor : applied_.has_value())) {
    applyScissor(scissor);
    appliedKnown_ = true;
    applied_ = scissor ? std::optional<Scissor>(*scissor) : std::nullopt;
  }
  Texture::bind(sheet.glId());
  if (sheet.width() != uniformW_ || sheet.height() != uniformH_) {
    uniformW_ = sheet.width();
    uniformH_ = sheet.height();
    glUniform2f(locInvSheet_, 1.0f / static_cast<float>(uniformW_),
                1.0f / static_cast<float>(uniformH_));
  }
  // New storage for every draw: the driver never waits for an earlier draw of the buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
  vertices_.clear();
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
