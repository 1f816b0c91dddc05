// The scene: everything the viewer sees, as a function of DemoTime alone.
#pragma once

#include <cstdint>

#include "common/demo_types.h"

// Draws the whole frame for `demoTime` into the 640 x 480 `frameBuffer`.
void ComposeFrame(std::uint32_t demoTime, Pixel32* frameBuffer);
