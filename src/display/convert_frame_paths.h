// The ways ConvertFrame can do its work (the pattern of common/vector_paths.h).
// They give the same bytes; ConvertFrame takes the fastest one the processor
// runs. Tests and benchmarks name them.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

enum class ConvertPath {
  Plain,  // portable C++
  Sse2,   // the x86-64 baseline
  Ssse3,  // byte shuffles for the 24-bit layout; the rest as Sse2
  Avx2,   // wider words for the 15- and 16-bit layouts at scale 1; the rest as Ssse3
};
// Every path, slowest first.
constexpr ConvertPath ConvertPaths[] = {ConvertPath::Plain, ConvertPath::Sse2, ConvertPath::Ssse3, ConvertPath::Avx2};

// Whether the processor running the program can take `path`.
bool ConvertPathAvailable(ConvertPath path);
// The fastest available path (chosen once).
ConvertPath ConvertBestPath();
const char* ConvertPathName(ConvertPath path);

// ConvertFrame through the given path, which must be available.
void ConvertFrameWith(ConvertPath path, const Pixel32* source, int width, int height, std::uint8_t* surface, int pitch,
                      int bitsPerPixel, int doubling);
