#include "screen_preview.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "background_painting.h"
#include "camera_painting.h"
#include "picture_files.h"

namespace {

// Frame numbers are 1-based and zero-padded to three digits, so 7 gives "/runk007.jpg".
std::string FramePath(const std::string& dir, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "/runk%03d.jpg", number);
  return dir + name;
}

// The demo's opening blur: each row is averaged over a window of 2 x radius
// pixels, the row's end pixels standing in for everything beyond its ends, with
// the same truncating fixed-point reciprocal.
RgbImage BoxBlurRows(const RgbImage& in, int radius) {
  RgbImage out = in;
  const int w = in.width;
  // For radius 8, k is 4096, and sixteen 255s give 4080 x 4096 >> 16 = 255. For radius 1000, k is
  // 32 rather than 32.768, so a row of 255s comes out as 249.
  const int k = 65536 / (2 * radius);
  for (int y = 0; y < in.height; ++y) {
    const std::uint8_t* row = in.bytes.data() + static_cast<std::size_t>(y) * w * 3;
    auto at = [&](int x, int c) { return static_cast<int>(row[(x < 0 ? 0 : (x >= w ? w - 1 : x)) * 3 + c]); };
    for (int c = 0; c < 3; ++c) {
      int sum = 0;
      // Primes the sum with pixels -radius to radius - 1. Each step then adds the pixel at x +
      // radius and drops the one at x - radius, so pixel x averages x - radius + 1 through x +
      // radius.
      for (int i = -radius; i < radius; ++i) sum += at(i, c);
      for (int x = 0; x < w; ++x) {
        sum += at(x + radius, c) - at(x - radius, c);
        out.bytes[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<std::uint8_t>((sum * k) >> 16);
      }
    }
  }
  return out;
}

void PasteFrame(RgbImage& screen, const RgbImage& frame) {
  // Copies with no clipping, so the frame must lie inside the screen at (CameraLeft, CameraTop).
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      for (int c = 0; c < 3; ++c)
        screen.bytes[(static_cast<std::size_t>(CameraTop + y) * screen.width + CameraLeft + x) * 3 + c] =
            frame.bytes[(static_cast<std::size_t>(y) * frame.width + x) * 3 + c];
}

void SetPixel(RgbImage& img, int x, int y, std::uint32_t rgb) {
  // Pixels outside the image are dropped silently.
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* p = img.bytes.data() + (static_cast<std::size_t>(y) * img.width + x) * 3;
  p[0] = static_cast<std::uint8_t>(rgb >> 16);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb);
}

// Rules and word-like strokes where the chat page puts its lines, in the three
// text colours, so the panel can be judged with text on it.
void DrawStandInChat(RgbImage& screen) {
  const std::uint32_t colours[3] = {0x235274, 0x000000, 0x3355CC};
  int colour = 0;
  for (int line = 0; line < 20; ++line) {
    const int y = 63 + 20 * line;
    if (line % 4 == 1) {
      for (int x = ChatLeft; x <= ChatRuleRight; ++x) {
        SetPixel(screen, x, y - 4, 0xDDDDDD);
        SetPixel(screen, x, y - 3, 0x000000);
        SetPixel(screen, x, y - 2, 0xBBBBBB);
      }
      colour = (colour + 1) % 3;
      continue;
    }
    int x = ChatLeft + 1;
    const int end = ChatLeft + 140 + (line * 97) % 300;
    int word = line * 7;
    while (x < end) {
      const int length = 12 + (word * 37) % 40;
      // The last word of a line is cut off at end.
      for (int i = 0; i < length && x + i < end; ++i) {
        // Letters: stems every few pixels, with a bowl line on top and bottom.
        const int col = x + i;
        const bool stem = (i % 5) == 0 || (i % 5) == 3;
        for (int row = y + 5; row < y + 15; ++row)
          if (stem || row == y + 8 || row == y + 14) SetPixel(screen, col, row, colours[colour]);
      }
      x += length + 5;
      ++word;
    }
  }
}

RgbImage ContactSheet(const std::vector<RgbImage>& frames, const std::vector<int>& numbers, int columns) {
  // Rounds up, so 6 numbers in 3 columns take 2 rows. Each cell is the frame plus a 1-pixel border
  // on every side, where the grey 128 fill shows through.
  const int rows = (static_cast<int>(numbers.size()) + columns - 1) / columns;
  RgbImage sheet;
  sheet.width = columns * (CameraWidth + 2);
  sheet.height = rows * (CameraHeight + 2);
  sheet.bytes.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 128);
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    // Entries are 1-based frame numbers. Entry n goes to column n % columns and row n / columns,
    // filling the sheet row by row.
    const RgbImage& f = frames[numbers[n] - 1];
    const int left = static_cast<int>(n) % columns * (CameraWidth + 2) + 1;
    const int top = static_cast<int>(n) / columns * (CameraHeight + 2) + 1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        for (int c = 0; c < 3; ++c)
          sheet.bytes[(static_cast<std::size_t>(top + y) * sheet.width + left + x) * 3 + c] =
              f.bytes[(static_cast<std::size_t>(y) * f.width + x) * 3 + c];
  }
  return sheet;
}

RgbImage Enlarged(const RgbImage& in, int factor) {
  RgbImage out;
  out.width = in.width * factor;
  out.height = in.height * factor;
  out.bytes.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  // Nearest neighbour: output pixel (x, y) reads source pixel (x / factor, y / factor), so each
  // source pixel becomes a factor x factor block.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c)
        out.bytes[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] =
            in.bytes[(static_cast<std::size_t>(y / factor) * in.width + x / factor) * 3 + c];
  return out;
}

