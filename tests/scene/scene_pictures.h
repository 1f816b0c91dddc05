// Made-up pictures for the scene tests, put in place of the loaded ones.
#pragma once

#include <vector>

#include "common/demo_types.h"
#include "pictures/assets.h"

// Fills the PictureSet with distinct patterns: frame n's pixel i is
// 0x00NN0000 + i (n in the red byte), the background a gradient. Owns the buffers.
struct ScenePictures {
  ScenePictures();
  ~ScenePictures();
  std::vector<std::vector<Pixel32>> Frames;
  std::vector<Pixel32> Background;
  PictureSet Saved;
};

inline Pixel32 FramePixel(int frame, int index) {
  return (static_cast<Pixel32>(frame) << 16) + static_cast<Pixel32>(index);
}
