// The start-up error report.
#pragma once

// Shows the cursor, shows `text` in a message box captioned "Error" (and on
// standard error), releases the sound library and ends the process with exit code 0.
[[noreturn]] void ShowErrorAndExit(const char* text);
