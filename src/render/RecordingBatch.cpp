/*
 * Appends what is drawn to a list instead of sending it to a GPU. Quads come in through queue once
 * SpriteBatch has settled their sheet and scissor, while text marks bypass the queue. A flush from
 * the base class ends in send, which only raises the count that later items are stamped with.
 */
#include "render/RecordingBatch.h"

#include <algorithm>

#include "render/TexturePages.h"

namespace qel {

RectF Recorded::bounds() const {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (const Vertex& p : v) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return RectF{x0, y0, x1 - x0, y1 - y0};
}

RecordingBatch::RecordingBatch(int width, int height) {
  setView(View::pixels(width, height));
}

void RecordingBatch::begin() {
  TexturePages::collect();
  drawing_ = true;
  ++begins;
}

void RecordingBatch::end() {
  flush();
  drawing_ = false;
  ++ends;
}

void RecordingBatch::send(const Texture&, const Scissor*, int) {
  ++flushes;
}

void RecordingBatch::queue(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& q,
                           const Texture::Placement& at) {
  Recorded r;
  r.texture = texture;
  r.sheet = at.sheet;
  r.v = q;
  r.color = color();
  // A quad may have joined a batch started under another scissor, and the draw uses that batch's
  // scissor rather than the one in force.
  if (const Scissor* s = queuedScissor()) r.scissor = *s;
  r.flushIndex = flushes;
  items.push_back(std::move(r));
}

void RecordingBatch::text(std::string_view text, float x, float y) {
  Recorded r;
  r.kind = Recorded::Kind::text;
  r.text = std::string(text);
  r.x = x;
  r.y = y;
  r.color = color();
  if (const Scissor* s = scissorInForce()) r.scissor = *s;
  r.flushIndex = flushes;
  items.push_back(std::move(r));
}

std::vector<Recorded> RecordingBatch::quads() const {
  std::vector<Recorded> out;
  for (const Recorded& r : items)
    if (r.kind == Recorded::Kind::quad) out.push_back(r);
  return out;
}

}  // namespace qel
