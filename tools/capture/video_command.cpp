#include "video_command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/music_module.h"
#include "ends_with.h"
#include "picture_warnings.h"
#include "platform/sound_layer.h"
#include "platform/sound_layer_render.h"
#include "progress_bar.h"
#include "scene/compose.h"
#include "tool_name.h"
#include "unfinished_file.h"
#include "wav_writer.h"
#include "y4m_writer.h"

extern char** environ;

void PrintVideoUsage(std::FILE* to) {
  std::fprintf(to,
               "  %s video OUT --seconds S [--fps F] [--from T]\n"
               "      renders S seconds of the demo from DemoTime T ms (default 0) at F frames\n"
               "      a second (default 60). OUT.y4m writes a Y4M stream and OUT.wav beside it;\n"
               "      OUT.mp4 or OUT.mkv encodes with ffmpeg when it is installed.\n",
               ToolName());
}

namespace {

enum class VideoFormat { Y4m, Ffmpeg };

struct VideoOptions {
  std::string out;
  double seconds = 0.0;
  int fps = 60;
  std::uint32_t from = 0;
  VideoFormat format = VideoFormat::Y4m;
};

// The clip's frame count: the whole frames that fit in its seconds. The small
// allowance keeps a duration such as 0.3 s at 10 frames a second at 3 frames
// although 0.3 * 10 comes out just below 3.
std::int64_t ClipFrames(const VideoOptions& o) { return static_cast<std::int64_t>(o.seconds * o.fps + 1e-9); }

bool ParseNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(v >= low && v <= high)) return false;
  value = v;
  return true;
}

bool ParseWhole(const char* text, std::uint64_t high, std::uint64_t& value) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || v > high) return false;
  value = v;
  return true;
}

// Reads the words after "video"; false on anything it does not understand.
bool ParseVideoOptions(int argc, char** args, VideoOptions& o, std::string& why) {
  if (argc < 1 || args[0][0] == '-') {
    why = "missing OUT";
    return false;
  }
  o.out = args[0];
  if (EndsWith(o.out.c_str(), ".y4m")) {
    o.format = VideoFormat::Y4m;
  } else if (EndsWith(o.out.c_str(), ".mp4") || EndsWith(o.out.c_str(), ".mkv")) {
    o.format = VideoFormat::Ffmpeg;
  } else {
    why = "OUT must end in .y4m, .mp4 or .mkv";
    return false;
  }
  bool haveSeconds = false;
  const char* secondsText = "";
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = args[i];
    if (i + 1 >= argc) {
      why = "missing value after " + flag;
      return false;
    }
    const char* value = args[i + 1];
    std::uint64_t whole = 0;
    if (flag == "--seconds") {
      // Up to a day of clip; the demo's clock itself runs for 49.7 days.
      if (!ParseNumber(value, 0.0, 86400.0, o.seconds) || o.seconds <= 0.0) {
        why = "--seconds needs a number above 0 (at most 86400)";
        return false;
      }
      haveSeconds = true;
      secondsText = value;
    } else if (flag == "--fps") {
      if (!ParseWhole(value, 1000, whole) || whole == 0) {
        why = "--fps needs a whole number from 1 to 1000";
        return false;
      }
      o.fps = static_cast<int>(whole);
    } else if (flag == "--from") {
      if (!ParseWhole(value, UINT32_MAX, whole)) {
        why = "--from needs a whole number of milliseconds from 0 to 4294967295";
        return false;
      }
      o.from = static_cast<std::uint32_t>(whole);
    } else {
      why = "unknown option " + flag;
      return false;
    }
  }
  if (!haveSeconds) {
    why = "--seconds is required";
    return false;
  }
  if (ClipFrames(o) == 0) {
    const std::string fps = std::to_string(o.fps);
    why = "--seconds " + std::string(secondsText) + " is shorter than one frame, which lasts 1/" + fps +
          " s at --fps " + fps;
    return false;
  }
  return true;
}

bool FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start);
    if (candidate.empty()) candidate = ".";
    candidate += "/";
    candidate += program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "\n%s: %s\n", ToolName(), what.c_str());
  return 1;
}

std::string WriteError(const std::string& path, int error) {
  return "writing " + path + " failed: " + std::strerror(error != 0 ? error : EIO);
}

constexpr int SoundChunk = 4096;

