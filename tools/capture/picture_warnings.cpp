#include "picture_warnings.h"

#include <cstdio>

#include "pictures/assets.h"

namespace {

void WarnNotLoaded(const char* fileName) {
  std::fprintf(stderr, "demo-capture: warning: %s could not be loaded; it shows black\n", fileName);
}

}  // namespace

void LoadPicturesWithWarnings() {
  LoadAssets();
  for (int n = 1; n <= AnimFrameCount; ++n) {
    if (Pictures.AnimLoaded[n - 1]) continue;
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    WarnNotLoaded(name);
  }
  if (!Pictures.BackgroundLoaded) WarnNotLoaded(BackgroundFileName);
}
