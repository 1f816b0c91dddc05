/*
 * Drives RunDemo and its pieces against fake window, screen, system and sound layers that log
 * every call, then compares the logged order with the expected start-up, frame and shutdown
 * sequences. SpineCalls and CallNamesWithMusic filter that log by each call's first word. Join
 * builds expected sequences from the shared OpenDisplay, Frame and CloseAll pieces. The global
 * Driver state (StartTick, DemoTime, QuitFlag, MainWindow) is set or read directly around the
 * calls. Each test starts from ResetFakePlatform and must end with the fake screen holding
 * nothing; table-driven tests call SetUp again for each case.
 */
#include "driver/run_demo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "driver/demo_window.h"
#include "driver/driver_state.h"
#include "fake_log.h"
#include "fake_platform.h"
#include "fake_screen.h"
#include "fake_system.h"
#include "fake_window.h"

namespace {

using Calls = std::vector<std::string>;

// The calls of the window, screen and system layers, in order. The music's own
// calls and its pauses are its own business and left out here.
Calls SpineCalls() {
  // Only these first words are kept, so Sleep and the sound layer's calls drop out. A line without
  // a space is matched whole, since substr up to npos takes all of it.
  static const std::set<std::string> spine = {
      "CreateWindow",      "TakeEvent",      "CreateDevice",   "TakeExclusive",
      "SetMode",           "CreatePrimary",  "GetBackBuffer",  "QueryPixelFormat",
      "ReleaseBackBuffer", "ReleasePrimary", "LeaveExclusive", "RestoreMode",
      "ReleaseDevice",     "Lock",           "Unlock",         "Flip",
      "RestoreBackBuffer", "ShowCursor",     "GetTicks",       "DebugOutput",
      "MessageBox"};
  Calls calls;
  for (const std::string& line : FakeLogCalls()) {
    if (spine.count(line.substr(0, line.find(' '))) != 0) calls.push_back(line);
  }
  return calls;
}

// What a successful display start logs: the 640 x 480 mode at 32 bits, then the primary surface,
// its back buffer and the pixel format.
const Calls OpenDisplay = {"CreateDevice",  "TakeExclusive window", "SetMode 640 480 32",
                           "CreatePrimary", "GetBackBuffer",        "QueryPixelFormat"};
// Shutdown gives things back in the reverse order of OpenDisplay.
const Calls CloseAll = {"ReleaseBackBuffer", "ReleasePrimary", "LeaveExclusive window", "RestoreMode", "ReleaseDevice"};
// One frame: the clock is read, the back buffer is locked and unlocked, and the page is flipped.
const Calls Frame = {"GetTicks", "Lock", "Unlock", "Flip"};

Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class RunDemoTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFakePlatform(); }
  // Every surface and device created must have been released by the end of each test.
  void TearDown() override { EXPECT_FALSE(FakeScreenHoldsAnything()); }
};

// With one Escape waiting, the demo opens the display, hides the cursor, starts the clock and
// draws one frame. It takes the Escape only after the Flip, then shows the cursor again before
// closing.
TEST_F(RunDemoTest, StartsUpRunsAFrameAndShutsDownInOrder) {
  FakeSetTicks(1000, 3);
  FakeQueueEvent(WindowEventKind::KeyDown, WindowKeyEscape);
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(SpineCalls(), Join({{"CreateWindow ikkunanimi hidden"},
                                OpenDisplay,
                                {"ShowCursor 0", "GetTicks"},
                                Frame,
                                {"TakeEvent KeyDown 27", "ShowCursor 1"},
                                CloseAll}));
  EXPECT_EQ(Driver.StartTick, 1000u);
  EXPECT_EQ(Driver.DemoTime, 3u);  // the first frame's clock: the moments since StartTick
  // Hiding and showing the cursor balance out, and no frame buffer is left after shutdown.
  EXPECT_EQ(FakeCursorCount(), 0);
  EXPECT_EQ(GetFrameBuffer(), nullptr);
}

// A quit flag set beforehand skips the loop: no frame is drawn and no event is taken, yet the
// cursor is still hidden and shown and the display closed.
TEST_F(RunDemoTest, QuitRequestedBeforeTheFirstFrameDrawsNone) {
  Driver.QuitFlag = 1;
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(
      SpineCalls(),
      Join({{"CreateWindow ikkunanimi hidden"}, OpenDisplay, {"ShowCursor 0", "GetTicks", "ShowCursor 1"}, CloseAll}));
}

