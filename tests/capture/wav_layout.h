// What a WAV reader finds in a file's header, walking its chunks as a reader
// does: for checking the headers demo-capture writes, and that no file left
// behind claims more sound than it holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavLayout {
  std::string form;              // "RIFF" or "RF64"; empty when no WAV header was found
  std::uint32_t riffSize32 = 0;  // the 32-bit size fields as written
  std::uint32_t dataSize32 = 0;
  std::uint64_t riffSize = 0;  // the sizes a reader takes: from the ds64 chunk in an RF64 file
  std::uint64_t dataBytes = 0;
  std::uint64_t sampleCount = 0;  // the ds64 chunk's, per channel; 0 in a RIFF file
  std::uint64_t dataOffset = 0;   // where the samples start
  int format = 0, channels = 0, rate = 0, bits = 0;
};

// Reads the header from `bytes`, which need hold no more than the header.
WavLayout ReadWavLayout(const std::vector<std::uint8_t>& bytes);
