// One in-game frame of one slot with a crowd: the map, the own character, the heads-up display
// and N of one kind (monsters, other characters with names and bars, ground items, effects: in
// turn an animated effect on a monster, one on a character and a character's skill pose with its
// effect frames), all in view, updated and painted through the GL sprite batch at zoom 2 in a
// 1024 x 600 window; against the floor, the very quads of that frame (captured on the recording
// batch with their scissors) drawn from one texture by plain GL 2.0 calls. Both run in turn in
// each row, so the machine's load weighs on both alike; the counters give the median over the
// frames of the ratio of the two times in a frame, the draw calls per frame of each and the quads
// (of the effect rows, also those their effects add), and the summary prints the medians over the
// repetitions. A last row spreads 3,000 characters, 3,000 ground items and 2,000 training dummies
// over a large map (a few dozen in view) and gives the frame rate it keeps of the same map bare;
// another gives the resident memory before 1,000 characters come, while they are there, and
// after they left and the map was entered again. Needs a display:
//   xvfb-run -a build/default/bench/bench_crowd_frame --benchmark_repetitions=5
// (QEL_BENCH_NO_PAGES=1 draws every picture from a texture of its own.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GlCanvas.h"
#include "OneTextureFloor.h"
#include "RatioReporter.h"
#include "ReportingChild.h"
#include "StandInScene.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/TexturePages.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/EffectCharPaint.h"
#include "world/EffectData.h"
#include "world/EffectInfoPaint.h"
#include "world/GameData.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/MainObject.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillInfoPaint.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace {

using namespace qel;

constexpr int kW = 1024, kH = 600, kZoom = 2;
enum Kind { kMonsters, kCharacters, kItems, kEffects, kBare, kSpread };
const char* const kKinds[] = {"monsters", "characters", "ground items",
                              "effects",  "bare map",   "spread crowd"};
// The large map of the spread rows: 250 x 100 cells, a floor every tenth row.
constexpr int kBigW = 250, kBigH = 100;

struct Crowd {
  std::unique_ptr<Slot> slot;
  std::shared_ptr<GameScr> screen;
  std::vector<std::shared_ptr<SkillTemplate>> skillTemplates;
  // The effect rows' characters that pose a skill, cast again whenever its pose ends.
  std::shared_ptr<SkillPaint> pose;
  std::vector<std::shared_ptr<Char>> casters;
};

struct Bench {
  LogCapture quiet;
  std::unique_ptr<bench::GlCanvas> canvas;
  std::map<std::pair<int, int>, std::unique_ptr<Crowd>> crowds;
};

Bench& bench() {
  static Bench* b = [] {
    Display::setZoomLevel(kZoom);
    auto* made = new Bench;
    made->canvas = std::make_unique<bench::GlCanvas>(kW, kH);
    Slot::setWindowThread();
    return made;
  }();
  return *b;
}

// Ground item i, of one of 300 icons, at (x, y).
void addItem(GameScrState& s, int i, int x, int y) {
  auto it = std::make_shared<ItemMap>(i, 0, x, y);
  auto tpl = std::make_shared<ItemTemplate>();
  tpl->iconID = static_cast<int16_t>(100 + i % 300);
  it->template_ = tpl;
  it->status = 1;
  s.vItemMap.addElement(it);
}

// Character i, with its name and bar, at (x, y).
std::shared_ptr<Char> otherCharacter(int i, int x, int y) {
  auto other = std::make_shared<Char>();
  other->charID = i + 1;
  other->cx = x;
  other->cy = y;
  other->cName = "Bạn " + std::to_string(i);
  other->statusMe = 1;
  other->cHP = 300 + i % 200, other->cMaxHP = 500;
  other->head = 0, other->leg = 1, other->body = 2, other->wp = 3;
  return other;
}

// n characters with names and bars on the floor, spread over the view.
void addCharacters(int n, int floorY) {
  auto& s = GameScr::st();
  const auto& c = GameCanvas::st();
  const int left = s.cmx + 8, span = c.w - 16;
  for (int i = 0; i < n; ++i)
    s.vCharInMap.addElement(otherCharacter(i, left + (i * 37) % span, floorY));
}

std::shared_ptr<Mob> monster(int i, int x, int y) {
  return std::make_shared<Mob>(static_cast<int16_t>(i), false, false, false, false, false, i % 4, 1,
                               100, 10, 100, x, y, 2, 0, false, false);
}

