// The real window and screen layers on SDL's headless dummy video driver: what
// PresentFrame converts arrives on the window's surface at every depth and
// scale, whether the renderer hands out its texture's memory or not, and a reset
// of the renderer's targets or device is recovered from.
#include <SDL.h>
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo_window_on_sdl.h"
#include "display/display_device.h"
#include "display/present_frame.h"
#include "driver/demo_window.h"
#include "driver/driver_state.h"
#include "platform/screen_layer.h"
#include "platform/sdl_window_handle.h"
#include "texture_lock_refusal.h"

namespace {

struct Rgb {
  int r, g, b;
};

class RealScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    OpenDemoWindowAfresh();
    ASSERT_NE(Driver.MainWindow, nullptr) << SDL_GetError();
  }
  void TearDown() override { CloseDemoWindow(); }

  // Top half red, bottom half blue.
  static void DrawTwoHalves() {
    Pixel32* frame = GetFrameBuffer();
    for (int i = 0; i < FrameBufferPixels; ++i) frame[i] = i < FrameBufferPixels / 2 ? 0x00FF0000 : 0x000000FF;
  }

  // The colour the window shows at a fraction of its size.
  static Rgb Shown(double fx, double fy) {
    SDL_Surface* surface = SDL_GetWindowSurface(SdlWindowOf(Driver.MainWindow));
    if (surface == nullptr) return {-1, -1, -1};
    const int x = static_cast<int>(fx * surface->w), y = static_cast<int>(fy * surface->h);
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return {r, g, b};
  }

  static void ExpectTwoHalvesShown() {
    const Rgb top = Shown(0.5, 0.25), bottom = Shown(0.5, 0.75);
    EXPECT_TRUE(top.r >= 0xF0 && top.g < 0x10 && top.b < 0x10) << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(bottom.r < 0x10 && bottom.g < 0x10 && bottom.b >= 0xF0)
        << bottom.r << " " << bottom.g << " " << bottom.b;
  }
};

// The frame is converted straight into the texture's memory where the renderer
// hands it out, and into the layer's own memory, copied in, where it does not.
TEST_F(RealScreenTest, FramesReachTheScreenAtEveryDepthAndScale) {
  for (bool locksRefused : {false, true}) {
    RefuseTextureLocks(locksRefused);
    for (int scale : {1, 2}) {
      for (int bits : {32, 24, 16, 15}) {
        SCOPED_TRACE(::testing::Message()
                     << bits << " bits, scale " << scale << (locksRefused ? ", texture locks refused" : ""));
        ASSERT_EQ(InitDisplayWithConfig(ScreenWidth, ScreenHeight, Driver.MainWindow, DisplayConfig{bits, scale}), 0)
            << SDL_GetError();
        DrawTwoHalves();
        const int locksBefore = TextureLocksGranted();
        ::testing::internal::CaptureStderr();
        PresentFrame();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(TextureLocksGranted() - locksBefore, locksRefused ? 0 : 1);
        ExpectTwoHalvesShown();
        CloseDisplay(Driver.MainWindow);
      }
    }
  }
}

// A texture that handed out its memory when it was made and refuses later is
// made anew; the new one is written through the layer's own memory.
TEST_F(RealScreenTest, TextureThatStopsHandingOutItsMemoryIsMadeAnew) {
  ASSERT_EQ(InitDisplay(ScreenWidth, ScreenHeight, Driver.MainWindow), 0) << SDL_GetError();
  RefuseTextureLocks(true);
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
  EXPECT_EQ(ScreenLock(DemoDisplay.BackBuffer, &pixels, &pitch), ScreenLockResult::Lost);
  DrawTwoHalves();
  for (int frame = 0; frame < 2; ++frame) {
    ::testing::internal::CaptureStderr();
    PresentFrame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ExpectTwoHalvesShown();
  }
}

TEST_F(RealScreenTest, ResetRendererIsRecoveredFrom) {
  for (bool locksRefused : {false, true}) {
    RefuseTextureLocks(locksRefused);
    ASSERT_EQ(InitDisplay(ScreenWidth, ScreenHeight, Driver.MainWindow), 0) << SDL_GetError();
    for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
      SCOPED_TRACE(::testing::Message() << reset << (locksRefused ? ", texture locks refused" : ""));
      SDL_Event event{};
      event.type = reset;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
      std::uint8_t* pixels = nullptr;
      int pitch = 0;
      EXPECT_EQ(ScreenLock(DemoDisplay.BackBuffer, &pixels, &pitch), ScreenLockResult::Lost);

      // The next frame makes the back buffer again and is shown.
      DrawTwoHalves();
      ::testing::internal::CaptureStderr();
      PresentFrame();
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
      ExpectTwoHalvesShown();
      EXPECT_EQ(ScreenLock(DemoDisplay.BackBuffer, &pixels, &pitch), ScreenLockResult::Locked);
      EXPECT_EQ(pitch, ScreenWidth * 4);
      EXPECT_TRUE(ScreenUnlock(DemoDisplay.BackBuffer));
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    CloseDisplay(Driver.MainWindow);
  }
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The dummy driver's renderer shows a frame without waiting for any refresh.
// Flips then wait out the rest of the display's refresh themselves, so the
// demo does not draw frames flat out and burn a processor core on them.
TEST_F(RealScreenTest, FlipsThatComeBackEarlyArePacedToTheRefreshRate) {
  ASSERT_EQ(InitDisplay(ScreenWidth, ScreenHeight, Driver.MainWindow), 0) << SDL_GetError();
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  const double period = 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);
  DrawTwoHalves();

  // The first flip has no earlier one to keep a distance from; each of the
  // others keeps its distance from the one before.
  constexpr int Flips = 30;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  for (int i = 0; i <= Flips; ++i) PresentFrame();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = ThreadCpuSeconds() - cpuStart;
  // However busy the machine, two flips are never less than nine tenths of a
  // refresh apart (a tenth is the display's allowed jitter).
  EXPECT_GE(wall, Flips * period * 0.9) << Flips << " flips took " << wall << " s";
  EXPECT_LT(cpu, 0.5 * wall) << "the flips kept the processor busy: " << cpu << " s of " << wall << " s";
  ExpectTwoHalvesShown();
}

TEST_F(RealScreenTest, RefusesWhatItCannotShow) {
  ScreenDevice* device = ScreenCreateDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(ScreenCreateDevice(), nullptr);  // there is one screen
  EXPECT_FALSE(ScreenTakeExclusive(device, nullptr));
  ASSERT_TRUE(ScreenTakeExclusive(device, Driver.MainWindow));
  EXPECT_FALSE(ScreenSetMode(device, 640, 480, 8));
  EXPECT_FALSE(ScreenSetMode(device, 0, 480, 32));
  EXPECT_EQ(ScreenCreatePrimary(device), nullptr);  // no mode yet
  ScreenLeaveExclusive(device, Driver.MainWindow);
  ScreenRestoreMode(device);
  ScreenReleaseDevice(device);
}

}  // namespace