// Without a display the demo runs no frame, leaves the cursor alone and shuts down.
TEST_F(RunDemoTest, DisplayFailureGoesStraightToShutdown) {
  struct Case {
    const char* failing;
    Calls calls;
  };
  // When SetMode fails, nothing after it is created, so only exclusive mode, the mode and the
  // device are given back. When CreateWindow fails, the null window still reaches TakeExclusive
  // and LeaveExclusive. Neither case touches the cursor, and the queued Escape stays unread.
  const Case cases[] = {
      {"SetMode",
       {"CreateWindow ikkunanimi hidden", "CreateDevice", "TakeExclusive window", "SetMode 640 480 32",
        "DebugOutput DDraw Error", "LeaveExclusive window", "RestoreMode", "ReleaseDevice"}},
      {"CreateWindow",
       {"CreateWindow ikkunanimi hidden", "CreateDevice", "TakeExclusive null", "DebugOutput DDraw Error",
        "LeaveExclusive null", "RestoreMode", "ReleaseDevice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // Starts each case from a fresh fake platform, since the fixture's own SetUp ran only once.
    SetUp();
    FakeFailCall(c.failing);
    FakeQueueEvent(WindowEventKind::KeyDown, WindowKeyEscape);
    EXPECT_EQ(RunDemo(), 0);
    EXPECT_EQ(SpineCalls(), c.calls);
    EXPECT_EQ(FakeEventsWaiting(), 1);
  }
}

// Events waiting before the demo starts: one is handled per frame, and only
// Escape going down, a close request or a quit request end the demo, after the
// frame in which it was handled.
TEST_F(RunDemoTest, OneEventPerFrameAndOnlyQuittingEventsEndTheLoop) {
  struct Case {
    const char* name;
    std::vector<WindowEvent> events;  // the last one ends the demo
  };
  const WindowEvent escape{WindowEventKind::KeyDown, WindowKeyEscape};
  // In the ten-events case the value-initialized events do not quit, so the loop runs on until the
  // Escape.
  const Case cases[] = {
      {"escape", {escape}},
      {"close request", {{WindowEventKind::CloseRequest, 0}}},
      {"quit request (SIGTERM, SIGINT)", {{WindowEventKind::Quit, 0}}},
      {"other keys, escape's release, a character",
       {{WindowEventKind::KeyDown, 'a'},
        {WindowEventKind::KeyDown, 13},
        {WindowEventKind::KeyUp, WindowKeyEscape},
        {WindowEventKind::Text, 0},
        {WindowEventKind::Other, 0},
        escape}},
      {"ten events", {{}, {}, {}, {}, {}, {}, {}, {}, {}, escape}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const WindowEvent& e : c.events) FakeQueueEvent(e.kind, e.key);
    EXPECT_EQ(RunDemo(), 0);
    // One flip per event: exactly one event was taken per frame, and the loop stopped at the first
    // quitting one.
    EXPECT_EQ(FakeScreenFlips(), static_cast<int>(c.events.size()));
    EXPECT_EQ(FakeEventsWaiting(), 0);
    // Every frame ends with one event taken; the last is right before shutdown.
    const Calls calls = SpineCalls();
    int frames = 0;
    // Each Flip must be followed at once by a TakeEvent. rfind at position 0 is a starts-with
    // test, and the ASSERT keeps calls[i + 1] in range.
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i] != "Flip") continue;
      ++frames;
      ASSERT_LT(i + 1, calls.size());
      EXPECT_EQ(calls[i + 1].rfind("TakeEvent ", 0), 0u) << calls[i + 1];
    }
    EXPECT_EQ(frames, static_cast<int>(c.events.size()));
    EXPECT_EQ(Driver.MainWindow, FakeMainWindow());  // a close request leaves the window as it was
  }
}

// With the queue empty, the pump logs a single empty take and returns without setting the quit
// flag.
TEST_F(RunDemoTest, PumpWithNothingWaitingReturnsAtOnce) {
  PumpOneMessage();
  EXPECT_EQ(FakeLogCalls(), (Calls{"TakeEvent none"}));
  EXPECT_EQ(Driver.QuitFlag, 0);
}

TEST_F(RunDemoTest, QuitFlagStaysSetAfterASecondRequest) {
  // Once set, the quit flag stays 1: a second quitting event and Escape's release do not clear it.
  DemoWndProc({WindowEventKind::KeyDown, WindowKeyEscape});
  DemoWndProc({WindowEventKind::CloseRequest, 0});
  DemoWndProc({WindowEventKind::KeyUp, WindowKeyEscape});
  EXPECT_EQ(Driver.QuitFlag, 1);
}

