// paint-pictures: paints the demo's background and camera frames and writes
// them as baseline JPEGs; with "preview", writes PNGs of the composed screen
// from those files.
//
//   paint-pictures write DIR             tausta.jpg and runkNNN.jpg, one per camera frame, into DIR
//   paint-pictures preview DIR OUTDIR    previews of the pictures in DIR into OUTDIR
#include <cstdio>
#include <cstring>
#include <string>

#include "background_painting.h"
#include "camera_painting.h"
#include "picture_files.h"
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

int Usage() {
  std::fprintf(stderr,
               "usage: paint-pictures write DIR\n"
               "       paint-pictures preview DIR OUTDIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "write") == 0) return WritePictures(argv[2]) ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "preview") == 0) return WriteScreenPreviews(argv[2], argv[3]) ? 0 : 1;
  return Usage();
}
