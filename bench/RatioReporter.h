#pragma once
// The console reporter of the benchmarks that print how two of their runs compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Slot.h"
#include "platform/SlotEnd.h"

namespace qel::bench {

// Console output plus each benchmark's real time per iteration and its counters, one value per
// repetition, kept for the summary lines, which give the median over the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) ++failed_;
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      times_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
      for (const auto& [key, c] : r.counters)
        counters_[r.benchmark_name() + "#" + key].push_back(c.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The runs that ended with an error (a benchmark's check that failed).
  int failed() const { return failed_; }

  // The median over the repetitions of the counter key of benchmark name; none when it did not
  // run.
  std::optional<double> counter(const std::string& name, const std::string& key) const {
    auto it = counters_.find(name + "#" + key);
    if (it == counters_.end()) return std::nullopt;
    return median(it->second);
  }

  // The median time of benchmark a over that of b (full names, such as "BM_X/10/real_time");
  // none when either did not run or b took no time.
  std::optional<double> ratio(const std::string& a, const std::string& b) const {
    auto ta = times_.find(a), tb = times_.find(b);
    if (ta == times_.end() || tb == times_.end()) return std::nullopt;
    const double den = median(tb->second);
    if (!(den > 0)) return std::nullopt;
    return median(ta->second) / den;
  }

  // The median of values (not empty); the mean of the middle two for an even count.
  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  // The median over the iterations of a's time over b's in the same iteration, so that a moment
  // of load weighs on one iteration alone; 0 when there is none.
  static double medianRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (b[i] > 0) r.push_back(a[i] / b[i]);
    return r.empty() ? 0 : median(r);
  }

 private:
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, std::vector<double>> counters_;
  int failed_ = 0;
};

// Paints frame(k) for each k from 0 to N - 1 in turn, each iteration of state (in the reverse
// order when its argument is 1), after five untimed rounds, so that the machine's load weighs on
// all alike; the nanoseconds of each one's frame, by iteration.
template <size_t N, class F>
std::array<std::vector<double>, N> framesInTurn(benchmark::State& state, F&& frame) {
  using Clock = std::chrono::steady_clock;
  std::array<int, N> order{};
  for (size_t k = 0; k < N; ++k) order[k] = static_cast<int>(state.range(0) == 0 ? k : N - 1 - k);
  for (int i = 0; i < 5; ++i)
    for (int k : order) frame(k);
  std::array<std::vector<double>, N> ns;
  for (auto _ : state)
    for (int k : order) {
      auto t0 = Clock::now();
      frame(k);
      ns[static_cast<size_t>(k)].push_back(
          std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
  return ns;
}

// The slots that scenes keep to the process's end; the benchmarks' main stops their threads
// (the auto-play worker) before it returns, so that none outlives the static destructors.
inline std::vector<Slot*>& keptSlots() {
  static std::vector<Slot*> slots;
  return slots;
}
inline Slot& keepSlot(Slot& slot) {
  keptSlots().push_back(&slot);
  return slot;
}

// The benchmarks' main: runs those asked for on the command line through a RatioReporter, then
// lets summary print from it; fails when a run ended with an error.
template <class F>
int runBenchmarks(int argc, char** argv, F&& summary) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  summary(reporter);
  benchmark::Shutdown();
  for (Slot* slot : keptSlots()) {
    slot->closePosts();
    runSlotEnd(*slot);
  }
  keptSlots().clear();
  if (reporter.failed()) std::fprintf(stderr, "%d run(s) ended with an error\n", reporter.failed());
  return reporter.failed() ? 1 : 0;
}

}  // namespace qel::bench
