/*
 * Blurs each row with a sliding box sum: out-of-range radii are settled before any path runs, and
 * the rest go to the plain, SSE2 or AVX2 function. The plain version starts four per-byte sums at
 * the window of column -1, then slides them one column a step.
 */
#include "scene/focus_blur.h"

#include <cstring>

#include "scene/focus_blur_paths.h"

void FocusBlurPlain(int radius, const Pixel32* source, Pixel32* frameBuffer) {
  // Fixed-point reciprocal: with radius 4, k is 8192, and eight bytes of 255 sum to 2040, giving
  // 2040 x 8192 >> 16 = 255.
  const std::int32_t k = BlurReciprocal(radius);
  // Radii wider than the row read only ScreenWidth pixels here; the rest of the window is added as
  // copies of the last pixel.
  const int inRow = radius < ScreenWidth ? radius : ScreenWidth;  // positions 0 .. radius - 1 inside the row
  for (int y = 0; y < ScreenHeight; ++y) {
    const Pixel32* row = source + y * ScreenWidth;
    Pixel32* out = frameBuffer + y * ScreenWidth;
    const Pixel32 first = row[0];
    const Pixel32 last = row[ScreenWidth - 1];

    // The window of column -1: radius copies of the first pixel, then positions
    // 0 to radius - 1, those past the row's end reading its last pixel.
    std::int32_t sum[4];
    for (int lane = 0; lane < 4; ++lane) {
      const int shift = 8 * lane;
      std::int32_t s = radius * static_cast<std::int32_t>((first >> shift) & 0xFF);
      for (int i = 0; i < inRow; ++i) s += static_cast<std::int32_t>((row[i] >> shift) & 0xFF);
      s += (radius - inRow) * static_cast<std::int32_t>((last >> shift) & 0xFF);
      sum[lane] = s;
    }

    for (int x = 0; x < ScreenWidth; ++x) {
      // Moving to column x adds position x + radius and drops x - radius, each clamped to the
      // row's end pixel.
      const int leaving = x - radius;
      const int entering = x + radius;
      const Pixel32 left = leaving < 0 ? first : row[leaving];
      const Pixel32 right = entering >= ScreenWidth ? last : row[entering];
      Pixel32 pixel = 0;
      for (int lane = 0; lane < 4; ++lane) {
        const int shift = 8 * lane;
        sum[lane] +=
            static_cast<std::int32_t>((right >> shift) & 0xFF) - static_cast<std::int32_t>((left >> shift) & 0xFF);
        pixel |= static_cast<Pixel32>((sum[lane] * k) >> 16) << shift;
      }
      out[x] = pixel;
    }
  }
}

namespace {

using BlurFunction = void (*)(int radius, const Pixel32* source, Pixel32* frameBuffer);

BlurFunction FunctionOf(VectorPath path) {
  switch (path) {
#if DEMO_VECTOR_SSE
    case VectorPath::Sse2:
      return FocusBlurSse2;
#endif
#if DEMO_VECTOR_AVX2
    case VectorPath::Avx2:
      return FocusBlurAvx2;
#endif
    // Paths not compiled in fall back to the plain loop.
    default:
      return FocusBlurPlain;
  }
}

}  // namespace

VectorPath BlurBestPath() {
  static const VectorPath best = FastestAvailablePath(BlurPaths);
  return best;
}

void FocusBlurWith(VectorPath path, int radius, const Pixel32* source, Pixel32* frameBuffer) {
  if (radius < 1) {
    std::memcpy(frameBuffer, source, FrameBufferBytes);
    return;
  }
  // Radii past MaxBlurRadius give an all-zero frame.
  if (radius > MaxBlurRadius) {
    std::memset(frameBuffer, 0, FrameBufferBytes);
    return;
  }
  FunctionOf(path)(radius, source, frameBuffer);
}

void FocusBlur(int radius, const Pixel32* source, Pixel32* frameBuffer) {
  FocusBlurWith(BlurBestPath(), radius, source, frameBuffer);
}
