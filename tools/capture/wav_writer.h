// WAV output: 16-bit stereo PCM at 44100 Hz.
#pragma once

#include <cstdint>
#include <cstdio>

struct WavWriter {
  std::FILE* file = nullptr;
  std::uint32_t frames = 0;  // stereo sample frames written so far
};

// Opens `path` and writes a header whose sizes are filled in by WavClose.
bool WavOpen(WavWriter& wav, const char* path);
// Appends `frames` interleaved stereo frames.
bool WavWrite(WavWriter& wav, const std::int16_t* samples, std::size_t frames);
// Fills in the sizes and closes the file; false when anything failed on the way.
bool WavClose(WavWriter& wav);
