// The looping animation in its fixed window at the lower left of the picture.
#pragma once

#include "common/demo_types.h"

// The window's top-left corner in the frame buffer; the window is an animation frame's
// size (AnimFrameWidth x AnimFrameHeight).
constexpr int AnimWindowLeft = 0;
constexpr int AnimWindowTop = 331;

// Copies AnimBank frame `frame` (0 to AnimFrameCount - 1) opaquely over the
// animation window of `frameBuffer`, all 32 bits of each pixel, the frame's first
// row at the top.
void DrawAnimFrame(int frame, Pixel32* frameBuffer);
