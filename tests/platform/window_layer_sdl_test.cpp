// The real window layer on SDL's headless dummy video driver: input the demo
// never acts on is passed over inside the layer, so however much of it waits,
// the next key or close request comes out first; and an end request by signal
// comes out as Quit instead of ending the process.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/system_layer.h"
#include "platform/window_layer.h"

namespace {

class RealWindowLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override { ASSERT_NE(WindowCreateHidden("ikkunanimi"), nullptr) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  // Thousands of events the demo passes over: mouse moves, wheel turns and the
  // window being moved, as SDL would queue them.
  static void QueueInputFlood() {
    for (int i = 0; i < 3000; ++i) {
      SDL_Event e{};
      switch (i % 3) {
        case 0:
          e.type = SDL_MOUSEMOTION;
          e.motion.x = i % 640;
          break;
        case 1:
          e.type = SDL_MOUSEWHEEL;
          e.wheel.y = 1;
          break;
        default:
          e.type = SDL_WINDOWEVENT;
          e.window.event = SDL_WINDOWEVENT_MOVED;
          break;
      }
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
};

TEST_F(RealWindowLayerTest, EscapeAfterAFloodOfOtherInputComesOutFirst) {
  QueueInputFlood();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  WindowEvent event;
  ASSERT_TRUE(WindowTakeEvent(&event));
  EXPECT_EQ(event.kind, WindowEventKind::KeyDown);
  EXPECT_EQ(event.key, WindowKeyEscape);
  EXPECT_FALSE(WindowTakeEvent(&event));
}

TEST_F(RealWindowLayerTest, CloseRequestAfterAFloodOfOtherInputComesOutFirst) {
  QueueInputFlood();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  WindowEvent event;
  ASSERT_TRUE(WindowTakeEvent(&event));
  EXPECT_EQ(event.kind, WindowEventKind::CloseRequest);
}

TEST_F(RealWindowLayerTest, NothingButPassedOverInputIsNoEvent) {
  QueueInputFlood();
  WindowEvent event;
  EXPECT_FALSE(WindowTakeEvent(&event));
}

// Each signal in a child process of its own, which says by its exit code
// whether the signal came out as Quit; without the handler the signal itself
// ends the child.
class EndSignalLayerTest : public ::testing::TestWithParam<int> {};

TEST_P(EndSignalLayerTest, ComesOutAsQuitInsteadOfEndingTheProcess) {
  EXPECT_EXIT(
      {
        SystemCatchEndSignals();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (WindowCreateHidden("ikkunanimi") == nullptr) std::_Exit(2);
        std::raise(GetParam());
        WindowEvent event;
        const bool quit = SystemEndRequested() && WindowTakeEvent(&event) && event.kind == WindowEventKind::Quit;
        std::_Exit(quit ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalLayerTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
