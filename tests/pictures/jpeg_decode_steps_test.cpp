// The steps of one picture decode, seen through the recording decoder layer:
// every path ends by releasing the decoder, and only a complete picture of the
// asked size reaches the destination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_jpeg_layer.h"
#include "fake_log.h"
#include "pictures/jpeg_picture.h"

namespace {

using Calls = std::vector<std::string>;
// A marker value that fills the destination, so any write by a refused decode shows up as a
// change.
constexpr Pixel32 Untouched = 0xDEADBEEF;

// The six pixels form the 3x2 destination that every test asks for; TearDown forgets the served
// files so none reach a later test.
struct DecodeSteps : ::testing::Test {
  void SetUp() override {
    FakeLogReset();
    FakeJpegReset();
  }
  void TearDown() override { FakeJpegReset(); }
  std::vector<Pixel32> picture = std::vector<Pixel32>(6, Untouched);
};

// 0x302010 is served as the bytes 10, 20, 30 in BGR order; the expected 0x00302010 shows that red
// goes back to the high byte and the top byte is zero.
TEST_F(DecodeSteps, AGoodFileIsOpenedReadDecodedAndReleased) {
  FakeJpegServe("p.jpg", 3, 2, 3, 0x302010);
  LoadJpegPicture("p.jpg", picture.data(), 3, 2);
  EXPECT_EQ(FakeLogCalls(), (Calls{"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegReadPixels 3x2", "JpegDecoderClose"}));
  EXPECT_EQ(picture, std::vector<Pixel32>(6, 0x00302010));
}

// A one-component header is accepted, and the grey bytes come out as the same value in each
// channel.
TEST_F(DecodeSteps, AGreyFileIsDecoded) {
  FakeJpegServe("p.jpg", 3, 2, 1, 0x404040);
  LoadJpegPicture("p.jpg", picture.data(), 3, 2);
  EXPECT_EQ(picture, std::vector<Pixel32>(6, 0x00404040));
}

// Only 1 or 3 components and a header exactly 3x2 are taken; each refusal after the header closes
// the decoder without JpegReadPixels, including the 2^30-square case.
TEST_F(DecodeSteps, EveryFailureReleasesTheDecoderAndLeavesTheDestination) {
  struct Case {
    const char* what;
    const char* failing;  // the call made to fail, or nullptr
    int width, height, components;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"decoder cannot be prepared", "JpegDecoderOpen", 3, 2, 3, {"JpegDecoderOpen", "JpegDecoderClose"}},
      {"header unreadable", "JpegReadInfo", 3, 2, 3, {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegDecoderClose"}},
      {"picture unreadable",
       "JpegReadPixels",
       3,
       2,
       3,
       {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegReadPixels 3x2", "JpegDecoderClose"}},
      {"four components", nullptr, 3, 2, 4, {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegDecoderClose"}},
      {"two components", nullptr, 3, 2, 2, {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegDecoderClose"}},
      {"too wide", nullptr, 4, 2, 3, {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegDecoderClose"}},
      {"too short", nullptr, 3, 1, 3, {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegDecoderClose"}},
      {"huge", nullptr, 1 << 30, 1 << 30, 3, {"JpegDecoderOpen", "JpegReadInfo p.jpg", "JpegDecoderClose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only this case's calls are compared.
    FakeLogReset();
    // Serving p.jpg again replaces the previous case's header, since the map is keyed by name.
    FakeJpegServe("p.jpg", c.width, c.height, c.components, 0x112233);
    if (c.failing != nullptr) FakeFailCall(c.failing);
    LoadJpegPicture("p.jpg", picture.data(), 3, 2);
    EXPECT_EQ(FakeLogCalls(), c.calls);
    // The same picture is used for every case, so this also shows that earlier cases left it
    // untouched.
    EXPECT_EQ(picture, std::vector<Pixel32>(6, Untouched));
  }
}

// No file is served, so the lookup in JpegReadInfo fails, the same way an unreadable header does.
TEST_F(DecodeSteps, AMissingFileIsRefused) {
  LoadJpegPicture("none.jpg", picture.data(), 3, 2);
  EXPECT_EQ(FakeLogCalls(), (Calls{"JpegDecoderOpen", "JpegReadInfo none.jpg", "JpegDecoderClose"}));
  EXPECT_EQ(picture, std::vector<Pixel32>(6, Untouched));
}

}  // namespace
