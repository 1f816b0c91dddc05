// The focus blur: a horizontal box filter over each row of the picture.
#pragma once

#include "common/demo_types.h"

// Writes every pixel of the ScreenWidth x ScreenHeight `frameBuffer` from `source`
// (a distinct buffer of the same size) averaged over a window of 2 x radius pixels:
// radius - 1 to the left of each pixel, the pixel, and radius to the right;
// positions past either end of the row read the row's end pixel. Each of the four
// bytes is summed separately and scaled by the reciprocal 65536 / (2 x radius),
// truncated, so the result can be slightly darker than the true average. Radius
// below 1 copies. Rows never mix and nothing outside a row is read.
void FocusBlur(int radius, const Pixel32* source, Pixel32* frameBuffer);