// DemoTime is now minus StartTick in 32-bit unsigned arithmetic, so it stays right across the
// wrap. From 0xFFFFFFF0 to 0x10 is 0x10 up to the wrap plus 0x10, giving 0x20; a now one below the
// start gives 0xFFFFFFFF.
TEST_F(RunDemoTest, DemoTimeCountsAcrossTheTickCountsWrap) {
  struct Case {
    std::uint32_t start, now, demoTime;
  };
  const Case cases[] = {
      {1000, 1000, 0},
      {1000, 11000, 10000},
      {0xFFFFFFF0u, 0x10, 0x20},
      {0xFFFFFFFFu, 0, 1},
      {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    Driver.StartTick = c.start;
    FakeSetTicks(c.now);
    UpdateDemoTime();
    EXPECT_EQ(Driver.DemoTime, c.demoTime) << std::hex << c.start << " " << c.now;
  }
}

}  // namespace

namespace {

// The first word of every call of the spine's layers and of the sound layer.
std::vector<std::string> CallNamesWithMusic() {
  // Keeps only the call name, except for ShowCursor and SetVolume, whose arguments matter. Unlike
  // SpineCalls, it drops RestoreBackBuffer and MessageBox and keeps Sleep and the sound layer's
  // calls.
  static const std::set<std::string> names = {"CreateWindow",
                                              "TakeEvent",
                                              "CreateDevice",
                                              "TakeExclusive",
                                              "SetMode",
                                              "CreatePrimary",
                                              "GetBackBuffer",
                                              "QueryPixelFormat",
                                              "ReleaseBackBuffer",
                                              "ReleasePrimary",
                                              "LeaveExclusive",
                                              "RestoreMode",
                                              "ReleaseDevice",
                                              "Lock",
                                              "Unlock",
                                              "Flip",
                                              "ShowCursor",
                                              "GetTicks",
                                              "DebugOutput",
                                              "Sleep",
                                              "VersionMatches",
                                              "OpenDevice",
                                              "LoadModule",
                                              "Start",
                                              "Play",
                                              "SetVolume",
                                              "Free"};
  std::vector<std::string> calls;
  for (const std::string& line : FakeLogCalls()) {
    const std::string name = line.substr(0, line.find(' '));
    if (names.count(name) != 0) calls.push_back(name == "ShowCursor" || name == "SetVolume" ? line : name);
  }
  return calls;
}

// The expected fade: the volume steps from 100 down to 0 by 5, 21 steps each followed by a Sleep,
// and the music is then freed.
std::vector<std::string> Fade() {
  std::vector<std::string> fade;
  for (int volume = 100; volume >= 0; volume -= 5) {
    fade.push_back("SetVolume " + std::to_string(volume));
    fade.push_back("Sleep");
  }
  fade.push_back("Free");
  return fade;
}

// The music takes its places: opened before the display, played right before the
// clock starts, faded and released before the display is given back.
TEST_F(RunDemoTest, MusicTakesItsPlacesInTheSequence) {
  // The sound is checked, opened, loaded and started before CreateDevice, and played after the
  // cursor is hidden but before the clock's first GetTicks. It is faded and freed after the cursor
  // returns, before the display is released.
  FakeQueueEvent(WindowEventKind::KeyDown, WindowKeyEscape);
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(CallNamesWithMusic(),
            Join({{"CreateWindow",  "VersionMatches", "OpenDevice",       "LoadModule",
                   "Start",         "CreateDevice",   "TakeExclusive",    "SetMode",
                   "CreatePrimary", "GetBackBuffer",  "QueryPixelFormat", "ShowCursor 0",
                   "Play",          "GetTicks",       "GetTicks",         "Lock",
                   "Unlock",        "Flip",           "TakeEvent",        "ShowCursor 1"},
                  Fade(),
                  {"ReleaseBackBuffer", "ReleasePrimary", "LeaveExclusive", "RestoreMode", "ReleaseDevice"}}));
}

TEST_F(RunDemoTest, WithoutADisplayTheMusicIsNeverPlayedButStillFadedAndReleased) {
  // When CreatePrimary fails, no frame runs, Play never appears and the cursor is untouched. The
  // display is given back first, and only then is the music faded and freed.
  FakeFailCall("CreatePrimary");
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(CallNamesWithMusic(), Join({{"CreateWindow", "VersionMatches", "OpenDevice", "LoadModule", "Start",
                                         "CreateDevice", "TakeExclusive", "SetMode", "CreatePrimary", "DebugOutput",
                                         "LeaveExclusive", "RestoreMode", "ReleaseDevice"},
                                        Fade()}));
}

}  // namespace
