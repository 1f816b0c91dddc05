#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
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
// Also keeps the name of every benchmark that ran, measured or not (one that
// skipped itself with an error), so that a ratio naming none of them shows.
struct RecordingReporter : benchmark::ConsoleReporter {
  std::map<std::string, double> fastest;
  std::set<std::string> ran;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      ran.insert(name);
      if (run.error_occurred) continue;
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

namespace {

bool HasFlag(int argc, char** argv, const char* flag) {
  const std::size_t length = std::strlen(flag);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, length) == 0 && std::strcmp(argv[i] + length, "=false") != 0) return true;
  }
  return false;
}

// Says on standard error of every ratio's benchmark that `names` lacks; the
// number of them.
int ReportUnknownNames(const std::set<std::string>& names) {
  int unknown = 0;
  for (const RatioRequest& r : Requests()) {
    for (const std::string& name : {r.name, r.baseline}) {
      if (names.count(name) != 0) continue;
      std::fprintf(stderr, "error: a ratio names the benchmark \"%s\", which this program does not have\n",
                   name.c_str());
      ++unknown;
    }
  }
  return unknown;
}

// With --benchmark_list_tests: lists the benchmarks as usual and checks, without
// running anything, that every ratio names benchmarks of this program.
int ListAndCheckRatioNames() {
  benchmark::ConsoleReporter lister;
  std::ostringstream listed;
  lister.SetOutputStream(&listed);
  benchmark::RunSpecifiedBenchmarks(&lister);
  benchmark::Shutdown();
  std::fputs(listed.str().c_str(), stdout);
  std::set<std::string> names;
  std::istringstream lines(listed.str());
  for (std::string line; std::getline(lines, line);) names.insert(line);
  return ReportUnknownNames(names) == 0 ? 0 : 1;
}

}  // namespace

int RunBenchmarksWithRatios(int argc, char** argv) {
  // With a filter, a benchmark that did not run may just have been left out.
  const bool filtered = HasFlag(argc, argv, "--benchmark_filter");
  const bool listing = HasFlag(argc, argv, "--benchmark_list_tests");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (listing) return ListAndCheckRatioNames();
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
      std::printf("  %-48s / %-36s = %6.3fx  (goal <= %.2fx: %s)\n", r.name.c_str(), r.baseline.c_str(), ratio, r.goal,
                  ratio <= r.goal ? "met" : "MISSED");
    } else {
      std::printf("  %-48s / %-36s = %6.3fx\n", r.name.c_str(), r.baseline.c_str(), ratio);
    }
  }
  return filtered || ReportUnknownNames(reporter.ran) == 0 ? 0 : 1;
}
