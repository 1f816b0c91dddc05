// Rendering one minute of modi.xm through the sound layer's mixing (what the
// output callback does), printed as a real-time factor: seconds of music made
// per second of wall-clock time. The baseline is libopenmpt rendering the same
// minute on its own, so the ratio is what the layer adds on top of the player.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <vector>

#include "bench_ratio.h"
#include "driver/music_module.h"
#include "file_bytes.h"
#include "platform/sound_layer.h"
#include "platform/sound_layer_module.h"
#include "platform/sound_layer_render.h"

namespace {

constexpr int Rate = SoundMixRate;
constexpr int Seconds = 60;
constexpr int BufferFrames = 1024;  // one device buffer a call, as the callback is asked

void SetRealTimeFactor(benchmark::State& state) {
  state.counters["realtime_factor"] = benchmark::Counter(
      static_cast<double>(Seconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LayerRenderMinute(benchmark::State& state) {
  if (!LoadMusic()) {
    state.SkipWithError("modi.xm not found: run from the runnable folder");
    return;
  }
  std::vector<float> buffer(2 * BufferFrames);
  for (auto _ : state) {
    PlayMusic();
    for (int done = 0; done < Seconds * Rate; done += BufferFrames) SoundRender(buffer.data(), BufferFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  SoundFree();
  SetRealTimeFactor(state);
}
BENCHMARK(BM_LayerRenderMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

void BM_LibopenmptRenderMinute(benchmark::State& state) {
  const std::vector<unsigned char> bytes = ReadFileBytes(MusicFile);
  if (bytes.empty()) {
    state.SkipWithError("modi.xm not found: run from the runnable folder");
    return;
  }
  std::vector<float> buffer(2 * BufferFrames);
  for (auto _ : state) {
    openmpt_module* module = CreateModulePlayer(bytes.data(), bytes.size(), MusicPlayback);
    for (int done = 0; done < Seconds * Rate; done += BufferFrames) {
      openmpt_module_read_interleaved_float_stereo(module, Rate, BufferFrames, buffer.data());
    }
    benchmark::DoNotOptimize(buffer.data());
    openmpt_module_destroy(module);
  }
  SetRealTimeFactor(state);
}
BENCHMARK(BM_LibopenmptRenderMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  ReportRatio("BM_LayerRenderMinute/repeats:3/real_time", "BM_LibopenmptRenderMinute/repeats:3/real_time", 1.1);
  return RunBenchmarksWithRatios(argc, argv);
}
