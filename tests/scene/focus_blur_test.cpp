// The focus blur: every path the processor runs (plain, SSE2, AVX2) and the
// default FocusBlur against a straightforward reference written here, so that
// each vector path gives the plain path's bytes.
#include "scene/focus_blur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "scene/focus_blur_paths.h"

namespace {

using Picture = std::vector<Pixel32>;
using Blur = std::function<void(int, const Pixel32*, Pixel32*)>;

struct NamedBlur {
  std::string name;
  Blur blur;
};

std::vector<NamedBlur> Paths() {
  std::vector<NamedBlur> paths = {{"FocusBlur", FocusBlur}};
  for (VectorPath path : BlurPaths) {
    if (!VectorPathAvailable(path)) continue;
    paths.push_back({VectorPathName(path), [path](int radius, const Pixel32* source, Pixel32* destination) {
                       FocusBlurWith(path, radius, source, destination);
                     }});
  }
  return paths;
}

// The blur as written down: per row, per column, every window position clamped
// to the row, four lane sums, times the truncated reciprocal, shifted by 16.
Picture ReferenceBlur(int radius, const Picture& source) {
  if (radius < 1) return source;
  const std::int64_t k = 65536 / (2 * static_cast<std::int64_t>(radius));
  Picture out(source.size());
  for (int y = 0; y < ScreenHeight; ++y) {
    auto p = [&](int i) {
      const int x = i < 0 ? 0 : (i >= ScreenWidth ? ScreenWidth - 1 : i);
      return source[static_cast<std::size_t>(y) * ScreenWidth + x];
    };
    std::int64_t sum[4] = {0, 0, 0, 0};
    for (int i = -radius; i < radius; ++i) {
      for (int lane = 0; lane < 4; ++lane) sum[lane] += (p(i) >> (8 * lane)) & 0xFF;
    }
    for (int x = 0; x < ScreenWidth; ++x) {
      Pixel32 pixel = 0;
      for (int lane = 0; lane < 4; ++lane) {
        sum[lane] -= (p(x - radius) >> (8 * lane)) & 0xFF;
        sum[lane] += (p(x + radius) >> (8 * lane)) & 0xFF;
        pixel |= static_cast<Pixel32>((sum[lane] * k) >> 16) << (8 * lane);
      }
      out[static_cast<std::size_t>(y) * ScreenWidth + x] = pixel;
    }
  }
  return out;
}

enum class TopByte { Zero, Random };
Picture RandomPicture(std::uint32_t seed, TopByte top) {
  std::mt19937 random(seed);
  Picture picture(FrameBufferPixels);
  for (Pixel32& p : picture) p = top == TopByte::Random ? random() : random() & 0x00FFFFFF;
  return picture;
}

Picture Blurred(const Blur& blur, int radius, const Picture& source) {
  Picture out(FrameBufferPixels, 0xA5A5A5A5);
  blur(radius, source.data(), out.data());
  return out;
}

TEST(FocusBlur, EveryPathMatchesTheReferenceOnARandomPicture) {
  // All four bytes are averaged alike, the top one included.
  const Picture source = RandomPicture(7, TopByte::Random);
  for (int radius : {1,   2,   3,   4,   5,   7,   8,   9,   15,  16,  17,  63,  64,  100,  319,
                     320, 321, 500, 512, 632, 633, 639, 640, 641, 647, 648, 688, 857, 1000, 4000}) {
    const Picture expected = ReferenceBlur(radius, source);
    for (const NamedBlur& path : Paths()) {
      ASSERT_EQ(Blurred(path.blur, radius, source), expected) << path.name << " radius " << radius;
    }
  }
}

TEST(FocusBlur, RadiusBelowOneCopies) {
  const Picture source = RandomPicture(3, TopByte::Random);
  for (const NamedBlur& path : Paths()) {
    for (int radius : {0, -1, -1000, INT32_MIN}) {
      EXPECT_EQ(Blurred(path.blur, radius, source), source) << path.name << " radius " << radius;
    }
  }
}

TEST(FocusBlur, RadiusOneAveragesEachPixelWithItsRightNeighbour) {
  const Picture source = RandomPicture(11, TopByte::Zero);
  for (const NamedBlur& path : Paths()) {
    SCOPED_TRACE(path.name);
    const Picture out = Blurred(path.blur, 1, source);
    for (int y : {0, 239, 479}) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const Pixel32 a = source[y * ScreenWidth + x];
        const Pixel32 b = source[y * ScreenWidth + (x + 1 < ScreenWidth ? x + 1 : x)];
        Pixel32 expected = 0;
        for (int lane = 0; lane < 32; lane += 8)
          expected |= ((((a >> lane) & 0xFF) + ((b >> lane) & 0xFF)) / 2) << lane;
        ASSERT_EQ(out[y * ScreenWidth + x], expected) << x << "," << y;
      }
      EXPECT_EQ(out[y * ScreenWidth + ScreenWidth - 1], source[y * ScreenWidth + ScreenWidth - 1]);
    }
  }
}

