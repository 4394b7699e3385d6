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

// The recorded quads drawn straight through the batch: what a paint of them costs at the least.
inline void drawQuads(GlSpriteBatch& batch, const std::vector<Recorded>& quads) {
  batch.begin();
  for (const Recorded& q : quads) batch.drawQuad(q.texture, q.v);
  batch.end();
}

}  // namespace qel::bench
