// The cost of drawing a chat page, beside copying a whole frame with memcpy, and
// for an early page beside one days into the showing; and the glyph blend in
// each of its paths.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "chat/chat_page.h"
#include "chat/font.h"
#include "chat/glyph_blend.h"
#include "chat/glyph_blend_paths.h"
#include "common/demo_types.h"

namespace {

void BM_Memcpy(benchmark::State& state) {
  std::vector<Pixel32> from(FrameBufferPixels, 0x808080);
  std::vector<Pixel32> to(FrameBufferPixels, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), FrameBufferBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy);

void BM_ChatPage(benchmark::State& state) {
  BuildDemoFont();
  std::vector<Pixel32> canvas(FrameBufferPixels, 0xD4D4D4);
  const int page = static_cast<int>(state.range(0));
  DrawChatPage(page, canvas.data());  // page starts gathered before timing
  for (auto _ : state) {
    DrawChatPage(page, canvas.data());
    benchmark::DoNotOptimize(canvas.data());
    benchmark::ClobberMemory();
  }
}

// Every cell of the built-in font blended into the canvas line after line, as
// the text drawing does for whole cells, through one path.
void BlendCellsWith(benchmark::State& state, VectorPath path) {
  BuildFont(FontSheet, GlyphOrder, 100, 19);
  std::vector<Pixel32> canvas(FrameBufferPixels, 0xD4D4D4);
  const int rows = Font.GlyphHeight - 1;
  for (auto _ : state) {
    int x = 0, y = 0;
    for (int pass = 0; pass < 4; ++pass) {
      for (int k = 0; k < Font.GlyphCount; ++k) {
        const Glyph& glyph = Font.GlyphTable[k];
        const int firstSource = glyph.start + FontSheetWidth;
        const int lastSource = firstSource + (rows - 1) * FontSheetWidth + glyph.width + BlendRowOverrun;
        if (glyph.width <= 0 || lastSource > FontSheetBytes) continue;
        if (x + glyph.width + BlendRowOverrun > ScreenWidth) x = 0, y = (y + 20) % (ScreenHeight - 20);
        BlendGlyphRowsWith(path, Font.Sheet + firstSource, FontSheetWidth, canvas.data() + y * ScreenWidth + x,
                           ScreenWidth, glyph.width, rows, 0x203040);
        x += glyph.width;
      }
    }
    benchmark::DoNotOptimize(canvas.data());
    benchmark::ClobberMemory();
  }
}

constexpr int LatePage = 2386088;  // some 50 days into the showing

// The page of the first round through the messages that shows the same text as
// `page`: comparing the two shows what finding a late page start costs, apart
// from how much text the page holds.
int FirstRoundTwin(int page) {
  FindMessageStart(0);  // chooses the built-in script
  const int firstPass = ChatPage.FirstPassCount;
  const int cycle = ChatPage.CycleCount;
  if (cycle == 0 || page <= firstPass) return page;
  return firstPass - cycle + 1 + (page - firstPass - 1) % cycle;
}

}  // namespace

int main(int argc, char** argv) {
  const int twin = FirstRoundTwin(LatePage);
  benchmark::RegisterBenchmark("BM_ChatPage", BM_ChatPage)->Arg(10)->Arg(LatePage)->Arg(twin);
  const std::string late = "BM_ChatPage/" + std::to_string(LatePage);
  ReportRatio("BM_ChatPage/10", "BM_Memcpy", 1.0);
  ReportRatio(late, "BM_ChatPage/10", 1.1);
  ReportRatio(late, "BM_ChatPage/" + std::to_string(twin), 1.1);
  // Every glyph blend path the processor runs: BM_BlendGlyphCellsPlain, BM_BlendGlyphCellsSse2, ...
  const std::string bestBlend = std::string("BM_BlendGlyphCells") + VectorPathName(GlyphBlendBestPath());
  for (VectorPath path : GlyphBlendPaths) {
    if (!VectorPathAvailable(path)) continue;
    const std::string name = std::string("BM_BlendGlyphCells") + VectorPathName(path);
    benchmark::RegisterBenchmark(name.c_str(), BlendCellsWith, path);
    if (path != GlyphBlendBestPath()) ReportRatio(name, bestBlend);
  }
  // Many short repetitions by default: the ratios take the fastest of each, which
  // keeps them steady on a machine busy with other work. Flags given on the
  // command line come later and win.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=15";
  char minTime[] = "--benchmark_min_time=0.05";
  args.insert(args.begin() + 1, {repetitions, minTime});
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  return RunBenchmarksWithRatios(count, args.data());
}
