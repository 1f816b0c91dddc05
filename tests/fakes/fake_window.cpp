// Recording fake of the window layer: a window tag and a queue of events.
#include "fake_window.h"

#include <string>
#include <vector>

#include "fake_log.h"
#include "platform/window_layer.h"

namespace {
struct FakeWindowState {
  // Events are never removed: taking one only advances next, so the queue keeps every event queued
  // since the last reset and FakeEventsWaiting is its size minus next.
  std::vector<WindowEvent> queue;
  std::size_t next = 0;  // queue[next] is the oldest waiting event
  bool logging = true;
};
FakeWindowState Window;
// Only the address of this char is used, as the handle FakeMainWindow returns.
char WindowTag;

const char* KindName(WindowEventKind kind) {
  switch (kind) {
    case WindowEventKind::Other:
      return "Other";
    case WindowEventKind::KeyDown:
      return "KeyDown";
    case WindowEventKind::KeyUp:
      return "KeyUp";
    case WindowEventKind::Text:
      return "Text";
    case WindowEventKind::CloseRequest:
      return "CloseRequest";
    case WindowEventKind::Quit:
      return "Quit";
  }
  // Reached only for a value outside the listed kinds.
  return "?";
}
}  // namespace

WindowHandle FakeMainWindow() { return reinterpret_cast<WindowHandle>(&WindowTag); }

void FakeQueueEvent(WindowEventKind kind, int key, int modifiers) {
  WindowEvent e;
  e.kind = kind;
  e.key = key;
  e.modifiers = modifiers;
  Window.queue.push_back(e);
}

void FakeQueueOtherEvents(int count) {
  for (int i = 0; i < count; ++i) FakeQueueEvent(WindowEventKind::Other);
}

int FakeEventsWaiting() { return static_cast<int>(Window.queue.size() - Window.next); }

void FakeWindowSetLogging(bool on) { Window.logging = on; }

void FakeWindowReset() { Window = FakeWindowState{}; }

WindowHandle WindowCreateHidden(const char* title) {
  FakeLogCall(std::string("CreateWindow ") + title + " hidden");
  // Logged before the failure check, so a failed creation still appears in the log.
  if (FakeShouldFail("CreateWindow")) return nullptr;
  return FakeMainWindow();
}

bool WindowTakeEvent(WindowEvent* event) {
  // An empty queue returns false and leaves *event untouched.
  if (Window.next == Window.queue.size()) {
    if (Window.logging) FakeLogCall("TakeEvent none");
    return false;
  }
  *event = Window.queue[Window.next++];
  // Logging off skips building the string, so taking events allocates nothing then.
  if (Window.logging) {
    std::string line = std::string("TakeEvent ") + KindName(event->kind);
    if (event->kind == WindowEventKind::KeyDown || event->kind == WindowEventKind::KeyUp) {
      line += " " + std::to_string(event->key);
      // Only key events carry key and alt text; modifiers other than Alt are never logged.
      if ((event->modifiers & WindowModifierAlt) != 0) line += " alt";
    }
    FakeLogCall(line);
  }
  return true;
}
