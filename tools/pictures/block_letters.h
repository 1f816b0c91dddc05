// Capital letters and digits on a 5 x 7 grid, painted as blocks: the lettering
// of the channel's name, its captions and its tags.
#pragma once

#include "paint_canvas.h"

// Paints `text` (Latin-1 capitals, digits, space and a few signs; other bytes
// are left out as a space) with its top-left corner at (left, top). Each grid
// cell is `cell` pixels square; `slant` shifts every row right by that many
// pixels per pixel of height above the baseline (0 for upright letters).
// A and O with diaeresis (0xC4, 0xD6) reach two cells above `top`. Returns
// the x after the last letter.
double PaintBlockText(Canvas& canvas, const char* text, double left, double top, double cell, double slant, Rgb colour,
                      double alpha = 1.0);

// The width that PaintBlockText would cover for `text` at `cell`.
double BlockTextWidth(const char* text, double cell);
