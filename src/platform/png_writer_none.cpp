// PNG files in a web page: there is no folder of the viewer's to write into.
#include "platform/png_writer.h"

namespace {

bool Refuse(std::string* why) {
  if (why != nullptr) *why = "a web page writes no files";
  return false;
}

}  // namespace

bool WriteRgbPng(const std::string&, const std::uint8_t*, int, int, std::string* why) { return Refuse(why); }

bool WritePixel32Png(const std::string&, const std::uint32_t*, int, int, int, std::string* why) { return Refuse(why); }
