/*
 * Keeps one call log and a table of planned failures by call name in a function-local static that
 * every fake shares until FakeLogReset.
 */
#include "fake_log.h"

#include <map>

namespace {

struct PlannedFailure {
  int nth = 0;  // 0: every call fails
  int seen = 0;
};

struct FakeLogState {
  std::vector<std::string> calls;
  std::map<std::string, PlannedFailure> failures;
};

FakeLogState& State() {
  static FakeLogState state;
  return state;
}

}  // namespace

void FakeLogReset() {
  State().calls.clear();
  State().failures.clear();
}

void FakeLogCall(const std::string& line) { State().calls.push_back(line); }

const std::vector<std::string>& FakeLogCalls() { return State().calls; }

void FakeFailCall(const std::string& name, int nth) { State().failures[name] = PlannedFailure{nth, 0}; }

bool FakeShouldFail(const std::string& name) {
  auto it = State().failures.find(name);
  if (it == State().failures.end()) return false;
  PlannedFailure& f = it->second;
  ++f.seen;
  // With nth 2 the first counted call passes, the second fails and later ones pass again, so a
  // planned failure fires once; nth 0 fails every call.
  return f.nth == 0 || f.seen == f.nth;
}

std::string FakeLogText() {
  std::string text;
  for (const std::string& line : State().calls) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string ExactlyTheseLines(const std::vector<std::string>& lines) {
  std::string pattern = "^";
  for (const std::string& line : lines) {
    for (char c : line) {
      // Metacharacters get a backslash so each line matches only literally.
      if (std::string("\\.^$|()[]{}*+?").find(c) != std::string::npos) pattern += '\\';
      pattern += c;
    }
    pattern += '\n';
  }
  return pattern + "$";
}
