// Runs of quads given to the batch at once draw what the same quads drawn one by one draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/TexturePages.h"
#include "support/ProcessState.h"

namespace qel {
namespace {

using Quad = std::array<Vertex, 4>;

std::shared_ptr<Texture> picture(int w, int h) {
  Pixmap p(w, h);
  // The row number goes into bits 16 to 23 and wraps after 256 rows, so row 300 is stored as 44.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.setPixel(x, y, 0xFF0000FFu | (uint32_t(y & 0xFF) << 16));
  return Texture::picture(p);
}

// A w x h region of the texture drawn upright at (x, y), as a glyph is.
Quad region(const Texture& t, float x, float y, int srcY, int w, int h) {
  // The source column is fixed at 0; only srcY moves the region, which is what reaches the
  // different bands of a tall picture.
  return uprightRegion(*TexelScale::of(t), x, y, 0, srcY, w, h, false, true);
}

// A row of count quads of the texture, step apart.
std::vector<Quad> row(const Texture& t, int count, float x, float y, float step, int h = 2) {
  // With x 5 and step 3 the left edges are 5, 8, 11 and so on; the quads are 2 wide, leaving a gap
  // of 1.
  std::vector<Quad> out;
  for (int i = 0; i < count; ++i) out.push_back(region(t, x + i * step, y, 0, 2, h));
  return out;
}

// Text for a failed comparison only. The texture is shown by its address, and to_string keeps six
// decimals, so two vertices that differ in their last bits can print alike.
std::string describe(const Recorded& r) {
  std::string s = "flush " + std::to_string(r.flushIndex) + " texture " +
                  std::to_string(reinterpret_cast<uintptr_t>(r.texture.get()));
  for (const Vertex& v : r.v)
    s += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.u) + "," +
         std::to_string(v.v) + ")";
  if (r.scissor)
    s += " scissor " + std::to_string(r.scissor->x) + "," + std::to_string(r.scissor->y) + "," +
         std::to_string(r.scissor->w) + "," + std::to_string(r.scissor->h);
  return s;
}

class SpriteBatchRunsTest : public ::testing::Test {
 protected:
  test::ProcessStateScope process;  // no pictures of other tests on the pages
};

// Each case is played into two fresh batches with the same preparation, one then taking the quads
// singly and the other as a run; the flush counts and every recorded item must agree.
TEST_F(SpriteBatchRunsTest, ARunDrawsWhatItsQuadsDrawOneByOne) {
  auto glyphs = picture(16, 16);
  auto other = picture(8, 8);
  auto column = picture(10, 2454);  // kept in bands: its quads' rows pick their sheets
  ASSERT_TRUE(column->banded());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(RecordingBatch&)> before;  // what is queued and in force first
    std::shared_ptr<Texture> texture;
    std::vector<Quad> quads;
  };
  auto nothing = [](RecordingBatch&) {};
  auto queued = [&](RecordingBatch& b) { b.drawQuad(glyphs, region(*glyphs, 1, 1, 0, 2, 2)); };
  // The box spans x 20 to 60 and world rows 60 to 100. The row from (22, 62) ends at x 39, inside
  // it; 30 quads from x 0, 2 apart, pass x 20; quads 12 high from y 50.5 reach 62.5, over its top
  // edge.
  auto occluder = [](RecordingBatch& b) { b.setOccluder(Scissor{20, 500, 40, 40}); };
  std::vector<Quad> withNan = row(*glyphs, 4, 10, 10, 3);
  // Comparisons with NaN are false, which can mislead a bounds test. The bad corner sits in the
  // third of four quads, so ordinary ones come before and after it.
  withNan[2][1].y = nan;
  std::vector<Quad> bands;
  // The last row, 5, returns to the top of the picture after 2440, so the run must also go back to
  // an earlier band.
  for (int y : {0, 40, 1000, 1010, 2440, 5}) bands.push_back(region(*column, 3, 3, y, 4, 10));
  const Case cases[] = {
      {"on an empty queue", nothing, glyphs, row(*glyphs, 12, 5, 5, 3)},
      {"after quads of another sheet",
       [&](RecordingBatch& b) { b.drawQuad(other, region(*other, 0, 0, 0, 2, 2)); }, glyphs,
       row(*glyphs, 5, 5, 5, 3)},
      {"after quads of its texture", queued, glyphs, row(*glyphs, 5, 5, 5, 3)},
      {"across the capacity",
       [&](RecordingBatch& b) {
         // Leaves room for six quads, so the run of 9000 overflows the queue partway.
         for (int i = 0; i < RecordingBatch::kCapacity - 6; ++i)
           b.drawQuad(glyphs, region(*glyphs, 1, 1, 0, 2, 2));
       },
       glyphs, row(*glyphs, 9000, 0, 0, 0.1f)},
      {"wholly outside the occluder", occluder, glyphs, row(*glyphs, 6, 5, 5, 3)},
      {"wholly inside the occluder", occluder, glyphs, row(*glyphs, 6, 22, 62, 3)},
      // Window y is up: world rows 60 to 100 are the occluder's.
      {"across the occluder's edge", occluder, glyphs, row(*glyphs, 30, 0, 70, 2)},
      {"across the occluder's top edge", occluder, glyphs, row(*glyphs, 30, 30, 50.5f, 0, 12)},
      {"inside a scissor the queued quads lack",
       [&](RecordingBatch& b) {
         queued(b), b.pushScissor(RectF{0, 0, 100, 100});
       },
       glyphs, row(*glyphs, 6, 5, 5, 3)},
      {"across a scissor's edge the queued quads lack",
       [&](RecordingBatch& b) {
         // The clip ends at x 20: the first five quads, the last spanning 17 to 19, lie inside,
         // and the other seven, from 20 on, lie outside.
         queued(b), b.pushScissor(RectF{0, 0, 20, 100});
       },
       glyphs, row(*glyphs, 12, 5, 5, 3)},
      {"under the queued quads' scissor",
       [&](RecordingBatch& b) {
         // Pushed before the quad is queued, so that quad and the run share one scissor.
         b.pushScissor(RectF{0, 0, 20, 100});
         queued(b);
       },
       glyphs, row(*glyphs, 12, 5, 5, 3)},
      {"under a scissor, queued quads without it outside",
       [&](RecordingBatch& b) {
         // Queued before the push and lying beyond the scissor's area, so clipping it by mistake
         // would lose it.
         b.drawQuad(glyphs, region(*glyphs, 300, 300, 0, 2, 2));
         b.pushScissor(RectF{0, 0, 100, 100});
       },
       glyphs, row(*glyphs, 4, 5, 5, 3)},
      {"with a corner not a number", queued, glyphs, withNan},
      {"with a corner not a number under a scissor",
       [&](RecordingBatch& b) {
         queued(b), b.pushScissor(RectF{0, 0, 100, 100});
       },
       glyphs, withNan},
      {"with a corner not a number by the occluder", occluder, glyphs, withNan},
      {"over the bands of a tall picture", queued, column, bands},
      {"of no quads", queued, glyphs, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBatch one, run;
    for (RecordingBatch* b : {&one, &run}) {
      b->begin();
      // Set before the case's preparation, so its quads and the run carry the same colour.
      b->setColor(Color{0.5f, 0.25f, 1, 1});
      c.before(*b);
    }
    for (const Quad& q : c.quads) one.drawQuad(c.texture, q);
    run.drawQuads(c.texture, c.quads.data(), c.quads.size());
    // Both batches end before anything is compared, so quads still queued are counted too.
    one.end(), run.end();
    EXPECT_EQ(run.flushes, one.flushes);
    // Fatal on a mismatch, since the loop below indexes both lists by one count.
    ASSERT_EQ(run.items.size(), one.items.size());
    for (size_t i = 0; i < one.items.size(); ++i) {
      // The vertices are compared with memcmp because NaN never equals itself: with ==, the cases
      // with a NaN corner would fail even on identical quads.
      const Recorded &a = one.items[i], &b = run.items[i];
      // Vertices bit for bit.
      const bool same = a.texture == b.texture && a.color == b.color && a.scissor == b.scissor &&
                        a.flushIndex == b.flushIndex && std::memcmp(&a.v, &b.v, sizeof a.v) == 0;
      ASSERT_TRUE(same) << "item " << i << "\none: " << describe(a) << "\nrun: " << describe(b);
    }
  }
}

TEST_F(SpriteBatchRunsTest, ARunOfNoTextureOrWhenNotDrawing) {
  RecordingBatch batch;
  // One zeroed quad, so the null texture and not an empty run is why nothing is recorded.
  const std::vector<Quad> quads{Quad{}};
  batch.begin();
  batch.drawQuads(nullptr, quads.data(), quads.size());
  batch.end();
  EXPECT_TRUE(batch.items.empty());
  auto t = picture(4, 4);
  batch.drawQuads(t, quads.data(), 0);  // nothing to draw: no error
  // Outside begin and end a run of one quad throws, while the empty run above passes.
  EXPECT_THROW(batch.drawQuads(t, quads.data(), quads.size()), GameError);
}

}  // namespace
}  // namespace qel
