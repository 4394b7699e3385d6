#pragma once
// The sprite batch of tests: records every quad with its texture, colour and the scissor it is
// drawn under, and every text mark, so that a test asserts what was painted without a GPU. It
// batches as the GL batch does, so its flush count is the GL batch's number of draw calls.
#include <optional>
#include <string>
#include <vector>

#include "render/SpriteBatch.h"

namespace qel {

// One recorded quad or text mark.
struct Recorded {
  enum class Kind { quad, text };
  Kind kind = Kind::quad;
  std::shared_ptr<Texture> texture;
  std::array<Vertex, 4> v{};
  Color color;
  std::optional<Scissor> scissor;  // quads: the scissor of their draw call; text: the one in force
  int flushIndex = 0;              // number of flushes before this item was sent
  // Quads: the sheet they were drawn from, when they were queued (a page that grows later in the
  // frame draws from a new sheet).
  const Texture* sheet = nullptr;
  std::string text;    // Kind::text
  float x = 0, y = 0;  // Kind::text

  // Axis-aligned bounds of a quad in world coordinates.
  RectF bounds() const;
};

// The sprite batch of tests: records what was painted.
class RecordingBatch final : public SpriteBatch {
 public:
  // A window of width x height pixels with one world unit per pixel.
  explicit RecordingBatch(int width = 1024, int height = 600);

  void begin() override;
  void end() override;
  void text(std::string_view text, float x, float y) override;

  std::vector<Recorded> items;
  int flushes = 0;  // draw calls sent
  int begins = 0;
  int ends = 0;
  void clear() { items.clear(); }
  // Quads only.
  std::vector<Recorded> quads() const;

  // As many quads as the GL batch holds.
  static constexpr int kCapacity = 8192;

 protected:
  int capacity() const override { return kCapacity; }
  void queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
             const Texture::Placement& at) override;
  void send(const Texture& texture, const Scissor* scissor, int count) override;
};

}  // namespace qel
