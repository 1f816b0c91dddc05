// The real demo, headless: its music written by SDL's disk audio driver, and the
// message-box texts of the music's start-up failures on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "level_meter.h"

namespace fs = std::filesystem;

namespace {

constexpr int Rate = 44100;
const char* const DemoPath = DEMO_RUN_DIR "/demo";

using Variables = std::vector<std::pair<std::string, std::string>>;

struct DemoRun {
  int exitCode = -1;    // -1: killed after the time allowed
  std::string errors;   // what it wrote to standard error
};

// Runs the demo in `folder` with `variables` set and no display to show a real
// message box on; after `terminateAfterMs` (if given) it is asked to end with
// SIGTERM, as a viewer closing the window would.
DemoRun RunDemoIn(const fs::path& folder, const Variables& variables, int terminateAfterMs = -1) {
  const fs::path errorsFile = folder / "stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
    const int fd = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(121);
    dup2(fd, 2);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, 1);
    execl(DemoPath, DemoPath, static_cast<char*>(nullptr));
    _exit(122);
  }
  DemoRun run;
  if (pid < 0) return run;
  const auto start = std::chrono::steady_clock::now();
  bool asked = false;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (terminateAfterMs >= 0 && !asked && elapsed > std::chrono::milliseconds(terminateAfterMs)) {
      kill(pid, SIGTERM);
      asked = true;
    }
    if (elapsed > std::chrono::seconds(90)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errorsFile);
  std::stringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

// A scratch folder of this test's own with the runnable folder's pictures and,
// when wanted, its modi.xm.
fs::path ScratchFolder(const std::string& name, bool withMusic) {
  const fs::path folder = fs::temp_directory_path() / ("music_e2e_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path run(DEMO_RUN_DIR);
  if (fs::exists(run / "data")) fs::create_directory_symlink(run / "data", folder / "data");
  if (withMusic) fs::create_symlink(run / "modi.xm", folder / "modi.xm");
  return folder;
}

std::vector<float> ReadFloats(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> values(bytes.size() / sizeof(float));
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

TEST(MusicEndToEnd, TheDemoWritesItsMusicToTheDiskDriver) {
  const fs::path folder = ScratchFolder("disk", true);
  const fs::path sound = folder / "sound.raw";
  const DemoRun run = RunDemoIn(folder, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound.string()}}, 6000);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.find("Error: "), std::string::npos) << run.errors;

  const std::vector<float> samples = ReadFloats(sound);
  const std::size_t frames = samples.size() / 2;
  ASSERT_GT(frames, static_cast<std::size_t>(Rate)) << "less than a second written";
  std::size_t lead = 0;  // silence while the pictures load, before the music is played
  while (lead < frames && samples[2 * lead] == 0.0f && samples[2 * lead + 1] == 0.0f) ++lead;
  ASSERT_LT(lead + Rate, frames) << "not a second of music";
  const Levels music = MeasureLevels(samples.data() + 2 * lead, frames - lead);
  EXPECT_GT(Decibels(music.Rms), -35.0);
  EXPECT_LT(music.Peak, 1.0);
  std::printf("disk driver: %.2f s silent, then %.2f s of music at %.1f dBFS RMS, peak %.1f dBFS\n",
              static_cast<double>(lead) / Rate, static_cast<double>(frames - lead) / Rate, Decibels(music.Rms),
              Decibels(music.Peak));
  fs::remove_all(folder);
}

TEST(MusicEndToEnd, WithoutModiXmItCannotPlayTheFile) {
  const fs::path folder = ScratchFolder("missing", false);
  const DemoRun run = RunDemoIn(folder, {{"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Error: Can't play the file\n"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("DDraw"), std::string::npos) << run.errors;
  fs::remove_all(folder);
}

TEST(MusicEndToEnd, WithoutAUsableAudioDriverItCannotInitializeTheDevice) {
  const fs::path folder = ScratchFolder("nodriver", true);
  const DemoRun run = RunDemoIn(folder, {{"SDL_AUDIODRIVER", "nonexistent"}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Error: Can't initialize device\n"), std::string::npos) << run.errors;
  fs::remove_all(folder);
}

}  // namespace
