// The system services the demo uses: tick count, sleep, cursor, message box,
// debugger output, the requests to end the program that arrive as signals, and
// process exit. One real implementation over SDL (system_layer_sdl.cpp); the
// tests link a recording fake instead.
#pragma once

#include <cstdint>

// Milliseconds since some fixed point; 32 bits, wraps after about 49.7 days.
std::uint32_t SystemGetTicks();
// Pauses the thread for `ms` milliseconds.
void SystemSleep(std::uint32_t ms);
enum class CursorRequest { Hide, Show };
// Lowers (Hide) or raises (Show) the cursor's display count by one; the cursor
// is visible while the count is not negative. Returns the new count.
int SystemShowCursor(CursorRequest request);
// Shows `text` with `caption`, an error icon and one OK button, and waits until it
// is dismissed or the program is asked to end (SystemEndRequested), whichever
// comes first. The text also goes to standard error, so a run without a display
// still tells the user.
void SystemMessageBox(const char* text, const char* caption);
// Writes a diagnostic text (given without a line end) to the debugger output:
// standard error, one text a line.
void SystemDebugOutput(const char* text);
// From here on SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, a closed terminal) no
// longer end the process at once: they are noted for SystemEndRequested, and
// the demo ends in order. Called first thing in the program.
void SystemCatchEndSignals();
// True once one of those signals has arrived.
bool SystemEndRequested();
// Notes that the connection to the display is gone (the display server ended,
// or closed the connection). Called by the window layer, which finds it out.
void SystemNoteDisplayLost();
// True once the display is lost. From then on nothing more can be asked of the
// window or the screen: the layers that would ask leave it, and the process's
// end frees what they hold.
bool SystemDisplayLost();
// Ends the process with `code` after shutting the platform down (what of it can
// still be reached: without the display, SDL's video is left to the process's end).
[[noreturn]] void SystemExitProcess(int code);
