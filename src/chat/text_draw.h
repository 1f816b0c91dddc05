// Writing lines of text into the frame buffer with the built-in font.
#pragma once

#include "common/demo_types.h"

// Draws a NUL-terminated Latin-1 line with its glyph cells' top-left corner at
// (x, y): rows y to y + FontGlyphHeight - 2, glyph after glyph, the pen moving on
// by each glyph's width. Bytes without a glyph (CR, LF, W, ...) vanish without
// leaving a gap. A line running past the right edge goes on in the next row down.
void DrawTextLine(const char* text, Pixel32* frameBuffer, int x, int y, Pixel32 colour);

// Blends the glyph in slot Font.CurrentGlyph with its top-left pixel at the linear
// index Font.Pen of a frame buffer `stride` pixels wide. Every pixel of the cell below
// its marker row is written. Pixels that would fall outside the ScreenWidth x
// ScreenHeight frame buffer are left out.
void DrawGlyph(Pixel32* frameBuffer, int stride, Pixel32 colour);
