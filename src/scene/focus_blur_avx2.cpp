// The focus blur with AVX2, eight rows at a time.
//
// Each step of a row's sliding window adds the entering pixel and takes away the
// leaving one. Instead of the sums themselves, the sums times the reciprocal k are
// kept: k x sum changes by k x (entering - leaving) per lane, and the output byte
// is that product shifted right by 16, exactly as when the sum is multiplied at
// each step (every product stays below 2^24). The per-lane differences fit in 16
// bits, so one multiply-add instruction on pairs of 16-bit lanes gives k times a
// difference in a 32-bit lane without taking the pixel apart.
//
// Eight rows go through at once, one row per 32-bit element: the differences of
// an 8 x 8 block of pixels are computed row by row, turned into columns, run
// through the four running products (blue, green, red, top byte), and the columns
// of results turned back into rows.
#include "scene/focus_blur_paths.h"

#if DEMO_VECTOR_AVX2

#include <immintrin.h>

namespace {

constexpr int Lanes = 8;
constexpr int LastLoad = ScreenWidth - Lanes;  // the last column a full 8-pixel load may start at
static_assert(ScreenHeight % Lanes == 0, "the rows go eight at a time");
static_assert(ScreenWidth % Lanes == 0, "each row is written eight whole pixels a step");
static_assert(ScreenWidth / Lanes * 255 <= 0xFFFF, "StartingProducts sums a row's bytes in 16-bit lanes");

// Four registers, each holding a 4 x 4 block of 32-bit elements in each of its
// 128-bit halves, transposed half by half: element i of register j becomes
// element j of register i.
DEMO_TARGET_AVX2 inline void TransposeHalves4x4(__m256i* v) {
  const __m256i t0 = _mm256_unpacklo_epi32(v[0], v[1]);
  const __m256i t1 = _mm256_unpackhi_epi32(v[0], v[1]);
  const __m256i t2 = _mm256_unpacklo_epi32(v[2], v[3]);
  const __m256i t3 = _mm256_unpackhi_epi32(v[2], v[3]);
  v[0] = _mm256_unpacklo_epi64(t0, t2);
  v[1] = _mm256_unpackhi_epi64(t0, t2);
  v[2] = _mm256_unpacklo_epi64(t1, t3);
  v[3] = _mm256_unpackhi_epi64(t1, t3);
}

// Four pixels of one row in the low half and four of another in the high half.
DEMO_TARGET_AVX2 inline __m256i LoadHalves(const Pixel32* low, const Pixel32* high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// Pixels `start` to `start` + 7 of a row, positions before the row reading its
// first pixel and positions past it its last one. Only the row is read.
DEMO_TARGET_AVX2 inline __m256i LoadClamped(const Pixel32* row, int start) {
  if (start >= 0 && start <= LastLoad) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
  }
  const int base = start < 0 ? 0 : LastLoad;
  const __m256i wanted = _mm256_add_epi32(_mm256_set1_epi32(start - base), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i index = _mm256_min_epi32(_mm256_max_epi32(wanted, _mm256_setzero_si256()), _mm256_set1_epi32(7));
  return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base)), index);
}

// Pixels `start` to `start` + 7 of rows `upper` and `lower`, clamped to the rows:
// pair[0] has pixels 0 to 3 of each row (upper row in the low half), pair[1]
// pixels 4 to 7.
DEMO_TARGET_AVX2 inline void LoadRowPair(const Pixel32* upper, const Pixel32* lower, int start, __m256i pair[2]) {
  if (start >= 0 && start <= LastLoad) {
    pair[0] = LoadHalves(upper + start, lower + start);
    pair[1] = LoadHalves(upper + start + 4, lower + start + 4);
    return;
  }
  const __m256i a = LoadClamped(upper, start);
  const __m256i b = LoadClamped(lower, start);
  pair[0] = _mm256_permute2x128_si256(a, b, 0x20);
  pair[1] = _mm256_permute2x128_si256(a, b, 0x31);
}

// Four running products (rows in the lanes) to the output pixels. Each product is
// below 2^24, so its top 16 bits are the output byte: blue and green are shifted
// down, red and the top byte already stand in the high 16 bits.
DEMO_TARGET_AVX2 inline __m256i ComposePixels(__m256i blue, __m256i green, __m256i red, __m256i top) {
  const __m256i blueRed = _mm256_blend_epi16(_mm256_srli_epi32(blue, 16), red, 0xAA);
  const __m256i greenTop = _mm256_blend_epi16(_mm256_srli_epi32(green, 16), top, 0xAA);
  return _mm256_or_si256(blueRed, _mm256_slli_epi32(greenTop, 8));
}

