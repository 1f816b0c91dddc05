#include "picture_warnings.h"

#include <cstdio>

#include "pictures/assets.h"

namespace {

void WarnNotLoaded(const char* fileName) {
  std::fprintf(stderr, "demo-capture: warning: %s could not be loaded; it shows black\n", fileName);
}

}  // namespace

bool LoadPicturesWithWarnings() {
  if (!LoadAssets()) {
    std::fprintf(stderr, "demo-capture: %s\n", NotEnoughMemoryText);
    return false;
  }
  for (int n = 1; n <= AnimFrameCount; ++n) {
    if (Pictures.AnimLoaded[n - 1]) continue;
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    WarnNotLoaded(name);
  }
  if (!Pictures.BackgroundLoaded) WarnNotLoaded(BackgroundFileName);
  return true;
}
