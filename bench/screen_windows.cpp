// The windows' paint: the in-game frame with the bag tab of a bag of 255 slots, with a shop of
// 10,000 goods, with the details panel of an item of 5,000 options over the bag (and of the same
// item with 50), with the friends window over 10,000 friends and with the zone players window over
// 2,000 characters (standing far outside the view), against the bare frame (no window open),
// through the GL sprite batch. Each window is open in a slot of its own, and a frame of each is
// painted in turn in one loop after one warm-up they share, so that the machine's load weighs on
// all alike; the run of argument 1 paints them in the reverse order, and both should agree. Prints
// how many times the bare frame each one costs (and the 5,000 options over the 50) as ratio=
// lines. They draw at the zoom the client gives their window, over the whole window (a run whose
// frame does not reach the window's far corner fails). Needs a display:
//   xvfb-run -a build/default/bench/bench_screen_windows --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "RatioReporter.h"
#include "StandInScene.h"
#include "fixture/ItemWindowsFixture.h"
#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/TileMap.h"

namespace {

using namespace qel;
namespace windows = test::windows;

constexpr int kW = 1024, kH = 600;
constexpr int kBagSlots = 255, kGoods = 10'000, kOptions = 5'000, kFewOptions = 50;
constexpr int kFriends = 10'000, kPlayers = 2'000;

// The windows, each painted in a slot of its own.
enum Shown { kBare, kBag, kShop, kDetails, kFewDetails, kFriendsWindow, kPlayersWindow, kShown };
const char* const kNames[] = {"bare",       "bag_255",       "shop_10000",  "details_5000",
                              "details_50", "friends_10000", "players_2000"};
const char* const kCaptions[] = {"bare frame",
                                 "frame with the bag of 255 slots",
                                 "frame with the shop of 10,000 goods",
                                 "frame with the details of an item of 5,000 options",
                                 "frame with the details of an item of 50 options",
                                 "frame with the friends window of 10,000",
                                 "frame with the zone players window of 2,000"};

struct Window {
  std::unique_ptr<Slot> slot;
  std::shared_ptr<GameScr> screen;
  std::shared_ptr<Item> detailed;
};

struct Scene {
  LogCapture quiet;
  std::unique_ptr<bench::GlCanvas> canvas;
  std::array<Window, kShown> windows;
};

// The bound slot's world: the map, the own character, the pictures and the item windows' seed,
// with the bag of 255 slots and the shop of 10,000 goods.
void buildWorld(Window& w) {
  w.screen = bench::standInScreen(kW, kH);
  bench::standInParts(GameScr::st().parts, 4, 1000, {{0, 0}, {1, 2}, {2, 1}, {3, 3}});
  Char& me = Char::gI();
  me.head = 0, me.leg = 1, me.body = 2, me.wp = 3;
  me.cx = 256, me.cy = 200;
  windows::seed();
  for (int id : {154, 989}) bench::standInIcon(id, 14, 14);
  for (int id = 625; id <= 642; ++id) bench::standInIcon(id, 6, 6);  // the details panel's stars
  for (int id = windows::kIconBase; id < windows::kIconBase + 600; ++id)
    bench::standInIcon(id, 10, 10);
  // The bag: 255 slots, all held, of every upgrade from 0 to 20.
  auto& bag = me.arrItemBag;
  bag.assign(kBagSlots, nullptr);
  for (int i = 0; i < kBagSlots; ++i)
    bag[static_cast<size_t>(i)] = windows::item(i % 500, i % 16, i % 21, i % 3 == 0, 1 + i % 5);
  // The shop: 10,000 goods at their places.
  auto& goods = GameScr::st().arrItemStack;
  goods.assign(kGoods, nullptr);
  for (int i = 0; i < kGoods; ++i) {
    auto it = windows::item(i % 500, 16, 0, i % 3 == 0);
    it->indexUI = i;
    goods[static_cast<size_t>(i)] = it;
  }
}

// A +15 weapon with its details and options of every kind.
std::shared_ptr<Item> detailedWeapon(int options) {
  auto detailed = windows::detailedWeapon();
  detailed->upgrade = 15;
  detailed->options = std::make_shared<ItemOptions>();
  for (int i = 0; i < options; ++i)
    windows::addOption(*detailed, i % 120, 1000 + i, i % 12, "Chỉ số số # của món đồ");
  return detailed;
}

// Opens the window of the bound slot.
void open(Window& w, Shown which) {
  windows::closeAll();
  auto& s = GameScr::st();
  s.vFriend.removeAllElements();
  s.vCharInMap.removeAllElements();
  if (which == kFriendsWindow) {
    for (int i = 0; i < kFriends; ++i)
      s.vFriend.addElement(
          std::make_shared<Friend>("Bạn " + std::to_string(i), static_cast<int8_t>(i % 5)));
    s.isPaintFriend = true;
  }
  if (which == kPlayersWindow) {
    for (int i = 0; i < kPlayers; ++i) {
      auto c = std::make_shared<Char>();
      c->charID = 5000 + i;
      c->cName = "Người " + std::to_string(i);
      c->clevel = i % 100;
      c->cx = c->cxMoveLast = -100'000;
      c->cy = c->cyMoveLast = -100'000;
      s.vCharInMap.addElement(c);
    }
    s.isPaintCharInMap = true;
  }
  if (which == kFriendsWindow || which == kPlayersWindow) {
    s.indexRow = 3;
    GameScr::setPopupSize(175, 200);
    return;
  }
  const bool details = which == kDetails || which == kFewDetails;
  s.isPaintStack = which != kBare;
  s.indexMenu = which == kBag || details ? 1 : 0;
  s.indexTitle = 1;
  s.indexSelect = 7;
  GameScr::setPopupSize(175, 200);
  if (details) {
    // The wide window of a large touch screen, with the panel beside the bag.
    s.popupW = 310;
    s.popupX = s.gW / 2 - 155;
    s.isPaintItemInfo = true;
    s.inforW = s.inforH = 120;
    w.detailed = detailedWeapon(which == kDetails ? kOptions : kFewOptions);
    GameScr::gI().infoItem = w.detailed;
  }
}

Scene& scene() {
  static Scene* sc = [] {
    Display::setZoomLevel(bench::clientZoom(kW, kH));
    auto* s = new Scene;
    s->canvas = std::make_unique<bench::GlCanvas>(kW, kH);
    Slot::setWindowThread();
    for (int k = 0; k < kShown; ++k) {
      Window& w = s->windows[static_cast<size_t>(k)];
      w.slot = std::make_unique<Slot>(0);
      bench::keepSlot(*w.slot);
      SlotScope scope(*w.slot);
      buildWorld(w);
      open(w, static_cast<Shown>(k));
    }
    return s;
  }();
  return *sc;
}

// One frame of a window's slot through the GL batch; its draw calls.
int paintFrame(Window& w, GlSpriteBatch& batch, Graphics& context) {
  SlotScope scope(*w.slot);
  mGraphics g(&context);
  glClear(GL_COLOR_BUFFER_BIT);
  batch.begin();
  w.screen->paint(g);
  batch.end();
  glFinish();
  auto& tick = GameCanvas::st().gameTick;
  if (++tick > 10'000) tick = 0;
  return batch.renderCalls();
}

// The quads of a window's frame, as the recording batch records them.
std::vector<Recorded> quadsOf(Window& w) {
  SlotScope scope(*w.slot);
  return bench::recordQuads(kW, kH, [&](Graphics& r) {
    mGraphics rg(&r);
    w.screen->paint(rg);
  });
}

// Every window's frame in turn, each iteration (argument 0: in the order above, 1: reversed); the
// counters give each one's time over the bare frame's.
void BM_WindowsInTurn(benchmark::State& state) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  Graphics context(&batch);
  // Each frame's time, by iteration; a ratio is the median over the iterations of the two frames'
  // times in one iteration, so that a moment of load weighs on one iteration alone.
  std::array<int, kShown> draws{};
  const auto ns = bench::framesInTurn<kShown>(state, [&](int k) {
    draws[static_cast<size_t>(k)] = paintFrame(sc.windows[static_cast<size_t>(k)], batch, context);
  });
  auto ratio = [&](int a, int b) {
    return bench::RatioReporter::medianRatio(ns[static_cast<size_t>(a)],
                                             ns[static_cast<size_t>(b)]);
  };
  for (int k = 0; k < kShown; ++k) {
    const auto quads = quadsOf(sc.windows[static_cast<size_t>(k)]);
    if (!bench::reachesFarCorner(quads, kW, kH))
      return state.SkipWithError(
          (std::string(kCaptions[k]) + " does not reach the window's far corner").c_str());
    const std::string name = kNames[k];
    const auto& times = ns[static_cast<size_t>(k)];
    state.counters[name + "_us"] = times.empty() ? 0 : bench::RatioReporter::median(times) / 1000;
    state.counters[name + "_ratio"] = ratio(k, kBare);
    state.counters[name + "_quads"] = static_cast<double>(quads.size());
    state.counters[name + "_draws"] = draws[static_cast<size_t>(k)];
  }
  state.counters["details_5000_over_50"] = ratio(kDetails, kFewDetails);
}
BENCHMARK(BM_WindowsInTurn)
    ->Arg(0)
    ->Arg(1)
    ->MinTime(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    const std::string inOrder = "BM_WindowsInTurn/0/min_time:3.000/real_time";
    const std::string reordered = "BM_WindowsInTurn/1/min_time:3.000/real_time";
    for (int k = kBag; k < kShown; ++k) {
      const std::string name = kNames[k];
      auto ahead = reporter.counter(inOrder, name + "_ratio");
      auto reversed = reporter.counter(reordered, name + "_ratio");
      if (!ahead && !reversed) continue;
      std::printf(
          "%s / bare frame, zoom %d: ratio=%.2f reordered_ratio=%.2f draws=%.0f "
          "quads=%.0f frame_us=%.0f bare_us=%.0f\n",
          kCaptions[k], Display::zoomLevel(), ahead.value_or(0), reversed.value_or(0),
          reporter.counter(inOrder, name + "_draws").value_or(0),
          reporter.counter(inOrder, name + "_quads").value_or(0),
          reporter.counter(inOrder, name + "_us").value_or(0),
          reporter.counter(inOrder, "bare_us").value_or(0));
    }
    auto ahead = reporter.counter(inOrder, "details_5000_over_50");
    auto reversed = reporter.counter(reordered, "details_5000_over_50");
    if (ahead || reversed)
      std::printf("details of an item of 5,000 options / of 50: ratio=%.2f reordered_ratio=%.2f\n",
                  ahead.value_or(0), reversed.value_or(0));
  });
}
