// Saving allocates (the file name, the rows of the PNG file); it happens only
// when the viewer presses the key, never in an ordinary frame.
#include "driver/frame_save.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/demo_types.h"
#include "driver/driver_state.h"
#include "driver/options.h"
#include "platform/png_writer.h"

std::string SavedFrameName(std::uint32_t demoTime) {
  return std::string(ProgramName) + "-" + std::to_string(demoTime) + ".png";
}

namespace {

bool WriteFrame(const std::string& path, std::string* why) {
  return WritePixel32Png(path, Driver.FrameBuffer, ScreenWidth, ScreenHeight, 1, why);
}

void ReportSaved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  std::printf("Saved %s\n", error ? path.c_str() : whole.c_str());
  std::fflush(stdout);
}

}  // namespace

bool SaveShownFrame() {
  if (Driver.FrameBuffer == nullptr) return false;
  const std::string name = SavedFrameName(Driver.DemoTime);
  std::string whyHere;
  if (WriteFrame(name, &whyHere)) {
    ReportSaved(name);
    return true;
  }
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures == nullptr || *pictures == '\0') {
    std::fprintf(
        stderr,
        "%s: could not save the frame as %s in the working folder (%s), and XDG_PICTURES_DIR names no other folder\n",
        ProgramName, name.c_str(), whyHere.c_str());
    return false;
  }
  const std::string there = (std::filesystem::path(pictures) / name).string();
  std::string whyThere;
  if (WriteFrame(there, &whyThere)) {
    ReportSaved(there);
    return true;
  }
  std::fprintf(stderr, "%s: could not save the frame as %s in the working folder (%s), nor as %s (%s)\n", ProgramName,
               name.c_str(), whyHere.c_str(), there.c_str(), whyThere.c_str());
  return false;
}
