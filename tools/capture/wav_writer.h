// WAV output: 16-bit stereo PCM at WavSampleRate, the rate the demo's sound is
// mixed at. A file whose sizes fit the 32-bit fields of a RIFF header gets the
// plain 44-byte header; a longer one (more than about 24,347 s of sound) is an
// RF64 file, whose ds64 chunk holds the sizes in 64 bits, as EBU Tech 3306 lays
// it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sound_layer.h"
#include "unfinished_file.h"

constexpr std::uint32_t WavSampleRate = SoundMixRate;
constexpr std::uint64_t WavBytesPerFrame = 4;  // a stereo frame of two 16-bit samples

// The plain header, and the wide one with room for the 64-bit sizes: 36 more
// bytes, a JUNK chunk while the sizes fit 32 bits, the ds64 chunk when not.
constexpr std::size_t WavPlainHeaderBytes = 44;
constexpr std::size_t WavWideHeaderBytes = 80;

// Whether a file of `frames` stereo frames can have the plain header.
bool WavFitsPlainHeader(std::uint64_t frames);

// The header of a file holding `frames` stereo frames: the plain one, or with
// `wide` the wide one, which says RIFF while its sizes fit 32 bits and RF64 with
// the sizes in its ds64 chunk once they do not.
std::vector<std::uint8_t> WavHeader(std::uint64_t frames, bool wide);

struct WavWriter {
  std::FILE* file = nullptr;
  std::string path;
  bool wide = false;         // the header has room for the 64-bit sizes
  std::uint64_t frames = 0;  // stereo sample frames handed over so far
  int error = 0;             // errno of the first failure, 0 while there is none
};

// Opens `path` for `plannedFrames` frames (the wide header when they do not fit
// the plain one) and writes a header saying 0 frames, which WavClose fills in.
bool WavOpen(WavWriter& wav, const char* path, std::uint64_t plannedFrames);
// Appends `frames` interleaved stereo frames.
bool WavWrite(WavWriter& wav, const std::int16_t* samples, std::size_t frames);

// How WavClose left the file.
struct WavEnd {
  bool complete = false;                          // every frame handed over is in the file, and the header says so
  Unfinished unfinished = Unfinished::Untouched;  // when not complete
  std::uint64_t framesKept = 0;                   // when Shortened: the frames the header now gives
};

// Fills in the header's sizes and closes the file. When not every frame reached
// it, the file is cut to the whole frames that did and its header says that many;
// a file that cannot be mended so is removed.
WavEnd WavClose(WavWriter& wav);
