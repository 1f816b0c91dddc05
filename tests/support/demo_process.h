// The real demo (or another program) run as a child process, headless, the way
// the end-to-end tests need it: in a folder of their choosing, with variables
// of their own in its environment and its standard error kept in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

using EnvironmentVariables = std::vector<std::pair<std::string, std::string>>;

struct DemoLaunch {
  std::string program;                      // the executable to run
  std::string folder;                       // its working folder
  std::vector<std::string> unset;           // removed from the inherited environment first
  EnvironmentVariables variables;           // then set, in this order (a later one wins)
  std::string errorsFile;                   // receives its standard error
  std::vector<std::string> arguments = {};  // given to it after its name
  std::string outputFile = {};              // receives its standard output; when empty it is dropped
};

// Starts the program; the child's id, or -1 when it could not be forked.
pid_t StartDemoProcess(const DemoLaunch& launch);

// A started program and the file that receives its standard error.
struct DemoChild {
  pid_t pid = -1;
  std::string errorsFile;
  std::string outputFile = {};  // when its standard output is kept
};

// Waits for the child's end and gives its exit code (128 + the signal's number
// when a signal ended it). With `terminateAfterMs` >= 0 the child is sent
// SIGTERM once that many milliseconds have passed. After `deadlineSeconds` it
// is killed and -1 is given. `exitedNormally`, when given, tells whether it
// ended by exiting (left as it was when the child was killed).
int WaitForDemoExit(pid_t pid, int deadlineSeconds, int terminateAfterMs = -1, bool* exitedNormally = nullptr);

// The frames that SDL's dummy video driver has saved in `folder` so far (with
// SDL_VIDEO_DUMMY_SAVE_FRAMES set, it saves each frame shown in the working
// folder as a .bmp file).
int FramesSaved(const std::string& folder);

// Waits up to a minute for the child `pid`, run in `folder`, to save `frames`
// frames; false when it ended by itself first.
bool WaitForFrames(pid_t pid, const std::string& folder, int frames);
