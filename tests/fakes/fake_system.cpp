// Recording fake of the system layer. Every call is logged; SystemExitProcess
// prints the log to standard error and ends the process, so a death test sees the
// whole sequence of calls up to the exit.
#include "fake_system.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fake_log.h"
#include "platform/system_layer.h"

namespace {
struct FakeSystemState {
  std::uint32_t ticks = 0;
  std::uint32_t step = 0;
  int cursor = 0;
};
FakeSystemState System;
}  // namespace

void FakeSetTicks(std::uint32_t ticks, std::uint32_t stepPerCall) {
  System.ticks = ticks;
  System.step = stepPerCall;
}

int FakeCursorCount() { return System.cursor; }

void FakeSystemReset() { System = FakeSystemState{}; }

std::uint32_t SystemGetTicks() {
  FakeLogCall("GetTicks");
  const std::uint32_t now = System.ticks;
  System.ticks += System.step;
  return now;
}

void SystemSleep(std::uint32_t ms) { FakeLogCall("Sleep " + std::to_string(ms)); }

int SystemShowCursor(CursorRequest request) {
  const bool show = request == CursorRequest::Show;
  FakeLogCall(show ? "ShowCursor 1" : "ShowCursor 0");
  System.cursor += show ? 1 : -1;
  return System.cursor;
}

void SystemMessageBox(const char* text, const char* caption) {
  FakeLogCall(std::string("MessageBox ") + caption + ": " + text);
}

void SystemDebugOutput(const char* text) { FakeLogCall(std::string("DebugOutput ") + text); }

void SystemCatchEndSignals() { FakeLogCall("CatchEndSignals"); }

bool SystemEndRequested() { return false; }

void SystemNoteDisplayLost() { FakeLogCall("NoteDisplayLost"); }

bool SystemDisplayLost() { return false; }

void SystemExitProcess(int code) {
  FakeLogCall("ExitProcess " + std::to_string(code));
  std::fputs(FakeLogText().c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(code);
}
