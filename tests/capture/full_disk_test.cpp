// The video command when the disk fills up part-way: run as a child that may
// write files up to a given size only (a write past it fails with "File too
// large"), it must leave no file that claims more than it holds, and say what
// it did with each. The encoder is a stand-in ffmpeg written here, so no real
// ffmpeg is needed; one test runs the real one too, where it is installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "capture_run.h"
#include "file_bytes.h"
#include "installed_programs.h"
#include "wav_layout.h"
#include "y4m_writer.h"

namespace {

// Runs demo-capture with `args` in the runnable folder, in a child whose files
// can grow to `fileSizeLimit` bytes only, with SIGXFSZ ignored so that a write
// past it fails with EFBIG, as on a disk that is full at that point. `pathFirst`,
// when given, comes before the inherited PATH. Standard error comes back
// through a pipe, which the limit does not touch.
RunResult RunLimited(const std::vector<std::string>& args, rlim_t fileSizeLimit, const std::string& pathFirst = "") {
  std::vector<std::string> words = {DEMO_CAPTURE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const char* inherited = std::getenv("PATH");
  const std::string path = (pathFirst.empty() ? "" : pathFirst + ":") + (inherited ? inherited : "");
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (chdir(DEMO_RUN_DIR) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(120);
    std::signal(SIGXFSZ, SIG_IGN);
    setenv("PATH", path.c_str(), 1);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull < 0 || dup2(devNull, 1) < 0 || dup2(fds[1], 2) < 0) _exit(121);
    execv(argv[0], argv.data());
    _exit(122);
  }
  close(fds[1]);
  RunResult r;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) r.err.append(buffer, static_cast<std::size_t>(n));
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
  close(fds[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A WAV file's bytes agree with its header: the sizes it gives are the bytes it holds.
void ExpectWavHoldsWhatItSays(const std::string& path, std::uint64_t expectedBytes) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.size(), expectedBytes);
  const WavLayout w = ReadWavLayout(bytes);
  EXPECT_EQ(w.form, "RIFF");
  EXPECT_EQ(w.dataOffset + w.dataBytes, bytes.size());
  EXPECT_EQ(w.riffSize + 8, bytes.size());
  EXPECT_EQ(w.dataBytes % 4, 0u);
}

// Half a second at 10 frames a second: 88,244 bytes of WAV, then a Y4M stream of
// its 43-byte header and five frames.
TEST(VideoCaptureFullDisk, Y4mAndWavLeftBehindHoldWhatTheySay) {
  const std::string y4m = TempPath("clip.y4m");
  const std::string wav = TempPath("clip.wav");
  constexpr std::uint64_t WavBytes = 44 + 22050 * 4;
  constexpr std::uint64_t Y4mHeaderBytes = 43;
  constexpr std::uint64_t Record = 6 + Y4mFrameBytes;  // "FRAME\n" and the planes
  const struct {
    rlim_t limit;
    std::string message;     // the end of the last line; empty: none, the clip is complete
    std::uint64_t wavBytes;  // 0: no WAV left
    int y4mFrames;           // -1: no Y4M left
  } cases[] = {
      {0, wav + " was removed", 0, -1},
      {51200, wav + " keeps the first 0.290 s of sound, and its header says so", 44 + 12789 * 4, -1},
      {512000, y4m + " keeps the first 1 of 5 frames", WavBytes, 1},
      {Y4mHeaderBytes + 2 * Record, y4m + " keeps the first 2 of 5 frames", WavBytes, 2},
      {Y4mHeaderBytes + 5 * Record, "", WavBytes, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    const RunResult r = RunLimited({"video", y4m, "--seconds", "0.5", "--fps", "10"}, c.limit);
    if (c.message.empty()) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
    } else {
      EXPECT_EQ(r.exitCode, 1);
      const std::string failed = (c.y4mFrames < 0 ? wav : y4m) + " failed: File too large; ";
      EXPECT_NE(r.err.find("demo-capture: writing " + failed + c.message + "\n"), std::string::npos) << r.err;
    }
    if (c.wavBytes == 0) {
      EXPECT_FALSE(std::filesystem::exists(wav));
    } else {
      ExpectWavHoldsWhatItSays(wav, c.wavBytes);
    }
    if (c.y4mFrames < 0) {
      EXPECT_FALSE(std::filesystem::exists(y4m));
    } else {
      EXPECT_EQ(ReadFileBytes(y4m).size(), Y4mHeaderBytes + static_cast<std::uint64_t>(c.y4mFrames) * Record);
    }
    std::remove(y4m.c_str());
    std::remove(wav.c_str());
  }
}

// A stand-in for ffmpeg: a shell script named ffmpeg in a folder of its own,
// which does `body` with $out set to the file it is asked to write.
struct FakeFfmpeg {
  explicit FakeFfmpeg(const std::string& body) : folder(TempPath("bin")) {
    std::filesystem::create_directory(folder);
    const std::string script = "#!/bin/sh\nfor a in \"$@\"; do out=$a; done\n" + body + "\n";
    const std::string file = folder + "/ffmpeg";
    WriteFileBytes(file, std::vector<std::uint8_t>(script.begin(), script.end()));
    chmod(file.c_str(), 0755);
  }
  ~FakeFfmpeg() { std::filesystem::remove_all(folder); }
  FakeFfmpeg(const FakeFfmpeg&) = delete;
  FakeFfmpeg& operator=(const FakeFfmpeg&) = delete;
  std::string folder;
};

// However the encoder fails, what it wrote is no playable clip and is removed,
// and so is the temporary sound file it was given; a clip it finishes is kept,
// and so is an older file at OUT that a failing encoder never wrote to.
TEST(VideoCaptureFullDisk, IncompleteEncodedClipAndTemporarySoundAreRemoved) {
  const std::string mp4 = TempPath("clip.mp4");
  const std::string sound = mp4 + ".sound.wav";
  const std::string reads = "wc -c >\"$out\"";  // reads every frame; the clip says how many bytes
  const std::string failed = "ffmpeg could not encode " + mp4 + ": ";
  const struct {
    const char* what;
    std::string script;
    rlim_t limit;
    std::string before;   // what OUT holds before; empty: there is no such file
    std::string message;  // the end of the last line; empty: the clip is complete
    std::string after;    // what OUT holds afterwards; empty: there is no such file
  } cases[] = {
      {"fails at the end", "cat >/dev/null; printf partial >\"$out\"; exit 1", RLIM_INFINITY, "",
       failed + "ffmpeg exited with status 1; " + mp4 + " was removed", ""},
      {"fails over an older file", "cat >/dev/null; printf partial >\"$out\"; exit 1", RLIM_INFINITY, "older",
       failed + "ffmpeg exited with status 1; " + mp4 + " was removed", ""},
      {"stops reading", "head -c 1000 >/dev/null; printf partial >\"$out\"; exit 0", RLIM_INFINITY, "",
       failed + "ffmpeg stopped reading the frames; " + mp4 + " was removed", ""},
      {"is killed", "printf partial >\"$out\"; kill -KILL $$", RLIM_INFINITY, "",
       failed + "ffmpeg was ended by signal 9; " + mp4 + " was removed", ""},
      {"fails before writing", "exit 1", RLIM_INFINITY, "older", failed + "ffmpeg exited with status 1", "older"},
      {"sound cut short", reads, 20000, "", "writing " + sound + " failed: File too large; " + sound + " was removed",
       ""},
      {"encodes", reads, RLIM_INFINITY, "older", "", "6144000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.before.empty()) {
      ASSERT_TRUE(WriteFileBytes(mp4, std::vector<std::uint8_t>(c.before.begin(), c.before.end())));
    }
    const FakeFfmpeg ffmpeg(c.script);
    const RunResult r = RunLimited({"video", mp4, "--seconds", "0.5", "--fps", "10"}, c.limit, ffmpeg.folder);
    if (c.message.empty()) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.err.find("demo-capture: " + c.message + "\n"), std::string::npos) << r.err;
    }
    if (c.after.empty()) {
      EXPECT_FALSE(std::filesystem::exists(mp4));
    } else {
      const std::vector<std::uint8_t> clip = ReadFileBytes(mp4);
      EXPECT_EQ(std::string(clip.begin(), clip.end()), c.after);
    }
    EXPECT_FALSE(std::filesystem::exists(sound));
    std::remove(mp4.c_str());
    std::remove(sound.c_str());
  }
}

