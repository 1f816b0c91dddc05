/*
 * Turns the demo's 32-bit frames into the planar 4:2:0 YUV that a YUV4MPEG2 stream carries, and
 * writes that stream. The header is written once with Y4mWriteHeader; then each frame goes through
 * Y4mConvertFrame into a Y4mFrameBytes buffer and out through Y4mWriteFrame.
 */
#include "y4m_writer.h"

namespace {

// BT.601 studio-range coefficients in 8.8 fixed point, rounded.
inline std::uint8_t Luma(int r, int g, int b) {
  // White (255, 255, 255) gives (220 * 255 + 128) >> 8 = 219, plus 16 = 235, the top of studio
  // range.
  return static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}

// Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
inline int Channel(Pixel32 p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

}  // namespace

std::string Y4mHeader(int fps) {
  // Ip marks progressive frames, A1:1 square pixels, and C420jpeg chroma sited between the pixels
  // it averages.
  return "YUV4MPEG2 W" + std::to_string(ScreenWidth) + " H" + std::to_string(ScreenHeight) + " F" +
         std::to_string(fps) + ":1 Ip A1:1 C420jpeg\n";
}

bool Y4mWriteHeader(std::FILE* out, int fps) {
  const std::string header = Y4mHeader(fps);
  return std::fwrite(header.data(), 1, header.size(), out) == header.size();
}

void Y4mConvertFrame(const Pixel32* frame, std::uint8_t* planes) {
  std::uint8_t* yPlane = planes;
  std::uint8_t* uPlane = planes + FrameBufferPixels;
  std::uint8_t* vPlane = uPlane + FrameBufferPixels / 4;
  for (int i = 0; i < FrameBufferPixels; ++i) {
    const Pixel32 p = frame[i];
    yPlane[i] = Luma(Channel(p, 16), Channel(p, 8), Channel(p, 0));
  }
  // One chroma sample per 2 x 2 block, read from this row and the one below it.
  for (int y = 0; y < ScreenHeight; y += 2) {
    for (int x = 0; x < ScreenWidth; x += 2) {
      const Pixel32* p = frame + y * ScreenWidth + x;
      const Pixel32 q[4] = {p[0], p[1], p[ScreenWidth], p[ScreenWidth + 1]};
      int r = 0, g = 0, b = 0;
      for (Pixel32 v : q) {
        r += Channel(v, 16);
        g += Channel(v, 8);
        b += Channel(v, 0);
      }
      // Sums of four pixels: the coefficients take the average with them.
      const int u = ((-38 * r - 74 * g + 112 * b + 512) >> 10) + 128;
      const int v = ((112 * r - 94 * g - 18 * b + 512) >> 10) + 128;
      const int c = (y / 2) * (ScreenWidth / 2) + x / 2;
      uPlane[c] = static_cast<std::uint8_t>(u);
      vPlane[c] = static_cast<std::uint8_t>(v);
    }
  }
}

bool Y4mWriteFrame(std::FILE* out, const std::uint8_t* planes) {
  // fputs gives a negative value on error.
  if (std::fputs("FRAME\n", out) < 0) return false;
  return std::fwrite(planes, 1, Y4mFrameBytes, out) == static_cast<std::size_t>(Y4mFrameBytes);
}
