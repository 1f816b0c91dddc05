/*
 * Converts a finished frame to the screen's layout by picking one ConvertRows table for the chosen
 * vector path and calling its row function once per source row, or its doubled-row function once
 * per pair of destination rows. Depth selects the table slot; unsupported depths and empty sizes
 * return before anything is written. The 32-bit layout at scale 1 is copied with memcpy instead.
 */
#include "display/convert_frame.h"

#include <cstddef>
#include <cstring>

#include "common/vector_paths.h"
#include "display/convert_frame_paths.h"
#include "display/convert_rows.h"

namespace {

// Only here do a Pixel32's bytes in memory already match the 32-bit layout, which StoreWord32
// writes low byte first, so only here may memcpy stand in for a row.
constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// These wrappers fix `from` at 0 so that the portable rows fit the ConvertRows signature.
void Row15(const Pixel32* s, int w, std::uint8_t* d) { PlainRow15(s, 0, w, d); }
void Row16(const Pixel32* s, int w, std::uint8_t* d) { PlainRow16(s, 0, w, d); }
void Row24(const Pixel32* s, int w, std::uint8_t* d) { PlainRow24(s, 0, w, d); }
void Row32(const Pixel32* s, int w, std::uint8_t* d) { PlainRow32(s, 0, w, d); }
void Doubled15(const Pixel32* s, int w, std::uint8_t* d0, std::uint8_t* d1) { PlainDoubledRow15(s, 0, w, d0, d1); }
void Doubled16(const Pixel32* s, int w, std::uint8_t* d0, std::uint8_t* d1) { PlainDoubledRow16(s, 0, w, d0, d1); }
void Doubled24(const Pixel32* s, int w, std::uint8_t* d0, std::uint8_t* d1) { PlainDoubledRow24(s, 0, w, d0, d1); }
void Doubled32(const Pixel32* s, int w, std::uint8_t* d0, std::uint8_t* d1) { PlainDoubledRow32(s, 0, w, d0, d1); }

const ConvertRows PlainRows = {{Row15, Row16, Row24, Row32}, {Doubled15, Doubled16, Doubled24, Doubled32}};

// A path whose vector code is not compiled in falls through to the portable rows.
const ConvertRows& RowsOf(VectorPath path) {
  switch (path) {
#if DEMO_VECTOR_SSE
    case VectorPath::Sse2:
      return Sse2Rows;
    case VectorPath::Ssse3:
      return Ssse3Rows;
#endif
#if DEMO_VECTOR_AVX2
    case VectorPath::Avx2:
      return Avx2Rows;
#endif
    default:
      return PlainRows;
  }
}

// The index matches the order of ConvertRows' slots; -1 makes ConvertFrameWith write nothing.
int DepthIndex(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 15:
      return 0;
    case 16:
      return 1;
    case 24:
      return 2;
    case 32:
      return 3;
    default:
      return -1;
  }
}

}  // namespace

VectorPath ConvertBestPath() {
  // A function-local static, so the path is chosen on the first call only.
  static const VectorPath best = FastestAvailablePath(ConvertPaths);
  return best;
}

void ConvertFrameWith(VectorPath path, const Pixel32* frameBuffer, int width, int height, std::uint8_t* surface,
                      int pitch, int bitsPerPixel, int doubling) {
  const int depth = DepthIndex(bitsPerPixel);
  if (depth < 0 || width <= 0 || height <= 0) return;
  const ConvertRows& rows = RowsOf(path);
  const std::ptrdiff_t rowStep = pitch;
  if (doubling == 0) {
    // The 32-bit layout is the FrameBuffer itself: rows are plain copies, and
    // rows without a gap between them are one copy.
    if (bitsPerPixel == 32 && LittleEndian && pitch == width * 4) {
      std::memcpy(surface, frameBuffer, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
      return;
    }
    for (int y = 0; y < height; ++y) {
      std::uint8_t* d = surface + y * rowStep;
      const Pixel32* s = frameBuffer + static_cast<std::ptrdiff_t>(y) * width;
      if (bitsPerPixel == 32 && LittleEndian) {
        std::memcpy(d, s, static_cast<std::size_t>(width) * 4);
      } else {
        rows.row[depth](s, width, d);
      }
    }
    return;
  }
  // Source row y fills destination rows 2y and 2y+1; with pitch 1280 and y = 3 they start at bytes
  // 7680 and 8960.
  for (int y = 0; y < height; ++y) {
    std::uint8_t* d0 = surface + 2 * y * rowStep;
    rows.doubledRow[depth](frameBuffer + static_cast<std::ptrdiff_t>(y) * width, width, d0, d0 + rowStep);
  }
}

void ConvertFrame(const Pixel32* frameBuffer, int width, int height, std::uint8_t* surface, int pitch, int bitsPerPixel,
                  int doubling) {
  ConvertFrameWith(ConvertBestPath(), frameBuffer, width, height, surface, pitch, bitsPerPixel, doubling);
}
