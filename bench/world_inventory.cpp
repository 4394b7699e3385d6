// The auto-play worker's bag queries over a full bag of 120 slots (one pass each, nothing
// allocated), the bag sort over the same bag, and a bare walk of the slots for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace {

using namespace qel;

constexpr int kSlots = 120;

// The own character's bag: every slot but the last ten held, a third of them stackable.
void fillBag() {
  auto& bag = Char::gI().arrItemBag;
  bag.assign(kSlots, nullptr);
  for (int i = 0; i < kSlots - 10; ++i) {
    auto t = ItemTemplates::get(static_cast<int16_t>(i % 30));
    if (!t) {
      t = std::make_shared<ItemTemplate>(static_cast<int16_t>(i % 30), 16, 0, "", "", 0, 0, 0,
                                         i % 3 == 0);
      ItemTemplates::add(t);
    }
    auto it = std::make_shared<Item>();
    it->template_ = t;
    it->quantity = 1;
    it->indexUI = i;
    bag[static_cast<size_t>(i)] = it;
  }
}

void BM_BagWalk(benchmark::State& state) {
  Slot slot(0);
  SlotScope scope(slot);
  fillBag();
  for (auto _ : state) {
    int n = 0;
    for (const auto& it : Char::gI().arrItemBag) n += it ? 0 : 1;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BagWalk);

void BM_WorkerQueries(benchmark::State& state) {
  Slot slot(0);
  SlotScope scope(slot);
  fillBag();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Char::countBagNull());
    benchmark::DoNotOptimize(Char::countItemQuantity(29));
    benchmark::DoNotOptimize(Char::findItemIndexById(29));
    benchmark::DoNotOptimize(Char::hasItem(99));
    benchmark::DoNotOptimize(Char::findUnlockedItem(28));
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_WorkerQueries);

void BM_BagSort(benchmark::State& state) {
  Slot slot(0);
  SlotScope scope(slot);
  for (auto _ : state) {
    state.PauseTiming();
    fillBag();
    state.ResumeTiming();
    Char::gI().bagSort();
  }
}
BENCHMARK(BM_BagSort);

}  // namespace
