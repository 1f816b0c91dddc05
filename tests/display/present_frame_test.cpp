#include "display/present_frame.h"

#include <gtest/gtest.h>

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