// The sums of the four byte lanes over the window of column -1 (positions -radius
// to radius - 1, clamped to the row), times k.
DEMO_TARGET_AVX2 inline void StartingProducts(const Pixel32* row, int radius, std::int32_t k, std::int32_t product[4]) {
  const int inRow = radius < ScreenWidth ? radius : ScreenWidth;
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  __m256i blueRed = _mm256_setzero_si256();  // 16-bit sums: at most ScreenWidth / Lanes pixels each
  __m256i greenTop = _mm256_setzero_si256();
  int i = 0;
  for (; i + Lanes <= inRow; i += Lanes) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
    blueRed = _mm256_add_epi16(blueRed, _mm256_and_si256(v, lowBytes));
    greenTop = _mm256_add_epi16(greenTop, _mm256_srli_epi16(v, 8));
  }
  const __m256i lowWords = _mm256_set1_epi32(0xFFFF);
  __m256i wide = _mm256_add_epi32(
      _mm256_unpacklo_epi64(_mm256_and_si256(blueRed, lowWords), _mm256_and_si256(greenTop, lowWords)),
      _mm256_unpackhi_epi64(_mm256_and_si256(blueRed, lowWords), _mm256_and_si256(greenTop, lowWords)));
  __m256i wideHigh =
      _mm256_add_epi32(_mm256_unpacklo_epi64(_mm256_srli_epi32(blueRed, 16), _mm256_srli_epi32(greenTop, 16)),
                       _mm256_unpackhi_epi64(_mm256_srli_epi32(blueRed, 16), _mm256_srli_epi32(greenTop, 16)));
  alignas(32) std::int32_t low[8], high[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(low), wide);
  _mm256_store_si256(reinterpret_cast<__m256i*>(high), wideHigh);
  // low: blue, blue, green, green (twice, one per 128-bit half); high: red, red, top, top.
  std::int64_t sum[4] = {low[0] + low[1] + low[4] + low[5], low[2] + low[3] + low[6] + low[7],
                         high[0] + high[1] + high[4] + high[5], high[2] + high[3] + high[6] + high[7]};
  const Pixel32 first = row[0];
  const Pixel32 last = row[ScreenWidth - 1];
  for (int lane = 0; lane < 4; ++lane) {
    const int shift = 8 * lane;
    std::int64_t s = sum[lane];
    for (int j = i; j < inRow; ++j) s += (row[j] >> shift) & 0xFF;
    s += static_cast<std::int64_t>(radius) * ((first >> shift) & 0xFF);
    s += static_cast<std::int64_t>(radius - inRow) * ((last >> shift) & 0xFF);
    product[lane] = static_cast<std::int32_t>(s * k);
  }
}

