// Recording fake of the screen layer.
#include "fake_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fake_log.h"
#include "fake_window.h"
#include "platform/screen_layer.h"

// The three screen types have bodies only for the fake: each handle it returns is the address of
// one static tag object, so pointers compare equal across calls and nothing is freed.
struct ScreenDevice {
  char tag;
};
struct ScreenPrimary {
  char tag;
};
struct ScreenBackBuffer {
  char tag;
};

namespace {
struct FakeScreenState {
  // Flags for what is currently held; FakeScreenHoldsAnything is true while any of them is set.
  bool device = false, exclusive = false, mode = false, primary = false, backBuffer = false;
  int width = 0, height = 0, bitsPerPixel = 0;
  int extraPitch = 0;
  // Set by GetBackBuffer from the mode and extraPitch, so FakeScreenSetExtraPitch must come before
  // it to take effect.
  int pitch = 0;
  bool lost = false;
  bool logging = true;
  int flips = 0;
  std::vector<std::uint8_t> memory;
  ScreenPlacement placement;
  bool windowed = false;
};
FakeScreenState Screen;
ScreenDevice DeviceTag;
ScreenPrimary PrimaryTag;
ScreenBackBuffer BackBufferTag;

std::string WindowName(WindowHandle window) {
  if (window == nullptr) return "null";
  return window == FakeMainWindow() ? "window" : "other";
}

// Any depth other than 32 or 24 counts as 2 bytes a pixel.
int BytesPerPixel(int bitsPerPixel) { return bitsPerPixel == 32 ? 4 : bitsPerPixel == 24 ? 3 : 2; }

void LogFrameCall(const char* line) {
  if (Screen.logging) FakeLogCall(line);
}
}  // namespace

void FakeScreenSetExtraPitch(int bytes) { Screen.extraPitch = bytes; }
void FakeScreenLoseBackBuffer() { Screen.lost = true; }
std::uint8_t* FakeScreenBackBuffer() { return Screen.memory.data(); }
int FakeScreenPitch() { return Screen.pitch; }
int FakeScreenFlips() { return Screen.flips; }
void FakeScreenSetLogging(bool on) { Screen.logging = on; }
bool FakeScreenHoldsAnything() {
  return Screen.device || Screen.exclusive || Screen.mode || Screen.primary || Screen.backBuffer;
}
void FakeScreenReset() { Screen = FakeScreenState{}; }
ScreenPlacement FakeScreenPlacement() { return Screen.placement; }
bool FakeScreenWindowed() { return Screen.windowed; }

void ScreenChoosePlacement(const ScreenPlacement& placement) { Screen.placement = placement; }

ScreenDevice* ScreenCreateDevice() {
  FakeLogCall("CreateDevice");
  // The call is logged before the failure check, so a failed call still shows in the log.
  if (FakeShouldFail("CreateDevice")) return nullptr;
  Screen.device = true;
  return &DeviceTag;
}

bool ScreenTakeExclusive(ScreenDevice*, WindowHandle window) {
  FakeLogCall("TakeExclusive " + WindowName(window));
  // A null window fails before FakeShouldFail is asked, so it does not use up a planned failure.
  if (window == nullptr || FakeShouldFail("TakeExclusive")) return false;
  Screen.exclusive = true;
  // The windowed state comes from the placement chosen beforehand through ScreenChoosePlacement.
  Screen.windowed = Screen.placement.Windowed;
  return true;
}

bool ScreenSetMode(ScreenDevice*, int width, int height, int bitsPerPixel) {
  FakeLogCall("SetMode " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(bitsPerPixel));
  if (FakeShouldFail("SetMode")) return false;
  Screen.mode = true;
  Screen.width = width;
  Screen.height = height;
  Screen.bitsPerPixel = bitsPerPixel;
  return true;
}

