// The real demo executable, headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "demo_process.h"
#include "file_bytes.h"

namespace fs = std::filesystem;

namespace {

const char* const DemoPath = DEMO_RUN_DIR "/demo";

// Starts the demo in `folder` with the given variables added to the environment
// and its standard error going to a file.
DemoChild StartDemo(const fs::path& folder, const EnvironmentVariables& variables) {
  DemoChild child;
  child.errorsFile =
      (fs::temp_directory_path() / ("demo_stderr_" + std::to_string(getpid()) + "_" + std::to_string(std::rand())))
          .string();
  child.pid = StartDemoProcess({DemoPath, folder.string(), {}, variables, child.errorsFile});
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
  const DemoChild child =
      StartDemo(DEMO_RUN_DIR, {{"SDL_VIDEODRIVER", "no_such_video_driver"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 60, -1, &normal);
  const std::string errors = ReadAndRemove(child.errorsFile);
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

// On the dummy video driver, which saves every presented frame as a picture in
// the working folder, the demo runs frames until an end request by signal (kill,
// Ctrl+C, a closed terminal) ends it in order.
class EndSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(EndSignalTest, RunsFramesUntilTheSignalEndsItWithExitCodeZero) {
  const fs::path folder = ScratchRunFolder();
  const DemoChild child = StartDemo(
      folder, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);

  const bool ended = !WaitForFrames(child.pid, folder.string(), 2);
  ASSERT_FALSE(ended) << "the demo ended by itself: " << ReadAndRemove(child.errorsFile);
  EXPECT_GE(FramesSaved(folder.string()), 2);

  kill(child.pid, GetParam());
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 30, -1, &normal);
  const std::string errors = ReadAndRemove(child.errorsFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Failed!"), std::string::npos) << errors;
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

// Whether the signal handler of `signal` is installed in process `pid`.
bool CatchesSignal(pid_t pid, int signal) {
  const std::string status = ReadTextFile("/proc/" + std::to_string(pid) + "/status");
  const std::size_t at = status.find("SigCgt:");
  if (at == std::string::npos) return false;
  const unsigned long long mask = std::strtoull(status.c_str() + at + 7, nullptr, 16);
  return (mask >> (signal - 1)) & 1;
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

  const DemoChild child = StartDemo(
      folder, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);
  const bool ended = !WaitForFrames(child.pid, folder.string(), 2);
  EXPECT_FALSE(ended) << "the demo ended by itself";
  EXPECT_GE(FramesSaved(folder.string()), 2) << "no frames: the demo waits on the FIFO";

  kill(child.pid, SIGTERM);
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 30, -1, &normal);
  const std::string errors = ReadAndRemove(child.errorsFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
  fs::remove_all(folder);
}

// A SIGTERM that arrives while the demo is still starting up (the moment its
// handler is in place, long before the first frame) ends it in order as well.
TEST(EndToEnd, SigtermDuringStartUpEndsItInOrder) {
  const DemoChild child = StartDemo(DEMO_RUN_DIR, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!CatchesSignal(child.pid, SIGTERM) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  kill(child.pid, SIGTERM);
  bool normal = false;
  const int code = WaitForDemoExit(child.pid, 60, -1, &normal);
  const std::string errors = ReadAndRemove(child.errorsFile);
  EXPECT_TRUE(normal) << errors;
  EXPECT_EQ(code, 0) << errors;
}

}  // namespace
