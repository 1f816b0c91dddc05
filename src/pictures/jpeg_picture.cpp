#include "pictures/jpeg_picture.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "common/owned_array.h"
#include "platform/jpeg_layer.h"

namespace {

struct DecodedPicture {
  bool Ok = false;
  int Width = 0;  // 0 when the header could not be read
  int Height = 0;
  OwnedArray<std::uint8_t> Pixels;  // blue, green, red; only on success
};

// Decodes `fileName` into a fresh buffer of 3-byte blue-green-red pixels. A
// picture that is not `wantWidth` x `wantHeight` is refused before anything is
// allocated, so a wrong file can never be laid out into a buffer of another size.
DecodedPicture DecodeJpegFile(const char* fileName, int wantWidth, int wantHeight) {
  DecodedPicture picture;
  JpegFileInfo info;
  if (JpegDecoderOpen() && JpegReadInfo(fileName, &info)) {
    picture.Width = info.Width;
    picture.Height = info.Height;
    // Grey and three-component colour files decode to blue-green-red; CMYK and
    // anything else does not.
    const bool usable =
        info.Width == wantWidth && info.Height == wantHeight && (info.Components == 1 || info.Components == 3);
    if (usable) {
      const std::size_t bytes = static_cast<std::size_t>(info.Width) * static_cast<std::size_t>(info.Height) * 3;
      picture.Pixels = AllocateArray<std::uint8_t>(bytes);
      picture.Ok = picture.Pixels != nullptr && JpegReadPixels(picture.Pixels.get(), info.Width, info.Height);
    }
  }
  if (!picture.Ok) picture.Pixels.reset();
  JpegDecoderClose();
  return picture;
}

// 0x00RRGGBB from the bytes blue, green, red, one pixel at a time. All but the
// last pixel are read as one 4-byte word whose top byte (the next pixel's blue)
// is masked off.
void ConvertPixelsPlain(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels) {
  if (pixels == 0) return;
  for (std::size_t i = 0; i + 1 < pixels; ++i) {
    std::uint32_t word;
    std::memcpy(&word, bgr + 3 * i, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap32(word);
#endif
    destination[i] = word & 0x00FFFFFFu;
  }
  const std::uint8_t* last = bgr + 3 * (pixels - 1);
  destination[pixels - 1] = Pixel32{last[0]} | Pixel32{last[1]} << 8 | Pixel32{last[2]} << 16;
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels per byte shuffle: 12 bytes spread to 16 with a zero top byte. The
// 16-byte loads stop while 16 bytes remain in the buffer; the rest goes plain.
// The pictures are written once and read only later, so where the destination
// allows it they go straight to memory past the caches.
__attribute__((target("ssse3"))) void ConvertPixelsSsse3(const std::uint8_t* bgr, Pixel32* destination,
                                                         std::size_t pixels) {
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
  ConvertPixelsPlain(bgr + 3 * i, destination + i, pixels - i);
}
#endif

void ConvertBgrToPixel32(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels) {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("ssse3")) {
    ConvertPixelsSsse3(bgr, destination, pixels);
    return;
  }
#endif
  ConvertPixelsPlain(bgr, destination, pixels);
}

}  // namespace

bool LoadJpegPicture(const char* fileName, Pixel32* destination, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const DecodedPicture picture = DecodeJpegFile(fileName, width, height);
  if (!picture.Ok) return false;
  ConvertBgrToPixel32(picture.Pixels.get(), destination,
                      static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  return true;
}
