/*
 * Builds a distinct pattern for each animation frame and a gradient background, points the global
 * picture set at them, and puts the saved set back on destruction.
 */
#include "scene_pictures.h"

// Saved is declared after Frames and Background, so it copies Pictures before the body changes it.
ScenePictures::ScenePictures() : Frames(AnimFrameCount), Background(FrameBufferPixels), Saved(Pictures) {
  for (int frame = 0; frame < AnimFrameCount; ++frame) {
    Frames[frame].resize(AnimFramePixels);
    for (int i = 0; i < AnimFramePixels; ++i) Frames[frame][i] = FramePixel(frame, i);
    Pictures.AnimBank[frame] = Frames[frame].data();
  }
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      Background[y * ScreenWidth + x] =
          static_cast<Pixel32>((x * 255 / 639) << 16 | (y * 255 / 479) << 8 | ((x ^ y) & 0xFF));
    }
  }
  Pictures.Background = Background.data();
}

ScenePictures::~ScenePictures() { Pictures = Saved; }
