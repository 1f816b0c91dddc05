// Blue-green-red bytes to Pixel32 with SSSE3: four pixels per byte shuffle.
#include "pictures/bgr_pixels_paths.h"

#if DEMO_VECTOR_SSE

#include <tmmintrin.h>

// 12 bytes spread to 16 with a zero top byte. The 16-byte loads stop while 16
// bytes remain in the buffer; the rest goes plain. The pictures are written once
// and read only later, so where the destination allows it they go straight to
// memory past the caches.
DEMO_TARGET_SSSE3 void ConvertBgrToPixel32Ssse3(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const std::size_t bytes = pixels * 3;
  const bool aligned = reinterpret_cast<std::uintptr_t>(destination) % 16 == 0;
  std::size_t i = 0;
  for (; 3 * i + 16 <= bytes; i += 4) {
    const __m128i packed = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i)), spread);
    if (aligned) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(destination + i), packed);
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), packed);
    }
  }
  _mm_sfence();
  ConvertBgrToPixel32Plain(bgr + 3 * i, destination + i, pixels - i);
}

#endif
