// Rendering a module with libopenmpt into memory, for the music tool's
// measurements and the module's tests.
#pragma once

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// Renders up to `seconds` of `module` at `rate` Hz as interleaved stereo floats,
// from where the player stands; stops early if the module ends.
inline std::vector<float> RenderStereo(openmpt_module* module, int rate, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> out(frames * 2);
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t n = openmpt_module_read_interleaved_float_stereo(
        module, rate, std::min<std::size_t>(4096, frames - done), out.data() + 2 * done);
    if (n == 0) break;
    done += n;
  }
  out.resize(done * 2);
  return out;
}
