// Asset loading with the real decoder, from a data folder made here.
#include "pictures/assets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "chat/font.h"
#include "jpeg_fixtures.h"

namespace {

// Returns true only when every one of the first `pixels` values is 0; with zero pixels it returns
// true.
bool AllBlack(const Pixel32* picture, int pixels) {
  for (int i = 0; i < pixels; ++i) {
    if (picture[i] != 0) return false;
  }
  return true;
}

// An empty scratch folder as working folder means no data folder exists; Font is zeroed first, so
// a GlyphHeight of 19 and a positive GlyphCount can only come from LoadAssets.
TEST(LoadAssets, WithoutADataFolderBuildsTheFontAndLeavesEveryPictureBlack) {
  ScratchFolder folder;
  WorkingFolder inside(folder.Path);
  std::memset(&Font, 0, sizeof Font);
  LoadAssets();
  EXPECT_EQ(Font.GlyphHeight, 19);
  EXPECT_GT(Font.GlyphCount, 0);
  for (int frame = 0; frame < AnimFrameCount; ++frame) {
    // The buffers exist even when no file was read.
    ASSERT_NE(Pictures.AnimBank[frame], nullptr);
    EXPECT_TRUE(AllBlack(Pictures.AnimBank[frame], AnimFramePixels)) << frame;
  }
  ASSERT_NE(Pictures.Background, nullptr);
  EXPECT_TRUE(AllBlack(Pictures.Background, FrameBufferPixels));
}

// Only frames 1 and 134 and the background are valid; frame 50 is written at 640x480, so index 49
// must stay black, and frame 2 (index 1) has no file, so it is black too.
TEST(LoadAssets, ReadsFramesAndBackgroundFromTheDataFolder) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.File("data"));
  const std::vector<std::uint8_t> first = EncodeColourJpeg(TestPictureBgr(177, 138, 1), 177, 138);
  const std::vector<std::uint8_t> last = EncodeColourJpeg(TestPictureBgr(177, 138, 2), 177, 138);
  const std::vector<std::uint8_t> background = EncodeColourJpeg(TestPictureBgr(640, 480, 3), 640, 480);
  WriteFile(folder.File("data/runk001.jpg"), first);
  WriteFile(folder.File("data/runk134.jpg"), last);
  WriteFile(folder.File("data/tausta.jpg"), background);
  WriteTestJpeg(folder.File("data/runk050.jpg"), 640, 480);  // the wrong size for a frame

  WorkingFolder inside(folder.Path);
  LoadAssets();
  // Compared with ReferenceDecode of the same bytes, so the loaded pixels must equal that decode
  // exactly.
  EXPECT_EQ(std::vector<Pixel32>(Pictures.AnimBank[0], Pictures.AnimBank[0] + AnimFramePixels), ReferenceDecode(first));
  EXPECT_EQ(std::vector<Pixel32>(Pictures.AnimBank[133], Pictures.AnimBank[133] + AnimFramePixels),
            ReferenceDecode(last));
  EXPECT_EQ(std::vector<Pixel32>(Pictures.Background, Pictures.Background + FrameBufferPixels),
            ReferenceDecode(background));
  EXPECT_TRUE(AllBlack(Pictures.AnimBank[49], AnimFramePixels));
  EXPECT_TRUE(AllBlack(Pictures.AnimBank[1], AnimFramePixels));
}

}  // namespace
