// The JPEG decoder layer over TurboJPEG. The file is read into memory whole by
// JpegReadInfo and kept until JpegDecoderClose, so that the header and the
// picture come from one read of the disk.
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>

#include "pictures/jpeg_layer.h"

namespace {

struct TurboJpegState {
  tjhandle Decoder = nullptr;
  unsigned char* FileBytes = nullptr;
  unsigned long FileSize = 0;
};
TurboJpegState Jpeg;

// Reads the whole file into Jpeg.FileBytes. False on any failure, with nothing held.
bool ReadWholeFile(const char* fileName) {
  std::FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size > 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    Jpeg.FileBytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    ok = Jpeg.FileBytes != nullptr &&
         std::fread(Jpeg.FileBytes, 1, static_cast<std::size_t>(size), file) == static_cast<std::size_t>(size);
  }
  std::fclose(file);
  if (!ok) {
    std::free(Jpeg.FileBytes);
    Jpeg.FileBytes = nullptr;
    return false;
  }
  Jpeg.FileSize = static_cast<unsigned long>(size);
  return true;
}

int ComponentsOf(int colourspace) {
  switch (colourspace) {
    case TJCS_GRAY:
      return 1;
    case TJCS_CMYK:
    case TJCS_YCCK:
      return 4;
    default:
      return 3;
  }
}

}  // namespace

bool JpegDecoderOpen() {
  if (Jpeg.Decoder == nullptr) Jpeg.Decoder = tjInitDecompress();
  return Jpeg.Decoder != nullptr;
}

bool JpegReadInfo(const char* fileName, JpegFileInfo* info) {
  if (Jpeg.Decoder == nullptr || Jpeg.FileBytes != nullptr) return false;
  if (!ReadWholeFile(fileName)) return false;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(Jpeg.Decoder, Jpeg.FileBytes, Jpeg.FileSize, &width, &height, &subsampling, &colourspace) !=
      0) {
    return false;
  }
  info->Width = width;
  info->Height = height;
  info->Components = ComponentsOf(colourspace);
  return true;
}

bool JpegReadPixels(std::uint8_t* bgr, int width, int height) {
  if (Jpeg.Decoder == nullptr || Jpeg.FileBytes == nullptr) return false;
  // Any complaint of the decoder, a warning about a cut-off file included,
  // counts as a failure: the picture is not complete.
  return tjDecompress2(Jpeg.Decoder, Jpeg.FileBytes, Jpeg.FileSize, bgr, width, 3 * width, height, TJPF_BGR, 0) == 0;
}

void JpegDecoderClose() {
  std::free(Jpeg.FileBytes);
  Jpeg.FileBytes = nullptr;
  Jpeg.FileSize = 0;
  if (Jpeg.Decoder != nullptr) tjDestroy(Jpeg.Decoder);
  Jpeg.Decoder = nullptr;
}
