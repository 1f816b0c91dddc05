// The picture on screen saved as a PNG file, when the viewer asks for it (F12).
#pragma once

#include <cstdint>
#include <string>

// The file's name for the frame at `demoTime`: modi-demo-<demoTime>.png.
std::string SavedFrameName(std::uint32_t demoTime);

// Saves the FrameBuffer, the frame at Driver.DemoTime that was shown last, as
// SavedFrameName in the working folder or, when that cannot be written, in the
// folder $XDG_PICTURES_DIR names. Prints "Saved <path>" on standard output, or
// on standard error why neither place would take it; the demo goes on either
// way. False when nothing was saved.
bool SaveShownFrame();
