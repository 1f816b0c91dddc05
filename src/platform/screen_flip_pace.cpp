#include "platform/screen_flip_pace.h"

#include <thread>

namespace {

// Refreshes per second when the display does not say.
constexpr int AssumedRefreshRate = 60;
// A flip that comes back less than this part of a refresh early is taken as in
// step with the display: its timing jitters a little, the refresh rate it
// reports is rounded to whole hertz, and SDL, where it stands in for a missing
// vsync itself, waits whole milliseconds (16 for 60 Hz).
constexpr int FlipSlackPerRefresh = 10;

}  // namespace

FlipPace FlipPaceOf(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  int rate = AssumedRefreshRate;
  if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
  FlipPace pace;
  pace.refreshPeriod = std::chrono::duration_cast<FlipClock::duration>(std::chrono::duration<double>(1.0 / rate));
  return pace;
}

void PaceFlip(FlipPace& pace) {
#ifdef __EMSCRIPTEN__
  (void)pace;
  return;
#endif
  const FlipClock::time_point now = FlipClock::now();
  const FlipClock::time_point due = pace.lastFlip + pace.refreshPeriod;
  const FlipClock::duration slack = pace.refreshPeriod / FlipSlackPerRefresh;
  if (pace.lastFlip != FlipClock::time_point{} && now + slack < due) {
    std::this_thread::sleep_until(due);
    pace.lastFlip = due;
  } else {
    pace.lastFlip = now;
  }
}
