/*
 * Writes PNG files through libpng's simplified write API: the RGB and RGBA entry points hand their
 * bytes to one helper that describes the picture in a png_image and writes it in one call. The
 * Pixel32 entry point first expands and enlarges its pixels into a fresh RGB buffer, then takes
 * the RGB path.
 */
#include <png.h>

#include <cstddef>
#include <vector>

#include "platform/png_writer.h"

namespace {

bool WritePng(const std::string& path, const std::uint8_t* bytes, int width, int height, bool withAlpha,
              std::string* why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // Rows are packed with no padding, so the stride is the width times 3 or 4 bytes; 640 pixels of
  // RGBA give 2560.
  const int rowBytes = width * (withAlpha ? 4 : 3);
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, bytes, rowBytes, nullptr) != 0;
  if (!ok && why != nullptr) *why = image.message;
  png_image_free(&image);
  return ok;
}

}  // namespace

bool WriteRgbPng(const std::string& path, const std::uint8_t* rgb, int width, int height, std::string* why) {
  return WritePng(path, rgb, width, height, false, why);
}

bool WriteRgbaPng(const std::string& path, const std::uint8_t* rgba, int width, int height, std::string* why) {
  return WritePng(path, rgba, width, height, true, why);
}

bool WritePixel32Png(const std::string& path, const std::uint32_t* pixels, int width, int height, int zoom,
                     std::string* why) {
  const int outWidth = width * zoom;
  const int outHeight = height * zoom;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < outHeight; ++y) {
    // Output row y repeats source row y / zoom and output x repeats pixel x / zoom; with zoom 3,
    // outputs 0 to 2 all show source pixel 0.
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y / zoom) * static_cast<std::size_t>(width);
    for (int x = 0; x < outWidth; ++x) {
      // The top byte of p is dropped; bits 16 to 23, 8 to 15 and 0 to 7 go out as red, green and
      // blue.
      const std::uint32_t p = row[x / zoom];
      *out++ = static_cast<std::uint8_t>(p >> 16);
      *out++ = static_cast<std::uint8_t>(p >> 8);
      *out++ = static_cast<std::uint8_t>(p);
    }
  }
  return WriteRgbPng(path, rgb.data(), outWidth, outHeight, why);
}
