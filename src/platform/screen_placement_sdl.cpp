/*
 * Places the window from a placement that is kept here and changed only by ScreenChoosePlacement.
 * The screen layer asks PlacementWindowed and PlacementDisplay which way to go and which monitor
 * to use. It then calls PlaceFullScreen or PlaceWindowed for that monitor, and the windowed size
 * is worked out from the placement's width and height.
 */
#include "platform/screen_placement_sdl.h"

#include <algorithm>

#include "platform/screen_layer.h"
#include "platform/system_layer.h"

namespace {

// Where the screen is taken; the whole screen until chosen otherwise.
ScreenPlacement Placement;

}  // namespace

void ScreenChoosePlacement(const ScreenPlacement& placement) {
  Placement = placement;
  // If either side is zero or negative, both sides go back to the default size together, so a
  // half-given size is never kept.
  if (Placement.Width <= 0 || Placement.Height <= 0) {
    Placement.Width = ScreenPlacement{}.Width;
    Placement.Height = ScreenPlacement{}.Height;
  }
}

bool PlacementWindowed() { return Placement.Windowed; }

int PlacementDisplay(SDL_Window* window) {
  // A negative display number means the monitor the window is on now.
  if (Placement.Display < 0) return SDL_GetWindowDisplayIndex(window);
  const int count = SDL_GetNumVideoDisplays();
  if (Placement.Display < count) return Placement.Display;
  if (count <= 0) return -1;
  char text[128];
  SDL_snprintf(text, sizeof text, "There is no display %d (the displays are 0 to %d); showing on display 0",
               Placement.Display, count - 1);
  SystemDebugOutput(text);
  return 0;
}

bool PlaceFullScreen(SDL_Window* window, int display) {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

bool PlaceWindowed(SDL_Window* window, int display) {
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) return false;
  // The window leaves full screen before it is sized, since sizing a full-screen window would not
  // give an ordinary one.
  if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
  // For example, a usable area of 1920x1040 with a 320x200 placement gives min(6, 5) = 5, so
  // 1600x1000, centred 160 and 20 pixels in.
  const int times = std::max(1, std::min(area.w / Placement.Width, area.h / Placement.Height));
  const int width = Placement.Width * times;
  const int height = Placement.Height * times;
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, area.x + std::max(0, (area.w - width) / 2),
                        area.y + std::max(0, (area.h - height) / 2));
  return true;
}
