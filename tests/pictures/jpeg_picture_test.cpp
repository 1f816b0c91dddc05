// JPEG loading through the real TurboJPEG decoder layer, on tiny files made here.
#include "pictures/jpeg_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "jpeg_fixtures.h"
#include "pictures/bgr_pixels.h"
#include "pictures/bgr_pixels_paths.h"

namespace {

constexpr Pixel32 Untouched = 0xDEADBEEF;

TEST(LoadJpegPicture, ColourPictureBecomesPixel32FromBlueGreenRedBytes) {
  ScratchFolder folder;
  const int width = 13, height = 7;
  const std::vector<std::uint8_t> jpeg = EncodeColourJpeg(TestPictureBgr(width, height), width, height);
  WriteFile(folder.File("c.jpg"), jpeg);

  // Exactly width x height pixels on the heap, so that a write past the end is caught.
  std::vector<Pixel32> picture(width * height, Untouched);
  LoadJpegPicture(folder.File("c.jpg").c_str(), picture.data(), width, height);

  // The same bytes that TurboJPEG decodes, blue in bits 0-7, red in 16-23, top byte 0.
  EXPECT_EQ(picture, ReferenceDecode(jpeg));
}

TEST(LoadJpegPicture, TopRowOfTheFileComesFirst) {
  ScratchFolder folder;
  const int width = 16, height = 16;
  std::vector<std::uint8_t> bgr(width * height * 3, 0);
  for (int i = 0; i < width * 8 * 3; ++i) bgr[i] = 255;  // white top half, black bottom half
  WriteFile(folder.File("t.jpg"), EncodeColourJpeg(bgr, width, height));

  std::vector<Pixel32> picture(width * height, Untouched);
  LoadJpegPicture(folder.File("t.jpg").c_str(), picture.data(), width, height);
  EXPECT_GT(picture[0] & 0xFF, 0xF0u);
  EXPECT_LT(picture[width * height - 1] & 0xFF, 0x10u);
}

TEST(LoadJpegPicture, GreyPictureDecodesToEqualColourBytes) {
  ScratchFolder folder;
  const int width = 9, height = 5;
  std::vector<std::uint8_t> grey(width * height);
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i * 5);
  const std::vector<std::uint8_t> jpeg = EncodeGreyJpeg(grey, width, height);
  WriteFile(folder.File("g.jpg"), jpeg);

  std::vector<Pixel32> picture(width * height, Untouched);
  LoadJpegPicture(folder.File("g.jpg").c_str(), picture.data(), width, height);
  EXPECT_EQ(picture, ReferenceDecode(jpeg));
  for (Pixel32 p : picture) {
    EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
    EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
  }
}

// Every file that cannot give a complete picture of the asked size leaves the
// destination exactly as it was, and nothing is written past it.
TEST(LoadJpegPicture, RefusedFilesLeaveTheDestinationUntouched) {
  ScratchFolder folder;
  const int width = 16, height = 12;
  const std::vector<std::uint8_t> good = EncodeColourJpeg(TestPictureBgr(width, height), width, height);

  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> damaged = good;
  // Wreck the frame header's size fields and the scan data after it.
  for (std::size_t i = 0; i + 1 < damaged.size(); ++i) {
    if (damaged[i] == 0xFF && damaged[i + 1] == 0xC0) {
      for (std::size_t j = i + 2; j < damaged.size() - 2; j += 3) damaged[j] = 0xFF;
      break;
    }
  }
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G', '\n'};

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;  // empty: no file at all
    int width, height;
  };
  const std::vector<Case> cases = {
      {"missing", {}, width, height},
      {"empty", std::vector<std::uint8_t>{}, width, height},
      {"not a JPEG", text, width, height},
      {"truncated", truncated, width, height},
      {"damaged", damaged, width, height},
      {"CMYK", EncodeCmykJpeg(width, height), width, height},
      {"wider than asked", EncodeColourJpeg(TestPictureBgr(width + 1, height), width + 1, height), width, height},
      {"shorter than asked", EncodeColourJpeg(TestPictureBgr(width, height - 1), width, height - 1), width, height},
      {"same pixel count, other shape", EncodeColourJpeg(TestPictureBgr(height, width), height, width), width, height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File("f.jpg");
    std::remove(path.c_str());
    if (std::string(c.what) != "missing") WriteFile(path, c.bytes);
    std::vector<Pixel32> picture(c.width * c.height, Untouched);
    LoadJpegPicture(path.c_str(), picture.data(), c.width, c.height);
    EXPECT_EQ(picture, std::vector<Pixel32>(c.width * c.height, Untouched));
  }
}

