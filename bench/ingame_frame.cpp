// One in-game frame of the client: the update and key update of six slots in the world, then the
// paint of the shown one through the GL sprite batch, each slot with a full scene (40 characters,
// 30 monsters, 40 ground items, 100 effects, the heads-up display); against the same quads,
// captured once on the recording batch, drawn straight through the sprite batch under their
// scissors, and drawn from one texture as indexed quads by plain GL calls (the floor). The three
// run in turn in one loop after one warm-up, so that the machine's load weighs on all alike; prints
// the ratios as ratio= lines. The frame is drawn at the zoom the client gives the window, over the
// whole window (a run whose frame does not reach the window's far corner fails). Needs a display:
//   xvfb-run -a build/default/bench/bench_ingame_frame --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "OneTextureFloor.h"
#include "RatioReporter.h"
#include "StandInScene.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/EffectInfoPaint.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/Party.h"
#include "world/ServerEffect.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/SmallImage.h"

namespace {

using namespace qel;

constexpr int kW = 1024, kH = 600, kSlots = 6;

struct Scene {
  LogCapture quiet;
  std::unique_ptr<bench::GlCanvas> canvas;
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<std::shared_ptr<GameScr>> screens;
  std::vector<std::shared_ptr<SkillTemplate>> skillTemplates;
};

void build(Scene& sc, Slot& slot) {
  SlotScope scope(slot);
  // The canvas made first, at the window's size over the zoom (a canvas the first paint makes
  // has the size of no window: 0 x 0), and a 30 x 16 map, so that the camera has room.
  auto screen = bench::standInScreen(kW, kH);
  auto& s = GameScr::st();
  sc.screens.push_back(screen);
  SmallImage::st().smallImg =
      std::make_shared<AtlasTable>(2000, std::array<int, 5>{0, 0, 0, 8, 10});
  for (int id = 0; id < 2000; ++id) bench::standInIcon(id, 12, 12);
  bench::standInPlayer(s, 256, 200, sc.skillTemplates);
  Char& me = Char::gI();
  me.ctaskId = 3;
  s.isSkillBarCursor = true;
  for (int i = 0; i < 40; ++i) {
    auto other = std::make_shared<Char>();
    other->charID = i + 1;
    other->cx = 10 + (i % 20) * 26;
    other->cy = 120 + (i / 20) * 80;
    other->cName = "Bạn " + std::to_string(i);
    other->statusMe = 1;
    other->head = 0, other->leg = 1, other->body = 2, other->wp = 3;
    s.vCharInMap.addElement(other);
    if (i < 4) {
      auto p = std::make_shared<Party>(1, 10 + i, other->cName, 1);
      p->c = other;
      s.vParty.addElement(p);
    }
    auto it = std::make_shared<ItemMap>(i, 0, 12 + (i % 20) * 25, 230 + (i / 20) * 30);
    auto tpl = std::make_shared<ItemTemplate>();
    tpl->iconID = static_cast<int16_t>(100 + i);
    it->template_ = tpl;
    it->status = 1;
    s.vItemMap.addElement(it);
  }
  me.itemFocus = s.vItemMap.elementAt(0);
  for (int i = 0; i < 30; ++i) {
    auto m = std::make_shared<Mob>(static_cast<int16_t>(i), false, false, false, false, false,
                                   i % 4, 1, 100, 10, 100, 20 + (i % 15) * 33, 160 + (i / 15) * 60,
                                   2, 0, false, false);
    s.vMob.addElement(m);
  }
  // 100 effects: 90 looping server effects and 10 speech bubbles.
  for (int i = 0; i < 90; ++i)
    ServerEffect::playAt(3, 10 + (i % 30) * 17, 100 + (i / 30) * 50, bench::kEndlessLoops);
  for (int i = 0; i < 10; ++i)
    ChatPopup::addChatPopup("Xin chào " + std::to_string(i), 100000, s.vCharInMap.elementAt(i));
  for (int k = 0; k < 3; ++k) GameScr::startFlyText(std::to_string(-100 * k), 200 + 20 * k, 150, k);
  screen->timeLengthMap = 600;
  screen->timeStartMap = 0;
  screen->switchToMe();
}

Scene& scene() {
  static Scene* s = [] {
    Display::setZoomLevel(bench::clientZoom(kW, kH));
    auto* sc = new Scene;
    sc->canvas = std::make_unique<bench::GlCanvas>(kW, kH);
    Slot::setWindowThread();
    for (int k = 0; k < kSlots; ++k) {
      sc->slots.push_back(std::make_unique<Slot>(k));
      bench::keepSlot(*sc->slots.back());
      build(*sc, *sc->slots.back());
    }
    QEL::setShownSlot(1);
    return sc;
  }();
  return *s;
}

// The six slots' update and key update.
void updateSlots(Scene& sc) {
  for (int k = 0; k < kSlots; ++k) {
    SlotScope scope(*sc.slots[static_cast<size_t>(k)]);
    auto& screen = *sc.screens[static_cast<size_t>(k)];
    screen.update();
    screen.updateKey();
    auto& tick = GameCanvas::st().gameTick;
    if (++tick > 10'000) tick = 0;
  }
}

// The shown slot's paint, the context's translation and clip then cleared as the window's frame
// clears them, so that each paint starts from the same context.
void paintShown(Scene& sc, Graphics& context) {
  SlotScope scope(*sc.slots[0]);
  mGraphics g(&context);
  sc.screens[0]->paint(g);
  context.translateX = context.translateY = 0;
  context.isClip = false;
  context.isTranslate = false;
}

std::vector<Recorded> capture(Scene& sc) {
  return bench::recordQuads(kW, kH, [&](Graphics& g) { paintShown(sc, g); });
}

// The quads drawn straight through the batch, each under its own scissor.
void drawStraight(GlSpriteBatch& batch, const std::vector<Recorded>& quads) {
  batch.begin();
  for (const Recorded& q : quads) {
    batch.setColor(q.color);
    if (q.scissor && !batch.pushScissor(*q.scissor)) continue;
    batch.drawQuad(q.texture, q.v);
    if (q.scissor) batch.popScissor();
  }
  batch.end();
}

void BM_InGameFrameInTurn(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  Graphics context(&batch);
  auto frame = [&] {
    updateSlots(sc);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    paintShown(sc, context);
    batch.end();
    glFinish();
    return batch.renderCalls();
  };
  // The warm-up all three share: every picture has its texture and the effects run.
  for (int i = 0; i < 5; ++i) frame();
  const auto quads = capture(sc);
  if (!bench::reachesFarCorner(quads, kW, kH))
    return state.SkipWithError("the in-game frame does not reach the window's far corner");
  bench::OneTextureFloor floor(quads);
  const View view = batch.view();
  for (int i = 0; i < 3; ++i) {
    glClear(GL_COLOR_BUFFER_BIT);
    drawStraight(batch, quads);
    glFinish();
    floor.frame(view);
  }
  // The three times of each iteration; a ratio is the median over the iterations of the times in
  // one iteration, so that a moment of load weighs on one iteration alone.
  std::vector<double> frameNs, straightNs, floorNs;
  int draws = 0, straightDraws = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    draws = frame();
    auto t1 = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    drawStraight(batch, quads);
    glFinish();
    straightDraws = batch.renderCalls();
    auto t2 = Clock::now();
    floor.frame(view);
    auto t3 = Clock::now();
    frameNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    straightNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    floorNs.push_back(std::chrono::duration<double, std::nano>(t3 - t2).count());
  }
  auto ratio = [&](const std::vector<double>& below) {
    std::vector<double> r;
    for (size_t i = 0; i < frameNs.size(); ++i) r.push_back(frameNs[i] / below[i]);
    return r.empty() ? 0 : bench::RatioReporter::median(r);
  };
  auto us = [](const std::vector<double>& ns) {
    return ns.empty() ? 0 : bench::RatioReporter::median(ns) / 1000;
  };
  state.counters["ratio"] = ratio(floorNs);
  state.counters["straight_ratio"] = ratio(straightNs);
  state.counters["frame_us"] = us(frameNs);
  state.counters["straight_us"] = us(straightNs);
  state.counters["floor_us"] = us(floorNs);
  state.counters["quads"] = static_cast<double>(quads.size());
  state.counters["draws"] = draws;
  state.counters["straight_draws"] = straightDraws;
  state.counters["floor_draws"] = floor.draws();
}
BENCHMARK(BM_InGameFrameInTurn)->MinTime(3)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    const std::string name = "BM_InGameFrameInTurn/min_time:3.000/real_time";
    auto ratio = reporter.counter(name, "ratio");
    if (!ratio) return;
    auto at = [&](const char* key) { return reporter.counter(name, key).value_or(0); };
    const int zoom = Display::zoomLevel();
    std::printf(
        "in-game frame (six updates, one paint) / same quads, one texture, zoom %d: "
        "ratio=%.2f draws=%.0f floor_draws=%.0f quads=%.0f frame_us=%.0f floor_us=%.0f\n",
        zoom, *ratio, at("draws"), at("floor_draws"), at("quads"), at("frame_us"), at("floor_us"));
    std::printf(
        "in-game frame (six updates, one paint) / same quads straight, zoom %d: "
        "ratio=%.2f draws=%.0f straight_draws=%.0f straight_us=%.0f\n",
        zoom, at("straight_ratio"), at("draws"), at("straight_draws"), at("straight_us"));
  });
}
