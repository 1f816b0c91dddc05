/*
 * Copies one animation bank frame, row by row, into its window of the frame buffer.
 */
#include "scene/anim_overlay.h"

#include <cstring>

#include "pictures/assets.h"

void DrawAnimFrame(int frame, Pixel32* frameBuffer) {
  const Pixel32* source = Pictures.AnimBank[frame];
  Pixel32* target = frameBuffer + AnimWindowTop * ScreenWidth + AnimWindowLeft;
  for (int row = 0; row < AnimFrameHeight; ++row) {
    std::memcpy(target, source, AnimFrameWidth * sizeof(Pixel32));
    source += AnimFrameWidth;
    // Buffer rows lie ScreenWidth apart.
    target += ScreenWidth;
  }
}
