// Decoding a long scrambled inbound stream (both frame forms, read in 16 KiB pieces as the
// reader thread does), against copying the same bytes with memcpy. BM_DecodeVsMemcpy times both
// in the same run and reports the decoding speed over memcpy's as the counter "speed_vs_memcpy"
// (memcpy time / decode time), printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "RatioReporter.h"
#include "net/FrameCodec.h"
#include "platform/ByteStream.h"

namespace {

// Builds one scrambled stream from a fixed seed, then times decoding it, copying it, and both in
// turn. makeStream plays the sender, and decode gives FrameCodec the same raw key to undo the
// scrambling. Each benchmark fetches the stream before its timed loop, so building it is not
// timed.
constexpr size_t kPiece = 16 * 1024;
const qel::Bytes kRawKey = {0x3C, 0x5A, 0x11, 0x7E, 0x42, 0x09, 0x66};

// A server-side stream of inbound frames, scrambled with the chained key.
qel::Bytes makeStream(size_t bytes) {
  qel::Bytes key = kRawKey;
  // Each byte becomes the XOR of all raw bytes up to it, so the loop must go upwards: key[i - 1]
  // has to be chained already.
  for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<int8_t>(key[i] ^ key[i - 1]);
  size_t cur = 0;
  qel::Bytes out;
  out.reserve(bytes + 70'000);
  // The key position runs on across frames without a reset, so one byte too many or too few would
  // garble all that follows.
  auto put = [&](int v) {
    out.push_back(static_cast<int8_t>(v ^ key[cur]));
    cur = (cur + 1) % key.size();
  };
  std::mt19937 rng(99);
  while (out.size() < bytes) {
    // At most 63,999, which fits the short form's two length bytes; zero gives a frame without
    // payload.
    size_t n = rng() % 8 == 0 ? 4000 + rng() % 60'000 : rng() % 400;
    bool large = rng() % 4 == 0;
    if (large) {
      // The short form starts with 0 to 99, so -32 marks the long one. Its length goes high byte
      // first: 4,660 (0x1234) becomes 0, 0, 0x12, 0x34.
      put(-32);
      put(static_cast<int>(rng() % 100));
      for (int s = 24; s >= 0; s -= 8) put(static_cast<int>(n >> s));
    } else {
      put(static_cast<int>(rng() % 100));
      put(static_cast<int>(n >> 8));
      put(static_cast<int>(n));
    }
    for (size_t i = 0; i < n; ++i) put(static_cast<int>(rng()));
  }
  return out;
}

const qel::Bytes& stream() {
  static const qel::Bytes s = makeStream(8 << 20);
  return s;
}

size_t decode(const qel::Bytes& in) {
  // A new codec per pass starts with the key at its first byte, as the stream does. It outlives
  // the pieces, since a frame may be cut between two.
  qel::FrameCodec c;
  qel::Bytes keyMsg{static_cast<int8_t>(kRawKey.size())};
  keyMsg.insert(keyMsg.end(), kRawKey.begin(), kRawKey.end());
  qel::ByteReader r(keyMsg);
  c.setKey(qel::FrameCodec::deriveKey(r));
  size_t frames = 0;
  for (size_t at = 0; at < in.size();) {
    size_t end = std::min(in.size(), at + kPiece);
    while (at < end) {
      // Advances by what feed consumed, which may be less than offered; a finished frame is taken
      // out before the rest is fed.
      at += c.feed(in.data() + at, end - at);
      if (c.hasFrame()) {
        benchmark::DoNotOptimize(c.takeFrame());
        ++frames;
      }
    }
  }
  return frames;
}

void copy(const qel::Bytes& in, qel::Bytes& out) {
  for (size_t at = 0; at < in.size(); at += kPiece)
    std::memcpy(out.data() + at, in.data() + at, std::min(kPiece, in.size() - at));
  benchmark::ClobberMemory();
}

void BM_DecodeScrambledStream(benchmark::State& state) {
  const auto& in = stream();
  for (auto _ : state) benchmark::DoNotOptimize(decode(in));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_DecodeScrambledStream)->Unit(benchmark::kMillisecond);

void BM_MemcpyStream(benchmark::State& state) {
  const auto& in = stream();
  qel::Bytes out(in.size());
  for (auto _ : state) copy(in, out);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_MemcpyStream)->Unit(benchmark::kMillisecond);

void BM_DecodeVsMemcpy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto& in = stream();
  qel::Bytes out(in.size());
  double decodeNs = 0, copyNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(decode(in));
    auto t1 = Clock::now();
    copy(in, out);
    auto t2 = Clock::now();
    decodeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    copyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  // Both handle the same bytes, so times invert into speeds: 4 ms decoding against 1 ms copying
  // gives 0.25.
  state.counters["speed_vs_memcpy"] = decodeNs > 0 ? copyNs / decodeNs : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_DecodeVsMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    if (auto r = reporter.counter("BM_DecodeVsMemcpy", "speed_vs_memcpy"))
      std::printf("decode / memcpy (bytes per second): %.2f\n", *r);
  });
}
