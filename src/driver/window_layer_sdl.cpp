#include <SDL.h>

#include <cstring>

#include "driver/sdl_window_handle.h"
#include "driver/window_layer.h"

namespace {

// When no display can be reached, SDL falls back to a driver that draws into
// memory ("offscreen"). The demo would then run unseen until it is killed. Such
// a driver serves only when it was asked for by name, as headless runs do.
bool OnlyAnUnaskedMemoryDriver() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (current == nullptr) return true;
  if (std::strcmp(current, "offscreen") != 0 && std::strcmp(current, "dummy") != 0) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also SDL_VIDEODRIVER from the environment
  return asked == nullptr || std::strstr(asked, current) == nullptr;
}

}  // namespace

WindowHandle WindowCreateHidden(const char* title) {
  // The video subsystem starts with the window, so that a machine without a
  // display is found out here and not later; the screen then refuses this null
  // window, which ends the demo through the display's error path.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  if (OnlyAnUnaskedMemoryDriver()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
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
