/*
 * Drives the demo through start-up, frames and shutdown. StartDemo fills FrameBuffer and StartTick
 * in the driver state, each frame derives DemoTime from them, and the loop stops once QuitFlag is
 * nonzero.
 */
#include "driver/run_demo.h"

#include "common/demo_types.h"
#include "display/display_device.h"
#include "display/present_frame.h"
#include "driver/demo_window.h"
#include "driver/driver_state.h"
#include "driver/error_report.h"
#include "driver/music.h"
#include "pictures/assets.h"
#include "platform/system_layer.h"
#include "scene/compose.h"

void UpdateDemoTime() { Driver.DemoTime = SystemGetTicks() - Driver.StartTick; }

namespace {

void ShowFrame() {
  ComposeFrame(Driver.DemoTime, Driver.FrameBuffer);
  PresentFrame();
  PumpOneMessage();
}

}  // namespace

void RunFrame() {
  UpdateDemoTime();
  ShowFrame();
}

void RunFrameAt(std::uint32_t demoTime) {
  Driver.DemoTime = demoTime;
  ShowFrame();
}

void RunFrameLoop() {
  while (Driver.QuitFlag == 0) RunFrame();
}

bool StartDemo() {
  CreateDemoWindow();
  OpenMusic();  // returns only when the music is ready
  if (InitDisplayWithConfig(ScreenWidth, ScreenHeight, Driver.MainWindow, Driver.DisplaySetting) != 0) return false;
  SystemShowCursor(CursorRequest::Hide);
  if (!LoadAssets()) ShowErrorAndExit(NotEnoughMemoryText);
  Driver.FrameBuffer = GetFrameBuffer();
  StartMusic();
  // Taken after loading and after the music starts, so DemoTime 0 is the music's first moment.
  Driver.StartTick = SystemGetTicks();
  return true;
}

void EndFrames() { SystemShowCursor(CursorRequest::Show); }

void ReleaseDemo() {
  CloseMusic();
  CloseDisplay(Driver.MainWindow);
}

void ShutDownDemo() {
  FadeOutMusic();
  ReleaseDemo();
}

int RunDemo() {
  if (StartDemo()) {
    RunFrameLoop();
    EndFrames();
  }
  // Runs even when the display failed, so the music that was already opened is still released.
  ShutDownDemo();
  return 0;
}
