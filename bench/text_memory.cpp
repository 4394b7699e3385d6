// The memory that distinct texts drawn in the shown slot leave behind: a map of 20 other players
// painted through the GL sprite batch at zoom 2 in a 1024 x 600 window where, twice a frame, one
// of them leaves and comes back under a new name (as a player of the same id arriving with a new
// name) and one says a new line in public chat (its bubble over the head and the chat tab), 10,000
// of each. The counters give the resident memory and the heap (in use and free, every arena, as
// malloc counts it) over the floor, the memory of the map before the first such text: after the
// first thousand, after the ten thousand, and once the players left and the map was painted bare
// for a while. The growth after the first thousand must stay under 20 MB (a run that grows more
// ends with an error). Needs a display:
//   xvfb-run -a build/default/bench/bench_text_memory
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "RatioReporter.h"
#include "ReportingChild.h"
#include "StandInScene.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTab.h"
#include "world/Char.h"

namespace {

using namespace qel;

constexpr int kW = 1024, kH = 600, kZoom = 2, kPlayers = 20;
constexpr int kTexts = 10'000, kFirst = 1'000, kTextsPerFrame = 2;
constexpr double kMaxGrowthMB = 20;

struct Scene {
  LogCapture quiet;
  std::unique_ptr<bench::GlCanvas> canvas;
  std::unique_ptr<Slot> slot;
  std::shared_ptr<GameScr> screen;
  std::vector<std::shared_ptr<SkillTemplate>> skillTemplates;
};

// Player k of the map (id k + 1) under that name, in its place on the floor.
std::shared_ptr<Char> player(int k, const std::string& name) {
  auto c = std::make_shared<Char>();
  c->charID = k + 1;
  c->cx = 40 + k * 22;
  c->cy = 12 * 24;
  c->cName = name;
  c->statusMe = 1;
  c->cHP = 300;
  c->cMaxHP = 500;
  c->head = 0;
  c->leg = 1;
  c->body = 2;
  c->wp = 3;
  return c;
}

Scene& scene() {
  static Scene* s = [] {
    Display::setZoomLevel(kZoom);
    auto* sc = new Scene;
    sc->canvas = std::make_unique<bench::GlCanvas>(kW, kH);
    Slot::setWindowThread();
    sc->slot = std::make_unique<Slot>(0);
    bench::keepSlot(*sc->slot);
    SlotScope scope(*sc->slot);
    sc->screen = bench::standInScreen(kW, kH);
    auto& st = GameScr::st();
    for (int id = 0; id < 2000; ++id) bench::standInIcon(id, 12, 12);
    bench::standInPlayer(st, 256, 12 * 24, sc->skillTemplates);
    sc->screen->timeLengthMap = 600;
    sc->screen->timeStartMap = 0;
    sc->screen->switchToMe();
    return sc;
  }();
  return *s;
}

void frame(Scene& sc, Graphics& context) {
  SlotScope scope(*sc.slot);
  sc.screen->update();
  sc.screen->updateKey();
  glClear(GL_COLOR_BUFFER_BIT);
  GlSpriteBatch& batch = sc.canvas->batch;
  batch.begin();
  mGraphics g(&context);
  sc.screen->paint(g);
  context.translateX = context.translateY = 0;
  context.isClip = false;
  context.isTranslate = false;
  batch.end();
  glFinish();
}

// Text n: player n % 20 comes back under a name of its own and says a line of its own.
void newTexts(int n) {
  auto& list = GameScr::st().vCharInMap;
  const int k = n % kPlayers;
  auto c = player(k, "Người chơi " + std::to_string(100000 + n));
  list.setElementAt(c, k);
  const std::string line = "Xin chào cả nhà, mình là số " + std::to_string(n) + " đây nhé";
  ChatPopup::addChatPopup(line, 100, c);
  ChatManager::gI().addChannelMessage(ChatTab::kPublic, c->cName, line);
}

struct Memory {
  double rss = 0, heap = 0;  // MB
  static Memory now() {
    const struct mallinfo2 m = mallinfo2();
    return {static_cast<double>(bench::statusKb("VmRSS")) / 1024,
            static_cast<double>(m.arena + m.hblkhd) / (1024 * 1024)};
  }
  Memory operator-(const Memory& o) const { return {rss - o.rss, heap - o.heap}; }
};

void BM_DistinctTextsInTheShownSlot(benchmark::State& state) {
  Scene& sc = scene();
  Graphics context(&sc.canvas->batch);
  Memory floor, first, all, gone;
  for (auto _ : state) {
    {
      SlotScope scope(*sc.slot);
      for (int k = 0; k < kPlayers; ++k)
        GameScr::st().vCharInMap.addElement(player(k, "Bạn " + std::to_string(k)));
    }
    // The floor: the map with its players, every picture with its texture.
    for (int i = 0; i < 120; ++i) frame(sc, context);
    floor = Memory::now();
    for (int n = 1; n <= kTexts; n += kTextsPerFrame) {
      {
        SlotScope scope(*sc.slot);
        for (int k = 0; k < kTextsPerFrame; ++k) newTexts(n + k);
      }
      frame(sc, context);
      if (n + kTextsPerFrame - 1 == kFirst) first = Memory::now();
    }
    all = Memory::now();
    {
      SlotScope scope(*sc.slot);
      GameScr::resetAllvector();
    }
    for (int i = 0; i < 300; ++i) frame(sc, context);
    gone = Memory::now();
  }
  const Memory a = first - floor, b = all - floor, c = gone - floor;
  state.counters["floor_rss_MB"] = floor.rss;
  state.counters["rss_1000_MB"] = a.rss;
  state.counters["rss_10000_MB"] = b.rss;
  state.counters["rss_gone_MB"] = c.rss;
  state.counters["heap_1000_MB"] = a.heap;
  state.counters["heap_10000_MB"] = b.heap;
  state.counters["heap_gone_MB"] = c.heap;
  if (b.rss - a.rss >= kMaxGrowthMB) {
    static std::string error;
    error = "the memory grows with the texts after the first thousand: resident " +
            std::to_string(a.rss) + " MB over the floor after 1000, " + std::to_string(b.rss) +
            " MB after 10000, " + std::to_string(c.rss) + " MB once gone; heap " +
            std::to_string(a.heap) + ", " + std::to_string(b.heap) + ", " + std::to_string(c.heap) +
            " MB";
    state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_DistinctTextsInTheShownSlot)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    const std::string name = "BM_DistinctTextsInTheShownSlot/iterations:1/repeats:1";
    if (!reporter.counter(name, "rss_1000_MB")) return;
    auto at = [&](const char* key) { return reporter.counter(name, key).value_or(0); };
    std::printf(
        "10000 names and 10000 chat lines in the shown slot, over the floor of %.1f MB: "
        "resident %+.1f MB after 1000, %+.1f MB after 10000, %+.1f MB once gone; heap %+.1f, "
        "%+.1f, %+.1f MB\n",
        at("floor_rss_MB"), at("rss_1000_MB"), at("rss_10000_MB"), at("rss_gone_MB"),
        at("heap_1000_MB"), at("heap_10000_MB"), at("heap_gone_MB"));
  });
}
