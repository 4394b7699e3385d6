#pragma once
// The OpenGL 2.0 sprite batch: one shader program, quads streamed through one vertex buffer,
// an orthographic projection of the view with y down, scissor clipping and separate-alpha
// blending. Made, used and destroyed on the thread whose GL context is current.
#include <cstdint>
#include <optional>
#include <vector>

#include "render/SpriteBatch.h"

namespace qel {

class GlSpriteBatch final : public SpriteBatch {
 public:
  static constexpr int kMaxQuads = 4096;

  // Throws GameError when no GL context is current. The shader program and the buffers are made
  // at the first begin (the first frame), which throws GameError when the shader does not build.
  GlSpriteBatch();
  ~GlSpriteBatch() override;
  GlSpriteBatch(const GlSpriteBatch&) = delete;
  GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

  void begin() override;
  void end() override;

  // Blend factors (GL enums) for colour and alpha; default source alpha / one minus source alpha
  // for both. A change flushes the queued quads.
  void setBlendFunctionSeparate(unsigned srcColor, unsigned dstColor, unsigned srcAlpha,
                                unsigned dstAlpha);
  // Draw calls sent since the last begin.
  int renderCalls() const { return renderCalls_; }

 protected:
  // Textures made off the window thread have no GL object: they are not drawn.
  bool drawable(const Texture& texture) const override { return !texture.inMemory(); }
  int capacity() const override { return kMaxQuads; }
  void queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q) override;
  void send(const Texture& texture, const Scissor* scissor, int count) override;

 private:
  struct GlVertex {
    float x, y, u, v;
    uint8_t rgba[4];
  };
  static constexpr size_t kBufferVertices = static_cast<size_t>(kMaxQuads) * 4;

  void build();
  void setupState();
  void applyScissor(const Scissor* scissor);

  unsigned program_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  int locPosition_ = -1, locColor_ = -1, locTexCoord_ = -1, locProj_ = -1, locTexture_ = -1;
  unsigned blend_[4];
  uint64_t context_ = 0;
  // The quads being queued; sent into the vertex buffer at bufferAt_ (vertices, a whole number of
  // quads), which moves on within a frame, so that no draw's vertices are overwritten before the
  // buffer is orphaned at the next begin or when it is full. The index buffer covers the whole
  // vertex buffer.
  std::vector<GlVertex> vertices_;
  size_t bufferAt_ = 0;
  // The GL scissor state (appliedKnown_ false: unknown, set at the next send).
  bool appliedKnown_ = false;
  std::optional<Scissor> applied_;
  int renderCalls_ = 0;
};

}  // namespace qel
