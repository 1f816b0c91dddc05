/*
 * Reads one pixel of the X server's root window. With SDL built for X11 it takes XGetImage and
 * XSync from the libX11 that SDL already loaded, syncs, fetches a 1x1 image at the asked fraction
 * of the screen and scales each channel by its mask to 0-255; otherwise both functions report
 * nothing readable.
 */
#include "x_screen_colour.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace {

// The program is not linked with Xlib; SDL loads it.
struct Xlib {
  XImage* (*getImage)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
};

bool LoadXlib(Xlib* x) {
  // RTLD_NOLOAD only returns a library already in the process, so nothing is loaded here when SDL
  // has not.
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (lib == nullptr) return false;
  x->getImage = reinterpret_cast<decltype(x->getImage)>(dlsym(lib, "XGetImage"));
  x->sync = reinterpret_cast<decltype(x->sync)>(dlsym(lib, "XSync"));
  dlclose(lib);  // SDL keeps it loaded
  return x->getImage != nullptr && x->sync != nullptr;
}

int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return -1;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // With mask 0xF800 the shift is 11 and the full field 31, so a field of 16 gives 16 * 255 / 31 =
  // 131.
  return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

}  // namespace

bool XScreenReadable() { return true; }

ShownColour ShownOnXScreen(SDL_Window* window, double fx, double fy) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Xlib x;
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || !LoadXlib(&x)) return {};
  Display* display = info.info.x11.display;
  const int screen = DefaultScreen(display);
  x.sync(display, False);  // everything SDL asked of the server is done
  XImage* image = x.getImage(display, RootWindow(display, screen), static_cast<int>(fx * DisplayWidth(display, screen)),
                             static_cast<int>(fy * DisplayHeight(display, screen)), 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  const unsigned long pixel = XGetPixel(image, 0, 0);
  ShownColour shown;
  shown.r = Channel(pixel, image->red_mask);
  shown.g = Channel(pixel, image->green_mask);
  shown.b = Channel(pixel, image->blue_mask);
  XDestroyImage(image);
  return shown;
}

#else

bool XScreenReadable() { return false; }
ShownColour ShownOnXScreen(SDL_Window*, double, double) { return {}; }

#endif
