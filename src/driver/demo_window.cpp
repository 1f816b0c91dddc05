#include "driver/demo_window.h"

#include "display/display_device.h"
#include "driver/driver_state.h"
#include "driver/frame_save.h"

void CreateDemoWindow() { Driver.MainWindow = WindowCreateHidden("ikkunanimi"); }

void DemoWndProc(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::KeyDown:
      if (event.key == WindowKeyEscape) {
        Driver.QuitFlag = 1;
      } else if (event.key == WindowKeyEnter && (event.modifiers & WindowModifierAlt) != 0) {
        ToggleDisplayWindowed();  // a screen that refuses stays as it was
      } else if (event.key == WindowKeyF12) {
        SaveShownFrame();  // says itself what became of the file
      }
      break;
    case WindowEventKind::CloseRequest:  // the window itself stays
    case WindowEventKind::Quit:
      Driver.QuitFlag = 1;
      break;
    default:
      break;
  }
}

void PumpOneMessage() {
  WindowEvent event;
  if (WindowTakeEvent(&event)) DemoWndProc(event);
}
