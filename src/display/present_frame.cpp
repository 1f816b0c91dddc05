#include "display/present_frame.h"

#include "display/convert_frame.h"
#include "display/display_device.h"
#include "platform/screen_layer.h"
#include "platform/system_layer.h"

void PresentFrame() {
  std::uint8_t* surface = nullptr;
  int pitch = 0;
  ScreenLockResult lock = ScreenLock(DemoDisplay.BackBuffer, &surface, &pitch);
  // A back buffer lost with the renderer's device is made again at once, so that
  // this frame and every later one reach the screen instead of none.
  if (lock == ScreenLockResult::Lost && ScreenRestoreBackBuffer(DemoDisplay.BackBuffer)) {
    lock = ScreenLock(DemoDisplay.BackBuffer, &surface, &pitch);
  }
  // A failed lock drops the frame silently; the flip is still made.
  if (lock == ScreenLockResult::Locked) {
    ConvertFrame(DemoDisplay.FrameBuffer.get(), DemoDisplay.Width, DemoDisplay.Height, surface, pitch,
                 DemoDisplay.ScreenBitsPerPixel, DemoDisplay.Doubling);
    if (!ScreenUnlock(DemoDisplay.BackBuffer)) SystemDebugOutput("BackBuffer->Unlock() Failed!");
  }
  if (!ScreenFlip(DemoDisplay.FrontBuffer)) SystemDebugOutput("FrontBuffer->Flip() Failed!");
}
