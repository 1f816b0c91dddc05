// The call log shared by the recording fakes of the platform layers.
//
// Every fake call appends one line, its name and its arguments ("SetVolume 95"),
// so that a test can compare the exact order of calls with an expected list.
// A test can also make the n-th call of a given name fail.
#pragma once

#include <string>
#include <vector>

// Forgets every call and every planned failure.
void FakeLogReset();
// Appends `line` to the log.
void FakeLogCall(const std::string& line);
// The calls so far, in order.
const std::vector<std::string>& FakeLogCalls();
// Makes the `nth` call (1 = the next one) named `name` fail; 0 makes every call fail.
void FakeFailCall(const std::string& name, int nth = 1);
// Counts a call named `name` and tells whether it is to fail.
bool FakeShouldFail(const std::string& name);
// The log as one text, a call a line (for death tests, which see only what a child printed).
std::string FakeLogText();
// A regular expression that matches exactly `lines`, a line each, and nothing else:
// what a death test expects the fake system's exit to print to standard error.
std::string ExactlyTheseLines(const std::vector<std::string>& lines);
