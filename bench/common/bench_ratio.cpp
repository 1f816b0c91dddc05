#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

struct RatioRequest {
  std::string name;
  std::string baseline;
  double goal;
};

std::vector<RatioRequest>& Requests() {
  static std::vector<RatioRequest> requests;
  return requests;
}

// Keeps the fastest real time per iteration of every benchmark it sees, so that
// repetitions give the best of their runs.
struct RecordingReporter : benchmark::ConsoleReporter {
  std::map<std::string, double> fastest;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const double t = run.GetAdjustedRealTime();
      auto it = fastest.find(name);
      if (it == fastest.end() || t < it->second) fastest[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

void ReportRatio(const std::string& name, const std::string& baseline, double goal) {
  Requests().push_back(RatioRequest{name, baseline, goal});
}

int RunBenchmarksWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  if (Requests().empty()) return 0;
  std::printf("\nRatios (real time per iteration, same run):\n");
  for (const RatioRequest& r : Requests()) {
    auto a = reporter.fastest.find(r.name);
    auto b = reporter.fastest.find(r.baseline);
    if (a == reporter.fastest.end() || b == reporter.fastest.end() || b->second <= 0.0) continue;
    const double ratio = a->second / b->second;
    if (r.goal > 0.0) {
      std::printf("  %-48s / %-36s = %6.3fx  (goal <= %.2fx: %s)\n", r.name.c_str(), r.baseline.c_str(), ratio,
                  r.goal, ratio <= r.goal ? "met" : "MISSED");
    } else {
      std::printf("  %-48s / %-36s = %6.3fx\n", r.name.c_str(), r.baseline.c_str(), ratio);
    }
  }
  return 0;
}
