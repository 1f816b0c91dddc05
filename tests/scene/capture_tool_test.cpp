// demo-capture, run as the program it is, from a folder with a made-up data/.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_process.h"
#include "file_bytes.h"
#include "jpeg_fixtures.h"
#include "pictures/assets.h"
#include "scene/compose.h"

namespace {

const std::string Tool = std::string(DEMO_RUN_DIR) + "/demo-capture";

struct ToolRun {
  int exitCode;
  std::string errors;
};

// Runs the tool with `arguments` in the current folder.
ToolRun RunTool(const std::string& arguments) {
  const std::string command = "'" + Tool + "' " + arguments + " 2>capture-errors.txt >/dev/null";
  const int status = std::system(command.c_str());
  return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile("capture-errors.txt")};
}

// A folder that holds modi.xm is where the tool reads its files from; a frame
// needs only the pictures, so an empty stand-in serves.
void PutModule(const std::string& folder) { WriteFile(folder + "/modi.xm", {}); }

struct CaptureTool : ::testing::Test {
  void SetUp() override {
    PutModule(folder.Path);
    std::filesystem::create_directory(folder.File("data"));
    WriteTestJpeg(folder.File("data/tausta.jpg"), 640, 480, 4);
    WriteTestJpeg(folder.File("data/runk002.jpg"), 177, 138, 5);
  }
  ScratchFolder folder;
};

// Bad arguments: a line saying what was wrong (none when nothing was asked),
// then the usage, and no file written.
TEST_F(CaptureTool, BadArgumentsSayWhatIsWrongThenPrintUsageAndFail) {
  WorkingFolder inside(folder.Path);
  const std::string badTime = "demo-capture frame: T must be a whole number of milliseconds from 0 to 4294967295, not ";
  const struct {
    const char* arguments;
    std::string why;
  } cases[] = {
      {"", ""},
      {"frame", "demo-capture frame: missing T and OUT"},
      {"frame 10", "demo-capture frame: missing OUT"},
      {"frame x out.raw", badTime + "\"x\""},
      {"frame -1 out.raw", badTime + "\"-1\""},
      {"frame 4294967296 out.raw", badTime + "\"4294967296\""},
      {"frame 12a out.raw", badTime + "\"12a\""},
      {"frame '' out.raw", badTime + "\"\""},
      {"frame 10 ''", "demo-capture frame: OUT is empty"},
      {"frame 1 out.raw extra", "demo-capture frame: unexpected extra after OUT"},
      {"films 1 out.raw", "demo-capture: unknown command \"films\""},
      {"Frame 1 out.raw", "demo-capture: unknown command \"Frame\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    const std::string start = c.why.empty() ? "usage:\n" : c.why + "\nusage:\n";
    EXPECT_EQ(run.errors.rfind(start, 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("demo-capture frame T OUT"), std::string::npos) << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists("out.raw"));
}

// Each picture that could not be loaded (missing, undecodable or of the wrong
// size) gets a warning line, in the order they are loaded; the frame is still
// written. The fixture's data/ holds the background and frame 2.
TEST_F(CaptureTool, WarnsAboutEachPictureThatCouldNotBeLoaded) {
  WriteTestJpeg(folder.File("data/runk003.jpg"), 640, 480);  // the wrong size for a frame
  WriteFile(folder.File("data/runk004.jpg"), {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'});
  std::filesystem::create_directory(folder.File("empty"));
  PutModule(folder.File("empty"));
  const auto warning = [](const std::string& file) {
    return "demo-capture: warning: " + file + " could not be loaded; it shows black\n";
  };
  std::string allFrames, framesButTheSecond;
  for (int n = 1; n <= AnimFrameCount; ++n) {
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    allFrames += warning(name);
    if (n != 2) framesButTheSecond += warning(name);
  }
  const struct {
    std::string folder;
    std::string warnings;
  } cases[] = {
      {folder.Path, framesButTheSecond},
      {folder.File("empty"), allFrames + warning("data/tausta.jpg")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    WorkingFolder inside(c.folder);
    const ToolRun run = RunTool("frame 0 out.raw");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, c.warnings);
    EXPECT_EQ(ReadFileBytes("out.raw").size(), static_cast<std::size_t>(FrameBufferBytes));
  }
}

TEST_F(CaptureTool, RawFrameIsTheComposedFrameBuffer) {
  WorkingFolder inside(folder.Path);
  for (std::uint32_t time : {0u, 3000u, 10000u, 4294967295u}) {
    SCOPED_TRACE(time);
    ASSERT_EQ(RunTool("frame " + std::to_string(time) + " out.raw").exitCode, 0);
    const std::vector<std::uint8_t> raw = ReadFileBytes("out.raw");
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(FrameBufferBytes));

    LoadAssets();
    std::vector<Pixel32> frame(FrameBufferPixels);
    ComposeFrame(time, frame.data());
    std::vector<std::uint8_t> expected(FrameBufferBytes);
    for (int i = 0; i < FrameBufferPixels; ++i) {
      for (int b = 0; b < 4; ++b) expected[4 * i + b] = static_cast<std::uint8_t>(frame[i] >> (8 * b));
    }
    EXPECT_TRUE(raw == expected);
  }
}

TEST_F(CaptureTool, PngHoldsTheSameColours) {
  WorkingFolder inside(folder.Path);
  ASSERT_EQ(RunTool("frame 10000 f.png").exitCode, 0);
  ASSERT_EQ(RunTool("frame 10000 f.raw").exitCode, 0);
  const std::vector<std::uint8_t> raw = ReadFileBytes("f.raw");
  ASSERT_EQ(raw.size(), static_cast<std::size_t>(FrameBufferBytes));

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, "f.png"), 0);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> bgra(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr), 0);
  for (std::size_t i = 0; i < bgra.size(); i += 4) {
    ASSERT_EQ(bgra[i], raw[i]) << i;
    ASSERT_EQ(bgra[i + 1], raw[i + 1]) << i;
    ASSERT_EQ(bgra[i + 2], raw[i + 2]) << i;
  }
}

