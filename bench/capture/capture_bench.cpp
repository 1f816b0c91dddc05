// Offline capture speed: frames composed and converted for the video stream per
// second, without the encoder, beside real time at 60 frames a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_ratio.h"
#include "pictures/assets.h"
#include "scene/compose.h"
#include "y4m_writer.h"

namespace {

// Frames from `from` on, 60 a second, as the video command times them.
void CaptureFrames(benchmark::State& state, std::uint32_t from) {
  std::vector<Pixel32> frame(FrameBufferPixels);
  std::vector<std::uint8_t> planes(Y4mFrameBytes);
  std::uint64_t k = 0;
  for (auto _ : state) {
    ComposeFrame(static_cast<std::uint32_t>(from + k * 1000 / 60), frame.data());
    Y4mConvertFrame(frame.data(), planes.data());
    benchmark::DoNotOptimize(planes.data());
    ++k;
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_real_time_60fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void BM_CaptureBlurredStart(benchmark::State& state) { CaptureFrames(state, 0); }
void BM_CaptureFullScene(benchmark::State& state) { CaptureFrames(state, 10000); }

BENCHMARK(BM_CaptureBlurredStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureFullScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  LoadAssets();
  return RunBenchmarksWithRatios(argc, argv);
}
