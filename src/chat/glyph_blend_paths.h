// The ways of blending glyph cells (the pattern of common/vector_paths.h). They
// give the same bytes; BlendGlyphRow and BlendGlyphRows take the fastest that
// the processor supports. Tests and benchmarks name them.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "common/vector_paths.h"

enum class GlyphBlendPath {
  Plain,  // portable C++, one byte of one pixel at a time
  Sse2,   // the x86-64 baseline: four pixels at a time on 16-bit lanes
};
// Every path, slowest first.
constexpr GlyphBlendPath GlyphBlendPaths[] = {GlyphBlendPath::Plain, GlyphBlendPath::Sse2};

// Whether the processor running the program can take `path`.
bool GlyphBlendPathAvailable(GlyphBlendPath path);
// The fastest available path (chosen once).
GlyphBlendPath GlyphBlendBestPath();
const char* GlyphBlendPathName(GlyphBlendPath path);

// BlendGlyphRow and BlendGlyphRows through the given path, which must be
// available. Any path may read (and write back unchanged) BlendRowOverrun pixels
// past each row of BlendGlyphRowsWith.
void BlendGlyphRowWith(GlyphBlendPath path, const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
void BlendGlyphRowsWith(GlyphBlendPath path, const std::uint8_t* coverage, int coverageStride, Pixel32* pixels,
                        int pixelStride, int width, int rows, Pixel32 colour);

// Each path's functions, for the entries above.
void BlendGlyphRowPlain(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
void BlendGlyphRowsPlain(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride,
                         int width, int rows, Pixel32 colour);
#if DEMO_VECTOR_X86
void BlendGlyphRowSse2(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
void BlendGlyphRowsSse2(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride,
                        int width, int rows, Pixel32 colour);
#endif