DEMO_TARGET_AVX2 void BlurEightRows(int radius, std::int32_t k, const Pixel32* source, Pixel32* frameBuffer) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i kLow = _mm256_set1_epi32(k);         // 16-bit pairs (k, 0)
  const __m256i kHigh = _mm256_set1_epi32(k << 16);  // 16-bit pairs (0, k)

  const Pixel32* rows[Lanes];
  alignas(32) std::int32_t start[4][Lanes];
  alignas(32) Pixel32 firsts[Lanes], lasts[Lanes];
  for (int j = 0; j < Lanes; ++j) {
    rows[j] = source + j * ScreenWidth;
    std::int32_t product[4];
    StartingProducts(rows[j], radius, k, product);
    for (int lane = 0; lane < 4; ++lane) start[lane][j] = product[lane];
    firsts[j] = rows[j][0];
    lasts[j] = rows[j][ScreenWidth - 1];
  }
  __m256i blue = _mm256_load_si256(reinterpret_cast<const __m256i*>(start[0]));
  __m256i green = _mm256_load_si256(reinterpret_cast<const __m256i*>(start[1]));
  __m256i red = _mm256_load_si256(reinterpret_cast<const __m256i*>(start[2]));
  __m256i top = _mm256_load_si256(reinterpret_cast<const __m256i*>(start[3]));

  // Where both ends of the window lie outside the row, every step adds the last
  // pixel and takes away the first: one constant change per row.
  const __m256i first = _mm256_load_si256(reinterpret_cast<const __m256i*>(firsts));
  const __m256i last = _mm256_load_si256(reinterpret_cast<const __m256i*>(lasts));
  const __m256i edgeBlueRed = _mm256_sub_epi16(_mm256_and_si256(last, lowBytes), _mm256_and_si256(first, lowBytes));
  const __m256i edgeGreenTop = _mm256_sub_epi16(_mm256_srli_epi16(last, 8), _mm256_srli_epi16(first, 8));
  const __m256i edgeBlue = _mm256_madd_epi16(edgeBlueRed, kLow);
  const __m256i edgeRed = _mm256_madd_epi16(edgeBlueRed, kHigh);
  const __m256i edgeGreen = _mm256_madd_epi16(edgeGreenTop, kLow);
  const __m256i edgeTop = _mm256_madd_epi16(edgeGreenTop, kHigh);

  // Rows j and j + 4 of the block, each pixel the row's first (or last) pixel.
  __m256i firstPair[4], lastPair[4];
  for (int j = 0; j < 4; ++j) {
    firstPair[j] =
        _mm256_set_m128i(_mm_set1_epi32(static_cast<int>(firsts[j + 4])), _mm_set1_epi32(static_cast<int>(firsts[j])));
    lastPair[j] =
        _mm256_set_m128i(_mm_set1_epi32(static_cast<int>(lasts[j + 4])), _mm_set1_epi32(static_cast<int>(lasts[j])));
  }

  for (int x0 = 0; x0 < ScreenWidth; x0 += Lanes) {
    const int entering = x0 + radius;
    const int leaving = x0 - radius;
    const bool enteringPastEnd = entering >= ScreenWidth - 1;  // all eight read the last pixel
    const bool leavingBeforeStart = leaving + Lanes - 1 <= 0;  // all eight read the first pixel
    __m256i out[Lanes];
    if (enteringPastEnd && leavingBeforeStart) {
      for (int i = 0; i < Lanes; ++i) {
        blue = _mm256_add_epi32(blue, edgeBlue);
        red = _mm256_add_epi32(red, edgeRed);
        green = _mm256_add_epi32(green, edgeGreen);
        top = _mm256_add_epi32(top, edgeTop);
        out[i] = ComposePixels(blue, green, red, top);
      }
    } else {
      // Rows j and j + 4 share a register: columns x0 to x0 + 3 in steps 0 to 3,
      // x0 + 4 to x0 + 7 in steps 4 to 7. Transposing each 128-bit half then
      // gives, in step i, column x0 + i of all eight rows.
      __m256i blueRedStep[Lanes], greenTopStep[Lanes];
      for (int j = 0; j < 4; ++j) {
        __m256i in[2], gone[2];
        if (enteringPastEnd) {
          in[0] = in[1] = lastPair[j];
        } else {
          LoadRowPair(rows[j], rows[j + 4], entering, in);
        }
        if (leavingBeforeStart) {
          gone[0] = gone[1] = firstPair[j];
        } else {
          LoadRowPair(rows[j], rows[j + 4], leaving, gone);
        }
        for (int half = 0; half < 2; ++half) {
          blueRedStep[j + 4 * half] =
              _mm256_sub_epi16(_mm256_and_si256(in[half], lowBytes), _mm256_and_si256(gone[half], lowBytes));
          greenTopStep[j + 4 * half] =
              _mm256_sub_epi16(_mm256_srli_epi16(in[half], 8), _mm256_srli_epi16(gone[half], 8));
        }
      }
      TransposeHalves4x4(blueRedStep);
      TransposeHalves4x4(blueRedStep + 4);
      TransposeHalves4x4(greenTopStep);
      TransposeHalves4x4(greenTopStep + 4);
      for (int i = 0; i < Lanes; ++i) {
        blue = _mm256_add_epi32(blue, _mm256_madd_epi16(blueRedStep[i], kLow));
        red = _mm256_add_epi32(red, _mm256_madd_epi16(blueRedStep[i], kHigh));
        green = _mm256_add_epi32(green, _mm256_madd_epi16(greenTopStep[i], kLow));
        top = _mm256_add_epi32(top, _mm256_madd_epi16(greenTopStep[i], kHigh));
        out[i] = ComposePixels(blue, green, red, top);
      }
    }
    // Step i holds column x0 + i of rows 0 to 3 (low half) and 4 to 7 (high half);
    // transposed back, register j holds four columns of rows j and j + 4.
    TransposeHalves4x4(out);
    TransposeHalves4x4(out + 4);
    for (int j = 0; j < 4; ++j) {
      Pixel32* upper = frameBuffer + j * ScreenWidth + x0;
      Pixel32* lower = frameBuffer + (j + 4) * ScreenWidth + x0;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(upper), _mm256_castsi256_si128(out[j]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(upper + 4), _mm256_castsi256_si128(out[j + 4]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lower), _mm256_extracti128_si256(out[j], 1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + 4), _mm256_extracti128_si256(out[j + 4], 1));
    }
  }
}
// Radius 1: the window of column x is x and x + 1, and k x sum >> 16 is the sum
// halved, so each byte is the average of two neighbours rounded down.
DEMO_TARGET_AVX2 void BlurRadiusOne(const Pixel32* source, Pixel32* frameBuffer) {
  const __m256i ones = _mm256_set1_epi8(1);
  for (int y = 0; y < ScreenHeight; ++y) {
    const Pixel32* row = source + y * ScreenWidth;
    Pixel32* out = frameBuffer + y * ScreenWidth;
    for (int x = 0; x < ScreenWidth; x += Lanes) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
      const __m256i b = LoadClamped(row, x + 1);
      // The rounding-up average, less one where the two bytes' sum is odd.
      const __m256i average = _mm256_sub_epi8(_mm256_avg_epu8(a, b), _mm256_and_si256(_mm256_xor_si256(a, b), ones));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), average);
    }
  }
}

}  // namespace

void FocusBlurAvx2(int radius, const Pixel32* source, Pixel32* frameBuffer) {
  if (radius == 1) {
    BlurRadiusOne(source, frameBuffer);
    return;
  }
  const std::int32_t k = BlurReciprocal(radius);  // at most 16384: fits a signed 16-bit lane
  for (int y = 0; y < ScreenHeight; y += Lanes) {
    BlurEightRows(radius, k, source + y * ScreenWidth, frameBuffer + y * ScreenWidth);
  }
}

#endif
