// The demo's one window and the events that reach it. One real implementation
// over SDL (window_layer_sdl.cpp); the tests link a recording fake instead.
#pragma once

#include "common/demo_types.h"

// Creates the window hidden, at the smallest size, with `title`; it is shown and
// given the keyboard when the display takes the screen with it, and made so that
// the screen can draw into it as it is, without making it anew. Null when no
// window can be made (no display, no usable video driver).
WindowHandle WindowCreateHidden(const char* title);

enum class WindowEventKind {
  Other,         // anything the demo passes over
  KeyDown,       // a key went down (`key` tells which)
  KeyUp,         // a key was released
  Text,          // a character typed on the keyboard
  CloseRequest,  // the window is asked to close
  Quit,          // the whole program is asked to end (also SIGINT, SIGTERM and
                 // SIGHUP, and the loss of the display)
};

// Key codes of the keys the demo acts on. Enter is either Enter key, the one
// on the keypad too.
constexpr int WindowKeyEscape = 27;
constexpr int WindowKeyEnter = 13;
constexpr int WindowKeyF12 = 0x40000045;

// Modifier keys held down with a key, as bits of WindowEvent::modifiers.
constexpr int WindowModifierAlt = 1;  // either Alt key

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Other;
  int key = 0;        // for KeyDown and KeyUp
  int modifiers = 0;  // for KeyDown and KeyUp: WindowModifier bits
};

// Takes the oldest waiting event, if any, without ever waiting for one. False
// (and `event` untouched) when none is waiting. Input the demo never acts on
// (the mouse, touch, the window being moved or uncovered, the repeats of a key
// held down) is passed over inside the layer, so that however much of it
// arrives, it never holds up a key or a close request behind it.
bool WindowTakeEvent(WindowEvent* event);
