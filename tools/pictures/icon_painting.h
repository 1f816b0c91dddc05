// The program's icon: the chat channel's logo on a rounded night-blue tile, for
// the desktop's menus and launchers.
#pragma once

#include <cstdint>
#include <vector>

// A square picture with transparency, rows top to bottom without gaps.
struct RgbaImage {
  int size = 0;
  std::vector<std::uint8_t> bytes;  // size * size * 4: red, green, blue, alpha
};

// The smallest and largest icon the tool paints, in pixels per side.
constexpr int IconMinSize = 16;
constexpr int IconMaxSize = 1024;

// Paints the icon `size` pixels square (IconMinSize to IconMaxSize). Outside the
// tile's rounded corners the pixels are fully transparent.
RgbaImage PaintIcon(int size);
