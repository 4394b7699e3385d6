#pragma once
// The console reporter of the benchmarks that print how two of their runs compare.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel::bench {

// Console output plus each benchmark's real time per iteration, kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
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
};

}  // namespace qel::bench
