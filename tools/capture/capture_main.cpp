// demo-capture: renders what the demo shows, without a display.
//
//   demo-capture frame T OUT
//   demo-capture video OUT --seconds S [--fps F] [--from T]
//   demo-capture --help | --version
//
// It finds its files as the demo does (the working folder, or where an installed
// copy keeps them), loads the pictures exactly as the demo does (warning about each one that could not be loaded, where
// the demo stays silent), composes the frame at DemoTime T (milliseconds, 0 to 4294967295) and writes it to OUT: a PNG
// when OUT ends in ".png", otherwise the raw frame, ScreenWidth x ScreenHeight little-endian 32-bit words 0x00RRGGBB
// (FrameBufferBytes bytes).

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/demo_types.h"
#include "driver/music_module.h"
#include "ends_with.h"
#include "picture_warnings.h"
#include "platform/data_folder.h"
#include "platform/png_writer.h"
#include "scene/compose.h"
#include "tool_name.h"
#include "video_command.h"

namespace {

constexpr int UsageExit = 2;
constexpr int FailureExit = 1;

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage:\n"
               "  %s frame T OUT\n"
               "      writes the frame at DemoTime T (milliseconds, 0 to 4294967295) to OUT:\n"
               "      PNG when OUT ends in .png, otherwise the raw frame (%d x %d\n"
               "      little-endian 32-bit words 0x00RRGGBB)\n",
               ToolName(), ScreenWidth, ScreenHeight);
  PrintVideoUsage(to);
  std::fprintf(to,
               "  %s --help | --version\n"
               "The music and data/ are read from the working folder when it has modi.xm,\n"
               "otherwise from where the demo is installed.\n",
               ToolName());
}

// A DemoTime in decimal digits only, no sign, no spaces, at most 4294967295.
bool ParseDemoTime(const char* text, std::uint32_t* time) {
  if (*text == '\0') return false;
  std::uint64_t value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    if (value > 0xFFFFFFFFu) return false;
  }
  *time = static_cast<std::uint32_t>(value);
  return true;
}

// Writes the raw frame; on failure errno tells why.
bool WriteRaw(const char* fileName, const Pixel32* frame) {
  std::vector<std::uint8_t> bytes(FrameBufferBytes);
  for (int i = 0; i < FrameBufferPixels; ++i) {
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<std::uint8_t>(frame[i] >> (8 * b));
  }
  std::FILE* file = std::fopen(fileName, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) errno = writeError;
  return written && closed;
}

// Says what was wrong with the words after "frame", then the usage.
int FrameUsageError(const std::string& why) {
  std::fprintf(stderr, "%s frame: %s\n", ToolName(), why.c_str());
  PrintUsage(stderr);
  return UsageExit;
}

// `frame T OUT`: `args` are the words after "frame".
int CaptureFrame(int argc, char** args) {
  if (argc < 2) return FrameUsageError(argc == 0 ? "missing T and OUT" : "missing OUT");
  if (argc > 2) return FrameUsageError(std::string("unexpected ") + args[2] + " after OUT");
  std::uint32_t demoTime = 0;
  if (!ParseDemoTime(args[0], &demoTime)) {
    return FrameUsageError(std::string("T must be a whole number of milliseconds from 0 to 4294967295, not \"") +
                           args[0] + "\"");
  }
  const char* out = args[1];
  if (out[0] == '\0') return FrameUsageError("OUT is empty");
  if (!LoadPicturesWithWarnings()) return FailureExit;
  std::vector<Pixel32> frame(FrameBufferPixels);
  ComposeFrame(demoTime, frame.data());
  errno = 0;
  const bool written = EndsWith(out, ".png") ? WritePixel32Png(out, frame.data(), ScreenWidth, ScreenHeight)
                                             : WriteRaw(out, frame.data());
  if (!written) {
    // Both writers leave errno telling why; only an encoder fault inside libpng
    // leaves it unset.
    const char* why = errno != 0 ? std::strerror(errno) : "the PNG encoder failed";
    std::fprintf(stderr, "%s: cannot write %s: %s\n", ToolName(), out, why);
    return FailureExit;
  }
  return 0;
}

// The subcommands; each gets the words after its name and gives the exit code.
struct Command {
  const char* name;
  int (*run)(int argc, char** args);
};
const Command Commands[] = {
    {"frame", CaptureFrame},
    {"video", RunVideoCommand},
};

}  // namespace

int main(int argc, char** argv) {
  SetToolName(argc > 0 ? argv[0] : nullptr);
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", ToolName(), DEMO_VERSION);
    return 0;
  }
  if (argc >= 2) {
    for (const Command& command : Commands) {
      if (std::strcmp(argv[1], command.name) != 0) continue;
      UseFolderWith(MusicFile);
      return command.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "%s: unknown command \"%s\"\n", ToolName(), argv[1]);
  }
  PrintUsage(stderr);
  return UsageExit;
}
