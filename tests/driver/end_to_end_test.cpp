// The real demo executable, headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "demo_process.h"

namespace fs = std::filesystem;

namespace {

const char* const DemoPath = DEMO_RUN_DIR "/demo";

struct Child {
  pid_t pid = -1;
  fs::path stderrFile;
};

// Starts the demo in `folder` with the given variables added to the environment
// and its standard error going to a file.
Child StartDemo(const fs::path& folder, const EnvironmentVariables& variables) {
  Child child;
  child.stderrFile =
      fs::temp_directory_path() / ("demo_stderr_" + std::to_string(getpid()) + "_" + std::to_string(std::rand()));
  child.pid = StartDemoProcess({DemoPath, folder.string(), {}, variables, child.stderrFile.string()});
  return child;
}

std::string ReadAndRemove(const fs::path& file) {
  const std::string text = ReadTextFile(file.string());
  fs::remove(file);
  return text;
}

// A scratch folder with the runnable folder's music and pictures in it.
fs::path ScratchRunFolder() {
  const fs::path folder = fs::temp_directory_path() / ("demo_run_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* entry : {"modi.xm", "data"}) {
    const fs::path source = fs::path(DEMO_RUN_DIR) / entry;
    if (fs::exists(source)) fs::create_directory_symlink(source, folder / entry);
  }
  return folder;
}

TEST(EndToEnd, WithoutAUsableVideoDriverItSaysDDrawErrorAndExitsZero) {
  const Child child =
      StartDemo(DEMO_RUN_DIR, {{"SDL_VIDEODRIVER", "no_such_video_driver"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 60, -1, &normal);
  const std::string errors = ReadAndRemove(child.stderrFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_NE(errors.find("DDraw Error"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Error: "), std::string::npos) << "no message box expected: " << errors;
}

// With no display to reach and no driver named, SDL would fall back to drawing
// into memory and the demo would run unseen; it says "DDraw Error" and ends.
TEST(EndToEnd, WithoutADisplayItSaysDDrawErrorAndExitsZero) {
  const fs::path errorsFile = fs::temp_directory_path() / ("demo_stderr_nodisplay_" + std::to_string(getpid()));
  const pid_t pid = StartDemoProcess({DemoPath,
                                      DEMO_RUN_DIR,
                                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                                      {{"SDL_AUDIODRIVER", "dummy"}},
                                      errorsFile.string()});
  ASSERT_GT(pid, 0);
  bool normal = false;
  const int code = WaitForDemoExit(pid, 60, -1, &normal);
  const std::string errors = ReadAndRemove(errorsFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_NE(errors.find("DDraw Error"), std::string::npos) << errors;
}

// The frames the dummy video driver has saved in `folder` so far.
int FramesSaved(const fs::path& folder) {
  int frames = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".bmp") ++frames;
  }
  return frames;
}

// Waits up to a minute for the demo in `folder` to save `frames` frames; false
// when it ended by itself first.
bool WaitForFrames(const Child& child, const fs::path& folder, int frames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (FramesSaved(folder) < frames && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// On the dummy video driver, which saves every presented frame as a picture in
// the working folder, the demo runs frames until SIGTERM ends it in order.
TEST(EndToEnd, RunsFramesUntilSigtermEndsItWithExitCodeZero) {
  const fs::path folder = ScratchRunFolder();
  const Child child = StartDemo(
      folder, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);

  const bool ended = !WaitForFrames(child, folder, 2);
  ASSERT_FALSE(ended) << "the demo ended by itself: " << ReadAndRemove(child.stderrFile);
  EXPECT_GE(FramesSaved(folder), 2);

  kill(child.pid, SIGTERM);
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 30, -1, &normal);
  const std::string errors = ReadAndRemove(child.stderrFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Failed!"), std::string::npos) << errors;
  fs::remove_all(folder);
}

// A FIFO in place of the background picture, with no writer ever coming: the
// demo does not wait for one. The background stays black, the frames run and
// SIGTERM ends the demo in order.
TEST(EndToEnd, AFifoAsTheBackgroundDoesNotStopTheDemo) {
  const fs::path folder = fs::temp_directory_path() / ("demo_run_fifo_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const fs::path run(DEMO_RUN_DIR);
  fs::create_symlink(run / "modi.xm", folder / "modi.xm");
  for (const auto& entry : fs::directory_iterator(run / "data")) {
    fs::create_symlink(entry.path(), folder / "data" / entry.path().filename());
  }
  fs::remove(folder / "data" / "tausta.jpg");
  ASSERT_EQ(mkfifo((folder / "data" / "tausta.jpg").c_str(), 0600), 0);

  const Child child = StartDemo(
      folder, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);
  const bool ended = !WaitForFrames(child, folder, 2);
  EXPECT_FALSE(ended) << "the demo ended by itself";
  EXPECT_GE(FramesSaved(folder), 2) << "no frames: the demo waits on the FIFO";

  kill(child.pid, SIGTERM);
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 30, -1, &normal);
  const std::string errors = ReadAndRemove(child.stderrFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
  fs::remove_all(folder);
}

// Output of a shell command.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

// An X server of our own on a free display, 800 x 600; stopped at the end.
struct XServer {
  pid_t pid = -1;
  std::string display;
  fs::path log = fs::temp_directory_path() / ("demo_xvfb_" + std::to_string(getpid()) + ".log");

  // True once the server takes connections.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) dup2(out, 1), dup2(out, 2);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: a server that resets when its last client leaves writes its
      // display number again, into a pipe nobody reads any more, and dies.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it listens.
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    if (poll(&ready, 1, 30000) == 1 && read(fds[0], number, sizeof number - 1) > 0) {
      display = ":" + std::to_string(std::atoi(number));
    }
    close(fds[0]);
    if (display.empty()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::system(("DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string Log() const { return ReadTextFile(log.string()); }
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    fs::remove(log);
  }
};

// On a real X server the demo's window covers the screen, and Escape ends the
// demo with exit code 0.
TEST(EndToEnd, UnderAnXServerTheWindowCoversTheScreenAndEscapeEndsIt) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs Xvfb and xdotool";
  }
  XServer server;
  ASSERT_TRUE(server.Start()) << "display '" << server.display << "': " << server.Log();
  // Leak checking stays with the headless runs: the X11 driver's system libraries
  // (D-Bus, GL) leave allocations of their own at exit that no suppression can name.
  const Child child = StartDemo(DEMO_RUN_DIR, {{"DISPLAY", server.display},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"SDL_AUDIODRIVER", "dummy"},
                                               {"ASAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_GT(child.pid, 0);

  const std::string onScreen =
      "DISPLAY=" + server.display + " timeout 60 xdotool search --sync --onlyvisible --name '^ikkunanimi$' ";
  const std::string geometry = CommandOutput(onScreen + "getwindowgeometry %@ 2>&1");
  EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;
  EXPECT_EQ(std::system(("DISPLAY=" + server.display + " xdotool key Escape").c_str()), 0);

  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 60, -1, &normal);
  const std::string errors = ReadAndRemove(child.stderrFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
}

}  // namespace