// The demo's output is float; the WAV holds 16-bit words, rounded and clamped.
void ToPcm16(const float* in, std::int16_t* out, std::size_t samples) {
  for (std::size_t i = 0; i < samples; ++i) {
    float v = in[i] * 32767.0f;
    v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
    out[i] = static_cast<std::int16_t>(std::lrint(v));
  }
}

// Writes the clip's sound, from DemoTime `from` on, into a WAV file. The music
// comes from the demo's own sound layer, loaded and played as the demo does, and
// mixed without a sound card. When it fails, a file that is `temporary` is
// removed; any other keeps the whole frames that were written.
int WriteSound(const VideoOptions& o, const std::string& wavPath, bool temporary) {
  if (!LoadMusic() || !PlayMusic()) {
    SoundFree();
    return Fail(std::string("cannot load ") + MusicFile + " from the working directory");
  }
  SoundSetVolume(100);
  std::vector<float> mixed(2 * SoundChunk);
  std::vector<std::int16_t> pcm(2 * SoundChunk);
  // DemoTime t ms is sound frame t * SoundMixRate / 1000: both clocks start together.
  for (std::uint64_t skip = static_cast<std::uint64_t>(o.from) * SoundMixRate / 1000; skip > 0;) {
    const int n = skip < SoundChunk ? static_cast<int>(skip) : SoundChunk;
    SoundRender(mixed.data(), n);
    skip -= static_cast<std::uint64_t>(n);
  }
  const auto total = static_cast<std::uint64_t>(o.seconds * SoundMixRate);
  WavWriter wav;
  bool ok = WavOpen(wav, wavPath.c_str(), total);
  for (std::uint64_t done = 0; ok && done < total;) {
    const int n = total - done < SoundChunk ? static_cast<int>(total - done) : SoundChunk;
    SoundRender(mixed.data(), n);
    ToPcm16(mixed.data(), pcm.data(), 2 * static_cast<std::size_t>(n));
    ok = WavWrite(wav, pcm.data(), static_cast<std::size_t>(n));
    done += static_cast<std::uint64_t>(n);
  }
  const WavEnd end = WavClose(wav);
  SoundFree();
  if (end.complete) return 0;
  Unfinished left = end.unfinished;
  if (temporary && left == Unfinished::Shortened) left = RemoveRegularFile(wavPath);
  char kept[96];
  std::snprintf(kept, sizeof kept, "the first %.3f s of sound, and its header says so",
                static_cast<double>(end.framesKept) / SoundMixRate);
  return Fail(WriteError(wavPath, wav.error) + UnfinishedText(wavPath, left, kept));
}

// Closes the Y4M stream after `written` of its `frames` frames; when something
// failed on the way (`error`, an errno, or the close), the file is cut to the
// whole frames that reached it, or removed when it cannot be.
int FinishY4m(std::FILE* out, const std::string& path, int fps, std::uint64_t written, std::int64_t frames, int error) {
  const int fd = CloseKeepingDescriptor(out, error);
  Unfinished left = Unfinished::Untouched;
  std::uint64_t kept = 0;
  if (error != 0) left = CutOrRemove(fd, path, Y4mHeader(fps).size(), Y4mFrameRecordBytes, written, kept);
  if (fd >= 0) close(fd);
  if (error == 0) return 0;
  const std::string keptText = "the first " + std::to_string(kept) + " of " + std::to_string(frames) + " frames";
  return Fail(WriteError(path, error) + UnfinishedText(path, left, keptText));
}

// The encoder: ffmpeg reading raw frames from a pipe and the sound from a WAV file.
struct Encoder {
  pid_t pid = -1;
  std::FILE* pipe = nullptr;
};

bool StartFfmpeg(Encoder& enc, const VideoOptions& o, const std::string& wavPath) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const std::string rate = std::to_string(o.fps);
  const std::string size = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
  // -xerror: an error anywhere, even in writing the file's index at the very
  // end (which ffmpeg otherwise only reports), makes it exit with a failure.
  std::vector<std::string> words = {
      "ffmpeg", "-hide_banner", "-loglevel", "error",      "-xerror", "-y", "-f",       "rawvideo", "-pixel_format",
      "bgr0",   "-video_size",  size,        "-framerate", rate,      "-i", "pipe:0",   "-i",       wavPath,
      "-c:v",   "libx264",      "-preset",   "veryfast",   "-crf",    "18", "-pix_fmt", "yuv420p",  "-c:a",
      "aac",    "-b:a",         "192k",      "-shortest",  o.out};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const int rc = posix_spawnp(&enc.pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return false;
  }
  enc.pipe = fdopen(fds[1], "wb");
  return enc.pipe != nullptr;
}

