#include "display/present_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "fake_log.h"
#include "fake_platform.h"
#include "fake_screen.h"
#include "fake_system.h"
#include "fake_window.h"

namespace {

using Calls = std::vector<std::string>;

// An open display with a red top-left FrameBuffer pixel; the log starts empty.
class PresentFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFakePlatform();
    FakeScreenSetExtraPitch(64);
    ASSERT_EQ(InitDisplay(640, 480, FakeMainWindow()), 0);
    GetFrameBuffer()[0] = 0x00FF0000;
    FakeLogReset();
  }
  void TearDown() override { CloseDisplay(FakeMainWindow()); }

  static std::uint8_t FirstByteShown() { return FakeScreenBackBuffer()[2]; }  // red of pixel 0
};

TEST_F(PresentFrameTest, ConvertsTheFrameIntoTheBackBufferAndFlips) {
  PresentFrame();
  EXPECT_EQ(FakeLogCalls(), (Calls{"Lock", "Unlock", "Flip"}));
  EXPECT_EQ(FirstByteShown(), 0xFF);
  // The pitch's tail past the 640 pixels is the screen's, not ours.
  EXPECT_EQ(FakeScreenBackBuffer()[640 * 4], FakeScreenFill);
}

// What a lock hands out holds nothing of the frame before (the fake fills it anew
// each time), so every pixel of the mode must be written, at every depth and
// scale; the rest of each row's pitch is never touched.
TEST_F(PresentFrameTest, EveryPixelOfTheModeIsWrittenAtEveryDepthAndScale) {
  for (int scale : {1, 2}) {
    for (int bits : {32, 24, 16, 15}) {
      SCOPED_TRACE(::testing::Message() << bits << " bits, scale " << scale);
      TearDown();
      ResetFakePlatform();
      FakeScreenSetExtraPitch(64);
      ASSERT_EQ(InitDisplayWithConfig(640, 480, FakeMainWindow(), DisplayConfig{bits, scale}), 0);
      std::fill(GetFrameBuffer(), GetFrameBuffer() + FrameBufferPixels, 0x00123456);  // no byte is the fill
      PresentFrame();
      const int rowBytes = 640 * scale * (bits == 32 ? 4 : bits == 24 ? 3 : 2);
      int unwritten = 0, tailWritten = 0;
      for (int y = 0; y < 480 * scale; ++y) {
        const std::uint8_t* row = FakeScreenBackBuffer() + y * FakeScreenPitch();
        unwritten += static_cast<int>(std::count(row, row + rowBytes, FakeScreenFill));
        tailWritten += static_cast<int>(64 - std::count(row + rowBytes, row + rowBytes + 64, FakeScreenFill));
      }
      EXPECT_EQ(unwritten, 0);
      EXPECT_EQ(tailWritten, 0);
    }
  }
}

// Failures: the texts that go to the debugger output, and the flip always made.
TEST_F(PresentFrameTest, FailuresAreReportedAndNeverStopTheFlip) {
  struct Case {
    const char* failing;
    Calls calls;
    bool converted;
  };
  const Case cases[] = {
      {"Lock", {"Lock", "Flip"}, false},
      {"Unlock", {"Lock", "Unlock", "DebugOutput BackBuffer->Unlock() Failed!", "Flip"}, true},
      {"Flip", {"Lock", "Unlock", "Flip", "DebugOutput FrontBuffer->Flip() Failed!"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    TearDown();
    SetUp();
    FakeFailCall(c.failing);
    PresentFrame();
    EXPECT_EQ(FakeLogCalls(), c.calls);
    EXPECT_EQ(FirstByteShown(), c.converted ? 0xFF : FakeScreenFill);
    // The next frame goes through again.
    FakeLogReset();
    PresentFrame();
    EXPECT_EQ(FakeLogCalls(), (Calls{"Lock", "Unlock", "Flip"}));
  }
}

// A back buffer lost with the renderer's device is made again and the frame shown.
TEST_F(PresentFrameTest, LostBackBufferIsRestoredAndTheFrameShown) {
  FakeScreenLoseBackBuffer();
  PresentFrame();
  EXPECT_EQ(FakeLogCalls(), (Calls{"Lock lost", "RestoreBackBuffer", "Lock", "Unlock", "Flip"}));
  EXPECT_EQ(FirstByteShown(), 0xFF);
}

TEST_F(PresentFrameTest, BackBufferThatCannotBeRestoredIsTriedAgainNextFrame) {
  FakeScreenLoseBackBuffer();
  FakeFailCall("RestoreBackBuffer");
  PresentFrame();
  EXPECT_EQ(FakeLogCalls(), (Calls{"Lock lost", "RestoreBackBuffer", "Flip"}));
  EXPECT_EQ(FirstByteShown(), FakeScreenFill);
  FakeLogReset();
  PresentFrame();
  EXPECT_EQ(FakeLogCalls(), (Calls{"Lock lost", "RestoreBackBuffer", "Lock", "Unlock", "Flip"}));
  EXPECT_EQ(FirstByteShown(), 0xFF);
}

}  // namespace