ScreenPrimary* ScreenCreatePrimary(ScreenDevice*) {
  FakeLogCall("CreatePrimary");
  if (FakeShouldFail("CreatePrimary")) return nullptr;
  Screen.primary = true;
  return &PrimaryTag;
}

ScreenBackBuffer* ScreenGetBackBuffer(ScreenPrimary*) {
  FakeLogCall("GetBackBuffer");
  if (FakeShouldFail("GetBackBuffer")) return nullptr;
  Screen.backBuffer = true;
  // Example: 640x480 at 32 bits with extraPitch 16 gives pitch 640*4+16 = 2576 and 2576*480 =
  // 1236480 bytes of memory.
  Screen.pitch = Screen.width * BytesPerPixel(Screen.bitsPerPixel) + Screen.extraPitch;
  Screen.memory.assign(static_cast<std::size_t>(Screen.pitch) * static_cast<std::size_t>(Screen.height),
                       FakeScreenFill);
  return &BackBufferTag;
}

bool ScreenQueryPixelFormat(ScreenPrimary*) {
  FakeLogCall("QueryPixelFormat");
  return !FakeShouldFail("QueryPixelFormat");
}

void ScreenReleaseBackBuffer(ScreenBackBuffer*) {
  FakeLogCall("ReleaseBackBuffer");
  // Only the flag drops; the memory and pitch stay, so FakeScreenBackBuffer still points at the
  // last buffer until the next GetBackBuffer or reset.
  Screen.backBuffer = false;
}

void ScreenReleasePrimary(ScreenPrimary*) {
  FakeLogCall("ReleasePrimary");
  Screen.primary = false;
}

void ScreenLeaveExclusive(ScreenDevice*, WindowHandle window) {
  FakeLogCall("LeaveExclusive " + WindowName(window));
  Screen.exclusive = false;
  Screen.windowed = false;
}

void ScreenRestoreMode(ScreenDevice*) {
  FakeLogCall("RestoreMode");
  Screen.mode = false;
}

void ScreenReleaseDevice(ScreenDevice*) {
  FakeLogCall("ReleaseDevice");
  Screen.device = false;
}

ScreenLockResult ScreenLock(ScreenBackBuffer*, std::uint8_t** surface, int* pitch) {
  // Loss is checked before any planned Lock failure, so locks while lost neither fail nor count
  // toward one.
  if (Screen.lost) {
    LogFrameCall("Lock lost");
    return ScreenLockResult::Lost;
  }
  LogFrameCall("Lock");
  if (FakeShouldFail("Lock")) return ScreenLockResult::Failed;
  // Refilling erases the previous frame, so a test sees only what the code under test drew since
  // this lock.
  std::fill(Screen.memory.begin(), Screen.memory.end(), FakeScreenFill);
  *surface = Screen.memory.data();
  *pitch = Screen.pitch;
  return ScreenLockResult::Locked;
}

bool ScreenUnlock(ScreenBackBuffer*) {
  LogFrameCall("Unlock");
  return !FakeShouldFail("Unlock");
}

bool ScreenFlip(ScreenPrimary*) {
  LogFrameCall("Flip");
  // Flips are counted before the failure check, so a failed flip still counts.
  ++Screen.flips;
  return !FakeShouldFail("Flip");
}

bool ScreenRestoreBackBuffer(ScreenBackBuffer*) {
  LogFrameCall("RestoreBackBuffer");
  if (FakeShouldFail("RestoreBackBuffer")) return false;
  // Only a successful restore ends the loss; a failed one leaves locks reporting Lost.
  Screen.lost = false;
  return true;
}

bool ScreenToggleWindowed(ScreenDevice*) {
  FakeLogCall("ToggleWindowed");
  // Without exclusive hold the toggle fails at once and, by short-circuit, no planned
  // ToggleWindowed failure is used up.
  if (!Screen.exclusive || FakeShouldFail("ToggleWindowed")) return false;
  Screen.windowed = !Screen.windowed;
  return true;
}
