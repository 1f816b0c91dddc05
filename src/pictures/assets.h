// The pictures the scene draws from, loaded once at start-up.
#pragma once

#include "common/demo_types.h"

constexpr int AnimFrameCount = 134;
constexpr int AnimFrameWidth = 177;
constexpr int AnimFrameHeight = 138;
constexpr int AnimFramePixels = AnimFrameWidth * AnimFrameHeight;

struct PictureSet {
  Pixel32* AnimBank[AnimFrameCount] = {};  // entry n - 1 holds data/runkNNN.jpg, n = 1..134
  Pixel32* Background = nullptr;           // data/tausta.jpg, 640 x 480
};

extern PictureSet Pictures;

// Builds the font, then reads the 134 animation frames and the background.
void LoadAssets();
