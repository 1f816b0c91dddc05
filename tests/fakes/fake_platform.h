// One call that puts every faked platform layer and the program's own state
// back as a fresh start finds them, for fixtures that run through the window,
// screen and system fakes.
#pragma once

#include "display/display_device.h"
#include "driver/driver_state.h"
#include "fake_log.h"
#include "fake_screen.h"
#include "fake_system.h"
#include "fake_window.h"

// Empties the call log, resets the system, window and screen fakes, and clears
// the driver's and the display's state.
inline void ResetFakePlatform() {
  FakeLogReset();
  FakeSystemReset();
  FakeWindowReset();
  FakeScreenReset();
  Driver = DriverState{};
  DemoDisplay = DisplayState{};
}
