// Controls of the fake screen layer.
//
// Logged calls: "CreateDevice", "TakeExclusive <window|null>", "SetMode <w> <h>
// <bits>", "CreatePrimary", "GetBackBuffer", "QueryPixelFormat",
// "ReleaseBackBuffer", "ReleasePrimary", "LeaveExclusive <window|null>",
// "RestoreMode", "ReleaseDevice", and per frame "Lock" (or "Lock lost"),
// "Unlock", "Flip", "RestoreBackBuffer", and "ToggleWindowed" for a switch
// between the whole screen and a window. Any of them can be made to fail with
// FakeFailCall(<first word>). The placement chosen is kept, not logged.
//
// The back buffer is real memory of the mode's size, rows `pitch` bytes apart,
// filled with FakeScreenFill when it is created and again at every lock: what a
// lock hands out holds nothing of the frame before, as on a real screen.
#pragma once

#include <cstdint>

#include "platform/screen_layer.h"

constexpr std::uint8_t FakeScreenFill = 0xEE;

// Extra bytes at the end of each back-buffer row (0 at start).
void FakeScreenSetExtraPitch(int bytes);
// Makes the back buffer lost: locks report it until RestoreBackBuffer succeeds.
void FakeScreenLoseBackBuffer();
std::uint8_t* FakeScreenBackBuffer();
int FakeScreenPitch();
// Flips made so far (counted with logging off too).
int FakeScreenFlips();
// With logging off, Lock, Unlock and Flip log nothing (and allocate nothing).
void FakeScreenSetLogging(bool on);
// Whether anything acquired is still held.
bool FakeScreenHoldsAnything();
void FakeScreenReset();
// The placement last chosen, and whether the screen is held as a window now.
ScreenPlacement FakeScreenPlacement();
bool FakeScreenWindowed();
