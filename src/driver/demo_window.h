// The demo's one window: it exists so that the display has a window to take the
// screen with, and it turns Escape or a request to close into QuitFlag. Two
// more keys act on the display: Alt+Enter and F12.
#pragma once

#include "platform/window_layer.h"

// Creates MainWindow, hidden. Whether it could be made is not checked here: the
// display finds out when it takes the screen with it.
void CreateDemoWindow();
// Handles one event of the window: Escape going down, a close request or a
// request to end the program set QuitFlag; Alt+Enter switches between the whole
// screen and a window (ToggleDisplayWindowed); F12 saves the frame on screen
// (SaveShownFrame). Everything else is passed over.
void DemoWndProc(const WindowEvent& event);
// Handles at most one waiting event and returns at once when none is waiting.
void PumpOneMessage();
