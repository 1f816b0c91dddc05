// The screen of the late-night chat channel "Kuutamo": the header, the channel's
// column with its logo above the live camera, and the light panel that the chat
// page is written on.
#pragma once

#include "paint_canvas.h"

constexpr int BackgroundWidth = 640;
constexpr int BackgroundHeight = 480;

// Where the demo puts the camera's frames and the chat page on the screen.
constexpr int CameraLeft = 0;
constexpr int CameraTop = 331;
constexpr int ChatLeft = 180;
constexpr int ChatTop = 59;
constexpr int ChatBottom = 461;
constexpr int ChatRuleRight = 634;

// Paints the background; `camera` (the camera's first frame) is shown in the
// camera window until the animation starts, so that its start is seamless.
RgbImage PaintBackground(const RgbImage& camera);
