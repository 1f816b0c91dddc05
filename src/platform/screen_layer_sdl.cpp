// The screen over SDL: the demo's window in full-screen-desktop mode (or as an
// ordinary window on the desktop, when the placement asks for one), a renderer
// presenting in step with the display's refresh, and one streaming texture of the
// mode's size and layout as the back buffer. The picture is scaled to the screen
// with its aspect kept (black bars) and sharp pixels.
//
// A lock hands out the texture's memory (SDL_LockTexture), so the frame is
// converted straight into what the renderer takes the picture from, without a
// copy of the layer's own in between: SDL's software renderer shows that memory
// as it is, the OpenGL ones upload it to the graphics card at the unlock. That
// memory is for writing only: what it holds when locked is undefined, and the
// demo writes every pixel of the mode before each unlock (bytes past a row's
// last pixel are never shown). Where the renderer does not hand out a texture's
// memory, the back buffer is a buffer of the layer's own instead, which the
// unlock copies into the texture (SDL_UpdateTexture). Which of the two a texture
// takes is found out when it is made, so that the frame loop allocates nothing.
//
// When the renderer reports that its targets or its device were reset, when a
// texture that handed out its memory before refuses to, or when a copy into the
// texture fails, the back buffer is marked lost; the next lock says so and the
// texture is made anew by ScreenRestoreBackBuffer. (SDL does not tell whether
// the upload at the unlock of a texture's memory worked; a lost device still
// shows through the reset it reports.)
//
// Where a flip comes back sooner than the display's refresh, the flip waits out
// the rest (screen_flip_pace.h); where the window goes, full screen or not and
// on which monitor, is screen_placement_sdl.h's.
//
// Once the display is lost (SystemDisplayLost), nothing is asked of SDL's video
// any more: its answers would never come. Locks fail (the frame has nowhere to
// go; the demo is ending), and the layer's own memory is still freed.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

#include "common/owned_array.h"
#include "platform/screen_flip_pace.h"
#include "platform/screen_layer.h"
#include "platform/screen_placement_sdl.h"
#include "platform/sdl_window_handle.h"
#include "platform/system_layer.h"

struct ScreenDevice {
  bool open = false;
  SDL_Window* window = nullptr;  // set while the screen is held exclusively
  bool windowed = false;         // held as a window on the desktop instead
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

struct ScreenPrimary {
  bool open = false;
  SDL_Renderer* renderer = nullptr;
  ScreenBackBuffer* attached = nullptr;
  FlipPace pace;  // of its flips (screen_flip_pace.h)
};

struct ScreenBackBuffer {
  bool open = false;
  ScreenPrimary* primary = nullptr;
  SDL_Texture* texture = nullptr;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  int width = 0;
  int height = 0;
  int rowBytes = 0;                    // the pixels of one row
  bool textureLocks = false;           // the texture hands out its own memory
  OwnedArray<std::uint8_t> ownPixels;  // otherwise the demo writes here, rows rowBytes apart
  bool locked = false;
  bool lost = false;
};

namespace {

// The one screen there is.
ScreenDevice Device;
ScreenPrimary Primary;
ScreenBackBuffer BackBuffer;

// Set from SDL's event queue (see WatchRenderReset), read by the next lock.
std::atomic<bool> RenderResetSeen{false};

int SDLCALL WatchRenderReset(void*, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) RenderResetSeen = true;
  return 0;
}

bool LayoutOfDepth(int bitsPerPixel, Uint32* format, int* bytesPerPixel) {
  switch (bitsPerPixel) {
    case 32:
      *format = SDL_PIXELFORMAT_XRGB8888;
      *bytesPerPixel = 4;
      return true;
    case 24:
      *format = SDL_PIXELFORMAT_RGB24;
      *bytesPerPixel = 3;
      return true;
    case 16:
      *format = SDL_PIXELFORMAT_RGB565;
      *bytesPerPixel = 2;
      return true;
    case 15:
      *format = SDL_PIXELFORMAT_XRGB1555;
      *bytesPerPixel = 2;
      return true;
    default:
      return false;
  }
}

// Clears the texture to black through a lock of its memory; false when the
// renderer does not hand the memory out.
bool ClearThroughLock(const ScreenBackBuffer& b) {
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(b.texture, nullptr, &memory, &pitch) != 0) return false;
  for (int y = 0; y < b.height; ++y) {
    std::memset(static_cast<std::uint8_t*>(memory) + static_cast<std::ptrdiff_t>(y) * pitch, 0,
                static_cast<std::size_t>(b.rowBytes));
  }
  SDL_UnlockTexture(b.texture);
  return true;
}

