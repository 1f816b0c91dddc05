// Shows that the web build's three libraries link and answer: SDL and
// libopenmpt report the versions of the headers they were built with, SDL
// starts and stops with no subsystem, libopenmpt turns down bytes that are no
// module (an exception thrown and caught inside it), and TurboJPEG turns down
// bytes that are no JPEG (libjpeg's longjmp out of its error handler).
// scripts/build-web-libs --check builds it and runs it under node.
#include <SDL.h>
#include <libopenmpt/libopenmpt.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) {
    ++failures;
  }
}

void CheckSdl() {
  SDL_version headers;
  SDL_VERSION(&headers);
  SDL_version linked;
  SDL_GetVersion(&linked);
  std::printf("SDL %d.%d.%d\n", linked.major, linked.minor, linked.patch);
  Expect(linked.major == headers.major && linked.minor == headers.minor && linked.patch == headers.patch,
         "SDL library and headers are the same version");
  const bool started = SDL_Init(0) == 0;
  Expect(started, "SDL_Init with no subsystem");
  if (started) {
    SDL_Quit();
  }
}

void CheckOpenmpt() {
  const std::uint32_t linked = openmpt_get_library_version();
  std::printf("libopenmpt %u.%u.%u\n", unsigned(linked >> 24), unsigned((linked >> 16) & 0xff),
              unsigned(linked & 0xffff));
  Expect(linked == OPENMPT_API_VERSION, "libopenmpt library and headers are the same version");

  static const char notModule[] = "these bytes are text, not a tracker module of any kind";
  int error = OPENMPT_ERROR_OK;
  const char* message = nullptr;
  openmpt_module* module =
      openmpt_module_create_from_memory2(notModule, sizeof notModule, openmpt_log_func_silent, nullptr,
                                         openmpt_error_func_store, nullptr, &error, &message, nullptr);
  std::printf("libopenmpt on text: error %d, \"%s\"\n", error, message ? message : "");
  Expect(module == nullptr && error != OPENMPT_ERROR_OK, "libopenmpt turns down text with an error");
  if (module) {
    openmpt_module_destroy(module);
  }
  openmpt_free_string(message);
}

void CheckTurbojpeg() {
  tjhandle decoder = tjInitDecompress();
  Expect(decoder != nullptr, "TurboJPEG decompressor");
  if (!decoder) {
    return;
  }
  unsigned char notJpeg[] = "not a JPEG picture";
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  const int result = tjDecompressHeader3(decoder, notJpeg, sizeof notJpeg, &width, &height, &subsampling, &colorspace);
  std::printf("TurboJPEG on text: \"%s\"\n", tjGetErrorStr2(decoder));
  Expect(result != 0, "TurboJPEG turns down text with an error");
  tjDestroy(decoder);
}

}  // namespace

int main() {
  CheckSdl();
  CheckOpenmpt();
  CheckTurbojpeg();
  std::printf("lib check: %s\n", failures == 0 ? "all ok" : "FAILED");
  return failures == 0 ? 0 : 1;
}
