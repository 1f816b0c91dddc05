// The ways of turning blue-green-red bytes into Pixel32 (the pattern of
// common/vector_paths.h). They give the same pixels; ConvertBgrToPixel32 takes
// the fastest that the processor supports. Tests and benchmarks name them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

enum class BgrPath {
  Plain,  // portable C++, one pixel at a time
  Ssse3,  // four pixels per byte shuffle
};
// Every path, slowest first.
constexpr BgrPath BgrPaths[] = {BgrPath::Plain, BgrPath::Ssse3};

// Whether the processor running the program can take `path`.
bool BgrPathAvailable(BgrPath path);
// The fastest available path (chosen once).
BgrPath BgrBestPath();
const char* BgrPathName(BgrPath path);

// ConvertBgrToPixel32 through the given path, which must be available.
void ConvertBgrToPixel32With(BgrPath path, const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);

// Each path's conversion, for ConvertBgrToPixel32With.
void ConvertBgrToPixel32Plain(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);
#if DEMO_VECTOR_X86
void ConvertBgrToPixel32Ssse3(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);
#endif
