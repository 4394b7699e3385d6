// The own character's automatic target choice on a crowded screen (200 monsters, 100 characters,
// 50 non-player characters and 100 ground items), with no target held so that every list is
// walked, against a bare loop over plain arrays computing the same distances and minima.
// Prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

using namespace qel;

constexpr int kMobs = 200, kChars = 100, kNpcs = 50, kItems = 100;

// A position spread over the screen around the own character at (500, 300).
struct Spot {
  int x, y;
};
// Gives x from 300 to 699 and y from 200 to 399, all within the view set up below. Spot 0 is (300,
// 200) and spot 10 is (300 + 370, 200 + 130) = (670, 330). The result depends on i alone, so both
// benchmarks get identical positions.
Spot spot(int i) {
  return {300 + (i * 37) % 400, 200 + (i * 53) % 200};
}

// The slot is declared before its scope, so it exists when the scope opens and outlives it. The
// constructor body then fills that slot's state.
struct CrowdedScreen {
  Slot slot{0};
  SlotScope scope{slot};
  std::shared_ptr<SkillTemplate> skillTemplate = std::make_shared<SkillTemplate>();
  CrowdedScreen() {
    auto& s = GameScr::st();
    s.cmx = 300;
    s.cmy = 150;
    s.gW = 400;
    s.gH = 250;
    GameCanvas::st().w = 400;
    GameCanvas::st().h = 300;
    TileMap::st().mapID = 2;
    // The ground items below are all made with template id 1, so that template is registered
    // first.
    ItemTemplates::add(
        std::make_shared<ItemTemplate>(int16_t{1}, int8_t{19}, 0, "m", "", 0, 0, 0, false));
    for (int i = 0; i < kMobs; ++i) {
      auto m = std::make_shared<Mob>();
      m->x = spot(i).x;
      m->y = spot(i).y;
      m->status = 3;
      m->templateId = i % 5;
      s.vMob.addElement(m);
    }
    for (int i = 0; i < kChars; ++i) {
      auto c = std::make_shared<Char>();
      c->cx = spot(i + 1000).x;
      c->cy = spot(i + 1000).y;
      // Ids run from -2 down to -101, so no two characters share one.
      c->charID = -2 - i;
      c->statusMe = 1;
      s.vCharInMap.addElement(c);
    }
    for (int i = 0; i < kNpcs; ++i) {
      auto n = std::make_shared<Npc>();
      n->cx = spot(i + 2000).x;
      n->cy = spot(i + 2000).y;
      n->statusMe = 1;
      n->template_ = std::make_shared<NpcTemplate>();
      n->template_->npcTemplateId = i;
      s.vNpc.addElement(n);
    }
    for (int i = 0; i < kItems; ++i)
      s.vItemMap.addElement(
          std::make_shared<ItemMap>(i, int16_t{1}, spot(i + 3000).x, spot(i + 3000).y));
    Char& me = Char::gI();
    me.cx = 500;
    me.cy = 300;
    me.nClass = std::make_shared<NClass>();
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skill->dx = 80;
    skill->dy = 60;
    me.myskill = skill;
    GameCanvas::st().gameTick = 1;
  }
};

void BM_TargetChoice(benchmark::State& state) {
  CrowdedScreen world;
  Char& me = Char::gI();
  for (auto _ : state) {
    // Cleared inside the timed loop, since a target chosen in one pass would otherwise still be
    // held in the next.
    me.mobFocus.reset();
    me.npcFocus.reset();
    me.charFocus.reset();
    me.itemFocus.reset();
    me.autoFocus();
    benchmark::DoNotOptimize(me.mobFocus.get());
  }
  state.SetItemsProcessed(state.iterations() * (kMobs + kChars + kNpcs + kItems));
}
BENCHMARK(BM_TargetChoice)->Unit(benchmark::kMicrosecond);

// The same distances over plain arrays: the largest axis difference, the nearest of each kind.
void BM_BareDistances(benchmark::State& state) {
  // The bases and counts repeat those of CrowdedScreen: monsters from 0, characters from 1000,
  // non-player characters from 2000, items from 3000. The order must match kinds below, because
  // the loop walks the spots with one running index.
  std::vector<Spot> spots;
  for (int base : {0, 1000, 2000, 3000})
    for (int i = 0; i < (base == 0      ? kMobs
                         : base == 1000 ? kChars
                         : base == 2000 ? kNpcs
                                        : kItems);
         ++i)
      spots.push_back(spot(i + base));
  const int kinds[] = {kMobs, kChars, kNpcs, kItems};
  int cx = 500, cy = 300;
  // Keeps the compiler from treating cx as the constant 500 and working out the distances in
  // advance.
  benchmark::DoNotOptimize(cx);
  for (auto _ : state) {
    // -1 means nothing found yet; it cannot be mistaken for a distance, which is at least 0.
    int64_t best[4] = {-1, -1, -1, -1};
    size_t at = 0;
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < kinds[k]; ++i, ++at) {
        // Spot 0 at (300, 200) differs from (500, 300) by 200 and 100, so d is 200; spot 1 at
        // (337, 253) differs by 163 and 47, so 163 replaces it as the best. Widening before the
        // subtraction keeps it clear of int overflow.
        const int64_t d =
            std::max(std::llabs(int64_t{cx} - spots[at].x), std::llabs(int64_t{cy} - spots[at].y));
        if (best[k] == -1 || d < best[k]) best[k] = d;
      }
    benchmark::DoNotOptimize(best);
  }
  // Counts 450 spots a pass, the same as the target choice, so the two item rates compare
  // directly.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spots.size()));
}
BENCHMARK(BM_BareDistances)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    // With repetitions the medians compare.
    auto r = reporter.ratio("BM_TargetChoice_median", "BM_BareDistances_median");
    // The median rows exist only when the run repeats each benchmark; a single run falls back to
    // the plain names. If that finds no pair either, nothing is printed.
    if (!r) r = reporter.ratio("BM_TargetChoice", "BM_BareDistances");
    if (r) std::printf("target choice / bare distance loop (time per call): %.2f\n", *r);
  });
}
