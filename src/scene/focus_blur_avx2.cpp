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

#ifdef DEMO_BLUR_X86

#include <immintrin.h>

#include <cstring>

#define DEMO_AVX2 __attribute__((target("avx2")))

namespace {

constexpr int Lanes = 8;
constexpr int LastLoad = ScreenWidth - Lanes;  // the last column a full 8-pixel load may start at

DEMO_AVX2 inline void Transpose8x8(__m256i v[8]) {
  const __m256i t0 = _mm256_unpacklo_epi32(v[0], v[1]);
  const __m256i t1 = _mm256_unpackhi_epi32(v[0], v[1]);
  const __m256i t2 = _mm256_unpacklo_epi32(v[2], v[3]);
  const __m256i t3 = _mm256_unpackhi_epi32(v[2], v[3]);
  const __m256i t4 = _mm256_unpacklo_epi32(v[4], v[5]);
  const __m256i t5 = _mm256_unpackhi_epi32(v[4], v[5]);
  const __m256i t6 = _mm256_unpacklo_epi32(v[6], v[7]);
  const __m256i t7 = _mm256_unpackhi_epi32(v[6], v[7]);
  const __m256i u0 = _mm256_unpacklo_epi64(t0, t2);
  const __m256i u1 = _mm256_unpackhi_epi64(t0, t2);
  const __m256i u2 = _mm256_unpacklo_epi64(t1, t3);
  const __m256i u3 = _mm256_unpackhi_epi64(t1, t3);
  const __m256i u4 = _mm256_unpacklo_epi64(t4, t6);
  const __m256i u5 = _mm256_unpackhi_epi64(t4, t6);
  const __m256i u6 = _mm256_unpacklo_epi64(t5, t7);
  const __m256i u7 = _mm256_unpackhi_epi64(t5, t7);
  v[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
  v[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
  v[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
  v[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
  v[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
  v[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
  v[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
  v[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// Pixels `start` to `start` + 7 of a row, positions before the row reading its
// first pixel and positions past it its last one. Only the row is read.
DEMO_AVX2 inline __m256i LoadClamped(const Pixel32* row, int start) {
  if (start >= 0 && start <= LastLoad) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
  }
  const int base = start < 0 ? 0 : LastLoad;
  const __m256i wanted = _mm256_add_epi32(_mm256_set1_epi32(start - base), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i index = _mm256_min_epi32(_mm256_max_epi32(wanted, _mm256_setzero_si256()), _mm256_set1_epi32(7));
  return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base)), index);
}

// The sums of the four byte lanes over the window of column -1 (positions -radius
// to radius - 1, clamped to the row), times k.
DEMO_AVX2 inline void StartingProducts(const Pixel32* row, int radius, std::int32_t k, std::int32_t product[4]) {
  const int inRow = radius < ScreenWidth ? radius : ScreenWidth;
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  __m256i blueRed = _mm256_setzero_si256();    // 16-bit sums: at most 80 pixels each
  __m256i greenTop = _mm256_setzero_si256();
  int i = 0;
  for (; i + Lanes <= inRow; i += Lanes) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
    blueRed = _mm256_add_epi16(blueRed, _mm256_and_si256(v, lowBytes));
    greenTop = _mm256_add_epi16(greenTop, _mm256_srli_epi16(v, 8));
  }
  const __m256i lowWords = _mm256_set1_epi32(0xFFFF);
  __m256i wide = _mm256_add_epi32(_mm256_unpacklo_epi64(_mm256_and_si256(blueRed, lowWords), _mm256_and_si256(greenTop, lowWords)),
                                  _mm256_unpackhi_epi64(_mm256_and_si256(blueRed, lowWords), _mm256_and_si256(greenTop, lowWords)));
  __m256i wideHigh = _mm256_add_epi32(_mm256_unpacklo_epi64(_mm256_srli_epi32(blueRed, 16), _mm256_srli_epi32(greenTop, 16)),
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

DEMO_AVX2 void BlurEightRows(int radius, std::int32_t k, const Pixel32* source, Pixel32* destination) {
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

  for (int x0 = 0; x0 < ScreenWidth; x0 += Lanes) {
    const int entering = x0 + radius;
    const int leaving = x0 - radius;
    __m256i out[Lanes];
    if (entering >= ScreenWidth - 1 && leaving + Lanes - 1 <= 0) {
      for (int i = 0; i < Lanes; ++i) {
        blue = _mm256_add_epi32(blue, edgeBlue);
        red = _mm256_add_epi32(red, edgeRed);
        green = _mm256_add_epi32(green, edgeGreen);
        top = _mm256_add_epi32(top, edgeTop);
        const __m256i blueRed = _mm256_blend_epi16(_mm256_srli_epi32(blue, 16), red, 0xAA);
        const __m256i greenTop = _mm256_blend_epi16(_mm256_srli_epi32(green, 16), top, 0xAA);
        out[i] = _mm256_or_si256(blueRed, _mm256_slli_epi32(greenTop, 8));
      }
    } else {
      __m256i blueRedStep[Lanes], greenTopStep[Lanes];
      for (int j = 0; j < Lanes; ++j) {
        const __m256i in = LoadClamped(rows[j], entering);
        const __m256i gone = LoadClamped(rows[j], leaving);
        blueRedStep[j] = _mm256_sub_epi16(_mm256_and_si256(in, lowBytes), _mm256_and_si256(gone, lowBytes));
        greenTopStep[j] = _mm256_sub_epi16(_mm256_srli_epi16(in, 8), _mm256_srli_epi16(gone, 8));
      }
      Transpose8x8(blueRedStep);
      Transpose8x8(greenTopStep);
      for (int i = 0; i < Lanes; ++i) {
        blue = _mm256_add_epi32(blue, _mm256_madd_epi16(blueRedStep[i], kLow));
        red = _mm256_add_epi32(red, _mm256_madd_epi16(blueRedStep[i], kHigh));
        green = _mm256_add_epi32(green, _mm256_madd_epi16(greenTopStep[i], kLow));
        top = _mm256_add_epi32(top, _mm256_madd_epi16(greenTopStep[i], kHigh));
        // Each product is below 2^24: its top 16 bits are the output byte.
        const __m256i blueRed = _mm256_blend_epi16(_mm256_srli_epi32(blue, 16), red, 0xAA);
        const __m256i greenTop = _mm256_blend_epi16(_mm256_srli_epi32(green, 16), top, 0xAA);
        out[i] = _mm256_or_si256(blueRed, _mm256_slli_epi32(greenTop, 8));
      }
    }
    Transpose8x8(out);
    for (int j = 0; j < Lanes; ++j) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + j * ScreenWidth + x0), out[j]);
    }
  }
}

// Radius 1: the window of column x is x and x + 1, and k x sum >> 16 is the sum
// halved, so each byte is the average of two neighbours rounded down.
DEMO_AVX2 void BlurRadiusOne(const Pixel32* source, Pixel32* destination) {
  const __m256i ones = _mm256_set1_epi8(1);
  for (int y = 0; y < ScreenHeight; ++y) {
    const Pixel32* row = source + y * ScreenWidth;
    Pixel32* out = destination + y * ScreenWidth;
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

bool CpuHasAvx2() { return __builtin_cpu_supports("avx2"); }

void FocusBlurAvx2(int radius, const Pixel32* source, Pixel32* destination) {
  if (radius == 1) {
    BlurRadiusOne(source, destination);
    return;
  }
  const std::int32_t k = BlurReciprocal(radius);  // at most 16384: fits a signed 16-bit lane
  for (int y = 0; y < ScreenHeight; y += Lanes) {
    BlurEightRows(radius, k, source + y * ScreenWidth, destination + y * ScreenWidth);
  }
}

#endif
