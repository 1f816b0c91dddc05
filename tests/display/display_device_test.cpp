/*
 * Checks opening and closing the display through fake platform calls that are logged in order.
 * Opening takes the device, exclusive use of the window, the mode, the primary surface, its back
 * buffer and the pixel format. Any failing step gives back what is held, and closing releases all
 * of it. SetUp resets the fakes and TearDown closes, so each test starts and ends with nothing
 * held.
 */
#include "display/display_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_log.h"
#include "fake_platform.h"
#include "fake_screen.h"
#include "fake_system.h"
#include "fake_window.h"

namespace {

using Calls = std::vector<std::string>;

// Log of a successful open at 640x480 and the default 32 bits, in call order.
const Calls Acquire = {"CreateDevice",  "TakeExclusive window", "SetMode 640 480 32",
                       "CreatePrimary", "GetBackBuffer",        "QueryPixelFormat"};
// Close order; LeaveExclusive comes before RestoreMode, so it is not an exact reverse of Acquire.
const Calls ReleaseAll = {"ReleaseBackBuffer", "ReleasePrimary", "LeaveExclusive window", "RestoreMode",
                          "ReleaseDevice"};

class DisplayDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFakePlatform(); }
  void TearDown() override { CloseDisplay(FakeMainWindow()); }
};

TEST_F(DisplayDeviceTest, OpensInTheBuiltInModeWithABlackFrameBuffer) {
  EXPECT_EQ(GetFrameBuffer(), nullptr);
  ASSERT_EQ(InitDisplay(640, 480, FakeMainWindow()), 0);
  EXPECT_EQ(FakeLogCalls(), Acquire);
  Pixel32* frame = GetFrameBuffer();
  ASSERT_NE(frame, nullptr);
  for (int i = 0; i < FrameBufferPixels; ++i) ASSERT_EQ(frame[i], 0u) << i;
  EXPECT_EQ(DemoDisplay.ScreenBitsPerPixel, 32);
  EXPECT_EQ(DemoDisplay.Doubling, 0);

  FakeLogReset();
  CloseDisplay(FakeMainWindow());
  EXPECT_EQ(FakeLogCalls(), ReleaseAll);
  EXPECT_EQ(GetFrameBuffer(), nullptr);
  EXPECT_FALSE(FakeScreenHoldsAnything());
  FakeLogReset();
  // A second close finds nothing held and makes no call.
  CloseDisplay(FakeMainWindow());
  EXPECT_TRUE(FakeLogCalls().empty());
}

