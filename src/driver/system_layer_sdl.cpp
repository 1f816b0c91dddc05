#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "driver/system_layer.h"

namespace {
// SDL's cursor is either shown or hidden; the count on top of it gives the
// nesting of hide and show requests.
int CursorCount = 0;
}  // namespace

std::uint32_t SystemGetTicks() { return SDL_GetTicks(); }

void SystemSleep(std::uint32_t ms) { SDL_Delay(ms); }

int SystemShowCursor(bool show) {
  CursorCount += show ? 1 : -1;
  SDL_ShowCursor(CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return CursorCount;
}

void SystemMessageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

void SystemDebugOutput(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
}

void SystemExitProcess(int code) {
  SDL_Quit();
  std::exit(code);
}