// The effect animation of the effect rows, as the server sends it: two 32 x 32 pictures of one
// 64 x 32 image, four frames of a part in front of the host and one behind it, played endlessly.
constexpr int16_t kAnimation = 7;

void standInAnimation() {
  ByteWriter out;
  out.writeByte(2);
  for (int k = 0; k < 2; ++k) {
    out.writeByte(k);
    for (int v : {32 * k, 0, 32, 32}) out.writeByte(v);
  }
  out.writeShort(4);
  for (int f = 0; f < 4; ++f) {
    out.writeByte(2);
    // dx, dy, picture, mirrored, layer (0 in front)
    out.writeShort(-16 + f), out.writeShort(-48), out.writeByte(f % 2), out.writeByte(0);
    out.writeByte(0);
    out.writeShort(-16), out.writeShort(-40 + f), out.writeByte(1 - f % 2), out.writeByte(f / 2);
    out.writeByte(1);
  }
  out.writeByte(4);
  for (int f = 0; f < 4; ++f) out.writeShort(f);
  out.writeByte(0);
  for (int k = 0; k < 3; ++k) out.writeByte(0);  // no mount lists
  auto blob = std::make_shared<EffectData>();
  blob->data = std::make_shared<const Bytes>(out.take());
  GameData::st().listbyteData.put(std::to_string(kAnimation), blob);
  auto icon = std::make_shared<ImageIcon>();
  icon->img = bench::zoomedPicture(64, 32);
  GameData::st().listImgIcon.put(std::to_string(kAnimation), icon);
}

// A skill's pose: eight steps of attack frames, each with two frames of effect template 3 (the
// one the scene holds) beside and above the caster.
std::shared_ptr<SkillPaint> standInPose() {
  auto pose = std::make_shared<SkillPaint>();
  for (int k = 0; k < 8; ++k) {
    auto step = std::make_shared<SkillInfoPaint>();
    step->status = 10 + k % 4;
    step->effS0Id = step->effS1Id = 4;
    step->e0dx = 20, step->e0dy = -20;
    step->e1dx = 4, step->e1dy = -44;
    pose->skillStand.push_back(step);
  }
  return pose;
}

// Effect i of an effect row at (x, y), of the three kinds the game draws in turn: an animated
// effect on a monster, one on a character, and a character's skill pose with its effect frames.
void addEffect(Crowd& crowd, int i, int x, int y) {
  auto& s = GameScr::st();
  auto animation = [] { return std::make_shared<DataSkillEff>(kAnimation, -1, 0, false); };
  if (i % 3 == 0) {
    auto m = monster(i, x, y);
    m->vecEFfect.addElement(animation());
    s.vMob.addElement(m);
    return;
  }
  auto c = otherCharacter(i, x, y);
  if (i % 3 == 1)
    c->vecEFfect.addElement(animation());
  else
    crowd.casters.push_back(c);
  s.vCharInMap.addElement(c);
}

