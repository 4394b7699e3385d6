// The batch's occluder with the OpenGL backend in a real window (run under xvfb-run), pixels read
// back: a scene of fills and turned, scaled pictures drawn with a rectangle occluded and then an
// opaque fill over that rectangle reads back the same as the scene drawn whole under the fill,
// at one window pixel per world unit and at a fractional scale, with the rectangle on and off
// whole pixels; what is wholly inside goes undrawn, and the occluder goes with a view change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "render/GlBatchTest.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/Texture.h"
#include "support/Gallery.h"

namespace qel {
namespace {

constexpr int kSize = 256;

class OccluderWindowTest : public test::GlBatchTest<kSize> {
 protected:
  // A picture of 4 x 4 texels of distinct colours, some half transparent.
  static std::shared_ptr<Texture> picture() {
    Pixmap p(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        p.setPixel(x, y,
                   static_cast<uint32_t>(0x30 + 0x30 * x) << 24 | (0x40 + 0x30 * y) << 16 | 0x9000 |
                       ((x + y) % 3 == 0 ? 0x80 : 0xFF));
    return Texture::create(p);
  }
  // The scene: a backdrop over everything, a grid of small fills and pictures (straight,
  // magnified and turned) over the whole view.
  static void scene(Graphics& g, const std::shared_ptr<Texture>& tex) {
    g.setColor(0x203040);
    g.fillRect(0, 0, 220, 220);
    int n = 0;
    for (int y = 3; y < 200; y += 9)
      for (int x = 2; x < 200; x += 11, ++n) {
        g.setColor(0x100000 * (n % 15) + 0x0800 * (n % 31) + 0x40);
        g.fillRect(x, y, 3 + n % 7, 2 + n % 5);
        if (n % 3 == 0) g._drawRegion(tex, 0, 0, 4, 4, n % 8, x + 4, y + 1, 20);
        if (n % 5 == 0)
          g.graphics->draw(tex, static_cast<float>(x) + 0.3f, static_cast<float>(y), 2, 2, 6, 5,
                           1.5f, 1.5f, static_cast<float>(n % 90), 0, 0, 4, 4, false, false);
      }
  }
  // One frame: the scene, with the rectangle occluded while it draws or not, then the opaque
  // panel over the rectangle and a half transparent fill across its edge.
  static void frame(Graphics& g, const RectF& panel, bool occlude,
                    const std::shared_ptr<Texture>& tex) {
    if (occlude) g.occlude(panel);
    scene(g, tex);
    g.clearOccluder();
    g.setColor(0x642200);
    g.fillRect(static_cast<int>(panel.x), static_cast<int>(panel.y), static_cast<int>(panel.w),
               static_cast<int>(panel.h));
    g.setColor(Color{1, 1, 1, 0.5f});
    g.fillRect(static_cast<int>(panel.x) - 5, static_cast<int>(panel.y) + 5, 20, 20);
  }
  std::vector<uint8_t> glFrame(const View& view, const RectF& panel, bool occlude,
                               const std::shared_ptr<Texture>& tex) {
    if (batch->isDrawing()) batch->end();
    batch->setView(view);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->begin();
    frame(*g, panel, occlude, tex);
    batch->end();
    glFinish();
    return window().readPixels(0, 0, kSize, kSize);
  }
  size_t quads(const View& view, const RectF& panel, bool occlude,
               const std::shared_ptr<Texture>& tex) {
    RecordingBatch rec(kSize, kSize);
    rec.setView(view);
    Graphics rg(&rec);
    rec.begin();
    frame(rg, panel, occlude, tex);
    rec.end();
    return rec.quads().size();
  }
};

TEST_F(OccluderWindowTest, ASceneUnderAnOpaquePanelShowsTheSameWithWhatItCoversUndrawn) {
  const auto tex = picture();
  struct Case {
    const char* name;
    View view;
    RectF panel;
    bool dropsSome;  // some quads lie wholly under the panel
  };
  const Case cases[] = {
      {"pixels", View::pixels(kSize, kSize), {40, 30, 120, 100}, true},
      {"pixels, the panel over the view's edge",
       View::pixels(kSize, kSize),
       {-10, 150, 90, 200},
       true},
      {"fractional scale", View::extend(200, 150, kSize, kSize), {41, 33, 97, 61}, true},
      {"fractional scale, a thin panel",
       View::extend(170, 200, kSize, kSize),
       {60, 20, 3, 140},
       false},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> occluded = glFrame(c.view, c.panel, true, tex);
    const std::vector<uint8_t> whole = glFrame(c.view, c.panel, false, tex);
    size_t first = 0;
    EXPECT_EQ(test::differingPixels(occluded, whole, first), 0u)
        << c.name << ": first at " << first % kSize << "," << first / kSize;
    if (c.dropsSome) {
      EXPECT_LT(quads(c.view, c.panel, true, tex), quads(c.view, c.panel, false, tex)) << c.name;
    }
  }
}

TEST_F(OccluderWindowTest, AViewChangeEndsTheOccluder) {
  g->occlude(RectF{10, 10, 50, 50});
  ASSERT_TRUE(batch->occluder());
  batch->setView(View::pixels(kSize, kSize));
  EXPECT_FALSE(batch->occluder());
  // An empty or a not-a-number rectangle occludes nothing.
  g->occlude(RectF{10, 10, 0.4f, 50});
  EXPECT_FALSE(batch->occluder());
  g->occlude(RectF{10, 10, std::nanf(""), 50});
  EXPECT_FALSE(batch->occluder());
}

}  // namespace
}  // namespace qel
