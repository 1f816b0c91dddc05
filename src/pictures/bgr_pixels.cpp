#include "pictures/bgr_pixels.h"

#include <cstring>

#include "pictures/bgr_pixels_paths.h"

// 0x00RRGGBB from the bytes blue, green, red, one pixel at a time. All but the
// last pixel are read as one 4-byte word whose top byte (the next pixel's blue)
// is masked off.
void ConvertBgrToPixel32Plain(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels) {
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

namespace {

using BgrFunction = void (*)(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);

BgrFunction FunctionOf(VectorPath path) {
  switch (path) {
#if DEMO_VECTOR_SSE
    case VectorPath::Ssse3:
      return ConvertBgrToPixel32Ssse3;
#endif
    default:
      return ConvertBgrToPixel32Plain;
  }
}

}  // namespace

VectorPath BgrBestPath() {
  static const VectorPath best = FastestAvailablePath(BgrPaths);
  return best;
}

void ConvertBgrToPixel32With(VectorPath path, const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels) {
  FunctionOf(path)(bgr, destination, pixels);
}

void ConvertBgrToPixel32(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels) {
  ConvertBgrToPixel32With(BgrBestPath(), bgr, destination, pixels);
}
