// The frequent world messages of a busy map (walks, placings, monster hits, deaths and attacks,
// characters attacking), a recorded stream of 2,100 frames, dispatched into a seeded slot with
// its lock held, against only decoding the same frames' fields. Both run in the same program;
// the summary prints dispatch time over decode time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "fixture/WorldFixture.h"
#include "handlers/Controller.h"
#include "net/Message.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/SkillPaint.h"

namespace {

using qel::ByteReader;
using qel::Bytes;
using qel::ByteWriter;
namespace world = qel::test::world;

// One frame: its command and payload, and the widths of its fields in order (8 for a long, 1
// u8, 2 a short, 4 an int), the decoder's layout.
struct Frame {
  int command;
  Bytes payload;
  std::vector<int> fields;
};

Frame frame(int command, std::vector<std::pair<int, int64_t>> fields) {
  ByteWriter w;
  Frame f{command, {}, {}};
  for (auto [width, v] : fields) {
    f.fields.push_back(width);
    if (width == 1) w.writeByte(static_cast<int>(v));
    if (width == 2) w.writeShort(static_cast<int>(v));
    if (width == 4) w.writeInt(static_cast<int32_t>(v));
    if (width == 8) w.writeLong(v);
  }
  f.payload = w.take();
  return f;
}

std::vector<Frame> recordedStream() {
  std::vector<Frame> out;
  for (int i = 0; i < 300; ++i) {
    const int mob = i % 5, x = 40 + i % 160;
    out.push_back(frame(1, {{4, world::kOtherId}, {2, x}, {2, 96}}));
    out.push_back(frame(25, {{1, 2},
                             {4, world::kOtherId},
                             {2, x},
                             {2, 96},
                             {4, 80},
                             {4, world::kPkId},
                             {2, x + 5},
                             {2, 96},
                             {4, 70}}));
    out.push_back(frame(-1, {{1, mob}, {4, 90 - i % 50}, {4, 10 + i % 7}, {1, i & 1}}));
    out.push_back(frame(-4, {{1, mob}, {4, 33}, {1, 0}, {2, 100 + i}, {2, 16}, {2, x}, {2, 96}}));
    out.push_back(frame(-3, {{1, mob}, {4, 3}, {4, 1}, {2, -1}, {1, 0}, {1, 0}}));
    out.push_back(frame(
        4,
        {{4, world::kOtherId}, {1, 0}, {1, 2}, {1, mob}, {1, (mob + 1) % 5}, {4, world::kPkId}}));
    out.push_back(frame(60, {{4, world::kPkId}, {1, 1}, {1, mob}, {1, (mob + 2) % 5}}));
  }
  return out;
}

// A slot holding the tests' seeded world and two skill paints, on a temporary home.
struct SeededSlot {
  SeededSlot() {
    dir =
        std::filesystem::temp_directory_path() / ("qel-bench-dispatch-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    qel::setHomeDir(dir);
    qel::Slot::setWindowThread();
    qel::LogCapture quiet;
    world::seed();
    for (int i = 0; i < 2; ++i)
      qel::GameScr::st().sks.push_back(std::make_shared<qel::SkillPaint>());
  }
  ~SeededSlot() {
    qel::setHomeDir({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  qel::Slot slot{0};
  qel::SlotScope scope{slot};
};

const std::vector<Frame>& stream() {
  static const std::vector<Frame> s = recordedStream();
  return s;
}

void BM_Dispatch(benchmark::State& state) {
  SeededSlot s;
  auto controller = qel::Controller::me();
  for (auto _ : state) {
    qel::LogCapture quiet;
    for (const Frame& f : stream()) {
      auto m = std::make_shared<qel::Message>(f.command, f.payload);
      controller->onMessage(m);
    }
    // Keep the flying texts and the ground list from growing across iterations.
    state.PauseTiming();
    qel::GameScr::st().vItemMap.removeAllElements();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream().size()));
}
BENCHMARK(BM_Dispatch)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state) {
  int64_t sum = 0;
  for (auto _ : state) {
    for (const Frame& f : stream()) {
      auto m = std::make_shared<qel::Message>(f.command, f.payload);
      ByteReader& r = m->reader();
      for (int width : f.fields) {
        if (width == 1) sum += r.readByte();
        if (width == 2) sum += r.readShort();
        if (width == 4) sum += r.readInt();
        if (width == 8) sum += r.readLong();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream().size()));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    if (auto r = reporter.ratio("BM_Dispatch", "BM_DecodeOnly"))
      std::printf("dispatch / decode only (time of the same %zu frames): %.2f\n", stream().size(),
                  *r);
  });
}
