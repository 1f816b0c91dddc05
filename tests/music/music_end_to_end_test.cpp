// The real demo, headless: its music written by SDL's disk audio driver, and the
// message-box texts of the music's start-up failures on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_process.h"
#include "file_bytes.h"
#include "level_meter.h"

namespace fs = std::filesystem;

namespace {

constexpr int Rate = 44100;
const char* const DemoPath = DEMO_RUN_DIR "/demo";

struct DemoRun {
  int exitCode = -1;   // -1: killed after the time allowed
  std::string errors;  // what it wrote to standard error
};

// Runs the demo in `folder` with `variables` set and no display to show a real
// message box on; after `terminateAfterMs` (if given) it is asked to end with
// SIGTERM, as a viewer closing the window would.
DemoRun RunDemoIn(const fs::path& folder, const EnvironmentVariables& variables, int terminateAfterMs = -1,
                  const std::string& program = DemoPath) {
  DemoLaunch launch{program,
                    folder.string(),
                    {"DISPLAY", "WAYLAND_DISPLAY"},
                    {{"SDL_VIDEODRIVER", "dummy"}},
                    (folder / "stderr.txt").string()};
  launch.variables.insert(launch.variables.end(), variables.begin(), variables.end());
  DemoRun run;
  const pid_t pid = StartDemoProcess(launch);
  if (pid < 0) return run;
  run.exitCode = WaitForDemoExit(pid, 90, terminateAfterMs);
  if (run.exitCode >= 0) run.errors = ReadTextFile(launch.errorsFile);
  return run;
}

// A scratch folder of this test's own with the runnable folder's pictures and,
// when wanted, its modi.xm.
enum class Module { Absent, Present };
fs::path ScratchFolder(const std::string& name, Module module) {
  const fs::path folder = fs::temp_directory_path() / ("music_e2e_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path run(DEMO_RUN_DIR);
  if (fs::exists(run / "data")) fs::create_directory_symlink(run / "data", folder / "data");
  if (module == Module::Present) fs::create_symlink(run / "modi.xm", folder / "modi.xm");
  return folder;
}

std::vector<float> ReadFloats(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file.string());
  std::vector<float> values(bytes.size() / sizeof(float));
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
  return values;
}

TEST(MusicEndToEnd, TheDemoWritesItsMusicToTheDiskDriver) {
  const fs::path folder = ScratchFolder("disk", Module::Present);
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

// Nowhere a modi.xm: not in the working folder, nor beside the program (a copy
// of it in bin/ of the scratch folder), nor in ../share/modi-demo from there.
TEST(MusicEndToEnd, WithoutModiXmItCannotPlayTheFile) {
  if (fs::exists(DEMO_INSTALLED_DATA_DIR "/modi.xm")) {
    GTEST_SKIP() << "an installed copy's modi.xm is in " DEMO_INSTALLED_DATA_DIR ", where the demo would find it";
  }
  const fs::path folder = ScratchFolder("missing", Module::Absent);
  fs::create_directories(folder / "bin");
  ASSERT_TRUE(fs::copy_file(DemoPath, folder / "bin" / "demo"));
  const DemoRun run = RunDemoIn(folder, {{"SDL_AUDIODRIVER", "dummy"}}, -1, (folder / "bin" / "demo").string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Error: Can't play the file\n"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("DDraw"), std::string::npos) << run.errors;
  fs::remove_all(folder);
}

// A modi.xm that no module can be is refused at once, the way a missing one is:
// no waiting for a FIFO's writer, no endless read, no abort.
TEST(MusicEndToEnd, AModiXmThatCannotBeAModuleCannotBePlayed) {
  struct Case {
    const char* what;
    bool (*make)(const fs::path& path);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; }},
      {"a directory", [](const fs::path& p) { return mkdir(p.c_str(), 0700) == 0; }},
      {"a 4 GB sparse file",
       [](const fs::path& p) {
         const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         const bool sized = fd >= 0 && ftruncate(fd, off_t{4} << 30) == 0;
         return fd >= 0 && close(fd) == 0 && sized;
       }},
      {"a link to /dev/zero", [](const fs::path& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = ScratchFolder("notamodule", Module::Absent);
    ASSERT_TRUE(c.make(folder / "modi.xm"));
    const DemoRun run = RunDemoIn(folder, {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Error: Can't play the file\n"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("DDraw"), std::string::npos) << run.errors;
    fs::remove_all(folder);
  }
}

TEST(MusicEndToEnd, WithoutAUsableAudioDriverItCannotInitializeTheDevice) {
  const fs::path folder = ScratchFolder("nodriver", Module::Present);
  const DemoRun run = RunDemoIn(folder, {{"SDL_AUDIODRIVER", "nonexistent"}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Error: Can't initialize device\n"), std::string::npos) << run.errors;
  fs::remove_all(folder);
}

}  // namespace
