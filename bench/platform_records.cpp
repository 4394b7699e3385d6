// Record writes (temporary file, sync, rename) and whole reads in a temporary home folder: a
// thread without a slot lock waits for its write, one holding the lock hands it to the writer;
// small records are read from memory once kept, as the server row reads "indServer" every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "platform/Slot.h"

namespace {

struct Home {
  Home() {
    dir = std::filesystem::temp_directory_path() / ("qel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    qel::setHomeDir(dir);
  }
  ~Home() {
    qel::setHomeDir({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

void BM_RecordSave(benchmark::State& state) {
  Home home;
  qel::Slot slot(0);
  qel::SlotBinding bind(slot);
  qel::Bytes data(static_cast<size_t>(state.range(0)), 7);
  for (auto _ : state) qel::RMS::saveRMS("123", data);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordSave)->Arg(64)->Arg(64 << 10);

void BM_RecordLoad(benchmark::State& state) {
  Home home;
  qel::Slot slot(0);
  qel::SlotBinding bind(slot);
  qel::RMS::saveRMS("data", qel::Bytes(static_cast<size_t>(state.range(0)), 7));
  for (auto _ : state) benchmark::DoNotOptimize(qel::RMS::loadRMS("data", qel::RMS::Kind::data));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordLoad)->Arg(64)->Arg(64 << 10);

void BM_RecordSaveUnderTheSlotLock(benchmark::State& state) {
  Home home;
  qel::Slot slot(0);
  qel::SlotScope scope(slot);
  qel::Bytes data(static_cast<size_t>(state.range(0)), 7);
  for (auto _ : state) qel::RMS::saveRMS("123", data);
  state.SetBytesProcessed(state.iterations() * state.range(0));
  qel::RMS::flush();
}
BENCHMARK(BM_RecordSaveUnderTheSlotLock)->Arg(64)->Arg(64 << 10);

void BM_ServerRowRecordKept(benchmark::State& state) {
  Home home;
  qel::Slot slot(0);
  qel::SlotScope scope(slot);
  qel::RMS::saveRMS("indServer", qel::Bytes{1});
  for (auto _ : state) benchmark::DoNotOptimize(qel::RMS::loadRMSByte("indServer"));
  qel::RMS::flush();
}
BENCHMARK(BM_ServerRowRecordKept);

void BM_ServerRowRecordFromDisk(benchmark::State& state) {
  Home home;
  qel::Slot slot(0);
  qel::SlotBinding bind(slot);
  qel::RMS::saveRMS("indServer", qel::Bytes{1});
  std::filesystem::path file = qel::RMS::folder() / "indServer";
  for (auto _ : state)
    benchmark::DoNotOptimize(qel::readWholeFile(file, qel::RMS::kValueRecordMaxBytes));
}
BENCHMARK(BM_ServerRowRecordFromDisk);

}  // namespace
