#pragma once
// The sprite batch every draw goes into: textured quads in world coordinates (y down, origin at
// the top left), a tint colour, and a stack of scissor rectangles. Two backends: the OpenGL one
// of the window (GlSpriteBatch) and the recording one of tests (RecordingBatch).
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "render/Texture.h"

namespace qel {

// A tint colour, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// One vertex of a quad.
struct Vertex {
  float x, y;  // world
  float u, v;  // texture, v = 0 at the first pixmap row
};

// A rectangle in world units.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

// A scissor in window pixels, GL convention (origin at the bottom left).
struct Scissor {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Scissor&) const = default;
};

// How world coordinates map to the window: the world rectangle (worldX, worldY, worldW, worldH)
// fills the viewport (window pixels, origin at the bottom left) of a window of windowW x windowH.
struct View {
  float worldX = 0, worldY = 0, worldW = 1, worldH = 1;
  int viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
  int windowW = 1, windowH = 1;

  // One world unit per window pixel over the whole window.
  static View pixels(int windowW, int windowH);
  // An extending viewport of minimum world size minW x minH over the window, with the camera at
  // the centre of the minimum world (minW / 2, minH / 2).
  static View extend(float minW, float minH, int windowW, int windowH);
};

// Quads are queued and sent in batches: one draw call for every run of quads that share the sheet
// of their textures (the texture page holding their pictures, or a texture of its own) and the
// scissor they are drawn under. A batch is sent (flushed) only when the next quad has another
// sheet, when it needs another scissor, when the backend's blending or view changes, when the
// backend's batch is full, when the backend draws it by another kind of draw, and at end. A
// scissor is applied cut to the pixels a draw can reach (the viewport within the window), and not
// at all when it cuts none of them. A quad that lies wholly inside the clip in force needs no
// scissor of its own: it joins the queued quads when it also lies wholly inside theirs, so what it
// shows is the same. Texture coordinates stay those of the quad's own texture; the backend finds
// them on the sheet.
class SpriteBatch {
 public:
  virtual ~SpriteBatch() = default;

  virtual void begin() = 0;
  // Flushes and ends.
  virtual void end() = 0;
  // Sends the queued quads (one draw call), if any.
  void flush();
  bool isDrawing() const { return drawing_; }
  // The batch always has its own shader.
  bool hasShader() const { return true; }

  void setView(const View& view);
  const View& view() const { return view_; }
  int windowWidth() const { return view_.windowW; }
  int windowHeight() const { return view_.windowH; }

  void setColor(const Color& c) { color_ = c; }
  const Color& color() const { return color_; }

  // One quad with the current colour, under the scissor in force. Corners in order: (x1,y1)
  // (x2,y2) (x3,y3) (x4,y4), as two triangles 1-2-3 and 3-4-1. A missing texture, or one the
  // backend cannot draw, draws nothing. Throws GameError when not drawing.
  void drawQuad(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q);
  // Quads of one texture with the current colour, drawn as drawQuad draws them one by one (the
  // same queue, vertices and flushes); what holds for all of them is found once.
  void drawQuads(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>* quads,
                 size_t count);
  // Marks the quads that follow as drawing the text (the recording backend keeps it).
  virtual void text(std::string_view text, float x, float y) {}

  // The whole texture stretched over (x, y, w, h), upright in the y-down world.
  void draw(const std::shared_ptr<Texture>& texture, float x, float y, float w, float h);
  // A region (srcX, srcY, srcW, srcH of the texture, first row at the top) drawn as a quad of
  // width x height at (x, y), turned by rotation degrees about (x + originX, y + originY) after
  // scaling; without flips the region shows upside down in the y-down world.
  void draw(const std::shared_ptr<Texture>& texture, float x, float y, float originX, float originY,
            float width, float height, float scaleX, float scaleY, float rotation, int srcX,
            int srcY, int srcW, int srcH, bool flipX, bool flipY);
  // Quad corners by the same rule with texture coordinates given.
  static std::array<Vertex, 4> quad(float x, float y, float originX, float originY, float width,
                                    float height, float scaleX, float scaleY, float rotation,
                                    float u, float v, float u2, float v2);

  // Pushes a scissor for a world rectangle, intersected with the one in force. Returns false,
  // pushing nothing, when the result is less than one window pixel wide or high. Queued quads
  // keep the scissor they were drawn under.
  bool pushScissor(const RectF& world);
  // The same for a scissor given in window pixels (one recorded with a quad).
  bool pushScissor(const Scissor& window);
  // Pops the last scissor.
  void popScissor();
  // The window scissor a world rectangle maps to (rounded, sizes made positive).
  Scissor calculateScissor(const RectF& world) const;
  const std::vector<Scissor>& scissors() const { return scissors_; }
  // Whether every pixel a quad covers lies inside the scissor (nullptr: no scissor, always).
  bool inside(const std::array<Vertex, 4>& q, const Scissor* scissor) const;
  // Window pixels that an opaque fill drawn later covers: a quad drawn meanwhile that lies wholly
  // inside them is dropped (nullopt: none). A view change clears it.
  void setOccluder(const std::optional<Scissor>& occluder) { occluder_ = occluder; }
  const std::optional<Scissor>& occluder() const { return occluder_; }

