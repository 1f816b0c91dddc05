// The display device: takes the screen for the demo's window in full-screen
// mode, sets the display mode, creates the surface on screen with one back
// buffer, and owns the FrameBuffer the scene draws into. Gives it all back at
// shutdown.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "common/owned_array.h"

struct ScreenDevice;
struct ScreenPrimary;
struct ScreenBackBuffer;

// The display's build-time setting.
struct DisplayConfig {
  std::int32_t BitsPerPixel = 32;  // 15, 16, 24 or 32: the mode's depth and the layout frames are converted to
  std::int32_t Scale = 1;          // 1, or 2 for a mode twice as wide and high with every pixel doubled
};

// The one setting the demo is built with.
constexpr DisplayConfig BuiltInDisplayConfig{32, 1};

struct DisplayState {
  ScreenDevice* Device = nullptr;
  ScreenPrimary* FrontBuffer = nullptr;
  ScreenBackBuffer* BackBuffer = nullptr;
  OwnedArray<Pixel32> FrameBuffer;
  std::int32_t Width = 0;  // of the FrameBuffer, in pixels
  std::int32_t Height = 0;
  std::int32_t ScreenBitsPerPixel = 0;
  std::int32_t Doubling = 0;  // 1 when every FrameBuffer pixel is shown as a 2 x 2 block
};

// The display's one state. (Not named `Display`: that is Xlib's connection type,
// which code that reaches X11 through SDL may see beside it.)
extern DisplayState DemoDisplay;

// Takes the screen with `window` in the built-in setting and allocates the
// `width` x `height` FrameBuffer, cleared to black. 0 on success; 1 on failure,
// with everything acquired on the way released again ("DDraw Error" on the
// debugger output, except when there was no screen to connect to at all).
std::int32_t InitDisplay(std::int32_t width, std::int32_t height, WindowHandle window);
// InitDisplay with another setting.
std::int32_t InitDisplayWithConfig(std::int32_t width, std::int32_t height, WindowHandle window, DisplayConfig config);
// The FrameBuffer's top-left pixel; null while none is allocated.
Pixel32* GetFrameBuffer();
// Switches the taken screen between the whole screen and a window, leaving the
// surfaces, the mode and the FrameBuffer as they are. False when there is no
// screen taken or it refuses.
bool ToggleDisplayWindowed();
// Gives the screen back and frees everything, whatever InitDisplay left. Safe to
// call again.
void CloseDisplay(WindowHandle window);
