#include "display/display_device.h"

#include <cstddef>

#include "platform/screen_layer.h"
#include "platform/system_layer.h"

DisplayState DemoDisplay;

namespace {

// Releases whatever is held, last acquired first, and leaves every handle null.
void ReleaseDisplay(WindowHandle window) {
  if (DemoDisplay.BackBuffer != nullptr) {
    ScreenReleaseBackBuffer(DemoDisplay.BackBuffer);
    DemoDisplay.BackBuffer = nullptr;
  }
  if (DemoDisplay.FrontBuffer != nullptr) {
    ScreenReleasePrimary(DemoDisplay.FrontBuffer);
    DemoDisplay.FrontBuffer = nullptr;
  }
  if (DemoDisplay.Device != nullptr) {
    ScreenLeaveExclusive(DemoDisplay.Device, window);
    ScreenRestoreMode(DemoDisplay.Device);
    ScreenReleaseDevice(DemoDisplay.Device);
    DemoDisplay.Device = nullptr;
  }
  DemoDisplay.FrameBuffer.reset();
}

std::int32_t FailDisplay(WindowHandle window) {
  SystemDebugOutput("DDraw Error");
  ReleaseDisplay(window);
  return 1;
}

}  // namespace

std::int32_t InitDisplay(std::int32_t width, std::int32_t height, WindowHandle window) {
  return InitDisplayWithConfig(width, height, window, BuiltInDisplayConfig);
}

std::int32_t InitDisplayWithConfig(std::int32_t width, std::int32_t height, WindowHandle window, DisplayConfig config) {
  DemoDisplay.Width = width;
  DemoDisplay.Height = height;

  // Connecting is the one step whose failure is silent. A machine without a
  // display or a usable video driver gets through it (the window layer found
  // that out already and left no window), and the next step, which needs the
  // window, writes "DDraw Error".
  DemoDisplay.Device = ScreenCreateDevice();
  if (DemoDisplay.Device == nullptr) return 1;
  if (!ScreenTakeExclusive(DemoDisplay.Device, window)) return FailDisplay(window);

  std::int32_t modeWidth = width;
  std::int32_t modeHeight = height;
  if (config.Scale == 1) {
    DemoDisplay.Doubling = 0;
  } else if (config.Scale == 2) {
    DemoDisplay.Doubling = 1;
    modeWidth = 2 * width;
    modeHeight = 2 * height;
  } else {
    return FailDisplay(window);
  }
  const std::int32_t bpp = config.BitsPerPixel;
  if (bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) return FailDisplay(window);

  DemoDisplay.ScreenBitsPerPixel = bpp;
  if (!ScreenSetMode(DemoDisplay.Device, modeWidth, modeHeight, bpp)) return FailDisplay(window);

  DemoDisplay.FrontBuffer = ScreenCreatePrimary(DemoDisplay.Device);
  if (DemoDisplay.FrontBuffer == nullptr) return FailDisplay(window);
  DemoDisplay.BackBuffer = ScreenGetBackBuffer(DemoDisplay.FrontBuffer);
  if (DemoDisplay.BackBuffer == nullptr) return FailDisplay(window);
  if (!ScreenQueryPixelFormat(DemoDisplay.FrontBuffer)) return FailDisplay(window);

  // Cleared to black, so that nothing undefined reaches the screen before the
  // scene has drawn its first frame.
  if (width <= 0 || height <= 0) return FailDisplay(window);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  DemoDisplay.FrameBuffer = AllocateArray<Pixel32>(pixels);
  if (DemoDisplay.FrameBuffer == nullptr) return FailDisplay(window);
  return 0;
}

Pixel32* GetFrameBuffer() { return DemoDisplay.FrameBuffer.get(); }

bool ToggleDisplayWindowed() { return DemoDisplay.Device != nullptr && ScreenToggleWindowed(DemoDisplay.Device); }

void CloseDisplay(WindowHandle window) { ReleaseDisplay(window); }
