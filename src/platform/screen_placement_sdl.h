// Where the screen layer puts the demo's window: covering a monitor (full
// screen), or as an ordinary window on it, as the placement chosen with
// ScreenChoosePlacement asks.
#pragma once

#include <SDL.h>

// The chosen placement asks for a window rather than the full screen.
bool PlacementWindowed();

// The monitor to take: the one asked for, or the one `window` is on. A monitor
// that is not there (unplugged, or a number mistyped) leaves the demo on the
// first one, and says so on the debugger output. -1 when there is none.
int PlacementDisplay(SDL_Window* window);

// Covers `display` with the window, in full-screen-desktop mode. The window
// also covers the display by its own position and size: without a window
// manager (a bare X server) the full-screen request alone moves nothing.
bool PlaceFullScreen(SDL_Window* window, int display);

// Makes the window an ordinary one on `display`: the placement's size times the
// largest whole number that fits the display's usable area (at least once),
// centred on that area and resizable. The renderer keeps the picture's aspect
// in whatever size the viewer gives it.
bool PlaceWindowed(SDL_Window* window, int display);
