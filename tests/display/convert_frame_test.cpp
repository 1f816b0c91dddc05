/*
 * Checks the conversion of a 32-bit frame into a screen surface at 15, 16, 24 and 32 bits per
 * pixel, with each pixel optionally doubled into a 2x2 block. Surfaces start filled with 0xEE, so
 * any byte written outside the frame's rows shows up. The plain path is the reference that every
 * available vector path in ConvertPaths must match byte for byte.
 */
#include "display/convert_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "display/convert_frame_paths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both 15 and 16 bits take two bytes; this file calls it only with 15, 16, 24 or 32.
int BytesPerPixel(int bits) { return bits == 32 ? 4 : bits == 24 ? 3 : 2; }

// One pixel through ConvertFrame at `bits`, as the bytes it leaves in memory.
Bytes ConvertOne(Pixel32 p, int bits) {
  // The pitch of 4 holds one pixel at any depth. The resize keeps only that pixel's bytes, so a
  // 24-bit result is compared on three.
  Bytes out(4, 0xCC);
  ConvertFrame(&p, 1, 1, out.data(), 4, bits, 0);
  out.resize(static_cast<std::size_t>(BytesPerPixel(bits)));
  return out;
}

struct PixelCase {
  Pixel32 pixel;
  // Expected bytes, lowest address first. For 0x00123456 (red 0x12, green 0x34, blue 0x56), 16
  // bits keep the top 5, 6 and 5 bits: (2<<11)|(13<<5)|10 = 0x11AA, stored as AA 11. At 24 bits
  // red comes first, and at 32 bits blue does.
  Bytes at15, at16, at24, at32;  // bytes at increasing addresses
};

TEST(ConvertFrame, PixelLayoutsAtEveryDepth) {
  // 0x00070307 is below every kept bit, so 15 and 16 bits give zero. 0x00080408 sets the lowest
  // kept red and blue bit, and green 0x04 survives only at 16 bits, where green keeps six bits.
  const PixelCase cases[] = {
      {0x00FFFFFF, {0xFF, 0x7F}, {0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0x00}},
      {0x00FF0000, {0x00, 0x7C}, {0x00, 0xF8}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF, 0x00}},
      {0x00123456, {0xCA, 0x08}, {0xAA, 0x11}, {0x12, 0x34, 0x56}, {0x56, 0x34, 0x12, 0x00}},
      {0x00070307, {0x00, 0x00}, {0x00, 0x00}, {0x07, 0x03, 0x07}, {0x07, 0x03, 0x07, 0x00}},
      {0x00080408, {0x01, 0x04}, {0x21, 0x08}, {0x08, 0x04, 0x08}, {0x08, 0x04, 0x08, 0x00}},
      // The top byte goes through at 32 bits only.
      {0xAB123456, {0xCA, 0x08}, {0xAA, 0x11}, {0x12, 0x34, 0x56}, {0x56, 0x34, 0x12, 0xAB}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.pixel);
    EXPECT_EQ(ConvertOne(c.pixel, 15), c.at15);
    EXPECT_EQ(ConvertOne(c.pixel, 16), c.at16);
    EXPECT_EQ(ConvertOne(c.pixel, 24), c.at24);
    EXPECT_EQ(ConvertOne(c.pixel, 32), c.at32);
  }
}

