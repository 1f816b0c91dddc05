// JPEG loading through the real TurboJPEG decoder layer, on tiny files made here.
#include "pictures/jpeg_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "jpeg_fixtures.h"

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

}  // namespace
