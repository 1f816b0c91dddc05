// Turning the finished FrameBuffer into the screen's pixel layout.
#pragma once

#include <cstdint>

#include "common/demo_types.h"

// Converts the `width` x `height` Pixel32 rows of `frameBuffer` into the locked
// surface at `surface`, whose rows are `pitch` bytes apart, in the layout of
// `bitsPerPixel`:
//   15: 16-bit words 0RRRRRGGGGGBBBBB   16: 16-bit words RRRRRGGGGGGBBBBB
//   24: bytes red, green, blue          32: the Pixel32 word itself, top byte too
// Each channel keeps its top bits; nothing is rounded or dithered. With
// `doubling` 1 every pixel becomes a 2 x 2 block (the surface must then hold
// 2 x width by 2 x height pixels). Nothing but the converted pixels is written:
// the rest of each row's pitch and the rows below keep what they held. Other
// depths write nothing.
void ConvertFrame(const Pixel32* frameBuffer, int width, int height, std::uint8_t* surface, int pitch, int bitsPerPixel,
                  int doubling);
