#pragma once
// The sprite batch of the painting targets: the batch's own queueing, scissors and flushes run as
// for any backend, and the quads are counted and dropped. The targets check that painting ends
// and throws nothing, which needs no record of the quads.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

#include "render/RecordingBatch.h"
#include "render/SpriteBatch.h"
#include "render/TexturePages.h"

namespace qel::fuzz {

class CountingBatch final : public SpriteBatch {
 public:
  CountingBatch(int width, int height) { setView(View::pixels(width, height)); }
  void begin() override {
    TexturePages::collect();
    drawing_ = true;
  }
  void end() override {
    flush();
    drawing_ = false;
  }
  long quads = 0;    // quads painted
  long flushes = 0;  // draws sent

 protected:
  // The quads of a run after its first few take the same steps again (an arc's 3,601 dots, one
  // texture and one colour): they are counted without them.
  static constexpr size_t kSteppedQuads = 16;
  void queueRun(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>* run,
                size_t count, const Texture::Placement& at, const RunTests& tests) override {
    const size_t stepped = std::min(count, kSteppedQuads);
    SpriteBatch::queueRun(texture, run, stepped, at, tests);
    quads += static_cast<long>(count - stepped);
  }
  int capacity() const override { return RecordingBatch::kCapacity; }
  void queue(const std::shared_ptr<Texture>&, const std::array<Vertex, 4>&,
             const Texture::Placement&) override {
    ++quads;
  }
  void send(const Texture&, const Scissor*, int) override { ++flushes; }
};

}  // namespace qel::fuzz
