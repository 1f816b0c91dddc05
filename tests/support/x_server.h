// A real X server of a test's own (Xvfb on a free display), and xdotool to look
// at its windows and to type, for tests of the demo in a real window.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// True when Xvfb and xdotool are installed.
bool XToolsInstalled();

struct XServer {
  pid_t pid = -1;
  std::string display;  // ":N" once started
  std::filesystem::path log;
};

// Starts a server of `width` x `height` pixels and waits until it takes
// connections. False (with the reason in the log) when it does not come up.
bool StartXServer(XServer& server, int width = 800, int height = 600);
// Ends the server and removes its log. Safe when it was never started.
void StopXServer(XServer& server);
// What the server wrote to its log.
std::string XServerLog(const XServer& server);

// Runs `command` in the shell with DISPLAY set to the server; its standard
// output (standard error goes to /dev/null) and whether it exited with 0.
struct XCommandResult {
  bool ok = false;
  std::string output;
};
XCommandResult RunOnX(const XServer& server, const std::string& command);

// The ids of the windows whose title is exactly `title`, all of them or only the
// visible ones. Titles are read one window at a time: xdotool's own title
// search misses titles stored in some encodings (SDL's message box has one).
enum class WindowFilter { All, VisibleOnly };
std::vector<std::string> WindowsTitled(const XServer& server, const std::string& title, WindowFilter filter);

// The id of the window that has the keyboard focus; empty when none.
std::string FocusedWindow(const XServer& server);
