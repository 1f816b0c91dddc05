// The committed pictures, checked from the runnable folder the way the demo
// reads them.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "pictures/assets.h"
#include "pictures/jpeg_picture.h"

namespace {

constexpr int FrameCount = AnimFrameCount;
constexpr int FrameWidth = AnimFrameWidth;
constexpr int FrameHeight = AnimFrameHeight;

std::string FrameName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "data/runk%03d.jpg", number);
  return name;
}

struct PictureFile {
  std::string name;
  int width;
  int height;
};

std::vector<PictureFile> AllPictures() {
  std::vector<PictureFile> files;
  for (int n = 1; n <= FrameCount; ++n) files.push_back({FrameName(n), FrameWidth, FrameHeight});
  files.push_back({BackgroundFileName, ScreenWidth, ScreenHeight});
  return files;
}

// Decodes a camera frame to red-green-blue bytes with TurboJPEG itself, apart
// from the program's loader, so the smoothness checks stand on their own.
std::vector<unsigned char> DecodeFrame(int number) {
  const std::vector<unsigned char> jpeg = ReadFileBytes(FrameName(number));
  std::vector<unsigned char> rgb;
  if (jpeg.empty()) return rgb;
  tjhandle decoder = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace) == 0 &&
      width == FrameWidth && height == FrameHeight) {
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    if (tjDecompress2(decoder, jpeg.data(), jpeg.size(), rgb.data(), width, width * 3, height, TJPF_RGB, 0) != 0)
      rgb.clear();
  }
  tjDestroy(decoder);
  return rgb;
}

struct ChannelDifference {
  double channel[3];  // red, green, blue: mean absolute difference, 0 to 255
  double Largest() const {
    double m = channel[0];
    if (channel[1] > m) m = channel[1];
    if (channel[2] > m) m = channel[2];
    return m;
  }
};

ChannelDifference MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  double sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < a.size(); ++i) sum[i % 3] += std::abs(int(a[i]) - int(b[i]));
  const double pixels = static_cast<double>(a.size() / 3);
  return {{sum[0] / pixels, sum[1] / pixels, sum[2] / pixels}};
}

// The largest mean step, per colour channel, allowed between two frames that
// follow each other on screen, the last frame back to the first included.
// The time-lapse darkens and brightens the whole sky by at most a few levels a
// frame and moves its lights by a pixel or two; JPEG noise adds about a level.
// A cut (the night jumping back to twilight, a frame out of order) moves the
// mean by several tens of levels, so 10 of 255 keeps a wide margin both ways.
constexpr double LargestFrameStep = 10.0;

}  // namespace

TEST(AssetPictures, EveryFileLoadsThroughTheDemoLoaderAtItsExactSize) {
  std::string incomplete;
  for (const PictureFile& file : AllPictures()) {
    // A sentinel with the top byte set: every decoded pixel has that byte 0.
    std::vector<Pixel32> picture(static_cast<std::size_t>(file.width) * file.height, 0xFFFFFFFFu);
    LoadJpegPicture(file.name.c_str(), picture.data(), file.width, file.height);
    std::size_t untouched = 0;
    for (Pixel32 p : picture)
      if ((p >> 24) != 0) ++untouched;
    if (untouched != 0) incomplete += " " + file.name + " (" + std::to_string(untouched) + " pixels unwritten)";
  }
  EXPECT_TRUE(incomplete.empty()) << "not loaded in full:" << incomplete;
}

TEST(AssetPictures, PicturesTogetherStayUnderTwoMegabytes) {
  std::size_t total = 0;
  for (const PictureFile& file : AllPictures()) {
    const std::size_t size = ReadFileBytes(file.name).size();
    EXPECT_GT(size, 0u) << file.name;
    total += size;
  }
  EXPECT_LT(total, 2u * 1024 * 1024);
}

TEST(AssetPictures, CameraLoopStepsAreSmallAllRoundIncludingTheLoopPoint) {
  std::vector<std::vector<unsigned char>> frames;
  for (int n = 1; n <= FrameCount; ++n) {
    frames.push_back(DecodeFrame(n));
    ASSERT_FALSE(frames.back().empty()) << FrameName(n) << " does not decode at " << FrameWidth << " x " << FrameHeight;
  }
  for (int n = 1; n <= FrameCount; ++n) {
    const int next = n % FrameCount + 1;  // the last frame leads back into the first
    const ChannelDifference d = MeanDifference(frames[n - 1], frames[next - 1]);
    EXPECT_LT(d.Largest(), LargestFrameStep) << "frame " << n << " to " << next << ": red " << d.channel[0]
                                             << ", green " << d.channel[1] << ", blue " << d.channel[2];
  }
  // The loop must move, not stand still: twilight and midnight, half a loop
  // apart, differ by far more than any step.
  EXPECT_GT(MeanDifference(frames[0], frames[FrameCount / 2]).Largest(), 3 * LargestFrameStep);
}
