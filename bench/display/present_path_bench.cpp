// What a frame costs on its way to the renderer: the screen layer's lock, the
// conversion into what it hands out, and its unlock, on the renderer SDL picks
// (headless on SDL's dummy video driver unless SDL_VIDEODRIVER and
// SDL_RENDER_DRIVER say otherwise). The flip is left out: it waits for the
// display's refresh. Beside it, the same conversion into memory of our own that
// SDL_UpdateTexture then copies into the texture: the way with one copy more.
// On SDL's software renderer the layer's way costs about one memcpy of the
// converted bytes, where no conversion of SDL's own follows (at 24 bits there is
// one: that renderer has no such textures). SDL's OpenGL renderers keep streaming
// textures in memory of their own that they upload either way, so there both
// ways cost the same.
#include "present_path_bench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_frame.h"
#include "bench_ratio.h"
#include "common/demo_types.h"
#include "display/convert_frame.h"
#include "display/display_device.h"
#include "platform/screen_layer.h"
#include "platform/sdl_window_handle.h"
#include "platform/window_layer.h"

namespace {

// One window for every benchmark here, made on first use.
WindowHandle BenchWindow() {
  static const WindowHandle window = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return WindowCreateHidden("convert-frame-bench");
  }();
  return window;
}

const char* RendererName(WindowHandle window) {
  SDL_RendererInfo info;
  SDL_Renderer* renderer = SDL_GetRenderer(SdlWindowOf(window));
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}

void BM_PresentLayer(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
  const WindowHandle window = BenchWindow();
  if (window == nullptr || InitDisplayWithConfig(ScreenWidth, ScreenHeight, window, DisplayConfig{bits, scale}) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::copy(BenchFrame().begin(), BenchFrame().end(), GetFrameBuffer());
  state.SetLabel(RendererName(window));
  for (auto _ : state) {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    if (ScreenLock(DemoDisplay.BackBuffer, &pixels, &pitch) != ScreenLockResult::Locked) {
      state.SkipWithError("the back buffer could not be locked");
      break;
    }
    ConvertFrame(GetFrameBuffer(), ScreenWidth, ScreenHeight, pixels, pitch, bits, scale - 1);
    if (!ScreenUnlock(DemoDisplay.BackBuffer)) {
      state.SkipWithError("the back buffer could not be unlocked");
      break;
    }
  }
  CloseDisplay(window);
}

void BM_ConvertThenUpdateTexture(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
  const WindowHandle window = BenchWindow();
  SDL_Renderer* renderer = window == nullptr ? nullptr : SDL_CreateRenderer(SdlWindowOf(window), -1, 0);
  const int width = ScreenWidth * scale, height = ScreenHeight * scale;
  SDL_Texture* texture = renderer == nullptr ? nullptr
                                             : SDL_CreateTexture(renderer, SdlFormatOfDepth(bits),
                                                                 SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture == nullptr) {
    state.SkipWithError(SDL_GetError());
  } else {
    state.SetLabel(RendererName(window));
    const int pitch = width * SDL_BYTESPERPIXEL(SdlFormatOfDepth(bits));
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    for (auto _ : state) {
      ConvertFrame(BenchFrame().data(), ScreenWidth, ScreenHeight, memory.data(), pitch, bits, scale - 1);
      if (SDL_UpdateTexture(texture, nullptr, memory.data(), pitch) != 0) {
        state.SkipWithError(SDL_GetError());
        break;
      }
    }
    SDL_DestroyTexture(texture);
  }
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
}

}  // namespace

void RegisterPresentPath(int bits, int scale, const std::string& memcpyBaseline) {
  benchmark::RegisterBenchmark("BM_PresentLayer", BM_PresentLayer)->Args({bits, scale});
  benchmark::RegisterBenchmark("BM_ConvertThenUpdateTexture", BM_ConvertThenUpdateTexture)->Args({bits, scale});
  const std::string args = "/" + std::to_string(bits) + "/" + std::to_string(scale);
  ReportRatio("BM_PresentLayer" + args, memcpyBaseline);
  ReportRatio("BM_ConvertThenUpdateTexture" + args, memcpyBaseline);
  ReportRatio("BM_PresentLayer" + args, "BM_ConvertThenUpdateTexture" + args);
}
