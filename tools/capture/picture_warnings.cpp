/*
 * Loads the demo's pictures and names on standard error each one that did not load; only a failed
 * LoadAssets stops the capture.
 */
#include "picture_warnings.h"

#include <cstdio>

#include "pictures/assets.h"
#include "tool_name.h"

namespace {

void WarnNotLoaded(const char* fileName) {
  std::fprintf(stderr, "%s: warning: %s could not be loaded; it shows black\n", ToolName(), fileName);
}

}  // namespace

bool LoadPicturesWithWarnings() {
  if (!LoadAssets()) {
    std::fprintf(stderr, "%s: %s\n", ToolName(), NotEnoughMemoryText);
    return false;
  }
  // Animation frames are numbered from 1 while their loaded flags are indexed from 0.
  for (int n = 1; n <= AnimFrameCount; ++n) {
    if (Pictures.AnimLoaded[n - 1]) continue;
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    WarnNotLoaded(name);
  }
  if (!Pictures.BackgroundLoaded) WarnNotLoaded(BackgroundFileName);
  return true;
}
