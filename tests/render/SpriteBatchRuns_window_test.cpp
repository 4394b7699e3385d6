// Runs of quads in the GL batch show the pixels and take the draw calls of the same quads drawn
// one by one (run under xvfb-run).
#include <gtest/gtest.h>

#include <vector>

#include "render/GlBatchTest.h"
#include "render/RenderTestSupport.h"

namespace qel {
namespace {

using Quad = std::array<Vertex, 4>;

class SpriteBatchRunsWindowTest : public test::GlBatchTest<64> {
 protected:
  // The window's pixels after the frame.
  std::vector<uint32_t> pixels() {
    if (batch->isDrawing()) batch->end();
    glFinish();
    std::vector<uint32_t> out;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) out.push_back(window().pixel(x, y));
    return out;
  }
};

TEST_F(SpriteBatchRunsWindowTest, ARunShowsWhatItsQuadsShowOneByOne) {
  auto bytes = test::sharedPng(2, 2, test::fourColours());
  auto tex = Image::_createImage(bytes, 0, static_cast<int>(bytes->size()))->getTexture();
  ASSERT_TRUE(tex);
  g->setColor(0xFFFFFF);
  auto dot = g->colorTexture();
  // Quads of the plain pick, of the exact pick (off the pixel grid, shrunk, turned) in between,
  // and more than a batch holds.
  std::vector<Quad> mixed;
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>(4 * (i % 6)), y = static_cast<float>(4 * (i / 6));
    mixed.push_back(SpriteBatch::quad(x + (i % 3 == 1 ? 0.5f : 0), y, 0, 0, i % 4 == 2 ? 1 : 2, 2,
                                      1, 1, i % 5 == 3 ? 30 : 0, 0, 1, 1, 0));
  }
  std::vector<Quad> many;
  for (int i = 0; i < GlSpriteBatch::kMaxQuads + 904; ++i) {
    const float x = static_cast<float>(i % 60), y = static_cast<float>(20 + (i / 60) % 40);
    many.push_back({Vertex{x, y, 0, 0}, Vertex{x, y + 1, 0, 1}, Vertex{x + 1, y + 1, 1, 1},
                    Vertex{x + 1, y, 1, 0}});
  }
  struct Case {
    const char* what;
    const std::shared_ptr<Texture>& texture;
    const std::vector<Quad>& quads;
  } cases[] = {{"both picks", tex, mixed}, {"past a full batch", dot, many}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> shown[2];
    int calls[2] = {};
    for (int run : {0, 1}) {
      if (!batch->isDrawing()) batch->begin();
      glClear(GL_COLOR_BUFFER_BIT);
      batch->setColor(Color{1, 0.5f, 1, 1});
      batch->drawQuad(tex, mixed[0]);  // queued first
      if (run)
        batch->drawQuads(c.texture, c.quads.data(), c.quads.size());
      else
        for (const Quad& q : c.quads) batch->drawQuad(c.texture, q);
      shown[run] = pixels();
      calls[run] = batch->renderCalls();
    }
    EXPECT_EQ(calls[1], calls[0]);
    EXPECT_GT(calls[0], 1);
    EXPECT_EQ(shown[1], shown[0]);
  }
}

}  // namespace
}  // namespace qel
