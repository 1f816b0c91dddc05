// The real demo executable, headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const DemoPath = DEMO_RUN_DIR "/demo";

struct Child {
  pid_t pid = -1;
  fs::path stderrFile;
};

// Starts the demo in `folder` with the given variables added to the environment
// and its standard error going to a file.
Child StartDemo(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& variables) {
  Child child;
  child.stderrFile =
      fs::temp_directory_path() / ("demo_stderr_" + std::to_string(getpid()) + "_" + std::to_string(std::rand()));
  child.pid = fork();
  if (child.pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
    const int fd = open(child.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(121);
    dup2(fd, 2);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, 1);
    execl(DemoPath, DemoPath, static_cast<char*>(nullptr));
    _exit(122);
  }
  return child;
}

// Waits for the child's end; -1 when it has not ended within `seconds` (it is then killed).
int WaitForExit(const Child& child, int seconds, bool* exitedNormally) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  *exitedNormally = WIFEXITED(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAndRemove(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  fs::remove(file);
  return text.str();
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
  const int code = WaitForExit(child, 60, &normal);
  const std::string errors = ReadAndRemove(child.stderrFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_NE(errors.find("DDraw Error"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Error: "), std::string::npos) << "no message box expected: " << errors;
}

// On the dummy video driver, which saves every presented frame as a picture in
// the working folder, the demo runs frames until SIGTERM ends it in order.
TEST(EndToEnd, RunsFramesUntilSigtermEndsItWithExitCodeZero) {
  const fs::path folder = ScratchRunFolder();
  const Child child = StartDemo(
      folder, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_GT(child.pid, 0);

  auto framesSaved = [&] {
    int frames = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".bmp") ++frames;
    }
    return frames;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool ended = false;
  while (framesSaved() < 2 && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) != 0) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(ended) << "the demo ended by itself: " << ReadAndRemove(child.stderrFile);
  EXPECT_GE(framesSaved(), 2);

  kill(child.pid, SIGTERM);
  bool normal = false;
  const int code = WaitForExit(child, 30, &normal);
  const std::string errors = ReadAndRemove(child.stderrFile);
  EXPECT_TRUE(normal);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Failed!"), std::string::npos) << errors;
  fs::remove_all(folder);
}

}  // namespace
