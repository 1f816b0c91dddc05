/*
 * Makes JPEG test inputs with TurboJPEG: smooth BGR gradient pictures, their encoding to colour,
 * grey or CMYK bytes, file writing, and a reference decode that a loader's output is compared
 * against. ScratchFolder and WorkingFolder are scope guards: one creates a unique temporary folder
 * and deletes it with its contents, the other switches the working folder and restores the old
 * one. Any setup failure aborts the process, so no test runs on a broken fixture.
 */
#include "jpeg_fixtures.h"

#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Rows are packed tightly, so the pitch is width times the format's bytes per pixel (BGR at width
// 13 gives 39). Quality is fixed at 95.
std::vector<std::uint8_t> Encode(const unsigned char* pixels, int width, int height, int format, int subsampling) {
  tjhandle encoder = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int pitch = width * tjPixelSize[format];
  if (tjCompress2(encoder, pixels, width, pitch, height, format, &jpeg, &size, subsampling, 95, 0) != 0) {
    std::fprintf(stderr, "encoding failed: %s\n", tjGetErrorStr2(encoder));
    std::abort();
  }
  // TurboJPEG allocated the buffer, so it is copied out and then released with tjFree.
  std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(encoder);
  return bytes;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern sits in a writable
  // string.
  std::string pattern = (std::filesystem::temp_directory_path() / "demo-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  Path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Path, ignored);
}

// The old folder is captured in the initializer, before the switch.
WorkingFolder::WorkingFolder(const std::string& path) : Previous(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

WorkingFolder::~WorkingFolder() { std::filesystem::current_path(Previous); }

std::vector<std::uint8_t> TestPictureBgr(int width, int height, int seed) {
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * width + x) * 3];
      // Spans 0 to 255 across the row. With width 13 and x 6 this gives 6*255/12 = 127. A width of
      // 1 divides by 1 rather than by zero.
      p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
      // Each seed step shifts red by 37, and the sum wraps modulo 256.
      p[2] = static_cast<std::uint8_t>((x + y + seed * 37) & 0xFF);
    }
  }
  return bgr;
}

std::vector<std::uint8_t> EncodeColourJpeg(const std::vector<std::uint8_t>& bgr, int width, int height) {
  return Encode(bgr.data(), width, height, TJPF_BGR, TJSAMP_444);
}

std::vector<std::uint8_t> EncodeGreyJpeg(const std::vector<std::uint8_t>& grey, int width, int height) {
  return Encode(grey.data(), width, height, TJPF_GRAY, TJSAMP_GRAY);
}

std::vector<std::uint8_t> EncodeCmykJpeg(int width, int height) {
  std::vector<std::uint8_t> cmyk(static_cast<std::size_t>(width) * height * 4, 0x40);
  return Encode(cmyk.data(), width, height, TJPF_CMYK, TJSAMP_444);
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void WriteTestJpeg(const std::string& path, int width, int height, int seed) {
  WriteFile(path, EncodeColourJpeg(TestPictureBgr(width, height, seed), width, height));
}

std::vector<std::uint32_t> ReferenceDecode(const std::vector<std::uint8_t>& jpeg, int* widthOut, int* heightOut) {
  tjhandle decoder = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  std::vector<std::uint32_t> pixels;
  // If the header parses but decoding fails, the header's size is still reported while the pixels
  // stay empty.
  if (tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace) == 0) {
    std::vector<unsigned char> bgr(static_cast<std::size_t>(width) * height * 3);
    if (tjDecompress2(decoder, jpeg.data(), jpeg.size(), bgr.data(), width, 0, height, TJPF_BGR, 0) == 0) {
      pixels.resize(static_cast<std::size_t>(width) * height);
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        // For example, B 0x10, G 0x20 and R 0x30 pack to 0x00302010.
        pixels[i] =
            std::uint32_t{bgr[3 * i]} | std::uint32_t{bgr[3 * i + 1]} << 8 | std::uint32_t{bgr[3 * i + 2]} << 16;
      }
    }
  }
  tjDestroy(decoder);
  if (widthOut != nullptr) *widthOut = width;
  if (heightOut != nullptr) *heightOut = height;
  return pixels;
}
