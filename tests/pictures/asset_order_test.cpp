// Asset loading through the recording decoder layer: which files are opened, in
// what order, and what the buffers hold afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_jpeg_layer.h"
#include "fake_log.h"
#include "pictures/assets.h"

namespace {

std::vector<std::string> OpenedFiles() {
  std::vector<std::string> names;
  const std::string prefix = "JpegReadInfo ";
  for (const std::string& call : FakeLogCalls()) {
    if (call.compare(0, prefix.size(), prefix) == 0) names.push_back(call.substr(prefix.size()));
  }
  return names;
}

TEST(AnimFrameFileName, WritesTheNumberWithAtLeastThreeDigits) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "data/runk001.jpg"},  {9, "data/runk009.jpg"},   {10, "data/runk010.jpg"},
      {99, "data/runk099.jpg"}, {100, "data/runk100.jpg"}, {134, "data/runk134.jpg"},
  };
  for (const auto& [number, expected] : cases) {
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(number, name);
    EXPECT_EQ(std::string(name), expected);
  }
}

TEST(LoadAssets, OpensTheFramesInOrderThenTheBackgroundAndNothingElse) {
  FakeLogReset();
  FakeJpegReset();
  LoadAssets();
  std::vector<std::string> expected;
  for (int n = 1; n <= AnimFrameCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "data/runk%03d.jpg", n);
    expected.push_back(name);
  }
  expected.push_back("data/tausta.jpg");
  EXPECT_EQ(OpenedFiles(), expected);
  // Each attempt releases the decoder before the next file is opened.
  EXPECT_EQ(FakeLogCalls().size(), (AnimFrameCount + 1u) * 3);
}

TEST(LoadAssets, EachPictureGoesToItsBufferAndRefusedOnesAreBlack) {
  FakeLogReset();
  FakeJpegReset();
  FakeJpegServe("data/runk001.jpg", 177, 138, 3, 0x010203);
  FakeJpegServe("data/runk002.jpg", 176, 138, 3, 0x040506);  // wrong size
  FakeJpegServe("data/runk134.jpg", 177, 138, 1, 0x070707);
  FakeJpegServe("data/tausta.jpg", 640, 480, 3, 0x0A0B0C);
  LoadAssets();
  EXPECT_EQ(Pictures.AnimBank[0][0], 0x010203u);
  EXPECT_EQ(Pictures.AnimBank[0][AnimFramePixels - 1], 0x010203u);
  EXPECT_EQ(Pictures.AnimBank[133][AnimFramePixels - 1], 0x070707u);
  EXPECT_EQ(Pictures.Background[FrameBufferPixels - 1], 0x0A0B0Cu);
  for (int frame : {1, 2, 132}) {
    SCOPED_TRACE(frame);
    const std::vector<Pixel32> pixels(Pictures.AnimBank[frame], Pictures.AnimBank[frame] + AnimFramePixels);
    EXPECT_EQ(pixels, std::vector<Pixel32>(AnimFramePixels, 0));
  }

  // Loading again clears each buffer before its file is read: a picture that has
  // gone missing since shows black, not what was there before.
  FakeJpegReset();
  LoadAssets();
  EXPECT_EQ(Pictures.AnimBank[0][0], 0u);
  EXPECT_EQ(Pictures.Background[FrameBufferPixels - 1], 0u);
}

}  // namespace
