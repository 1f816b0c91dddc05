// Measures of rendered music, interleaved stereo floats at a given rate: levels,
// the stereo image and the balance of the spectrum.
#pragma once

#include <cstddef>

struct SoundMeasures {
  double Rms = 0.0;            // both channels, 1.0 = full scale
  double Peak = 0.0;           // largest magnitude
  double SideToMid = 0.0;      // RMS of (L - R) / 2 over RMS of (L + R) / 2
  double Correlation = 0.0;    // of left and right, 1 = mono
  double Centroid = 0.0;       // Hz, of the power spectrum of the mid
  double PresenceShare = 0.0;  // power of 1 to 4 kHz over all power, of the mid
};

// Measures `frames` stereo frames. The spectral measures need at least 4096 frames.
SoundMeasures MeasureSound(const float* stereo, std::size_t frames, int rate);

double ToDecibels(double ratio);       // of an amplitude ratio
double PowerToDecibels(double ratio);  // of a power ratio
