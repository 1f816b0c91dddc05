// Ratios between benchmarks of one run.
//
// A benchmark program registers its benchmarks as usual, names the pairs it wants
// compared with ReportRatio, and calls RunBenchmarksWithRatios from its main. After
// the usual table it prints one line a pair: the measured operation's real time per
// iteration over its baseline's (memcpy of the same bytes, a library's raw speed),
// and the goal when one is given.
#pragma once

#include <string>

// Prints time(name) / time(baseline) after the run; `goal` > 0 adds "goal <= goal x".
void ReportRatio(const std::string& name, const std::string& baseline, double goal = 0.0);

// Runs every registered benchmark (honouring the usual command-line flags), then
// prints the ratios. Returns the process exit code: 1 when a ratio names a
// benchmark that the program does not have (unless a filter left benchmarks out).
// With --benchmark_list_tests it runs nothing: it lists the benchmarks and checks
// the ratios' names against them (each program's check is a test of its own).
int RunBenchmarksWithRatios(int argc, char** argv);
