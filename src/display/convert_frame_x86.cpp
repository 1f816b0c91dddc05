// The vector rows of ConvertFrame on x86: SSE2 for every depth, and SSSE3 byte
// shuffles for the 24-bit layout, which SSE2 can only build from shifts.
// Each row does whole groups of pixels and leaves the rest to the portable row,
// so no store reaches past the row's last pixel.
#include "display/convert_rows.h"

#if DEMO_VECTOR_SSE

#include <emmintrin.h>
#include <tmmintrin.h>

namespace {

inline __m128i Load(const Pixel32* s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)); }
inline void Store(std::uint8_t* d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v); }

// Four pixels to their 15- or 16-bit words, still one in each 32-bit lane.
inline __m128i Words15(__m128i p) {
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 9), _mm_set1_epi32(0x7C00)),
                                   _mm_and_si128(_mm_srli_epi32(p, 6), _mm_set1_epi32(0x03E0))),
                      _mm_and_si128(_mm_srli_epi32(p, 3), _mm_set1_epi32(0x001F)));
}
inline __m128i Words16(__m128i p) {
  const __m128i w = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(0xF800)),
                                              _mm_and_si128(_mm_srli_epi32(p, 5), _mm_set1_epi32(0x07E0))),
                                 _mm_and_si128(_mm_srli_epi32(p, 3), _mm_set1_epi32(0x001F)));
  // Sign-extend so that the signed saturating pack keeps all 16 bits.
  return _mm_srai_epi32(_mm_slli_epi32(w, 16), 16);
}

// Eight pixels to eight 16-bit words of the 15- or 16-bit layout.
template <int Bits>
inline __m128i Pack8(const Pixel32* s) {
  static_assert(Bits == 15 || Bits == 16, "words of 15 or 16 bits");
  const __m128i a = Load(s), b = Load(s + 4);
  return Bits == 16 ? _mm_packs_epi32(Words16(a), Words16(b)) : _mm_packs_epi32(Words15(a), Words15(b));
}

template <int Bits>
inline void WordRow(const Pixel32* s, int width, std::uint8_t* d) {
  int x = 0;
  for (; x + 8 <= width; x += 8) Store(d + 2 * x, Pack8<Bits>(s + x));
  PlainWordRow<Bits>(s, x, width, d);
}

template <int Bits>
inline void DoubledWordRow(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i w = Pack8<Bits>(s + x);
    const __m128i lo = _mm_unpacklo_epi16(w, w), hi = _mm_unpackhi_epi16(w, w);
    Store(d0 + 4 * x, lo), Store(d0 + 4 * x + 16, hi);
    Store(d1 + 4 * x, lo), Store(d1 + 4 * x + 16, hi);
  }
  PlainDoubledWordRow<Bits>(s, x, width, d0, d1);
}

}  // namespace

void Sse2Row32(const Pixel32* s, int width, std::uint8_t* d) {
  int x = 0;
  for (; x + 4 <= width; x += 4) Store(d + 4 * x, Load(s + x));
  PlainRow32(s, x, width, d);
}

void Sse2DoubledRow32(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1) {
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i p = Load(s + x);
    const __m128i lo = _mm_unpacklo_epi32(p, p), hi = _mm_unpackhi_epi32(p, p);
    Store(d0 + 8 * x, lo), Store(d0 + 8 * x + 16, hi);
    Store(d1 + 8 * x, lo), Store(d1 + 8 * x + 16, hi);
  }
  PlainDoubledRow32(s, x, width, d0, d1);
}

namespace {

// Four pixels to their twelve 24-bit bytes (red, green, blue each) in bytes
// 0-11; bytes 12-15 are zero.
inline __m128i Bytes24Sse2(__m128i p) {
  // Red and blue change places: each lane becomes 0x00BBGGRR.
  const __m128i rgb = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, _mm_set1_epi32(0xFF)), 16),
                                                _mm_and_si128(p, _mm_set1_epi32(0xFF00))),
                                   _mm_and_si128(_mm_srli_epi32(p, 16), _mm_set1_epi32(0xFF)));
  // Close the gap between the two pixels of each 64-bit half ...
  const __m128i halves = _mm_or_si128(_mm_and_si128(rgb, _mm_set1_epi64x(0xFFFFFF)),
                                      _mm_and_si128(_mm_srli_epi64(rgb, 8), _mm_set1_epi64x(0xFFFFFF000000)));
  // ... and between the halves.
  const __m128i low6 = _mm_set_epi32(0, 0, 0x0000FFFF, -1);
  const __m128i next6 = _mm_set_epi32(0, -1, static_cast<int>(0xFFFF0000), 0);
  return _mm_or_si128(_mm_and_si128(halves, low6), _mm_and_si128(_mm_srli_si128(halves, 2), next6));
}

