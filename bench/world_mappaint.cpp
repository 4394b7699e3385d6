// A full screen of map tiles at zoom 2 (1024 x 600 pixels) painted by the tile painters, against
// the same quads drawn straight through the GL sprite batch, in one run; prints the ratio of
// their times. Needs a display:
//   xvfb-run -a build/default/bench/bench_world_mappaint
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "GlCanvas.h"
#include "RatioReporter.h"
#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace {

using namespace qel;

constexpr int kW = 1024, kH = 600, kZoom = 2, kTiles = 143;

struct Scene {
  bench::GlCanvas canvas{kW, kH};
  std::unique_ptr<Graphics> context;
  std::unique_ptr<mGraphics> g;
  std::unique_ptr<Slot> slot;
  std::unique_ptr<SlotBinding> bind;
  std::vector<Recorded> quads;  // what one paint draws
};

std::shared_ptr<Image> picture(int w, int h, uint32_t rgba) {
  Pixmap p(w * kZoom, h * kZoom);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.setPixel(x, y, rgba ^ static_cast<uint32_t>(x * y));
  return Image::createImage(Texture::create(p));
}

Scene& scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    sc->context = std::make_unique<Graphics>(&sc->canvas.batch);
    sc->g = std::make_unique<mGraphics>(sc->context.get());
    Display::setZoomLevel(kZoom);
    sc->slot = std::make_unique<Slot>(0);
    bench::keepSlot(*sc->slot);
    sc->bind = std::make_unique<SlotBinding>(*sc->slot);
    SlotScope scope(*sc->slot);
    // A 64 x 32 map of tile set 3 with every kind of cell, over a 512 x 300 view.
    Bytes file{64, 32};
    for (int i = 0; i < 64 * 32; ++i) file.push_back(static_cast<int8_t>(1 + (i * 7) % kTiles));
    ByteReader in(file);
    TileMap::storeMapFile(5, in);
    auto& m = TileMap::st();
    m.mapID = 5;
    m.tileID = 3;
    TileMap::loadMapGrid();
    TileMap::buildFlags(3);
    auto tiles = std::make_shared<ImageList>();
    for (int k = 0; k < kTiles; ++k) tiles->push_back(picture(24, 24, 0x808080FF + k * 0x10000u));
    m.arrayImgBg[3] = tiles;
    m.imgWaterfall = picture(24, 96, 0x3060C0FF);
    m.imgTopWaterfall = picture(24, 96, 0x4070D0FF);
    m.imgWaterflow = picture(24, 49, 0x5080E080);
    m.imgLeaf = picture(24, 24, 0x30A03080);
    TileMap::selectTileSet();
    auto& c = GameCanvas::st();
    c.isTouch = c.isTouchControl = true;
    c.w = kW / kZoom;
    c.h = kH / kZoom;
    GameScr::loadCamera(false);  // the view and its size in tiles, as at a map entry
    auto& gs = GameScr::st();
    gs.cmx = 200;
    gs.cmy = 100;
    GameScr::updateTileWindow();
    sc->quads = bench::recordQuads(kW, kH, [&](Graphics& rc) {
      mGraphics rg(&rc);
      rg.translate(-gs.cmx, -gs.cmy);
      TileMap::paintBackLayer(rg);
      TileMap::paintFrontLayer(rg);
    });
    return sc;
  }();
  return *s;
}

// Whether the scene draws tiles; when not (the set-up no longer reaches the painters), the
// benchmark fails.
bool paintsTiles(benchmark::State& state, const Scene& s) {
  if (!s.quads.empty()) return true;
  state.SkipWithError("the tile painters drew no quad");
  return false;
}

void BM_PaintTiles(benchmark::State& state) {
  Scene& s = scene();
  if (!paintsTiles(state, s)) return;
  SlotScope scope(*s.slot);
  const auto& gs = GameScr::st();
  GlSpriteBatch& batch = s.canvas.batch;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    s.g->translate(-gs.cmx, -gs.cmy);
    TileMap::paintBackLayer(*s.g);
    TileMap::paintFrontLayer(*s.g);
    s.g->translate(gs.cmx, gs.cmy);
    batch.end();
    glFinish();
  }
  state.counters["quads"] = static_cast<double>(s.quads.size());
}

void BM_SameQuadsThroughTheBatch(benchmark::State& state) {
  Scene& s = scene();
  if (!paintsTiles(state, s)) return;
  GlSpriteBatch& batch = s.canvas.batch;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    for (const Recorded& q : s.quads) {
      RectF b = q.bounds();
      batch.draw(q.texture, b.x, b.y, b.w, b.h);
    }
    batch.end();
    glFinish();
  }
  state.counters["quads"] = static_cast<double>(s.quads.size());
}

BENCHMARK(BM_PaintTiles)->UseRealTime();
BENCHMARK(BM_SameQuadsThroughTheBatch)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    if (auto r = reporter.ratio("BM_PaintTiles/real_time", "BM_SameQuadsThroughTheBatch/real_time"))
      std::printf("tile painters / the same quads through the batch: %.2f\n", *r);
  });
}
