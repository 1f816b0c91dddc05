// The ways ConvertFrame can do its work (the pattern of common/vector_paths.h).
// They give the same bytes; ConvertFrame takes the fastest one the processor
// runs. Tests and benchmarks name them.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

// The conversion's paths, slowest first:
//   Plain  portable C++
//   Sse2   the x86-64 baseline
//   Ssse3  byte shuffles for the 24-bit layout; the rest as Sse2
//   Avx2   wider words for the 15- and 16-bit layouts at scale 1; the rest as Ssse3
constexpr VectorPath ConvertPaths[] = {VectorPath::Plain, VectorPath::Sse2, VectorPath::Ssse3, VectorPath::Avx2};
// The fastest available one (chosen once).
VectorPath ConvertBestPath();

// ConvertFrame through `path`, one of ConvertPaths, which must be available.
void ConvertFrameWith(VectorPath path, const Pixel32* frameBuffer, int width, int height, std::uint8_t* surface,
                      int pitch, int bitsPerPixel, int doubling);
