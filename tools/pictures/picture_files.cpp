/*
 * Moves RgbImage pictures to and from files: JPEG encoding and decoding through TurboJPEG's handle
 * calls, and PNG writing through WriteRgbPng. Each function prints its own reason to stderr and
 * reports success as a bool.
 */
#include "picture_files.h"

#include <turbojpeg.h>

#include <cstdio>
#include <vector>

#include "file_bytes.h"
#include "platform/png_writer.h"

bool WriteJpegFile(const std::string& path, const RgbImage& image, int quality) {
  tjhandle encoder = tjInitCompress();
  if (!encoder) {
    std::fprintf(stderr, "cannot start the JPEG encoder\n");
    return false;
  }
  // A null pointer and a size of 0 let tjCompress2 allocate the output buffer itself, and tjFree
  // releases it below on both the success and the failure path.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // Accurate integer DCT, standard Huffman tables, baseline: the same bytes on
  // every machine with the same library.
  const int flags = TJFLAG_ACCURATEDCT;
  // The pitch is width x 3 because RgbImage rows have no gaps.
  const int result = tjCompress2(encoder, image.bytes.data(), image.width, image.width * 3, image.height, TJPF_RGB,
                                 &jpeg, &size, TJSAMP_444, quality, flags);
  bool ok = result == 0;
  if (!ok) std::fprintf(stderr, "cannot encode %s: %s\n", path.c_str(), tjGetErrorStr2(encoder));
  if (ok) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ok = file && std::fwrite(jpeg, 1, size, file) == size;
    // fclose is checked as well, because buffered bytes can fail to reach the file only when it is
    // closed.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  tjFree(jpeg);
  tjDestroy(encoder);
  return ok;
}

bool ReadJpegFile(const std::string& path, RgbImage& image) {
  const std::vector<unsigned char> data = ReadFileBytes(path);
  // An empty file is refused here, just like an unreadable one.
  if (data.empty()) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  tjhandle decoder = tjInitDecompress();
  if (!decoder) return false;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  // The header gives the size, so the buffer is allocated before decoding. If decoding then fails,
  // image keeps that size, filled with zeros.
  bool ok = tjDecompressHeader3(decoder, data.data(), data.size(), &width, &height, &subsampling, &colourspace) == 0;
  if (ok) {
    image.width = width;
    image.height = height;
    image.bytes.assign(static_cast<std::size_t>(width) * height * 3, 0);
    // TJPF_RGB asks for three-byte red-green-blue pixels, whatever the file's own colour space.
    ok = tjDecompress2(decoder, data.data(), data.size(), image.bytes.data(), width, width * 3, height, TJPF_RGB,
                       TJFLAG_ACCURATEDCT) == 0;
  }
  if (!ok) std::fprintf(stderr, "cannot decode %s\n", path.c_str());
  tjDestroy(decoder);
  return ok;
}

bool WritePngFile(const std::string& path, const RgbImage& image) {
  std::string why;
  const bool ok = WriteRgbPng(path, image.bytes.data(), image.width, image.height, &why);
  if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), why.c_str());
  return ok;
}
