// The scene: everything the viewer sees, as a function of DemoTime alone.
#pragma once

#include <cstdint>

#include "common/demo_types.h"

// Draws the whole frame for `demoTime` into `frameBuffer`, ScreenWidth x
// ScreenHeight.
void ComposeFrame(std::uint32_t demoTime, Pixel32* frameBuffer);
