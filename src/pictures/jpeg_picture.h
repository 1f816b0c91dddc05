// Decoding one JPEG file into a Pixel32 picture.
#pragma once

#include "common/demo_types.h"

// Reads the JPEG file `fileName` into `destination`, which holds `width` x `height`
// Pixel32 (rows of `width` pixels, top row first). A file that is missing, cannot
// be decoded, or whose picture is not exactly `width` x `height` leaves the
// destination untouched. True when the destination was filled.
bool LoadJpegPicture(const char* fileName, Pixel32* destination, int width, int height);
