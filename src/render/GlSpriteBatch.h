#pragma once
// The OpenGL 2.0 sprite batch: one shader program, an orthographic projection of the view with y
// down, scissor clipping and separate-alpha blending. The quads of a draw are filled into client
// memory and uploaded once, at the flush, into a buffer orphaned for it, so that no upload waits
// for a draw in flight; the index buffer is made once; textures, scissors and the sheet's size are
// set only when they change. Each quad picks its texels (nearest) in its picture's own texel
// coordinates, within its region, and reads them at their middles on the sheet: neighbours on a
// texture page never bleed into it at any scale, and a picture shows the same texels wherever it
// lies. Made, used and destroyed on the thread whose GL context is current.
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
  bool drawable(const Texture& texture) const override {
    return !texture.inMemory() && texture.width() > 0 && texture.height() > 0;
  }
  int capacity() const override { return kMaxQuads; }
  void queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
             const Texture::Placement& at) override;
  void send(const Texture& sheet, const Scissor* scissor, int count) override;

 private:
  struct GlVertex {
    float x, y;
    float s, t;  // in texels of the picture
    uint8_t rgba[4];
    // The texels the quad shows, in texels of the picture: first column, first row, last column,
    // last row.
    uint16_t region[4];
    float originX, originY;  // the picture's corner on the sheet (in texels)
  };

  void build();
  void setupState();
  void applyScissor(const Scissor* scissor);

  unsigned program_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  int locPosition_ = -1, locColor_ = -1, locTexel_ = -1, locRegion_ = -1, locOrigin_ = -1,
      locProj_ = -1, locTexture_ = -1, locInvSheet_ = -1;
  unsigned blend_[4];
  uint64_t context_ = 0;
  // The quads of the draw being built.
  std::vector<GlVertex> vertices_;
  // The size of the sheet the texel-size uniform is set for (0: not set this frame).
  int uniformW_ = 0, uniformH_ = 0;
  // The GL scissor state (appliedKnown_ false: unknown, set at the next send).
  bool appliedKnown_ = false;
  std::optional<Scissor> applied_;
  int renderCalls_ = 0;
};

}  // namespace qel
