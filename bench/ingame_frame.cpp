// One in-game frame of the client: the update and key update of six slots in the world, then the
// paint of the shown one through the GL sprite batch, each slot with a full scene (40 characters,
// 30 monsters, 40 ground items, 100 effects, the heads-up display); against the same quads,
// captured once on the recording batch, drawn straight through the sprite batch, and drawn from one
// texture by plain GL calls; prints the ratios. Needs a display:
//   xvfb-run -a build/default/bench/bench_ingame_frame
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "GlCanvas.h"
#include "OneTextureFloor.h"
#include "StandInScene.h"
#include "RatioReporter.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/SmallImage.h"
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
#include "world/TileMap.h"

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

void picture(int id, int w, int h) {
  auto e = std::make_shared<MyImage>();
  e->img = Image::_createImage(w, h);
  SmallImage::st().imgNew.put(std::to_string(id), e);
}

void build(Scene& sc, Slot& slot) {
  SlotScope scope(slot);
  auto& c = GameCanvas::st();
  c.w = kW / 2;
  c.h = kH / 2;
  c.hw = c.w / 2;
  c.hh = c.h / 2;
  c.isTouch = c.isTouchControl = c.isTouchControlLargeScreen = true;
  auto screen = std::make_shared<GameScr>();
  auto& s = GameScr::st();
  s.instance = screen;
  sc.screens.push_back(screen);
  // A 30 x 16 map of plain tiles, so that the camera has room.
  Bytes file{30, 16};
  for (int i = 0; i < 30 * 16; ++i) file.push_back(static_cast<int8_t>(i >= 30 * 12 ? 1 : 0));
  bench::standInMap(file);
  GameScr::loadCamera(false);
  SmallImage::st().smallImg = std::make_shared<AtlasTable>(2000, std::array<int, 5>{0, 0, 0, 8, 10});
  for (int id = 0; id < 2000; ++id) picture(id, 12, 12);
  bench::standInPlayer(s, 256, 200, sc.skillTemplates);
  Char& me = Char::gI();
  me.ctaskId = 3;
  s.gameKA = true;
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
                                   i % 4, 1, 100, 10, 100, 20 + (i % 15) * 33,
                                   160 + (i / 15) * 60, 2, 0, false, false);
    s.vMob.addElement(m);
  }
  // 100 effects: 90 looping server effects and 10 speech bubbles.
  for (int i = 0; i < 90; ++i) ServerEffect::gameAA(3, 10 + (i % 30) * 17, 100 + (i / 30) * 50, -1);
  for (int i = 0; i < 10; ++i)
    ChatPopup::addChatPopup("Xin chào " + std::to_string(i), 100000, s.vCharInMap.elementAt(i));
  for (int k = 0; k < 3; ++k) GameScr::gameAA(std::to_string(-100 * k), 200 + 20 * k, 150, k);
  screen->timeLengthMap = 600;
  screen->timeStartMap = 0;
  screen->switchToMe();
}

Scene& scene() {
  static Scene* s = [] {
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

void paintShown(Scene& sc, Graphics& context) {
  SlotScope scope(*sc.slots[0]);
  mGraphics g(&context);
  sc.screens[0]->paint(g);
}

std::vector<Recorded> capture(Scene& sc) {
  return bench::recordQuads(kW, kH, [&](Graphics& g) { paintShown(sc, g); });
}

void BM_InGameFrame(benchmark::State& state) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  Graphics context(&batch);
  for (auto _ : state) {
    updateSlots(sc);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    paintShown(sc, context);
    batch.end();
    glFinish();
  }
  state.counters["quads"] = static_cast<double>(capture(sc).size());
  state.counters["draws"] = batch.renderCalls();
}
BENCHMARK(BM_InGameFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SameQuadsStraight(benchmark::State& state) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  const auto quads = capture(sc);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    bench::drawQuads(batch, quads);
    glFinish();
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_SameQuadsStraight)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SameQuadsOneTexture(benchmark::State& state) {
  Scene& sc = scene();
  bench::OneTextureFloor floor(capture(sc));
  const View view = sc.canvas->batch.view();
  for (auto _ : state) floor.frame(view);
  state.counters["quads"] = floor.quads();
  state.counters["draws"] = floor.draws();
}
BENCHMARK(BM_SameQuadsOneTexture)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    if (auto r = reporter.ratio("BM_InGameFrame/real_time", "BM_SameQuadsStraight/real_time"))
      std::printf("in-game frame (six updates, one paint) / same quads straight: %.2f\n", *r);
    if (auto r = reporter.ratio("BM_InGameFrame/real_time", "BM_SameQuadsOneTexture/real_time"))
      std::printf("in-game frame (six updates, one paint) / same quads, one texture: %.2f\n", *r);
  });
}
