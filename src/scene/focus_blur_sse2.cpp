// The focus blur with SSE2, four rows at a time: the same scheme as the AVX2 path
// (focus_blur_avx2.cpp), on 4 x 4 blocks of pixels.
#include "scene/focus_blur_paths.h"

#if DEMO_VECTOR_SSE

#include <emmintrin.h>

namespace {

constexpr int Lanes = 4;
// The largest start whose four pixels all lie in the row; with 640 columns, 636.
constexpr int LastLoad = ScreenWidth - Lanes;
static_assert(ScreenHeight % Lanes == 0, "the rows go four at a time");
static_assert(ScreenWidth % Lanes == 0, "each row is written four whole pixels a step");
static_assert(ScreenWidth / Lanes * 255 <= 0xFFFF, "StartingProducts sums a row's bytes in 16-bit lanes");

// Swaps rows and columns of a 4 x 4 block of 32-bit values, so that afterwards lane j of v[i]
// holds what lane i of v[j] held.
inline void Transpose4x4(__m128i v[4]) {
  const __m128i t0 = _mm_unpacklo_epi32(v[0], v[1]);
  const __m128i t1 = _mm_unpackhi_epi32(v[0], v[1]);
  const __m128i t2 = _mm_unpacklo_epi32(v[2], v[3]);
  const __m128i t3 = _mm_unpackhi_epi32(v[2], v[3]);
  v[0] = _mm_unpacklo_epi64(t0, t2);
  v[1] = _mm_unpackhi_epi64(t0, t2);
  v[2] = _mm_unpacklo_epi64(t1, t3);
  v[3] = _mm_unpackhi_epi64(t1, t3);
}

inline int ClampColumn(int x) { return x < 0 ? 0 : (x >= ScreenWidth ? ScreenWidth - 1 : x); }

// Pixels `start` to `start` + 3 of a row, clamped to the row's ends. Only the row is read.
inline __m128i LoadClamped(const Pixel32* row, int start) {
  // Near either end each column is clamped on its own: a start of -2 gives the first pixel three
  // times, then the second.
  if (start >= 0 && start <= LastLoad) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start));
  return _mm_setr_epi32(static_cast<int>(row[ClampColumn(start)]), static_cast<int>(row[ClampColumn(start + 1)]),
                        static_cast<int>(row[ClampColumn(start + 2)]), static_cast<int>(row[ClampColumn(start + 3)]));
}

// The sums of the four byte lanes over the window of column -1 (positions -radius
// to radius - 1, clamped to the row), times k.
inline void StartingProducts(const Pixel32* row, int radius, std::int32_t k, std::int32_t product[4]) {
  // Positions -radius to -1 clamp to column 0 and count as radius copies of the first pixel; of
  // positions 0 to radius - 1, only inRow lie in the row, and the other radius - inRow clamp to
  // the last pixel.
  const int inRow = radius < ScreenWidth ? radius : ScreenWidth;
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  __m128i blueRed = _mm_setzero_si128();  // 16-bit sums of at most ScreenWidth / Lanes bytes each
  __m128i greenTop = _mm_setzero_si128();
  int i = 0;
  for (; i + Lanes <= inRow; i += Lanes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    blueRed = _mm_add_epi16(blueRed, _mm_and_si128(v, lowBytes));
    greenTop = _mm_add_epi16(greenTop, _mm_srli_epi16(v, 8));
  }
  alignas(16) std::uint16_t br[8], gt[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(br), blueRed);
  _mm_store_si128(reinterpret_cast<__m128i*>(gt), greenTop);
  std::int64_t sum[4] = {0, 0, 0, 0};
  // Even 16-bit elements of blueRed summed byte 0 and odd ones byte 2, while greenTop's summed
  // bytes 1 and 3, so adding the four columns gives sum[lane] in byte order.
  for (int e = 0; e < 4; ++e) {
    sum[0] += br[2 * e];
    sum[2] += br[2 * e + 1];
    sum[1] += gt[2 * e];
    sum[3] += gt[2 * e + 1];
  }
  const Pixel32 first = row[0];
  const Pixel32 last = row[ScreenWidth - 1];
  for (int lane = 0; lane < 4; ++lane) {
    const int shift = 8 * lane;
    std::int64_t s = sum[lane];
    // The inRow % 4 pixels after the last whole group of four are added one byte at a time.
    for (int j = i; j < inRow; ++j) s += (row[j] >> shift) & 0xFF;
    s += static_cast<std::int64_t>(radius) * ((first >> shift) & 0xFF);
    s += static_cast<std::int64_t>(radius - inRow) * ((last >> shift) & 0xFF);
    // Scaling by k puts the window's average in the top 16 bits: radius 2, four bytes of 255,
    // gives 1020 x 16384 = 255 x 65536.
    product[lane] = static_cast<std::int32_t>(s * k);
  }
}

