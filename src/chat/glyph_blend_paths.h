// The ways of blending glyph cells (the pattern of common/vector_paths.h). They
// give the same bytes; BlendGlyphRow and BlendGlyphRows take the fastest that
// the processor supports. Tests and benchmarks name them.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

// The blend's paths, slowest first:
//   Plain  portable C++, one byte of one pixel at a time
//   Sse2   the x86-64 baseline: four pixels at a time on 16-bit lanes
constexpr VectorPath GlyphBlendPaths[] = {VectorPath::Plain, VectorPath::Sse2};
// The fastest available one (chosen once).
VectorPath GlyphBlendBestPath();

// BlendGlyphRow and BlendGlyphRows through the given path, which must be
// available. Any path may read (and write back unchanged) BlendRowOverrun pixels
// past each row of BlendGlyphRowsWith.
void BlendGlyphRowWith(VectorPath path, const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
void BlendGlyphRowsWith(VectorPath path, const std::uint8_t* coverage, int coverageStride, Pixel32* pixels,
                        int pixelStride, int width, int rows, Pixel32 colour);

// Each path's functions, for the entries above.
void BlendGlyphRowPlain(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
void BlendGlyphRowsPlain(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width,
                         int rows, Pixel32 colour);
#if DEMO_VECTOR_SSE
void BlendGlyphRowSse2(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
void BlendGlyphRowsSse2(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width,
                        int rows, Pixel32 colour);
#endif
