#include "display/display_device.h"

#include <cstddef>
#include <new>

#include "platform/screen_layer.h"
#include "platform/system_layer.h"

DisplayState Display;

namespace {

// Releases whatever is held, last acquired first, and leaves every handle null.
void ReleaseDisplay(WindowHandle window) {
  if (Display.BackBuffer != nullptr) {
    ScreenReleaseBackBuffer(Display.BackBuffer);
    Display.BackBuffer = nullptr;
  }
  if (Display.FrontBuffer != nullptr) {
    ScreenReleasePrimary(Display.FrontBuffer);
    Display.FrontBuffer = nullptr;
  }
  if (Display.Device != nullptr) {
    ScreenLeaveExclusive(Display.Device, window);
    ScreenRestoreMode(Display.Device);
    ScreenReleaseDevice(Display.Device);
    Display.Device = nullptr;
  }
  if (Display.FrameBuffer != nullptr) {
    delete[] Display.FrameBuffer;
    Display.FrameBuffer = nullptr;
  }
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
  Display.Width = width;
  Display.Height = height;

  // Connecting is the one step whose failure is silent. A machine without a
  // display or a usable video driver gets through it (the window layer found
  // that out already and left no window), and the next step, which needs the
  // window, writes "DDraw Error".
  Display.Device = ScreenCreateDevice();
  if (Display.Device == nullptr) return 1;
  if (!ScreenTakeExclusive(Display.Device, window)) return FailDisplay(window);

  std::int32_t modeWidth = width;
  std::int32_t modeHeight = height;
  if (config.Scale == 1) {
    Display.Doubling = 0;
  } else if (config.Scale == 2) {
    Display.Doubling = 1;
    modeWidth = 2 * width;
    modeHeight = 2 * height;
  } else {
    return FailDisplay(window);
  }
  const std::int32_t bpp = config.BitsPerPixel;
  if (bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) return FailDisplay(window);

  Display.ScreenBitsPerPixel = bpp;
  if (!ScreenSetMode(Display.Device, modeWidth, modeHeight, bpp)) return FailDisplay(window);

  Display.FrontBuffer = ScreenCreatePrimary(Display.Device);
  if (Display.FrontBuffer == nullptr) return FailDisplay(window);
  Display.BackBuffer = ScreenGetBackBuffer(Display.FrontBuffer);
  if (Display.BackBuffer == nullptr) return FailDisplay(window);
  if (!ScreenQueryPixelFormat(Display.FrontBuffer)) return FailDisplay(window);

  // Cleared to black, so that nothing undefined reaches the screen before the
  // scene has drawn its first frame.
  if (width <= 0 || height <= 0) return FailDisplay(window);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  Display.FrameBuffer = new (std::nothrow) Pixel32[pixels]();
  if (Display.FrameBuffer == nullptr) return FailDisplay(window);
  return 0;
}

Pixel32* GetFrameBuffer() { return Display.FrameBuffer; }

void CloseDisplay(WindowHandle window) { ReleaseDisplay(window); }