TEST(LoadJpegPicture, ALaterGoodFileStillLoadsAfterFailures) {
  ScratchFolder folder;
  const std::vector<std::uint8_t> jpeg = EncodeColourJpeg(TestPictureBgr(8, 8), 8, 8);
  WriteFile(folder.File("ok.jpg"), jpeg);
  std::vector<Pixel32> picture(64, Untouched);
  LoadJpegPicture(folder.File("nothing-here.jpg").c_str(), picture.data(), 8, 8);
  LoadJpegPicture(folder.File("ok.jpg").c_str(), picture.data(), 8, 8);
  EXPECT_EQ(picture, ReferenceDecode(jpeg));
}

// `count` pixels to be written inside a buffer of Untouched ones, the first at
// a 16-byte boundary or `misaligned` pixels past one.
struct Destination {
  std::size_t count;
  std::size_t first;
  std::vector<Pixel32> buffer;
};

Destination MakeDestination(std::size_t count, std::size_t misaligned) {
  Destination d{count, 0, std::vector<Pixel32>(count + 8, Untouched)};
  while (reinterpret_cast<std::uintptr_t>(d.buffer.data() + d.first) % 16 != 0) ++d.first;
  d.first += misaligned;
  return d;
}

Pixel32* Pixels(Destination& d) { return d.buffer.data() + d.first; }

// The pixels and four past them; everything else must still be Untouched.
std::vector<Pixel32> Written(const Destination& d) {
  for (std::size_t i = 0; i < d.buffer.size(); ++i) {
    if (i < d.first || i >= d.first + d.count + 4) {
      EXPECT_EQ(d.buffer[i], Untouched) << "outside, at " << i;
    }
  }
  const auto start = d.buffer.begin() + static_cast<std::ptrdiff_t>(d.first);
  return std::vector<Pixel32>(start, start + static_cast<std::ptrdiff_t>(d.count + 4));
}

// The pixels of the decoded bytes: every path gives the plain path's pixels,
// which are the bytes blue, green, red of each pixel with a zero top byte. Pixel
// counts leave every remainder to the vector steps, the destination is aligned
// (written past the caches) and not, and nothing is read or written past the
// buffers (the source ends where its bytes do).
TEST(ConvertBgrToPixel32, EveryPathGivesThePlainPixels) {
  std::mt19937 random(21);
  std::vector<std::size_t> counts;
  for (std::size_t n = 0; n <= 40; ++n) counts.push_back(n);
  counts.push_back(4099);
  counts.push_back(FrameBufferPixels);
  for (std::size_t count : counts) {
    std::vector<std::uint8_t> bgr(3 * count);
    for (std::uint8_t& b : bgr) b = static_cast<std::uint8_t>(random());
    for (std::size_t misaligned : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "count " << count << " misaligned " << misaligned);
      Destination plain = MakeDestination(count, misaligned);
      ConvertBgrToPixel32With(VectorPath::Plain, bgr.data(), Pixels(plain), count);
      const std::vector<Pixel32> expected = Written(plain);
      for (std::size_t i = 0; i < count; ++i) {
        const Pixel32 pixel = Pixel32{bgr[3 * i]} | Pixel32{bgr[3 * i + 1]} << 8 | Pixel32{bgr[3 * i + 2]} << 16;
        ASSERT_EQ(expected[i], pixel) << "pixel " << i;
      }
      for (VectorPath path : BgrPaths) {
        if (path == VectorPath::Plain || !VectorPathAvailable(path)) continue;
        Destination vector = MakeDestination(count, misaligned);
        ConvertBgrToPixel32With(path, bgr.data(), Pixels(vector), count);
        ASSERT_EQ(Written(vector), expected) << VectorPathName(path);
      }
      Destination chosen = MakeDestination(count, misaligned);
      ConvertBgrToPixel32(bgr.data(), Pixels(chosen), count);
      ASSERT_EQ(Written(chosen), expected);
    }
  }
}

// The processor runs the best path; on x86 that is a vector one.
TEST(ConvertBgrToPixel32, BestPathIsAvailable) {
  EXPECT_TRUE(VectorPathAvailable(BgrBestPath()));
  if (DEMO_VECTOR_X86) {
    EXPECT_NE(BgrBestPath(), VectorPath::Plain);
  }
}

}  // namespace
