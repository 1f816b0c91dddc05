// Saving allocates (the file name, the rows of the PNG file); it happens only
// when the viewer presses the key, never in an ordinary frame.
#include "driver/frame_save.h"

#include <sys/stat.h>

#include <algorithm>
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

std::string PicturesFolderOfUserDirs(const std::string& text, const std::string& home) {
  // Lines of the form XDG_PICTURES_DIR="$HOME/Pictures"; the last one counts.
  const std::string key = "XDG_PICTURES_DIR=\"";
  std::string folder;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, lineEnd - start);
    start = lineEnd + 1;
    if (line.compare(0, key.size(), key) != 0) continue;
    const std::size_t end = line.find('"', key.size());
    if (end == std::string::npos) continue;
    std::string value = line.substr(key.size(), end - key.size());
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    if (!value.empty() && value[0] == '/') folder = value;
  }
  return folder;
}

namespace {

// The viewer's pictures folder; empty when none is named.
std::string PicturesFolder() {
  const char* named = std::getenv("XDG_PICTURES_DIR");
  if (named != nullptr) return named;
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string userDirs;
  if (config != nullptr && config[0] == '/') {
    userDirs = std::string(config) + "/user-dirs.dirs";
  } else if (home != nullptr && home[0] == '/') {
    userDirs = std::string(home) + "/.config/user-dirs.dirs";
  } else {
    return {};
  }
  // The file is a few lines; more than this is no file of the desktop's.
  constexpr std::size_t MostBytes = 65536;
  // Only a regular file: opening a FIFO would wait for a writer.
  struct stat status;
  if (stat(userDirs.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  std::FILE* file = std::fopen(userDirs.c_str(), "rb");
  if (file == nullptr) return {};
  std::string text(MostBytes, '\0');
  text.resize(std::fread(&text[0], 1, MostBytes, file));
  std::fclose(file);
  return PicturesFolderOfUserDirs(text, home != nullptr ? home : "");
}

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
  const std::string pictures = PicturesFolder();
  if (pictures.empty()) {
    std::fprintf(stderr,
                 "%s: could not save the frame as %s in the working folder (%s), and XDG_PICTURES_DIR names no "
                 "other folder\n",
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
