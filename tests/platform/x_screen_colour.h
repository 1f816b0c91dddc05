// What an X server shows, read back through the Xlib that SDL has loaded, for
// tests of the real screen layer on a server of their own. Kept apart from the
// tests themselves: Xlib's macros (None, Bool, Status) clash with GoogleTest.
#pragma once

#include <SDL.h>

struct ShownColour {
  int r = -1, g = -1, b = -1;  // 0-255; -1 when the screen could not be read
};

// True when this SDL can show windows on X11, so that its screen can be read.
bool XScreenReadable();
// The colour the server shows at a fraction of its screen (0.5, 0.5 is the
// middle); `window` is an SDL window on that server.
ShownColour ShownOnXScreen(SDL_Window* window, double fx, double fy);
