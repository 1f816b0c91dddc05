// The looping animation in its fixed window at the lower left of the picture.
#pragma once

#include "common/demo_types.h"

// The window: columns 0 to 176, rows 331 to 468 of the 640 x 480 canvas.
constexpr int AnimWindowLeft = 0;
constexpr int AnimWindowTop = 331;

// Copies AnimBank frame `frame` (0 to 133) opaquely over the animation window of
// `frameBuffer`, all 32 bits of each pixel, the frame's first row at the top.
void DrawAnimFrame(int frame, Pixel32* frameBuffer);
