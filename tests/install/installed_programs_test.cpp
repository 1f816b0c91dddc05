// The installed modi-demo and modi-demo-capture, staged under a prefix other
// than the one the build is for (DEMO_STAGED_PREFIX, which the test
// install-staged fills), and run from folders without modi.xm: they find their
// files in ../share/modi-demo beside bin/. The staged tree is only read here.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_process.h"
#include "file_bytes.h"
#include "jpeg_fixtures.h"

namespace fs = std::filesystem;

namespace {

// The share of pixels in a saved frame that are not black.
double LitShare(const fs::path& bmp) {
  SDL_Surface* loaded = SDL_LoadBMP(bmp.c_str());
  if (loaded == nullptr) return 0.0;
  SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (frame == nullptr) return 0.0;
  long lit = 0;
  for (int y = 0; y < frame->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < frame->w; ++x) lit += (row[x] & 0xFFFFFFu) != 0;
  }
  const double share = static_cast<double>(lit) / (static_cast<double>(frame->w) * frame->h);
  SDL_FreeSurface(frame);
  return share;
}

const fs::path Staged = DEMO_STAGED_PREFIX;

TEST(InstalledPrograms, TheDemoRunsTheSceneFromFoldersWithoutItsFiles) {
  ScratchFolder scratch;
  const std::string demo = (Staged / "bin" / "modi-demo").string();
  ASSERT_TRUE(fs::exists(demo));
  const EnvironmentVariables drivers = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

  // From the root folder: it plays (no "Can't play the file") until asked to end.
  const fs::path rootErrors = scratch.File("root-errors.txt");
  pid_t pid = StartDemoProcess({demo, "/", {"DISPLAY", "WAYLAND_DISPLAY"}, drivers, rootErrors.string()});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForDemoExit(pid, 60, 3000), 0);
  EXPECT_EQ(ReadTextFile(rootErrors.string()), "");

  // From an empty folder, where the dummy driver saves the frames it shows: the
  // scene's pictures are there, not the black of missing ones.
  ScratchFolder working;
  EnvironmentVariables saving = drivers;
  saving.push_back({"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"});
  const fs::path errors = scratch.File("errors.txt");
  pid = StartDemoProcess({demo, working.Path, {"DISPLAY", "WAYLAND_DISPLAY"}, saving, errors.string()});
  ASSERT_GT(pid, 0);
  WaitForFrames(pid, working.Path, 3);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForDemoExit(pid, 30), 0);
  EXPECT_EQ(ReadTextFile(errors.string()), "");
  ASSERT_GE(FramesSaved(working.Path), 3);
  // The second frame is whole (the last one may be half-written when the end came).
  fs::path second;
  for (const auto& entry : fs::directory_iterator(working.Path)) {
    if (entry.path().filename().string().find("-00000002.bmp") != std::string::npos) second = entry.path();
  }
  ASSERT_FALSE(second.empty());
  EXPECT_GT(LitShare(second), 0.9) << second;
}

// `capture` run from the root folder draws the frame at 20000 ms into `out`;
// true when it exited with 0 and left no message.
bool CaptureFromRoot(const fs::path& capture, const fs::path& out) {
  const fs::path errors = out.string() + ".errors";
  const std::string command =
      "cd / && '" + capture.string() + "' frame 20000 '" + out.string() + "' 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  const std::string said = ReadTextFile(errors.string());
  EXPECT_EQ(said, "") << capture;
  return status == 0 && said.empty();
}

// The frame that the build's own demo-capture draws in the build's runnable folder.
std::vector<std::uint8_t> BuildsFrame(const fs::path& scratch) {
  const fs::path built = scratch / "built.png";
  const std::string command = "cd '" DEMO_RUN_DIR "' && ./demo-capture frame 20000 '" + built.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  return ReadFileBytes(built.string());
}

TEST(InstalledPrograms, TheCaptureFromTheRootFolderDrawsTheBuildsFrame) {
  ScratchFolder scratch;
  const fs::path installed = scratch.File("installed.png");
  ASSERT_TRUE(CaptureFromRoot(Staged / "bin" / "modi-demo-capture", installed));
  const std::vector<std::uint8_t> expected = BuildsFrame(fs::path(scratch.Path));
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(ReadFileBytes(installed.string()) == expected);
}

// The package's programs are built apart (a release build with Debian's
// hardening flags, stripped) and lie in usr/games: unpacked anywhere, its
// capture finds usr/share/modi-demo and draws the very same frame.
TEST(InstalledPrograms, ThePackagedCaptureDrawsTheBuildsFrame) {
  ASSERT_TRUE(fs::exists(DEMO_PACKAGE_DEB)) << DEMO_PACKAGE_DEB << " is missing; make package makes it";
  ScratchFolder unpacked;
  const std::string unpack = "dpkg-deb -x '" DEMO_PACKAGE_DEB "' '" + unpacked.Path + "'";
  ASSERT_EQ(std::system(unpack.c_str()), 0);
  const fs::path packaged = unpacked.File("packaged.png");
  ASSERT_TRUE(CaptureFromRoot(fs::path(unpacked.Path) / "usr" / "games" / "modi-demo-capture", packaged));
  const std::vector<std::uint8_t> expected = BuildsFrame(fs::path(unpacked.Path));
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(ReadFileBytes(packaged.string()) == expected);
}

}  // namespace