// A fixed seed gives the same pixels on every run, top bytes included.
std::vector<Pixel32> RandomFrame(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Pixel32> frame(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (Pixel32& p : frame) p = random();
  return frame;
}

TEST(ConvertFrame, WiderPitchLeavesEachRowsTailAsItWas) {
  const int width = 640, height = 4;
  const std::vector<Pixel32> frame = RandomFrame(width, height, 1);
  // 640 pixels at 24 bits fill exactly 1920 bytes, so pitch 1920 has no tail and 2048 leaves 128
  // bytes per row that must stay 0xEE.
  for (int pitch : {2048, 1920}) {
    SCOPED_TRACE(pitch);
    Bytes surface(static_cast<std::size_t>(pitch) * (height + 1), 0xEE);
    ConvertFrame(frame.data(), width, height, surface.data(), pitch, 24, 0);
    for (int r = 0; r < height; ++r) {
      const std::uint8_t* row = surface.data() + r * pitch;
      const Pixel32 last = frame[static_cast<std::size_t>(r * width + width - 1)];
      EXPECT_EQ(row[0], (frame[static_cast<std::size_t>(r * width)] >> 16) & 0xFF);
      // The last pixel starts at byte 639 x 3 = 1917, with its red there and its blue two bytes
      // on.
      EXPECT_EQ(row[1917], (last >> 16) & 0xFF);
      EXPECT_EQ(row[1919], last & 0xFF);
      for (int i = 1920; i < pitch; ++i) ASSERT_EQ(row[i], 0xEE) << "row " << r << " byte " << i;
    }
    // Nothing below the written rows.
    for (int i = height * pitch; i < (height + 1) * pitch; ++i) ASSERT_EQ(surface[static_cast<std::size_t>(i)], 0xEE);
  }
}

TEST(ConvertFrame, ScaleTwoFillsTwoByTwoBlocks) {
  // A red top-left pixel at 16 bits: the word F800 at bytes 0-1 and 2-3 of rows 0 and 1.
  const int width = 3, height = 2, pitch = 16;
  const std::vector<Pixel32> frame = {0x00FF0000, 0x000000FF, 0x0000FF00, 0x00FFFFFF, 0x00123456, 0};
  Bytes surface(static_cast<std::size_t>(pitch) * 5, 0xEE);
  ConvertFrame(frame.data(), width, height, surface.data(), pitch, 16, 1);
  auto word = [&](int row, int column) {
    const std::uint8_t* p = surface.data() + row * pitch + 2 * column;
    return p[0] | (p[1] << 8);
  };
  // Expected words per source pixel: blue 0xFF gives 0x001F and green 0xFF gives 0x07E0. Three
  // doubled pixels fill bytes 0 to 11 of each 16-byte row.
  const int expected[2][3] = {{0xF800, 0x001F, 0x07E0}, {0xFFFF, 0x11AA, 0x0000}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(word(y, x), expected[y / 2][x / 2]) << "row " << y << " column " << x;
  for (int y = 0; y < 4; ++y)
    for (int i = 12; i < pitch; ++i) EXPECT_EQ(surface[static_cast<std::size_t>(y * pitch + i)], 0xEE);
  for (int i = 4 * pitch; i < 5 * pitch; ++i) EXPECT_EQ(surface[static_cast<std::size_t>(i)], 0xEE);
}

// At scale 2 every depth gives what scale 1 gives for the frame with each pixel
// and each row repeated.
TEST(ConvertFrame, ScaleTwoIsScaleOneOfTheDoubledFrame) {
  const int width = 21, height = 3;
  const std::vector<Pixel32> frame = RandomFrame(width, height, 3);
  std::vector<Pixel32> doubledFrame;
  for (int y = 0; y < 2 * height; ++y)
    for (int x = 0; x < 2 * width; ++x) doubledFrame.push_back(frame[static_cast<std::size_t>(y / 2 * width + x / 2)]);
  for (int bits : {15, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    // A 5-byte tail per row that both conversions must leave as it was.
    const int pitch = 2 * width * BytesPerPixel(bits) + 5;
    Bytes doubled(static_cast<std::size_t>(pitch) * 2 * height, 0xEE);
    Bytes expected = doubled;
    ConvertFrame(frame.data(), width, height, doubled.data(), pitch, bits, 1);
    ConvertFrame(doubledFrame.data(), 2 * width, 2 * height, expected.data(), pitch, bits, 0);
    EXPECT_EQ(doubled, expected);
  }
}

TEST(ConvertFrame, UnknownDepthWritesNothing) {
  const std::vector<Pixel32> frame = RandomFrame(8, 2, 2);
  Bytes surface(64, 0xEE);
  // Each of these depths leaves the whole surface as filled.
  for (int bits : {0, 8, 17, 31}) ConvertFrame(frame.data(), 8, 2, surface.data(), 32, bits, 0);
  EXPECT_EQ(surface, Bytes(64, 0xEE));
}

// Every vector path gives the plain path's bytes, over widths that leave every
// possible remainder to the row tails, at every depth and both scales, on a
// pitch with a tail of its own.
TEST(ConvertFrame, EveryPathGivesThePlainBytes) {
  const int widths[] = {1, 3, 7, 8, 15, 16, 17, 31, 33, 640};
  for (VectorPath path : ConvertPaths) {
    if (path == VectorPath::Plain || !VectorPathAvailable(path)) continue;
    for (int bits : {15, 16, 24, 32}) {
      for (int doubling : {0, 1}) {
        for (int width : widths) {
          SCOPED_TRACE(::testing::Message()
                       << VectorPathName(path) << " bits " << bits << " doubling " << doubling << " width " << width);
          const int height = 5;
          const int scale = doubling + 1;
          // The 13-byte pitch tail and the 7 bytes past the last row catch stores past a row or
          // past the surface.
          const int pitch = width * scale * BytesPerPixel(bits) + 13;
          const std::vector<Pixel32> frame = RandomFrame(width, height, static_cast<unsigned>(width * bits));
          Bytes plain(static_cast<std::size_t>(pitch) * height * scale + 7, 0xEE);
          Bytes vector = plain;
          ConvertFrameWith(VectorPath::Plain, frame.data(), width, height, plain.data(), pitch, bits, doubling);
          ConvertFrameWith(path, frame.data(), width, height, vector.data(), pitch, bits, doubling);
          ASSERT_EQ(vector, plain);
        }
      }
    }
  }
}

// The processor runs the best path; on x86 that is a vector one.
TEST(ConvertFrame, BestPathIsAvailable) {
  EXPECT_TRUE(VectorPathAvailable(ConvertBestPath()));
  if (DEMO_VECTOR_X86) {
    EXPECT_NE(ConvertBestPath(), VectorPath::Plain);
  }
}

}  // namespace
