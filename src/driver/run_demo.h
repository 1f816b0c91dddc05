// The demo from start to end: start-up, the frame loop and shutdown.
#pragma once

#include <cstdint>

// Brings everything up in its fixed order, runs frames until QuitFlag is set and
// shuts down again, up to and including CloseDisplay. Returns the exit code, 0.
// A failing display skips straight to the shutdown.
int RunDemo();

// The same steps one by one, for a host that runs the frames itself (a browser
// calls the program once per animation frame; it cannot loop):
//
// StartDemo does the start-up up to taking StartTick. True when the frames are
// to run; false when the display failed, and only ShutDownDemo is left to do.
bool StartDemo();
// One frame at the current time: DemoTime, the composed frame, its
// presentation and one message.
void RunFrame();
// One frame at a DemoTime given instead of the clock.
void RunFrameAt(std::uint32_t demoTime);
// After the last frame: shows the cursor again.
void EndFrames();
// The shutdown: the music faded out (FadeOutMusic), then ReleaseDemo.
void ShutDownDemo();
// The music and then the display released.
void ReleaseDemo();

// Runs frames until QuitFlag is set; QuitFlag is tested before every frame.
void RunFrameLoop();
// DemoTime = the tick count - StartTick, correct across the tick count's wrap.
void UpdateDemoTime();
