// What the scene shows at a given DemoTime: three quantities derived from the time
// alone, with the demo's fixed constants.
#pragma once

#include <cstdint>

constexpr int NoAnimFrame = -1;
constexpr int NoChatPage = -1;

// The background's blur radius: (10 - 0.002 t) cubed, truncated; 0 (sharp) once
// the cube is below 1, which holds from 4501 ms on. 1000 at t = 0.
int BlurRadiusAt(std::uint32_t demoTime);
// The animation frame (0 to AnimFrameCount - 1), one every 1650 ms from 8250 ms
// on, looping; NoAnimFrame before.
int AnimFrameAt(std::uint32_t demoTime);
// The chat page (0 and up, without limit), one every 1800 ms from 7200 ms on;
// NoChatPage before.
int ChatPageAt(std::uint32_t demoTime);
