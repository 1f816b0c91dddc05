// One row of ConvertFrame at each depth, in portable C++ and in the vector
// paths. The vector rows leave the last few pixels of a row to the portable ones.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/demo_types.h"
#include "common/vector_paths.h"

inline std::uint16_t PackPixel15(Pixel32 p) {
  return static_cast<std::uint16_t>(((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F));
}
inline std::uint16_t PackPixel16(Pixel32 p) {
  return static_cast<std::uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}
inline void StoreWord16(std::uint8_t* d, std::uint16_t v) {
  d[0] = static_cast<std::uint8_t>(v);
  d[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StorePixel24(std::uint8_t* d, Pixel32 p) {
  d[0] = static_cast<std::uint8_t>(p >> 16);
  d[1] = static_cast<std::uint8_t>(p >> 8);
  d[2] = static_cast<std::uint8_t>(p);
}
inline void StoreWord32(std::uint8_t* d, Pixel32 p) {
  d[0] = static_cast<std::uint8_t>(p);
  d[1] = static_cast<std::uint8_t>(p >> 8);
  d[2] = static_cast<std::uint8_t>(p >> 16);
  d[3] = static_cast<std::uint8_t>(p >> 24);
}

// Pixels [from, width) of one source row into destination row `d` (and, doubled,
// into rows `d0` and `d1`).
inline void PlainRow15(const Pixel32* s, int from, int width, std::uint8_t* d) {
  for (int x = from; x < width; ++x) StoreWord16(d + 2 * x, PackPixel15(s[x]));
}
inline void PlainRow16(const Pixel32* s, int from, int width, std::uint8_t* d) {
  for (int x = from; x < width; ++x) StoreWord16(d + 2 * x, PackPixel16(s[x]));
}
inline void PlainRow24(const Pixel32* s, int from, int width, std::uint8_t* d) {
  for (int x = from; x < width; ++x) StorePixel24(d + 3 * x, s[x]);
}
inline void PlainRow32(const Pixel32* s, int from, int width, std::uint8_t* d) {
  for (int x = from; x < width; ++x) StoreWord32(d + 4 * x, s[x]);
}
inline void PlainDoubledRow15(const Pixel32* s, int from, int width, std::uint8_t* d0, std::uint8_t* d1) {
  for (int x = from; x < width; ++x) {
    const std::uint16_t v = PackPixel15(s[x]);
    StoreWord16(d0 + 4 * x, v), StoreWord16(d0 + 4 * x + 2, v);
    StoreWord16(d1 + 4 * x, v), StoreWord16(d1 + 4 * x + 2, v);
  }
}
inline void PlainDoubledRow16(const Pixel32* s, int from, int width, std::uint8_t* d0, std::uint8_t* d1) {
  for (int x = from; x < width; ++x) {
    const std::uint16_t v = PackPixel16(s[x]);
    StoreWord16(d0 + 4 * x, v), StoreWord16(d0 + 4 * x + 2, v);
    StoreWord16(d1 + 4 * x, v), StoreWord16(d1 + 4 * x + 2, v);
  }
}
inline void PlainDoubledRow24(const Pixel32* s, int from, int width, std::uint8_t* d0, std::uint8_t* d1) {
  for (int x = from; x < width; ++x) {
    StorePixel24(d0 + 6 * x, s[x]), StorePixel24(d0 + 6 * x + 3, s[x]);
    StorePixel24(d1 + 6 * x, s[x]), StorePixel24(d1 + 6 * x + 3, s[x]);
  }
}
inline void PlainDoubledRow32(const Pixel32* s, int from, int width, std::uint8_t* d0, std::uint8_t* d1) {
  for (int x = from; x < width; ++x) {
    StoreWord32(d0 + 8 * x, s[x]), StoreWord32(d0 + 8 * x + 4, s[x]);
    StoreWord32(d1 + 8 * x, s[x]), StoreWord32(d1 + 8 * x + 4, s[x]);
  }
}

// The 15- and 16-bit rows by their bits per pixel, for vector rows written once
// for both word layouts.
template <int Bits>
inline void PlainWordRow(const Pixel32* s, int from, int width, std::uint8_t* d) {
  static_assert(Bits == 15 || Bits == 16, "words of 15 or 16 bits");
  Bits == 16 ? PlainRow16(s, from, width, d) : PlainRow15(s, from, width, d);
}
template <int Bits>
inline void PlainDoubledWordRow(const Pixel32* s, int from, int width, std::uint8_t* d0, std::uint8_t* d1) {
  static_assert(Bits == 15 || Bits == 16, "words of 15 or 16 bits");
  Bits == 16 ? PlainDoubledRow16(s, from, width, d0, d1) : PlainDoubledRow15(s, from, width, d0, d1);
}

// A whole frame in one path: the source rows top to bottom, each into its
// destination row (or pair of rows) `pitch` bytes apart.
struct ConvertRows {
  void (*row[4])(const Pixel32* s, int width, std::uint8_t* d);  // 15, 16, 24, 32
  void (*doubledRow[4])(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1);
};

#if DEMO_VECTOR_SSE
// Rows that more than one path uses.
void Sse2Row32(const Pixel32* s, int width, std::uint8_t* d);
void Sse2DoubledRow15(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1);
void Sse2DoubledRow16(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1);
void Sse2DoubledRow32(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1);
void Ssse3Row24(const Pixel32* s, int width, std::uint8_t* d);
void Ssse3DoubledRow24(const Pixel32* s, int width, std::uint8_t* d0, std::uint8_t* d1);

extern const ConvertRows Sse2Rows;
extern const ConvertRows Ssse3Rows;
#endif
#if DEMO_VECTOR_AVX2
extern const ConvertRows Avx2Rows;
#endif
