// Decoded JPEG bytes to Pixel32.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/demo_types.h"

// Writes `pixels` Pixel32 0x00RRGGBB to `destination` from the 3 x `pixels`
// bytes blue, green, red at `bgr`. Reads and writes nothing beyond them.
void ConvertBgrToPixel32(const std::uint8_t* bgr, Pixel32* destination, std::size_t pixels);
