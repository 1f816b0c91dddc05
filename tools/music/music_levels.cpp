// Renders an XM module with libopenmpt and prints its length, channels and sound
// levels (RMS and peak in dBFS) section by section; optionally writes the
// rendering as a 16-bit WAV file to listen to.
//
//   music_levels <module.xm> [out.wav] [seconds]
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }

void WriteWav(const char* name, const std::vector<float>& stereo, int rate) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(stereo.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(2);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 4));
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <module.xm> [out.wav] [seconds]\n", argv[0]);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<unsigned char> file;
  unsigned char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) file.insert(file.end(), chunk, chunk + got);
  std::fclose(in);

  openmpt_module* mod = openmpt_module_create_from_memory2(file.data(), file.size(), openmpt_log_func_silent, nullptr,
                                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
  if (mod == nullptr) {
    std::fprintf(stderr, "%s: not a module\n", argv[1]);
    return 1;
  }
  const int rate = 44100;
  const double length = openmpt_module_get_duration_seconds(mod);
  const double seconds = argc > 3 ? std::atof(argv[3]) : length;
  std::printf("length %.2f s, %d channels, %d orders, %d patterns, %d instruments, %zu bytes\n", length,
              openmpt_module_get_num_channels(mod), openmpt_module_get_num_orders(mod),
              openmpt_module_get_num_patterns(mod), openmpt_module_get_num_instruments(mod), file.size());
  openmpt_module_set_repeat_count(mod, -1);

  const std::size_t frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> out(frames * 2);
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t n = openmpt_module_read_interleaved_float_stereo(mod, rate, std::min<std::size_t>(4096, frames - done),
                                                                       out.data() + 2 * done);
    if (n == 0) break;
    done += n;
  }
  const std::size_t block = static_cast<std::size_t>(9.6 * rate);  // one pattern at 100 bpm
  double sumAll[2] = {0, 0}, peakAll = 0.0;
  for (std::size_t start = 0; start < done; start += block) {
    double sum[2] = {0, 0}, peak = 0.0;
    const std::size_t end = std::min(done, start + block);
    for (std::size_t i = start; i < end; ++i) {
      for (int c = 0; c < 2; ++c) {
        const double v = out[2 * i + c];
        sum[c] += v * v;
        peak = std::fmax(peak, std::fabs(v));
      }
    }
    sumAll[0] += sum[0];
    sumAll[1] += sum[1];
    peakAll = std::fmax(peakAll, peak);
    const double n = static_cast<double>(end - start);
    std::printf("%6.1f s: rms L %6.1f R %6.1f dBFS, peak %6.1f dBFS\n", static_cast<double>(start) / rate,
                Db(std::sqrt(sum[0] / n)), Db(std::sqrt(sum[1] / n)), Db(peak));
  }
  const double n = static_cast<double>(done);
  std::printf("all: rms L %.1f R %.1f dBFS, peak %.2f dBFS\n", Db(std::sqrt(sumAll[0] / n)), Db(std::sqrt(sumAll[1] / n)),
              Db(peakAll));
  if (argc > 2) WriteWav(argv[2], out, rate);
  openmpt_module_destroy(mod);
  return 0;
}
