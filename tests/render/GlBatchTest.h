#pragma once
// Fixture of the tests of the OpenGL backend in a real window (run under xvfb-run): one window of
// Size x Size pixels for the whole program (textures and caches live in its context), and for
// each test a fresh GL batch and drawing context over it, the frame cleared and begun.
#include <gtest/gtest.h>

#include <memory>

#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "support/ProcessState.h"

namespace qel::test {

template <int Size>
class GlBatchTest : public ::testing::Test {
 protected:
  static constexpr int kSize = Size;

  static GlWindow& window() {
    static GlWindow* w =
        new GlWindow({.width = Size, .height = Size, .title = "render test", .swapInterval = 0});
    return *w;
  }
  void SetUp() override {
    window().makeCurrent();
    batch = std::make_unique<GlSpriteBatch>();
    batch->setView(View::pixels(window().framebufferWidth(), window().framebufferHeight()));
    g = std::make_unique<Graphics>(batch.get());
    glClearColor(0, 0, 0, 0);
    glDisable(GL_SCISSOR_TEST);  // a scissor an earlier test's batch left bounds no clear here
    glClear(GL_COLOR_BUFFER_BIT);
    batch->begin();
  }
  void TearDown() override {
    if (batch->isDrawing()) batch->end();
    g.reset();
    batch.reset();
    Graphics::clearCache();
    Image::clearCachesForTests();
  }

  ProcessStateScope process;  // no pictures of another window or test
  std::unique_ptr<GlSpriteBatch> batch;
  std::unique_ptr<Graphics> g;
};

}  // namespace qel::test
