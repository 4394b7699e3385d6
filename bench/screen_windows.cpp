// The windows' paint: the in-game frame with the bag tab of a bag of 255 slots, with a shop of
// 10,000 goods, with the details panel of an item of 5,000 options over the bag, with the friends
// window over 10,000 friends and with the zone players window over 2,000 characters (standing
// far outside the view), against the bare frame (no window open), through the GL sprite batch;
// prints how many times the bare frame each one costs. Needs a display:
//   xvfb-run -a build/default/bench/bench_screen_windows
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "GlCanvas.h"
#include "RatioReporter.h"
#include "StandInScene.h"
#include "fixture/ItemWindowsFixture.h"
#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/RecordingBatch.h"
#include "render/SmallImage.h"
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
constexpr int kBagSlots = 255, kGoods = 10'000, kOptions = 5'000;
constexpr int kFriends = 10'000, kPlayers = 2'000;

struct Scene {
  LogCapture quiet;
  std::unique_ptr<bench::GlCanvas> canvas;
  std::unique_ptr<Slot> slot;
  std::shared_ptr<GameScr> screen;
  std::shared_ptr<Item> detailed;
  std::vector<std::shared_ptr<Friend>> friends;
  std::vector<std::shared_ptr<Char>> players;
};

void picture(int id, int w, int h) {
  auto e = std::make_shared<MyImage>();
  e->img = Image::_createImage(w, h);
  SmallImage::st().imgNew.put(std::to_string(id), e);
}

Scene& scene() {
  static Scene* sc = [] {
    auto* s = new Scene;
    s->canvas = std::make_unique<bench::GlCanvas>(kW, kH);
    Slot::setWindowThread();
    s->slot = std::make_unique<Slot>(0);
    bench::keepSlot(*s->slot);
    SlotScope scope(*s->slot);
    // The canvas object first: made later (by the first paint) it would take the window's size.
    GameCanvas::gI();
    auto& c = GameCanvas::st();
    c.w = kW / 2;
    c.h = kH / 2;
    c.hw = c.w / 2;
    c.hh = c.h / 2;
    s->screen = std::make_shared<GameScr>();
    GameScr::st().instance = s->screen;
    Bytes file{30, 16};
    for (int i = 0; i < 30 * 16; ++i) file.push_back(static_cast<int8_t>(i >= 30 * 12 ? 1 : 0));
    bench::standInMap(file);
    GameScr::loadCamera(false);
    bench::standInParts(GameScr::st().parts, 4, 1000, {{0, 0}, {1, 2}, {2, 1}, {3, 3}});
    Char& me = Char::gI();
    me.head = 0, me.leg = 1, me.body = 2, me.wp = 3;
    me.cx = 256, me.cy = 200;
    windows::seed();
    for (int id : {154, 989}) picture(id, 14, 14);
    for (int id = 625; id <= 642; ++id) picture(id, 6, 6);  // the details panel's stars
    for (int id = windows::kIconBase; id < windows::kIconBase + 600; ++id) picture(id, 10, 10);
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
    // The details panel's item: a +15 weapon with its details and 5,000 options of every kind.
    auto detailed = windows::detailedWeapon();
    detailed->upgrade = 15;
    detailed->options = std::make_shared<ItemOptions>();
    for (int i = 0; i < kOptions; ++i)
      windows::addOption(*detailed, i % 120, 1000 + i, i % 12, "Chỉ số số # của món đồ");
    s->detailed = detailed;
    for (int i = 0; i < kFriends; ++i)
      s->friends.push_back(
          std::make_shared<Friend>("Bạn " + std::to_string(i), static_cast<int8_t>(i % 5)));
    for (int i = 0; i < kPlayers; ++i) {
      auto c = std::make_shared<Char>();
      c->charID = 5000 + i;
      c->cName = "Người " + std::to_string(i);
      c->clevel = i % 100;
      c->cx = c->cxMoveLast = -100'000;
      c->cy = c->cyMoveLast = -100'000;
      s->players.push_back(c);
    }
    return s;
  }();
  return *sc;
}

