// The video command of demo-capture, run as a user runs it, from the runnable
// folder that holds modi.xm and data/.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "capture_run.h"
#include "file_bytes.h"
#include "y4m_writer.h"

namespace {

// Runs demo-capture with `args` in `folder` (the runnable folder unless told);
// standard error is kept.
RunResult RunCapture(const std::string& args, const std::string& folder = DEMO_RUN_DIR) {
  const std::string errFile = TempPath("stderr.txt");
  // Only the folder and the program are quoted here, so callers quote any path inside `args`
  // themselves; standard output is thrown away and only standard error reaches the file.
  const std::string command =
      "cd '" + folder + "' && '" + std::string(DEMO_CAPTURE) + "' " + args + " 2>'" + errFile + "' >/dev/null";
  const int status = std::system(command.c_str());
  RunResult r;
  // A run ended by a signal, not a normal exit, counts as -1, which no test expects.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadTextFile(errFile);
  return r;
}

// Joins four little-endian bytes into a number; the top byte is shifted only after the unsigned
// cast so it never lands in an int's sign bit. For example, 44 AC 00 00 gives 0xAC44, which is
// 44100.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}

TEST(VideoCapture, FramesMatchSingleCapturesAndSoundIsThere) {
  const std::string y4m = TempPath("clip.y4m");
  RunResult r = RunCapture("video '" + y4m + "' --seconds 2 --fps 10 --from 7000");
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const std::vector<std::uint8_t> video = ReadFileBytes(y4m);
  const std::string header = "YUV4MPEG2 W640 H480 F10:1 Ip A1:1 C420jpeg\n";
  ASSERT_GE(video.size(), header.size());
  EXPECT_EQ(std::string(video.begin(), video.begin() + static_cast<long>(header.size())), header);
  // Each frame record is the 6-byte "FRAME\n" marker followed by the converted planes.
  const std::size_t frameRecord = 6 + Y4mFrameBytes;
  // Two seconds at 10 fps make 20 records after the header.
  ASSERT_EQ(video.size(), header.size() + 20 * frameRecord);

  // Frame k is the demo at DemoTime 7000 + k * 100: the same bytes as a single
  // capture at that time, converted alike.
  std::vector<std::uint8_t> planes(Y4mFrameBytes);
  // Every third frame is checked, k = 0, 3, ..., 18: seven frames at DemoTime 7000, 7300, ...,
  // 8800.
  for (int k = 0; k < 20; k += 3) {
    const std::string raw = TempPath("frame.raw");
    const int t = 7000 + k * 100;
    RunResult single = RunCapture("frame " + std::to_string(t) + " '" + raw + "'");
    ASSERT_EQ(single.exitCode, 0) << single.err;
    std::vector<std::uint8_t> bytes = ReadFileBytes(raw);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(FrameBufferBytes));
    std::vector<Pixel32> pixels(FrameBufferPixels);
    // The single capture writes 32-bit little-endian pixels, so it is decoded before the same
    // conversion the video uses.
    for (int i = 0; i < FrameBufferPixels; ++i) pixels[i] = Le32(&bytes[4 * static_cast<std::size_t>(i)]);
    Y4mConvertFrame(pixels.data(), planes.data());
    const std::uint8_t* record = video.data() + header.size() + static_cast<std::size_t>(k) * frameRecord;
    ASSERT_EQ(std::string(record, record + 6), "FRAME\n");
    EXPECT_TRUE(std::equal(planes.begin(), planes.end(), record + 6)) << "frame " << k;
  }

  // The sound goes beside the stream, with .wav in place of .y4m.
  const std::vector<std::uint8_t> wav = ReadFileBytes(TempPath("clip.wav"));
  // 44-byte header plus 2 s × 44100 frames × 4 bytes (two 16-bit channels) = 352844 bytes.
  ASSERT_EQ(wav.size(), 44u + 2u * 44100u * 4u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // In the 44-byte plain header, byte 22 holds the channel count, byte 24 the sample rate and byte
  // 40 the data size.
  EXPECT_EQ(Le32(&wav[24]), 44100u);
  EXPECT_EQ(wav[22], 2);
  EXPECT_EQ(Le32(&wav[40]), 2u * 44100u * 4u);
  long long energy = 0;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    // Each sample is two little-endian bytes read as signed 16-bit; -s is taken after promotion to
    // int, so -32768 does not overflow.
    const auto s = static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8);
    energy += s < 0 ? -s : s;
  }
  // Divides by the sample count, 2 s × 44100 × 2 channels = 176400, so the mean absolute amplitude
  // must exceed 100.
  EXPECT_GT(energy / (2 * 44100 * 2), 100) << "the sound is (nearly) silent";
  for (const char* name : {"clip.y4m", "clip.wav", "frame.raw", "stderr.txt"}) std::remove(TempPath(name).c_str());
}

