// How the real window and screen layers pass the SDL window behind a WindowHandle.
#pragma once

#include <SDL.h>

#include "common/demo_types.h"

inline WindowHandle WindowHandleOf(SDL_Window* window) { return reinterpret_cast<WindowHandle>(window); }
inline SDL_Window* SdlWindowOf(WindowHandle handle) { return reinterpret_cast<SDL_Window*>(handle); }
