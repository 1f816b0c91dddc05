// The ways of turning blue-green-red bytes into Pixel32 (the pattern of
// common/vector_paths.h). They give the same pixels; ConvertBgrToPixel32 takes
// the fastest that the processor supports. Tests and benchmarks name them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

// The conversion's paths, slowest first:
//   Plain  portable C++, one pixel at a time
//   Ssse3  four pixels per byte shuffle
constexpr VectorPath BgrPaths[] = {VectorPath::Plain, VectorPath::Ssse3};
// The fastest available one (chosen once).
VectorPath BgrBestPath();

// ConvertBgrToPixel32 through the given path, which must be available.
void ConvertBgrToPixel32With(VectorPath path, const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);

// Each path's conversion, for ConvertBgrToPixel32With.
void ConvertBgrToPixel32Plain(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);
#if DEMO_VECTOR_SSE
void ConvertBgrToPixel32Ssse3(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);
#endif