// The slot's world: a 40 x 16 map with a floor from row 12, the own character on it with six
// skills on the bar, the display, and n of the kind spread over the view.
void build(Crowd& crowd, Kind kind, int n) {
  SlotScope scope(*crowd.slot);
  // The canvas object first: made by the first paint it would take the size of no window, 0 x 0.
  GameCanvas::gI();
  auto& c = GameCanvas::st();
  c.w = kW / kZoom;
  c.h = kH / kZoom;
  c.hw = c.w / 2;
  c.hh = c.h / 2;
  c.isTouch = c.isTouchControl = c.isTouchControlLargeScreen = true;
  crowd.screen = std::make_shared<GameScr>();
  auto& s = GameScr::st();
  s.instance = crowd.screen;
  const bool big = kind == kBare || kind == kSpread;
  const int mapW = big ? kBigW : 40, mapH = big ? kBigH : 16;
  Bytes file{static_cast<int8_t>(mapW), static_cast<int8_t>(mapH)};
  for (int i = 0; i < mapW * mapH; ++i) {
    const int row = i / mapW;
    file.push_back(static_cast<int8_t>(big ? row % 10 == 9 : row >= 12));
  }
  bench::standInMap(file);
  // Icons 0 to 1999, 12 game pixels square; body parts of one icon per frame from 1000.
  for (int id = 0; id < 2000; ++id) bench::standInIcon(id, 12, 12);
  const int floorY = (big ? 49 : 12) * 24;
  bench::standInPlayer(s, 480, floorY, crowd.skillTemplates);
  // Monsters that wander, as the game's do.
  for (const auto& t : Mob::st().arrMobTemplate) t->rangeMove = 40, t->speed = 1;
  GameScr::loadCamera(false);
  if (kind == kEffects) {
    standInAnimation();
    crowd.pose = standInPose();
  }
  // Spread over the view: columns of the view's width, rows up from the floor.
  const int left = s.cmx + 8, span = c.w - 16;
  for (int i = 0; i < n; ++i) {
    const int x = left + (i * 37) % span;
    const int y = floorY - 40 * ((i * 37 / span) % 5);
    switch (kind) {
      case kMonsters: s.vMob.addElement(monster(i, x, y)); break;
      case kCharacters: break;
      case kItems: addItem(s, i, x, y); break;
      case kEffects: addEffect(crowd, i, x, y); break;
      case kBare:
      case kSpread: break;
    }
  }
  if (kind == kCharacters) addCharacters(n, floorY);
  if (kind == kSpread || kind == kBare) {
    // Over the whole map, on its floors (row 10k + 9 of cells), seeded. The bare map holds only
    // those the camera sees (with a margin of two cells), so that the two differ by the crowd
    // out of view alone.
    std::mt19937 seeded(20240601);
    auto spot = [&](int& x, int& y) {
      x = 12 + static_cast<int>(seeded() % (kBigW * 24 - 24));
      y = (10 * static_cast<int>(seeded() % (kBigH / 10)) + 9) * 24;
      constexpr int kMargin = 48;
      return kind == kSpread || (x >= s.cmx - kMargin && x <= s.cmx + c.w + kMargin &&
                                 y >= s.cmy - kMargin && y <= s.cmy + c.h + kMargin);
    };
    for (int i = 0; i < 3000; ++i) {
      auto other = std::make_shared<Char>();
      other->charID = i + 1;
      const bool charHere = spot(other->cx, other->cy);
      other->cName = "Bạn " + std::to_string(i);
      other->statusMe = 1;
      other->cHP = 300, other->cMaxHP = 500;
      other->head = 0, other->leg = 1, other->body = 2, other->wp = 3;
      if (charHere) s.vCharInMap.addElement(other);
      int x, y;
      if (spot(x, y)) addItem(s, i, x, y);
      if (i < 2000 && spot(x, y))
        s.vBuNhin.addElement(
            std::make_shared<BuNhin>("Bù nhìn", static_cast<int16_t>(x), static_cast<int16_t>(y)));
    }
  }
  crowd.screen->timeLengthMap = 600;
  crowd.screen->timeStartMap = 0;
  crowd.screen->switchToMe();
}

Crowd& crowd(Kind kind, int n) {
  Bench& b = bench();
  auto& slot = b.crowds[{kind, n}];
  if (!slot) {
    slot = std::make_unique<Crowd>();
    slot->slot = std::make_unique<Slot>(0);
    bench::keepSlot(*slot->slot);
    build(*slot, kind, n);
  }
  return *slot;
}

