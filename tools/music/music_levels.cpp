// Renders an XM module with libopenmpt the way the demo plays it (stereo float at
// SoundMixRate, played as MusicPlayback says) and prints, section by section
// and for the whole, its levels, stereo image and spectral balance; with
// --channels, each channel alone too (its level and when it first sounds).
// Optionally writes the rendering as a 16-bit WAV file to listen to.
//
//   music-levels [--channels] <module.xm> [out.wav] [seconds]
#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_ext.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/music_module.h"
#include "file_bytes.h"
#include "openmpt_render.h"
#include "platform/sound_layer_module.h"
#include "sound_measures.h"

namespace {

constexpr int Rate = SoundMixRate;

// Writes a plain 44-byte PCM WAV header: chunk size 36 plus data bytes, a 16-byte fmt chunk with
// format 1, two channels, byte rate Rate*4 and block align 4 (two 16-bit samples). Each float is
// clamped to -1..1 and scaled by 32767, so 0.5 becomes lround(16383.5) = 16384. If the file cannot
// be opened, nothing is written and nothing is reported.
void WriteWav(const char* name, const std::vector<float>& stereo) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  // Each interleaved float becomes two bytes. For example, one second at Rate holds Rate*2 floats,
  // which is Rate*4 data bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(stereo.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(2);
  u32(static_cast<std::uint32_t>(Rate));
  u32(static_cast<std::uint32_t>(Rate * 4));
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (float v : stereo) {
    const double c = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(v)));
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
  }
  std::fclose(f);
}

// Log messages and errors from libopenmpt are dropped, so a file that will not load only shows up
// as nullptr. The caller owns the returned module and must destroy it.
openmpt_module_ext* Load(const std::vector<unsigned char>& file) {
  openmpt_module_ext* ext =
      openmpt_module_ext_create_from_memory(file.data(), file.size(), openmpt_log_func_silent, nullptr,
                                            openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
  if (ext == nullptr) return nullptr;
  // Applies the demo's playback settings, so the measured sound is what the demo plays rather than
  // libopenmpt's defaults.
  SetModulePlayback(openmpt_module_ext_get_module(ext), MusicPlayback);
  return ext;
}

void PrintMeasures(const char* label, const SoundMeasures& m) {
  std::printf("%-9s rms %6.1f  peak %6.1f dBFS  side/mid %6.1f dB  corr %5.2f  centroid %5.0f Hz  1-4 kHz %6.1f dB\n",
              label, ToDecibels(m.Rms), ToDecibels(m.Peak), ToDecibels(m.SideToMid), m.Correlation, m.Centroid,
              PowerToDecibels(m.PresenceShare));
}

// Each channel alone: its level over the whole and the first time it sounds.
void PrintChannels(const std::vector<unsigned char>& file, double seconds, double mixRms) {
  openmpt_module_ext* ext = Load(file);
  // Zero-initialised because get_interface fills it in only when the interface exists, returning 0
  // otherwise.
  openmpt_module_ext_interface_interactive interactive{};
  if (ext == nullptr || openmpt_module_ext_get_interface(ext, LIBOPENMPT_EXT_C_INTERFACE_INTERACTIVE, &interactive,
                                                         sizeof interactive) == 0) {
    std::fprintf(stderr, "no interactive interface\n");
    openmpt_module_ext_destroy(ext);
    return;
  }
  openmpt_module* mod = openmpt_module_ext_get_module(ext);
  const int channels = openmpt_module_get_num_channels(mod);
  for (int c = 0; c < channels; ++c) {
    // Mutes every channel except c, so the render holds only that channel.
    for (int o = 0; o < channels; ++o) interactive.set_channel_mute_status(ext, o, o != c);
    // Each render advances the player, so it is rewound before every channel.
    openmpt_module_set_position_seconds(mod, 0.0);
    const std::vector<float> alone = RenderStereo(mod, Rate, seconds);
    const std::size_t frames = alone.size() / 2;
    double first = -1.0;
    const std::size_t tenth = Rate / 10;
    // Scans in whole tenth-second blocks, and a trailing partial block is skipped. The first block
    // louder than -45 dBFS sets `first`; a channel that never gets that loud reports -1.
    for (std::size_t f = 0; f + tenth <= frames && first < 0.0; f += tenth) {
      if (ToDecibels(MeasureSound(alone.data() + 2 * f, tenth, Rate).Rms) > -45.0)
        first = static_cast<double>(f) / Rate;
    }
    const SoundMeasures m = MeasureSound(alone.data(), frames, Rate);
    // The gap is the mix's dB minus the channel's dB, so a quieter channel shows a positive
    // number.
    std::printf("channel %2d: rms %6.1f dBFS (%6.1f dB under the mix), peak %6.1f dBFS, first sounds at %6.1f s\n", c,
                ToDecibels(m.Rms), ToDecibels(mixRms) - ToDecibels(m.Rms), ToDecibels(m.Peak), first);
  }
  openmpt_module_ext_destroy(ext);
}

}  // namespace

int main(int argc, char** argv) {
  bool channels = false;
  // --channels is recognised only as the first argument. Shifting argv past it keeps the module,
  // WAV and seconds at the same positions.
  if (argc > 1 && std::strcmp(argv[1], "--channels") == 0) {
    channels = true;
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: music-levels [--channels] <module.xm> [out.wav] [seconds]\n");
    return 2;
  }
  const std::vector<unsigned char> file = ReadFileBytes(argv[1]);
  if (file.empty()) {
    std::fprintf(stderr, "%s: cannot read it\n", argv[1]);
    return 1;
  }

  openmpt_module_ext* ext = Load(file);
  if (ext == nullptr) {
    std::fprintf(stderr, "%s: not a module\n", argv[1]);
    return 1;
  }
  openmpt_module* mod = openmpt_module_ext_get_module(ext);
  const double length = openmpt_module_get_duration_seconds(mod);
  // By default the whole module is rendered. A non-numeric value makes atof return 0, which
  // renders nothing.
  const double seconds = argc > 3 ? std::atof(argv[3]) : length;
  std::printf("length %.2f s, %d channels, %d orders, %d patterns, %d instruments, %zu bytes\n", length,
              openmpt_module_get_num_channels(mod), openmpt_module_get_num_orders(mod),
              openmpt_module_get_num_patterns(mod), openmpt_module_get_num_instruments(mod), file.size());
  const std::vector<float> out = RenderStereo(mod, Rate, seconds);
  // The module is freed right after rendering, so PrintChannels loads its own copy from the file
  // bytes.
  openmpt_module_ext_destroy(ext);
  const std::size_t done = out.size() / 2;

  // One block a pattern: the orders in sequence, each a section of the song.
  const std::size_t block = static_cast<std::size_t>(9.6 * Rate);
  // The last block may be shorter than 9.6 s, and min clamps it. For example, 20 s of sound gives
  // blocks at 0, 9.6 and 19.2 s, the last one 0.8 s long.
  for (std::size_t start = 0; start < done; start += block) {
    char label[32];
    std::snprintf(label, sizeof label, "%6.1f s", static_cast<double>(start) / Rate);
    PrintMeasures(label, MeasureSound(out.data() + 2 * start, std::min(done, start + block) - start, Rate));
  }
  const SoundMeasures all = MeasureSound(out.data(), done, Rate);
  PrintMeasures("all", all);
  // Each channel's level is compared with the whole mix's RMS, measured over the same length.
  if (channels) PrintChannels(file, seconds, all.Rms);
  if (argc > 2) WriteWav(argv[2], out);
  return 0;
}
