#include "driver/demo_window.h"

#include "driver/driver_state.h"

void CreateDemoWindow() { Driver.MainWindow = WindowCreateHidden("ikkunanimi"); }

void DemoWndProc(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::KeyDown:
      if (event.key == WindowKeyEscape) Driver.QuitFlag = 1;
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
