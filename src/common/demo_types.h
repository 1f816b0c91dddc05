// Types and sizes shared by every subsystem of the demo.
#pragma once

#include <cstdint>

// A pixel 0x00RRGGBB: blue in bits 0-7, green 8-15, red 16-23; the top byte is 0
// in every picture the demo loads.
using Pixel32 = std::uint32_t;

// The compiled-in screen size. The FrameBuffer is ScreenWidth x ScreenHeight
// Pixel32, rows of ScreenWidth pixels from top to bottom without gaps.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int FrameBufferPixels = ScreenWidth * ScreenHeight;
constexpr int FrameBufferBytes = FrameBufferPixels * 4;

// The program's one window, as the window layer hands it out. Opaque to the
// program; the real layer keeps an SDL window behind it, the fakes a tag.
struct PlatformWindow;
using WindowHandle = PlatformWindow*;
