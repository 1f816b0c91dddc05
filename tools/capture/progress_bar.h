// A one-line progress bar on standard error: frames done, speed against real
// time, and the time left.
#pragma once

#include <chrono>
#include <cstdint>

struct ProgressBar {
  std::int64_t total = 0;
  double fps = 0.0;  // frames per second of the clip, for the speed against real time
  std::chrono::steady_clock::time_point start{};
  std::chrono::steady_clock::time_point lastDrawn{};
};

void ProgressBegin(ProgressBar& bar, std::int64_t totalFrames, double fps);
// Redraws the bar after `done` frames, at most ten times a second (and always at the end).
void ProgressUpdate(ProgressBar& bar, std::int64_t done);
// Ends the bar's line.
void ProgressEnd(ProgressBar& bar);
