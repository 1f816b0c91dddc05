// `demo-capture video OUT --seconds S [--fps F] [--from T]`: renders the demo
// offline into a video with its sound.
#pragma once

#include <cstdio>

// `args` are the words after "video". Returns the process exit code: 0 when the
// clip was written, 2 for bad arguments (after printing the usage), 1 when
// something failed on the way (after a message). A file left unfinished then
// holds only whole frames and says no more than it holds, or is removed; the
// message tells which.
int RunVideoCommand(int argc, char** args);

// Prints the usage lines of the video command, for the tool's own usage text.
void PrintVideoUsage(std::FILE* to);
