// The pace of the screen's flips. Presenting is meant to wait for the display's
// refresh, but not every renderer can (software renderers, some drivers, remote
// desktops). Where a flip comes back sooner than one refresh after the one
// before, the flip itself waits out the rest of the refresh, so the demo never
// draws frames nobody can see. What a frame shows depends on the demo's clock
// alone, never on this pace.
#pragma once

#include <SDL.h>

#include <chrono>

using FlipClock = std::chrono::steady_clock;

struct FlipPace {
  FlipClock::duration refreshPeriod{};  // one refresh of the display
  FlipClock::time_point lastFlip{};     // when the last flip was done; none yet at the epoch
};

// The pace for flips of `window`: one refresh of the display it is on (60 a
// second when the display does not say), no flip yet.
FlipPace FlipPaceOf(SDL_Window* window);

// Called right after each flip: waits out the rest of the refresh when the flip
// came back early. Flips that are paced here follow each other exactly one
// refresh apart, so the pace does not drift with the sleep's own overshoot; any
// two flips are at least the refresh less a tenth of it apart. In a web page it
// never waits: the browser calls for each frame in step with the display.
void PaceFlip(FlipPace& pace);
