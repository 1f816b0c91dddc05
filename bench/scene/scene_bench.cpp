// The scene's per-frame cost against copying one frame's bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "chat/chat_page.h"
#include "chat/font.h"
#include "pictures/assets.h"
#include "scene/compose.h"
#include "scene/focus_blur.h"
#include "scene/focus_blur_paths.h"

namespace {

// Random pictures in place of the loaded ones, and the built-in font.
struct BenchPictures {
  BenchPictures() : Frames(AnimFrameCount, std::vector<Pixel32>(AnimFramePixels)), Background(FrameBufferPixels) {
    BuildDemoFont();
    std::mt19937 random(1);
    for (Pixel32& p : Background) p = random() & 0x00FFFFFF;
    for (int n = 0; n < AnimFrameCount; ++n) {
      for (Pixel32& p : Frames[n]) p = random() & 0x00FFFFFF;
      Pictures.AnimBank[n] = Frames[n].data();
    }
    Pictures.Background = Background.data();
  }
  std::vector<std::vector<Pixel32>> Frames;
  std::vector<Pixel32> Background;
};

BenchPictures& Scene() {
  static BenchPictures pictures;
  return pictures;
}

std::vector<Pixel32>& Target() {
  static std::vector<Pixel32> frame(FrameBufferPixels);
  return frame;
}

void BM_Memcpy(benchmark::State& state) {
  const Pixel32* source = Scene().Background.data();
  Pixel32* target = Target().data();
  for (auto _ : state) {
    std::memcpy(target, source, FrameBufferBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FrameBufferBytes);
}
BENCHMARK(BM_Memcpy);

void BlurWith(benchmark::State& state, VectorPath path) {
  const int radius = static_cast<int>(state.range(0));
  const Pixel32* source = Scene().Background.data();
  Pixel32* target = Target().data();
  for (auto _ : state) {
    FocusBlurWith(path, radius, source, target);
    benchmark::ClobberMemory();
  }
}
void BM_FocusBlur(benchmark::State& state) {
  state.SetLabel(VectorPathName(BlurBestPath()));
  BlurWith(state, BlurBestPath());
}
BENCHMARK(BM_FocusBlur)->Arg(1000)->Arg(640)->Arg(320)->Arg(64)->Arg(8)->Arg(2)->Arg(1);

void BM_ComposeFrame(benchmark::State& state) {
  Scene();
  const auto time = static_cast<std::uint32_t>(state.range(0));
  Pixel32* target = Target().data();
  for (auto _ : state) {
    ComposeFrame(time, target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeFrame)->Arg(10000)->Arg(4294967295);

// The earliest DemoTime whose chat page starts where the page at the largest
// DemoTime does: the same amount of text, so that the two times differ only in
// how far into the demo they are.
std::uint32_t EarlyTimeWithTheLastPage() {
  const int lastPage = static_cast<int>(4294967295u / 1800 - 4);
  const int start = FindMessageStart(lastPage);
  for (int page = 1; page < lastPage; ++page) {
    if (FindMessageStart(page) == start) return static_cast<std::uint32_t>(page + 4) * 1800;
  }
  return 10000;
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* radius : {"1000", "640", "320", "64", "8", "2", "1"}) {
    ReportRatio(std::string("BM_FocusBlur/") + radius, "BM_Memcpy", 5.0);
  }
  // Every path the processor runs: BM_FocusBlurPlain, BM_FocusBlurSse2, ...
  for (VectorPath path : BlurPaths) {
    if (!VectorPathAvailable(path)) continue;
    const std::string name = std::string("BM_FocusBlur") + VectorPathName(path);
    benchmark::RegisterBenchmark(name.c_str(), BlurWith, path)->Arg(1000)->Arg(64)->Arg(1);
    ReportRatio(name + "/1000", "BM_Memcpy");
    ReportRatio(name + "/64", "BM_Memcpy");
  }
  ReportRatio("BM_ComposeFrame/10000", "BM_Memcpy", 2.5);
  // Printed without a goal: the two frames show different chat pages, and a
  // page's cost follows its text. The goal on a late frame is set below, against
  // an early frame that shows the same page.
  ReportRatio("BM_ComposeFrame/4294967295", "BM_ComposeFrame/10000");
  const std::uint32_t early = EarlyTimeWithTheLastPage();
  const std::string samePage = "BM_ComposeFrame/" + std::to_string(early) + "/same_page_as_4294967295";
  benchmark::RegisterBenchmark(samePage.c_str(), [early](benchmark::State& state) {
    Scene();
    Pixel32* target = Target().data();
    for (auto _ : state) {
      ComposeFrame(early, target);
      benchmark::ClobberMemory();
    }
  });
  ReportRatio("BM_ComposeFrame/4294967295", samePage, 1.1);
  ReportRatio(samePage, "BM_Memcpy", 2.5);
  return RunBenchmarksWithRatios(argc, argv);
}
