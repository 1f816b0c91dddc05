// What the platform needs around the program's `main`. SDL renames `main` on the
// platforms where it must run code of its own before the program (SDL_main), so
// the file that defines `main` includes this header.
#pragma once

#include <SDL.h>
