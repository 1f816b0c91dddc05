// ConvertFrame at every depth and scale, beside a memcpy of the larger of its
// source and destination byte counts and beside SDL doing the same conversion
// (SDL_ConvertPixels; at scale 2 SDL_BlitScaled, which converts and doubles),
// and the whole way into the renderer's texture (present_path_bench.cpp).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench_frame.h"
#include "bench_ratio.h"
#include "common/demo_types.h"
#include "display/convert_frame.h"
#include "display/convert_frame_paths.h"
#include "present_path_bench.h"

namespace {

// Gives 4 bytes at 32 bits, 3 at 24, and 2 for any other depth, so 16 and 15 share one size.
int BytesPerPixel(int bits) { return bits == 32 ? 4 : bits == 24 ? 3 : 2; }

int DestinationPitch(int bits, int scale) { return ScreenWidth * scale * BytesPerPixel(bits); }
// The product is taken in std::size_t, so the byte count is not limited to int; at 24 bits and
// scale 2 it is ScreenWidth * 6 times ScreenHeight * 2.
std::size_t DestinationBytes(int bits, int scale) {
  return static_cast<std::size_t>(DestinationPitch(bits, scale)) * static_cast<std::size_t>(ScreenHeight * scale);
}

// Its size comes from the argument, so each distinct byte count registered in RegisterAll gets its
// own memcpy baseline.
void BM_Memcpy(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> source(bytes, 1), destination(bytes);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void ConvertWith(benchmark::State& state, VectorPath path) {
  const int bits = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
  std::vector<std::uint8_t> destination(DestinationBytes(bits, scale));
  for (auto _ : state) {
    ConvertFrameWith(path, BenchFrame().data(), ScreenWidth, ScreenHeight, destination.data(),
                     DestinationPitch(bits, scale), bits, scale - 1);
    benchmark::ClobberMemory();
  }
}

// The label records which path ConvertBestPath chose on this processor.
void BM_ConvertFrame(benchmark::State& state) {
  state.SetLabel(VectorPathName(ConvertBestPath()));
  ConvertWith(state, ConvertBestPath());
}

void BM_ConvertFramePlain(benchmark::State& state) { ConvertWith(state, VectorPath::Plain); }

void BM_Sdl(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
  std::vector<std::uint8_t> destination(DestinationBytes(bits, scale));
  // The surface-wrapping call takes a non-const pointer; the frame is the source of the conversion
  // or blit.
  void* source = const_cast<Pixel32*>(BenchFrame().data());
  if (scale == 1) {
    state.SetLabel("SDL_ConvertPixels");
    for (auto _ : state) {
      SDL_ConvertPixels(ScreenWidth, ScreenHeight, SDL_PIXELFORMAT_XRGB8888, source, ScreenWidth * 4,
                        SdlFormatOfDepth(bits), destination.data(), DestinationPitch(bits, 1));
      benchmark::ClobberMemory();
    }
    return;
  }
  state.SetLabel("SDL_BlitScaled");
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source, ScreenWidth, ScreenHeight, 32, ScreenWidth * 4,
                                                         SDL_PIXELFORMAT_XRGB8888);
  // This branch assumes scale 2: its surface is twice the screen in each direction and wraps the
  // vector's memory rather than owning pixels.
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(destination.data(), 2 * ScreenWidth, 2 * ScreenHeight, bits,
                                                       DestinationPitch(bits, 2), SdlFormatOfDepth(bits));
  // With blending off, the blit writes the source pixels over the destination instead of mixing
  // them.
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitScaled(from, nullptr, to, nullptr);
    benchmark::ClobberMemory();
  }
  // Freeing the surfaces leaves the vectors, which own the pixels, untouched.
  SDL_FreeSurface(to);
  SDL_FreeSurface(from);
}

const int Depths[] = {32, 24, 16, 15};

void RegisterAll() {
  std::vector<std::int64_t> memcpyBytes;
  for (int scale : {1, 2}) {
    for (int bits : Depths) {
      benchmark::RegisterBenchmark("BM_ConvertFrame", BM_ConvertFrame)->Args({bits, scale});
      benchmark::RegisterBenchmark("BM_ConvertFramePlain", BM_ConvertFramePlain)->Args({bits, scale});
      benchmark::RegisterBenchmark("BM_Sdl", BM_Sdl)->Args({bits, scale});
      // The baseline copies whichever side moves more bytes; at 32 bits and scale 2 that is the
      // destination.
      const std::size_t larger = std::max<std::size_t>(FrameBufferBytes, DestinationBytes(bits, scale));
      const std::string args = "/" + std::to_string(bits) + "/" + std::to_string(scale);
      const std::string baseline = "BM_Memcpy/" + std::to_string(larger);
      // The 32-bit, scale 1 case gets the tighter goal of 1.1; every other pair is allowed 1.5.
      ReportRatio("BM_ConvertFrame" + args, baseline, bits == 32 && scale == 1 ? 1.1 : 1.5);
      ReportRatio("BM_ConvertFrame" + args, "BM_Sdl" + args, 1.0);
      ReportRatio("BM_ConvertFramePlain" + args, "BM_ConvertFrame" + args);
      RegisterPresentPath(bits, scale, baseline);
      // Several depth and scale pairs can share one byte count, and each count is registered once
      // so its name appears once.
      if (std::find(memcpyBytes.begin(), memcpyBytes.end(), static_cast<std::int64_t>(larger)) == memcpyBytes.end()) {
        memcpyBytes.push_back(static_cast<std::int64_t>(larger));
      }
    }
  }
  for (std::int64_t bytes : memcpyBytes) benchmark::RegisterBenchmark("BM_Memcpy", BM_Memcpy)->Arg(bytes);
}

}  // namespace

// The machine may be busy with other work: unless told otherwise, every
// benchmark runs fifteen short times in random order with the others, and the ratios
// take the fastest run of each.
int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  bool repetitionsGiven = false;
  for (int i = 1; i < argc; ++i) {
    // A prefix match of all 23 characters, so any form of the flag counts as given, even one
    // setting a single repetition.
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitionsGiven = true;
  }
  static char repetitions[] = "--benchmark_repetitions=15";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char minTime[] = "--benchmark_min_time=0.05";
  // The three defaults go right after the program name and are all skipped once repetitions are
  // given, so min time and interleaving fall back to the library's defaults then.
  if (!repetitionsGiven) arguments.insert(arguments.begin() + 1, {repetitions, interleaving, minTime});
  int count = static_cast<int>(arguments.size());
  // Benchmarks and their ratios must be registered before the run parses the flags and starts.
  RegisterAll();
  return RunBenchmarksWithRatios(count, arguments.data());
}
