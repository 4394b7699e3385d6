#pragma once
// The OpenGL 2.0 sprite batch: two shader programs, an orthographic projection of the view with
// y down, scissor clipping and separate-alpha blending. The quads of a draw are filled into client
// memory and uploaded once, at the flush, into a buffer orphaned for it, so that no upload waits
// for a draw in flight; the index buffer is made once; textures, scissors and the sheet's size are
// set only when they change. Each quad shows the texel under each pixel centre, within its region:
// one drawn at whole-texel scale (a whole number of window pixels a texel, on whole pixels) is
// sampled where the centre falls, by the plain program; any other one (shrunk, scaled by a
// fraction, off the pixel grid, turned at an angle) picks its texels in its picture's own texel
// coordinates and reads them at their middles on the sheet, by the exact program. A change of
// program is a new draw. A quad of the plain pick carries only its place, its texel's place on the
// sheet and its colour; one of the exact pick its region and its picture's corner too. Neighbours
// on a texture page never bleed into a quad at any scale, and a picture shows the same texels
// wherever it lies. After a large draw with many quads still to come in the frame, the driver is
// flushed, so that it draws while the batch queues the rest. Made, used and destroyed on the
// thread whose GL context is current.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "render/SpriteBatch.h"

namespace qel {

// The OpenGL 2.0 sprite batch.
class GlSpriteBatch final : public SpriteBatch {
 public:
  // The most quads one draw sends (16-bit indices reach 16,384). A large crowd's world takes a
  // few draws, so that the rasteriser draws one while the next is queued.
  static constexpr int kMaxQuads = 8192;

  // Throws GameError when no GL context is current. The plain program and the buffers are made
  // by prepare or at the first begin (the first frame), which throw GameError when the shader
  // does not build.
  GlSpriteBatch();
  ~GlSpriteBatch() override;
  GlSpriteBatch(const GlSpriteBatch&) = delete;
  GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

  // The file the plain program is loaded from, and saved in when it has to be compiled (see
  // programcache); none by default. Given before the program is made.
  void keepProgramIn(const std::filesystem::path& file);
  // Makes the plain program and the buffers unless they are made.
  void prepare();
  void begin() override;
  void end() override;

  // Blend factors (GL enums) for colour and alpha; default source alpha / one minus source alpha
  // for both. A change flushes the queued quads.
  void setBlendFunctionSeparate(unsigned srcColor, unsigned dstColor, unsigned srcAlpha,
                                unsigned dstAlpha);
  // Draw calls sent since the last begin.
  int renderCalls() const { return renderCalls_; }
  // Whether the plain program was loaded from the file given to keepProgramIn.
  bool plainProgramLoaded() const { return plainLoaded_; }
  // The shader programs linked so far: the exact pick's is linked when a quad first needs it.
  int programsLinked() const {
    int n = 0;
    for (const Program& p : programs_) n += p.id != 0;
    return n;
  }

 protected:
  // Textures made off the window thread have no GL object: they are not drawn.
  bool drawable(const Texture& texture) const override {
    return !texture.inMemory() && texture.width() > 0 && texture.height() > 0;
  }
  int capacity() const override { return kMaxQuads; }
  int drawKind(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
               const Texture::Placement& at) override;
  void queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
             const Texture::Placement& at) override;
  void send(const Texture& sheet, const Scissor* scissor, int count) override;
  // Each quad's vertices written and counted in place, without a virtual call.
  void queueRun(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>* quads,
                size_t count, const Texture::Placement& at, const RunTests& tests) override;

 private:
  // The two picks: sampling where the pixel centre falls, and the exact texel under it.
  enum Kind { kPlain, kExact, kKinds };

  // One vertex of a quad of the plain pick: its texel's place on the sheet, 0 to 1 over it.
  struct PlainVertex {
    float x, y;
    float u, v;
    uint8_t rgba[4];
  };
  // One vertex of a quad of the exact pick.
  struct ExactVertex {
    float x, y;
    float s, t;  // in texels of the picture
    uint8_t rgba[4];
    // The texels the quad shows, in texels of the picture: first column, first row, last column,
    // last row.
    uint16_t region[4];
    float originX, originY;  // the picture's corner on the sheet (in texels)
  };
  // The first and last column and row of the texels a quad shows.
  struct Region {
    uint16_t first[2], last[2];
  };
  // A shader program and its uniforms' locations.
  struct Program {
    unsigned id = 0;
    int proj = -1, texture = -1, invSheet = -1;
    // The size of the sheet the texel-size uniform is set for (0: not set this frame).
    int sheetW = 0, sheetH = 0;
    bool projected = false;  // its projection and sampler set this frame
  };
  // World to window pixels (GL's, y up): x * sx + ox, y * sy + oy.
  struct PixelMap {
    double sx = 1, ox = 0, sy = 1, oy = 0;
    static PixelMap of(const View& v);
  };
  // What a paired quad's texture coordinates alone give (see pairedPlainPick), kept for the
  // coordinates and the picture's size they were found for: most quads of a frame show regions
  // shown before.
  struct TexelEdges {
    uint32_t key[6] = {};  // the bits of u at corners 0 and 2, of v at 0 and 1; width, height
    Region region{};
    int32_t s0 = 0, s1 = 0, t0 = 0, t1 = 0;  // the edges, when onTexels
    bool onTexels = false;                   // all four whole texels within the picture
  };
  static constexpr int kTexelEdgesKept = 256;
  // The texel edges of a paired quad of a picture iw x ih.
  const TexelEdges& texelEdges(const std::array<Vertex, 4>& q, int iw, int ih);

