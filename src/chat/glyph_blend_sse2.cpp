// The glyph blend with SSE2: four pixels at a time on 16-bit lanes.
#include "chat/glyph_blend.h"
#include "chat/glyph_blend_paths.h"

#if DEMO_VECTOR_SSE

#include <emmintrin.h>

#include <cstring>

namespace {

// Four pixels a step; BlendGlyphRowsSse2 takes a whole step at each row's end.
constexpr int Lanes = 4;
static_assert(BlendRowOverrun >= Lanes - 1, "a row's last step reads up to three pixels past its end");

struct OpacityTable {
  std::uint32_t word[256];
  constexpr OpacityTable() : word() {
    for (int v = 0; v < 256; ++v) word[v] = OpacityWord(static_cast<std::uint8_t>(v));
  }
};
constexpr OpacityTable Opacity;

// One blend on 16-bit lanes: the opacity A in the low byte, the colour T and the
// frame buffer's pixel D in the high byte (that is, times 256). The high half of each product
// is floor(A x T / 256) and floor((255 - A) x D / 256); their sum stays below
// 256, so it packs back into bytes as it is.
inline __m128i BlendLanes(__m128i opacity, __m128i colourHigh, __m128i frameHigh) {
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), opacity);
  return _mm_add_epi16(_mm_mulhi_epu16(opacity, colourHigh), _mm_mulhi_epu16(inverse, frameHigh));
}

// Blends four pixels from four coverage bytes.
inline __m128i BlendFour(const std::uint8_t* coverage, __m128i d, __m128i colourHigh) {
  const __m128i zero = _mm_setzero_si128();
  std::uint32_t four;
  std::memcpy(&four, coverage, 4);
  // No coverage keeps the frame buffer less one in every non-zero byte:
  // floor(255 x D / 256) = D - 1 for D from 1 to 255.
  if (four == 0) return _mm_subs_epu8(d, _mm_set1_epi8(1));
  __m128i low, high;  // opacity lanes of the first two pixels and of the last two
  if ((four & 0xFCFCFCFCu) == 0) {
    // Coverage 0 to 3: every byte of the opacity word is coverage x 85.
    const __m128i v =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), _mm_set1_epi16(85));
    const __m128i pairs = _mm_unpacklo_epi16(v, v);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
  } else {
    const __m128i a =
        _mm_set_epi32(static_cast<int>(Opacity.word[coverage[3]]), static_cast<int>(Opacity.word[coverage[2]]),
                      static_cast<int>(Opacity.word[coverage[1]]), static_cast<int>(Opacity.word[coverage[0]]));
    low = _mm_unpacklo_epi8(a, zero);
    high = _mm_unpackhi_epi8(a, zero);
  }
  return _mm_packus_epi16(BlendLanes(low, colourHigh, _mm_unpacklo_epi8(zero, d)),
                          BlendLanes(high, colourHigh, _mm_unpackhi_epi8(zero, d)));
}

// The colour's bytes in the high bytes of 16-bit lanes, for two pixels.
inline __m128i ColourHigh(Pixel32 colour) {
  return _mm_unpacklo_epi8(_mm_setzero_si128(), _mm_set1_epi32(static_cast<int>(colour)));
}

}  // namespace

void BlendGlyphRowSse2(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourHigh = ColourHigh(colour);
  int j = 0;
  for (; j + Lanes <= count; j += Lanes) {
    __m128i* at = reinterpret_cast<__m128i*>(pixels + j);
    _mm_storeu_si128(at, BlendFour(coverage + j, _mm_loadu_si128(at), colourHigh));
  }
  for (; j < count; ++j) {
    const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(Opacity.word[coverage[j]])), zero);
    const __m128i d = _mm_unpacklo_epi8(zero, _mm_cvtsi32_si128(static_cast<int>(pixels[j])));
    pixels[j] = static_cast<Pixel32>(_mm_cvtsi128_si32(_mm_packus_epi16(BlendLanes(a, colourHigh, d), zero)));
  }
}

void BlendGlyphRowsSse2(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width,
                        int rows, Pixel32 colour) {
  const __m128i colourHigh = ColourHigh(colour);
  // The last step of a row blends width % 4 pixels and keeps the others of its
  // four as they were.
  const int whole = width & ~(Lanes - 1);
  const int rest = width & (Lanes - 1);
  const __m128i keepMask = rest == 0 ? _mm_setzero_si128() : _mm_set_epi32(-1, rest < 3 ? -1 : 0, rest < 2 ? -1 : 0, 0);
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* cov = coverage + r * coverageStride;
    Pixel32* row = pixels + r * pixelStride;
    int j = 0;
    for (; j < whole; j += Lanes) {
      __m128i* at = reinterpret_cast<__m128i*>(row + j);
      _mm_storeu_si128(at, BlendFour(cov + j, _mm_loadu_si128(at), colourHigh));
    }
    if (rest != 0) {
      __m128i* at = reinterpret_cast<__m128i*>(row + j);
      const __m128i d = _mm_loadu_si128(at);
      const __m128i blended = BlendFour(cov + j, d, colourHigh);
      _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(keepMask, blended), _mm_and_si128(keepMask, d)));
    }
  }
}
#endif