// Opens the window of the run (0 none, 1 the bag tab, 2 the shop tab, 3 the details panel over
// the bag tab, 4 the friends window, 5 the zone players window).
void openWindow(int which) {
  windows::closeAll();
  auto& s = GameScr::st();
  s.vFriend.removeAllElements();
  s.vCharInMap.removeAllElements();
  if (which == 4) {
    for (const auto& f : scene().friends) s.vFriend.addElement(f);
    s.isPaintFriend = true;
  }
  if (which == 5) {
    for (const auto& c : scene().players) s.vCharInMap.addElement(c);
    s.gameMC = true;
  }
  if (which >= 4) {
    s.indexRow = 3;
    GameScr::setPopupSize(175, 200);
    return;
  }
  s.gameKS = which != 0;
  s.indexMenu = which == 1 || which == 3 ? 1 : 0;
  s.indexTitle = 1;
  s.indexSelect = 7;
  GameScr::setPopupSize(175, 200);
  if (which == 3) {
    // The wide window of a large touch screen, with the panel beside the bag.
    s.popupW = 310;
    s.popupX = s.gW / 2 - 155;
    s.isPaintItemInfo = true;
    s.inforW = s.gameTT = 120;
    GameScr::gI().gameHN = scene().detailed;
  }
}

void paintFrame(benchmark::State& state, int which) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  Graphics context(&batch);
  SlotScope scope(*sc.slot);
  openWindow(which);
  mGraphics g(&context);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    sc.screen->paint(g);
    batch.end();
    glFinish();
    auto& tick = GameCanvas::st().gameTick;
    if (++tick > 10'000) tick = 0;
  }
  // The frame's quads and draw calls, as the recording batch (which batches as the GL one) counts
  // them.
  RecordingBatch rec(kW, kH);
  Graphics r(&rec);
  mGraphics rg(&r);
  rec.begin();
  sc.screen->paint(rg);
  rec.end();
  state.counters["quads"] = static_cast<double>(rec.quads().size());
  state.counters["draws"] = rec.flushes;
}

void BM_BareFrame(benchmark::State& state) {
  paintFrame(state, 0);
}
BENCHMARK(BM_BareFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BagOf255Slots(benchmark::State& state) {
  paintFrame(state, 1);
}
BENCHMARK(BM_BagOf255Slots)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ShopOf10000Goods(benchmark::State& state) {
  paintFrame(state, 2);
}
BENCHMARK(BM_ShopOf10000Goods)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DetailsOf5000Options(benchmark::State& state) {
  paintFrame(state, 3);
}
BENCHMARK(BM_DetailsOf5000Options)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FriendsOf10000(benchmark::State& state) {
  paintFrame(state, 4);
}
BENCHMARK(BM_FriendsOf10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ZonePlayersOf2000(benchmark::State& state) {
  paintFrame(state, 5);
}
BENCHMARK(BM_ZonePlayersOf2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    if (auto r = reporter.ratio("BM_BagOf255Slots/real_time", "BM_BareFrame/real_time"))
      std::printf("frame with the bag of 255 slots / bare frame: %.2f\n", *r);
    if (auto r = reporter.ratio("BM_ShopOf10000Goods/real_time", "BM_BareFrame/real_time"))
      std::printf("frame with the shop of 10,000 goods / bare frame: %.2f\n", *r);
    if (auto r = reporter.ratio("BM_DetailsOf5000Options/real_time", "BM_BareFrame/real_time"))
      std::printf("frame with the details of an item of 5,000 options / bare frame: %.2f\n", *r);
    if (auto r = reporter.ratio("BM_FriendsOf10000/real_time", "BM_BareFrame/real_time"))
      std::printf("frame with the friends window of 10,000 / bare frame: %.2f\n", *r);
    if (auto r = reporter.ratio("BM_ZonePlayersOf2000/real_time", "BM_BareFrame/real_time"))
      std::printf("frame with the zone players window of 2,000 / bare frame: %.2f\n", *r);
  });
}