// Four running products (rows in the lanes) to four output pixels.
inline __m128i ComposePixels(__m128i blue, __m128i green, __m128i red, __m128i top) {
  // Each top half is at most 255 because k x 2 x radius <= 65536; blue and green move down to bits
  // 0 and 8, while red and top stay at 16 and end at 16 and 24.
  const __m128i highWords = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
  const __m128i blueRed = _mm_or_si128(_mm_srli_epi32(blue, 16), _mm_and_si128(red, highWords));
  const __m128i greenTop = _mm_or_si128(_mm_srli_epi32(green, 16), _mm_and_si128(top, highWords));
  return _mm_or_si128(blueRed, _mm_slli_epi32(greenTop, 8));
}

void BlurFourRows(int radius, std::int32_t k, const Pixel32* source, Pixel32* frameBuffer) {
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  // _mm_madd_epi16 multiplies 16-bit pairs and adds each pair, so (k, 0) scales the low element's
  // difference and (0, k) the high one's.
  const __m128i kLow = _mm_set1_epi32(k);         // 16-bit pairs (k, 0)
  const __m128i kHigh = _mm_set1_epi32(k << 16);  // 16-bit pairs (0, k)

  const Pixel32* rows[Lanes];
  alignas(16) std::int32_t start[4][Lanes];
  alignas(16) Pixel32 firsts[Lanes], lasts[Lanes];
  for (int j = 0; j < Lanes; ++j) {
    rows[j] = source + j * ScreenWidth;
    std::int32_t product[4];
    StartingProducts(rows[j], radius, k, product);
    // Row j goes to element j, so each vector loaded below holds one byte lane for all four rows.
    for (int lane = 0; lane < 4; ++lane) start[lane][j] = product[lane];
    firsts[j] = rows[j][0];
    lasts[j] = rows[j][ScreenWidth - 1];
  }
  __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i*>(start[0]));
  __m128i green = _mm_load_si128(reinterpret_cast<const __m128i*>(start[1]));
  __m128i red = _mm_load_si128(reinterpret_cast<const __m128i*>(start[2]));
  __m128i top = _mm_load_si128(reinterpret_cast<const __m128i*>(start[3]));

  const __m128i first = _mm_load_si128(reinterpret_cast<const __m128i*>(firsts));
  const __m128i last = _mm_load_si128(reinterpret_cast<const __m128i*>(lasts));
  // When every entering and leaving position clamps to the ends, each step adds last minus first,
  // a difference from -255 to 255 that is scaled here once, already with the rows in lanes.
  const __m128i edgeBlueRed = _mm_sub_epi16(_mm_and_si128(last, lowBytes), _mm_and_si128(first, lowBytes));
  const __m128i edgeGreenTop = _mm_sub_epi16(_mm_srli_epi16(last, 8), _mm_srli_epi16(first, 8));
  const __m128i edgeBlue = _mm_madd_epi16(edgeBlueRed, kLow);
  const __m128i edgeRed = _mm_madd_epi16(edgeBlueRed, kHigh);
  const __m128i edgeGreen = _mm_madd_epi16(edgeGreenTop, kLow);
  const __m128i edgeTop = _mm_madd_epi16(edgeGreenTop, kHigh);

  __m128i firstRow[Lanes], lastRow[Lanes];  // each row's first (last) pixel, four times
  for (int j = 0; j < Lanes; ++j) {
    firstRow[j] = _mm_set1_epi32(static_cast<int>(firsts[j]));
    lastRow[j] = _mm_set1_epi32(static_cast<int>(lasts[j]));
  }

  // Column x averages positions x - radius + 1 to x + radius, so stepping from x - 1 adds x +
  // radius and drops x - radius; each step adds a whole difference times k, so the products stay
  // exactly the window sum times k.
  for (int x0 = 0; x0 < ScreenWidth; x0 += Lanes) {
    const int entering = x0 + radius;
    const int leaving = x0 - radius;
    const bool enteringPastEnd = entering >= ScreenWidth - 1;  // all four read the last pixel
    const bool leavingBeforeStart = leaving + Lanes - 1 <= 0;  // all four read the first pixel
    __m128i out[Lanes];
    if (enteringPastEnd && leavingBeforeStart) {
      for (int i = 0; i < Lanes; ++i) {
        blue = _mm_add_epi32(blue, edgeBlue);
        red = _mm_add_epi32(red, edgeRed);
        green = _mm_add_epi32(green, edgeGreen);
        top = _mm_add_epi32(top, edgeTop);
        out[i] = ComposePixels(blue, green, red, top);
      }
    } else {
      __m128i blueRedStep[Lanes], greenTopStep[Lanes];
      for (int j = 0; j < Lanes; ++j) {
        // A side wholly past its end uses the row's edge pixel four times instead of a load.
        const __m128i in = enteringPastEnd ? lastRow[j] : LoadClamped(rows[j], entering);
        const __m128i gone = leavingBeforeStart ? firstRow[j] : LoadClamped(rows[j], leaving);
        blueRedStep[j] = _mm_sub_epi16(_mm_and_si128(in, lowBytes), _mm_and_si128(gone, lowBytes));
        greenTopStep[j] = _mm_sub_epi16(_mm_srli_epi16(in, 8), _mm_srli_epi16(gone, 8));
      }
      // Before this, element j holds row j's four columns; after it, element i holds column x0 + i
      // for the four rows, matching the running products.
      Transpose4x4(blueRedStep);
      Transpose4x4(greenTopStep);
      // The columns go in order, each out[i] taken right after its own step, because each window
      // builds on the previous one.
      for (int i = 0; i < Lanes; ++i) {
        blue = _mm_add_epi32(blue, _mm_madd_epi16(blueRedStep[i], kLow));
        red = _mm_add_epi32(red, _mm_madd_epi16(blueRedStep[i], kHigh));
        green = _mm_add_epi32(green, _mm_madd_epi16(greenTopStep[i], kLow));
        top = _mm_add_epi32(top, _mm_madd_epi16(greenTopStep[i], kHigh));
        out[i] = ComposePixels(blue, green, red, top);
      }
    }
    // Transposed, out[j] becomes row j's four pixels, which are stored whole.
    Transpose4x4(out);
    for (int j = 0; j < Lanes; ++j) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(frameBuffer + j * ScreenWidth + x0), out[j]);
    }
  }
}