RgbImage Crop(const RgbImage& in, int left, int top, int width, int height) {
  RgbImage out;
  out.width = width;
  out.height = height;
  out.bytes.resize(static_cast<std::size_t>(width) * height * 3);
  // Copies width x 3 contiguous bytes per row, starting at (left, top), so the rectangle must lie
  // inside in.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x)
      out.bytes[static_cast<std::size_t>(y) * width * 3 + x] =
          in.bytes[(static_cast<std::size_t>(top + y) * in.width + left) * 3 + x];
  return out;
}

// The mean absolute difference of the channel that differs most.
double MeanDifference(const RgbImage& a, const RgbImage& b) {
  double sum[3] = {0.0, 0.0, 0.0};
  // Bytes interleave red, green and blue, so i % 3 picks the channel. The largest channel total
  // divided by the pixel count gives a value from 0 to 255, and b must be as large as a.
  for (std::size_t i = 0; i < a.bytes.size(); ++i) sum[i % 3] += std::abs(int(a.bytes[i]) - int(b.bytes[i]));
  double largest = sum[0] > sum[1] ? sum[0] : sum[1];
  if (sum[2] > largest) largest = sum[2];
  return largest / static_cast<double>(a.bytes.size() / 3);
}

}  // namespace

bool WriteScreenPreviews(const std::string& dataDir, const std::string& outDir) {
  RgbImage background;
  // Everything is read before anything is written, so one missing file means no previews at all.
  if (!ReadJpegFile(dataDir + "/tausta.jpg", background)) return false;
  std::vector<RgbImage> frames(CameraFrameCount);
  for (int n = 1; n <= CameraFrameCount; ++n)
    if (!ReadJpegFile(FramePath(dataDir, n), frames[n - 1])) return false;

  bool ok = true;
  const int radii[4] = {1000, 512, 64, 8};
  for (int r : radii) {
    char name[64];
    std::snprintf(name, sizeof name, "/screen_blur%04d.png", r);
    // The && short-circuits, so once one write fails, every later preview is skipped and false is
    // returned.
    ok = ok && WritePngFile(outDir + name, BoxBlurRows(background, r));
  }
  ok = ok && WritePngFile(outDir + "/screen_sharp.png", background);
  const int shown[6] = {1, 2, 45, 68, 100, CameraFrameCount};
  for (int n : shown) {
    // Each screen starts from a fresh copy of the background, so frames and text never pile up
    // across previews.
    RgbImage screen = background;
    PasteFrame(screen, frames[n - 1]);
    DrawStandInChat(screen);
    char name[64];
    std::snprintf(name, sizeof name, "/screen_frame%03d.png", n);
    ok = ok && WritePngFile(outDir + name, screen);
    if (n == 1) {
      // The four quarters of the screen, enlarged, for a close look.
      for (int q = 0; q < 4; ++q) {
        std::snprintf(name, sizeof name, "/screen_quarter%d.png", q + 1);
        // The four 320 x 240 tiles at (0, 0), (320, 0), (0, 240) and (320, 240), each enlarged
        // three times to 960 x 720.
        ok = ok && WritePngFile(outDir + name, Enlarged(Crop(screen, q % 2 * 320, q / 2 * 240, 320, 240), 3));
      }
    }
  }
  const int zoomed[4] = {1, 34, 68, 101};
  for (int n : zoomed) {
    char name[64];
    std::snprintf(name, sizeof name, "/camera_zoom%03d.png", n);
    ok = ok && WritePngFile(outDir + name, Enlarged(frames[n - 1], 4));
  }
  // The last three frames, then the first three, in one 3-column sheet, so the wrap back to frame
  // 1 can be seen.
  const std::vector<int> aroundTheLoop = {CameraFrameCount - 2, CameraFrameCount - 1, CameraFrameCount, 1, 2, 3};
  ok = ok && WritePngFile(outDir + "/loop_point.png", ContactSheet(frames, aroundTheLoop, 3));
  std::vector<int> every;
  // Frames 1, 7, 13 and so on, six to a sheet row.
  for (int n = 1; n <= CameraFrameCount; n += 6) every.push_back(n);
  ok = ok && WritePngFile(outDir + "/frames_every6.png", ContactSheet(frames, every, 6));

  double largest = 0.0, total = 0.0;
  int largestAt = 0;
  for (int n = 1; n <= CameraFrameCount; ++n) {
    // n % CameraFrameCount is the 0-based index of frame n + 1, and it is 0 for the last frame.
    // The total therefore includes the loop step, and the mean is taken over CameraFrameCount
    // steps.
    const double d = MeanDifference(frames[n - 1], frames[n % CameraFrameCount]);
    total += d;
    // Strict greater-than keeps the first frame of a tie, and largestAt stays 0 if no step differs
    // at all.
    if (d > largest) {
      largest = d;
      largestAt = n;
    }
  }
  std::printf(
      "frame steps (channel that moves most): mean %.2f, largest %.2f (frame %d to the next); loop step %d->1 %.2f\n",
      total / CameraFrameCount, largest, largestAt, CameraFrameCount,
      MeanDifference(frames[CameraFrameCount - 1], frames[0]));
  // frames[67] is frame 68, because indices are one less than frame numbers.
  std::printf("twilight to midnight (frames 1 and 68): %.2f\n", MeanDifference(frames[0], frames[67]));
  return ok;
}
