// paint-pictures: paints the demo's background and camera frames and writes
// them as baseline JPEGs; with "preview", writes PNGs of the composed screen
// from those files; with "icon", paints the program's icon.
//
//   paint-pictures write DIR             tausta.jpg and runkNNN.jpg, one per camera frame, into DIR
//   paint-pictures preview DIR OUTDIR    previews of the pictures in DIR into OUTDIR
//   paint-pictures icon SIZE OUT.png     the icon, SIZE pixels square, with transparent corners
#include <cstdio>
#include <cstring>
#include <string>

#include "background_painting.h"
#include "camera_painting.h"
#include "icon_painting.h"
#include "picture_files.h"
#include "platform/png_writer.h"
#include "screen_preview.h"

namespace {

constexpr int Quality = 90;

bool WritePictures(const std::string& dir) {
  for (int index = 0; index < CameraFrameCount; ++index) {
    char name[32];
    std::snprintf(name, sizeof name, "/runk%03d.jpg", index + 1);
    if (!WriteJpegFile(dir + name, PaintCameraFrame(index), Quality)) return false;
  }
  return WriteJpegFile(dir + "/tausta.jpg", PaintBackground(PaintCameraFrame(0)), Quality);
}

// A whole number of pixels from IconMinSize to IconMaxSize, in decimal digits only.
bool ParseIconSize(const char* text, int* size) {
  if (*text == '\0') return false;
  int value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > IconMaxSize) return false;
  }
  if (value < IconMinSize) return false;
  *size = value;
  return true;
}

int WriteIcon(const char* sizeText, const std::string& path) {
  int size = 0;
  if (!ParseIconSize(sizeText, &size)) {
    std::fprintf(stderr, "paint-pictures icon: SIZE must be a whole number from %d to %d, not \"%s\"\n", IconMinSize,
                 IconMaxSize, sizeText);
    return 2;
  }
  const RgbaImage icon = PaintIcon(size);
  std::string why;
  if (!WriteRgbaPng(path, icon.bytes.data(), icon.size, icon.size, &why)) {
    std::fprintf(stderr, "paint-pictures: cannot write %s: %s\n", path.c_str(), why.c_str());
    return 1;
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: paint-pictures write DIR\n"
               "       paint-pictures preview DIR OUTDIR\n"
               "       paint-pictures icon SIZE OUT.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "write") == 0) return WritePictures(argv[2]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "preview") == 0) return WriteScreenPreviews(argv[2], argv[3]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "icon") == 0) return WriteIcon(argv[2], argv[3]);
  return Usage();
}
