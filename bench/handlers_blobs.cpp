// Reading the two largest game-data blobs: an item blob of 32,767 templates and a skill blob of
// 7 classes of 60 skills with 10 levels each, against copying the same bytes with memcpy.
// BM_ReadBlobVsMemcpy/0 (item) and /1 (skill) time both in the same run and report their ratio
// as the counter "ratio" (read time / memcpy time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "handlers/Controller.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Slot.h"

namespace {

using qel::Bytes;
using qel::ByteWriter;

qel::Bytes makeItemBlob() {
  ByteWriter w;
  w.writeByte(1);
  w.writeByte(200);  // option templates (unsigned count)
  for (int i = 0; i < 200; ++i) {
    w.writeUTF("Tấn công cơ bản +# (" + std::to_string(i) + ")");
    w.writeByte(i % 5);
  }
  w.writeShort(32767);
  for (int i = 0; i < 32767; ++i) {
    w.writeByte(i % 18);
    w.writeByte(i % 3);
    w.writeUTF("Trang bị số " + std::to_string(i));
    w.writeUTF("Vật phẩm dành cho nhân vật từ cấp " + std::to_string(i % 100) + " trở lên.");
    w.writeByte(i % 100);
    w.writeShort(i % 4000);
    w.writeShort(i % 300);
    w.writeBoolean(i % 7 == 0);
  }
  return w.take();
}

qel::Bytes makeSkillBlob() {
  ByteWriter w;
  w.writeByte(1);
  w.writeByte(40);
  for (int i = 0; i < 40; ++i) w.writeUTF("Tăng # điểm (" + std::to_string(i) + ")");
  w.writeByte(7);
  int skillId = 0;
  for (int c = 0; c < 7; ++c) {
    w.writeUTF("Lớp " + std::to_string(c));
    w.writeByte(60);
    for (int t = 0; t < 60; ++t) {
      w.writeByte(t);
      w.writeUTF("Chiêu " + std::to_string(t));
      w.writeByte(15);
      w.writeByte(1 + t % 4);
      w.writeShort(500 + t);
      w.writeUTF("Gây sát thương lên mục tiêu ở gần, tăng dần theo cấp độ của chiêu thức.");
      w.writeByte(10);
      for (int l = 0; l < 10; ++l) {
        w.writeShort(skillId++);
        w.writeByte(l + 1);
        w.writeByte(10 * l);
        w.writeShort(5 + l);
        w.writeInt(1000 + 100 * l);
        w.writeShort(60);
        w.writeShort(40);
        w.writeByte(1 + l % 3);
        w.writeByte(3);
        for (int o = 0; o < 3; ++o) {
          w.writeShort(10 * (o + 1));
          w.writeByte((l + o) % 40);
        }
      }
    }
  }
  return w.take();
}

// A slot of its own on a temporary home (the readers write nothing there, but stay off the
// user's folders).
struct BenchSlot {
  BenchSlot() {
    dir = std::filesystem::temp_directory_path() / ("qel-bench-blobs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    qel::setHomeDir(dir);
  }
  ~BenchSlot() {
    qel::setHomeDir({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  qel::Slot slot{0};
  qel::SlotScope scope{slot};
};

bool (*const kReaders[])(qel::ByteReader&) = {&qel::Controller::readItemBlob,
                                              &qel::Controller::readSkillBlob};

const Bytes& blobOf(int kind) {
  static const Bytes item = makeItemBlob(), skill = makeSkillBlob();
  return kind == 0 ? item : skill;
}

void BM_ReadBlobVsMemcpy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchSlot s;
  const Bytes& blob = blobOf(static_cast<int>(state.range(0)));
  auto read = kReaders[state.range(0)];
  Bytes out(blob.size());
  double readNs = 0, copyNs = 0;
  for (auto _ : state) {
    qel::LogCapture quiet;  // the item reader prints the table's size
    auto t0 = Clock::now();
    qel::ByteReader r(blob);
    if (!read(r)) state.SkipWithError("the blob did not read whole");
    auto t1 = Clock::now();
    std::memcpy(out.data(), blob.data(), blob.size());
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    readNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    copyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["ratio"] = copyNs > 0 ? readNs / copyNs : 0;
  state.counters["blob_bytes"] = static_cast<double>(blob.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * blob.size()));
  state.SetLabel(state.range(0) == 0 ? "item blob, 32767 templates" : "skill blob, 4200 levels");
}
BENCHMARK(BM_ReadBlobVsMemcpy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
