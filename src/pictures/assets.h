// The pictures the scene draws from, loaded once at start-up.
#pragma once

#include "common/demo_types.h"

constexpr int AnimFrameCount = 134;
constexpr int AnimFrameWidth = 177;
constexpr int AnimFrameHeight = 138;
constexpr int AnimFramePixels = AnimFrameWidth * AnimFrameHeight;

// What the scene draws from: read-only once loaded. LoadAssets points these at
// the pictures it owns; tests and benchmarks may point them at their own.
struct PictureSet {
  const Pixel32* AnimBank[AnimFrameCount] = {};  // entry n - 1 holds AnimFrameFileName(n)
  const Pixel32* Background = nullptr;           // BackgroundFileName, ScreenWidth x ScreenHeight
  // Whether each picture came from its file at the last LoadAssets (false: it is
  // black). The demo itself does not look at these; tools warn with them.
  bool AnimLoaded[AnimFrameCount] = {};
  bool BackgroundLoaded = false;
};

extern PictureSet Pictures;

constexpr const char* BackgroundFileName = "data/tausta.jpg";
// "data/runk001.jpg" and on: the frame's number with at least three digits.
constexpr int AnimFrameFileNameSize = 24;
// The file name of animation frame `number` (1 to AnimFrameCount), which goes to
// AnimBank[number - 1].
void AnimFrameFileName(int number, char (&name)[AnimFrameFileNameSize]);

// Builds the font, then reads the AnimFrameCount animation frames and the
// background, in that order, each into a buffer allocated just before its file
// is read. A missing or refused file leaves its picture black, silently;
// AnimLoaded and BackgroundLoaded record which pictures loaded. The buffers are
// allocated once and kept until the process ends. False as soon as memory for a
// picture runs out (the pictures after it are not read): the caller decides how
// the program tells it (the demo says NotEnoughMemoryText in its message box).
bool LoadAssets();

constexpr const char* NotEnoughMemoryText = "Not enough memory for the pictures";
