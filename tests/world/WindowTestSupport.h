#pragma once
// The world tests that paint in a hidden window (run under xvfb-run) at a zoom level, over a
// view of the given size in game pixels.
#include <memory>

#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/mFont.h"
#include "world/EffectTestSupport.h"

namespace qel::test {

class WindowWorldTest : public WorldTest {
 protected:
  WindowWorldTest(GlWindow& (*window)(), int zoom, int viewW, int viewH)
      : window_(window), zoom_(zoom), viewW_(viewW), viewH_(viewH) {}

  void SetUp() override {
    window_().makeCurrent();
    zoomScope_ = std::make_unique<ZoomScope>(zoom_);
    WorldTest::SetUp();
    setCanvasSize(viewW_, viewH_);
    auto& s = GameScr::st();
    s.gW = viewW_;
    s.gH = viewH_;
    s.gW2 = viewW_ >> 1;  // the popups centre on the view
    s.gH2 = viewH_ >> 1;
    mFont::reload();
  }
  void TearDown() override {
    WorldTest::TearDown();
    Graphics::clearCache();
    zoomScope_.reset();
  }

 private:
  GlWindow& (*window_)();
  int zoom_, viewW_, viewH_;
  std::unique_ptr<ZoomScope> zoomScope_;
};

}  // namespace qel::test
