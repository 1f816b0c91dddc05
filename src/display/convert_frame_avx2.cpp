// AVX2 rows of ConvertFrame for the 15- and 16-bit layouts at scale 1: sixteen
// pixels a step. Everything else keeps its SSE2 and SSSE3 rows, which already
// run at memory speed; doubled rows in particular write faster in 16-byte
// stores than in 32-byte ones that straddle cache lines.
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "display/convert_rows.h"

#define DEMO_AVX2 __attribute__((target("avx2")))

namespace {

DEMO_AVX2 inline __m256i Load8(const Pixel32* s) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)); }
DEMO_AVX2 inline void Store32(std::uint8_t* d, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v); }

// Eight pixels to their words, one in each 32-bit lane.
template <bool Is16>
DEMO_AVX2 inline __m256i Words(__m256i p) {
  if (Is16) {
    return _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xF800)),
                                           _mm256_and_si256(_mm256_srli_epi32(p, 5), _mm256_set1_epi32(0x07E0))),
                           _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x001F)));
  }
  return _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(p, 9), _mm256_set1_epi32(0x7C00)),
                                         _mm256_and_si256(_mm256_srli_epi32(p, 6), _mm256_set1_epi32(0x03E0))),
                         _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x001F)));
}

// Sixteen pixels' words, packed within each 128-bit half: pixels 0-3, 8-11 in
// the low half and 4-7, 12-15 in the high one.
template <bool Is16>
DEMO_AVX2 inline __m256i PackedInHalves(const Pixel32* s) {
  return _mm256_packus_epi32(Words<Is16>(Load8(s)), Words<Is16>(Load8(s + 8)));
}

template <bool Is16>
DEMO_AVX2 void Avx2Row16(const Pixel32* s, int width, std::uint8_t* d) {
  int x = 0;
  for (; x + 16 <= width; x += 16) Store32(d + 2 * x, _mm256_permute4x64_epi64(PackedInHalves<Is16>(s + x), 0xD8));
  Is16 ? PlainRow16(s, x, width, d) : PlainRow15(s, x, width, d);
}

}  // namespace

const ConvertRows Avx2Rows = {{Avx2Row16<false>, Avx2Row16<true>, Ssse3Row24, Sse2Row32},
                              {Sse2DoubledRow15, Sse2DoubledRow16, Ssse3DoubledRow24, Sse2DoubledRow32}};

#endif