// Each acquisition step failing in turn: the debug text (none when nothing could
// be connected), then the releases of what was held, last acquired first.
TEST_F(DisplayDeviceTest, EachFailingStepReleasesWhatWasHeld) {
  struct Case {
    const char* failing;
    Calls afterwards;
  };
  // A failing CreateDevice adds nothing, not even debug text. From TakeExclusive on, exclusive use
  // is left and the mode restored even when SetMode never ran, and surfaces are released only once
  // acquired.
  const Case cases[] = {
      {"CreateDevice", {}},
      {"TakeExclusive", {"DebugOutput DDraw Error", "LeaveExclusive window", "RestoreMode", "ReleaseDevice"}},
      {"SetMode", {"DebugOutput DDraw Error", "LeaveExclusive window", "RestoreMode", "ReleaseDevice"}},
      {"CreatePrimary", {"DebugOutput DDraw Error", "LeaveExclusive window", "RestoreMode", "ReleaseDevice"}},
      {"GetBackBuffer",
       {"DebugOutput DDraw Error", "ReleasePrimary", "LeaveExclusive window", "RestoreMode", "ReleaseDevice"}},
      {"QueryPixelFormat",
       {"DebugOutput DDraw Error", "ReleaseBackBuffer", "ReleasePrimary", "LeaveExclusive window", "RestoreMode",
        "ReleaseDevice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // Run again for each case so the log and the failure setting start fresh.
    SetUp();
    FakeFailCall(c.failing);
    EXPECT_EQ(InitDisplay(640, 480, FakeMainWindow()), 1);

    Calls expected;
    // The expected log is Acquire up to and including the first step starting with the failing
    // name, so "TakeExclusive" matches "TakeExclusive window".
    for (const std::string& step : Acquire) {
      expected.push_back(step);
      if (step.rfind(c.failing, 0) == 0) break;
    }
    expected.insert(expected.end(), c.afterwards.begin(), c.afterwards.end());
    EXPECT_EQ(FakeLogCalls(), expected);
    EXPECT_EQ(GetFrameBuffer(), nullptr);
    EXPECT_EQ(DemoDisplay.Device, nullptr);
    EXPECT_EQ(DemoDisplay.FrontBuffer, nullptr);
    EXPECT_EQ(DemoDisplay.BackBuffer, nullptr);
    EXPECT_FALSE(FakeScreenHoldsAnything());

    FakeLogReset();
    CloseDisplay(FakeMainWindow());
    CloseDisplay(FakeMainWindow());
    EXPECT_TRUE(FakeLogCalls().empty());
  }
}

TEST_F(DisplayDeviceTest, NoWindowMeansNoScreen) {
  // A null window makes the exclusive step fail, unwinding as a failing TakeExclusive does.
  EXPECT_EQ(InitDisplay(640, 480, nullptr), 1);
  EXPECT_EQ(FakeLogCalls(), (Calls{"CreateDevice", "TakeExclusive null", "DebugOutput DDraw Error",
                                   "LeaveExclusive null", "RestoreMode", "ReleaseDevice"}));
}

TEST_F(DisplayDeviceTest, ScaleTwoDoublesTheModeButNotTheFrameBuffer) {
  ASSERT_EQ(InitDisplayWithConfig(640, 480, FakeMainWindow(), DisplayConfig{16, 2}), 0);
  EXPECT_EQ(FakeLogCalls()[2], "SetMode 1280 960 16");
  EXPECT_EQ(DemoDisplay.Doubling, 1);
  EXPECT_EQ(DemoDisplay.Width, 640);
  EXPECT_EQ(DemoDisplay.Height, 480);
  // The frame buffer stays 640x480 while the mode is 1280x960; 2560 bytes is 1280 pixels of two
  // bytes each at 16 bits.
  EXPECT_EQ(FakeScreenPitch(), 1280 * 2);
}

TEST_F(DisplayDeviceTest, DepthFifteenIsPassedAsFifteen) {
  ASSERT_EQ(InitDisplayWithConfig(640, 480, FakeMainWindow(), DisplayConfig{15, 1}), 0);
  EXPECT_EQ(FakeLogCalls()[2], "SetMode 640 480 15");
  EXPECT_EQ(DemoDisplay.ScreenBitsPerPixel, 15);
}

// An unsupported setting fails after the screen was taken, and gives it back.
TEST_F(DisplayDeviceTest, UnsupportedDepthOrScaleFailsAfterTakingTheScreen) {
  for (DisplayConfig config : {DisplayConfig{8, 1}, DisplayConfig{32, 3}, DisplayConfig{32, 0}}) {
    SCOPED_TRACE(::testing::Message() << config.BitsPerPixel << " bits, scale " << config.Scale);
    SetUp();
    EXPECT_EQ(InitDisplayWithConfig(640, 480, FakeMainWindow(), config), 1);
    // No SetMode is logged, because the setting is rejected right after exclusive use is taken.
    EXPECT_EQ(FakeLogCalls(), (Calls{"CreateDevice", "TakeExclusive window", "DebugOutput DDraw Error",
                                     "LeaveExclusive window", "RestoreMode", "ReleaseDevice"}));
    EXPECT_EQ(GetFrameBuffer(), nullptr);
  }
}

}  // namespace
