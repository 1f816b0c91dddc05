// What the capture tests share about one run of demo-capture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

// How a run of demo-capture ended: its exit code (-1 when it did not exit) and
// what it wrote to standard error.
struct RunResult {
  int exitCode = -1;
  std::string err;
};

// A path in the temporary folder that no other test (CTest runs them side by
// side) writes to.
inline std::string TempPath(const std::string& name) {
  return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         std::to_string(getpid()) + "_" + name;
}
