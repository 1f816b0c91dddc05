// Controls of the fake window layer.
//
// Logged calls: "CreateWindow <title> hidden" and, for every look at the event
// queue, "TakeEvent none" or "TakeEvent <kind> [key] [alt]" (kinds: Other,
// KeyDown, KeyUp, Text, CloseRequest, Quit; "alt" when Alt was held). FakeFailCall("CreateWindow") makes the
// window creation give null.
#pragma once

#include "common/demo_types.h"
#include "platform/window_layer.h"

// The handle the fake hands out for its window.
WindowHandle FakeMainWindow();
// Queues an event for WindowTakeEvent.
void FakeQueueEvent(WindowEventKind kind, int key = 0, int modifiers = 0);
// Queues `count` events passed over by the demo.
void FakeQueueOtherEvents(int count);
// Events still waiting.
int FakeEventsWaiting();
// With logging off, WindowTakeEvent logs nothing (and allocates nothing).
void FakeWindowSetLogging(bool on);
// Empties the queue and turns logging on.
void FakeWindowReset();
