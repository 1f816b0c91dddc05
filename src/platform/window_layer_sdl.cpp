#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <strings.h>

#include <cstring>
#include <initializer_list>

#include "platform/sdl_window_handle.h"
#include "platform/system_layer.h"
#include "platform/window_layer.h"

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

// Input the demo never acts on is not even queued: a moving mouse alone makes
// hundreds of events a second.
void IgnoreUnusedInput() {
  for (Uint32 type :
       {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN, SDL_FINGERUP,
        SDL_FINGERMOTION, SDL_DOLLARGESTURE, SDL_MULTIGESTURE, SDL_TEXTEDITING, SDL_TEXTEDITING_EXT, SDL_KEYMAPCHANGED,
        SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE, SDL_CLIPBOARDUPDATE}) {
    SDL_EventState(type, SDL_IGNORE);
  }
}

// The renderer the screen will ask for first. An OpenGL renderer needs an
// OpenGL window, and makes the window anew when it has none: the viewer would
// see the window vanish and come back, and keys pressed in between are lost.
enum class RendererNeeds { Nothing, OpenGl, OpenGlEs2, WindowSurface };

RendererNeeds FirstRendererNeeds() {
  const char* name = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_RendererInfo info;
  if ((name == nullptr || *name == '\0') && SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0) {
    name = info.name;
  }
  if (name == nullptr) return RendererNeeds::Nothing;
  if (strcasecmp(name, "opengl") == 0) return RendererNeeds::OpenGl;
  if (strcasecmp(name, "opengles2") == 0) return RendererNeeds::OpenGlEs2;
  if (strcasecmp(name, "software") == 0) return RendererNeeds::WindowSurface;
  return RendererNeeds::Nothing;
}

SDL_Window* CreateWindowForRenderer(const char* title) {
  const RendererNeeds needs = FirstRendererNeeds();
  // The software renderer draws into the window's own surface, which SDL would
  // otherwise put on an OpenGL texture, making the window anew for it; the
  // platform's plain framebuffer serves as well (unless asked otherwise).
  if (needs == RendererNeeds::WindowSurface) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  if (needs == RendererNeeds::OpenGlEs2) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  }
  if (needs == RendererNeeds::OpenGl || needs == RendererNeeds::OpenGlEs2) {
    SDL_Window* window = SDL_CreateWindow(title, 0, 0, 0, 0, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window != nullptr) return window;
    SDL_GL_ResetAttributes();  // no OpenGL here: the renderer will not use it either
  }
  return SDL_CreateWindow(title, 0, 0, 0, 0, SDL_WINDOW_HIDDEN);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's own answer to a lost connection is to end the process with code 1 on
// the spot. Instead the loss is noted and Xlib carries on, answering every
// later call at once without the server, and the demo ends in order.
using XIoErrorHandler = int (*)(Display*);
using XIoErrorExitHandler = void (*)(Display*, void*);

extern "C" int NoteDisplayLost(Display*) {
  SystemNoteDisplayLost();
  return 0;
}

extern "C" void CarryOnWithoutDisplay(Display*, void*) { SystemNoteDisplayLost(); }

void WatchForLostDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // The Xlib that SDL has loaded; the program itself is not linked with it.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  auto setHandler = reinterpret_cast<XIoErrorHandler (*)(XIoErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
  // Only Xlib 1.7 and later let a program carry on after a lost connection.
  auto setExitHandler =
      reinterpret_cast<void (*)(Display*, XIoErrorExitHandler, void*)>(dlsym(xlib, "XSetIOErrorExitHandler"));
  if (setHandler != nullptr && setExitHandler != nullptr) {
    setHandler(NoteDisplayLost);
    setExitHandler(info.info.x11.display, CarryOnWithoutDisplay, nullptr);
  }
  dlclose(xlib);  // SDL keeps it loaded
}
#else
void WatchForLostDisplay(SDL_Window*) {}
#endif

static_assert(WindowKeyEscape == SDLK_ESCAPE && WindowKeyEnter == SDLK_RETURN && WindowKeyF12 == SDLK_F12,
              "the layer's key codes are SDL's");

void TranslateKey(const SDL_KeyboardEvent& key, WindowEvent* taken) {
  taken->key = key.keysym.sym == SDLK_KP_ENTER ? WindowKeyEnter : key.keysym.sym;
  taken->modifiers = (key.keysym.mod & KMOD_ALT) != 0 ? WindowModifierAlt : 0;
}

// The demo's view of one SDL event; false for events it never acts on.
bool Translate(const SDL_Event& e, WindowEvent* taken) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // A key held down repeats; Alt+Enter would switch back and forth.
      if (e.key.repeat != 0) return false;
      taken->kind = WindowEventKind::KeyDown;
      TranslateKey(e.key, taken);
      return true;
    case SDL_KEYUP:
      taken->kind = WindowEventKind::KeyUp;
      TranslateKey(e.key, taken);
      return true;
    case SDL_TEXTINPUT:
      taken->kind = WindowEventKind::Text;
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_CLOSE) return false;
      taken->kind = WindowEventKind::CloseRequest;
      return true;
    case SDL_QUIT:
      taken->kind = WindowEventKind::Quit;
      return true;
    default:
      return false;
  }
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
  IgnoreUnusedInput();
  SDL_Window* window = CreateWindowForRenderer(title);
  if (window != nullptr) WatchForLostDisplay(window);
  return WindowHandleOf(window);
}

bool WindowTakeEvent(WindowEvent* event) {
  SDL_Event e;
  // Once the display is gone, SDL has nothing more to poll.
  while (!SystemDisplayLost() && !SystemEndRequested() && SDL_PollEvent(&e)) {
    WindowEvent taken;
    if (Translate(e, &taken)) {
      *event = taken;
      return true;
    }
  }
  if (!SystemDisplayLost() && !SystemEndRequested()) return false;
  *event = WindowEvent{};
  event->kind = WindowEventKind::Quit;
  return true;
}