// Makes the back buffer's texture and finds out whether the demo can write into
// it directly. When it cannot, the layer's own buffer (made once, black at first)
// takes its place. Either way the new texture starts with defined contents:
// black, or what the own buffer holds. False, with no texture, when the texture
// or the buffer cannot be made.
bool MakeTexture(ScreenBackBuffer& b) {
  b.texture = SDL_CreateTexture(b.primary->renderer, b.format, SDL_TEXTUREACCESS_STREAMING, b.width, b.height);
  if (b.texture == nullptr) return false;
  SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeNearest);
  b.textureLocks = ClearThroughLock(b);
  if (b.textureLocks) return true;
  if (b.ownPixels == nullptr) {
    const std::size_t bytes = static_cast<std::size_t>(b.rowBytes) * static_cast<std::size_t>(b.height);
    b.ownPixels = AllocateArray<std::uint8_t>(bytes);
  }
  if (b.ownPixels == nullptr || SDL_UpdateTexture(b.texture, nullptr, b.ownPixels.get(), b.rowBytes) != 0) {
    SDL_DestroyTexture(b.texture);
    b.texture = nullptr;
    return false;
  }
  return true;
}

}  // namespace

// Steps that only keep the order. The display device takes the screen and gives
// it back in a fixed order of steps, each of which can fail on its own; over SDL
// four of them have nothing to ask of it:
//   - opening the device, and releasing it: SDL's video started with the
//     window, and there is no connection of the screen's own besides;
//   - the pixel-format query: the layout follows from the mode's depth, and SDL
//     converts where a renderer has no textures of that layout;
//   - restoring the mode: full-screen-desktop leaves the display's own mode as
//     it was (the renderer scales the picture to it instead).
// They keep the layer's record in step with that order, and no more: one device
// at a time until it is released, a mode until it is restored (a primary surface
// needs one), and a query that answers for any open primary surface.

ScreenDevice* ScreenCreateDevice() {
  if (Device.open) return nullptr;
  Device = ScreenDevice{};
  Device.open = true;
  return &Device;
}

bool ScreenQueryPixelFormat(ScreenPrimary* primary) { return primary != nullptr && primary->open; }

void ScreenRestoreMode(ScreenDevice* device) {
  if (device == nullptr) return;
  device->width = 0;
  device->height = 0;
  device->bitsPerPixel = 0;
}

void ScreenReleaseDevice(ScreenDevice* device) {
  if (device == nullptr) return;
  *device = ScreenDevice{};
}

// The steps that do take, show and give back the screen.

bool ScreenTakeExclusive(ScreenDevice* device, WindowHandle window) {
  SDL_Window* w = SdlWindowOf(window);
  if (device == nullptr || w == nullptr) return false;
#ifdef __EMSCRIPTEN__
  // In a web page the canvas is the screen. The page scales it to fit the
  // browser's window and takes the full screen when the viewer asks for it: a
  // program may not, unasked.
  SDL_ShowWindow(w);
  device->window = w;
  return true;
#endif
  const int display = PlacementDisplay(w);
  if (display < 0) return false;
  if (!(PlacementWindowed() ? PlaceWindowed(w, display) : PlaceFullScreen(w, display))) return false;
  SDL_ShowWindow(w);
  SDL_RaiseWindow(w);
  SDL_SetWindowInputFocus(w);  // not every video driver can; raising usually suffices
  device->window = w;
  device->windowed = PlacementWindowed();
  return true;
}

bool ScreenSetMode(ScreenDevice* device, int width, int height, int bitsPerPixel) {
  Uint32 format = 0;
  int bytesPerPixel = 0;
  if (device == nullptr || device->window == nullptr || width <= 0 || height <= 0) return false;
  if (!LayoutOfDepth(bitsPerPixel, &format, &bytesPerPixel)) return false;
  // Full-screen-desktop keeps the desktop's own mode; the demo's mode is the
  // logical size the renderer scales to it. There must be a display to show it on.
  SDL_DisplayMode desktop;
  const int display = SDL_GetWindowDisplayIndex(device->window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0) return false;
  device->width = width;
  device->height = height;
  device->bitsPerPixel = bitsPerPixel;
#ifdef __EMSCRIPTEN__
  // The canvas holds the mode's pixels one for one; the page does the scaling.
  SDL_SetWindowSize(device->window, width, height);
#endif
  return true;
}

ScreenPrimary* ScreenCreatePrimary(ScreenDevice* device) {
  if (device == nullptr || device->window == nullptr || device->bitsPerPixel == 0 || Primary.open) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) return nullptr;
  if (SDL_RenderSetLogicalSize(renderer, device->width, device->height) != 0) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  Primary = ScreenPrimary{};
  Primary.open = true;
  Primary.renderer = renderer;
  Primary.pace = FlipPaceOf(device->window);
  RenderResetSeen = false;
  SDL_AddEventWatch(WatchRenderReset, nullptr);
  return &Primary;
}

ScreenBackBuffer* ScreenGetBackBuffer(ScreenPrimary* primary) {
  if (primary == nullptr || !primary->open || BackBuffer.open) return nullptr;
  ScreenBackBuffer b;
  int bytesPerPixel = 0;
  if (!LayoutOfDepth(Device.bitsPerPixel, &b.format, &bytesPerPixel)) return nullptr;
  b.primary = primary;
  b.width = Device.width;
  b.height = Device.height;
  b.rowBytes = b.width * bytesPerPixel;
  if (!MakeTexture(b)) return nullptr;
  b.open = true;
  BackBuffer = std::move(b);
  primary->attached = &BackBuffer;
  return &BackBuffer;
}

