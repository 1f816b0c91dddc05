// Loading the committed pictures against TurboJPEG decoding the same files.
// Runs from the runnable folder (beside data/); skipped when the pictures are not there.
// And the decoded bytes' conversion to Pixel32 in each of its paths, beside memcpy.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "pictures/assets.h"
#include "pictures/bgr_pixels_paths.h"
#include "platform/file_reader.h"

namespace {

std::vector<std::string> PictureFiles() {
  std::vector<std::string> names;
  for (int n = 1; n <= AnimFrameCount; ++n) {
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    names.push_back(name);
  }
  names.push_back(BackgroundFileName);
  return names;
}

bool PicturesPresent() {
  for (const std::string& name : PictureFiles()) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
  }
  return true;
}

void BM_LoadAssets(benchmark::State& state) {
  if (!PicturesPresent()) {
    state.SkipWithError("no pictures in data/");
    return;
  }
  for (auto _ : state) {
    LoadAssets();
    benchmark::DoNotOptimize(Pictures.Background[0]);
  }
}
BENCHMARK(BM_LoadAssets)->Unit(benchmark::kMillisecond);

// Each file read whole with the platform's reader, as the loader reads it, and
// decoded to blue-green-red bytes in one scratch buffer.
void BM_TurboJpegDecode(benchmark::State& state) {
  if (!PicturesPresent()) {
    state.SkipWithError("no pictures in data/");
    return;
  }
  const std::vector<std::string> names = PictureFiles();
  tjhandle decoder = tjInitDecompress();
  FileReadRules anySize;
  anySize.MaxSize = SIZE_MAX;
  FileBytes file;
  std::vector<unsigned char> scratch(FrameBufferPixels * 3);
  for (auto _ : state) {
    for (const std::string& name : names) {
      if (!ReadRegularFile(name.c_str(), anySize, &file)) state.SkipWithError("a picture cannot be read");
      int width = 0, height = 0, subsampling = 0, colourspace = 0;
      tjDecompressHeader3(decoder, file.Data.get(), file.Size, &width, &height, &subsampling, &colourspace);
      if (static_cast<std::size_t>(width) * height * 3 > scratch.size()) scratch.resize(width * height * 3);
      tjDecompress2(decoder, file.Data.get(), file.Size, scratch.data(), width, 3 * width, height, TJPF_BGR, 0);
      benchmark::DoNotOptimize(scratch.data());
    }
  }
  FreeFileBytes(&file);
  tjDestroy(decoder);
}
BENCHMARK(BM_TurboJpegDecode)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
  std::vector<Pixel32> from(FrameBufferPixels, 0x808080), to(FrameBufferPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), FrameBufferBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy);

// One decoded 640 x 480 picture to Pixel32 through one path.
void BgrToPixel32With(benchmark::State& state, VectorPath path) {
  std::mt19937 random(3);
  std::vector<std::uint8_t> bgr(FrameBufferPixels * 3);
  for (std::uint8_t& b : bgr) b = static_cast<std::uint8_t>(random());
  std::vector<Pixel32> picture(FrameBufferPixels);
  for (auto _ : state) {
    ConvertBgrToPixel32With(path, bgr.data(), picture.data(), FrameBufferPixels);
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  ReportRatio("BM_LoadAssets", "BM_TurboJpegDecode", 1.15);
  // Every path the processor runs: BM_BgrToPixel32Plain, BM_BgrToPixel32Ssse3, ...
  for (VectorPath path : BgrPaths) {
    if (!VectorPathAvailable(path)) continue;
    const std::string name = std::string("BM_BgrToPixel32") + VectorPathName(path);
    benchmark::RegisterBenchmark(name.c_str(), BgrToPixel32With, path);
    ReportRatio(name, "BM_Memcpy");
  }
  return RunBenchmarksWithRatios(argc, argv);
}