// Ends the frames and waits for ffmpeg. Empty when it encoded every frame it
// was given, else what went wrong.
std::string FinishFfmpeg(Encoder& enc, bool framesWritten) {
  const bool closed = std::fclose(enc.pipe) == 0;
  int status = 0;
  while (waitpid(enc.pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string("waiting for ffmpeg failed: ") + std::strerror(errno);
  }
  if (WIFSIGNALED(status)) return "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "ffmpeg exited with status " + std::to_string(WEXITSTATUS(status));
  }
  if (!framesWritten || !closed) return "ffmpeg stopped reading the frames";
  return "";
}

}  // namespace

int RunVideoCommand(int argc, char** args) {
  VideoOptions o;
  std::string why;
  if (!ParseVideoOptions(argc, args, o, why)) {
    std::fprintf(stderr, "%s video: %s\nusage:\n", ToolName(), why.c_str());
    PrintVideoUsage(stderr);
    return 2;
  }
  if (o.format == VideoFormat::Ffmpeg && !FindOnPath("ffmpeg")) {
    std::fprintf(stderr,
                 "%s: ffmpeg is not installed, so %s cannot be encoded.\n"
                 "Install it (apt-get install ffmpeg) or write a .y4m stream instead.\n",
                 ToolName(), o.out.c_str());
    return 1;
  }
  // A broken pipe to the encoder shows as a failed write, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);

  const std::string base = o.out.substr(0, o.out.size() - 4);
  const bool temporaryWav = o.format != VideoFormat::Y4m;
  const std::string wavPath = temporaryWav ? o.out + ".sound.wav" : base + ".wav";
  // The pictures first: without memory for them nothing is written at all.
  if (!LoadPicturesWithWarnings()) return 1;
  if (int rc = WriteSound(o, wavPath, temporaryWav); rc != 0) return rc;

  std::vector<Pixel32> frame(FrameBufferPixels);
  std::vector<std::uint8_t> planes(Y4mFrameBytes);
  const std::int64_t frames = ClipFrames(o);

  std::FILE* out = nullptr;
  Encoder enc;
  int error = 0;  // errno of the first failed write to the Y4M stream
  const FileStamp beforeFfmpeg = StampOf(o.out);
  if (o.format == VideoFormat::Y4m) {
    errno = 0;
    out = std::fopen(o.out.c_str(), "wb");
    if (!out) return Fail(WriteError(o.out, errno));
    if (!Y4mWriteHeader(out, o.fps)) error = errno != 0 ? errno : EIO;
  } else if (!StartFfmpeg(enc, o, wavPath)) {
    std::remove(wavPath.c_str());
    return Fail("cannot start ffmpeg");
  }

  ProgressBar bar;
  ProgressBegin(bar, frames, o.fps);
  bool ok = error == 0;
  std::uint64_t written = 0;
  for (std::int64_t k = 0; ok && k < frames; ++k) {
    // Each frame's time comes from its number, so no rounding error builds up.
    const auto t = static_cast<std::uint32_t>(o.from + static_cast<std::uint64_t>(k) * 1000 / o.fps);
    ComposeFrame(t, frame.data());
    errno = 0;
    if (o.format == VideoFormat::Y4m) {
      Y4mConvertFrame(frame.data(), planes.data());
      ok = Y4mWriteFrame(out, planes.data());
      if (!ok) error = errno != 0 ? errno : EIO;
    } else {
      ok = std::fwrite(frame.data(), 1, FrameBufferBytes, enc.pipe) == static_cast<std::size_t>(FrameBufferBytes);
    }
    if (ok) ++written;
    ProgressUpdate(bar, k + 1);
  }
  ProgressEnd(bar);
  if (o.format == VideoFormat::Y4m) return FinishY4m(out, o.out, o.fps, written, frames, error);

  const std::string failure = FinishFfmpeg(enc, ok);
  std::remove(wavPath.c_str());
  if (failure.empty()) return 0;
  // What ffmpeg left of the clip is no playable file (an MP4 without its index,
  // say); a file it never wrote to stays as it was.
  const Unfinished left = RemoveIfWrittenSince(o.out, beforeFfmpeg);
  return Fail("ffmpeg could not encode " + o.out + ": " + failure + UnfinishedText(o.out, left, ""));
}
