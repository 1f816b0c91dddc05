// The screen the demo takes for itself: exclusive full screen for the demo's
// window, a display mode, a primary surface and one back buffer that is locked,
// filled, unlocked and flipped every frame. One real implementation over SDL
// (screen_layer_sdl.cpp); the tests link a recording fake instead.
//
// Every acquisition step can fail on its own, and every step has its matching
// release; the display device calls them in a fixed order and releases in the
// reverse one. A step may have nothing to do on a given screen (the SDL layer
// lists its own such steps together); it stays, so that the order does too.
// Handles are opaque; a null handle means "not acquired".
#pragma once

#include <cstdint>

#include "common/demo_types.h"

struct ScreenDevice;      // the connection to the screen
struct ScreenPrimary;     // the surface on screen (the front buffer)
struct ScreenBackBuffer;  // the surface the demo fills before each flip

// Where the demo is shown, chosen before the screen is taken: on the whole
// screen (the default) or in a window, and on which monitor.
struct ScreenPlacement {
  bool Windowed = false;  // a window on the desktop instead of the whole screen
  int Display = -1;       // the monitor, from 0; -1: the one the window opened on. A
                          // monitor that is not there says so on the debugger
                          // output, and the first one is used instead
  int Width = 640;        // the window's smallest size; it is the largest whole
  int Height = 480;       // multiple of it that fits the monitor's usable area
};

// Sets where the screen is taken from now on (ScreenTakeExclusive).
void ScreenChoosePlacement(const ScreenPlacement& placement);

// Opens the connection to the screen. Null when there is none to be had.
ScreenDevice* ScreenCreateDevice();
// Takes the whole screen with `window`: full screen, shown, raised, with the
// keyboard focus. False when the window or the screen refuses. Where the
// placement asks for a window, the window is shown instead, centred on the
// monitor's usable area, resizable, with the picture scaled into it with its
// aspect kept.
bool ScreenTakeExclusive(ScreenDevice* device, WindowHandle window);
// Sets the mode the demo draws in: `width` x `height` pixels at `bitsPerPixel`
// (15, 16, 24 or 32). The picture is shown on the whole screen with its aspect
// kept and sharp pixels. False for any other depth or when the screen refuses.
bool ScreenSetMode(ScreenDevice* device, int width, int height, int bitsPerPixel);
// Creates the surface on screen, presenting in step with the display's refresh.
ScreenPrimary* ScreenCreatePrimary(ScreenDevice* device);
// Creates the back buffer attached to `primary`: the mode's size, in the mode's
// pixel layout (32: 0x00RRGGBB words, 24: red, green, blue bytes, 16: 5-6-5
// words, 15: 5-5-5 words with the top bit clear).
ScreenBackBuffer* ScreenGetBackBuffer(ScreenPrimary* primary);
// Asks the primary surface for its pixel format. The answer is not needed (the
// layout follows from the mode's depth); a failing query means a broken screen.
bool ScreenQueryPixelFormat(ScreenPrimary* primary);

void ScreenReleaseBackBuffer(ScreenBackBuffer* backBuffer);
void ScreenReleasePrimary(ScreenPrimary* primary);
// Gives the screen back: `window` leaves full screen and is hidden again.
void ScreenLeaveExclusive(ScreenDevice* device, WindowHandle window);
// Restores the display mode that was in force before ScreenSetMode.
void ScreenRestoreMode(ScreenDevice* device);
void ScreenReleaseDevice(ScreenDevice* device);

enum class ScreenLockResult {
  Locked,  // `surface` and `pitch` describe the back buffer's memory until the unlock
  Failed,  // nothing is locked
  Lost,    // nothing is locked: the back buffer was lost (with the renderer's
           // device or targets, say) and it must be restored before use
};

// Locks the whole back buffer for writing: the first byte of its top row and the
// distance in bytes from one row to the next (at least a row's pixels; the bytes
// past them are never shown). The memory may be the screen's own and is for
// writing only: what it holds when locked is undefined, so every pixel of the
// mode is written before the unlock.
ScreenLockResult ScreenLock(ScreenBackBuffer* backBuffer, std::uint8_t** surface, int* pitch);
// Ends the lock; what was written becomes the next picture to show.
bool ScreenUnlock(ScreenBackBuffer* backBuffer);
// Shows the back buffer's picture on the screen.
bool ScreenFlip(ScreenPrimary* primary);
// Recreates a lost back buffer in place (same handle, size and layout).
bool ScreenRestoreBackBuffer(ScreenBackBuffer* backBuffer);

// Switches the taken screen between the whole screen and a window (placed as
// ScreenTakeExclusive places one), on the monitor the window is on now. Surfaces
// and the mode stay as they are. False when the screen is not taken or refuses.
bool ScreenToggleWindowed(ScreenDevice* device);
