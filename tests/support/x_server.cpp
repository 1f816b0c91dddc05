#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "demo_process.h"
#include "file_bytes.h"

namespace fs = std::filesystem;

bool XToolsInstalled() {
  return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

namespace {

// Reads the display number that Xvfb writes to `fd` once it listens. The number
// and its line end come in separate writes, so the pipe is read up to the line
// end: closed any earlier, the server's second write would fail and end it.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 1000) != 1) continue;
    char chunk[16];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) break;
    number.append(chunk, static_cast<std::size_t>(got));
  }
  if (number.find('\n') == std::string::npos) return "";
  return ":" + std::to_string(std::atoi(number.c_str()));
}

}  // namespace

bool StartXServer(XServer& server, int width, int height) {
  static int started = 0;
  server.log =
      fs::temp_directory_path() / ("demo_xvfb_" + std::to_string(getpid()) + "_" + std::to_string(++started) + ".log");
  int fds[2];
  if (pipe(fds) != 0) return false;
  server.pid = fork();
  if (server.pid == 0) {
    close(fds[0]);
    const int out = open(server.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, 1), dup2(out, 2);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: by default the server starts afresh whenever its last client
    // leaves, and refuses connections while it does; the readiness probe below
    // is such a client, and the demo would come in during the reset.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (server.pid < 0) {
    close(fds[0]);
    return false;
  }
  server.display = ReadDisplayNumber(fds[0]);
  close(fds[0]);
  if (server.display.empty()) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (RunOnX(server, "xdotool getdisplaygeometry").ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

void StopXServer(XServer& server) {
  if (server.pid > 0) {
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    server.pid = -1;
  }
  if (!server.log.empty()) fs::remove(server.log);
}

std::string XServerLog(const XServer& server) { return ReadTextFile(server.log.string()); }

XCommandResult RunOnX(const XServer& server, const std::string& command) {
  XCommandResult result;
  FILE* pipe = popen(("DISPLAY=" + server.display + " " + command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  result.ok = pclose(pipe) == 0;
  return result;
}

std::vector<std::string> WindowsTitled(const XServer& server, const std::string& title, WindowFilter filter) {
  std::vector<std::string> found;
  std::istringstream ids(RunOnX(server, std::string("xdotool search ") +
                                            (filter == WindowFilter::VisibleOnly ? "--onlyvisible " : "") +
                                            "--class ''")
                             .output);
  for (std::string id; ids >> id;) {
    std::string name = RunOnX(server, "xdotool getwindowname " + id).output;
    if (!name.empty() && name.back() == '\n') name.pop_back();
    if (name == title) found.push_back(id);
  }
  return found;
}

std::string FocusedWindow(const XServer& server) {
  std::string id = RunOnX(server, "xdotool getwindowfocus").output;
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}
