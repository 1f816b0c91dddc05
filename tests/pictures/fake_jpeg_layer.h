// Recording stand-in for the JPEG decoder layer. Every call is logged
// ("JpegDecoderOpen", "JpegReadInfo data/runk001.jpg", "JpegReadPixels 177x138",
// "JpegDecoderClose"); FakeFailCall makes any of them fail. Files are found only
// when served with FakeJpegServe.
#pragma once

#include <cstdint>
#include <string>

// Makes `fileName` readable with the given header; its pixels all have the bytes
// blue, green, red of `colour` (0xRRGGBB).
void FakeJpegServe(const std::string& fileName, int width, int height, int components, std::uint32_t colour);
// Forgets every served file.
void FakeJpegReset();
