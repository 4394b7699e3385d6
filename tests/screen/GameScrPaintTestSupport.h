#pragma once
// Fixture of the in-game paint tests: a slot at zoom 1 with a 400 x 300 view on the manual
// clock, the in-game screen, and the text marks and quads the recording batch holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "render/RecordingBatch.h"
#include "render/Texture.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EffectTestSupport.h"

namespace qel::test {

class PaintTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The canvas object first: made later (by the dust painter) it would take the window's size.
    GameCanvas::gI();
    test::setCanvasSize(kViewW, kViewH);
    screen = std::make_shared<GameScr>();
    GameScr::st().instance = screen;
    tick(1);
  }
  void TearDown() override {
    GameScr::st().instance.reset();
    WorldTest::TearDown();
  }
  GameScrState& s() { return GameScr::st(); }
  static Char& me() { return Char::gI(); }

  std::vector<Recorded> texts() const {
    std::vector<Recorded> v;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text) v.push_back(r);
    return v;
  }
  std::vector<std::string> textList() const {
    std::vector<std::string> v;
    for (const Recorded& r : texts()) v.push_back(r.text);
    return v;
  }
  const Recorded* textMark(const std::string& text) const {
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text && r.text == text) return &r;
    return nullptr;
  }
  bool hasText(const std::string& text) const { return textMark(text) != nullptr; }
  // The colour 0xRRGGBB of a fill.
  static uint32_t rgbOf(const Recorded& q) {
    return q.texture ? q.texture->pixel(0, 0) >> 8 : 0xFFFFFFFFu;
  }
  // Whether two colours differ by at most 2 in every channel (the fill keeps float channels).
  static bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d < -2 || d > 2) return false;
    }
    return true;
  }
  // Fills of that colour, in order.
  std::vector<RectF> fills(uint32_t rgb) const {
    std::vector<RectF> v;
    for (const Recorded& q : batch.quads())
      if (near(rgbOf(q), rgb)) v.push_back(q.bounds());
    return v;
  }
  // Quads of exactly w x h pixels.
  std::vector<RectF> quadsSized(float w, float h) const {
    std::vector<RectF> v;
    for (const Recorded& q : batch.quads())
      if (std::abs(q.bounds().w - w) < 0.01f && std::abs(q.bounds().h - h) < 0.01f)
        v.push_back(q.bounds());
    return v;
  }
  // Centres of the quads of exactly w x h pixels.
  std::vector<std::pair<float, float>> centres(float w, float h) const {
    std::vector<std::pair<float, float>> v;
    for (const RectF& r : quadsSized(w, h)) v.emplace_back(r.x + r.w / 2, r.y + r.h / 2);
    return v;
  }

  std::shared_ptr<GameScr> screen;
};

}  // namespace qel::test
