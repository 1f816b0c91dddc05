/*
 * Runs a program as a forked child in its own folder with an edited environment and redirected
 * output. The caller then polls for its end, with an optional SIGTERM and a SIGKILL deadline, or
 * counts the .bmp frames it saves. Both waits reap the child with waitpid.
 */
#include "demo_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

pid_t StartDemoProcess(const DemoLaunch& launch) {
  // Made before the fork: the child only execs.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(launch.program.c_str()));
  for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The codes 120, 121 and 122 tell a failed chdir, errors file or exec apart in the exit code.
    if (chdir(launch.folder.c_str()) != 0) _exit(120);
    for (const std::string& name : launch.unset) unsetenv(name.c_str());
    // Unsetting comes first, so a name in both lists ends up set.
    for (const auto& [name, value] : launch.variables) setenv(name.c_str(), value.c_str(), 1);
    const int fd = open(launch.errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(121);
    dup2(fd, 2);
    const int out = launch.outputFile.empty() ? open("/dev/null", O_WRONLY)
                                              : open(launch.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // When the output file cannot be opened, standard output stays the inherited one.
    if (out >= 0) dup2(out, 1);
    execv(launch.program.c_str(), argv.data());
    _exit(122);
  }
  return pid;
}

int WaitForDemoExit(pid_t pid, int deadlineSeconds, int terminateAfterMs, bool* exitedNormally) {
  const auto start = std::chrono::steady_clock::now();
  bool asked = false;
  int status = 0;
  // WNOHANG returns 0 while the child still runs, so this polls every 20 ms.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The SIGTERM is sent at most once.
    if (terminateAfterMs >= 0 && !asked && elapsed > std::chrono::milliseconds(terminateAfterMs)) {
      kill(pid, SIGTERM);
      asked = true;
    }
    if (elapsed > std::chrono::seconds(deadlineSeconds)) {
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (exitedNormally != nullptr) *exitedNormally = WIFEXITED(status);
  // A child ended by SIGTERM (15) gives 128 + 15 = 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int FramesSaved(const std::string& folder) {
  int frames = 0;
  // Each .bmp entry adds 1.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) frames += entry.path().extension() == ".bmp";
  return frames;
}

bool WaitForFrames(pid_t pid, const std::string& folder, int frames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (FramesSaved(folder) < frames && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // A nonzero result means the child has ended, and has been reaped by this call.
    if (waitpid(pid, &status, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Also true when the minute passes before enough frames appear.
  return true;
}
