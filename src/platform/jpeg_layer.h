// The JPEG decoder layer: one JPEG file at a time, read from disk and decoded to
// 3-byte blue-green-red pixels. One real implementation over TurboJPEG
// (jpeg_layer_turbojpeg.cpp); tests that must see which files are opened, and in
// what order, link a recording stand-in instead.
//
// A decode runs JpegDecoderOpen, JpegReadInfo, JpegReadPixels and always ends
// with JpegDecoderClose, whatever failed on the way.
#pragma once

#include <cstdint>

struct JpegFileInfo {
  int Width = 0;
  int Height = 0;
  int Components = 0;  // colour components in the file: 1 grey, 3 colour, 4 CMYK
};

// Prepares the decoder for one file. False when it cannot be prepared.
bool JpegDecoderOpen();
// Reads the file `fileName` and its header. False when the file is missing,
// unreadable, not a regular file (a FIFO, a device, a directory: refused without
// waiting), larger than any picture of the demo can be, or has no JPEG header the
// decoder understands.
bool JpegReadInfo(const char* fileName, JpegFileInfo* info);
// Decodes the whole picture of the file read by JpegReadInfo into `bgr`:
// `height` rows of 3 x `width` bytes (blue, green, red), no padding, top row
// first. `width` and `height` must be the sizes JpegReadInfo gave. False when
// the picture cannot be decoded completely to blue-green-red (a damaged or cut
// off file, CMYK); `bgr` may then hold part of a picture.
bool JpegReadPixels(std::uint8_t* bgr, int width, int height);
// Releases everything the decoder holds. Safe after any failure, and when
// nothing is open.
void JpegDecoderClose();
