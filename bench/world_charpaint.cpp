// One scene frame of 100 characters (on foot with coats, on motorbikes, wolves and new mounts,
// some wearing costumes not yet loaded) and 100 monsters painted by their own paint through the
// GL sprite batch, against the same quads, captured once on the recording batch, drawn straight
// through the sprite batch, and drawn from one texture by plain GL calls; prints the ratios. Needs
// a display:
//   xvfb-run -a build/default/bench/bench_world_charpaint
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "GlCanvas.h"
#include "OneTextureFloor.h"
#include "RatioReporter.h"
#include "StandInScene.h"
#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/SmallImage.h"

namespace {

using namespace qel;

// The painters' view, the GL canvas and the recordings all use this one size. The 20 by 5 grid set
// up in build() fits inside it: the last character, i = 99, stands at x = 20 + 19 * 38 = 742, y =
// 60 + 4 * 90 = 420.
constexpr int kW = 800, kH = 480, kCount = 100;

struct Scene {
  LogCapture quiet;
  bench::GlCanvas canvas{kW, kH};
  std::unique_ptr<Slot> slot;
  std::vector<std::shared_ptr<Char>> chars;
  std::vector<std::shared_ptr<Mob>> mobs;
};

// Writes to the current slot's picture table, so a SlotScope must be open, as it is in build().
void picture(int id, int w, int h) {
  auto e = std::make_shared<MyImage>();
  e->img = Image::_createImage(w, h);
  SmallImage::st().imgNew.put(id, e);
}

std::shared_ptr<Item> itemOf(int templateId, int sys) {
  auto t = std::make_shared<ItemTemplate>();
  t->id = static_cast<int16_t>(templateId);
  auto item = std::make_shared<Item>();
  item->template_ = t;
  item->sys = sys;
  return item;
}

// The scope has to come first: the st() look-ups below reach the state of the slot in scope.
void build(Scene& sc) {
  SlotScope scope(*sc.slot);
  auto& s = GameScr::st();
  s.cmx = s.cmy = 0;
  s.gW = kW;
  s.gH = kH;
  // The table and the pictures cover the same ids, 0 to 3999, which takes in the mount frames 3000
  // and 3001 used below.
  SmallImage::st().smallImg =
      std::make_shared<AtlasTable>(4000, std::array<int, 5>{0, 0, 0, 8, 10});
  for (int id = 0; id < 4000; ++id) picture(id, 12, 12);
  bench::standInParts(s.parts, 28, 2000, {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {27, 0}});
  bench::standInMobTemplates("mob");
  for (int i = 0; i < kCount; ++i) {
    auto c = std::make_shared<Char>();
    c->charID = i + 1;
    c->cx = 20 + (i % 20) * 38;
    c->cy = 60 + (i / 20) * 90;
    c->head = 0;
    c->leg = 1;
    c->body = 2;
    c->wp = 3;
    c->cName = "Nhân vật";
    c->statusMe = i % 3 == 0 ? 2 : 1;
    c->cdir = i % 2 ? 1 : -1;
    c->coat = 421;
    c->glove = 426;
    // Every fifth character gets its own index here, so 20 of them carry the ids 0, 5, up to 95.
    if (i % 5 == 0) c->ID_PP = static_cast<int16_t>(i);  // costumes still loading
    // Splits the crowd into four groups of 25. The i % 8 tests then alternate two mounts within a
    // group: i = 1 gets item 485, i = 5 gets 524, i = 9 gets 485 again.
    switch (i % 4) {
      case 1:
        c->isMoto = true;
        c->arrItemMounts[4] = itemOf(i % 8 == 1 ? 485 : 524, 4);
        break;
      case 2:
        c->isWolf = true;
        c->arrItemMounts[4] = itemOf(i % 8 == 2 ? 523 : 443, 3);
        break;
      case 3:
        c->isNewMount = true;
        c->arrItemMounts[4] = itemOf(700, 0);
        c->frameMount = std::make_shared<MountFrames>(MountFrames{{3000, 3001}});
        break;
      default: break;
    }
    sc.chars.push_back(c);
    auto m = std::make_shared<Mob>(static_cast<int16_t>(i), false, false, false, false, false,
                                   i % 4, 1, 100, 10, 100, 30 + (i % 20) * 38, 90 + (i / 20) * 90,
                                   2, 0, false, false);
    sc.mobs.push_back(m);
  }
}

// Built at the first call and shared by the three benchmarks, so they paint the same objects. It
// is never deleted, so no GL or slot teardown runs at exit.
Scene& scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    sc->slot = std::make_unique<Slot>(4);
    bench::keepSlot(*sc->slot);
    build(*sc);
    return sc;
  }();
  return *s;
}

// Paints through whatever context it is given, the GL batch or a recording one, which is how the
// timed and the captured frames share one path. Each call also moves the slot's gameTick on,
// wrapping from 10,000 to 0, so successive calls are successive animation frames and a recording
// shows the tick after the last painted frame.
void paintScene(Scene& sc, Graphics& context) {
  SlotScope scope(*sc.slot);
  mGraphics g(&context);
  for (auto& m : sc.mobs) m->paint(g);
  for (auto& c : sc.chars) {
    c->paint(g);
    c->paintEffAttack(g, 0);
  }
  auto& tick = GameCanvas::st().gameTick;
  if (++tick > 10'000) tick = 0;
}

void BM_CharactersAndMonstersFrame(benchmark::State& state) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas.batch;
  Graphics context(&batch);
  for (auto _ : state) {
    batch.begin();
    paintScene(sc, context);
    batch.end();
    // Waits for GL to complete the frame, so the measured time includes the drawing and not just
    // the queueing of commands.
    glFinish();
  }
  // Recorded after the loop, outside the timing; the count is that of one further frame.
  const auto quads = bench::recordQuads(kW, kH, [&](Graphics& g) { paintScene(sc, g); });
  state.counters["quads"] = static_cast<double>(quads.size());
  state.counters["draws"] = batch.renderCalls();
}
BENCHMARK(BM_CharactersAndMonstersFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SameQuadsStraight(benchmark::State& state) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas.batch;
  // Captured before the loop, so neither the character code nor the recording is timed.
  const auto quads = bench::recordQuads(kW, kH, [&](Graphics& g) { paintScene(sc, g); });
  for (auto _ : state) {
    bench::drawQuads(batch, quads);
    glFinish();
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_SameQuadsStraight)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SameQuadsOneTexture(benchmark::State& state) {
  Scene& sc = scene();
  bench::OneTextureFloor floor(bench::recordQuads(kW, kH, [&](Graphics& g) { paintScene(sc, g); }));
  // Taken once up front, so every frame is drawn with the view of the batch the other two
  // benchmarks use.
  const View view = sc.canvas.batch.view();
  for (auto _ : state) floor.frame(view);
  state.counters["quads"] = floor.quads();
  state.counters["draws"] = floor.draws();
}
BENCHMARK(BM_SameQuadsOneTexture)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    // UseRealTime() adds "/real_time" to the reported names, so the look-ups must carry it too.
    // When a filter leaves out either benchmark there is no ratio and the line is not printed.
    if (auto r = reporter.ratio("BM_CharactersAndMonstersFrame/real_time",
                                "BM_SameQuadsStraight/real_time"))
      std::printf("paint frame / same quads straight: %.2f\n", *r);
    if (auto r = reporter.ratio("BM_CharactersAndMonstersFrame/real_time",
                                "BM_SameQuadsOneTexture/real_time"))
      std::printf("paint frame / same quads, one texture: %.2f\n", *r);
  });
}
