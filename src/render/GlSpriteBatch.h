#pragma once
// The OpenGL 2.0 sprite batch: one shader program, quads streamed through one vertex buffer,
// an orthographic projection of the view with y down, scissor clipping and separate-alpha
// blending. Made, used and destroyed on the thread whose GL context is current.
#include <cstdint>
#include <vector>

#include "render/SpriteBatch.h"

namespace qel {

class GlSpriteBatch final : public SpriteBatch {
 public:
  static constexpr int kMaxQuads = 4096;

  // Throws GameError when no GL context is current or the shader does not build.
  GlSpriteBatch();
  ~GlSpriteBatch() override;
  GlSpriteBatch(const GlSpriteBatch&) = delete;
  GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

  void begin() override;
  void end() override;
  void flush() override;
  void drawQuad(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q) override;

  // Blend factors (GL enums) for colour and alpha; default source alpha / one minus source alpha
  // for both.
  void setBlendFunctionSeparate(unsigned srcColor, unsigned dstColor, unsigned srcAlpha,
                                unsigned dstAlpha);
  // Draw calls sent since the last begin.
  int renderCalls() const { return renderCalls_; }

 protected:
  void applyScissor(const Scissor* top) override;

 private:
  void setupState();

  unsigned program_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  int locPosition_ = -1, locColor_ = -1, locTexCoord_ = -1, locProj_ = -1, locTexture_ = -1;
  unsigned blend_[4];
  uint64_t context_ = 0;
  struct GlVertex {
    float x, y, u, v;
    uint8_t rgba[4];
  };
  std::vector<GlVertex> vertices_;
  int quads_ = 0;
  std::shared_ptr<Texture> lastTexture_;
  int renderCalls_ = 0;
};

}  // namespace qel
