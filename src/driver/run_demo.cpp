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

void RunFrameLoop() {
  while (Driver.QuitFlag == 0) {
    UpdateDemoTime();
    ComposeFrame(Driver.DemoTime, Driver.FrameBuffer);
    PresentFrame();
    PumpOneMessage();
  }
}

int RunDemo() {
  CreateDemoWindow();
  OpenMusic();  // returns only when the music is ready
  if (InitDisplay(ScreenWidth, ScreenHeight, Driver.MainWindow) == 0) {
    SystemShowCursor(CursorRequest::Hide);
    if (!LoadAssets()) ShowErrorAndExit(NotEnoughMemoryText);
    Driver.FrameBuffer = GetFrameBuffer();
    PlayMusic();
    Driver.StartTick = SystemGetTicks();
    RunFrameLoop();
    SystemShowCursor(CursorRequest::Show);
  }
  FadeOutMusic();
  CloseMusic();
  CloseDisplay(Driver.MainWindow);
  return 0;
}
