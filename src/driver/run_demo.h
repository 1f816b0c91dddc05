// The demo from start to end: start-up, the frame loop and shutdown.
#pragma once

// Brings everything up in its fixed order, runs frames until QuitFlag is set and
// shuts down again, up to and including CloseDisplay. Returns the exit code, 0.
// A failing display skips straight to the shutdown.
int RunDemo();
// Runs frames until QuitFlag is set; QuitFlag is tested before every frame.
void RunFrameLoop();
// DemoTime = the tick count - StartTick, correct across the tick count's wrap.
void UpdateDemoTime();
