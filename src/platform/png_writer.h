// PNG files: the frames the demo saves when asked, and the tools' pictures and
// previews. One real implementation over libpng (png_writer_libpng.cpp); a web
// page, which has no folder of the viewer's to write into, has one that writes
// nothing (png_writer_none.cpp).
#pragma once

#include <cstdint>
#include <string>

// Writes `width` x `height` pixels given as red, green, blue bytes, row after row
// with no padding, to `path`. False when it cannot; `why`, when given, then
// receives libpng's reason.
bool WriteRgbPng(const std::string& path, const std::uint8_t* rgb, int width, int height, std::string* why = nullptr);

// The same with a fourth byte per pixel, its alpha (0 transparent, 255 opaque).
bool WriteRgbaPng(const std::string& path, const std::uint8_t* rgba, int width, int height, std::string* why = nullptr);

// Writes `width` x `height` pixels of the form 0x00RRGGBB (the demo's Pixel32),
// each drawn as a `zoom` x `zoom` square, so the file is `zoom` times as wide and
// as high. False when it cannot; `why`, when given, then receives the reason.
// A file that could not be written whole is not left behind.
bool WritePixel32Png(const std::string& path, const std::uint32_t* pixels, int width, int height, int zoom = 1,
                     std::string* why = nullptr);