 protected:
  // The backend's part. A texture it can draw; the most quads one batch holds.
  virtual bool drawable(const Texture& texture) const { return true; }
  virtual int capacity() const = 0;
  // The backend's kind of draw for a quad about to be queued (the shader it takes): quads of two
  // kinds never share a draw. Called once for each quad, just before the batch decides whether to
  // flush; queue follows at once.
  virtual int drawKind(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
                       const Texture::Placement& at) {
    return 0;
  }
  // Queues one quad of the batch being built (its scissor: queuedScissor()), drawn from the sheet
  // of its placement.
  virtual void queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
                     const Texture::Placement& at) = 0;
  // Sends the queued quads, count of them, as one draw from the sheet under the scissor
  // (nullptr: none).
  virtual void send(const Texture& sheet, const Scissor* scissor, int count) = 0;

  // The tests each quad of a run still needs: those the run's bounds did not settle.
  struct RunTests {
    bool occluder = false;  // whether it may lie inside the occluder
    bool scissor = false;   // whether it may not fit the queued quads' scissor
  };
  // Queues the quads of a run of one texture, each placed at, as drawQuad would after its tests
  // of the texture and its placement. By default through drawKind and queue; a backend may queue
  // them its own way through queueEach.
  virtual void queueRun(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>* quads,
                        size_t count, const Texture::Placement& at, const RunTests& tests);
  // drawQuad's steps for each quad of a run: kindOf(q) gives its kind and may write its vertices
  // (as drawKind), put(q) queues it (as queue).
  template <class KindOf, class Put>
  void queueEach(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>* quads,
                 size_t count, const Texture::Placement& at, const RunTests& tests, KindOf&& kindOf,
                 Put&& put) {
    const int most = capacity();
    for (size_t i = 0; i < count; ++i) {
      const std::array<Vertex, 4>& q = quads[i];
      if (tests.occluder && inside(q, &*occluder_)) continue;
      const int kind = kindOf(q);
      if (queued_ > 0 && (at.sheet != queuedSheet_ || kind != queuedKind_ || queued_ >= most ||
                          (tests.scissor && !fitsQueuedScissor(q))))
        flush();
      if (queued_ == 0) startQueue(texture, at.sheet, kind);
      put(q);
      ++queued_;
    }
  }

  // The scissor of the quads queued (nullptr when none are).
  const Scissor* queuedScissor() const { return queuedScissor_ ? &*queuedScissor_ : nullptr; }
  int queuedKind() const { return queuedKind_; }
  // The scissor the quads drawn now are sent under (nullptr: none).
  const Scissor* scissorInForce() const { return inForce_ ? &*inForce_ : nullptr; }
  bool drawing_ = false;

 private:
  // Whether a quad drawn under the scissor in force shows the same under the queued quads'.
  bool fitsQueuedScissor(const std::array<Vertex, 4>& q) const {
    return sameScissor() || (inside(q, scissorInForce()) && inside(q, queuedScissor()));
  }
  // Whether the scissor in force is the queued quads'.
  bool sameScissor() const {
    const Scissor* want = scissorInForce();
    const Scissor* queued = queuedScissor();
    return want == nullptr ? queued == nullptr : queued != nullptr && *queued == *want;
  }
  // Works out inForce_ from the top of the stack and the view.
  void settleInForce();
  // Starts the batch of queued quads with its first quad's texture, sheet and kind.
  void startQueue(const std::shared_ptr<Texture>& texture, const Texture* sheet, int kind);
  // Whether no corner of a quad within the world bounds x0..x1, y0..y1 can lie inside the
  // scissor as inside tests it (a NaN gives false).
  bool outside(float x0, float y0, float x1, float y1, const Scissor& scissor) const;

  View view_;
  Color color_;
  std::vector<Scissor> scissors_;
  // The top scissor cut to the viewport and window; none when the stack is empty or the top
  // scissor holds all of that.
  std::optional<Scissor> inForce_;
  std::shared_ptr<Texture> queuedTexture_;  // keeps the queued quads' sheet alive
  const Texture* queuedSheet_ = nullptr;
  std::optional<Scissor> queuedScissor_;
  std::optional<Scissor> occluder_;
  int queuedKind_ = 0;
  int queued_ = 0;
  // The last world rectangle pushed as a scissor and its window scissor under the view.
  struct LastClip {
    RectF world;
    Scissor window;
  };
  std::optional<LastClip> lastClip_;
};

}  // namespace qel
