// The ways the focus blur can run (the pattern of common/vector_paths.h). They
// all give the same bytes; FocusBlur takes the fastest that the processor
// supports. Tests and benchmarks name them.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

// The blur's paths, slowest first:
//   Plain  portable C++: one row at a time, the four byte lanes taken apart by shifts and masks
//   Sse2   the x86-64 baseline: four rows at once
//   Avx2   eight rows at once
constexpr VectorPath BlurPaths[] = {VectorPath::Plain, VectorPath::Sse2, VectorPath::Avx2};
// The fastest available one (chosen once).
VectorPath BlurBestPath();

// FocusBlur through `path`, one of BlurPaths, which must be available.
void FocusBlurWith(VectorPath path, int radius, const Pixel32* source, Pixel32* frameBuffer);

// Past this radius the reciprocal 65536 / (2 x radius) is 0 and every pixel is 0.
constexpr int MaxBlurRadius = 32768;

inline std::int32_t BlurReciprocal(int radius) { return 65536 / (2 * radius); }

// Each path's blur, for FocusBlurWith: a radius from 1 to MaxBlurRadius and two
// distinct 640 x 480 buffers.
void FocusBlurPlain(int radius, const Pixel32* source, Pixel32* frameBuffer);
#if DEMO_VECTOR_SSE
void FocusBlurSse2(int radius, const Pixel32* source, Pixel32* frameBuffer);
#endif
#if DEMO_VECTOR_AVX2
void FocusBlurAvx2(int radius, const Pixel32* source, Pixel32* frameBuffer);
#endif
