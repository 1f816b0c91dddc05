#include "display/present_frame.h"

#include "display/convert_frame.h"
#include "display/display_device.h"
#include "platform/screen_layer.h"
#include "platform/system_layer.h"

void PresentFrame() {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
  ScreenLockResult lock = ScreenLock(Display.BackBuffer, &pixels, &pitch);
  // A back buffer lost with the renderer's device is made again at once, so that
  // this frame and every later one reach the screen instead of none.
  if (lock == ScreenLockResult::Lost && ScreenRestoreBackBuffer(Display.BackBuffer)) {
    lock = ScreenLock(Display.BackBuffer, &pixels, &pitch);
  }
  // A failed lock drops the frame silently; the flip is still made.
  if (lock == ScreenLockResult::Locked) {
    ConvertFrame(Display.FrameBuffer, Display.Width, Display.Height, pixels, pitch, Display.ScreenBitsPerPixel,
                 Display.Doubling);
    if (!ScreenUnlock(Display.BackBuffer)) SystemDebugOutput("BackBuffer->Unlock() Failed!");
  }
  if (!ScreenFlip(Display.FrontBuffer)) SystemDebugOutput("FrontBuffer->Flip() Failed!");
}
