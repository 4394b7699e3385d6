#pragma once
// The console reporter of the benchmarks that print how two of their runs compare.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel::bench {

// Console output plus each benchmark's real time per iteration and its counters, kept for the
// summary lines (aggregates of repetitions under their own names, such as "BM_X_median").
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      for (const auto& [key, c] : r.counters) counters_[r.benchmark_name() + "#" + key] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The counter key of benchmark name; none when it did not run.
  std::optional<double> counter(const std::string& name, const std::string& key) const {
    auto it = counters_.find(name + "#" + key);
    if (it == counters_.end()) return std::nullopt;
    return it->second;
  }

  // The time of benchmark a over that of b (full names, such as "BM_X/10/real_time"); none when
  // either did not run or b took no time.
  std::optional<double> ratio(const std::string& a, const std::string& b) const {
    auto ta = times_.find(a), tb = times_.find(b);
    if (ta == times_.end() || tb == times_.end() || !(tb->second > 0)) return std::nullopt;
    return ta->second / tb->second;
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> counters_;
};

// The benchmarks' main: runs those asked for on the command line through a RatioReporter, then
// lets summary print from it.
template <class F>
int runBenchmarks(int argc, char** argv, F&& summary) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  summary(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace qel::bench