// From a folder with the music but no data/, the clip is made with black
// pictures and a warning for each of the 135; from the runnable folder, none.
TEST(VideoCapture, WarnsAboutEachPictureThatCouldNotBeLoaded) {
  const std::string folder = TempPath("folder");
  std::filesystem::create_directory(folder);
  // The folder holds only a link to the music, so every picture under data/ is missing.
  ASSERT_EQ(symlink((std::string(DEMO_RUN_DIR) + "/modi.xm").c_str(), (folder + "/modi.xm").c_str()), 0);
  const auto warnings = [](const std::string& err) {
    std::size_t count = 0;
    // Counts every occurrence of the phrase; restarting at at + 1 keeps the search going past each
    // match.
    for (std::size_t at = err.find("could not be loaded"); at != std::string::npos;
         at = err.find("could not be loaded", at + 1)) {
      ++count;
    }
    return count;
  };
  // The relative clip.y4m lands inside the temporary folder and goes with remove_all below.
  RunResult r = RunCapture("video clip.y4m --seconds 0.1 --fps 10", folder);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(warnings(r.err), 135u) << r.err;
  EXPECT_NE(r.err.find("demo-capture: warning: data/runk001.jpg could not be loaded; it shows black\n"),
            std::string::npos);
  EXPECT_NE(r.err.find("demo-capture: warning: data/tausta.jpg could not be loaded; it shows black\n"),
            std::string::npos);

  const std::string y4m = TempPath("clip.y4m");
  // The same short clip from the runnable folder, where every picture loads.
  r = RunCapture("video '" + y4m + "' --seconds 0.1 --fps 10");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(warnings(r.err), 0u) << r.err;
  std::filesystem::remove_all(folder);
  for (const char* name : {"clip.y4m", "clip.wav", "stderr.txt"}) std::remove(TempPath(name).c_str());
}

TEST(VideoCapture, BadArgumentsGiveUsageAndFail) {
  // Each case is missing an output or --seconds, has the wrong extension, a non-positive or
  // non-numeric length, a zero or fractional fps, a negative --from or one past 32 bits, an option
  // without a value, or an unknown option.
  const char* cases[] = {
      "video",
      "video out.y4m",
      "video out.avi --seconds 2",
      "video out.y4m --seconds 0",
      "video out.y4m --seconds -1",
      "video out.y4m --seconds two",
      "video out.y4m --seconds 2 --fps 0",
      "video out.y4m --seconds 2 --fps 2.5",
      "video out.y4m --seconds 2 --from -5",
      "video out.y4m --seconds 2 --from 4294967296",
      "video out.y4m --seconds 2 --fps",
      "video out.y4m --seconds 2 --colour red",
  };
  for (const char* args : cases) {
    RunResult r = RunCapture(args);
    EXPECT_NE(r.exitCode, 0) << args;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << args << ": " << r.err;
  }
  std::remove(TempPath("stderr.txt").c_str());
}

// A clip must hold at least one frame; a shorter one is refused as a bad argument
// before any file is written, so no empty stream or sound file is left.
TEST(VideoCapture, ClipShorterThanOneFrameIsRefusedBeforeAnyFileIsWritten) {
  const struct {
    const char* options;
    int frames;  // 0: refused
  } cases[] = {
      {"--seconds 1e-9", 0},
      {"--seconds 0.001 --fps 1", 0},
      {"--seconds 0.0099 --fps 100", 0},
      {"--seconds 0.01 --fps 100", 1},
  };
  const std::string y4m = TempPath("short.y4m");
  const std::string wav = TempPath("short.wav");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    RunResult r = RunCapture("video '" + y4m + "' " + c.options);
    if (c.frames == 0) {
      // Exit code 2 marks a bad argument, apart from exit code 1 for a failed write.
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_NE(r.err.find("demo-capture video: --seconds"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("shorter than one frame"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
      // Neither file may exist, so the check must run before anything is opened.
      EXPECT_FALSE(std::filesystem::exists(y4m));
      EXPECT_FALSE(std::filesystem::exists(wav));
    } else {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      const std::string header = "YUV4MPEG2 W640 H480 F100:1 Ip A1:1 C420jpeg\n";
      EXPECT_EQ(ReadFileBytes(y4m).size(), header.size() + static_cast<std::size_t>(c.frames) * (6 + Y4mFrameBytes));
    }
    std::remove(y4m.c_str());
    std::remove(wav.c_str());
  }
  std::remove(TempPath("stderr.txt").c_str());
}

TEST(VideoCapture, FullDiskIsReportedAndFails) {
  const std::string link = TempPath("full.y4m");
  std::remove(link.c_str());
  // Every write to /dev/full fails with ENOSPC, so the first frame written through the link fails.
  ASSERT_EQ(symlink("/dev/full", link.c_str()), 0);
  RunResult r = RunCapture("video '" + link + "' --seconds 0.5 --fps 10");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  std::remove(link.c_str());
  // The sound file beside the link may have been created before the failure, so it is removed too.
  std::remove(TempPath("full.wav").c_str());
  std::remove(TempPath("stderr.txt").c_str());
}

}  // namespace