void ScreenReleaseBackBuffer(ScreenBackBuffer* backBuffer) {
  if (backBuffer == nullptr || !backBuffer->open) return;
  if (backBuffer->texture != nullptr && !SystemDisplayLost()) SDL_DestroyTexture(backBuffer->texture);
  if (backBuffer->primary != nullptr) backBuffer->primary->attached = nullptr;
  *backBuffer = ScreenBackBuffer{};
}

void ScreenReleasePrimary(ScreenPrimary* primary) {
  if (primary == nullptr || !primary->open) return;
  SDL_DelEventWatch(WatchRenderReset, nullptr);
  if (primary->attached != nullptr) ScreenReleaseBackBuffer(primary->attached);
  if (!SystemDisplayLost()) SDL_DestroyRenderer(primary->renderer);
  *primary = ScreenPrimary{};
}

void ScreenLeaveExclusive(ScreenDevice* device, WindowHandle window) {
  SDL_Window* w = SdlWindowOf(window);
  if (device == nullptr || w == nullptr) return;
  if (!SystemDisplayLost()) {
    SDL_SetWindowFullscreen(w, 0);
    SDL_HideWindow(w);
  }
  device->window = nullptr;
  device->windowed = false;
}

ScreenLockResult ScreenLock(ScreenBackBuffer* backBuffer, std::uint8_t** surface, int* pitch) {
  if (backBuffer == nullptr || !backBuffer->open || backBuffer->locked) return ScreenLockResult::Failed;
  if (SystemDisplayLost()) return ScreenLockResult::Failed;  // the frame has nowhere to go; the demo is ending
  if (RenderResetSeen.exchange(false)) backBuffer->lost = true;
  if (backBuffer->lost || backBuffer->texture == nullptr) return ScreenLockResult::Lost;
  if (backBuffer->textureLocks) {
    void* memory = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(backBuffer->texture, nullptr, &memory, &texturePitch) != 0) {
      backBuffer->lost = true;  // it handed its memory out when it was made: make it anew
      return ScreenLockResult::Lost;
    }
    *surface = static_cast<std::uint8_t*>(memory);
    *pitch = texturePitch;
  } else {
    *surface = backBuffer->ownPixels.get();
    *pitch = backBuffer->rowBytes;
  }
  backBuffer->locked = true;
  return ScreenLockResult::Locked;
}

bool ScreenUnlock(ScreenBackBuffer* backBuffer) {
  if (backBuffer == nullptr || backBuffer->texture == nullptr || !backBuffer->locked) return false;
  backBuffer->locked = false;
  if (backBuffer->textureLocks) {
    SDL_UnlockTexture(backBuffer->texture);
    return true;
  }
  if (SystemDisplayLost()) return true;  // the picture has nowhere to go; the demo is ending
  if (SDL_UpdateTexture(backBuffer->texture, nullptr, backBuffer->ownPixels.get(), backBuffer->rowBytes) != 0) {
    backBuffer->lost = true;
    return false;
  }
  return true;
}

bool ScreenFlip(ScreenPrimary* primary) {
  if (primary == nullptr || !primary->open || primary->attached == nullptr) return false;
  SDL_Texture* texture = primary->attached->texture;
  if (texture == nullptr) return false;
  if (SystemDisplayLost()) return true;  // nothing left to show it on; the demo is ending
  if (SDL_RenderClear(primary->renderer) != 0) return false;
  if (SDL_RenderCopy(primary->renderer, texture, nullptr, nullptr) != 0) return false;
  SDL_RenderPresent(primary->renderer);
  PaceFlip(primary->pace);
  return true;
}

bool ScreenRestoreBackBuffer(ScreenBackBuffer* backBuffer) {
  if (backBuffer == nullptr || !backBuffer->open || backBuffer->primary == nullptr) return false;
  if (SystemDisplayLost()) return false;
  if (backBuffer->texture != nullptr) SDL_DestroyTexture(backBuffer->texture);
  backBuffer->texture = nullptr;
  backBuffer->locked = false;
  if (!MakeTexture(*backBuffer)) return false;
  backBuffer->lost = false;
  return true;
}

bool ScreenToggleWindowed(ScreenDevice* device) {
  if (device == nullptr || device->window == nullptr || SystemDisplayLost()) return false;
#ifdef __EMSCRIPTEN__
  // The page switches to the full screen itself, on the viewer's gesture.
  return false;
#endif
  const int display = SDL_GetWindowDisplayIndex(device->window);
  if (display < 0) return false;
  const bool windowed = !device->windowed;
  if (!(windowed ? PlaceWindowed(device->window, display) : PlaceFullScreen(device->window, display))) return false;
  device->windowed = windowed;
  SDL_RaiseWindow(device->window);
  return true;
}
