#include "chat/glyph_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
      result |= (((ab * tb) >> 8) + ((ib * db) >> 8)) << shift;
    }
    pixels[j] = result;
  }
}

#if defined(__SSE2__)
namespace {

struct OpacityTable {
  std::uint32_t word[256];
  constexpr OpacityTable() : word() {
    for (int v = 0; v < 256; ++v) word[v] = OpacityWord(static_cast<std::uint8_t>(v));
  }
};
constexpr OpacityTable Opacity;

// Bytes of `x` x bytes of `y`, each product shifted right by 8, for four pixels:
// unpacked into 16-bit lanes, multiplied, shifted and packed back into bytes.
inline __m128i ScaleBytes(__m128i x, __m128i yLow, __m128i yHigh) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), yLow), 8);
  const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), yHigh), 8);
  return _mm_packus_epi16(low, high);
}

}  // namespace

void BlendGlyphRowSse2(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi32(-1);
  const __m128i colourWords = _mm_set1_epi32(static_cast<int>(colour));
  const __m128i colourLanes = _mm_unpacklo_epi8(colourWords, zero);
  int j = 0;
  for (; j + 4 <= count; j += 4) {
    const __m128i a = _mm_set_epi32(static_cast<int>(Opacity.word[coverage[j + 3]]),
                                    static_cast<int>(Opacity.word[coverage[j + 2]]),
                                    static_cast<int>(Opacity.word[coverage[j + 1]]),
                                    static_cast<int>(Opacity.word[coverage[j]]));
    const __m128i inverse = _mm_xor_si128(a, ones);
    __m128i* at = reinterpret_cast<__m128i*>(pixels + j);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i text = ScaleBytes(a, colourLanes, colourLanes);
    const __m128i kept = ScaleBytes(inverse, _mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(at, _mm_add_epi32(text, kept));
  }
  BlendGlyphRowPlain(coverage + j, pixels + j, count - j, colour);
}
#endif

void BlendGlyphRow(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour) {
#if defined(__SSE2__)
  BlendGlyphRowSse2(coverage, pixels, count, colour);
#else
  BlendGlyphRowPlain(coverage, pixels, count, colour);
#endif
}