// Sixteen pixels' 48 bytes from their four groups of twelve.
inline void Store48(std::uint8_t* d, __m128i a, __m128i b, __m128i c, __m128i e) {
  Store(d, _mm_or_si128(a, _mm_slli_si128(b, 12)));
  Store(d + 16, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
  Store(d + 32, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(e, 4)));
}

void Sse2Row24(const Pixel32* s, int width, std::uint8_t* d) {
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    Store48(d + 3 * x, Bytes24Sse2(Load(s + x)), Bytes24Sse2(Load(s + x + 4)), Bytes24Sse2(Load(s + x + 8)),
            Bytes24Sse2(Load(s + x + 12)));
  }
  PlainRow24(s, x, width, d);
}

void Sse2DoubledRow24(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i p = Load(s + x), q = Load(s + x + 4);
    const __m128i a = Bytes24Sse2(_mm_unpacklo_epi32(p, p)), b = Bytes24Sse2(_mm_unpackhi_epi32(p, p));
    const __m128i c = Bytes24Sse2(_mm_unpacklo_epi32(q, q)), e = Bytes24Sse2(_mm_unpackhi_epi32(q, q));
    Store48(d0 + 6 * x, a, b, c, e);
    Store48(d1 + 6 * x, a, b, c, e);
  }
  PlainDoubledRow24(s, x, width, d0, d1);
}

// With byte shuffles, sixteen pixels' 48 bytes come straight from the four
// loads: each output block is two shuffled inputs. -1 selects a zero byte.
DEMO_TARGET_SSSE3 inline void Shuffle48(std::uint8_t* d, __m128i a, __m128i b, __m128i c, __m128i e) {
  const __m128i a0 = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  const __m128i b0 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 1, 0, 6);
  const __m128i b1 = _mm_setr_epi8(5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i c1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10, 9);
  const __m128i c2 = _mm_setr_epi8(8, 14, 13, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i e2 = _mm_setr_epi8(-1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12);
  Store(d, _mm_or_si128(_mm_shuffle_epi8(a, a0), _mm_shuffle_epi8(b, b0)));
  Store(d + 16, _mm_or_si128(_mm_shuffle_epi8(b, b1), _mm_shuffle_epi8(c, c1)));
  Store(d + 32, _mm_or_si128(_mm_shuffle_epi8(c, c2), _mm_shuffle_epi8(e, e2)));
}

}  // namespace

DEMO_TARGET_SSSE3 void Ssse3Row24(const Pixel32* s, int width, std::uint8_t* d) {
  int x = 0;
  for (; x + 16 <= width; x += 16)
    Shuffle48(d + 3 * x, Load(s + x), Load(s + x + 4), Load(s + x + 8), Load(s + x + 12));
  PlainRow24(s, x, width, d);
}

DEMO_TARGET_SSSE3 void Ssse3DoubledRow24(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i p = Load(s + x), q = Load(s + x + 4);
    const __m128i a = _mm_unpacklo_epi32(p, p), b = _mm_unpackhi_epi32(p, p);
    const __m128i c = _mm_unpacklo_epi32(q, q), e = _mm_unpackhi_epi32(q, q);
    Shuffle48(d0 + 6 * x, a, b, c, e);
    Shuffle48(d1 + 6 * x, a, b, c, e);
  }
  PlainDoubledRow24(s, x, width, d0, d1);
}

namespace {
void Sse2Row15(const Pixel32* s, int width, std::uint8_t* d) { WordRow<15>(s, width, d); }
void Sse2Row16(const Pixel32* s, int width, std::uint8_t* d) { WordRow<16>(s, width, d); }
}  // namespace

void Sse2DoubledRow15(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1) {
  DoubledWordRow<15>(s, width, d0, d1);
}
void Sse2DoubledRow16(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1) {
  DoubledWordRow<16>(s, width, d0, d1);
}

const ConvertRows Sse2Rows = {{Sse2Row15, Sse2Row16, Sse2Row24, Sse2Row32},
                              {Sse2DoubledRow15, Sse2DoubledRow16, Sse2DoubledRow24, Sse2DoubledRow32}};
const ConvertRows Ssse3Rows = {{Sse2Row15, Sse2Row16, Ssse3Row24, Sse2Row32},
                               {Sse2DoubledRow15, Sse2DoubledRow16, Ssse3DoubledRow24, Sse2DoubledRow32}};

#endif
