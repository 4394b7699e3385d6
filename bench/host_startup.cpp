// The client's start-up against a bare GLFW program (bench_bare_glfw, beside this one), each as a
// whole process: from starting the process to its first painted frame, and the resident memory
// once one or six slots have reached their first screens. Prints the time ratio and the memory
// over the bare program's. Needs a display: xvfb-run -a bench/bench_host_startup.
// The client runs as this program started again with "--child", the number of slots (0: the
// first frame only, the process ending once it is reported) and optionally a folder for its home,
// which the parent then removes; the server-list fetch is answered at once by a refused port (the
// built-in default list is used).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "ReportingChild.h"
#include "host/QEL.h"
#include "platform/FirstFrame.h"
#include "platform/Log.h"
#include "render/Gl.h"

namespace {

using namespace qel;
using namespace qel::bench;

// Frames each slot is shown for once every slot is started (the splash hands over after a few
// dozen updates); the bare program runs as many frames in all.
constexpr int kFramesPerSlot = 40;

// The client child: starts, paints its first frame and reports "frame" when the window shows it;
// with slots > 0 it then starts slots 2 to slots, shows each in turn for kFramesPerSlot frames
// (as a user looking at every tab) and reports "rss <kB> hwm <kB>". Its home is the folder the
// parent lent it, else one of its own.
[[noreturn]] void clientChild(int slots, const char* lentHome) {
  std::optional<ScratchHome> home;
  if (lentHome)
    home.emplace(lentHome);
  else
    home.emplace();
  LogCapture quiet;
  QEL::WindowConfig config;
  config.swapInterval = 0;
  config.frameRateCap = 0;
  QEL app(config);
  app.create();
  if (slots == 0) {
    // Reported once the window shows the frame (the frame then sleeps out the rest of its frame
    // time), and the process ends there: what it would do next is not the start-up's.
    std::thread reporter([&home] {
      FirstFrame::wait(60'000);
      reportToParent("frame");
      home->remove();
      std::_Exit(0);
    });
    app.frame();
    reporter.join();
  }
  app.frame();
  glFinish();
  for (int k = 2; k <= slots; ++k) {
    QEL::doitab(k);
    app.frame();
  }
  for (int k = 1; k <= slots; ++k) {
    QEL::doitab(k);
    for (int i = 0; i < kFramesPerSlot; ++i) app.frame();
  }
  glFinish();
  reportToParent("rss " + std::to_string(statusKb("VmRSS")) + " hwm " +
                 std::to_string(statusKb("VmHWM")));
  home->remove();
  std::_Exit(0);
}

std::filesystem::path barePath() {
  return programFolder() / "bench_bare_glfw";
}

std::filesystem::path clientPath() {
  return programFolder() / "bench_host_startup";
}

// The client child's arguments; with a home folder, the child lives there and leaves it to the
// caller to remove.
std::vector<std::string> clientArgs(int slots, const TempFolder* home = nullptr) {
  std::vector<std::string> args{"--child", std::to_string(slots)};
  if (home) args.push_back(home->path().string());
  return args;
}

// Milliseconds from the start of a process to its first report; none when it reported nothing.
std::optional<double> timeToReport(const std::filesystem::path& program,
                                   const std::vector<std::string>& args) {
  auto t0 = std::chrono::steady_clock::now();
  ReportingChild child(program, args);
  if (!child.report()) return std::nullopt;
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  child.finish();
  return ms;
}

// Pairs of processes the start-up benchmark times.
constexpr int kPairs = 21;

// The bare program and the client started in turn, kPairs pairs (the first of a pair in turn), so
// that the machine's load weighs on both alike; counters: the median of each (ms) and the median
// over the pairs of the client's time over the bare program's in the same pair, so that a moment of
// load weighs on one pair alone.
void BM_FirstFrameClientVsBare(benchmark::State& state) {
  std::vector<double> bare, client;
  bool clientFirst = false;
  for (auto _ : state) {
    TempFolder home;
    std::optional<double> b, c;
    // Each pair starts the other one first, so that what one start leaves behind (a process
    // ending, the display's clean-up) weighs on both alike.
    if (clientFirst) c = timeToReport(clientPath(), clientArgs(0, &home));
    b = timeToReport(barePath(), {"1"});
    if (!clientFirst) c = timeToReport(clientPath(), clientArgs(0, &home));
    clientFirst = !clientFirst;
    if (!b || !c) return state.SkipWithError("a child reported nothing");
    bare.push_back(*b);
    client.push_back(*c);
  }
  state.counters["bare_ms"] = median(bare);
  state.counters["client_ms"] = median(client);
  state.counters["ratio"] = RatioReporter::medianRatio(client, bare);
}
BENCHMARK(BM_FirstFrameClientVsBare)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

// Resident memory reported by the child, median over the iterations, as counters in MB.
void resident(benchmark::State& state, const std::filesystem::path& program,
              const std::vector<std::string>& args) {
  std::vector<double> rss, hwm;
  for (auto _ : state) {
    ReportingChild child(program, args);
    auto line = child.report();
    child.finish();
    long r = -1, h = -1;
    std::istringstream in(line.value_or(""));
    std::string a, b;
    if (!(in >> a >> r >> b >> h) || r <= 0) {
      state.SkipWithError("the child reported no memory");
      return;
    }
    rss.push_back(r / 1024.0);
    hwm.push_back(h / 1024.0);
  }
  state.counters["rss_MB"] = median(rss);
  state.counters["hwm_MB"] = median(hwm);
}

void BM_BareResident(benchmark::State& state) {
  resident(state, barePath(), {std::to_string(6 * kFramesPerSlot)});
}
BENCHMARK(BM_BareResident)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ClientResident(benchmark::State& state) {
  resident(state, clientPath(), clientArgs(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ClientResident)->Arg(1)->Arg(6)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--child") == 0)
    clientChild(std::atoi(argv[2]), argc == 4 ? argv[3] : nullptr);
  return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
    const std::string firstFrame = "BM_FirstFrameClientVsBare/iterations:" + std::to_string(kPairs);
    if (auto r = reporter.counter(firstFrame, "ratio"))
      std::printf(
          "client process start to first frame / bare GLFW process (median of %d pairs' "
          "ratios): ratio=%.2f client_ms=%.1f bare_ms=%.1f\n",
          kPairs, *r, reporter.counter(firstFrame, "client_ms").value_or(0),
          reporter.counter(firstFrame, "bare_ms").value_or(0));
    auto bare = reporter.counter("BM_BareResident/iterations:5", "rss_MB");
    for (const char* slots : {"1", "6"}) {
      auto c =
          reporter.counter(std::string("BM_ClientResident/") + slots + "/iterations:5", "rss_MB");
      if (bare && c)
        std::printf("resident, %s slot(s) on their first screens: %.1f MB, bare + %.1f MB\n", slots,
                    *c, *c - *bare);
    }
  });
}
