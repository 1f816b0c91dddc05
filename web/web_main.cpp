// The program's entry in a web page. A page cannot be held in a loop of the
// program's own: the browser calls Frame once per animation frame, and the
// demo's start-up, frames and shutdown run as the same steps as on the desktop.
//
// Options (the page passes them from its address):
//   --still T   every frame is drawn at DemoTime T instead of the clock's time
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "driver/driver_state.h"
#include "driver/music.h"
#include "driver/run_demo.h"

// What the page hears of the program: that it has ended, or a message of its own.
EM_JS(void, TellPageEnded, (), {
  if (Module.demoEnded) Module.demoEnded(0);
});
EM_JS(void, TellPageBadOptions, (), {
  if (Module.demoMessage) Module.demoMessage("Error", "Unknown page parameters");
});

namespace {

enum class Phase { Frames, FadingOut, Ended };

// How long each frame callback took, the latest FrameTimeCapacity of them, for
// the page's frame-time report.
constexpr int FrameTimeCapacity = 8192;

struct WebHost {
  Phase phase = Phase::Frames;
  int fadeStep = 0;
  bool still = false;
  std::uint32_t stillTime = 0;
  double frameMs[FrameTimeCapacity] = {};
  int framesTimed = 0;
};
WebHost Host;

// The end, after the last frame: the music fades out one step a frame, so that
// the fade plays (the sound is mixed between the page's frames), then the music
// and the display are released.
void FadeOutFrame() {
  if (FadeMusicStep(Host.fadeStep)) {
    ++Host.fadeStep;
    return;
  }
  ReleaseDemo();
  Host.phase = Phase::Ended;
  emscripten_cancel_main_loop();
  TellPageEnded();
}

void Frame() {
  const double start = emscripten_get_now();
  switch (Host.phase) {
    case Phase::Frames:
      if (Driver.QuitFlag != 0) {
        EndFrames();
        Host.phase = Phase::FadingOut;
        FadeOutFrame();
      } else if (Host.still) {
        RunFrameAt(Host.stillTime);
      } else {
        RunFrame();
      }
      break;
    case Phase::FadingOut:
      FadeOutFrame();
      break;
    case Phase::Ended:
      break;
  }
  Host.frameMs[Host.framesTimed % FrameTimeCapacity] = emscripten_get_now() - start;
  ++Host.framesTimed;
}

bool ReadOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--still") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long time = std::strtoul(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || time > 0xFFFFFFFFul) return false;
      Host.still = true;
      Host.stillTime = static_cast<std::uint32_t>(time);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// For the page's frame-time report: how many frame callbacks were timed, and
// the time of callback `index` (the latest FrameTimeCapacity are kept).
extern "C" EMSCRIPTEN_KEEPALIVE int DemoFramesTimed() { return Host.framesTimed; }
extern "C" EMSCRIPTEN_KEEPALIVE double DemoFrameMs(int index) {
  return Host.frameMs[((index % FrameTimeCapacity) + FrameTimeCapacity) % FrameTimeCapacity];
}

int main(int argc, char** argv) {
  if (!ReadOptions(argc, argv)) {
    TellPageBadOptions();
    return 2;
  }
  if (!StartDemo()) {
    ShutDownDemo();
    TellPageEnded();
    return 0;
  }
  // 0: the browser's own frame rate; false: main returns and the page lives on.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
