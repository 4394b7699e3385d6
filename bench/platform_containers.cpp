// The game's list and hash table: appends (amortised constant with doubling), indexed reads,
// linear lookups and keyed access, each under the container's own lock.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "platform/mHashtable.h"

namespace {

// Fills lists and a table with small shared objects or strings, then times appending, walking,
// searching and keyed reads. Only the append benchmark builds its container inside the timed loop.
struct Obj {
  int id;
};

void BM_MyVectorAdd(benchmark::State& state) {
  for (auto _ : state) {
    // Starts empty in each iteration so that growth is measured; allocating the objects and
    // freeing them with the list count too.
    qel::MyVector<std::shared_ptr<Obj>> v;
    for (int i = 0; i < state.range(0); ++i) v.addElement(std::make_shared<Obj>(Obj{i}));
    benchmark::DoNotOptimize(v.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MyVectorAdd)->Arg(100)->Arg(10000);

void BM_MyVectorWalk(benchmark::State& state) {
  qel::MyVector<std::shared_ptr<Obj>> v;
  for (int i = 0; i < state.range(0); ++i) v.addElement(std::make_shared<Obj>(Obj{i}));
  for (auto _ : state) {
    long sum = 0;
    for (int i = 0; i < v.size(); ++i) sum += v.elementAt(i)->id;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MyVectorWalk)->Arg(200);

void BM_MyVectorIndexOf(benchmark::State& state) {
  qel::MyVector<std::string> v;
  for (int i = 0; i < state.range(0); ++i) v.addElement("name" + std::to_string(i));
  // The last element is the longest successful search: with 200 entries, "name199" is found after
  // 199 mismatches.
  std::string last = "name" + std::to_string(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(v.indexOf(last));
}
BENCHMARK(BM_MyVectorIndexOf)->Arg(200);

void BM_mHashtableGet(benchmark::State& state) {
  qel::mHashtable<std::string, std::shared_ptr<Obj>> t;
  for (int i = 0; i < 1000; ++i) t.put(std::to_string(i), std::make_shared<Obj>(Obj{i}));
  int i = 0;
  // Cycles through keys 0 to 999, so each lookup hits; making the key string is part of the time.
  for (auto _ : state) benchmark::DoNotOptimize(t.get(std::to_string(i++ % 1000)));
}
BENCHMARK(BM_mHashtableGet);

}  // namespace
