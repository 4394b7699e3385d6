#include "render/GlSpriteBatch.h"

#include <string>

#include "platform/GameError.h"
#include "render/Gl.h"
#include "render/GlContext.h"

namespace qel {

namespace {

const char* kVertexShader = R"(#version 110
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projTrans;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  v_color = a_color;
  v_texCoord = a_texCoord;
  gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 110
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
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
  locTexCoord_ = glGetAttribLocation(program_, "a_texCoord");
  locProj_ = glGetUniformLocation(program_, "u_projTrans");
  locTexture_ = glGetUniformLocation(program_, "u_texture");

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
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(GlVertex)), nullptr,
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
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
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(blend_[0], blend_[1], blend_[2], blend_[3]);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (bufferAt_ > 0) {
    // Orphaned once per frame: last frame's draws keep their vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferVertices * sizeof(GlVertex)),
                 nullptr, GL_STREAM_DRAW);
    bufferAt_ = 0;
  }
  // The attributes point at the buffer's start for the whole frame; a draw picks its quads by
  // where it starts in the index buffer.
  const GLsizei stride = sizeof(GlVertex);
  glVertexAttribPointer(locPosition_, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(locTexCoord_, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glVertexAttribPointer(locColor_, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(locPosition_);
  glEnableVertexAttribArray(locTexCoord_);
  glEnableVertexAttribArray(locColor_);
}

void GlSpriteBatch::begin() {
  if (drawing_) throw GameError("sprite batch already drawing");
  if (program_ == 0) build();
  Texture::deleteReleased();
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
  glDisableVertexAttribArray(locTexCoord_);
  glDisableVertexAttribArray(locColor_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(0);
}

void GlSpriteBatch::queue(const std::shared_ptr<Texture>&, const std::array<Vertex, 4>& q) {
  const Color& c = color();
  uint8_t rgba[4] = {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
  for (const Vertex& p : q)
    vertices_.push_back({p.x, p.y, p.u, p.v, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

void GlSpriteBatch::send(const Texture& texture, const Scissor* scissor, int count) {
  ++renderCalls_;
  if (!appliedKnown_ || (scissor ? !applied_ || *applied_ != *scissor : applied_.has_value())) {
    applyScissor(scissor);
    appliedKnown_ = true;
    applied_ = scissor ? std::optional<Scissor>(*scissor) : std::nullopt;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.glId());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (bufferAt_ + vertices_.size() > kBufferVertices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferVertices * sizeof(GlVertex)),
                 nullptr, GL_STREAM_DRAW);
    bufferAt_ = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(bufferAt_ * sizeof(GlVertex)),
                  static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)), vertices_.data());
  // Quad i of the buffer is indices 6i to 6i + 5, which name its vertices 4i to 4i + 3.
  const size_t firstIndex = bufferAt_ / 4 * 6;
  glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(firstIndex * sizeof(GLushort)));
  bufferAt_ += vertices_.size();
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
