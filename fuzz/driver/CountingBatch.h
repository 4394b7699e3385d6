#pragma once
// The sprite batch of the painting targets: the batch's own queueing, scissors and flushes run as
// for any backend, and the quads are counted and dropped. The targets check that painting ends
// and throws nothing, which needs no record of the quads.
#include <array>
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
  long quads = 0;    // quads queued
  long flushes = 0;  // draws sent

 protected:
  int capacity() const override { return RecordingBatch::kCapacity; }
  void queue(const std::shared_ptr<Texture>&, const std::array<Vertex, 4>&,
             const Texture::Placement&) override {
    ++quads;
  }
  void send(const Texture&, const Scissor*, int) override { ++flushes; }
};

}  // namespace qel::fuzz
