/*
 * Turns the demo time in milliseconds into the blur radius, the animation frame and the chat page,
 * each computed from the time alone with no shared state.
 */
#include "scene/timeline.h"

#include "pictures/assets.h"

namespace {
constexpr std::uint32_t AnimFrameMs = 1650;
constexpr std::uint32_t AnimDelaySteps = 5;
constexpr auto AnimLoopFrames = static_cast<std::uint32_t>(AnimFrameCount);  // every frame of the bank
constexpr std::uint32_t ChatPageMs = 1800;
constexpr std::uint32_t ChatDelaySteps = 4;
}  // namespace

int BlurRadiusAt(std::uint32_t demoTime) {
  // Double precision throughout, the product rounded before the subtraction.
  const double x = 10.0 - static_cast<double>(demoTime) * 0.002;
  const double cube = (x * x) * x;
  // Past 5000 ms x is negative and so is its cube, which this check also turns into 0; at 2000 ms
  // x = 6 and the radius is 216.
  if (cube < 1.0) return 0;
  return static_cast<int>(cube);
}

int AnimFrameAt(std::uint32_t demoTime) {
  const std::uint32_t q = demoTime / AnimFrameMs;
  if (q < AnimDelaySteps) return NoAnimFrame;
  return static_cast<int>((q - AnimDelaySteps) % AnimLoopFrames);
}

int ChatPageAt(std::uint32_t demoTime) {
  const std::uint32_t p = demoTime / ChatPageMs;
  if (p < ChatDelaySteps) return NoChatPage;
  return static_cast<int>(p - ChatDelaySteps);
}