void update(Crowd& crowd) {
  SlotScope scope(*crowd.slot);
  crowd.screen->update();
  crowd.screen->updateKey();
  // The casters cast again, as players attacking do.
  for (const auto& c : crowd.casters)
    if (!c->skillPaint) c->startSkillAnimation(crowd.pose, 0, false);
  auto& tick = GameCanvas::st().gameTick;
  if (++tick > 10'000) tick = 0;
}

void paint(Crowd& crowd, Graphics& context) {
  SlotScope scope(*crowd.slot);
  mGraphics g(&context);
  crowd.screen->paint(g);
  context.translateX = context.translateY = 0;
  context.isClip = false;
  context.isTranslate = false;
}

// The update and the paint of one frame through the GL batch; gives its draw calls.
int clientFrame(Crowd& crowd, GlSpriteBatch& batch, Graphics& context) {
  update(crowd);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  batch.begin();
  paint(crowd, context);
  batch.end();
  glFinish();
  return batch.renderCalls();
}

// The median time in microseconds.
double medianUs(const std::vector<double>& ns) {
  return ns.empty() ? 0 : bench::RatioReporter::median(ns) / 1000;
}

// The quads an effect row's effects add to its frame: those of a paint less those of a paint with
// the effects taken off their hosts (the casters then cast again in the next update).
int effectQuads(Crowd& crowd) {
  auto count = [&] {
    return static_cast<int>(
        bench::recordQuads(kW, kH, [&](Graphics& g) { paint(crowd, g); }).size());
  };
  const int all = count();
  SlotScope scope(*crowd.slot);
  std::vector<std::pair<MainObject*, std::shared_ptr<DataSkillEff>>> taken;
  const auto& s = GameScr::st();
  auto takeOff = [&](MainObject& host) {
    for (int i = 0; i < host.vecEFfect.size(); ++i)
      taken.emplace_back(&host, host.vecEFfect.elementAt(i));
    host.vecEFfect.removeAllElements();
  };
  for (int i = 0; i < s.vMob.size(); ++i) takeOff(*s.vMob.elementAt(i));
  for (int i = 0; i < s.vCharInMap.size(); ++i) takeOff(*s.vCharInMap.elementAt(i));
  for (const auto& c : crowd.casters) c->skillPaint.reset();
  const int hosts = count();
  for (auto& [host, effect] : taken) host->vecEFfect.addElement(effect);
  return all - hosts;
}

void BM_CrowdVsOneTexture(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto kind = static_cast<Kind>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  state.SetLabel(std::to_string(n) + " " + kKinds[kind]);
  Bench& b = bench();
  Crowd& cr = crowd(kind, n);
  GlSpriteBatch& batch = b.canvas->batch;
  Graphics context(&batch);
  // A few frames first, so that every picture has its texture and the effects run.
  for (int i = 0; i < 3; ++i) clientFrame(cr, batch, context);
  bench::OneTextureFloor floor(bench::recordQuads(kW, kH, [&](Graphics& g) { paint(cr, g); }));
  const int ownQuads = kind == kEffects ? effectQuads(cr) : 0;
  for (int i = 0; i < 3; ++i) clientFrame(cr, batch, context);
  const View view = batch.view();
  std::vector<double> clientNs, floorNs;
  int draws = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    draws = clientFrame(cr, batch, context);
    auto t1 = Clock::now();
    floor.frame(view);
    auto t2 = Clock::now();
    clientNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    floorNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
  }
  state.counters["ratio"] = bench::RatioReporter::medianRatio(clientNs, floorNs);
  state.counters["client_us"] = medianUs(clientNs);
  state.counters["floor_us"] = medianUs(floorNs);
  state.counters["draws"] = draws;
  state.counters["floor_draws"] = floor.draws();
  state.counters["quads"] = floor.quads();
  if (kind == kEffects) state.counters["effect_quads"] = ownQuads;
}
BENCHMARK(BM_CrowdVsOneTexture)
    ->ArgsProduct({{kMonsters}, {10, 100, 250}})
    ->ArgsProduct({{kCharacters}, {10, 100, 1000}})
    ->ArgsProduct({{kItems}, {10, 100, 1000}})
    ->ArgsProduct({{kEffects}, {10, 100, 1000}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The spread crowd against the bare map (the same map with only the members the camera sees), a
// frame of each in turn. "kept" is the share of the bare
// map's frame rate that the crowded map keeps in the window, whose frame loop paces itself to the
// game's frame time (slot 1's setting, 30 ms unless changed) and sleeps at least 1 ms a frame;
// "work" is the same share of the frames' work alone (update, paint and the GPU's drawing).
void BM_SpreadVsBareMap(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  state.SetLabel("3000 characters, 3000 ground items, 2000 dummies over the map");
  Bench& b = bench();
  Crowd& bare = crowd(kBare, 0);
  Crowd& spread = crowd(kSpread, 8000);
  GlSpriteBatch& batch = b.canvas->batch;
  Graphics context(&batch);
  for (int i = 0; i < 3; ++i)
    clientFrame(bare, batch, context), clientFrame(spread, batch, context);
  std::vector<double> bareNs, spreadNs;
  int draws = 0, bareDraws = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bareDraws = clientFrame(bare, batch, context);
    auto t1 = Clock::now();
    draws = clientFrame(spread, batch, context);
    auto t2 = Clock::now();
    bareNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    spreadNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
  }
  int frameTime = 0;
  {
    SlotScope scope(*bare.slot);
    frameTime = Code::st().aSPgameValue;
  }
  const double bareUs = medianUs(bareNs), spreadUs = medianUs(spreadNs);
  auto paced = [&](double us) { return std::max<double>(frameTime, us / 1000 + 1); };
  state.counters["kept"] = spreadUs > 0 ? paced(bareUs) / paced(spreadUs) : 0;
  state.counters["work"] = bench::RatioReporter::medianRatio(bareNs, spreadNs);
  state.counters["frame_ms"] = frameTime;
  state.counters["bare_us"] = bareUs;
  state.counters["spread_us"] = spreadUs;
  state.counters["draws"] = draws;
  state.counters["bare_draws"] = bareDraws;
}
BENCHMARK(BM_SpreadVsBareMap)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Resident memory (MB) after 60 frames of the map with no one else, after 60 frames with 1,000
// characters, and after they left (the map's lists emptied as when it is left) and 60 frames of
// the map entered again; "kept" is the last over the first, in MB. Once only: the memory a crowd
// leaves behind shows the first time.
void BM_CrowdComesAndGoes(benchmark::State& state) {
  Bench& b = bench();
  GlSpriteBatch& batch = b.canvas->batch;
  Graphics context(&batch);
  Crowd& cr = crowd(kCharacters, 0);
  auto frames = [&] {
    for (int i = 0; i < 60; ++i) clientFrame(cr, batch, context);
    return bench::statusKb("VmRSS") / 1024.0;
  };
  double before = 0, crowded = 0, after = 0;
  for (auto _ : state) {
    before = frames();
    {
      SlotScope scope(*cr.slot);
      addCharacters(1000, 12 * 24);
    }
    crowded = frames();
    {
      SlotScope scope(*cr.slot);
      GameScr::resetAllvector();
    }
    after = frames();
  }
  state.counters["before_MB"] = before;
  state.counters["crowd_MB"] = crowded;
  state.counters["after_MB"] = after;
  state.counters["kept_MB"] = after - before;
}
BENCHMARK(BM_CrowdComesAndGoes)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // QEL_BENCH_NO_PAGES=1: every picture on a texture of its own, for the figures before pages.
  if (std::getenv("QEL_BENCH_NO_PAGES")) qel::TexturePages::setEnabled(false);
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    const std::pair<int, std::vector<int>> rows[] = {{kMonsters, {10, 100, 250}},
                                                     {kCharacters, {10, 100, 1000}},
                                                     {kItems, {10, 100, 1000}},
                                                     {kEffects, {10, 100, 1000}}};
    for (const auto& [kind, counts] : rows) {
      for (int n : counts) {
        const std::string name =
            "BM_CrowdVsOneTexture/" + std::to_string(kind) + "/" + std::to_string(n) + "/real_time";
        auto ratio = reporter.counter(name, "ratio");
        if (!ratio) continue;
        std::printf("%5d %-12s ratio=%.2f draws=%.0f floor_draws=%.0f quads=%.0f", n, kKinds[kind],
                    *ratio, reporter.counter(name, "draws").value_or(0),
                    reporter.counter(name, "floor_draws").value_or(0),
                    reporter.counter(name, "quads").value_or(0));
        if (auto own = reporter.counter(name, "effect_quads"))
          std::printf(" effect_quads=%.0f", *own);
        std::printf(" client_us=%.0f floor_us=%.0f\n",
                    reporter.counter(name, "client_us").value_or(0),
                    reporter.counter(name, "floor_us").value_or(0));
      }
    }
    const std::string memory = "BM_CrowdComesAndGoes/iterations:1/repeats:1";
    if (auto kept = reporter.counter(memory, "kept_MB"))
      std::printf(
          "resident: %.1f MB before 1000 characters, %.1f MB with them, %.1f MB after "
          "they left and the map was entered again (%+.1f MB)\n",
          reporter.counter(memory, "before_MB").value_or(0),
          reporter.counter(memory, "crowd_MB").value_or(0),
          reporter.counter(memory, "after_MB").value_or(0), *kept);
    const std::string spread = "BM_SpreadVsBareMap/real_time";
    if (auto kept = reporter.counter(spread, "kept"))
      std::printf(
          "spread crowd keeps %.0f%% of the bare map's frame rate at the game's %.0f ms "
          "frame time, %.0f%% of its work's: ratio=%.2f (draws=%.0f, bare %.0f; %.0f us "
          "against %.0f us)\n",
          *kept * 100, reporter.counter(spread, "frame_ms").value_or(0),
          reporter.counter(spread, "work").value_or(0) * 100,
          reporter.counter(spread, "work").value_or(0),
          reporter.counter(spread, "draws").value_or(0),
          reporter.counter(spread, "bare_draws").value_or(0),
          reporter.counter(spread, "spread_us").value_or(0),
          reporter.counter(spread, "bare_us").value_or(0));
  });
}
