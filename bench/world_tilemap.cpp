// The tile map's hot paths: the cell query characters and monsters call several times a frame,
// the route search of a travel, and the flag build of the largest map a file can describe.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ByteStream.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

namespace {

using namespace qel;

// A 255 x 255 map of tile set 1 with ground, water and walls, bound to a slot of its own.
struct BigMap {
  Slot slot{0};
  SlotScope scope{slot};
  BigMap() {
    Bytes file{static_cast<int8_t>(255), static_cast<int8_t>(255)};
    for (int i = 0; i < 255 * 255; ++i)
      file.push_back(static_cast<int8_t>(i % 7 == 0 ? 1 : i % 11 == 0 ? 19 : i % 13 == 0 ? 38 : 0));
    ByteReader in(file);
    TileMap::storeMapFile(5, in);
    auto& s = TileMap::st();
    s.mapID = 5;
    TileMap::loadMapGrid();
    for (int i = 0; i < 500; ++i) s.locationStand.put((std::to_string(i * 97)), "location");
    TileMap::buildFlags(1);
  }
};

void BM_CellQuery(benchmark::State& state) {
  BigMap map;
  int x = 0, y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TileMap::cellHasFlags(x, y, 0x2));
    x = (x + 37) % 6200;
    y = (y + 23) % 6200;
  }
}
BENCHMARK(BM_CellQuery);

void BM_FlagBuild(benchmark::State& state) {
  BigMap map;
  for (auto _ : state) TileMap::buildFlags(1);
  state.SetItemsProcessed(state.iterations() * 255 * 255);
}
BENCHMARK(BM_FlagBuild)->Unit(benchmark::kMillisecond);

void BM_RouteSearch(benchmark::State& state) {
  TileMap::RouteQuery q;
  q.ctaskId = 40;
  int i = 0;
  for (auto _ : state) {
    q.from = i % 160;
    q.target = (i * 61 + 7) % 160;
    benchmark::DoNotOptimize(TileMap::planRoute(q).size());
    ++i;
  }
}
BENCHMARK(BM_RouteSearch);

}  // namespace
