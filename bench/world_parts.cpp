// Per-frame look-ups of the character painters: a hit of the part effect cache (one table get
// and one clock read, nothing allocated) against a bare map find by the same decimal key, and
// the mounted head and body pictures from the server's tables and from the built-in rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "net/Message.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/DataSkillEff.h"
#include "world/Item.h"

namespace {

using namespace qel;

constexpr int kIds = 11;  // the costume parts of one character

void BM_PartEffectHit(benchmark::State& state) {
  Slot slot(0);
  SlotScope scope(slot);
  for (int id = 0; id < kIds; ++id) Char::getPartEffect(1000 + id, false);
  for (auto _ : state)
    for (int id = 0; id < kIds; ++id)
      benchmark::DoNotOptimize(Char::getPartEffect(1000 + id, false));
  state.SetItemsProcessed(state.iterations() * kIds);
}
BENCHMARK(BM_PartEffectHit);

void BM_BareMapFind(benchmark::State& state) {
  std::unordered_map<std::string, std::shared_ptr<int>> map;
  for (int id = 0; id < kIds; ++id) map[std::to_string(1000 + id)] = std::make_shared<int>(id);
  for (auto _ : state)
    for (int id = 0; id < kIds; ++id)
      benchmark::DoNotOptimize(map.find(std::to_string(1000 + id))->second);
  state.SetItemsProcessed(state.iterations() * kIds);
}
BENCHMARK(BM_BareMapFind);

// A rider of mount 700 with head 2 and body 206; with server entries for both when asked.
void rider(bool server) {
  GameScr::st().parts.assign(260, nullptr);
  auto t = std::make_shared<ItemTemplate>();
  t->id = 700;
  auto mount = std::make_shared<Item>();
  mount->template_ = t;
  auto& me = Char::gI();
  me.arrItemMounts[4] = mount;
  me.head = 2;
  me.body = 206;
  if (!server) return;
  auto& s = CharPartInfo::st();
  for (auto* table : {&s.headRideTable, &s.bodyRideTable}) {
    for (int id = 0; id < 220; ++id) {
      auto node = std::make_shared<CharPartInfo>();
      node->imageId = id;
      for (int m = 690; m < 710; ++m) {
        auto mountNode = std::make_shared<CharPartInfo>();
        mountNode->dx = 1;
        node->mountTable.put(std::to_string(m), mountNode);
      }
      table->put(std::to_string(id), node);
    }
  }
}

void BM_MountedPictures(benchmark::State& state) {
  Slot slot(0);
  SlotScope scope(slot);
  rider(state.range(0) == 1);
  auto& me = Char::gI();
  for (auto _ : state) {
    benchmark::DoNotOptimize(me.mountedHeadImage());
    benchmark::DoNotOptimize(me.mountedBodyImage());
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel(state.range(0) == 1 ? "server tables" : "built-in rows");
}
BENCHMARK(BM_MountedPictures)->Arg(0)->Arg(1);

}  // namespace