// Radius 1: each byte is the average of two neighbours rounded down.
void BlurRadiusOne(const Pixel32* source, Pixel32* frameBuffer) {
  const __m128i ones = _mm_set1_epi8(1);
  for (int y = 0; y < ScreenHeight; ++y) {
    const Pixel32* row = source + y * ScreenWidth;
    Pixel32* out = frameBuffer + y * ScreenWidth;
    for (int x = 0; x < ScreenWidth; x += Lanes) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      // At the last group this reaches one past the row, which LoadClamped maps to the last pixel,
      // so that pixel averages with itself.
      const __m128i b = LoadClamped(row, x + 1);
      // _mm_avg_epu8 rounds up; the low bit of a xor b is 1 exactly when a + b is odd, so
      // subtracting it rounds down: a = 3, b = 4 gives 4 - 1 = 3.
      const __m128i average = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), ones));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), average);
    }
  }
}

}  // namespace

void FocusBlurSse2(int radius, const Pixel32* source, Pixel32* frameBuffer) {
  // Radius 1 has its own loop because its k, 32768, does not fit the signed 16-bit lanes of
  // _mm_madd_epi16, and here the window is just a pixel and its right neighbour.
  if (radius == 1) {
    BlurRadiusOne(source, frameBuffer);
    return;
  }
  const std::int32_t k = BlurReciprocal(radius);  // at most 16384: fits a signed 16-bit lane
  // Each group of four rows starts afresh from StartingProducts.
  for (int y = 0; y < ScreenHeight; y += Lanes) {
    BlurFourRows(radius, k, source + y * ScreenWidth, frameBuffer + y * ScreenWidth);
  }
}

#endif
