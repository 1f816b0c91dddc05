/*
 * Renders a module file offline with libopenmpt. Open reads the whole file into memory and builds
 * an endlessly repeating module, Read fills interleaved 16-bit stereo frames at RenderRate, Skip
 * renders and drops frames 4096 at a time, and Close frees the module. Open must succeed before
 * Read or Skip.
 */
#include "module_render.h"

#include <libopenmpt/libopenmpt.h>

#include <cstdio>
#include <vector>

bool ModuleRenderOpen(ModuleRender& render, const char* path) {
  // Resetting first means a failed open holds no module, so a later Close does nothing.
  render = ModuleRender{};
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::vector<unsigned char> data;
  unsigned char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  std::fclose(f);
  if (data.empty()) return false;
  render.module = openmpt_module_create_from_memory2(data.data(), data.size(), nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr);
  if (!render.module) return false;
  // A repeat count of -1 loops the song forever, so reads do not run dry at its end.
  openmpt_module_set_repeat_count(render.module, -1);
  // The library's default ramping, the same the demo plays with.
  openmpt_module_set_render_param(render.module, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, -1);
  return true;
}

void ModuleRenderRead(ModuleRender& render, std::int16_t* samples, std::size_t frames) {
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t got =
        openmpt_module_read_interleaved_stereo(render.module, RenderRate, frames - done, samples + 2 * done);
    // A zero read means the library gave nothing more; the rest of the buffer is zeroed below, so
    // callers always get `frames` frames.
    if (got == 0) break;
    done += got;
  }
  for (std::size_t i = 2 * done; i < 2 * frames; ++i) samples[i] = 0;
}

void ModuleRenderSkip(ModuleRender& render, std::uint64_t frames) {
  std::int16_t scratch[2 * 4096];
  while (frames > 0) {
    const std::size_t n = frames < 4096 ? static_cast<std::size_t>(frames) : 4096;
    ModuleRenderRead(render, scratch, n);
    frames -= n;
  }
}

void ModuleRenderClose(ModuleRender& render) {
  if (render.module) openmpt_module_destroy(render.module);
  render.module = nullptr;
}