  void build();
  // Links the program of a kind and finds its uniforms.
  void link(Kind kind);
  // Puts the program of a kind in use, linked and its frame's uniforms set.
  Program& use(Kind kind);
  void setupState();
  // Points the attributes at the vertices of a kind in the vertex buffer.
  void pointAttributes(Kind kind);
  void applyScissor(const Scissor* scissor);
  // Whether the quad (of a picture iw x ih, showing the region) may take the plain pick; if so,
  // the texel coordinates of its corners to sample at.
  // paired: the quad's corners share their values in pairs as an upright quad's of the batch do
  // (see drawKind).
  bool plainPick(const std::array<Vertex, 4>& q, int iw, int ih, const Region& region, bool paired,
                 std::array<float, 8>& texels) const;
  // The same for a paired quad of a picture no side of which exceeds 65536 texels, its region
  // found too; the texel values of its corners are two an axis (see putPlain).
  bool pairedPlainPick(const std::array<Vertex, 4>& q, int iw, int ih, Region& region,
                       float (&s)[2], float (&t)[2]);
  // Writes a plain quad's vertices at to, from two texel values an axis.
  void putPlain(unsigned char* to, const std::array<Vertex, 4>& q, const Texture::Placement& at,
                float sa, float sb, float ta, float tb);
  // drawKind for a picture iw x ih, the colour's bytes taken.
  int pick(const std::array<Vertex, 4>& q, int iw, int ih, const Texture::Placement& at);
  // Keeps the bytes of the batch's colour in queuedRgba_.
  void takeColor();
  // Where drawKind writes the next quad's vertices: after the queued ones.
  unsigned char* nextVertices() {
    const size_t stride = queuedKind() == kPlain ? sizeof(PlainVertex) : sizeof(ExactVertex);
    return vertexBytes_.data() + static_cast<size_t>(vertexCount_) * stride;
  }
  // Keeps one over the sheet's size for the plain vertices.
  void normalizeFor(const Texture& sheet);

  Program programs_[kKinds];
  int inUse_ = kKinds;         // the program in use (kKinds: none known)
  float projection_[16] = {};  // the frame's, column-major
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  unsigned blend_[4];
  uint64_t context_ = 0;
  PixelMap pixels_;
  std::vector<TexelEdges> texelEdges_ = std::vector<TexelEdges>(kTexelEdgesKept);
  // The last colour queued and its bytes.
  Color queuedColor_{-1, -1, -1, -1};
  uint8_t queuedRgba_[4] = {};
  // The quads of the draw being built, vertices of its kind: the first vertexCount_ of room for
  // a full batch.
  std::vector<unsigned char> vertexBytes_;
  int vertexCount_ = 0;
  // The bytes of the vertices drawKind wrote after them for the quad queued next (0: none).
  size_t pendingBytes_ = 0;
  // The kind whose vertices the attributes point at (kKinds: none this frame).
  int pointedAt_ = kKinds;
  // The sheet size the plain vertices were last worked out for, and one over it.
  int normalW_ = 0, normalH_ = 0;
  float invNormalW_ = 0, invNormalH_ = 0;
  // The GL scissor state (appliedKnown_ false: unknown, set at the next send).
  bool appliedKnown_ = false;
  std::optional<Scissor> applied_;
  int renderCalls_ = 0;
  // Quads sent since the driver was last flushed, this frame and in the last frame. A flush after
  // a draw lets the driver draw while the batch goes on, when at least kOverlapQuads were sent
  // since the last and at least as many are still to come.
  static constexpr int kOverlapQuads = 2048;
  int unflushed_ = 0, sentThisFrame_ = 0, sentLastFrame_ = 0;
  std::filesystem::path programFile_;
  bool plainLoaded_ = false;
};

}  // namespace qel
