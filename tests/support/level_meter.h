// Sound levels of rendered interleaved stereo, for the music and sound layer tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

struct Levels {
  double Rms = 0.0;      // over both channels, 1.0 = full scale
  double Peak = 0.0;     // largest magnitude
  double SideRms = 0.0;  // of (left - right) / 2: zero for a mono mix
};

inline Levels MeasureLevels(const float* stereo, std::size_t frames) {
  double sum = 0.0, side = 0.0, peak = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double l = stereo[2 * i], r = stereo[2 * i + 1];
    sum += l * l + r * r;
    side += (l - r) * (l - r) / 4.0;
    peak = std::fmax(peak, std::fmax(std::fabs(l), std::fabs(r)));
  }
  Levels levels;
  if (frames == 0) return levels;
  levels.Rms = std::sqrt(sum / (2.0 * static_cast<double>(frames)));
  levels.SideRms = std::sqrt(side / static_cast<double>(frames));
  levels.Peak = peak;
  return levels;
}

inline double Decibels(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -400.0; }
