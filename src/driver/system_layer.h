// The system services the demo uses: tick count, sleep, cursor, message box,
// debugger output and process exit. One real implementation over SDL
// (system_layer_sdl.cpp); the tests link a recording fake instead.
#pragma once

#include <cstdint>

// Milliseconds since some fixed point; 32 bits, wraps after about 49.7 days.
std::uint32_t SystemGetTicks();
// Pauses the thread for `ms` milliseconds.
void SystemSleep(std::uint32_t ms);
// Lowers (show = false) or raises (show = true) the cursor's display count by one;
// the cursor is visible while the count is not negative. Returns the new count.
int SystemShowCursor(bool show);
// Shows `text` with `caption`, an error icon and one OK button, and waits until it
// is dismissed. The text also goes to standard error, so a run without a display
// still tells the user.
void SystemMessageBox(const char* text, const char* caption);
// Writes a diagnostic text (given without a line end) to the debugger output:
// standard error, one text a line.
void SystemDebugOutput(const char* text);
// Ends the process with `code` after shutting the platform down.
[[noreturn]] void SystemExitProcess(int code);
