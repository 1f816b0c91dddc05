// The real demo executable and its command line: help and version, every kind
// of fault refused before anything is opened, and good option sets running
// headless until they are asked to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo_process.h"
#include "driver/options.h"
#include "file_bytes.h"

namespace fs = std::filesystem;

namespace {

const char* const DemoPath = DEMO_RUN_DIR "/demo";

struct Finished {
  int code = -1;
  std::string out;
  std::string errors;
};

// Runs the demo in `folder` with `arguments`; with `endAfterMs` >= 0 it is sent
// SIGTERM after that long.
Finished RunProgram(const std::vector<std::string>& arguments, const EnvironmentVariables& variables,
                    int endAfterMs = -1, const fs::path& folder = DEMO_RUN_DIR) {
  static int runs = 0;
  const fs::path base =
      fs::temp_directory_path() / ("demo_cli_" + std::to_string(getpid()) + "_" + std::to_string(++runs));
  DemoLaunch launch{DemoPath, folder.string(), {}, variables, base.string() + ".err"};
  launch.arguments = arguments;
  launch.outputFile = base.string() + ".out";
  Finished finished;
  const pid_t pid = StartDemoProcess(launch);
  EXPECT_GT(pid, 0);
  if (pid > 0) finished.code = WaitForDemoExit(pid, 60, endAfterMs);
  finished.out = ReadTextFile(launch.outputFile);
  finished.errors = ReadTextFile(launch.errorsFile);
  fs::remove(launch.outputFile);
  fs::remove(launch.errorsFile);
  return finished;
}

std::string Describe(const std::vector<std::string>& arguments) {
  std::string text = "demo";
  for (const std::string& a : arguments) text += " [" + a + "]";
  return text;
}

// Drivers that cannot work: a demo that went on to open its window or its sound
// would say "DDraw Error" or "Can't initialize device".
const EnvironmentVariables NothingWorks = {{"SDL_VIDEODRIVER", "no_such_video_driver"},
                                           {"SDL_AUDIODRIVER", "no_such_audio_driver"}};

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithExitCodeZero) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      {{"--help"}, UsageText()},
      {{"--window", "--help"}, UsageText()},
      {{"--version"}, std::string("modi-demo ") + DEMO_VERSION + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const Finished finished = RunProgram(c.arguments, NothingWorks);
    EXPECT_EQ(finished.code, 0);
    EXPECT_EQ(finished.out, c.out);
    EXPECT_EQ(finished.errors, "");
  }
}

TEST(CommandLine, FaultsAreNamedOnStandardErrorWithTheUsageAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const Case cases[] = {
      {{"--foo"}, "modi-demo: unknown option \"--foo\""},
      {{"--depth", "8"}, "modi-demo: --depth must be 15, 16, 24 or 32, not \"8\""},
      {{"--depth=8"}, "modi-demo: --depth must be 15, 16, 24 or 32, not \"8\""},
      {{"--scale"}, "modi-demo: --scale needs a value"},
      {{"--display", "x"}, "modi-demo: --display must be a monitor number from 0, not \"x\""},
      {{"--window", "stray"}, "modi-demo: unexpected argument \"stray\""},
      {{"--no-sound=1"}, "modi-demo: --no-sound takes no value, but was given \"1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const Finished finished = RunProgram(c.arguments, NothingWorks);
    EXPECT_EQ(finished.code, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.errors, c.line + "\n" + UsageText());
  }
}

// A scratch folder with the pictures and without the music.
fs::path FolderWithoutMusic() {
  const fs::path folder = fs::temp_directory_path() / ("demo_cli_nomusic_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_directory_symlink(fs::path(DEMO_RUN_DIR) / "data", folder / "data");
  return folder;
}

// Each set runs until SIGTERM ends it in order. Without sound the demo needs no
// sound output (there is none here) and no music file (there is none either).
TEST(CommandLine, GoodOptionSetsRunUntilAskedToEnd) {
  struct Case {
    std::vector<std::string> arguments;
    bool withSound;
    std::string errors;
  };
  const Case cases[] = {
      {{"--window", "--depth=16", "--scale", "2", "--display", "0", "--no-sound"}, false, ""},
      {{"--depth", "15", "--window", "--fullscreen"}, true, ""},
      {{"--depth=24", "--scale=2"}, true, ""},
      {{"--no-sound", "--display=7"}, false, "There is no display 7 (the displays are 0 to 0); showing on display 0\n"},
  };
  const fs::path noMusic = FolderWithoutMusic();
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const EnvironmentVariables variables = {{"SDL_VIDEODRIVER", "dummy"},
                                            {"SDL_AUDIODRIVER", c.withSound ? "dummy" : "no_such_audio_driver"}};
    const Finished finished = RunProgram(c.arguments, variables, 1500, c.withSound ? fs::path(DEMO_RUN_DIR) : noMusic);
    EXPECT_EQ(finished.code, 0) << finished.errors;
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.errors, c.errors);
  }
  fs::remove_all(noMusic);
}

}  // namespace
