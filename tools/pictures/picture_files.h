// Reading and writing the tool's picture files: baseline JPEGs through
// TurboJPEG, PNG previews through libpng.
#pragma once

#include <string>

#include "paint_canvas.h"

// Writes `image` as a baseline JPEG of the given quality with full-resolution
// chroma (no subsampling), so small coloured lights and lettering keep their
// colour.
// Returns false, after printing why, if encoding or writing fails.
bool WriteJpegFile(const std::string& path, const RgbImage& image, int quality);

// Reads a JPEG file into `image`. Returns false, after printing why, on failure.
bool ReadJpegFile(const std::string& path, RgbImage& image);

bool WritePngFile(const std::string& path, const RgbImage& image);
