// The demo driver's module-level state: the window, the quit request and the clock.
#pragma once

#include <cstdint>

#include "common/demo_types.h"
#include "display/display_device.h"

struct DriverState {
  WindowHandle MainWindow = nullptr;                    // the program's one window, kept for the whole run
  std::int32_t QuitFlag = 0;                            // set to 1 by the window procedure, never reset
  std::uint32_t StartTick = 0;                          // tick count taken right after the music starts
  std::uint32_t DemoTime = 0;                           // milliseconds since StartTick, once per frame
  Pixel32* FrameBuffer = nullptr;                       // taken once from GetFrameBuffer after loading
  DisplayConfig DisplaySetting = BuiltInDisplayConfig;  // what the display is opened with
};

extern DriverState Driver;
