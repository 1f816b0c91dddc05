// Blending glyph cells into the frame buffer: the cell's 2-bit coverage is the opacity
// of the text colour over what the frame buffer holds. The vector and plain ways of
// doing it are in glyph_blend_paths.h.
#pragma once

#include <cstdint>

#include "common/demo_types.h"

// The opacity word of a coverage value: v x 0x55555555 in 32 bits, so that 0 to 3
// give bytes of 0, 85, 170 and 255.
constexpr std::uint32_t OpacityWord(std::uint8_t coverage) {
  return static_cast<std::uint32_t>(coverage) * 0x55555555u;
}

// For each of `count` pixels, with A the opacity word of its coverage byte and I
// its complement, every byte b of the pixel becomes
//   floor(A_b x colour_b / 256) + floor(I_b x pixel_b / 256).
// The sum never exceeds 254, so bytes never carry into one another. Every pixel
// is written, also at coverage 0 (which lowers each non-zero byte by one).
// Touches exactly `count` coverage bytes and pixels.
void BlendGlyphRow(const std::uint8_t* coverage, Pixel32* pixels, int count, Pixel32 colour);

// The same for `rows` rows of `width` pixels, the coverage rows `coverageStride`
// bytes apart and the pixel rows `pixelStride` pixels apart. Faster, but it may
// read up to 3 coverage bytes and 3 pixels past the end of each row (the pixels
// are written back as they were), so the caller makes sure they exist.
void BlendGlyphRows(const std::uint8_t* coverage, int coverageStride, Pixel32* pixels, int pixelStride, int width,
                    int rows, Pixel32 colour);
constexpr int BlendRowOverrun = 3;
