// The real window and screen layers on an X server of the test's own, with each
// renderer SDL can draw with there: what PresentFrame converts is what the
// server shows, at every depth and scale, whether the renderer hands out its
// texture's memory or not, and again after a reset of the renderer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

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
#include "x_screen_colour.h"
#include "x_server.h"

// Mesa's OpenGL drivers keep allocations of their own to the process's end that
// no leak suppression can name (the demo's runs on X skip leak checking too).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Within a sixteenth of each channel: the server's own depth may drop low bits.
bool Near(const ShownColour& shown, Pixel32 colour) {
  const int want[3] = {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                       static_cast<int>(colour & 0xFF)};
  const int got[3] = {shown.r, shown.g, shown.b};
  for (int i = 0; i < 3; ++i) {
    if (got[i] < want[i] - 0x10 || got[i] > want[i] + 0x10) return false;
  }
  return true;
}

const char* RendererOf(SDL_Window* window) {
  SDL_RendererInfo info;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
}

// A frame of two halves in colours that change from one frame to the next, so
// that a frame that never arrived cannot pass for one that did.
struct Halves {
  Pixel32 top, bottom;
};
const Halves Colours[] = {{0xFF0000, 0x0000FF}, {0x00FF00, 0xFF0000}, {0x0000FF, 0x00FF00}};

class RendererTest : public ::testing::TestWithParam<const char*> {
 protected:
  // One server for the suite, started before any renderer has started threads
  // of its own: under AddressSanitizer a child forked beside such threads can
  // hang on the sanitizer's allocator lock.
  static void SetUpTestSuite() { ServerUp = XToolsInstalled() && StartXServer(Server); }
  static void TearDownTestSuite() { StopXServer(Server); }

  void SetUp() override {
    if (!XScreenReadable()) GTEST_SKIP() << "SDL without X11";
    if (!XToolsInstalled()) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(ServerUp) << "display '" << Server.display << "': " << XServerLog(Server);
    setenv("DISPLAY", Server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    OpenDemoWindowAfresh();
    ASSERT_NE(Driver.MainWindow, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    CloseDemoWindow();
    SDL_Quit();  // the next test starts SDL afresh, with its own renderer
  }

  // Opens the display; false when SDL drew with another renderer than the one asked for.
  bool Open(DisplayConfig config) {
    if (InitDisplayWithConfig(ScreenWidth, ScreenHeight, Driver.MainWindow, config) != 0) {
      ADD_FAILURE() << "no display: " << SDL_GetError();
      return false;
    }
    return std::strcmp(RendererOf(SdlWindowOf(Driver.MainWindow)), GetParam()) == 0;
  }

  // Presents a frame of two halves and checks that the server shows it.
  void PresentAndExpectShown(const Halves& colours) {
    Pixel32* frame = GetFrameBuffer();
    for (int i = 0; i < FrameBufferPixels; ++i) frame[i] = i < FrameBufferPixels / 2 ? colours.top : colours.bottom;
    ::testing::internal::CaptureStderr();
    PresentFrame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    SDL_Window* window = SdlWindowOf(Driver.MainWindow);
    const ShownColour top = ShownOnXScreen(window, 0.5, 0.25), bottom = ShownOnXScreen(window, 0.5, 0.75);
    EXPECT_TRUE(Near(top, colours.top)) << std::hex << colours.top << " shown as " << top.r << " " << top.g << " "
                                        << top.b;
    EXPECT_TRUE(Near(bottom, colours.bottom))
        << std::hex << colours.bottom << " shown as " << bottom.r << " " << bottom.g << " " << bottom.b;
  }

  static XServer Server;
  static bool ServerUp;
};

XServer RendererTest::Server;
bool RendererTest::ServerUp = false;

TEST_P(RendererTest, FramesReachTheScreenAtEveryDepthAndScale) {
  int frames = 0;
  for (bool locksRefused : {false, true}) {
    RefuseTextureLocks(locksRefused);
    for (int scale : {1, 2}) {
      for (int bits : {32, 24, 16, 15}) {
        SCOPED_TRACE(::testing::Message()
                     << bits << " bits, scale " << scale << (locksRefused ? ", texture locks refused" : ""));
        if (!Open(DisplayConfig{bits, scale})) GTEST_SKIP() << "no " << GetParam() << " renderer here";
        const int locksBefore = TextureLocksGranted();
        PresentAndExpectShown(Colours[frames++ % 3]);
        EXPECT_EQ(TextureLocksGranted() - locksBefore, locksRefused ? 0 : 1);
        CloseDisplay(Driver.MainWindow);
      }
    }
  }
}

TEST_P(RendererTest, ResetRendererIsRecoveredFrom) {
  if (!Open(BuiltInDisplayConfig)) GTEST_SKIP() << "no " << GetParam() << " renderer here";
  PresentAndExpectShown(Colours[0]);
  int frames = 1;
  for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SCOPED_TRACE(reset);
    SDL_Event event{};
    event.type = reset;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    EXPECT_EQ(ScreenLock(DemoDisplay.BackBuffer, &pixels, &pitch), ScreenLockResult::Lost);
    PresentAndExpectShown(Colours[frames++ % 3]);  // makes the back buffer again
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, RendererTest, ::testing::Values("software", "opengl", "opengles2"),
                         [](const ::testing::TestParamInfo<const char*>& renderer) {
                           return std::string(renderer.param);
                         });

}  // namespace