// An output that cannot be written fails with the system's reason, for either
// format: a folder that is not there, and a full disk (/dev/full behind a link).
TEST_F(CaptureTool, UnwritableOutputFailsWithTheReason) {
  WorkingFolder inside(folder.Path);
  ASSERT_EQ(symlink("/dev/full", "full.raw"), 0);
  ASSERT_EQ(symlink("/dev/full", "full.png"), 0);
  const struct {
    const char* out;
    const char* reason;
  } cases[] = {
      {"no-such-folder/out.raw", "No such file or directory"},
      {"no-such-folder/out.png", "No such file or directory"},
      {"full.raw", "No space left on device"},
      {"full.png", "No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const ToolRun run = RunTool(std::string("frame 0 ") + c.out);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(std::string("demo-capture: cannot write ") + c.out + ": " + c.reason + "\n"),
              std::string::npos)
        << run.errors;
  }
}

// --help and --version answer on standard output and succeed, whatever else
// the working folder holds.
TEST_F(CaptureTool, HelpAndVersionAnswerOnStandardOutput) {
  WorkingFolder inside(folder.Path);
  const auto run = [](const std::string& arguments, std::string* out) {
    const std::string command = "'" + Tool + "' " + arguments + " >capture-out.txt 2>capture-errors.txt";
    const int status = std::system(command.c_str());
    *out = ReadTextFile("capture-out.txt");
    EXPECT_EQ(ReadTextFile("capture-errors.txt"), "");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run("--version", &out), 0);
  EXPECT_EQ(out, std::string("demo-capture ") + DEMO_VERSION + "\n");
  EXPECT_EQ(run("--help", &out), 0);
  EXPECT_EQ(out.rfind("usage:\n  demo-capture frame T OUT\n", 0), 0u) << out;
  EXPECT_NE(out.find("  demo-capture video OUT --seconds S"), std::string::npos) << out;
}

// Run from a folder without modi.xm, the tool reads the files beside itself
// (the build's runnable folder) and draws the same frame as it does there.
TEST(CaptureToolElsewhere, FromAnotherFolderItReadsTheFilesBesideItself) {
  ScratchFolder elsewhere;
  std::string errors;
  for (const std::string& folder : {elsewhere.Path, std::string(DEMO_RUN_DIR)}) {
    WorkingFolder inside(folder);
    const std::string out = elsewhere.File(folder == elsewhere.Path ? "elsewhere.png" : "beside.png");
    const std::string command = "'" + Tool + "' frame 20000 '" + out + "' 2>'" + elsewhere.File("errors.txt") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    errors += ReadTextFile(elsewhere.File("errors.txt"));
  }
  EXPECT_EQ(errors, "") << "no picture may be missing";
  const std::vector<std::uint8_t> beside = ReadFileBytes(elsewhere.File("beside.png"));
  EXPECT_FALSE(beside.empty());
  EXPECT_TRUE(ReadFileBytes(elsewhere.File("elsewhere.png")) == beside);
}

}  // namespace
