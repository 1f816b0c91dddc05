// AVX2 rows of ConvertFrame for the 15- and 16-bit layouts at scale 1: sixteen
// pixels a step. Everything else keeps its SSE2 and SSSE3 rows, which already
// run at memory speed; doubled rows in particular write faster in 16-byte
// stores than in 32-byte ones that straddle cache lines.
#include "display/convert_rows.h"

#if DEMO_VECTOR_AVX2

#include <immintrin.h>

namespace {

DEMO_TARGET_AVX2 inline __m256i Load8(const Pixel32* s) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
}
DEMO_TARGET_AVX2 inline void Store32(std::uint8_t* d, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
}

// Eight pixels to their words of the 15- or 16-bit layout, one in each 32-bit lane.
template <int Bits>
DEMO_TARGET_AVX2 inline __m256i Words(__m256i p) {
  static_assert(Bits == 15 || Bits == 16, "words of 15 or 16 bits");
  if (Bits == 16) {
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
template <int Bits>
DEMO_TARGET_AVX2 inline __m256i PackedInHalves(const Pixel32* s) {
  return _mm256_packus_epi32(Words<Bits>(Load8(s)), Words<Bits>(Load8(s + 8)));
}

template <int Bits>
DEMO_TARGET_AVX2 inline void WordRow(const Pixel32* s, int width, std::uint8_t* d) {
  int x = 0;
  for (; x + 16 <= width; x += 16) Store32(d + 2 * x, _mm256_permute4x64_epi64(PackedInHalves<Bits>(s + x), 0xD8));
  PlainWordRow<Bits>(s, x, width, d);
}

DEMO_TARGET_AVX2 void Avx2Row15(const Pixel32* s, int width, std::uint8_t* d) { WordRow<15>(s, width, d); }
DEMO_TARGET_AVX2 void Avx2Row16(const Pixel32* s, int width, std::uint8_t* d) { WordRow<16>(s, width, d); }

}  // namespace

const ConvertRows Avx2Rows = {{Avx2Row15, Avx2Row16, Ssse3Row24, Sse2Row32},
                              {Sse2DoubledRow15, Sse2DoubledRow16, Ssse3DoubledRow24, Sse2DoubledRow32}};

#endif
