#pragma once
// The drawing surface of the benchmarks that paint: a window with the GL sprite batch drawing in
// its pixels, and the quads a paint draws, taken once on the recording batch.
#include <utility>
#include <vector>

#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"

namespace qel::bench {

// A window of w x h pixels that swaps without waiting for the display, and the sprite batch
// drawing in its framebuffer at one world unit a pixel.
struct GlCanvas {
  GlCanvas(int w, int h)
      : window(GlWindow::Options{.width = w, .height = h, .title = "bench", .swapInterval = 0}) {
    batch.setView(View::pixels(window.framebufferWidth(), window.framebufferHeight()));
  }
  GlWindow window;
  GlSpriteBatch batch;
};

// The quads that paint(Graphics&) draws on a recording batch of w x h pixels.
template <class Paint>
std::vector<Recorded> recordQuads(int w, int h, Paint&& paint) {
  RecordingBatch rec(w, h);
  Graphics g(&rec);
  rec.begin();
  std::forward<Paint>(paint)(g);
  rec.end();
  return rec.quads();
}

// Whether a recorded quad of a paint in a w x h window covers the window's far corner (its last
// pixel, bottom right) within its scissor: a frame that does not reach it draws in a part of the
// window only.
inline bool reachesFarCorner(const std::vector<Recorded>& quads, int w, int h) {
  const float x = static_cast<float>(w) - 0.5f, y = static_cast<float>(h) - 0.5f;
  for (const Recorded& q : quads) {
    if (q.kind != Recorded::Kind::quad) continue;
    const RectF b = q.bounds();
    if (x < b.x || x >= b.x + b.w || y < b.y || y >= b.y + b.h) continue;
    // Scissors are in window pixels from the bottom left: the corner is pixel (w - 1, 0).
    if (q.scissor && (w - 1 < q.scissor->x || w - 1 >= q.scissor->x + q.scissor->w ||
                      q.scissor->y > 0 || q.scissor->y + q.scissor->h <= 0))
      continue;
    return true;
  }
  return false;
}

// The recorded quads drawn straight through the batch: what a paint of them costs at the least.
inline void drawQuads(GlSpriteBatch& batch, const std::vector<Recorded>& quads) {
  batch.begin();
  for (const Recorded& q : quads) batch.drawQuad(q.texture, q.v);
  batch.end();
}

}  // namespace qel::bench
