/*
 * Blends glyph coverage into pixels with portable code and sends the public entries to each path's
 * functions. Each VectorPath maps to a pair of functions, one for a single row and one for several
 * rows. Any path without its own pair here gets the plain pair. The default entries use the path
 * chosen on their first call.
 */
#include "chat/glyph_blend.h"

#include "chat/glyph_blend_paths.h"

void BlendGlyphRowPlain(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour) {
  for (int j = 0; j < count; ++j) {
    const std::uint32_t a = OpacityWord(coverage[j]);
    const std::uint32_t i = ~a;
    const std::uint32_t d = pixels[j];
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t ab = (a >> shift) & 0xFF;
      const std::uint32_t ib = (i >> shift) & 0xFF;
      const std::uint32_t tb = (colour >> shift) & 0xFF;
      const std::uint32_t db = (d >> shift) & 0xFF;
      // For example, coverage 2 gives opacity 170 and complement 85, so colour byte 51 over pixel
      // byte 200 gives 33 + 66 = 99.
      result |= (((ab * tb) >> 8) + ((ib * db) >> 8)) << shift;
    }
    pixels[j] = result;
  }
}

void BlendGlyphRowsPlain(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width,
                         int rows, Pixel32 colour) {
  // Goes row by row through the single-row blend, so the plain path reads nothing past a row's
  // end.
  for (int r = 0; r < rows; ++r)
    BlendGlyphRowPlain(coverage + r * coverageStride, pixels + r * pixelStride, width, colour);
}

namespace {

struct GlyphBlendFunctions {
  void (*row)(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);
  void (*rows)(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width, int rows,
               Pixel32 colour);
};

const GlyphBlendFunctions PlainFunctions = {BlendGlyphRowPlain, BlendGlyphRowsPlain};
#if DEMO_VECTOR_SSE
const GlyphBlendFunctions Sse2Functions = {BlendGlyphRowSse2, BlendGlyphRowsSse2};
#endif

// A path without its own functions here falls back to the plain pair, and so does Sse2 in a build
// without DEMO_VECTOR_SSE.
const GlyphBlendFunctions& FunctionsOf(VectorPath path) {
  switch (path) {
#if DEMO_VECTOR_SSE
    case VectorPath::Sse2:
      return Sse2Functions;
#endif
    default:
      return PlainFunctions;
  }
}

}  // namespace

VectorPath GlyphBlendBestPath() {
  // This is a function-local static, so the processor is queried on the first call only.
  static const VectorPath best = FastestAvailablePath(GlyphBlendPaths);
  return best;
}

void BlendGlyphRowWith(VectorPath path, const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour) {
  FunctionsOf(path).row(coverage, pixels, count, colour);
}

void BlendGlyphRowsWith(VectorPath path, const std::uint8_t* coverage, int coverageStride, Pixel32* pixels,
                        int pixelStride, int width, int rows, Pixel32 colour) {
  FunctionsOf(path).rows(coverage, coverageStride, pixels, pixelStride, width, rows, colour);
}

void BlendGlyphRow(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour) {
  BlendGlyphRowWith(GlyphBlendBestPath(), coverage, pixels, count, colour);
}

void BlendGlyphRows(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width,
                    int rows, Pixel32 colour) {
  BlendGlyphRowsWith(GlyphBlendBestPath(), coverage, coverageStride, pixels, pixelStride, width, rows, colour);
}
