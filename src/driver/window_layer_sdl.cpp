#include <SDL.h>

#include "driver/sdl_window_handle.h"
#include "driver/window_layer.h"

WindowHandle WindowCreateHidden(const char* title) {
  // The video subsystem starts with the window, so that a machine without a
  // display is found out here and not later; the screen then refuses this null
  // window, which ends the demo through the display's error path.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return WindowHandleOf(SDL_CreateWindow(title, 0, 0, 0, 0, SDL_WINDOW_HIDDEN));
}

bool WindowTakeEvent(WindowEvent* event) {
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  WindowEvent taken;
  switch (e.type) {
    case SDL_KEYDOWN:
      taken.kind = WindowEventKind::KeyDown;
      taken.key = e.key.keysym.sym;
      break;
    case SDL_KEYUP:
      taken.kind = WindowEventKind::KeyUp;
      taken.key = e.key.keysym.sym;
      break;
    case SDL_TEXTINPUT:
      taken.kind = WindowEventKind::Text;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) taken.kind = WindowEventKind::CloseRequest;
      break;
    case SDL_QUIT:
      taken.kind = WindowEventKind::Quit;
      break;
    default:
      break;
  }
  *event = taken;
  return true;
}
