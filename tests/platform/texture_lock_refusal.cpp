/*
 * While Refusing is set, this SDL_LockTexture fails with an SDL error and leaves the texture
 * alone; otherwise it calls the next definition dlsym finds after this one, SDL's own, and counts
 * each success in Granted.
 */
#include "texture_lock_refusal.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<bool> Refusing{false};
std::atomic<int> Granted{0};

using LockTexture = int(SDLCALL*)(SDL_Texture*, const SDL_Rect*, void**, int*);

}  // namespace

void RefuseTextureLocks(bool refuse) { Refusing = refuse; }
int TextureLocksGranted() { return Granted; }

extern "C" int SDLCALL SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  if (Refusing) return SDL_SetError("this renderer does not lock textures");
  static const LockTexture sdl = reinterpret_cast<LockTexture>(dlsym(RTLD_NEXT, "SDL_LockTexture"));
  const int result = sdl(texture, rect, pixels, pitch);
  if (result == 0) ++Granted;
  return result;
}
