// The demo's window on the real window layer, made afresh for each test of the
// real screen layer and taken down after it, whatever the test left open.
#pragma once

#include <SDL.h>

#include "display/display_device.h"
#include "driver/demo_window.h"
#include "driver/driver_state.h"
#include "platform/sdl_window_handle.h"
#include "texture_lock_refusal.h"

// Clears the driver's and the display's state and makes the demo's window.
inline void OpenDemoWindowAfresh() {
  Driver = DriverState{};
  DemoDisplay = DisplayState{};
  CreateDemoWindow();
}

// Closes the display and the window, and lets texture locks be granted again.
inline void CloseDemoWindow() {
  CloseDisplay(Driver.MainWindow);
  if (Driver.MainWindow != nullptr) SDL_DestroyWindow(SdlWindowOf(Driver.MainWindow));
  RefuseTextureLocks(false);
}