TEST(FocusBlur, UniformPictureKeepsItsColourOnlyWhereTheReciprocalIsExact) {
  const Picture white(FrameBufferPixels, 0x00FFFFFF);
  struct Case {
    int radius;
    Pixel32 colour;
  };
  const std::vector<Case> cases = {{1, 0xFFFFFF}, {2, 0xFFFFFF},   {8, 0xFFFFFF},   {512, 0xFFFFFF},
                                   {3, 0xFEFEFE}, {640, 0xFEFEFE}, {1000, 0xF9F9F9}};
  for (const NamedBlur& path : Paths()) {
    for (const Case& c : cases) {
      EXPECT_EQ(Blurred(path.blur, c.radius, white), Picture(FrameBufferPixels, c.colour))
          << path.name << " radius " << c.radius;
    }
  }
}

TEST(FocusBlur, EndPixelsWeighRadiusTimesOnTheLeftAndOneMoreOnTheRight) {
  // Only the first (or the last) pixel of each row is bright; the window of the
  // first column holds the first pixel radius times, that of the last column holds
  // the last pixel radius + 1 times.
  const int radius = 4;  // k = 8192
  Picture leftLit(FrameBufferPixels, 0), rightLit(FrameBufferPixels, 0);
  for (int y = 0; y < ScreenHeight; ++y) {
    leftLit[y * ScreenWidth] = 0x000000C8;
    rightLit[y * ScreenWidth + ScreenWidth - 1] = 0x000000C8;
  }
  for (const NamedBlur& path : Paths()) {
    SCOPED_TRACE(path.name);
    const Picture left = Blurred(path.blur, radius, leftLit);
    const Picture right = Blurred(path.blur, radius, rightLit);
    EXPECT_EQ(left[0], (4u * 200 * 8192) >> 16);  // 100
    EXPECT_EQ(left[1], (3u * 200 * 8192) >> 16);  // 75
    EXPECT_EQ(left[4], 0u);
    EXPECT_EQ(right[ScreenWidth - 1], (5u * 200 * 8192) >> 16);  // 125
    EXPECT_EQ(right[ScreenWidth - 5], (1u * 200 * 8192) >> 16);  // 25
    EXPECT_EQ(right[ScreenWidth - 6], 0u);
  }
}

TEST(FocusBlur, RowsNeverMix) {
  // Changing one row of the source changes that row of the result and no other,
  // also when the window is wider than the row.
  const Picture source = RandomPicture(5, TopByte::Zero);
  Picture changed = source;
  for (int x = 0; x < ScreenWidth; ++x) changed[200 * ScreenWidth + x] ^= 0x00808080;
  for (const NamedBlur& path : Paths()) {
    for (int radius : {1, 9, 640, 1000}) {
      SCOPED_TRACE(path.name + " radius " + std::to_string(radius));
      const Picture a = Blurred(path.blur, radius, source);
      const Picture b = Blurred(path.blur, radius, changed);
      for (int y = 0; y < ScreenHeight; ++y) {
        const bool same = std::memcmp(&a[y * ScreenWidth], &b[y * ScreenWidth], ScreenWidth * sizeof(Pixel32)) == 0;
        ASSERT_EQ(same, y != 200) << "row " << y;
      }
    }
  }
}

TEST(FocusBlur, HugeRadiusGivesBlackInsteadOfOverflowing) {
  const Picture source = RandomPicture(9, TopByte::Zero);
  const Picture expected = ReferenceBlur(MaxBlurRadius, source);
  for (const NamedBlur& path : Paths()) {
    EXPECT_EQ(Blurred(path.blur, MaxBlurRadius, source), expected) << path.name;
    for (int radius : {MaxBlurRadius + 1, 1 << 30, INT32_MAX}) {
      EXPECT_EQ(Blurred(path.blur, radius, source), Picture(FrameBufferPixels, 0)) << path.name << " radius " << radius;
    }
  }
}

// The processor runs the best path; on x86 that is a vector one.
TEST(FocusBlur, BestPathIsAvailable) {
  EXPECT_TRUE(VectorPathAvailable(BlurBestPath()));
  if (DEMO_VECTOR_X86) {
    EXPECT_NE(BlurBestPath(), VectorPath::Plain);
  }
}

}  // namespace