// With the real ffmpeg, where it is installed: a clip it finishes holds the
// picture and the sound for the whole length, and one whose disk is full before
// ffmpeg has written the index at the end (an MP4 that no player opens, "moov
// atom not found") fails and is removed, though ffmpeg by itself would only
// report that and exit as if it had succeeded.
TEST(VideoCaptureFullDisk, ClipFromTheRealFfmpegIsCompleteOrRemoved) {
  const std::string ffmpeg = FindOnPath("ffmpeg");
  const std::string ffprobe = FindOnPath("ffprobe");
  if (ffmpeg.empty() || ffprobe.empty()) GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
  const std::string mp4 = TempPath("clip.mp4");
  const std::string run = "exec '" + ffmpeg + "' \"$@\"";
  const struct {
    const char* what;
    std::string script;
    bool complete;
  } cases[] = {
      {"room enough", run, true}, {"full at 10 KB", "ulimit -f 20\n" + run, false},  // 512-byte blocks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FakeFfmpeg wrapper(c.script);
    const RunResult r = RunLimited({"video", mp4, "--seconds", "0.5", "--fps", "10"}, RLIM_INFINITY, wrapper.folder);
    if (c.complete) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      const std::string probe =
          "'" + ffprobe + "' -v error -show_entries stream=codec_type,duration -of csv=p=0 '" + mp4 + "'";
      const std::string streams = CommandOutput(probe);
      EXPECT_NE(streams.find("video,0.5"), std::string::npos) << streams;
      EXPECT_NE(streams.find("audio,0.5"), std::string::npos) << streams;
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.err.find("demo-capture: ffmpeg could not encode " + mp4 + ": ffmpeg exited with status "),
                std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find("; " + mp4 + " was removed\n"), std::string::npos) << r.err;
      EXPECT_FALSE(std::filesystem::exists(mp4));
    }
    EXPECT_FALSE(std::filesystem::exists(mp4 + ".sound.wav"));
    std::remove(mp4.c_str());
  }
}

}  // namespace
