// The live camera of the chat channel: a lakeside town watched from across the
// water, in a time-lapse that runs from evening twilight through the night to
// dawn and back to the same twilight, so the last frame leads into the first
// as smoothly as any frame into the next.
#pragma once

#include "paint_canvas.h"
#include "pictures/assets.h"

constexpr int CameraWidth = AnimFrameWidth;
constexpr int CameraHeight = AnimFrameHeight;
constexpr int CameraFrameCount = AnimFrameCount;

// Paints frame `index` (0 for the first file, CameraFrameCount - 1 for the last).
RgbImage PaintCameraFrame(int index);
