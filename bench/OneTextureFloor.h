#pragma once
// The floor of the frame benchmarks: the quads a frame drew (captured on the recording batch,
// with the scissor of each) drawn by plain GL 2.0 calls from one texture, uploaded at once, as
// indexed quads (four vertices each, as the sprite batch draws them), one draw call per run of
// quads under the same scissor: the least such a frame can cost. A GL context must be current
// when it draws.
#include <cstdint>
#include <optional>
#include <vector>

#include "GlProgram.h"
#include "render/Gl.h"
#include "render/RecordingBatch.h"

namespace qel::bench {

class OneTextureFloor {
 public:
  explicit OneTextureFloor(const std::vector<Recorded>& quads) {
    for (const Recorded& r : quads) {
      // Only what the GL batch draws: quads of GL textures.
      if (r.kind != Recorded::Kind::quad || !r.texture || r.texture->inMemory()) continue;
      const uint8_t rgba[4] = {byteOf(r.color.r), byteOf(r.color.g), byteOf(r.color.b),
                               byteOf(r.color.a)};
      if (runs_.empty() || runs_.back().scissor != r.scissor || runs_.back().quads == kMaxQuads)
        runs_.push_back({r.scissor, quads_, 0});
      for (const Vertex& p : r.v)
        vertices_.push_back({p.x, p.y, p.u, p.v, {rgba[0], rgba[1], rgba[2], rgba[3]}});
      ++runs_.back().quads;
      ++quads_;
    }
  }
  ~OneTextureFloor() {
    if (!program_) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &texture_);
    glDeleteProgram(program_);
  }
  OneTextureFloor(const OneTextureFloor&) = delete;
  OneTextureFloor& operator=(const OneTextureFloor&) = delete;

  int draws() const { return static_cast<int>(runs_.size()); }
  int quads() const { return quads_; }

  // One frame through the view: clear, draw, finish.
  void frame(const View& v) {
    if (!program_) make();
    float l = v.worldX, r = v.worldX + v.worldW, t = v.worldY, b = v.worldY + v.worldH;
    float m[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),        0,
                   0,           0, 0, -1, 0, -(r + l) / (r - l), -(t + b) / (t - b),
                   0,           1};
    const GLsizei stride = sizeof(V);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
    glUseProgram(program_);
    glUniformMatrix4fv(locProj_, 1, GL_FALSE, m);
    glUniform1i(locSampler_, 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * stride),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(locPos_);
    glEnableVertexAttribArray(locTex_);
    glEnableVertexAttribArray(locColour_);
    for (const Run& run : runs_) {
      if (run.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(run.scissor->x, run.scissor->y, run.scissor->w, run.scissor->h);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      // The run's vertices from its first quad on, as the indices count them.
      const size_t first = static_cast<size_t>(run.first) * 4 * stride;
      glVertexAttribPointer(locPos_, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(first));
      glVertexAttribPointer(locTex_, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(first + 2 * sizeof(float)));
      glVertexAttribPointer(locColour_, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(first + 4 * sizeof(float)));
      glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT, nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisableVertexAttribArray(locPos_);
    glDisableVertexAttribArray(locTex_);
    glDisableVertexAttribArray(locColour_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glFinish();
  }

 private:
  struct V {
    float x, y, u, v;
    uint8_t rgba[4];
  };
  // Quads a draw call holds, as 16-bit indices reach.
  static constexpr int kMaxQuads = 16384;
  struct Run {
    std::optional<Scissor> scissor;
    int first, quads;
  };

  static uint8_t byteOf(float f) {
    if (!(f > 0)) return 0;
    if (f >= 1) return 255;
    return static_cast<uint8_t>(f * 255.0f + 0.5f);
  }

  void make() {
    program_ = linkPlainProgram();
    locPos_ = glGetAttribLocation(program_, "a_position");
    locColour_ = glGetAttribLocation(program_, "a_color");
    locTex_ = glGetAttribLocation(program_, "a_texCoord");
    locProj_ = glGetUniformLocation(program_, "u_proj");
    locSampler_ = glGetUniformLocation(program_, "u_texture");
    glGenBuffers(1, &vbo_);
    std::vector<GLushort> indices(static_cast<size_t>(kMaxQuads) * 6);
    for (int i = 0; i < kMaxQuads; ++i) {
      const auto b = static_cast<GLushort>(i * 4);
      GLushort* q = &indices[static_cast<size_t>(i) * 6];
      q[0] = b, q[1] = b + 1, q[2] = b + 2, q[3] = b + 2, q[4] = b + 3, q[5] = b;
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // A 64 x 64 picture, half its texels see-through, so that blending costs what it does for
    // the game's pictures.
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < 64 * 64; ++i) {
      const uint8_t on = (i / 64 + i % 64) % 2 ? 255 : 0;
      pixels[i * 4] = 200, pixels[i * 4 + 1] = 160, pixels[i * 4 + 2] = 90, pixels[i * 4 + 3] = on;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }

  std::vector<V> vertices_;  // four per quad: triangles 1-2-3 and 3-4-1
  std::vector<Run> runs_;
  int quads_ = 0;
  GLuint program_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
  GLint locPos_ = -1, locColour_ = -1, locTex_ = -1, locProj_ = -1, locSampler_ = -1;
};

}  // namespace qel::bench
