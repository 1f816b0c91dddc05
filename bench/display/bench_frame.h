// What the display benchmarks convert: one frame of random pixels, and the SDL
// pixel format of each depth the screen takes.
#pragma once

#include <SDL.h>

#include <random>
#include <vector>

#include "common/demo_types.h"

// A frame of random 0x00RRGGBB pixels, the same in every run.
inline const std::vector<Pixel32>& BenchFrame() {
  static const std::vector<Pixel32> frame = [] {
    std::mt19937 random(7);
    std::vector<Pixel32> f(FrameBufferPixels);
    for (Pixel32& p : f) p = random() & 0x00FFFFFF;
    return f;
  }();
  return frame;
}

// The SDL pixel format that holds the screen's layout at `bits` per pixel.
inline Uint32 SdlFormatOfDepth(int bits) {
  switch (bits) {
    case 32:
      return SDL_PIXELFORMAT_XRGB8888;
    case 24:
      return SDL_PIXELFORMAT_RGB24;
    case 16:
      return SDL_PIXELFORMAT_RGB565;
    default:
      return SDL_PIXELFORMAT_XRGB1555;
  }
}
